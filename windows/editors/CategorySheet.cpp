/*
 * Edits a category in two ways. The sheet's General page exchanges its controls straight with the
 * fields of the record set; its OK updates the stored row or makes a new category, then hands the
 * key on so that the pictures and the rows added on other pages are tied to it. The small dialog
 * exchanges with its own members and leaves the storing to its opener. Both build their edits from
 * one row list and share the hidden method list and the exchange of method and life, so a change
 * to these helpers reaches both windows.
 */
#include "windows/editors/CategorySheet.h"

#include "windows/editors/EditorExchange.h"
#include "windows/editors/InfoPageForm.h"
#include "domain/navigation/CategoryNode.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DataExchange.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// Must equal the number of names in CategoryDepreciationMethods: were a sixth name added there
// alone, a stored 6 would select nothing and be saved back as 0.
constexpr int kMethodCount = 5;

std::vector<editors::InfoPageRow> CategoryRows() {
    return {{CCategoryInfoPage::IDC_NAME, "&Name:", CCategoryInfoPage::kNameChars},
            {CCategoryInfoPage::IDC_NUMBER_OR_CODE, "Num&ber/Code:", CCategoryInfoPage::kTextChars},
            {CCategoryInfoPage::IDC_DESCRIPTION, "&Description:", CCategoryInfoPage::kTextChars, true},
            {CCategoryInfoPage::IDC_LIFE, "Life in &Years", CCategoryInfoPage::kLifeChars, false, true}};
}

// The hidden method list, kept out of the layout.
void AddHiddenMethodList(wxWindow* parent) {
    // The exchange finds this list by its id, so each window that calls
    // ExchangeDepreciationDefaults has to create it, though the user never sees it.
    auto* methods = new wxChoice(parent, CCategoryInfoPage::IDC_DEP_METHOD, wxDefaultPosition, wxDefaultSize,
                                 CategoryDepreciationMethods());
    methods->Hide();
}

// The stored method and life through the hidden controls: a method 1 to 5 selects its entry, a
// life above 0 shows; saving gives the selected position plus one (0 without a selection) and
// the life's number (0 for an empty edit; another text is refused).
void ExchangeDepreciationDefaults(CDataExchange* pDX, long& method, long& life) {
    // The stored number counts from 1 and the list from 0: a stored 3 selects entry 2 and is saved
    // as 3 again, while 0 or 7 gives -1, no selection.
    int index = method >= 1 && method <= kMethodCount ? static_cast<int>(method - 1) : -1;
    DDX_CBIndex(pDX, CCategoryInfoPage::IDC_DEP_METHOD, index);
    // Loading must not touch the field, or an out-of-range number would be replaced merely by
    // showing the record.
    if (pDX->m_bSaveAndValidate)
        method = index + 1;
    wxString shown =
        life > 0 && life != AFX_DAO_LONG_PSEUDO_NULL ? wxString::Format("%ld", life) : wxString();
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, CCategoryInfoPage::IDC_LIFE, shown);
        return;
    }
    // Read as text first, so that an empty edit can mean 0; the numeric exchange, which refuses
    // what it can't parse, runs only when there is text.
    DDX_Text(pDX, CCategoryInfoPage::IDC_LIFE, shown);
    if (shown.empty())
        life = 0;
    else
        DDX_Text(pDX, CCategoryInfoPage::IDC_LIFE, life);
}

} // namespace

// The list is built at the first call and lives until the program ends, so the reference stays
// valid. An entry's position plus one is the number stored in the records: reordering the names
// would change the meaning of saved rows.
const wxArrayString& CategoryDepreciationMethods() {
    static const wxArrayString methods = [] {
        wxArrayString list;
        for (const char* name : {"Straight-Line", "Sum of Years", "Double Declining Balance",
                                 "Percentage Annualy", "150% Declining Balance"})
            list.Add(name);
        return list;
    }();
    return methods;
}

// ---- CCategoryInfoPage ----

CCategoryInfoPage::CCategoryInfoPage(CCategorySheet& sheet) : CPropertyPage("General"), m_sheet(sheet) {}

void CCategoryInfoPage::CreateControls() {
    editors::BuildInfoPageForm(this, &m_sheet, CategoryRows());
    AddHiddenMethodList(this);
}

bool CCategoryInfoPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Reads the name edit after the base class has set the page up, so that OK starts disabled for
    // a category without a name.
    m_sheet.EnableOK(!editors::ControlText(this, IDC_NAME).empty());
    SetModified(false);
    return true;
}

// Each length check directly follows the exchange of its own edit, because a failed DDV check is
// reported against the control exchanged last.
void CCategoryInfoPage::DoDataExchange(CDataExchange* pDX) {
    CCategoriesSet* set = m_sheet.GetCategorySet();
    DDX_Text(pDX, IDC_NAME, set->m_CategoryName);
    DDV_MaxChars(pDX, set->m_CategoryName, kNameChars);
    DDX_Text(pDX, IDC_NUMBER_OR_CODE, set->m_NumberOrCode);
    DDV_MaxChars(pDX, set->m_NumberOrCode, kTextChars);
    DDX_Text(pDX, IDC_DESCRIPTION, set->m_Description);
    DDV_MaxChars(pDX, set->m_Description, kTextChars);
    ExchangeDepreciationDefaults(pDX, set->m_CatDepMethod, set->m_CatLifeInYears);
}

void CCategoryInfoPage::OnOK() {
    ui::WaitCursor wait;
    CCategoriesSet* set = m_sheet.GetCategorySet();
    // Brings the typed values into the set's fields; the sheet's members are then copied from
    // there and serve as the arguments when a new category is made.
    UpdateData(true);
    m_sheet.m_strName = set->m_CategoryName;
    m_sheet.m_strNumberOrCode = set->m_NumberOrCode;
    m_sheet.m_strDescription = set->m_Description;
    m_sheet.m_nLifeInYears = set->m_CatLifeInYears;
    m_sheet.m_nDepMethod = set->m_CatDepMethod;
    long id = 0;
    if (m_sheet.IsExistingRecord()) {
        // A failed store ends here, before any pictures or new rows are written for the record.
        if (!m_sheet.StoreEditedRow(this))
            return;
        id = set->m_CategoryID;
    } else {
        // The row is made here rather than by the opener after the sheet closed, so that what
        // was added on the sheet's other pages finds its owner.
        CLookupApp* app = AfxGetLookupApp();
        if (!app || !app->GetOrCreateCategory(m_sheet.m_strName, m_sheet.m_strDescription, id,
                                              m_sheet.m_strNumberOrCode, m_sheet.m_nLifeInYears,
                                              m_sheet.m_nDepMethod, true)) {
            m_sheet.RecordNotWritten(this);
            return;
        }
        set->m_CategoryID = id;
    }
    // These two steps come last because they need the category's key, which a new category gets
    // only in the branch above.
    editors::WriteSheetPictures(*set, !m_sheet.IsExistingRecord());
    m_sheet.MoveNewRows(id);
}

// ---- CCategorySheet ----

void CCategorySheet::AddPages() {
    // The calls set the order of the tabs, which differs from the order in which the pages are
    // declared in the class.
    AddPage(&m_generalPage);
    AddPage(&m_attachmentsPage);
    AddPage(&m_picturesPage);
    AddPage(&m_notebookPage);
}

// Without a node the key is 0 and the opening function returns false, so no stored row is looked
// up.
CCategorySheet::CCategorySheet(const wxString& caption, CCategory* node, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    AddPages();
    OpenOwnRecord(
        node ? node->GetID() : 0, [node](CCategoriesSet& set, long id) { return node && set.OpenByID(id); },
        0);
    m_picturesPage.SetRecord(m_pSet);
}

// Works on the caller's record set instead of opening one of its own.
CCategorySheet::CCategorySheet(const wxString& caption, CCategoriesSet* set, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    AddPages();
    AttachRecord(set);
    m_picturesPage.SetRecord(m_pSet);
}

// ---- CCategoryPropsDlg ----

CCategoryPropsDlg::CCategoryPropsDlg(unsigned int captionId, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, LoadStringResource(captionId), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = editors::AddInfoRows(this, CategoryRows());
    AddHiddenMethodList(this);
    outer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
               FromDIP(10));
    SetSizerAndFit(outer);
    // The fitted height becomes the least height, so the user can enlarge the dialog but not
    // squeeze its rows.
    SetMinSize(wxSize(FromDIP(380), GetSize().y));
    editors::BindRequiredName(this, CCategoryInfoPage::IDC_NAME, [this](bool enable) {
        if (wxWindow* ok = FindWindow(wxID_OK))
            ok->Enable(enable);
    });
    // The handler doesn't skip the event, so OnOK alone decides whether the dialog closes.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CCategoryPropsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, CCategoryInfoPage::IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, CCategoryInfoPage::kNameChars);
    DDX_Text(pDX, CCategoryInfoPage::IDC_NUMBER_OR_CODE, m_strNumberOrCode);
    DDX_Text(pDX, CCategoryInfoPage::IDC_DESCRIPTION, m_strDescription);
    ExchangeDepreciationDefaults(pDX, m_nDepMethod, m_nLifeInYears);
}

void CCategoryPropsDlg::OnOK() {
    // A refused exchange, such as a life that is not a number, leaves the dialog open for
    // correction.
    if (!UpdateDialogData(*this, this, true))
        return;
    SetReturnCode(wxID_OK);
    // EndModal is valid only while a modal loop runs; otherwise hiding the window ends the dialog
    // and the return code tells the result.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

int CCategoryPropsDlg::DoModal() {
    // Members set by the opener before this call appear as the starting values.
    UpdateDialogData(*this, this, false);
    CentreOnParent();
    return ShowModal();
}
