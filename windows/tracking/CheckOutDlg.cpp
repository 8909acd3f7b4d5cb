/*
 * Lets the user pick items, an assignee and a due date and turns them into a check-out request for
 * the caller. The base dialog gathers the rows and calls the InitDialog and UpdateButtons
 * overridden here. The radio buttons decide which names fill the combo, and for employees the
 * combo and the number edit follow each other. OnOK resolves the assignee to an employee key, a
 * customer key or a free text, then marks, prints and collects the rows in that order. GetRequest
 * copies these results, so it belongs after OK.
 */
#include "windows/tracking/CheckOutDlg.h"

#include "document/app/CollectApp.h"
#include "widgets/adapters/ControlAdapters.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/DialogPlacement.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "records/items/ItemsSet.h"
#include "windows/tracking/CheckOutReceipt.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
constexpr const char* kPlacementSection = "CheckOutDlg";
} // namespace

// Creates the controls but loads no data; the lists, names and preset numbers wait for InitDialog.
// The due time is set to midnight here and goes into the request unchanged.
CCheckOutDlg::CCheckOutDlg(CCollectApp& app, wxWindow* parent)
    : CItemGatheringDlg(app, parent, "Check Out Items", kCheckOutIds, true),
      m_DueDate(COleDateTime::GetCurrentTime()) {
    m_DueTime.SetTime(0, 0, 0);
    CreateControls();
}

CCheckOutDlg::CCheckOutDlg(CCollectApp& app, const wxArrayString& assetNumbers, wxWindow* parent)
    : CCheckOutDlg(app, parent) {
    // Stored after the controls are built, which is early enough: AddPresetNumbers reads the
    // numbers from InitDialog.
    m_PresetNumbers = assetNumbers;
}

CCheckOutDlg::CCheckOutDlg(CCollectApp& app, const wxString& assetNumber, wxWindow* parent)
    : CCheckOutDlg(app, parent) {
    m_PresetNumber = assetNumber;
}

void CCheckOutDlg::CreateControls() {
    const int gap = FromDIP(6);
    auto* bottom = new wxBoxSizer(wxVERTICAL);
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(new wxStaticText(this, wxID_ANY, "Assign To:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_employeeChoice = new wxRadioButton(this, IDC_ASSIGN_EMPLOYEE, "&Employee", wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP);
    m_customerChoice = new wxRadioButton(this, IDC_ASSIGN_CUSTOMER, "&Customer");
    m_otherChoice = new wxRadioButton(this, IDC_ASSIGN_OTHER, "&Other");
    for (wxRadioButton* button : {m_employeeChoice, m_customerChoice, m_otherChoice})
        choices->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    bottom->Add(choices, 0, wxBOTTOM, gap);

    auto* grid = new wxFlexGridSizer(4, gap, gap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Assi&gnee:"), 0, wxALIGN_CENTER_VERTICAL);
    m_assignee = new wxComboBox(this, IDC_ASSIGNEE, wxString(), wxDefaultPosition, FromDIP(wxSize(240, -1)));
    grid->Add(m_assignee, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Employee #:"), 0, wxALIGN_CENTER_VERTICAL);
    m_employeeNumber =
        new wxTextCtrl(this, IDC_EMPLOYEE_NUMBER, wxString(), wxDefaultPosition, FromDIP(wxSize(110, -1)));
    grid->Add(m_employeeNumber, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, "D&ue Date:"), 0, wxALIGN_CENTER_VERTICAL);
    m_duePicker = new CDateTimeCtrlEx();
    m_duePicker->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(wxDefaultPosition, FromDIP(wxSize(140, -1))),
                        this, IDC_DUE_DATE);
    grid->Add(m_duePicker, 0);
    grid->AddSpacer(0);
    m_receipt = new wxCheckBox(this, IDC_PRINT_RECEIPT, "&Print a Receipt");
    grid->Add(m_receipt, 0, wxALIGN_CENTER_VERTICAL);
    bottom->Add(grid, 0, wxEXPAND);

    CreateItemControls("Items to Check Out:", "Checked In Items:", "Enter/Scan Asset # to Check Out", nullptr,
                       bottom);
    // The assignee's controls come after the lists when tabbing, as they do on the screen.
    wxWindow* after = m_candidates;
    // Each control goes after the one before it, so this list is the tab order; placing each
    // directly after m_candidates would reverse it.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_employeeChoice, m_customerChoice, m_otherChoice,
                                                              m_assignee, m_employeeNumber, m_duePicker, m_receipt}) {
        control->MoveAfterInTabOrder(after);
        after = control;
    }
    SetMinSize(wxSize(625, 590));
    // The larger value wins per dimension: a best size of 700 x 500 opens as 700 x 590.
    wxSize size = GetBestSize();
    size.IncTo(wxSize(625, 590));
    SetSize(size);

    m_employeeChoice->Bind(wxEVT_RADIOBUTTON,
                           [this](wxCommandEvent&) { ChooseAssignee(Assignee::Employee); });
    m_customerChoice->Bind(wxEVT_RADIOBUTTON,
                           [this](wxCommandEvent&) { ChooseAssignee(Assignee::Customer); });
    m_otherChoice->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ChooseAssignee(Assignee::Other); });
    m_assignee->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnAssigneeSelected(); });
    m_assignee->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    m_employeeNumber->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEmployeeNumberChanged(); });
    for (CItemLst* list : {m_chosen, m_candidates}) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
    // The event is not skipped, so wxDialog's own OK handling stays out and OnOK decides whether
    // the dialog closes.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// The preset numbers follow the list setup, and the last UpdateButtons sees the rows they
// selected; without presets it leaves OK greyed.
void CCheckOutDlg::InitDialog() {
    controls::RestoreDialogPlacement(*this, kPlacementSection);
    SetupListColumns();
    FillCandidateList("  WHERE\t[Assets].[Status] = " + wxString("'Checked In';"));
    m_employeeChoice->SetValue(true);
    ChooseAssignee(Assignee::Employee);
    // A check-out starts without a due date.
    m_duePicker->SetNone();
    AddPresetNumbers();
    m_assetNumberEdit->SetFocus();
    UpdateButtons();
}

wxRadioButton* CCheckOutDlg::GetChoiceButton(Assignee choice) const {
    switch (choice) {
    case Assignee::Employee:
        return m_employeeChoice;
    case Assignee::Customer:
        return m_customerChoice;
    default:
        return m_otherChoice;
    }
}

// The radio buttons themselves hold the choice, with no copy to keep in step. Employee is the
// answer when neither of the other two is set.
CCheckOutDlg::Assignee CCheckOutDlg::CurrentChoice() const {
    if (m_customerChoice->GetValue())
        return Assignee::Customer;
    if (m_otherChoice->GetValue())
        return Assignee::Other;
    return Assignee::Employee;
}

// Switches the kind of assignee, from a click or from code. The text is emptied so that a name of
// the previous kind is not taken for one of the new kind.
void CCheckOutDlg::ChooseAssignee(Assignee choice) {
    GetChoiceButton(choice)->SetValue(true);
    CLookupComboAdapter combo(*m_assignee, false);
    if (choice == Assignee::Employee)
        m_app.FillEmployeeCombo(combo, false);
    else if (choice == Assignee::Customer)
        m_app.FillCustomerCombo(combo);
    else
        m_app.FillAssignedToCombo(combo);
    // ChangeValue sends no wxEVT_TEXT, so it takes the UpdateButtons call below to grey OK for the
    // emptied assignee.
    m_assignee->ChangeValue(wxString());
    if (choice != Assignee::Employee)
        m_employeeNumber->ChangeValue(wxString());
    m_employeeNumber->Enable(choice == Assignee::Employee);
    UpdateButtons();
}

// Follows a pick from the drop-down list: the entry's item data is the employee's key, from which
// the number is read.
void CCheckOutDlg::OnAssigneeSelected() {
    const int selection = m_assignee->GetSelection();
    if (CurrentChoice() == Assignee::Employee && selection != wxNOT_FOUND) {
        const long id = CLookupComboAdapter(*m_assignee, false).GetItemData(selection);
        // Shown without the number's own lookup, which could pick another employee of the number.
        m_employeeNumber->ChangeValue(m_app.GetEmployeeFieldText(id, "EmployeeNumber"));
    }
    UpdateButtons();
}

// The opposite direction of OnAssigneeSelected: the number picks the employee in the combo. It
// runs on each edit of the field, so a half-typed number is looked up too.
void CCheckOutDlg::OnEmployeeNumberChanged() {
    CLookupComboAdapter combo(*m_assignee, false);
    tracking::SelectEmployeeByNumber(m_app, combo, m_employeeNumber->GetValue());
    UpdateButtons();
}

// The base dialog also calls this when the asset number changes. OK needs a selected row, and
// InsertChosenRow selects what it adds, so one successful Add is enough. The selection does not
// limit OnOK, which walks the whole list.
void CCheckOutDlg::UpdateButtons() {
    const bool selected = m_chosen->GetSelectedItemCount() > 0;
    // No check-out without someone to hand the items to.
    const bool assignee = !m_assignee->GetValue().empty();
    if (wxButton* ok = GetOkButton())
        ok->Enable(selected && assignee);
    m_receipt->Enable(selected && tracking::HasCheckOutReceiptPrinter());
    m_remove->Enable(selected);
    m_addSelected->Enable(m_candidates->GetSelectedItemCount() > 0);
    m_add->Enable(!m_assetNumberEdit->GetValue().empty());
}

// Each early return leaves the dialog open. The date is checked before the assignee is resolved,
// because resolving can make a new employee or customer.
void CCheckOutDlg::OnOK() {
    m_Note = m_noteEdit->GetValue();
    if (!m_duePicker->Validate())
        return;
    m_DueDate = m_duePicker->HasDate() ? m_duePicker->GetDate() : COleDateTime::Null();
    m_PrintReceipt = m_receipt->IsEnabled() && m_receipt->GetValue();

    const wxString text = m_assignee->GetValue();
    const int selection = m_assignee->GetSelection();
    CLookupComboAdapter combo(*m_assignee, false);
    // The text can be edited after a pick, so it must still equal the entry: with "Berg, Anna"
    // picked and "Berg, A" typed, the entry's key is not used.
    const bool listed = selection != wxNOT_FOUND && m_assignee->GetString(selection) == text;
    const Assignee choice = CurrentChoice();
    m_EmployeeID = m_CustomerID = 0;
    m_AssignedTo.clear();
    if (choice == Assignee::Other) {
        m_AssignedTo = text;
    } else {
        const long id = listed                         ? combo.GetItemData(selection)
                        : choice == Assignee::Employee ? m_app.FindOrAddEmployeeFromCombo(text, combo)
                                                       : m_app.FindOrAddCustomerFromCombo(text, combo);
        // No assignee, or one that could not be found or made: nothing is checked out to a key
        // of no row. The dialog stays open.
        if (id <= 0)
            return;
        (choice == Assignee::Employee ? m_EmployeeID : m_CustomerID) = id;
    }
    // Nothing is set here just when a free text was left empty; the other kinds have already
    // returned without a key.
    if (m_AssignedTo.empty() && m_EmployeeID == 0 && m_CustomerID == 0)
        return;
    controls::SaveDialogPlacement(*this, kPlacementSection);

    const COleDateTime now = COleDateTime::GetCurrentTime();
    // The marks go into the dialog's own item copies. For an employee or customer m_AssignedTo is
    // empty, so the combo's text serves as the name.
    for (int row = 0; row < m_chosen->GetItemCount(); ++row)
        if (CItemsSet* item = ChosenItem(row))
            tracking::MarkReceiptRow(*item, m_EmployeeID, m_CustomerID, m_AssignedTo.empty() ? text : m_AssignedTo,
                                     now, m_DueDate);
    // Must come before CollectResults, which deletes the rows that the receipt is printed from.
    if (m_PrintReceipt)
        tracking::PrintCheckOutReceipt(listed ? text : wxString(), m_Note, *m_chosen);
    CollectResults();
    EndModal(wxID_OK);
}

// assetNumbers and assetIds run in parallel. An employee or customer comes with an empty
// assignedTo, a free text with both keys 0, and a due date left out is null.
tracking::CheckOutRequest CCheckOutDlg::GetRequest() const {
    tracking::CheckOutRequest request;
    request.assetNumbers = m_AssetNumbers;
    request.assetIds = m_AssetIDs;
    request.employeeId = m_EmployeeID;
    request.customerId = m_CustomerID;
    request.assignedTo = m_AssignedTo;
    request.note = m_Note;
    request.dueDate = m_DueDate;
    request.dueTime = m_DueTime;
    return request;
}
