/*
 * Edits the sixteen picture slots of a record, one tab per slot, with pictures coming from files,
 * the clipboard, drops, the scanner and the webcam. The picture control borrows the slot's picture
 * from the record's cache, so it is detached before that picture is replaced or dropped, and
 * ShowSlot attaches the current one again. Pictures the control made itself pass through
 * TakeControlPicture, which hands them to the slot and sets its flag in m_bImageChanged. Those
 * flags, together with m_editedSlots for pictures opened in another program, decide what OK and
 * Cancel have to do.
 */
#include "windows/editors/PicturesPage.h"

#include "core/app/AppCore.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "records/pictures/ExifReader.h"
#include "records/pictures/ProgramScanner.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/TemporaryFiles.h"
#include "windows/pictures/capture/CaptureViews.h"
#include "windows/pictures/capture/ScannerDialogs.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DataExchange.h"

#include <algorithm>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kPreviewTimerId = 667;
// At 40 ms the newest webcam frame is asked for at most 25 times a second.
constexpr int kPreviewIntervalMs = 40;

// The button pictures; the scanner buttons have none that would say what they do.
struct ButtonArt {
    int id;
    wxArtID art;
};
const ButtonArt kButtonArt[] = {
    {CMyPicturePage::IDC_CLEAR, wxART_DELETE},   {CMyPicturePage::IDC_COPY, wxART_COPY},
    {CMyPicturePage::IDC_PASTE, wxART_PASTE},    {CMyPicturePage::IDC_EDIT, wxART_EDIT},
    {CMyPicturePage::IDC_LOAD, wxART_FILE_OPEN}, {CMyPicturePage::IDC_SAVE, wxART_FILE_SAVE_AS},
};

// A slot can hold an object that has no picture in it, so a test of the pointer alone is not
// enough.
bool HoldsPicture(const imaging::RecordImage* picture) {
    return picture && !picture->IsNull();
}

bool ClipboardHasPicture() {
    // GTK answers what the clipboard holds from a nested event loop, in which an idle update
    // can ask again while the clipboard is still open: that ask answers what was last found.
    static bool asking = false;
    static bool holdsPicture = false;
    if (asking)
        return holdsPicture;
    asking = true;
    {
        // The inner block closes the clipboard before `asking` is cleared. A clipboard that cannot
        // be opened counts as holding no picture.
        wxClipboardLocker lock;
        holdsPicture = !!lock && wxTheClipboard->IsSupported(wxDF_BITMAP);
    }
    asking = false;
    return holdsPicture;
}

} // namespace

namespace editors {

// Moves each changed picture whose file path is already occupied to the first slot with neither a
// picture nor a file, and returns how many found no place. Example: slots 1 and 2 are changed and
// only slot 1 has a file. Picture 1 skips slot 2, which holds a picture, and lands in slot 3;
// picture 2 stays. The loop later meets slot 3 as changed too, but leaves it there because that
// slot has no file.
int MovePicturesToFreeSlots(CDisplayRecord& record) {
    constexpr int slots = CDisplayRecord::kPictureSlots;
    const auto fileTaken = [&record](int n) {
        const wxString path = record.GetImagePath(n);
        return !path.empty() && wxFileExists(path);
    };
    int unplaced = 0;
    for (int n = 1; n <= slots; ++n) {
        const auto from = static_cast<std::size_t>(n - 1);
        if (!record.m_bImageChanged[from])
            continue;
        if (!record.m_pImages[from] || !fileTaken(n)) {
            // An emptied slot of a new record has nothing of the existing record to delete.
            if (!record.m_pImages[from])
                record.m_bImageChanged[from] = false;
            continue;
        }
        int free = 0;
        // The slot being emptied cannot be picked itself, since it still holds its picture and its
        // file exists.
        for (int m = 1; m <= slots && free == 0; ++m)
            if (!record.m_pImages[static_cast<std::size_t>(m - 1)] && !fileTaken(m))
                free = m;
        if (free == 0) {
            ++unplaced;
        } else {
            const auto to = static_cast<std::size_t>(free - 1);
            record.m_pImages[to] = std::move(record.m_pImages[from]);
            record.m_bImageChanged[to] = true;
        }
        // For a picture without a place this drops it, and clearing the flag keeps the save from
        // treating the slot as changed, so the file already there stays.
        record.m_pImages[from].reset();
        record.m_bImageChanged[from] = false;
    }
    return unplaced;
}

// The move has to come before the write, because it changes which slots are written. It is left
// out for a stored record, whose own files occupy its paths: a changed picture in slot 2 would
// otherwise be pushed away by its own earlier file. The two messages are independent, so both can
// appear.
void WriteSheetPictures(CDisplayRecord& record, bool newRecord) {
    const int unplaced = newRecord ? MovePicturesToFreeSlots(record) : 0;
    if (!record.WriteImageFiles())
        AfxMessageBox("Not every picture could be stored in the picture folder.", MB_OK | MB_ICONEXCLAMATION);
    if (unplaced > 0)
        AfxMessageBox(
            wxString::Format("%d picture(s) were not stored: all 16 picture places of the record are "
                             "taken.",
                             unplaced),
            MB_OK | MB_ICONEXCLAMATION);
}

} // namespace editors

// Puts the pages of a scan into the record's slots (the first into the selected one) and shows
// the selected slot again after each, since a page may have replaced the shown picture.
class CMyPicturePage::ScanReceiver : public imaging::IScannedPictureReceiver {
public:
    ScanReceiver(CMyPicturePage& page, CDisplayRecord& record, int slot)
        : m_page(page), m_slots(record, slot) {}

    void ReceiveScannedPicture(wxImage picture) override {
        // Detached first, because the incoming page may replace the very picture the control is
        // showing.
        m_page.m_picture->SetImage(nullptr);
        m_slots.ReceiveScannedPicture(std::move(picture));
        m_page.ShowSlot();
    }
    int GetDroppedCount() const { return m_slots.GetDroppedCount(); }

private:
    CMyPicturePage& m_page;
    imaging::ScannedPictureSlots m_slots;
};

CMyPicturePage::CMyPicturePage()
    : CPropertyPage("Item Picture(s)"), m_pasteTimer(this, kPasteTimerId),
      m_previewTimer(this, kPreviewTimerId) {
    // The capture object exists only when the webcam setting is 1, so the other methods test
    // m_pCapture before they use it.
    if (CAppCore* app = AfxGetAppCore(); app && app->GetUseWebcam() == 1)
        m_pCapture = std::make_unique<imaging::CWebCamCapture>();
}

CMyPicturePage::~CMyPicturePage() {
    // The timers stop first so that no tick asks for a frame or a button while the page is being
    // taken down.
    m_pasteTimer.Stop();
    m_previewTimer.Stop();
    // The control borrows the record's pictures, which outlive the page's windows.
    if (m_picture)
        m_picture->SetImage(nullptr);
    // The page can be closed in the middle of a capture, so the device is stopped here as well.
    if (m_pCapture && m_bCapturing)
        m_pCapture->StopCapture();
}

// An owner's record takes precedence over the page's own pointer. The answer can be null, and
// callers check for that.
CDisplayRecord* CMyPicturePage::GetRecord() const {
    return m_owner ? m_owner->GetPictureRecord() : m_pRecord;
}

// Captions need an owner; without one this is null, the caption box is disabled and tab changes
// leave captions alone.
CDisplayRecord* CMyPicturePage::CaptionStore() const {
    return m_owner ? m_owner->GetCaptionStore() : nullptr;
}

// A page in any other kind of sheet counts as belonging to a new record: Edit stays disabled, and
// Cancel releases the pictures instead of reloading them.
bool CMyPicturePage::IsExistingRecord() const {
    const auto* sheet = dynamic_cast<const COrvanePropertySheet*>(GetSheet());
    return sheet && sheet->IsExistingRecord();
}

// ---- The controls ----

void CMyPicturePage::CreateControls() {
    const auto dlu = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    auto* outer = new wxBoxSizer(wxVERTICAL);

    // The sixteen tabs scroll when the page is narrower than they are.
    m_tabs = new wxNotebook(this, IDC_TABS);
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n) {
        // The tab pages are empty one-pixel panels: the notebook serves only as a tab strip, and
        // the one set of controls below it is shared by all slots.
        auto* empty = new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
        m_tabs->AddPage(empty, n == 1 ? LoadStringResource(IDS_IMAGE_1) : wxString::Format("%d", n));
    }
    m_tabs->SetMinSize(wxSize(dlu(250, 0).GetWidth(), -1));
    // The sheet's own book hears nothing of these tabs.
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetEventObject() == m_tabs)
            OnTabChange();
    });
    // A handler that does not skip the event ends it here, before it can travel up to the sheet's
    // book.
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [](wxBookCtrlEvent&) {});
    outer->Add(m_tabs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    // The live picture takes the picture's place while the webcam runs.
    m_picture = new CScanStatic(this, IDC_PICTURE, wxDefaultPosition, dlu(250, 196));
    m_picture->SetMinSize(dlu(250, 196));
    m_picture->SetHost(this);
    m_preview = new capture::CWebCamWnd(this, IDC_PREVIEW, dlu(250, 196));
    m_preview->Hide();
    left->Add(m_picture, 1, wxEXPAND);
    left->Add(m_preview, 1, wxEXPAND);
    m_shrink = new wxCheckBox(this, IDC_SHRINK, "Shrin&k image to fit (if necessary)");
    left->Add(m_shrink, 0, wxTOP, FromDIP(6));
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(new wxStaticText(this, wxID_ANY, "&Caption:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                    FromDIP(6));
    m_caption = new wxTextCtrl(this, IDC_CAPTION);
    captionRow->Add(m_caption, 1, wxALIGN_CENTER_VERTICAL);
    left->Add(captionRow, 0, wxEXPAND | wxTOP, FromDIP(6));
    body->Add(left, 1, wxEXPAND | wxRIGHT, FromDIP(8));

    auto* right = new wxBoxSizer(wxVERTICAL);
    const auto addButton = [this](wxWindow* parent, wxSizer* sizer, int id, const wxString& label) {
        auto* button = new wxButton(parent, id, label);
        sizer->Add(button, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
        return button;
    };
    addButton(this, right, IDC_LOAD, "&Load Image...");
    addButton(this, right, IDC_SAVE, "Sa&ve Image...");
    addButton(this, right, IDC_EDIT, "&Edit...");
    addButton(this, right, IDC_CLEAR, "Clea&r");

    auto* clipboard = new wxStaticBoxSizer(wxVERTICAL, this, "Clipboard");
    addButton(clipboard->GetStaticBox(), clipboard, IDC_PASTE, "&Paste");
    addButton(clipboard->GetStaticBox(), clipboard, IDC_COPY, "&Copy");
    right->Add(clipboard, 0, wxEXPAND | wxTOP, FromDIP(4));

    m_scannerGroup = new wxStaticBoxSizer(wxVERTICAL, this, "Scanner");
    m_scannerGroup->GetStaticBox()->SetId(IDC_SCANNER_GROUP);
    addButton(m_scannerGroup->GetStaticBox(), m_scannerGroup, IDC_SELECT_SOURCE, "&Select...");
    addButton(m_scannerGroup->GetStaticBox(), m_scannerGroup, IDC_SCAN, "Scan...");
    right->Add(m_scannerGroup, 0, wxEXPAND | wxTOP, FromDIP(4));

    auto* webcam = new wxStaticBoxSizer(wxVERTICAL, this, "Web Cam");
    m_devices = new wxChoice(webcam->GetStaticBox(), IDC_DEVICES);
    webcam->Add(m_devices, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    addButton(webcam->GetStaticBox(), webcam, IDC_START_STOP, "Start &Capture");
    addButton(webcam->GetStaticBox(), webcam, IDC_SNAPSHOT, "Ta&ke Snapshot");
    right->Add(webcam, 0, wxEXPAND | wxTOP, FromDIP(4));
    body->Add(right, 0, wxEXPAND);

    outer->Add(body, 1, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(outer);

    const std::pair<int, void (CMyPicturePage::*)()> handlers[] = {
        {IDC_LOAD, &CMyPicturePage::OnLoadImage},
        {IDC_PASTE, &CMyPicturePage::OnPaste},
        {IDC_COPY, &CMyPicturePage::OnCopy},
        {IDC_SAVE, &CMyPicturePage::OnSaveImage},
        {IDC_EDIT, &CMyPicturePage::OnEditImage},
        {IDC_CLEAR, &CMyPicturePage::OnClear},
        {IDC_SELECT_SOURCE, &CMyPicturePage::OnSelectSource},
        {IDC_SCAN, &CMyPicturePage::OnScan},
        {IDC_START_STOP, &CMyPicturePage::OnStartStopCapture},
        {IDC_SNAPSHOT, &CMyPicturePage::OnTakeSnapshot},
    };
    // Button events travel up the window tree, so binding by id on the page also reaches the
    // buttons inside the group boxes. The member pointer is copied into the lambda because the
    // table is gone when this method returns.
    for (const auto& [id, handler] : handlers)
        Bind(
            wxEVT_BUTTON, [this, handler = handler](wxCommandEvent&) { (this->*handler)(); }, id);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnShrinkToFit(); }, IDC_SHRINK);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnDeviceChange(); }, IDC_DEVICES);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { UpdatePasteButton(); }, kPasteTimerId);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ShowNewestFrame(); }, kPreviewTimerId);
}

void CMyPicturePage::EnableWindow(int id, bool enable) {
    if (wxWindow* window = FindWindow(id))
        window->Enable(enable);
}

bool CMyPicturePage::OnInitDialog() {
    m_bShrink = 0;
    CPropertyPage::OnInitDialog();
    // ChangeSelection sends no page event, so OnTabChange does not run before the captions and
    // m_nCurrentTab are set up below.
    m_tabs->ChangeSelection(0);
    if (!m_bScannerShown) {
        m_scannerGroup->GetStaticBox()->Hide();
        m_scannerGroup->ShowItems(false);
        Layout();
    }
    m_pasteTimer.Start(kPasteTimerMs);
    m_picture->SetStretch(true);
    m_picture->SetShrinkToFit(false);
    for (const ButtonArt& entry : kButtonArt)
        if (auto* button = dynamic_cast<wxButton*>(FindWindow(entry.id)))
            button->SetBitmap(wxArtProvider::GetBitmapBundle(entry.art, wxART_BUTTON));

    // A stored record's pictures come from its files, all of them, so that a save that
    // rewrites every file finds each picture in the cache.
    if (CDisplayRecord* record = GetRecord(); record && IsExistingRecord())
        for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n)
            record->GetImage(n);

    CAppCore* app = AfxGetAppCore();
    const bool webcamOn = app && app->GetUseWebcam() == 1;
    if (webcamOn && m_pCapture && m_pCapture->EnumerateDevices() >= 0) {
        m_pCapture->GetDeviceList(m_deviceList);
        // The position in m_deviceList travels as the entry's client data, cast to a pointer;
        // StartStopCapture casts it back to find the device path.
        for (std::size_t i = 0; i < m_deviceList.size(); ++i)
            m_devices->Append(m_deviceList[i].friendlyName, reinterpret_cast<void*>(i));
        if (!m_deviceList.empty())
            m_devices->SetSelection(0);
        if (m_devices->IsEmpty()) {
            m_devices->Disable();
            EnableWindow(IDC_START_STOP, false);
        }
    }
    EnableWindow(IDC_SNAPSHOT, false);
    m_preview->Disable();
    if (!webcamOn) {
        m_devices->Disable();
        EnableWindow(IDC_START_STOP, false);
    }

    if (CDisplayRecord* store = CaptionStore()) {
        // Tabs count from 0 and captions from 1, so the first tab shows caption 1. ChangeValue
        // sends no text event, so filling the box does not look like typing.
        m_caption->ChangeValue(store->GetImageCaption(1));
        m_caption->Enable();
        LimitTextLength(m_caption, kCaptionChars);
    } else {
        m_caption->Disable();
    }
    // This has to name the tab whose caption is in the box, because OnTabChange stores the box's
    // text under it before moving on.
    m_nCurrentTab = 0;
    UpdatePasteButton();
    return true;
}

void CMyPicturePage::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_SHRINK, m_bShrink);
    CDisplayRecord* store = CaptionStore();
    const int tab = m_tabs ? m_tabs->GetSelection() : -1;
    if (!store || tab < 0)
        return;
    // The stored caption is the starting value in both directions: loading puts it into the box,
    // saving replaces it with the box's text and writes that back. On tab 2 this is caption 3.
    wxString caption = store->GetImageCaption(tab + 1);
    DDX_Text(pDX, IDC_CAPTION, caption);
    DDV_MaxChars(pDX, caption, kCaptionChars);
    if (pDX->m_bSaveAndValidate)
        store->SetImageCaption(tab + 1, caption);
}

// ---- Activation, Apply, OK and Cancel ----

bool CMyPicturePage::OnSetActive() {
    // Without a record there is nothing to edit, so the whole page is disabled until an activation
    // finds one.
    if (!GetRecord()) {
        CPropertyPage::OnSetActive();
        Disable();
        return false;
    }
    Enable();
    // The owner is told before the slot is shown, so whatever it does to the record's pictures is
    // in place when the control gets its picture.
    if (m_owner)
        m_owner->OnPicturesPageActivated();
    ShowSlot();
    return CPropertyPage::OnSetActive();
}

bool CMyPicturePage::OnKillActive() {
    return CPropertyPage::OnKillActive();
}

bool CMyPicturePage::OnApply() {
    // OnOK first brings in pictures changed by other programs, so the owner is told of the Apply
    // only after the cache matches those files.
    OnOK();
    SetModified(false);
    if (m_owner)
        m_owner->OnPicturesPageApplied();
    return true;
}

// Reads each slot that was opened in another program back from its file into the cache. A file
// that cannot be loaded leaves the cached picture as it was. The set is emptied at the end, so a
// later OK does not read the same files again unless Edit is used once more.
void CMyPicturePage::OnOK() {
    CDisplayRecord* record = GetRecord();
    if (!record)
        return;
    for (int slot : m_editedSlots) {
        auto picture = std::make_unique<imaging::RecordImage>();
        if (!picture->Load(record->GetImagePath(slot)))
            continue;
        if (slot == CurrentSlot())
            m_picture->SetImage(nullptr);
        // The slot is not marked as changed, since the file already holds this picture and needs
        // no writing.
        record->SetCachedImage(slot, std::move(picture));
        if (slot == CurrentSlot())
            ShowSlot();
    }
    m_editedSlots.clear();
}

void CMyPicturePage::OnCancel() {
    CDisplayRecord* record = GetRecord();
    const bool changed =
        record &&
        (!m_editedSlots.empty() || std::any_of(record->m_bImageChanged.begin(), record->m_bImageChanged.end(),
                                               [](bool slotChanged) { return slotChanged; }));
    // With no flag set and no slot edited elsewhere, the shared cache is left alone and nothing is
    // read again.
    if (!changed)
        return;
    // Nothing of the page's changes stays in the cache that the detail pane and the lists share.
    m_picture->SetImage(nullptr);
    record->m_bImageChanged.fill(false);
    // A stored record can get its pictures back from its files; a new one has none of its own, so
    // its pictures are simply released.
    if (IsExistingRecord())
        record->ReloadImages();
    else
        record->ReleaseImages();
}

// ---- Slots ----

int CMyPicturePage::GetCurrentTab() {
    // Besides answering, this overwrites m_nCurrentTab. Code that needs the tab being left must
    // read the member before calling this or CurrentSlot.
    m_nCurrentTab = m_tabs ? m_tabs->GetSelection() : -1;
    return m_nCurrentTab;
}

int CMyPicturePage::CurrentSlot() {
    const int tab = GetCurrentTab();
    // Slots count from 1 and 0 means no slot: tab 0 gives 1, tab 15 gives 16, and -1 gives 0.
    return tab >= 0 && tab < CDisplayRecord::kPictureSlots ? tab + 1 : 0;
}

// Shows what the cache holds and does not read files; OnInitDialog has asked for every picture of
// a stored record beforehand. With no record, slot or picture the control receives null.
void CMyPicturePage::ShowSlot() {
    CDisplayRecord* record = GetRecord();
    const int slot = CurrentSlot();
    imaging::RecordImage* picture =
        record && slot > 0 ? imaging::AsRecordImage(record->GetCachedImage(slot)) : nullptr;
    SetPictureControlImage(picture, *m_picture);
    UpdateButtons();
}

void CMyPicturePage::MarkChanged(int slot) {
    // Slot 1 has flag 0. Slot 0 sets no flag, though the page still counts as modified.
    if (CDisplayRecord* record = GetRecord(); record && slot > 0)
        record->m_bImageChanged[static_cast<std::size_t>(slot - 1)] = true;
    SetModified(true);
}

// The common last step for pictures that the control loaded, pasted, received by drop or shrank:
// the control's object moves into the current slot and the slot is marked as changed.
void CMyPicturePage::TakeControlPicture() {
    CDisplayRecord* record = GetRecord();
    const int slot = CurrentSlot();
    if (!record || slot == 0)
        return;
    // An object the control made replaces the slot's; one it reloaded is the slot's already.
    if (std::unique_ptr<imaging::RecordImage> made = m_picture->TakeImage())
        record->SetCachedImage(slot, std::move(made));
    MarkChanged(slot);
}

void CMyPicturePage::GetCurrentImage() {
    CDisplayRecord* record = GetRecord();
    const int slot = CurrentSlot();
    if (!record || slot == 0)
        return;
    // Gives an empty slot an object to work on; a slot that already has one keeps it. Either way
    // the slot counts as changed.
    if (!record->GetCachedImage(slot))
        record->SetCachedImage(slot, std::make_unique<imaging::RecordImage>());
    MarkChanged(slot);
}

void CMyPicturePage::UpdateButtons() {
    // The states follow the control, not the slot, so this has to run after the control has
    // received or lost its picture. Paste depends on the clipboard and is handled separately.
    const bool shown = m_picture && HoldsPicture(m_picture->GetImage());
    for (int id : {IDC_COPY, IDC_SAVE, IDC_CLEAR})
        EnableWindow(id, shown);
    // A new record has no file name yet: the desktop's program would edit a file that the
    // save never takes.
    EnableWindow(IDC_EDIT, shown && IsExistingRecord());
}

// Runs on a timer because other programs can change the clipboard at any moment.
void CMyPicturePage::UpdatePasteButton() {
    if (wxWindow* paste = FindWindow(IDC_PASTE))
        paste->Enable(ClipboardHasPicture());
}

void CMyPicturePage::SelectTab(int tab) {
    if (!m_tabs || tab < 0 || tab >= static_cast<int>(m_tabs->GetPageCount()))
        return;
    // ChangeSelection sends no event, so OnTabChange is called by hand; m_nCurrentTab still names
    // the tab being left at that point.
    m_tabs->ChangeSelection(static_cast<std::size_t>(tab));
    OnTabChange();
}

void CMyPicturePage::OnTabChange() {
    // The order matters: m_nCurrentTab still names the old tab here and is refreshed only by
    // GetCurrentTab below. Going from tab 0 to tab 2 stores the box's text as caption 1, then
    // shows slot 3 and loads caption 3.
    if (CaptionStore())
        StoreCaption(m_nCurrentTab);
    GetCurrentTab();
    ShowSlot();
    if (CaptionStore())
        LoadCaption();
    UpdateButtons();
}

void CMyPicturePage::StoreCaption(int tab) {
    CDisplayRecord* store = CaptionStore();
    if (!store || tab < 0)
        return;
    // The box never holds more than the column does; a longer text is cut like the box cuts it.
    store->SetImageCaption(tab + 1, m_caption->GetValue().Left(kCaptionChars));
}

void CMyPicturePage::LoadCaption() {
    CDisplayRecord* store = CaptionStore();
    const int tab = m_nCurrentTab;
    if (store && tab >= 0)
        m_caption->ChangeValue(store->GetImageCaption(tab + 1));
}

// ---- Pictures in ----

void CMyPicturePage::OnLoadImage() {
    // The file is read into an object of the control's own, so that a file that holds no
    // picture leaves the slot's picture as it was.
    m_picture->SetImage(nullptr);
    wxString chosen;
    // Both ways out below leave the record untouched; ShowSlot gives the control back the slot's
    // picture that was detached above.
    if (!m_picture->LoadImageWithPreview(chosen)) {
        ShowSlot();
        return;
    }
    if (!HoldsPicture(m_picture->GetImage())) {
        ShowSlot();
        AfxMessageBox(chosen + "\r\n\r\nThis file does not hold a picture that can be read.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    TakeControlPicture();
    m_picture->Refresh();
    UpdateButtons();
}

void CMyPicturePage::OnPaste() {
    // A failed paste returns before the slot is marked, so it does not count as a change.
    if (!m_picture->PasteFromClipboard())
        return;
    TakeControlPicture();
    UpdateButtons();
}

void CMyPicturePage::OnPictureDropped(const wxString&) {
    TakeControlPicture();
    m_picture->Refresh();
    UpdateButtons();
}

// Bypasses the control's own loading: the picture goes straight into the slot's object, which is
// created if the slot is empty, and the control is then pointed at it.
void CMyPicturePage::SetImageFromDib(const imaging::PackedDib& dib) {
    CDisplayRecord* record = GetRecord();
    const int slot = CurrentSlot();
    if (!record || slot == 0)
        return;
    const wxImage image = imaging::CreateBitmapFromDib(dib);
    if (!record->GetCachedImage(slot))
        record->SetCachedImage(slot, std::make_unique<imaging::RecordImage>());
    MarkChanged(slot);
    imaging::RecordImage* picture = imaging::AsRecordImage(record->GetCachedImage(slot));
    if (picture && image.IsOk())
        picture->SetImage(image);
    SetPictureControlImage(picture, *m_picture);
    UpdateButtons();
}

// ---- Pictures out and away ----

void CMyPicturePage::OnCopy() {
    m_picture->CopyToClipboard();
    // Enables Paste at once instead of at the next tick of the timer.
    UpdatePasteButton();
}

void CMyPicturePage::OnSaveImage() {
    m_picture->SaveImageAs();
}

void CMyPicturePage::OnClear() {
    CDisplayRecord* record = GetRecord();
    const int slot = CurrentSlot();
    if (!record || slot == 0)
        return;
    // A set flag on a slot without a picture stands for a removal, so the slot is marked even
    // though nothing is left in it.
    MarkChanged(slot);
    m_picture->SetImage(nullptr);
    record->SetCachedImage(slot, nullptr);
    record->SetCachedThumbnail(slot, nullptr);
    // Without this, OnOK would load the file of a slot edited earlier back into the slot just
    // cleared.
    m_editedSlots.erase(slot);
    UpdateButtons();
    m_picture->ErasePicture();
}

void CMyPicturePage::OnEditImage() {
    CDisplayRecord* record = GetRecord();
    const int slot = CurrentSlot();
    if (!record || slot == 0 || !IsExistingRecord())
        return;
    const wxString path = record->GetImagePath(slot);
    const auto index = static_cast<std::size_t>(slot - 1);
    // The program edits the picture the user sees: a picture not yet in its file is written.
    const CRecordPicture* picture = record->GetCachedImage(slot);
    // Example: a picture just pasted into slot 3 is flagged as changed, so it is written first and
    // the program opens it rather than the older file. An unchanged picture whose file exists is
    // not written again.
    if (!path.empty() && HoldsPicture(imaging::AsRecordImage(picture)) &&
        (!wxFileExists(path) || record->m_bImageChanged[index]))
        picture->SaveToFile(path);
    // The sheet's save must not write the cached copy over what the program changes.
    record->m_bImageChanged[index] = false;
    if (path.empty())
        return;
    // Remembered so that OnOK reads the file back, and so that OnCancel knows the cache may need
    // reloading.
    m_editedSlots.insert(slot);
    ui::UserInterface().LaunchDefaultApplication(path);
}

// ---- Shrinking ----

void CMyPicturePage::OnShrinkToFit() {
    const bool on = m_shrink->GetValue();
    m_picture->SetShrinkToFit(on, m_picture->GetSize().GetWidth(), m_picture->GetSize().GetHeight());
    m_bShrink = on ? 1 : 0;
    // Shrinking alters the picture itself, so the slot is marked as changed when ShrinkToFit
    // reports success. Clearing the box later does not bring the larger picture back.
    if (on && HoldsPicture(m_picture->GetImage()) && m_picture->ShrinkToFit())
        TakeControlPicture();
    if (CAppCore* app = AfxGetAppCore())
        app->SetAutoShrinkImages(m_bShrink);
    m_picture->Refresh();
}

// ---- The scanner ----

void CMyPicturePage::OnSelectSource() {
    const bool chosen = capture::SelectTwainSource(this);
    EnableWindow(IDC_SCAN, chosen || capture::IsTwainReady() > 2);
}

void CMyPicturePage::OnScan() {
    CDisplayRecord* record = GetRecord();
    const int slot = CurrentSlot();
    if (!record || slot == 0)
        return;
    // The pages of this scan go to this page's record, whichever sheet asked.
    ScanReceiver receiver(*this, *record, slot);
    imaging::CProgramScanner& scanner = imaging::GetProgramScanner();
    // The receiver lives on this method's stack, so the scanner must get its previous receiver
    // back before the method returns, or it would keep a pointer to a dead object.
    imaging::IScannedPictureReceiver* previous = scanner.SetReceiver(&receiver);
    capture::AcquireImage(this);
    scanner.SetReceiver(previous);
    SetModified(true);
    // The receiver detaches the control for each page, and this last call leaves it on the
    // selected slot however many pages came.
    ShowSlot();
    if (receiver.GetDroppedCount() > 0)
        AfxMessageBox(
            wxString::Format("%d scanned page(s) could not be kept: all 16 picture places are taken.",
                             receiver.GetDroppedCount()),
            MB_OK | MB_ICONEXCLAMATION);
}

// ---- The webcam ----

void CMyPicturePage::ShowError(const wxString& text) {
    ui::UserInterface().MessageBox(text, "Error!", MB_OK | MB_ICONERROR);
}

void CMyPicturePage::OnStartStopCapture() {
    StartStopCapture();
}

// Switches the capture on or off according to m_bCapturing. The flag flips only after a successful
// start or a stop; the early returns leave both it and the controls as they were.
void CMyPicturePage::StartStopCapture() {
    const int selected = m_devices->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    if (!m_bCapturing) {
        if (!m_pCapture)
            return;
        const auto index =
            reinterpret_cast<std::size_t>(m_devices->GetClientData(static_cast<unsigned>(selected)));
        if (index >= m_deviceList.size() || m_pCapture->StartCapture(m_deviceList[index].devicePath) < 0) {
            ShowError(m_pCapture->GetLastErrorText());
            return;
        }
    } else if (m_pCapture) {
        m_pCapture->StopCapture();
    }
    m_bCapturing = !m_bCapturing;
    ShowCaptureState();
}

// Brings the controls in line with m_bCapturing. The live view and the picture share one place, so
// exactly one of them is shown, and Layout must follow to give it the space. The preview timer
// runs only during capture.
void CMyPicturePage::ShowCaptureState() {
    if (wxWindow* button = FindWindow(IDC_START_STOP))
        button->SetLabel(m_bCapturing ? "Stop Capture" : "Start Capture");
    EnableWindow(IDC_SNAPSHOT, m_bCapturing);
    m_preview->Enable(m_bCapturing);
    m_picture->Enable(!m_bCapturing);
    m_preview->Show(m_bCapturing);
    m_picture->Show(!m_bCapturing);
    if (m_bCapturing) {
        m_previewTimer.Start(kPreviewIntervalMs);
    } else {
        m_previewTimer.Stop();
        // Clears the last frame, so the next start does not open with an old picture.
        m_preview->ClearFrame();
    }
    Layout();
}

void CMyPicturePage::ShowNewestFrame() {
    wxImage frame;
    // When no frame is taken, the preview keeps the one it already shows.
    if (m_bCapturing && m_pCapture && m_pCapture->TakePreviewFrame(frame))
        m_preview->SetFrame(frame);
}

void CMyPicturePage::OnDeviceChange() {
    if (!m_bCapturing)
        return;
    // The first call stops the running device, the second starts the one now selected, since the
    // selection is read at each start. If that start fails, the page stays in its stopped state
    // with the record's picture showing.
    StartStopCapture();
    StartStopCapture();
}

void CMyPicturePage::OnTakeSnapshot() {
    if (!m_bCapturing || !m_pCapture)
        return;
    // A file of the run's private folder: no other program can have put anything in its place.
    wxString file;
    if (!imaging::GetTemporaryFilePath(file, ".jpg")) {
        ShowError("The snapshot could not be stored: no temporary file could be made.");
        return;
    }
    if (!m_pCapture->SaveFrameAsJpeg(file)) {
        // Removes whatever a failed save left behind. The capture keeps running, so the user can
        // try again.
        wxRemoveFile(file);
        ShowError(m_pCapture->GetLastErrorText());
        return;
    }
    // Read into an object of the control's own: the slot takes it below.
    m_picture->SetImage(nullptr);
    m_picture->LoadImageFile(file);
    const bool taken = HoldsPicture(m_picture->GetImage());
    if (taken)
        TakeControlPicture();
    // The webcam is running here, so this call stops it and brings the picture control back in
    // place of the live view.
    StartStopCapture();
    // Shows the slot's picture: the snapshot if it was taken, otherwise the picture the slot had
    // before.
    ShowSlot();
    wxRemoveFile(file);
    if (!taken)
        ShowError("The snapshot could not be read back.");
}
