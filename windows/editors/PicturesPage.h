#pragma once
// CMyPicturePage: the "Item Picture(s)" page of the record sheets (items, locations, categories,
// rooms, beneficiaries, vehicles). Sixteen tabs show the record's pictures 1 to 16 from its
// picture cache; Load Image, Paste, a dropped file, Scan and a webcam snapshot put a picture
// into the slot of the selected tab, Clear empties it, Shrink makes the pictures fit the box.
// The page changes only the cache and its changed flags: the owning sheet's save writes the
// picture files, so a cancelled sheet leaves the files as they were. Items also have a caption
// per picture. The page writes a file itself only for Edit (the picture opened in the desktop's
// program for it) and when the user saves a copy.
#include "records/pictures/PackedDib.h"
#include "records/pictures/WebCamCapture.h"
#include "widgets/pictures/ScanStatic.h"
#include "platform/ui/wx/PropertySheet.h"

#include <memory>
#include <set>
#include <vector>
#include <wx/timer.h>

class CDisplayRecord;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticBoxSizer;
class wxTextCtrl;

class wxNotebook;

namespace capture {
class CWebCamWnd;
} // namespace capture

// What a sheet tells the page when the record is not known when the page is made (the item
// sheet reads its item later) or when the record has captions.
class IPicturePageOwner {
public:
    virtual ~IPicturePageOwner() = default;
    // The record whose picture cache the page edits; null while there is none.
    virtual CDisplayRecord* GetPictureRecord() = 0;
    // Where the captions of the pictures are read and written; null: the record has none.
    virtual CDisplayRecord* GetCaptionStore() { return nullptr; }
    // The page came on top.
    virtual void OnPicturesPageActivated() {}
    // Apply was pressed while the page existed.
    virtual void OnPicturesPageApplied() {}
};

namespace editors {

// Before a sheet of a new record writes its pictures: when the row it was given is one that
// existed already (a new location, category or room found by its name), the pictures added on
// the sheet go to places whose files are free, never over that record's own pictures. Answers
// how many found no free place (they are not written).
int MovePicturesToFreeSlots(CDisplayRecord& record);

// The sheet's pictures into the record's files, for the first page's save once the record has
// its key; a new record's pictures first move off files that are taken. Tells the user of
// pictures that found no place.
void WriteSheetPictures(CDisplayRecord& record, bool newRecord);

} // namespace editors

class CMyPicturePage : public CPropertyPage, public IPictureControlHost {
public:
    enum : int {
        IDC_DEVICES = 954,
        IDC_START_STOP = 956,
        IDC_SNAPSHOT = 957,
        IDC_PREVIEW = 958,
        IDC_COPY = 1116,
        IDC_EDIT = 1118,
        IDC_SELECT_SOURCE = 1205,
        IDC_SCAN = 1206,
        IDC_LOAD = 1207,
        IDC_PICTURE = 1208,
        IDC_PASTE = 1209,
        IDC_SAVE = 1210,
        IDC_TABS = 1222,
        IDC_CLEAR = 1334,
        IDC_SHRINK = 1344,
        IDC_SCANNER_GROUP = 1490,
        IDC_CAPTION = 1766,
    };
    static constexpr unsigned int IDS_IMAGE_1 = 441; // "Image 1", the first tab
    static constexpr int kPasteTimerId = 666;
    static constexpr int kPasteTimerMs = 500;
    static constexpr int kCaptionChars = 254;

    // Makes the webcam connection when the UseWebcam setting is on.
    CMyPicturePage();
    ~CMyPicturePage() override;

    // The record whose pictures the page edits (not owned), given before the page is shown.
    void SetRecord(CDisplayRecord* record) { m_pRecord = record; }
    // Or a sheet that gives the record when asked, and its captions.
    void SetOwner(std::unique_ptr<IPicturePageOwner> owner) { m_owner = std::move(owner); }
    // The beneficiary sheet has no scanner buttons.
    void SetScannerShown(bool shown) { m_bScannerShown = shown; }

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // False without a record: the page has nothing to show.
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;
    // Pictures opened with Edit are read back from their files, so that the sheet's save keeps
    // what the desktop's program made of them.
    void OnOK() override;
    // The cache goes back to what the files hold.
    void OnCancel() override;

    // ---- The buttons and controls ----
    void OnLoadImage();
    void OnPaste();
    void OnCopy();
    void OnSaveImage();
    void OnEditImage();
    void OnClear();
    void OnShrinkToFit();
    void OnSelectSource();
    void OnScan();
    void OnStartStopCapture();
    void OnTakeSnapshot();
    void OnDeviceChange();
    void OnTabChange();
    // The paste timer's tick: Paste is enabled while the clipboard holds a picture.
    void UpdatePasteButton();

    // A scanned picture as a packed DIB, into the selected slot.
    void SetImageFromDib(const imaging::PackedDib& dib);
    // The picture control shrank the shown picture: the slot holds an object and is changed.
    void GetCurrentImage() override;
    // A dropped file was loaded by the picture control: its picture goes into the slot.
    void OnPictureDropped(const wxString& path) override;
    // The selected tab (-1 for none), also kept as the current tab.
    int GetCurrentTab();
    // Copy, Save Image, Clear and Edit follow whether a picture is shown.
    void UpdateButtons();

    // ---- For the sheets and their tests ----
    CDisplayRecord* GetRecord() const;
    CScanStatic& PictureControl() { return *m_picture; }
    wxNotebook& Tabs() { return *m_tabs; }
    wxChoice& DeviceList() { return *m_devices; }
    bool IsCapturing() const { return m_bCapturing; }
    imaging::CWebCamCapture* GetCapture() const { return m_pCapture.get(); }
    // Selects a tab as the user's click does.
    void SelectTab(int tab);
    // Draws the newest webcam frame into the preview (the preview timer's tick).
    void ShowNewestFrame();

private:
    class ScanReceiver;

    CDisplayRecord* CaptionStore() const;
    bool IsExistingRecord() const;
    // The picture number of the selected tab, 0 when none is selected.
    int CurrentSlot();
    // The slot's picture (or none) in the control, then the buttons.
    void ShowSlot();
    // After a command filled the control: the slot keeps the control's object and is changed.
    void TakeControlPicture();
    void MarkChanged(int slot);
    void LoadCaption();
    void StoreCaption(int tab);
    void ShowError(const wxString& text);
    void StartStopCapture();
    void ShowCaptureState();
    void EnableWindow(int id, bool enable);

    CDisplayRecord* m_pRecord = nullptr;
    std::unique_ptr<IPicturePageOwner> m_owner;
    bool m_bScannerShown = true;
    int m_bShrink = 0;
    int m_nCurrentTab = -1;
    bool m_bCapturing = false;
    std::unique_ptr<imaging::CWebCamCapture> m_pCapture;
    std::vector<imaging::WebCamDeviceEntry> m_deviceList;
    // The slots opened with Edit: read back from their files at OK.
    std::set<int> m_editedSlots;

    wxNotebook* m_tabs = nullptr; // a strip of tabs only: its pages are empty
    CScanStatic* m_picture = nullptr;
    capture::CWebCamWnd* m_preview = nullptr;
    wxCheckBox* m_shrink = nullptr;
    wxTextCtrl* m_caption = nullptr;
    wxChoice* m_devices = nullptr;
    wxStaticBoxSizer* m_scannerGroup = nullptr;
    wxTimer m_pasteTimer;
    wxTimer m_previewTimer;
};
