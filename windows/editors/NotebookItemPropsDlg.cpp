/*
 * Takes one notebook entry through an edit: builds the controls, puts the entry in edit or add
 * mode, shows its fields, and on OK writes them back without storing the row. DoDataExchange
 * carries the plain fields both ways, while the vendor and the assignee are list choices, shown by
 * FillLists and ChooseAssignMode and written by OnOK. m_ready is the switch they share: it becomes
 * true only when OpenRecord succeeds, and OnOK and OnCancel touch the entry only while it is true.
 */
#include "windows/editors/NotebookItemPropsDlg.h"

#include "core/app/AppCore.h"

#include "widgets/adapters/ControlAdapters.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/ValixTextCtrl.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/EditorExchange.h"
#include "windows/editors/EntityPageLayout.h"
#include "windows/editors/model/NotebookEntryRules.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/wx/DataExchange.h"
#include "records/lookups/LookupApp.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr const char* kTypeHint = "Hint: Create a new Item Notebook 'Type' by entering the name of the "
                                  "'Type'  directly into the 'Type' edit "
                                  "window.";

// A key column that names a row: neither 0 nor the Null marker.
bool IsSet(long key) {
    return key != 0 && key != AFX_DAO_LONG_PSEUDO_NULL;
}

// Creation takes two steps: the object first, then its window under the parent, which from then on
// deletes it. `withNone` is for dates that may be missing, such as the due date; the entry's own
// date is made without it.
CDateTimeCtrlEx* MakePicker(wxWindow* parent, int id, bool withNone) {
    auto* picker = new CDateTimeCtrlEx;
    picker->Create(withNone ? CDateTimeCtrlEx::DTS_SHOWNONE : 0, wxRect(wxDefaultPosition, wxDefaultSize),
                   parent, id);
    return picker;
}

// Fills the two cells of one grid row, label first. `parent` has to be the window that holds the
// grid, which is the static box for the invoice fields and the dialog for the others.
void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindow* control,
            int id = wxID_ANY) {
    grid->Add(new wxStaticText(parent, id, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

} // namespace

CNotebookItemPropsDlg::CNotebookItemPropsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Dialog", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {}

CNotebookItemPropsDlg::~CNotebookItemPropsDlg() = default;

void CNotebookItemPropsDlg::CreateControls() {
    wxWindow* form = this;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    // The entry: its type, dates, assignment, odometer and description.
    auto* left = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
    left->AddGrowableCol(1, 1);
    m_type = new wxComboBox(form, IDC_TYPE, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxCB_DROPDOWN);
    LimitTextLength(m_type, kShortTextChars);
    AddRow(form, left, "T&ype:", m_type);
    m_date = MakePicker(form, IDC_DATE, false);
    AddRow(form, left, "&Date:", m_date);
    m_dueDate = MakePicker(form, IDC_DUE_DATE, true);
    AddRow(form, left, "Due &Date:", m_dueDate);
    m_completed = MakePicker(form, IDC_COMPLETED, true);
    AddRow(form, left, "&Completed:", m_completed);
    // The quantity is never shown, but DoDataExchange still moves it through this control, so the
    // control must exist for the entry's value to survive an OK. Label and field are both hidden,
    // so their grid row takes up no height.
    auto* quantity = new wxTextCtrl(form, IDC_QUANTITY);
    LimitTextLength(quantity, kShortTextChars);
    auto* quantityLabel = new wxStaticText(form, wxID_ANY, "&Quantity:");
    left->Add(quantityLabel, 0, wxALIGN_CENTER_VERTICAL);
    left->Add(quantity, 1, wxEXPAND);
    quantityLabel->Hide();
    quantity->Hide();
    // The label is kept in a member because Prepare hides it together with the field for owners
    // without an odometer.
    m_odometerLabel = new wxStaticText(form, IDC_ODOMETER_LABEL, "&Odometer:");
    m_odometer = new wxTextCtrl(form, IDC_ODOMETER);
    LimitTextLength(m_odometer, kShortTextChars);
    left->Add(m_odometerLabel, 0, wxALIGN_CENTER_VERTICAL);
    left->Add(m_odometer, 1, wxEXPAND);

    auto* assignBox = new wxStaticBoxSizer(wxVERTICAL, form, "Assigned To");
    auto* options = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group and the next two buttons join it because they are created right
    // after. Another radio button created in between would become part of the group.
    m_employeeOption = new wxRadioButton(assignBox->GetStaticBox(), IDC_ASSIGN_EMPLOYEE, "Beneficiary",
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_customerOption = new wxRadioButton(assignBox->GetStaticBox(), IDC_ASSIGN_CUSTOMER, "Customer");
    // Users cannot pick this mode, but an entry already assigned to a customer checks the hidden
    // button, which leaves both visible options unchecked.
    m_customerOption->Hide();
    m_otherOption = new wxRadioButton(assignBox->GetStaticBox(), IDC_ASSIGN_OTHER, "Other");
    options->Add(m_employeeOption, 0, wxRIGHT, FromDIP(12));
    options->Add(m_customerOption, 0, wxRIGHT, FromDIP(12));
    options->Add(m_otherOption, 0);
    assignBox->Add(options, 0, wxALL, FromDIP(4));
    m_assignedTo = new wxComboBox(assignBox->GetStaticBox(), IDC_ASSIGNED_TO, wxString(), wxDefaultPosition,
                                  wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
    LimitTextLength(m_assignedTo, kShortTextChars);
    assignBox->Add(m_assignedTo, 0, wxEXPAND | wxALL, FromDIP(4));

    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    leftColumn->Add(left, 0, wxEXPAND);
    leftColumn->Add(assignBox, 0, wxEXPAND | wxTOP, FromDIP(8));

    // The invoice and the cost.
    auto* invoiceBox = new wxStaticBoxSizer(wxVERTICAL, form, "Invoice and Cost Information");
    // Controls inside a static box are made children of the box itself, not of the dialog, so that
    // wxWidgets draws and places them properly.
    wxWindow* box = invoiceBox->GetStaticBox();
    auto* right = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
    right->AddGrowableCol(1, 1);
    m_cost = new CValixCurrencyEdit;
    m_cost->Create(box, IDC_COST);
    AddRow(box, right, "C&ost:", m_cost);
    m_vendor = new wxComboBox(box, IDC_VENDOR, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_DROPDOWN);
    AddRow(box, right, "&Vendor:", m_vendor);
    auto* invoice = new wxTextCtrl(box, IDC_INVOICE);
    LimitTextLength(invoice, kShortTextChars);
    AddRow(box, right, "&Invoice:", invoice);
    m_invoiceDate = MakePicker(box, IDC_INVOICE_DATE, true);
    AddRow(box, right, "I&nvoice Date:", m_invoiceDate);
    invoiceBox->Add(right, 0, wxEXPAND | wxALL, FromDIP(4));
    auto* user = new wxTextCtrl(form, IDC_USER, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* userRow = new wxBoxSizer(wxHORIZONTAL);
    userRow->Add(new wxStaticText(form, wxID_ANY, "USER:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    userRow->Add(user, 1);

    auto* rightColumn = new wxBoxSizer(wxVERTICAL);
    rightColumn->Add(invoiceBox, 0, wxEXPAND);
    rightColumn->Add(userRow, 0, wxEXPAND | wxTOP, FromDIP(8));

    columns->Add(leftColumn, 1, wxEXPAND | wxRIGHT, FromDIP(10));
    columns->Add(rightColumn, 1, wxEXPAND);
    outer->Add(columns, 0, wxEXPAND | wxALL, FromDIP(10));

    outer->Add(new wxStaticText(form, wxID_ANY, "De&scription:"), 0, wxLEFT | wxRIGHT, FromDIP(10));
    auto* description = new wxTextCtrl(form, IDC_DESCRIPTION, wxString(), wxDefaultPosition,
                                       wxSize(-1, FromDIP(70)), wxTE_MULTILINE);
    LimitTextLength(description, kDescriptionChars);
    outer->Add(description, 1, wxEXPAND | wxALL, FromDIP(10));
    auto* hint = new wxStaticText(form, wxID_ANY, kTypeHint);
    hint->Wrap(FromDIP(560));
    outer->Add(hint, 0, wxLEFT | wxRIGHT, FromDIP(10));
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(outer);
    SetMinSize(GetSize());

    // These handlers do not skip the event, so wxDialog's own OK and Cancel handling does not run
    // and closing goes through this class. The window's close button counts as Cancel, because the
    // entry is in edit or add mode and that change has to be cancelled too.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    m_employeeOption->Bind(wxEVT_RADIOBUTTON,
                           [this](wxCommandEvent&) { SetAssignMode(AssignMode::Employee); });
    m_otherOption->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetAssignMode(AssignMode::Other); });
    m_customerOption->Bind(wxEVT_RADIOBUTTON,
                           [this](wxCommandEvent&) { SetAssignMode(AssignMode::Customer); });
}

// Returns whether the entry reached edit or add mode; the result becomes m_ready. Database errors
// are reported inside RunReported. After a failed Open or AddNew m_pRecord already points to the
// new entry, so a non-null m_pRecord does not mean that the entry can be used; m_ready tells that.
bool CNotebookItemPropsDlg::OpenRecord() {
    CLookupApp* app = AfxGetLookupApp();
    return db::RunReported([&] {
        if (m_pRecord) {
            // An existing entry is shown first and put in edit mode afterwards, so the controls
            // hold the values of the row it stands on.
            UpdateDialogData(*this, this, false);
            m_pRecord->Edit();
            return;
        }
        m_newRecord = std::make_unique<CNotebookItemSet>(app ? app->DataFile().GetDatabase() : nullptr);
        m_pRecord = m_newRecord.get();
        m_pRecord->Open(dbOpenDynaset, m_pRecord->GetDefaultSQL(), dbSeeChanges);
        // User name and parent ID are filled in once the new row has been started, and the
        // controls come last so that the read-only user field shows the name just set.
        m_pRecord->AddNew();
        m_pRecord->m_ChangedByUser = app ? app->Core().GetCurrentUserName() : wxString();
        m_pRecord->m_ParentItemID = m_parentId;
        UpdateDialogData(*this, this, false);
    });
}

// The order matters: OpenRecord writes into the controls, so they must exist, and FillLists and
// ChooseAssignMode need the opened entry to select its values. When opening fails, the dialog
// still comes up in beneficiary mode, but with OK disabled.
bool CNotebookItemPropsDlg::Prepare() {
    CreateControls();
    SetTitle(LoadStringResource(m_captionId));
    m_ready = OpenRecord();
    if (m_ready) {
        FillLists();
        ChooseAssignMode();
    } else {
        m_employeeOption->SetValue(true);
        SetAssignMode(AssignMode::Employee);
    }
    // Without an entry in edit or add mode there is nothing OK could store.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_ready);
    const bool odometer = notebook_rules::HasOdometer(m_ownerKind);
    m_odometerLabel->Show(odometer);
    m_odometer->Show(odometer);
    // Showing or hiding the odometer row changes the grid, so the controls are placed again.
    Layout();
    return m_ready;
}

// Prepare adds the controls on each call, so a dialog object is good for one run and Prepare must
// not be called before DoModal.
int CNotebookItemPropsDlg::DoModal() {
    Prepare();
    CentreOnParent();
    return ShowModal();
}

void CNotebookItemPropsDlg::FillLists() {
    CLookupApp* app = AfxGetLookupApp();
    if (!app)
        return;
    // OpenRecord has already put the entry's type into the edit field. It is saved before the list
    // is emptied and refilled, then put back, so a type that is not in the list is kept as well.
    const wxString type = m_type->GetValue();
    CLookupComboAdapter types(*m_type, true);
    types.ResetContent();
    notebook_rules::FillTypeCombo(*app, m_ownerKind, types);
    m_type->ChangeValue(type);
    CLookupComboAdapter vendors(*m_vendor, false);
    vendors.ResetContent();
    app->FillDealerComboEx(vendors);
    // A vendor of 0 means none, the value OnOK stores when no vendor was found, so nothing is
    // selected.
    if (m_pRecord && m_pRecord->m_Vendor != 0)
        entity_layout::SelectByData(*m_vendor, m_pRecord->m_Vendor);
}

// Picks the mode from the entry's two key columns, with the employee tested first: employee 12 and
// customer 0 gives the beneficiary mode, and both unset gives a free name. Checking a radio button
// from code sends no event, so SetAssignMode is called each time. It also empties the combo box,
// so the assignee can be selected only after it.
void CNotebookItemPropsDlg::ChooseAssignMode() {
    if (!m_pRecord) {
        m_employeeOption->SetValue(true);
        SetAssignMode(AssignMode::Employee);
        return;
    }
    if (IsSet(m_pRecord->m_AssignedToEmployee)) {
        m_employeeOption->SetValue(true);
        SetAssignMode(AssignMode::Employee);
        entity_layout::SelectByData(*m_assignedTo, m_pRecord->m_AssignedToEmployee);
    } else if (IsSet(m_pRecord->m_AssignedToCustomer)) {
        m_customerOption->SetValue(true);
        SetAssignMode(AssignMode::Customer);
        entity_layout::SelectByData(*m_assignedTo, m_pRecord->m_AssignedToCustomer);
    } else {
        m_otherOption->SetValue(true);
        SetAssignMode(AssignMode::Other);
        CLookupComboAdapter names(*m_assignedTo, false);
        const int index = names.FindStringExact(m_pRecord->m_AssignedTo);
        // The text found must equal the stored name to the letter. If the list had "Smith" and the
        // entry "smith", the stored spelling is put in the edit field instead, so that OK does not
        // change it.
        if (index >= 0 && names.GetText(index) == m_pRecord->m_AssignedTo)
            m_assignedTo->SetSelection(index);
        else
            m_assignedTo->ChangeValue(m_pRecord->m_AssignedTo);
    }
}

// Empties the list and the edit field before filling the list for the new mode, so a name chosen
// or typed earlier is lost. A caller that wants a name shown sets it afterwards. Without an
// application object the list stays empty.
void CNotebookItemPropsDlg::SetAssignMode(AssignMode mode) {
    m_assignMode = mode;
    CLookupApp* app = AfxGetLookupApp();
    CLookupComboAdapter combo(*m_assignedTo, true);
    combo.ResetContent();
    m_assignedTo->ChangeValue(wxString());
    if (!app)
        return;
    switch (mode) {
    case AssignMode::Employee:
        app->FillEmployeeCombo(combo, false);
        break;
    case AssignMode::Customer:
        app->FillCustomerCombo(combo);
        break;
    case AssignMode::Other:
        app->FillAssignedToCombo(combo);
        break;
    }
}

// Runs in both directions, entry to controls and controls to entry. m_pRecord must be set. Each
// length check stands right after the transfer of its field, so a refused text is reported for
// that field. The vendor and the assignee are not handled here.
void CNotebookItemPropsDlg::DoDataExchange(CDataExchange* pDX) {
    CNotebookItemSet* set = m_pRecord;
    editors::DDX_FieldText(pDX, IDC_INVOICE, set->m_Invoice, set);
    DDV_MaxChars(pDX, set->m_Invoice, kShortTextChars);
    editors::DDX_FieldText(pDX, IDC_TYPE, set->m_Type, set);
    DDV_MaxChars(pDX, set->m_Type, kShortTextChars);
    DDX_Text(pDX, IDC_COST, set->m_Cost);
    editors::DDX_FieldText(pDX, IDC_QUANTITY, set->m_Quantity, set);
    editors::DDX_FieldText(pDX, IDC_ODOMETER, set->m_Odometer, set);
    DDV_MaxChars(pDX, set->m_Odometer, kShortTextChars);
    editors::DDX_FieldText(pDX, IDC_DESCRIPTION, set->m_Description, set);
    DDV_MaxChars(pDX, set->m_Description, kDescriptionChars);
    editors::DDX_FieldText(pDX, IDC_USER, set->m_ChangedByUser, set);
    editors::DDX_RecordDate(pDX, IDC_DATE, set->m_ItemDate);
    editors::DDX_RecordDate(pDX, IDC_DUE_DATE, set->m_DueDate);
    editors::DDX_RecordDate(pDX, IDC_COMPLETED, set->m_CompletionDate);
    editors::DDX_RecordDate(pDX, IDC_INVOICE_DATE, set->m_InvoiceDate);
}

void CNotebookItemPropsDlg::OnOK() {
    // A refused field keeps the dialog open, before the assignee or the vendor has been touched.
    if (!m_ready || !UpdateDialogData(*this, this, true))
        return;
    CLookupApp* app = AfxGetLookupApp();
    CLookupComboAdapter assigned(*m_assignedTo, false);
    const wxString name = m_assignedTo->GetValue();
    int selected = m_assignedTo->GetSelection();
    // A name typed over a chosen entry is a name of its own.
    if (selected >= 0 && assigned.GetText(selected) != name)
        selected = -1;
    // Only a chosen list entry has a key. If "Ann" with key 17 is selected and the text is changed
    // to "Ann B", the selection no longer counts, data is 0 and "Ann B" is offered to the list of
    // names. Both key columns then end up 0, and ChooseAssignMode opens the entry as a free name
    // next time.
    const long data = selected >= 0 ? assigned.GetItemData(selected) : 0;
    if (selected < 0 && app)
        app->AddAssignedToIfNew(name, assigned);
    m_pRecord->m_AssignedTo = name;
    // The other kind of assignee goes, so that the entry opens again in the mode chosen now.
    if (m_assignMode == AssignMode::Customer) {
        m_pRecord->m_AssignedToCustomer = data;
        m_pRecord->m_AssignedToEmployee = 0;
    } else {
        m_pRecord->m_AssignedToEmployee = data;
        m_pRecord->m_AssignedToCustomer = 0;
    }
    CLookupComboAdapter vendors(*m_vendor, false);
    const long vendor = app ? app->FindOrAddDealerFromCombo(m_vendor->GetValue(), vendors) : -1;
    // -1 stands for no vendor here, also when there is no application object; the column holds 0
    // for that. The entry stays in edit or add mode for the caller to store.
    m_pRecord->m_Vendor = vendor == -1 ? 0 : vendor;
    EndDialog(wxID_OK);
}

void CNotebookItemPropsDlg::OnCancel() {
    if (m_ready)
        editors::CancelRecordChange(m_pRecord);
    // Cleared so that a second Cancel or close does not cancel the entry's change again, and a
    // late OK does nothing.
    m_ready = false;
    EndDialog(wxID_CANCEL);
}

void CNotebookItemPropsDlg::EndDialog(int result) {
    editors::EndRecordDialog(*this, result);
}
