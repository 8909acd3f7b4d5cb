#pragma once
// The "Add Using WebCam" dialog: the live picture of a chosen webcam, up to 16 snapshots (one
// per picture tab) and the fields of a new item, which Quick Add creates at once and Add with
// Details opens in the item editor. Snapshots are JPEG files made exclusively in the program's
// private temporary folder; the ones still held when the dialog closes are deleted.
#include "widgets/adapters/ControlAdapters.h"
#include "widgets/controls/ComboBoxes.h"
#include "records/pictures/WebCamCapture.h"
#include "windows/pictures/capture/CaptureViews.h"
#include "records/items/ItemApp.h"

#include <memory>
#include <vector>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

class CAppCore;
class CLookupApp;
class CNavigationApp;

namespace capture {

// The parts of the application the dialog reads its settings and fills its lists from, and
// adds its items with; they outlive the dialog.
struct WebCamAddParts {
    const CAppCore& core;
    CLookupApp& lookups;
    CItemApp& items;
    CNavigationApp& navigation;
};

class CWebCamAddDlg : public wxDialog {
public:
    static constexpr int kPictureTabs = 16;

    CWebCamAddDlg(const WebCamAddParts& parts, wxWindow* parent);
    ~CWebCamAddDlg() override;

    // Lists the devices and starts the live picture; false when no device could be listed
    // (after the "Error!" box), and the dialog then closes at once with GetInitResult.
    bool OnInitDialog();
    // Runs the dialog: the initialisation, then the modal loop when it succeeded.
    int DoModal();

    // The handlers the controls reach.
    void OnStartStopCapture();
    void OnTakeSnapshot();
    void OnSelChangeImageTab();
    void OnDeleteImage();
    void OnDeleteAll();
    void OnSelChangeLocation();
    void OnSelChangeDevice();
    void OnQuickAdd();
    void OnAddWithDetails();
    void OnCloseButton();
    void UpdateAddButtons();

    // What the dialog holds, for its callers and tests.
    bool IsCapturing() const { return m_bCapturing; }
    const std::vector<wxString>& GetSnapshots() const { return m_snapshots; }
    const std::vector<imaging::WebCamDeviceEntry>& GetDevices() const { return m_devices; }
    imaging::CaptureResult GetInitResult() const { return m_initResult; }
    wxChoice& DeviceCombo() { return *m_deviceCombo; }
    CPictureTabs& PictureTabs() { return *m_imageTabs; }
    wxTextCtrl& DescriptionEdit() { return *m_descriptionEdit; }
    wxTextCtrl& AssetNumberEdit() { return *m_assetNumberEdit; }
    wxTextCtrl& SerialNumberEdit() { return *m_serialNumberEdit; }
    wxComboBox& CategoryCombo() { return *m_categoryCombo; }
    wxComboBox& LocationCombo() { return *m_locationCombo; }
    wxComboBox& RoomCombo() { return *m_roomCombo; }
    wxComboBox& StatusCombo() { return *m_statusCombo; }
    wxComboBox& ConditionCombo() { return *m_conditionCombo; }
    wxButton& StartStopButton() { return *m_startStopButton; }
    wxButton& SnapshotButton() { return *m_snapshotButton; }
    wxButton& QuickAddButton() { return *m_quickAddButton; }
    wxButton& AddWithDetailsButton() { return *m_addDetailsButton; }
    CWebCamWnd& PreviewWindow() { return *m_previewWnd; }
    CSnapshotStatic& PictureControl() { return *m_pictureCtrl; }
    // Draws the newest frame into the live picture (the preview timer's tick).
    void ShowNewestFrame();

private:
    void CreateControls();
    wxString Snapshot(int tab) const;
    void SetSnapshot(int tab, const wxString& path);
    void ShowError();
    void DeleteSnapshotFiles();
    // The item's fields: the chosen category, location and room made when new (-1 for none),
    // a new status added to the status list, and a new condition too when asked.
    NewItemPreset ReadItemFields(bool keepNewCondition);

    WebCamAddParts m_parts;
    wxChoice* m_deviceCombo = nullptr;
    wxButton* m_startStopButton = nullptr;
    wxButton* m_snapshotButton = nullptr;
    CWebCamWnd* m_previewWnd = nullptr;
    std::vector<wxString> m_snapshots;
    std::vector<imaging::WebCamDeviceEntry> m_devices;
    wxColour m_descriptionColour{255, 250, 205};
    wxButton* m_quickAddButton = nullptr;
    wxButton* m_addDetailsButton = nullptr;
    wxTextCtrl* m_descriptionEdit = nullptr;
    CPictureTabs* m_imageTabs = nullptr;
    CSnapshotStatic* m_pictureCtrl = nullptr;
    CAutoCompleteCbo* m_categoryCombo = nullptr;
    wxTextCtrl* m_serialNumberEdit = nullptr;
    CAutoCompleteCbo* m_roomCombo = nullptr;
    CAutoCompleteCbo* m_locationCombo = nullptr;
    CAutoCompleteCbo* m_statusCombo = nullptr;
    wxComboBox* m_conditionCombo = nullptr;
    wxTextCtrl* m_assetNumberEdit = nullptr;
    std::unique_ptr<imaging::CWebCamCapture> m_pCapture;
    bool m_bCapturing = false;
    imaging::CaptureResult m_initResult = imaging::kCaptureOk;
    wxTimer m_previewTimer;
};

// The Actions menu's "Add Items using WebCam..." command: runs the dialog without a parent.
void RunWebCamAddDialog(const WebCamAddParts& parts);

} // namespace capture
