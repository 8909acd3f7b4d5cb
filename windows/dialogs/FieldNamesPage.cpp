#include "windows/dialogs/FieldNamesPage.h"

#include "document/app/CollectApp.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/FieldNamesSet.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr unsigned int IDS_USER_FIELDS_TAB_TITLE = 277;
constexpr unsigned int IDS_NAME_TOO_LONG = 42402;

// The groups in the order the grid shows them: the string naming each and the field type of
// its rows.
struct Group {
    unsigned int stringId;
    long fieldType;
};
const Group kGroups[] = {
    {2113, 0},   // built-in fields
    {2114, 100}, // the title of the User Fields tab
    {2124, 1},   // user text fields
    {2132, 2},   // user date fields
    {2130, 4},   // user yes/no fields
    {2131, 3},   // user currency fields
};

long RowId(const wxPGProperty* property) {
    return static_cast<long>(reinterpret_cast<wxIntPtr>(property->GetClientData()));
}

} // namespace

CFieldNamesPage::CFieldNamesPage(CCollectApp& app) : CPropertyPage("Field Names"), m_app(app) {}

void CFieldNamesPage::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* label = new wxStaticText(this, wxID_ANY,
                                   "&Click on the appropriate 'New Field Name' column to add or edit a new field name.");
    // Wrapped to the grid's width below it, so the whole sentence shows on a narrow page.
    label->Wrap(ConvertDialogToPixels(wxSize(280, 0)).x);
    page->Add(label, 0, wxALL, gap * 2);
    // The manager gives the grid its header, which names the column the text above points to.
    auto* manager = new wxPropertyGridManager(this, IDC_FIELD_GRID, wxDefaultPosition,
                                              ConvertDialogToPixels(wxSize(280, 170)),
                                              wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL);
    manager->AddPage();
    manager->ShowHeader();
    manager->SetColumnTitle(0, "Field");
    manager->SetColumnTitle(1, "New Field Name");
    m_pGrid = manager->GetGrid();
    page->Add(manager, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizer(page);
}

bool CFieldNamesPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    std::map<long, wxPGProperty*> groups;
    for (const Group& group : kGroups)
        groups[group.fieldType] = m_pGrid->Append(new wxPropertyCategory(LoadStringResource(group.stringId)));

    const bool read = db::RunReported(m_app, [&] {
        CFieldNamesSet rows(m_app.GetDatabase());
        rows.Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const auto group = groups.find(rows.m_FieldType);
            if (group == groups.end())
                continue; // a kind of field the page does not know is neither shown nor written
            const wxString name = rows.m_FieldType == 100 ? LoadStringResource(IDS_USER_FIELDS_TAB_TITLE)
                                                          : rows.m_OriginalFieldName;
            // The label is the built-in name; the property's own name must be unique in the grid.
            auto* property = new wxStringProperty(name, wxString::Format("row%ld", rows.m_ID), rows.m_NewFieldName);
            property->SetClientData(reinterpret_cast<void*>(static_cast<wxIntPtr>(rows.m_ID)));
            property->SetMaxLength(kMaxNameLength);
            m_pGrid->AppendIn(group->second, property);
        }
        rows.Close();
    });
    m_pGrid->SetSplitterPosition(m_pGrid->GetClientSize().x / 2);
    m_pGrid->Refresh();
    return read;
}

template <typename Visit> void CFieldNamesPage::ForEachRow(Visit&& visit) const {
    if (!m_pGrid)
        return;
    for (wxPropertyGridIterator it = m_pGrid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
        wxPGProperty* property = *it;
        const long id = RowId(property);
        if (id != 0)
            visit(property, id);
    }
}

wxPGProperty* CFieldNamesPage::FindRowProperty(long rowId) const {
    wxPGProperty* found = nullptr;
    ForEachRow([&](wxPGProperty* property, long id) {
        if (id == rowId && !found)
            found = property;
    });
    return found;
}

bool CFieldNamesPage::SetNewName(long rowId, const wxString& name) {
    wxPGProperty* property = FindRowProperty(rowId);
    if (!property)
        return false;
    m_pGrid->ChangePropertyValue(property, name);
    return true;
}

bool CFieldNamesPage::ValidateNames() {
    if (!m_pGrid)
        return true;
    // A value still in the grid's editor counts as typed.
    m_pGrid->CommitChangesFromEditor();
    wxPGProperty* tooLong = nullptr;
    ForEachRow([&](wxPGProperty* property, long) {
        if (!tooLong && static_cast<int>(property->GetValueAsString().length()) > kMaxNameLength)
            tooLong = property;
    });
    if (!tooLong)
        return true;
    AfxMessageBox(FormatStringResource(IDS_NAME_TOO_LONG, tooLong->GetLabel(),
                                       wxString::Format("%d", kMaxNameLength)),
                  MB_OK | MB_ICONEXCLAMATION);
    m_pGrid->SelectProperty(tooLong, true);
    return false;
}

bool CFieldNamesPage::OnKillActive() {
    return ValidateNames() && CPropertyPage::OnKillActive();
}

bool CFieldNamesPage::SaveNames() {
    CDaoDatabase* database = m_app.GetDatabase();
    // Every shown row is written, changed or not, all or none.
    return db::ChangeInTransaction(m_app, database, [&] {
        ForEachRow([&](wxPGProperty* property, long id) {
            const wxString sql = "UPDATE FieldNames SET NewFieldName = " +
                                 jet::QuoteSqlText(property->GetValueAsString()) +
                                 wxString::Format(" WHERE ID = %ld", id);
            CDaoQueryDef query(database);
            query.Create(wxString(), sql);
            query.Execute(dbSeeChanges | dbFailOnError);
            query.Close();
        });
    });
}

bool CFieldNamesPage::OnApply() {
    if (!ValidateNames() || !SaveNames())
        return false;
    m_app.LoadFieldCaptions();
    m_app.GetHeaderMgr().BuildReportVariableNames();
    return CPropertyPage::OnApply();
}
