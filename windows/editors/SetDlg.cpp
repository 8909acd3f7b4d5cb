/*
 * Adds or edits one row in a modal dialog. Prepare builds the controls, opens the record set and
 * starts an Edit or AddNew that stays pending while the dialog is shown; OnOK completes it with
 * Update, OnCancel drops it with CancelUpdate. m_pSet points either to the opener's record set or
 * to the dialog's own m_ownSet, and m_ready tells whether a row operation was started.
 */
#include "windows/editors/SetDlg.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/editors/EditorExchange.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/wx/DataExchange.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/SetsSet.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// The node is ignored. m_pSet stays null, which makes Prepare open a record set of the dialog's
// own.
CSetDlg::CSetDlg(unsigned int captionId, CSet*, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, LoadStringResource(captionId), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_captionId(captionId) {}

// The cast picks the other constructor; a plain nullptr would fit both.
CSetDlg::CSetDlg(unsigned int captionId, CSetsSet* set, wxWindow* parent)
    : CSetDlg(captionId, static_cast<CSet*>(nullptr), parent) {
    m_pSet = set;
}

CSetDlg::~CSetDlg() {
    // Closes only the dialog's own set. One that was handed in belongs to the opener and stays
    // open.
    if (m_ownSet && m_ownSet->IsOpen())
        db::CloseQuietly(*m_ownSet);
}

// The mode hangs on the caption id alone, not on the constructor used: a record set handed in with
// another caption gets a new row.
bool CSetDlg::IsEditing() const {
    return m_captionId == CSetsSet::IDS_EDITOR_CAPTION;
}

void CSetDlg::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
    grid->AddGrowableCol(1, 1);
    LimitTextLength(editors::AddLabelledEdit(this, grid, IDC_NAME, "Name:"), kNameChars);
    LimitTextLength(editors::AddLabelledEdit(this, grid, IDC_COMMENTS, "Comments:", wxTE_MULTILINE, 5),
                    kCommentsChars);
    grid->AddGrowableRow(1, 1);
    outer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
               FromDIP(10));
    SetSizerAndFit(outer);
    SetMinSize(wxSize(FromDIP(360), GetSize().y));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
}

bool CSetDlg::Prepare() {
    CreateControls();
    CLookupApp* app = AfxGetLookupApp();
    m_ready = db::ReadReported(false, [&] {
        if (!m_pSet) {
            m_ownSet = std::make_unique<CSetsSet>(app ? app->DataFile().GetDatabase() : nullptr);
            m_pSet = m_ownSet.get();
            m_pSet->Open(dbOpenDynaset, m_pSet->GetDefaultSQL(), dbSeeChanges | dbAppendOnly);
        } else if (!m_pSet->OpenByID(m_pSet->m_NameId)) {
            return false;
        }
        if (IsEditing())
            m_pSet->Edit();
        else
            m_pSet->AddNew();
        return true;
    });
    // Without a row to write (it went, or the edit could not start) the dialog only closes.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_ready);
    // Runs after Edit or AddNew, so the controls show the row that is about to be written.
    if (m_ready)
        UpdateDialogData(*this, this, false);
    return true;
}

int CSetDlg::DoModal() {
    Prepare();
    CentreOnParent();
    return ShowModal();
}

void CSetDlg::DoDataExchange(CDataExchange* pDX) {
    editors::DDX_FieldText(pDX, IDC_NAME, m_pSet->m_Name, m_pSet);
    DDV_MaxChars(pDX, m_pSet->m_Name, kNameChars);
    editors::DDX_FieldText(pDX, IDC_COMMENTS, m_pSet->m_Description, m_pSet);
    DDV_MaxChars(pDX, m_pSet->m_Description, kCommentsChars);
}

void CSetDlg::OnOK() {
    if (!m_ready)
        return;
    UpdateDialogData(*this, this, true);
    const bool written = db::RunReported([&] {
        m_pSet->Update();
        // After an AddNew, DAO's Update does not make the new row current, so the set is moved to
        // it by bookmark.
        m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
    });
    // After a refused write the dialog stays open with the user's texts.
    if (written)
        EndDialog(wxID_OK);
}

void CSetDlg::OnCancel() {
    // Without a started row there is nothing to cancel. The dialog closes even when CancelUpdate
    // fails.
    if (m_ready && m_pSet && m_pSet->IsOpen())
        db::RunReported([&] { m_pSet->CancelUpdate(); });
    EndDialog(wxID_CANCEL);
}

// Prepare can also be run without DoModal; EndModal is not allowed on a dialog that is not modal,
// so that one is hidden and its result stays in the return code.
void CSetDlg::EndDialog(int result) {
    SetReturnCode(result);
    if (IsModal())
        EndModal(result);
    else
        Hide();
}
