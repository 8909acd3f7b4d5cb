#include "windows/editors/LocationSheet.h"

#include "windows/editors/EditorExchange.h"
#include "windows/editors/InfoPageForm.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

// ---- CLocationInfoPage ----

CLocationInfoPage::CLocationInfoPage(CLocationSheet& sheet) : CPropertyPage("General"), m_sheet(sheet) {}

void CLocationInfoPage::CreateControls() {
    editors::BuildInfoPageForm(this, &m_sheet,
                               {{IDC_NAME, "&Name:", kNameChars},
                                {IDC_NUMBER_OR_CODE, "Num&ber/Code:", kNameChars},
                                {IDC_DESCRIPTION, "&Description:", kNotesChars, true},
                                {IDC_BARCODE, "&Barcode:", 0, false, true}});
}

bool CLocationInfoPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_sheet.EnableOK(!editors::ControlText(this, IDC_NAME).empty());
    SetModified(false);
    return true;
}

void CLocationInfoPage::DoDataExchange(CDataExchange* pDX) {
    CLocationTableSet* set = m_sheet.GetLocationSet();
    DDX_Text(pDX, IDC_NAME, set->m_LocationName);
    DDV_MaxChars(pDX, set->m_LocationName, kNameChars);
    DDX_Text(pDX, IDC_NUMBER_OR_CODE, set->m_NumberOrCode);
    DDV_MaxChars(pDX, set->m_NumberOrCode, kNameChars);
    DDX_Text(pDX, IDC_DESCRIPTION, set->m_LocationNotes);
    DDV_MaxChars(pDX, set->m_LocationNotes, kNotesChars);
}

void CLocationInfoPage::OnOK() {
    ui::WaitCursor wait;
    CLocationTableSet* set = m_sheet.GetLocationSet();
    UpdateData(true);
    m_sheet.m_strName = set->m_LocationName;
    m_sheet.m_strBarcode = set->m_LocationBarcode;
    m_sheet.m_strNumberOrCode = set->m_NumberOrCode;
    m_sheet.m_strNotes = set->m_LocationNotes;
    long id = 0;
    if (m_sheet.IsExistingRecord()) {
        if (!m_sheet.StoreEditedRow(this))
            return;
        id = set->m_LocationID;
    } else {
        // A new location's name is used in the navigation's SQL and as a match pattern.
        m_sheet.m_strName.Replace("'", "");
        m_sheet.m_strName.Replace("*", "");
        CLookupApp* app = AfxGetLookupApp();
        if (!app || !app->GetOrCreateLocationID(m_sheet.m_strName, id, m_sheet.m_strNumberOrCode,
                                                m_sheet.m_strBarcode, m_sheet.m_strNotes)) {
            m_sheet.RecordNotWritten(this);
            return;
        }
        set->m_LocationID = id;
    }
    editors::WriteSheetPictures(*set, !m_sheet.IsExistingRecord());
    m_sheet.MoveNewRows(id);
}

// ---- CLocationSheet ----

void CLocationSheet::AddPages() {
    AddPage(&m_generalPage);
    AddPage(&m_attachmentsPage);
    AddPage(&m_picturesPage);
    AddPage(&m_notebookPage);
}

CLocationSheet::CLocationSheet(const wxString& caption, CLocation* node, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    AddPages();
    OpenOwnRecord(
        node ? node->GetID() : 0,
        [node](CLocationTableSet& set, long id) { return node && set.OpenByID(id); }, IDS_NODE_CAPTION);
    m_picturesPage.SetRecord(m_pSet);
}

CLocationSheet::CLocationSheet(const wxString& caption, CLocationTableSet* set, wxWindow* parent,
                               int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    AddPages();
    AttachRecord(set);
    m_picturesPage.SetRecord(m_pSet);
}
