/*
 * Lets the user edit one saved query's name and SQL text, and puts the saved queries of the open
 * data file into combo boxes. The dialog keeps both texts in members: they are copied into the
 * controls when it opens and copied back by OnOK, so the getters give the typed texts once DoModal
 * returns wxID_OK. The combo helpers are separate from the dialog: one attaches a query node to
 * the entries it adds, the other reads the node back.
 */
#include "windows/search/QueryPropsDlg.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/QueryNodes.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/wx/DataExchange.h"
#include "domain/search/SavedQueries.h"

#include <memory>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/ctrlsub.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CQueryPropsDlg::CQueryPropsDlg(const wxString& name, const wxString& sql, wxWindow* parent)
    : wxDialog(parent, IDD, "Query Properties", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strName(name), m_strSQL(sql) {}

void CQueryPropsDlg::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    auto* name = new wxTextCtrl(this, IDC_NAME);
    nameRow->Add(name, 1, wxALIGN_CENTER_VERTICAL);
    outer->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    outer->Add(new wxStaticText(this, wxID_ANY, "&Query SQL Code:"), 0, wxLEFT | wxRIGHT | wxTOP,
               FromDIP(10));
    auto* sql = new wxTextCtrl(this, IDC_SQL, wxString(), wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(280, 110)), wxTE_MULTILINE | wxVSCROLL);
    outer->Add(sql, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(outer);
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK)))
        ok->SetDefault();
    // The handler does not skip the event, so the standard OK handling does not run and OnOK alone
    // decides whether the dialog closes.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    name->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeName(); });
}

bool CQueryPropsDlg::OnInitDialog() {
    // A second call must not build a second set of controls or overwrite typed text with the
    // members.
    if (m_initialised)
        return true;
    m_initialised = true;
    CreateControls();
    UpdateDialogData(*this, this, false);
    LimitTextLength(FindWindow(IDC_NAME), kNameChars);
    // Runs after the fill, because the button state follows the text in the control: an empty name
    // opens with OK disabled.
    OnChangeName();
    return true;
}

int CQueryPropsDlg::DoModal() {
    OnInitDialog();
    CentreOnParent();
    return ShowModal();
}

void CQueryPropsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_SQL, m_strSQL);
    // The length check below tests the member, so the name has to be exchanged before it.
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kNameChars);
}

void CQueryPropsDlg::OnOK() {
    if (!UpdateDialogData(*this, this, true))
        return;
    if (m_strName.empty())
        return;
    SetReturnCode(wxID_OK);
    // EndModal is valid only inside a modal loop; shown any other way, the dialog is just hidden
    // with its return code set.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void CQueryPropsDlg::OnChangeName() {
    auto* name = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_NAME));
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(name && !name->GetValue().empty());
}

namespace search {

namespace {

// A combo entry's query node, deleted with the entry.
class QueryNodeData : public wxClientData {
public:
    explicit QueryNodeData(std::unique_ptr<CQuery> node) : m_node(std::move(node)) {}
    CQuery* GetNode() const { return m_node.get(); }

private:
    std::unique_ptr<CQuery> m_node;
};

} // namespace

bool FillSavedQueryCombo(wxItemContainer& combo) {
    CDataFileApp* app = AfxGetDataFileApp();
    CDaoDatabase* database = app ? app->GetDatabase() : nullptr;
    if (!database)
        return false;
    return db::RunReported(*app, [&] {
        const int count = database->GetQueryDefCount();
        // The node's ID is the position among all query definitions plus one, skipped ones
        // included: saved queries at positions 0 and 2 get the IDs 1 and 3.
        for (int position = 0; position < count; ++position) {
            CDaoQueryDefInfo info;
            database->GetQueryDefInfo(position, info, AFX_DAO_SECONDARY_INFO);
            if (IsSavedQueryName(info.m_strName))
                combo.Append(info.m_strName, new QueryNodeData(std::make_unique<CQuery>(
                                                 info.m_strName, info.m_strSQL, position + 1)));
        }
    });
}

const CQuery* GetComboQueryNode(const wxItemContainer& combo, unsigned int index) {
    // A "nothing selected" index of -1 turns into a huge unsigned value and ends here too.
    if (index >= combo.GetCount())
        return nullptr;
    auto* data = dynamic_cast<QueryNodeData*>(combo.GetClientObject(index));
    return data ? data->GetNode() : nullptr;
}

bool EditQueryProperties(wxString& name, wxString& sql) {
    CQueryPropsDlg dialog(name, sql, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (dialog.DoModal() != wxID_OK)
        return false;
    name = dialog.GetQueryName();
    sql = dialog.GetQuerySQL();
    return true;
}

} // namespace search
