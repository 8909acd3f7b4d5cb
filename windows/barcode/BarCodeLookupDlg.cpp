/*
 * Looks up one code after another from a single modeless window. Opening raises the window already
 * up or builds one, whose constructor lays out the controls, fills them and preselects the place
 * of the selected node. Each lookup reads the controls afresh into a set of choices and passes
 * them with the code to LookupScannedCode, whose outcome is kept. A static pointer marks the open
 * window: opening sets it, closing and destruction clear it.
 */
#include "windows/barcode/BarCodeLookupDlg.h"

#include "document/app/CollectApp.h"
#include "widgets/adapters/ControlAdapters.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DialogIcons.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace barcode {

// Does not own the dialog: wxWidgets deletes it after Destroy, or along with its parent.
CBarCodeLookupDlg* CBarCodeLookupDlg::s_open = nullptr;

namespace {

const wxColour kCodeBackground(255, 250, 205);

} // namespace

// When a dialog is already open the arguments are ignored: it keeps the application, editor and
// parent it was built with.
CBarCodeLookupDlg* CBarCodeLookupDlg::Open(CCollectApp& app, IScanLookupEditor& editor, wxWindow* parent) {
    if (s_open) {
        s_open->Raise();
        s_open->m_code->SetFocus();
        return s_open;
    }
    auto* dialog = new CBarCodeLookupDlg(app, editor, parent);
    s_open = dialog;
    dialog->Show();
    dialog->m_code->SetFocus();
    return dialog;
}

CBarCodeLookupDlg::CBarCodeLookupDlg(CCollectApp& app, IScanLookupEditor& editor, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Bar Code Lookup", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_app(app), m_editor(editor) {
    CreateControls();
    OnInitDialog();
}

// Clears the pointer when the dialog dies without passing through OnBnClickedClose, for example
// with its parent. The comparison matters because a closed dialog is deleted later: a new one may
// be open by then, and its pointer must stay.
CBarCodeLookupDlg::~CBarCodeLookupDlg() {
    if (s_open == this)
        s_open = nullptr;
}

// FindWindow searches nested children too, so it reaches the buttons inside the static boxes. The
// cast is unchecked: pass only the id of a radio button.
wxRadioButton* CBarCodeLookupDlg::GetRadio(int id) const {
    return static_cast<wxRadioButton*>(FindWindow(id));
}

void CBarCodeLookupDlg::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* codeRow = new wxFlexGridSizer(2, gap, gap * 2);
    codeRow->AddGrowableCol(1);
    codeRow->Add(new wxStaticText(this, wxID_ANY, "Scan or type the code:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_code = new wxTextCtrl(this, IDC_SCAN_CODE, wxString(), wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(160, -1)), wxTE_PROCESS_ENTER);
    m_code->SetBackgroundColour(kCodeBackground);
    m_code->SetMaxLength(kMaxCodeLength);
    codeRow->Add(m_code, 1, wxEXPAND);
    codeRow->Add(new wxStaticText(this, wxID_ANY, "&Search In:"), 0, wxALIGN_CENTRE_VERTICAL);
    // GetChoices casts the selected index to SearchIn, so the order here must match that enum.
    const wxString entries[] = {"Asset #", "Barcode", "Serial #"};
    m_searchIn = new wxChoice(this, IDC_SEARCH_IN, wxDefaultPosition, wxDefaultSize, 3, entries);
    codeRow->Add(m_searchIn, 0);
    sizer->Add(codeRow, 0, wxEXPAND | wxALL, gap * 2);

    auto* found = new wxStaticBoxSizer(wxVERTICAL, this, "If Matching Asset Is Found");
    wxWindow* foundBox = found->GetStaticBox();
    found->Add(new wxRadioButton(foundBox, IDC_FOUND_DISPLAY, "Display the matching inventory item",
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
               0, wxALL, gap);
    found->Add(new wxRadioButton(foundBox, IDC_FOUND_EDIT, "Edit the matching inventory item"), 0, wxALL,
               gap);
    found->Add(new wxRadioButton(foundBox, IDC_FOUND_NOTHING, "Do not Display or Edit the Item"), 0, wxALL,
               gap);
    sizer->Add(found, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);

    auto* missing = new wxStaticBoxSizer(wxVERTICAL, this, "If Matching Asset Is Not Found");
    wxWindow* missingBox = missing->GetStaticBox();
    missing->Add(
        new wxRadioButton(missingBox, IDC_CREATE_AND_EDIT,
                          "Create and Edit an inventory item with the specified Asset #, Serial # or "
                          "Barcode #",
                          wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
        0, wxALL, gap);
    missing->Add(
        new wxRadioButton(missingBox, IDC_CREATE_SILENTLY,
                          "Silently create an inventory item with the specified Asset #, Serial # or "
                          "Barcode # in:"),
        0, wxALL, gap);
    auto* place = new wxFlexGridSizer(2, gap, gap * 2);
    place->AddGrowableCol(1);
    place->Add(new wxStaticText(missingBox, wxID_ANY, "Location:"), 0, wxALIGN_CENTRE_VERTICAL);
    // Unsorted controls: their adapters keep the entries in name order by inserting at a
    // position, which a sorted control refuses.
    m_location = new wxComboBox(missingBox, IDC_LOCATION, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, wxCB_DROPDOWN);
    place->Add(m_location, 1, wxEXPAND);
    place->Add(new wxStaticText(missingBox, wxID_ANY, "Department:"), 0, wxALIGN_CENTRE_VERTICAL);
    m_department = new wxComboBox(missingBox, IDC_DEPARTMENT, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_DROPDOWN);
    place->Add(m_department, 1, wxEXPAND);
    missing->Add(place, 0, wxEXPAND | wxLEFT, gap * 6);
    missing->Add(new wxRadioButton(missingBox, IDC_DO_NOTHING, "Do Nothing"), 0, wxALL, gap);
    sizer->Add(missing, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    m_lookup = new wxButton(this, wxID_OK, "&Lookup");
    m_lookup->SetDefault();
    buttons->Add(m_lookup, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Close"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);

    m_locationAdapter = std::make_unique<CLookupComboAdapter>(*m_location, true);
    m_departmentAdapter = std::make_unique<CLookupComboAdapter>(*m_department, true);

    m_code->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeScanCode(); });
    // Enter does not go through the button, so the button's state is checked here.
    m_code->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        if (m_lookup->IsEnabled())
            OnBnClickedLookup();
    });
    // Skip lets the native edit handle the focus first. Selecting waits for CallAfter because that
    // handling, or the click that gave the focus, may still move the caret and drop the selection.
    m_code->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter([this] { m_code->SelectAll(); });
    });
    // Handled without Skip, so wxDialog's own OK handling, which would close the dialog, does not
    // run.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedLookup(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedClose(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnBnClickedClose(); });
    // These events come from the user's clicks, not from SetValue, so OnInitDialog has to disable
    // the place itself.
    for (int id : {IDC_CREATE_AND_EDIT, IDC_CREATE_SILENTLY})
        Bind(
            wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableNotFoundPlace(true); }, id);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableNotFoundPlace(false); }, IDC_DO_NOTHING);
    m_location->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnCbnSelchangeLocation(); });
}

// Needs the controls and adapters from CreateControls. The location list must be filled before
// PreselectFromNode searches it, and Lookup starts disabled because the code is still empty.
void CBarCodeLookupDlg::OnInitDialog() {
    m_searchIn->SetSelection(0);
    GetRadio(IDC_FOUND_DISPLAY)->SetValue(true);
    const bool canAdd = m_app.CanAddRecords();
    // Without the right to add, Do Nothing is the starting choice, and the two create buttons are
    // disabled below.
    GetRadio(canAdd ? IDC_CREATE_AND_EDIT : IDC_DO_NOTHING)->SetValue(true);
    m_app.FillLocationCombo(*m_locationAdapter);
    m_lookup->Enable(false);
    PreselectFromNode();
    if (!m_app.CanEditRecords())
        GetRadio(IDC_FOUND_EDIT)->Enable(false);
    if (!canAdd) {
        for (int id : {IDC_CREATE_AND_EDIT, IDC_CREATE_SILENTLY})
            GetRadio(id)->Enable(false);
        EnableNotFoundPlace(false);
    }
    ui::TakeParentIcons(*this);
}

// Finds list entries by the ids of the selected node. Location 3 gives locationId 3 and roomId 0,
// so only the location is looked for; room 7 of location 3 gives 3 and 7, so the department is
// too. No node, or one of another kind, leaves both 0 and preselects nothing.
void CBarCodeLookupDlg::PreselectFromNode() {
    const CCoinCollObject* node = m_app.GetSelectedNode();
    long locationId = 0, roomId = 0;
    if (const auto* location = dynamic_cast<const CLocation*>(node))
        locationId = location->GetID();
    else if (const auto* room = dynamic_cast<const CRoom*>(node)) {
        locationId = room->GetLocationID();
        roomId = room->GetID();
    }
    if (locationId == 0)
        return;
    for (int i = 0; i < m_locationAdapter->GetCount(); ++i)
        if (m_locationAdapter->GetItemData(i) == locationId)
            m_locationAdapter->SetCurSel(i);
    if (roomId == 0)
        return;
    // The list must be filled for this location before the room's id can be searched in it.
    m_app.FillRoomCombo(*m_departmentAdapter, locationId, false);
    for (int i = 0; i < m_departmentAdapter->GetCount(); ++i)
        if (m_departmentAdapter->GetItemData(i) == roomId)
            m_departmentAdapter->SetCurSel(i);
}

void CBarCodeLookupDlg::OnEnChangeScanCode() {
    m_lookup->Enable(!m_code->GetValue().empty());
}

// The right to add is asked again here, so a request to enable has no effect without it.
void CBarCodeLookupDlg::EnableNotFoundPlace(bool enable) {
    const bool allowed = enable && m_app.CanAddRecords();
    m_location->Enable(allowed);
    m_department->Enable(allowed);
}

// With no entry selected the index is negative, and the rooms are filled for location id 0.
void CBarCodeLookupDlg::OnCbnSelchangeLocation() {
    const int selected = m_locationAdapter->GetCurSel();
    const long locationId = selected >= 0 ? m_locationAdapter->GetItemData(selected) : 0;
    m_app.FillRoomCombo(*m_departmentAdapter, locationId, false);
}

ScanLookupChoices CBarCodeLookupDlg::GetChoices() {
    ScanLookupChoices choices;
    // GetSelection gives -1 when nothing is selected; max turns that into 0, the first entry.
    choices.searchIn = static_cast<SearchIn>(std::max(0, m_searchIn->GetSelection()));
    choices.found = GetRadio(IDC_FOUND_EDIT)->GetValue()      ? FoundAction::Edit
                    : GetRadio(IDC_FOUND_NOTHING)->GetValue() ? FoundAction::Nothing
                                                              : FoundAction::Display;
    choices.notFound = GetRadio(IDC_CREATE_SILENTLY)->GetValue() ? NotFoundAction::CreateSilently
                       : GetRadio(IDC_DO_NOTHING)->GetValue()    ? NotFoundAction::Nothing
                                                                 : NotFoundAction::CreateAndEdit;
    // Runs only when called, so merely reading the choices adds no location. It captures this and
    // reads the text at the time of the call, so it must not be called after the dialog is gone.
    choices.resolveLocation = [this] {
        wxString text = m_location->GetValue();
        // A typed name that is not listed becomes a new location, listed from now on.
        return m_app.FindOrAddLocationFromCombo(text, *m_locationAdapter, true);
    };
    return choices;
}

void CBarCodeLookupDlg::OnBnClickedLookup() {
    const wxString code = m_code->GetValue();
    if (code.empty())
        return;
    // If the dialog is closed while this call runs, s_open no longer points to it and the focus is
    // left alone.
    m_lastOutcome = LookupScannedCode(m_app, code, GetChoices(), m_editor);
    // The next scan replaces the code.
    if (s_open == this) {
        m_code->SetFocus();
        m_code->SelectAll();
    }
}

// Destroy deletes a top-level window later, not at once. Clearing the pointer first lets an Open
// in between build a new dialog instead of raising the dying one.
void CBarCodeLookupDlg::OnBnClickedClose() {
    if (s_open == this)
        s_open = nullptr;
    Destroy();
}

} // namespace barcode
