/*
 * Builds the person editor: a General page with the fields, joined by pages for assigned items,
 * attachments and pictures that belong to the same person. The sheet's constructor settles which
 * record set is used and then adds the pages. Opening the General page fills its choices and
 * selects the stored values, and each change of a required name updates the OK button. OK moves
 * the controls into the record set, edits or inserts the row, and then uses the row's key for the
 * pictures and for rows added while the person was new.
 */
#include "windows/editors/EmployeeSheet.h"

#include "widgets/adapters/ControlAdapters.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "windows/editors/EditorExchange.h"
#include "windows/editors/EntityPageLayout.h"
#include "domain/navigation/LookupNodes.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DataExchange.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The edits of the page: id, column and the width of the column, which is the longest text
// typed into it or stored from it (0: the comments, a memo without a limit).
struct EmployeeText {
    int id;
    wxString CEmployeesSet::*column;
    int typingLimit;
};
using P = CEmployeeInfoPage;
using E = CEmployeesSet;
// Typing limits, exchange and length checks all walk this table, so a new edit needs an entry here
// besides its control. The relation edit is bound to m_Title, while the title combo box is
// exchanged separately with m_TitleOf.
const EmployeeText kTexts[] = {
    {P::IDC_FIRST, &E::m_FirstName, 50},
    {P::IDC_MIDDLE, &E::m_Middle, 50},
    {P::IDC_LAST, &E::m_LastName, 50},
    {P::IDC_STREET, &E::m_Address, 150},
    {P::IDC_CITY, &E::m_City, 50},
    {P::IDC_REGION, &E::m_Region, 50},
    {P::IDC_POSTAL_CODE, &E::m_PostalCode, 50},
    {P::IDC_COUNTRY, &E::m_Country, 50},
    {P::IDC_NUMBER, &E::m_EmployeeNumber, 50},
    {P::IDC_RELATION, &E::m_Title, 50},
    {P::IDC_PHONE, &E::m_HomePhone, 50},
    {P::IDC_CELL, &E::m_CellPhone, 50},
    {P::IDC_EXTENSION, &E::m_Extension, 50},
    {P::IDC_DIRECT, &E::m_DirectLine, 50},
    {P::IDC_EMAIL, &E::m_Email, 255},
    {P::IDC_COMMENTS, &E::m_Notes, 0},
};
constexpr int kTitleChars = 50;
const char* const kTitles[] = {"Mr.", "Mrs.", "Miss", "Ms.", "Dr."};

} // namespace

// ---- CEmployeeInfoPage ----

CEmployeeInfoPage::CEmployeeInfoPage(CEmployeeSheet& sheet) : CPropertyPage("General"), m_sheet(sheet) {}

void CEmployeeInfoPage::CreateControls() {
    using namespace entity_layout;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);

    FieldGroup name(this, "Name");
    auto* title = new wxComboBox(name.Box(), IDC_TITLE, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, wxCB_DROPDOWN);
    for (const char* text : kTitles)
        title->Append(text);
    LimitTyping(title, kTitleChars);
    name.Add("&Title", title);
    name.AddEdit("&First:", IDC_FIRST)->SetHint("First Name");
    name.AddEdit("Middle", IDC_MIDDLE)->SetHint("Middle");
    name.AddEdit("Last", IDC_LAST)->SetHint("Last Name");
    left->Add(name.Sizer(), 0, wxEXPAND);

    FieldGroup address(this, "Address");
    address.AddEdit("&Street:", IDC_STREET, wxTE_MULTILINE, 2);
    address.AddEdit("C&ity:", IDC_CITY);
    address.AddEdit("State/Pro&vince:", IDC_REGION);
    address.AddEdit("&Zip/Postal:", IDC_POSTAL_CODE);
    address.AddEdit("Co&untry:", IDC_COUNTRY);
    address.AddEdit("Beneficiary #:", IDC_NUMBER);
    left->Add(address.Sizer(), 0, wxEXPAND | wxTOP, FromDIP(6));

    auto* right = new wxBoxSizer(wxVERTICAL);
    FieldGroup phones(this, "Phone Numbers");
    phones.AddEdit("P&hone:", IDC_PHONE);
    phones.AddEdit("&Cell:", IDC_CELL);
    phones.AddEdit("E&xt:", IDC_EXTENSION);
    phones.AddEdit("Di&rect:", IDC_DIRECT);
    right->Add(phones.Sizer(), 0, wxEXPAND);

    FieldGroup other(this, wxString());
    other.AddEdit("Rel&ation:", IDC_RELATION);
    other.Add("&Birth Date:", MakeDatePicker(other.Box(), IDC_BIRTH_DATE));
    other.AddEdit("&Email:", IDC_EMAIL);
    // Carried through a save, never shown.
    other.Add("&Reports To:", new wxChoice(other.Box(), IDC_REPORTS_TO), true);
    other.Add("&Hire Date:", MakeDatePicker(other.Box(), IDC_HIRE_DATE), true);
    other.Add("Relea&se Date:", MakeDatePicker(other.Box(), IDC_RELEASE_DATE), true);
    other.Add("&Department:", new wxChoice(other.Box(), IDC_DEPARTMENT), true);
    right->Add(other.Sizer(), 0, wxEXPAND | wxTOP, FromDIP(6));

    columns->Add(left, 1, wxEXPAND | wxRIGHT, FromDIP(8));
    columns->Add(right, 1, wxEXPAND);
    outer->Add(columns, 0, wxEXPAND | wxALL, FromDIP(8));
    outer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    outer->Add(new wxStaticText(this, wxID_ANY, "Com&ments"), 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    auto* comments = new wxTextCtrl(this, IDC_COMMENTS, wxString(), wxDefaultPosition,
                                    wxSize(-1, FromDIP(60)), wxTE_MULTILINE);
    comments->SetHint("Comments");
    outer->Add(comments, 1, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(outer);

    // The edits are looked up by id, so this has to come after every group is built. The comments
    // edit has the limit 0 and is passed over.
    for (const EmployeeText& text : kTexts)
        if (wxWindow* edit = FindWindow(text.id); edit && text.typingLimit > 0)
            entity_layout::LimitTyping(edit, text.typingLimit);
    for (int id : {IDC_FIRST, IDC_LAST}) {
        wxWindow* edit = FindWindow(id);
        edit->SetBackgroundColour(editors::RequiredEditColour());
        edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            UpdateOkButton();
            event.Skip();
        });
    }
}

bool CEmployeeInfoPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CLookupApp* app = AfxGetLookupApp();
    const long ownId = m_pSet ? m_pSet->m_EmployeeID : -1;
    auto* reportsTo = dynamic_cast<wxChoice*>(FindWindow(IDC_REPORTS_TO));
    auto* department = dynamic_cast<wxChoice*>(FindWindow(IDC_DEPARTMENT));
    if (app && reportsTo) {
        // Read from the data file, so that a manager deleted meanwhile is not offered and the
        // person is stored without one.
        CLookupComboAdapter managers(*reportsTo, true);
        app->FillEmployeeCombo(managers, false);
        // People are not offered as their own manager. The loop runs backwards because a deletion
        // shifts the later entries: removing index 2 of 5 moves 3 and 4, both already visited.
        for (int index = managers.GetCount() - 1; index >= 0; --index)
            if (managers.GetItemData(index) == ownId)
                reportsTo->Delete(index);
        entity_layout::SelectByData(*reportsTo, m_pSet ? m_pSet->m_ReportsTo : -1);
    }
    if (app && department) {
        CLookupComboAdapter rooms(*department, true);
        app->FillRoomCombo(rooms, -1, false);
        if (m_pSet)
            entity_layout::SelectByData(*department, m_pSet->m_DeptID);
    }
    UpdateOkButton();
    return true;
}

void CEmployeeInfoPage::UpdateOkButton() {
    // ControlText gives an empty text for a missing edit, so OK is disabled then too. The text is
    // not trimmed, so a single blank counts as a name.
    m_sheet.EnableOK(!editors::ControlText(this, IDC_FIRST).empty() &&
                     !editors::ControlText(this, IDC_LAST).empty());
}

// Reports To and Department are not exchanged here: OnInitDialog selects them and OnOK reads them
// back. Without a record nothing is exchanged, and OnOK refuses to write in that case.
void CEmployeeInfoPage::DoDataExchange(CDataExchange* pDX) {
    if (!m_pSet)
        return;
    // The title is shown as stored: a stored "Dr" stays "Dr", not the listed "Dr.".
    // A pasted text longer than its column is refused before anything is written.
    DDX_Text(pDX, IDC_TITLE, m_pSet->m_TitleOf);
    if (pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, m_pSet->m_TitleOf, kTitleChars);
    for (const EmployeeText& text : kTexts) {
        DDX_Text(pDX, text.id, m_pSet->*text.column);
        // The check directly follows the exchange of the same field, as is the rule in MFC, where
        // it applies to the control exchanged last.
        if (pDX->m_bSaveAndValidate && text.typingLimit > 0)
            DDV_MaxChars(pDX, m_pSet->*text.column, text.typingLimit);
    }
    editors::DDX_RecordDate(pDX, IDC_RELEASE_DATE, m_pSet->m_ReleaseDate);
    editors::DDX_RecordDate(pDX, IDC_BIRTH_DATE, m_pSet->m_BirthDate);
    editors::DDX_RecordDate(pDX, IDC_HIRE_DATE, m_pSet->m_HireDate);
}

// Saves in a fixed order: controls into the record set, the row edited or inserted, then the
// pictures and new rows, which need the key. A failure up to the writing of the row returns at
// once, so none of the later steps run.
void CEmployeeInfoPage::OnOK() {
    ui::WaitCursor wait;
    if (!m_pSet || !UpdateData(true)) {
        m_sheet.RecordNotWritten(this);
        return;
    }
    CLookupApp* app = AfxGetLookupApp();
    auto* reportsTo = dynamic_cast<wxChoice*>(FindWindow(IDC_REPORTS_TO));
    auto* department = dynamic_cast<wxChoice*>(FindWindow(IDC_DEPARTMENT));
    // Both choices must exist here, though hidden, since they are dereferenced directly. 0 is the
    // fallback when no entry is selected.
    m_pSet->m_ReportsTo = entity_layout::SelectedData(*reportsTo, 0);
    const long deptId = entity_layout::SelectedData(*department, 0);
    m_pSet->m_DeptID = deptId;
    long id = 0;
    if (m_sheet.IsExistingRecord()) {
        if (!m_sheet.StoreEditedRow(this))
            return;
        id = m_pSet->m_EmployeeID;
    } else {
        // An insertion also counts as failed when it reports success but leaves the key at 0.
        if (!app || !app->InsertEmployeeRecord(*m_pSet, id) || id == 0) {
            // Nothing was added: what was made on the sheet stays where it is, and the user
            // can try again or cancel.
            m_sheet.RecordNotWritten(this);
            return;
        }
        // WriteSheetPictures gets the record set and no separate key, so the key has to be in the
        // set before that call.
        m_pSet->m_EmployeeID = id;
    }
    // A new person's copy took the first pictures only: every changed one goes under the key.
    editors::WriteSheetPictures(*m_pSet, false);
    // The department's name comes from its Rooms row, which the save leaves alone; the record
    // shows the name of the department chosen now.
    if (deptId != 0 && app)
        m_pSet->m_DeptName = app->GetRoomName(deptId);
    // Rows made while the person had no key are attached to it now, which is why this waits until
    // id is known.
    m_sheet.MoveNewRows(id);
    if (m_sheet.IsExistingRecord())
        entity_layout::RefreshItemListRows();
}

// ---- CEmployeeSheet ----

CEmployeeSheet::CEmployeeSheet(const wxString& caption, CEmployee* node, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    // A null node gives key 0 and a callback that returns false without trying to open a row. For
    // a real node the callback opens the set by the node's key.
    OpenOwnRecord(
        node ? node->GetID() : 0, [node](CEmployeesSet& set, long id) { return node && set.OpenByID(id); },
        0);
    AddPages();
}

CEmployeeSheet::CEmployeeSheet(const wxString& caption, CEmployeesSet* set, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    AttachRecord(set);
    // A new record starts with its keys at 0, the value OnOK also stores for an unselected manager
    // or department. When a record set was given, or the record is missing, the members are left
    // as they are.
    if (!set && !IsRecordMissing()) {
        m_pSet->m_EmployeeID = 0;
        m_pSet->m_DeptID = 0;
        m_pSet->m_LocationID = 0;
        m_pSet->m_CompanyClientID = 0;
        m_pSet->m_ReportsTo = 0;
    }
    AddPages();
}

// Comes last in both constructors, since the pages copy the m_pSet pointer and would not follow a
// later change of it. Page positions depend on the record: counted from 0, attachments and
// pictures are pages 2 and 3 for an existing person, but 1 and 2 for a new one.
void CEmployeeSheet::AddPages() {
    m_generalPage.m_pSet = m_pSet;
    m_assetsPage.m_pSet = m_pSet;
    AddPage(&m_generalPage);
    // A new person has no items yet.
    if (IsExistingRecord())
        AddPage(&m_assetsPage);
    AddPage(&m_attachmentsPage);
    m_picturesPage.SetRecord(m_pSet);
    m_picturesPage.SetScannerShown(false);
    AddPage(&m_picturesPage);
}
