/*
 * Two dialogs gather the items of one employee, one for checking out and one for checking in.
 * Their shared base adds the employee number row and turns the number into m_EmployeeID, which is
 * 0 while no employee is found and then keeps OK greyed in both. A number given to the constructor
 * starts in the edit and is looked up in InitDialog. The check-out adds a due date and a receipt;
 * the check-in offers the employee's checked-out items as candidates and refills them after a
 * successful Find.
 */
#include "windows/tracking/EmployeeCheckDlgs.h"

#include "document/app/CollectApp.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"
#include "windows/tracking/CheckOutReceipt.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
constexpr unsigned IDS_EMPLOYEE_NOT_FOUND = 1761;
} // namespace

// ---- The employee part ----

CEmployeeItemsDlg::CEmployeeItemsDlg(CCollectApp& app, wxWindow* parent, const wxString& title,
                                     const ControlIds& ids, const wxString& number)
    : CItemGatheringDlg(app, parent, title, ids, false), m_EmployeeNumber(number) {}

// Creates the controls, while the caller places the row by passing it to CreateItemControls as the
// top. The edit starts with m_EmployeeNumber, which therefore has to be set before this call.
wxSizer* CEmployeeItemsDlg::CreateEmployeeRow(const EmployeeIds& ids) {
    const int gap = FromDIP(6);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "&Employee #:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_employeeNumber =
        new wxTextCtrl(this, ids.number, m_EmployeeNumber, wxDefaultPosition, FromDIP(wxSize(140, -1)));
    m_employeeNumber->SetHint("Enter/Scan Employee #");
    row->Add(m_employeeNumber, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_find = new wxButton(this, ids.find, "&Find");
    row->Add(m_find, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
    // The fixed width keeps the layout steady when SetLabel puts in a name or the not-found text.
    m_employeeName = new wxStaticText(this, ids.name, wxString(), wxDefaultPosition, FromDIP(wxSize(220, -1)),
                                      wxST_NO_AUTORESIZE);
    row->Add(m_employeeName, 1, wxALIGN_CENTER_VERTICAL);
    m_find->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedFindEmployee(); });
    return row;
}

// The lookup writes its answer straight into m_EmployeeID and m_EmployeeName; key 0 means that no
// employee was found.
bool CEmployeeItemsDlg::FindEmployee() {
    m_EmployeeNumber = m_employeeNumber->GetValue();
    m_app.FindEmployeeByNumber(m_EmployeeNumber, m_EmployeeID, m_EmployeeName);
    return m_EmployeeID != 0;
}

void CEmployeeItemsDlg::ShowEmployeeName() {
    m_employeeName->SetLabel(m_EmployeeName);
}

// On success the focus and the default button move on to the asset number, and OnEmployeeFound
// lets the dialog react. On failure the message takes the place of the name. UpdateButtons follows
// either way, because OK depends on m_EmployeeID.
void CEmployeeItemsDlg::OnBnClickedFindEmployee() {
    if (FindEmployee()) {
        ShowEmployeeName();
        m_assetNumberEdit->SetFocus();
        MakeAddDefault();
        OnEmployeeFound();
    } else {
        m_EmployeeName = LoadStringResource(IDS_EMPLOYEE_NOT_FOUND);
        ShowEmployeeName();
        m_employeeNumber->SetFocus();
    }
    UpdateButtons();
}

// Counterpart of MakeAddDefault: OnCharHook presses the default button on Return, so the default
// decides whether a scanned code ends in Find or in Add.
void CEmployeeItemsDlg::MakeFindDefault() {
    if (GetDefaultItem() != m_find)
        m_find->SetDefault();
}

// ---- Check-out to an employee ----

CEmployeeCheckOutDlg::CEmployeeCheckOutDlg(CCollectApp& app, wxWindow* parent)
    : CEmployeeCheckOutDlg(app, wxString(), parent) {}

CEmployeeCheckOutDlg::CEmployeeCheckOutDlg(CCollectApp& app, const wxString& employeeNumber, wxWindow* parent)
    : CEmployeeItemsDlg(app, parent, "Check Out Items to an Employee", kCheckOutIds, employeeNumber),
      m_DueDate(COleDateTime::GetCurrentTime()) {
    m_DueTime.SetTime(0, 0, 0);
    CreateControls();
}

void CEmployeeCheckOutDlg::CreateControls() {
    const int gap = FromDIP(6);
    // In the order of EmployeeIds: number, name, Find.
    wxSizer* top = CreateEmployeeRow({1687, 1758, 1751});
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, wxID_ANY, "D&ue Date:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_duePicker = new CDateTimeCtrlEx();
    m_duePicker->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(wxDefaultPosition, FromDIP(wxSize(140, -1))),
                        this, IDC_DUE_DATE);
    bottom->Add(m_duePicker, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3 * gap);
    m_receipt = new wxCheckBox(this, IDC_PRINT_RECEIPT, "&Print a Receipt");
    bottom->Add(m_receipt, 0, wxALIGN_CENTER_VERTICAL);
    CreateItemControls("Items to Check Out:", wxString(), "Enter/Scan Asset # to Check Out", top, bottom);
    // The due date and the receipt come after the list when tabbing, as they do on the screen.
    m_duePicker->MoveAfterInTabOrder(m_chosen);
    m_receipt->MoveAfterInTabOrder(m_duePicker);

    m_employeeNumber->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        MakeFindDefault();
        event.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// A handed-over number is looked up here without a press of Find, and the focus goes on to the
// asset number. UpdateButtons comes last, when m_EmployeeID is settled.
void CEmployeeCheckOutDlg::InitDialog() {
    SetupListColumns();
    // The picker shows today: it is the due date unless the user changes or empties it.
    m_duePicker->SetDateTime(m_DueDate);
    if (!m_EmployeeNumber.empty()) {
        m_app.FindEmployeeByNumber(m_EmployeeNumber, m_EmployeeID, m_EmployeeName);
        ShowEmployeeName();
        m_assetNumberEdit->SetFocus();
        MakeAddDefault();
    }
    UpdateButtons();
}

void CEmployeeCheckOutDlg::UpdateButtons() {
    // Runs at start, after Find and when the asset number changes (which every Add does).
    const bool selected = m_chosen->GetSelectedItemCount() > 0;
    m_receipt->Enable(selected && tracking::HasCheckOutReceiptPrinter());
    m_remove->Enable(selected);
    m_add->Enable(!m_assetNumberEdit->GetValue().empty());
    // Nothing is checked out to nobody: OK needs the employee.
    if (wxButton* ok = GetOkButton())
        ok->Enable(selected && m_EmployeeID != 0);
}

// Stays open without an employee or with a date the picker rejects. The due date is read before
// the rows are marked with it, and printing comes before CollectResults empties the list.
void CEmployeeCheckOutDlg::OnOK() {
    if (m_EmployeeID == 0 || !m_duePicker->Validate())
        return;
    m_Note = m_noteEdit->GetValue();
    m_DueDate = m_duePicker->HasDate() ? m_duePicker->GetDate() : COleDateTime::Null();
    m_PrintReceipt = m_receipt->IsEnabled() && m_receipt->GetValue();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    for (int row = 0; row < m_chosen->GetItemCount(); ++row)
        if (CItemsSet* item = ChosenItem(row))
            tracking::MarkReceiptRow(*item, m_EmployeeID, 0, m_app.GetEmployeeName(m_EmployeeID), now,
                                     m_DueDate);
    if (m_PrintReceipt)
        tracking::PrintCheckOutReceipt(m_app.GetEmployeeName(m_EmployeeID), m_Note, *m_chosen);
    CollectResults();
    EndModal(wxID_OK);
}

// employeeId is the one assignee field set here; customerId and assignedTo keep the request's
// defaults. The due date is null when the user emptied the picker.
tracking::CheckOutRequest CEmployeeCheckOutDlg::GetRequest() const {
    tracking::CheckOutRequest request;
    request.assetNumbers = m_AssetNumbers;
    request.assetIds = m_AssetIDs;
    request.employeeId = m_EmployeeID;
    request.note = m_Note;
    request.dueDate = m_DueDate;
    request.dueTime = m_DueTime;
    return request;
}

// ---- Check-in from an employee ----

CEmployeeCheckInDlg::CEmployeeCheckInDlg(CCollectApp& app, wxWindow* parent)
    : CEmployeeCheckInDlg(app, wxString(), parent) {}

// The label for the second list is what makes CreateItemControls build m_candidates and
// m_addSelected, which this dialog then uses without a null check.
CEmployeeCheckInDlg::CEmployeeCheckInDlg(CCollectApp& app, const wxString& employeeNumber, wxWindow* parent)
    : CEmployeeItemsDlg(app, parent, "Check In Items from an Employee", kCheckInIds, employeeNumber) {
    wxSizer* top = CreateEmployeeRow({1755, 1757, 1756});
    CreateItemControls("Items to Check In:", "Items Checked Out to the Employee:",
                       "Enter/Scan Asset # to Check In", top, nullptr);
    for (CItemLst* list : {m_chosen, m_candidates}) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

// Replaces the candidate rows by those of the current m_EmployeeID; for key 42 the condition ends
// in "= 42".
void CEmployeeCheckInDlg::FillEmployeeCandidates() {
    FillCandidateList(wxString::Format(
        "  WHERE\t[Assets].[Status] = 'Checked Out' AND [Assets].[AssignedToEmployee] = %ld", m_EmployeeID));
}

void CEmployeeCheckInDlg::InitDialog() {
    SetupListColumns();
    // Before an employee is found: the checked-out items that no employee has.
    FillEmployeeCandidates();
    UpdateButtons();
    // Goes through the Find handler, so a handed-over number brings up the name and candidates, or
    // the not-found text, just as a typed one does.
    if (!m_EmployeeNumber.empty()) {
        OnBnClickedFindEmployee();
        if (m_EmployeeID != 0)
            m_assetNumberEdit->SetFocus();
        UpdateButtons();
    }
}

void CEmployeeCheckInDlg::OnEmployeeFound() {
    FillEmployeeCandidates();
}

// OK asks for the employee alone and not for a selected row, unlike in the check-out dialog.
void CEmployeeCheckInDlg::UpdateButtons() {
    if (wxButton* ok = GetOkButton())
        ok->Enable(m_EmployeeID != 0);
    m_remove->Enable(m_chosen->GetSelectedItemCount() > 0);
    m_addSelected->Enable(m_candidates->GetSelectedItemCount() > 0);
    m_add->Enable(!m_assetNumberEdit->GetValue().empty());
}

// No rows are marked and no receipt is printed here; the results are the asset numbers, the item
// keys and the note.
void CEmployeeCheckInDlg::OnOK() {
    if (m_EmployeeID == 0)
        return;
    CollectResults();
    m_Note = m_noteEdit->GetValue();
    EndModal(wxID_OK);
}
