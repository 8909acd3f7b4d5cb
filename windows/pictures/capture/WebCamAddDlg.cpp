/*
 * Runs the dialog that photographs an item with a webcam and adds it to the data file. The
 * constructor builds the controls, DoModal lists the devices and starts the capture, and a timer
 * then copies new frames into the preview. A snapshot is saved as a temporary JPEG, filed under
 * the current picture tab in m_snapshots, and stops the capture so that the still picture shows.
 * Both add commands pass m_snapshots and the item's fields to CItemApp. The flag m_bCapturing ties
 * this together: OnStartStopCapture flips it and swaps the controls to match, so other handlers
 * call that method rather than switching the parts themselves.
 */
#include "windows/pictures/capture/WebCamAddDlg.h"

#include "core/app/AppCore.h"
#include "data/datafile/views/AppDocument.h"
#include "records/pictures/TemporaryFiles.h"
#include "domain/navigation/NavigationApp.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/lookups/LookupApp.h"

#include <algorithm>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace capture {

namespace {

enum : int {
    IDC_DEVICE_COMBO = 954,
    IDC_START_STOP = 956,
    IDC_TAKE_SNAPSHOT = 957,
    IDC_PREVIEW = 958,
    IDC_CONDITION = 1032,
    IDC_SERIAL_NUMBER = 1041,
    IDC_LOCATION = 1122,
    IDC_CATEGORY = 1124,
    IDC_STATUS = 1164,
    IDC_PICTURE = 1208,
    IDC_IMAGE_TABS = 1222,
    IDC_DELETE_ALL = 1242,
    IDC_ROOM = 1255,
    IDC_ASSET_NUMBER = 1378,
    IDC_ADD_WITH_DETAILS = 1466,
    IDC_DESCRIPTION = 1656,
    IDC_QUICK_ADD = 1657,
    IDC_CLOSE = 1658,
    IDC_DELETE_IMAGE = 1759,
};

// The text of string 441, the first picture tab.
const char* const kFirstTabText = "Image 1";
// How often the live picture takes the newest frame.
constexpr int kPreviewIntervalMs = 40;

} // namespace

CWebCamAddDlg::CWebCamAddDlg(const WebCamAddParts& parts, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Add Using WebCam", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_parts(parts), m_pCapture(std::make_unique<imaging::CWebCamCapture>()), m_previewTimer(this) {
    // The controls must exist before any handler can run, because the handlers use the control
    // pointers without testing them.
    CreateControls();
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowNewestFrame(); });
    // Esc and the close box end the dialog as Close does.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCloseButton(); });
    // Esc is turned into a click on the button with this id, so it reaches OnCloseButton through
    // that button's own handler.
    SetEscapeId(IDC_CLOSE);
}

// Also runs when DoModal gave up before the modal loop, and after OnCloseButton has already
// cleaned up. Repeating the clean-up does no harm, since DeleteSnapshotFiles empties each path it
// has handled.
CWebCamAddDlg::~CWebCamAddDlg() {
    m_previewTimer.Stop();
    DeleteSnapshotFiles();
    m_pCapture.reset(); // stops a running capture
}

// Builds the controls and the sizers that place them. The lists stay empty here; OnInitDialog and
// OnSelChangeLocation fill them.
void CWebCamAddDlg::CreateControls() {
    auto dlu = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    const int gap = dlu(4, 4).x;

    // Only the first tab has a worded label; with kPictureTabs at 16 the others read "2" to "16".
    std::vector<wxString> tabs = {kFirstTabText};
    for (int n = 2; n <= kPictureTabs; ++n)
        tabs.push_back(wxString::Format("%d", n));
    m_imageTabs = new CPictureTabs(this, IDC_IMAGE_TABS, tabs);
    m_imageTabs->SetChangeHandler([this] { OnSelChangeImageTab(); });
    auto* deleteImage = new wxButton(this, IDC_DELETE_IMAGE, "Delete Image");
    auto* deleteAll = new wxButton(this, IDC_DELETE_ALL, "Delete All");
    deleteImage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteImage(); });
    deleteAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteAll(); });
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->Add(m_imageTabs, 1, wxALIGN_CENTER_VERTICAL);
    topRow->Add(deleteImage, 0, wxLEFT, gap);
    topRow->Add(deleteAll, 0, wxLEFT, gap);

    // The live picture and the snapshot share one place; one of them shows at a time.
    m_previewWnd = new CWebCamWnd(this, IDC_PREVIEW, dlu(421, 237));
    m_pictureCtrl = new CSnapshotStatic(this, IDC_PICTURE, dlu(421, 237));
    auto* pictureArea = new wxBoxSizer(wxVERTICAL);
    pictureArea->Add(m_previewWnd, 1, wxEXPAND);
    pictureArea->Add(m_pictureCtrl, 1, wxEXPAND);
    // No capture runs yet, so the still picture has the area first. Hiding the preview before
    // SetSizerAndFit also keeps the dialog from being sized for two pictures on top of each other,
    // as a sizer skips hidden windows.
    m_previewWnd->Hide();

    auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };
    const wxSize field = dlu(114, -1);
    m_descriptionEdit = new wxTextCtrl(this, IDC_DESCRIPTION, "", wxDefaultPosition, field);
    m_descriptionEdit->SetMaxLength(49);
    m_descriptionEdit->SetBackgroundColour(m_descriptionColour);
    // Typing and clearing both raise this event, so the add buttons follow the description without
    // further calls.
    m_descriptionEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateAddButtons(); });
    m_assetNumberEdit = new wxTextCtrl(this, IDC_ASSET_NUMBER, "", wxDefaultPosition, field);
    m_assetNumberEdit->SetMaxLength(255);
    auto makeCombo = [this, field](int id, unsigned long limit) {
        auto* combo = new CAutoCompleteCbo();
        combo->Create(this, id, "", wxDefaultPosition, field);
        combo->SetMaxLength(limit);
        return combo;
    };
    m_categoryCombo = makeCombo(IDC_CATEGORY, 50);
    m_locationCombo = makeCombo(IDC_LOCATION, 50);
    m_roomCombo = makeCombo(IDC_ROOM, 50);
    // The rooms depend on the location, so the room list is filled again on each choice from the
    // location list.
    m_locationCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelChangeLocation(); });
    auto* left = new wxFlexGridSizer(2, dlu(2, 2).y, gap);
    left->Add(label("&Description:"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_descriptionEdit, 1, wxEXPAND);
    left->Add(label("&Asset #:"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_assetNumberEdit, 1, wxEXPAND);
    left->Add(label("&Category:"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_categoryCombo, 1, wxEXPAND);
    left->Add(new wxStaticText(this, 1593, "&Location:"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_locationCombo, 1, wxEXPAND);
    left->Add(new wxStaticText(this, 1594, "&Room:"), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_roomCombo, 1, wxEXPAND);

    auto* device = new wxStaticBoxSizer(wxHORIZONTAL, this, "Device");
    m_snapshotButton = new wxButton(device->GetStaticBox(), IDC_TAKE_SNAPSHOT, "Ta&ke Snapshot");
    m_startStopButton = new wxButton(device->GetStaticBox(), IDC_START_STOP, "Start Ca&pture");
    m_deviceCombo = new wxChoice(device->GetStaticBox(), IDC_DEVICE_COMBO, wxDefaultPosition, dlu(122, -1));
    m_snapshotButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTakeSnapshot(); });
    m_startStopButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStartStopCapture(); });
    m_deviceCombo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeDevice(); });
    m_snapshotButton->Disable(); // until the live picture runs
    device->Add(m_snapshotButton, 0, wxALL, dlu(2, 2).x);
    device->Add(m_startStopButton, 0, wxALL, dlu(2, 2).x);
    device->Add(m_deviceCombo, 1, wxALL | wxALIGN_CENTER_VERTICAL, dlu(2, 2).x);

    m_serialNumberEdit = new wxTextCtrl(this, IDC_SERIAL_NUMBER, "", wxDefaultPosition, dlu(111, -1));
    m_serialNumberEdit->SetMaxLength(255);
    m_conditionCombo = new wxComboBox(this, IDC_CONDITION, "", wxDefaultPosition, dlu(112, -1));
    m_conditionCombo->SetMaxLength(255);
    m_statusCombo = makeCombo(IDC_STATUS, 255);
    auto* middleFields = new wxFlexGridSizer(2, dlu(2, 2).y, gap);
    middleFields->Add(label("Serial #:"), 0, wxALIGN_CENTER_VERTICAL);
    middleFields->Add(m_serialNumberEdit, 1, wxEXPAND);
    middleFields->Add(new wxStaticText(this, 1707, "Con&dition:"), 0, wxALIGN_CENTER_VERTICAL);
    middleFields->Add(m_conditionCombo, 1, wxEXPAND);
    middleFields->Add(new wxStaticText(this, 1605, "Stat&us:"), 0, wxALIGN_CENTER_VERTICAL);
    middleFields->Add(m_statusCombo, 1, wxEXPAND);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(device, 0, wxEXPAND);
    middle->Add(middleFields, 0, wxTOP, gap);

    m_quickAddButton = new wxButton(this, IDC_QUICK_ADD, "&Quick Add");
    m_addDetailsButton = new wxButton(this, IDC_ADD_WITH_DETAILS, "Add with Detai&ls");
    auto* close = new wxButton(this, IDC_CLOSE, "Close");
    m_quickAddButton->SetDefault();
    m_quickAddButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnQuickAdd(); });
    m_addDetailsButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddWithDetails(); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseButton(); });
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->AddStretchSpacer();
    right->Add(m_quickAddButton, 0, wxEXPAND);
    right->Add(m_addDetailsButton, 0, wxEXPAND | wxTOP, gap);
    right->Add(close, 0, wxEXPAND | wxTOP, gap);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(left, 0, wxALIGN_BOTTOM);
    bottom->Add(middle, 1, wxLEFT | wxALIGN_BOTTOM, 2 * gap);
    bottom->Add(right, 0, wxLEFT | wxEXPAND, 2 * gap);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(topRow, 0, wxEXPAND | wxALL, gap);
    all->Add(pictureArea, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
    all->Add(bottom, 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(all);
}

// ---- Start-up ----

bool CWebCamAddDlg::OnInitDialog() {
    // Fills the lists and starts the capture, in an order that lets a failed device listing end
    // the dialog before it is shown. DoModal relies on m_initResult being set here.
    CLookupApp& lookups = m_parts.lookups;
    CLookupComboAdapter categories(*m_categoryCombo, true);
    lookups.FillCategoryCombo(categories);
    {
        // The inner block ends the wait cursor before an error box can open.
        ui::WaitCursor wait;
        m_initResult = m_pCapture->EnumerateDevices();
    }
    if (m_initResult != imaging::kCaptureOk) {
        ShowError();
        return false;
    }
    m_pCapture->GetDeviceList(m_devices);
    // The combo's entries are added in the order of m_devices, so a selection index is also an
    // index into that vector. Sorting the combo would start the wrong device. A device without a
    // friendly name is listed by its path.
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        m_deviceCombo->Append(m_devices[i].friendlyName.empty() ? m_devices[i].devicePath
                                                                : m_devices[i].friendlyName);
    // The remembered index may no longer fit the devices present: with two devices, 1 is kept,
    // while 5 or a negative number falls back to 0.
    const int last = m_parts.core.GetLastWebCamUsed();
    m_deviceCombo->SetSelection(last >= 0 && last < static_cast<int>(m_devices.size()) ? last : 0);
    // m_bCapturing is still false, so this call starts the capture. If the start fails, the dialog
    // opens all the same, with the capture stopped.
    OnStartStopCapture();

    UpdateAddButtons();
    CLookupComboAdapter conditions(*m_conditionCombo, true);
    m_parts.navigation.FillConditionCombo(conditions);
    CLookupComboAdapter statuses(*m_statusCombo, true);
    lookups.FillStatusCombo(statuses);
    CLookupComboAdapter locations(*m_locationCombo, true);
    lookups.FillLocationCombo(locations);
    m_snapshotButton->SetFocus();
    return true;
}

// The result is of two kinds: the capture result when the initialisation failed, otherwise the
// return code of the modal loop.
int CWebCamAddDlg::DoModal() {
    if (!OnInitDialog())
        return static_cast<int>(m_initResult);
    return ShowModal();
}

void CWebCamAddDlg::ShowError() {
    ui::UserInterface().MessageBox(m_pCapture->GetLastErrorText(), "Error!", MB_OK | MB_ICONERROR);
}

// ---- The live picture ----

void CWebCamAddDlg::OnStartStopCapture() {
    // Toggles the capture. The direction comes from m_bCapturing alone, and callers that need a
    // particular one set or test the flag first. Without a valid device selection nothing changes.
    ui::WaitCursor wait;
    const int selected = m_deviceCombo->GetSelection();
    if (selected == wxNOT_FOUND || selected >= static_cast<int>(m_devices.size()))
        return;
    if (!m_bCapturing) {
        if (m_pCapture->StartCapture(m_devices[static_cast<std::size_t>(selected)].devicePath) !=
            imaging::kCaptureOk) {
            // Returning before the flag is flipped leaves the buttons and the picture area in
            // their stopped state.
            ShowError();
            return;
        }
    } else {
        m_pCapture->StopCapture();
    }
    // From here on the flag holds the new state, and every control below is set from it.
    m_bCapturing = !m_bCapturing;
    m_startStopButton->SetLabel(m_bCapturing ? "Stop Capture" : "Start Capture");
    m_snapshotButton->Enable(m_bCapturing);
    m_previewWnd->Show(m_bCapturing);
    m_pictureCtrl->Enable(!m_bCapturing);
    m_pictureCtrl->Show(!m_bCapturing);
    if (m_bCapturing) {
        // Removes the last frame of an earlier run, which would otherwise show until the first new
        // one arrives.
        m_previewWnd->ClearFrame();
        // A tick every 40 ms gives at most 25 frames a second.
        m_previewTimer.Start(kPreviewIntervalMs);
    } else {
        m_previewTimer.Stop();
    }
    // The preview and the still picture share a sizer, so the one just shown gets its space only
    // after a new layout.
    Layout();
}

// Runs on each timer tick. When no frame is handed over, the previous one stays on show.
void CWebCamAddDlg::ShowNewestFrame() {
    wxImage frame;
    if (m_bCapturing && m_pCapture->TakePreviewFrame(frame))
        m_previewWnd->SetFrame(frame);
}

void CWebCamAddDlg::OnSelChangeDevice() {
    if (!m_bCapturing)
        return;
    // The first call stops the running capture and the second starts one on the newly selected
    // device, because the selection is read on each start. While stopped, a new selection simply
    // waits for the next start.
    OnStartStopCapture();
    OnStartStopCapture();
}

// ---- Snapshots ----

wxString CWebCamAddDlg::Snapshot(int tab) const {
    return tab >= 0 && tab < static_cast<int>(m_snapshots.size()) ? m_snapshots[static_cast<std::size_t>(tab)]
                                                                  : wxString();
}

void CWebCamAddDlg::SetSnapshot(int tab, const wxString& path) {
    if (tab < 0 || tab >= kPictureTabs)
        return;
    // The vector grows only as far as needed: a first snapshot on tab index 3 makes it four long,
    // with empty paths at 0 to 2. Readers must therefore expect empty entries.
    if (static_cast<int>(m_snapshots.size()) <= tab)
        m_snapshots.resize(static_cast<std::size_t>(tab) + 1);
    m_snapshots[static_cast<std::size_t>(tab)] = path;
}

// Saves the current frame for the selected tab, replacing the tab's earlier snapshot, and leaves
// the capture stopped on the new picture.
void CWebCamAddDlg::OnTakeSnapshot() {
    if (!m_bCapturing)
        return;
    ui::WaitCursor wait;
    wxString path;
    if (!imaging::GetTemporaryFilePath(path, ".jpg")) {
        ui::UserInterface().MessageBox("No temporary file could be made for the snapshot.", "Error!",
                                       MB_OK | MB_ICONERROR);
        return;
    }
    if (!m_pCapture->SaveFrameAsJpeg(path)) {
        // The temporary file already has its place on disk at this point, so a failed save must
        // not leave it behind.
        wxRemoveFile(path);
        ShowError();
        return;
    }
    // The old file goes only after the new one has been saved, so a failed attempt keeps the tab's
    // earlier snapshot.
    const int tab = m_imageTabs->GetCurSel();
    const wxString old = Snapshot(tab);
    if (!old.empty() && wxFileExists(old))
        wxRemoveFile(old);
    SetSnapshot(tab, path);
    m_pictureCtrl->Show();
    m_pictureCtrl->LoadImageFile(path);
    // The capture is running here, so this call stops it and puts the still picture in place of
    // the preview.
    OnStartStopCapture();
    m_pictureCtrl->Refresh();
    m_pictureCtrl->Update();
    if (m_descriptionEdit->GetValue().empty())
        m_descriptionEdit->SetFocus();
}

void CWebCamAddDlg::OnSelChangeImageTab() {
    ui::WaitCursor wait;
    const wxString file = Snapshot(m_imageTabs->GetCurSel());
    if (!file.empty()) {
        // Stopped on the tab's snapshot.
        m_bCapturing = true;
        // With the flag forced to true, the toggle takes its stopping branch whether or not a
        // capture was running, and brings the controls to the stopped state.
        OnStartStopCapture();
        m_pictureCtrl->Show();
        m_previewWnd->Hide();
        m_pictureCtrl->LoadImageFile(file);
        m_pictureCtrl->Refresh();
        m_pictureCtrl->Update();
    } else {
        // A tab without a snapshot shows the live picture again, rebuilt on the chosen device.
        m_bCapturing = false;
        OnStartStopCapture();
    }
    Layout();
}

void CWebCamAddDlg::OnDeleteImage() {
    ui::WaitCursor wait;
    const int tab = m_imageTabs->GetCurSel();
    const wxString file = Snapshot(tab);
    if (file.empty())
        return;
    if (wxFileExists(file))
        wxRemoveFile(file);
    // The entry is emptied rather than erased, because erasing it would move the snapshots of
    // later tabs down by one.
    SetSnapshot(tab, wxString());
    // The control shows the same snapshot; a snapshot of another tab that it may still hold
    // is not touched.
    if (m_pictureCtrl->GetFile() == file)
        m_pictureCtrl->ClearImage();
}

// Deletes the files and empties the paths but keeps the vector's length. A file that has already
// gone is passed over.
void CWebCamAddDlg::DeleteSnapshotFiles() {
    for (wxString& file : m_snapshots) {
        if (!file.empty() && wxFileExists(file))
            wxRemoveFile(file);
        file.clear();
    }
}

void CWebCamAddDlg::OnDeleteAll() {
    ui::WaitCursor wait;
    DeleteSnapshotFiles();
    m_pictureCtrl->DeleteImageFile();
    m_imageTabs->SetCurSel(0);
}

// ---- The item's fields ----

void CWebCamAddDlg::OnSelChangeLocation() {
    // With no location selected the index is -1, and the rooms are then asked for with location id
    // 0.
    ui::WaitCursor wait;
    CLookupComboAdapter locations(*m_locationCombo, true);
    const int selected = locations.GetCurSel();
    const long locationId = selected == -1 ? 0 : locations.GetItemData(selected);
    CLookupComboAdapter rooms(*m_roomCombo, true);
    m_parts.lookups.FillRoomCombo(rooms, locationId, false);
}

void CWebCamAddDlg::UpdateAddButtons() {
    const bool described = !m_descriptionEdit->GetValue().empty();
    m_quickAddButton->Enable(described);
    m_addDetailsButton->Enable(described);
}

// Not a plain read: a category, location or room typed as new is created here, and the combos are
// handed over along with the text. It therefore runs only once the user has chosen to add the
// item.
NewItemPreset CWebCamAddDlg::ReadItemFields(bool keepNewCondition) {
    CLookupApp& lookups = m_parts.lookups;
    NewItemPreset fields;
    fields.description = m_descriptionEdit->GetValue();
    wxString category = m_categoryCombo->GetValue();
    wxString location = m_locationCombo->GetValue();
    wxString room = m_roomCombo->GetValue();
    CLookupComboAdapter categories(*m_categoryCombo, true);
    CLookupComboAdapter locations(*m_locationCombo, true);
    CLookupComboAdapter rooms(*m_roomCombo, true);
    fields.categoryId = lookups.FindOrAddCategoryFromCombo(category, categories);
    // The location comes before the room, because the room is looked up or created under the
    // location's id.
    fields.locationId = lookups.FindOrAddLocationFromCombo(location, locations, true);
    fields.roomId = lookups.FindOrAddRoomFromCombo(room, rooms, fields.locationId);
    fields.status = m_statusCombo->GetValue();
    fields.condition = m_conditionCombo->GetValue();
    CLookupComboAdapter statuses(*m_statusCombo, true);
    lookups.AddStatusIfNew(fields.status, statuses);
    if (keepNewCondition) {
        CLookupComboAdapter conditions(*m_conditionCombo, true);
        lookups.AddConditionIfNew(fields.condition, conditions);
    }
    fields.assetNumber = m_assetNumberEdit->GetValue();
    fields.serialNumber = m_serialNumberEdit->GetValue();
    return fields;
}

void CWebCamAddDlg::OnQuickAdd() {
    ui::WaitCursor wait;
    const NewItemPreset fields = ReadItemFields(true);
    // The snapshots stay until the item holds its own copies of them.
    const std::optional<PlacedItem> added = m_parts.items.AddItemFromWebCam(
        fields.description, m_snapshots, fields.categoryId, fields.locationId, fields.roomId, fields.status,
        fields.condition, fields.assetNumber, fields.serialNumber);
    // On failure the fields and the snapshots stay as they were, so the user can try again.
    if (!added)
        return;
    IAppDocument& document = AppDocument();
    document.ShowMadeRecord(added->id, added->locationId, added->roomId, added->categoryId);
    // An id of -1 stands for no location or room, and is passed on as 0.
    document.SelectLocationOrCategoryNode(std::max(fields.locationId, 0L), std::max(fields.roomId, 0L), 0);
    // Only the texts particular to one item are cleared. Category, location, room, status and
    // condition stay for the next item, and clearing the description disables the add buttons.
    m_assetNumberEdit->Clear();
    m_serialNumberEdit->Clear();
    m_descriptionEdit->Clear();
    m_descriptionEdit->SetFocus();
    // Must follow the add, which still needs the snapshot files.
    OnDeleteAll();
    // Taking a snapshot stopped the capture, so it is started again for the next item. The test
    // keeps a running one from being toggled off.
    if (!m_bCapturing)
        OnStartStopCapture();
}

void CWebCamAddDlg::OnAddWithDetails() {
    ui::WaitCursor wait;
    // The condition goes to the editor without joining the list of conditions.
    const NewItemPreset fields = ReadItemFields(false);
    // The fields and snapshots are not cleared afterwards, unlike in OnQuickAdd.
    m_parts.items.AddItemFromWebCamAndEdit(fields.description, m_snapshots, fields.categoryId,
                                           fields.locationId, fields.roomId, fields.status, fields.condition,
                                           fields.assetNumber, fields.serialNumber);
}

// Reached from the Close button, Esc and the close box. The timer stops first, so that no tick
// asks for a frame while the capture is being shut down.
void CWebCamAddDlg::OnCloseButton() {
    m_previewTimer.Stop();
    if (m_bCapturing) {
        m_pCapture->StopCapture();
        m_bCapturing = false;
    }
    DeleteSnapshotFiles();
    // EndModal is valid only inside a modal loop; a dialog shown in another way is just hidden.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void RunWebCamAddDialog(const WebCamAddParts& parts) {
    CWebCamAddDlg dialog(parts, nullptr);
    dialog.DoModal();
}

} // namespace capture
