/*
 * Implements one saved query as a record and serves the rows of the saved-query list. Nothing here
 * comes from a record set: TakeQueryDefAt copies a definition by position into m_strName and
 * m_strSQL, and the detail page and the comparison work from those two members. EditRecord and
 * DeleteCurrent find their definition by m_strName, so the name must be current when they are
 * called. These two report database errors themselves, while the list methods let them pass to the
 * caller.
 */
#include "domain/search/QueryDisplaySet.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/AppDocument.h"
#include "domain/details/DetailsView.h"
#include "domain/details/HtmlBuildingBlocks.h"
#include "domain/details/RecordSections.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/dao/DaoQueryDef.h"
#include "records/lookups/LookupSet.h"
#include "domain/search/SavedQueries.h"

#include <wx/listctrl.h>

namespace {

// One slot serves all records. Being a function-local static, it is constructed on first use, so
// it can be filled before other static objects of the program exist.
CQueryDisplaySet::PropertiesDialog& PropertiesDialogSlot() {
    static CQueryDisplaySet::PropertiesDialog dialog;
    return dialog;
}

// A query name as part of a file name: a character that would lead the path out of the picture
// folder is written as "_".
wxString FileNamePart(const wxString& name) {
    wxString part = name;
    part.Replace("/", "_");
    part.Replace("\\", "_");
    part.Replace(wxString(wxUniChar(0)), "_");
    // Only a whole name of one or two dots is changed: ".." becomes "__", while "v1.2" keeps its
    // dot.
    if (part == "." || part == "..")
        part.Replace(".", "_");
    return part;
}

// Positions count from 0 over all definitions. Errors are not caught here, so each caller decides
// whether they are reported.
void ReadQueryDefAt(CDaoDatabase& database, long position, CDaoQueryDefInfo& info) {
    database.GetQueryDefInfo(static_cast<int>(position), info, AFX_DAO_SECONDARY_INFO);
}

} // namespace

CQueryDisplaySet::CQueryDisplaySet(CDaoDatabase* database) : CDisplayRecord(database) {
    // Its attachments are filed under the saved-query kind.
    m_nListKind = kAttachmentType;
}

CQueryDisplaySet::~CQueryDisplaySet() = default;

// The swap leaves the former dialog in the parameter, so the caller gets it back and can restore
// it later. Passing an empty function removes the dialog.
CQueryDisplaySet::PropertiesDialog CQueryDisplaySet::SetPropertiesDialog(PropertiesDialog dialog) {
    std::swap(PropertiesDialogSlot(), dialog);
    return dialog;
}

bool CQueryDisplaySet::HasPropertiesDialog() {
    return static_cast<bool>(PropertiesDialogSlot());
}

void CQueryDisplaySet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
}

// The list's cells do not come from here but from GetQueryDefColumnText, which also answers
// kSqlField.
wxString CQueryDisplaySet::GetFieldText(FieldCode code) {
    return code == kNameField ? m_strName : wxString("NYI");
}

void CQueryDisplaySet::EditRecord(int, long) {
    // A copy is called, so replacing the installed dialog while this one is open does not destroy
    // the running function.
    const PropertiesDialog dialog = PropertiesDialogSlot();
    if (!dialog || !m_pDatabase)
        return;
    CDaoQueryDefInfo info;
    // The definition is read afresh by name because m_strSQL may not belong to it: CopyName, for
    // example, sets the name alone.
    if (!db::RunReported([&] { m_pDatabase->GetQueryDefInfo(m_strName, info, AFX_DAO_SECONDARY_INFO); }))
        return;
    // The dialog changes name in place, but the definition is still stored under the old one,
    // which Open needs.
    const wxString oldName = info.m_strName;
    wxString name = info.m_strName;
    wxString sql = info.m_strSQL;
    if (!dialog(name, sql))
        return;
    // Each member is set right after its setter succeeds, so the record matches the query if a
    // later step throws. Renaming "A" to "B" with a refused statement leaves m_strName as "B" and
    // m_strSQL as it was.
    db::RunReported([&] {
        CDaoQueryDef query(m_pDatabase);
        query.Open(oldName);
        query.SetName(name);
        m_strName = name;
        query.SetSQL(sql);
        m_strSQL = sql;
        query.Close();
    });
    // Published after a reported failure too, because the name may have changed before the failing
    // step.
    if (CDataFileApp* app = AfxGetDataFileApp())
        app->GetAppDocument().Publish(view_event::CurrentRecordChanged{});
}

bool CQueryDisplaySet::DeleteCurrent() {
    return search::DeleteQueryDef(m_pDatabase, m_strName);
}

// Another kind of record or any other field code yields 1 whatever the direction. A direction
// other than 0 and 1 sorts descending.
int CQueryDisplaySet::CompareField(CDisplayRecord& other, FieldCode code, int direction) {
    auto* query = dynamic_cast<CQueryDisplaySet*>(&other);
    if (!query || (code != kNameField && code != kSqlField))
        return 1;
    bool ascending = direction == 1;
    if (direction == 0) {
        CDataFileApp* app = AfxGetDataFileApp();
        ascending = app && app->GetAppDocument().GetSelectedListSortOrder() == 1;
    }
    const int result =
        code == kNameField ? m_strName.CmpNoCase(query->m_strName) : m_strSQL.CmpNoCase(query->m_strSQL);
    // For "alpha" against "Beta" the result is negative, so "alpha" comes first when ascending;
    // the changed sign puts it last when descending.
    return ascending ? result : -result;
}

wxString CQueryDisplaySet::BuildPageHtml() {
    wxString page = "<HTML><BODY>";
    page_html::AppendPageTitle("#829356", page, m_strName);
    page += "<br>";
    bool found = false;
    const wxString attachments = record_sections::BuildAttachmentsTable(
        *this, "Related links and Attachments", found, kAttachmentType, GetID(), true);
    if (found)
        page += attachments + "<br>";
    // The section breaks its text at carriage return and line feed pairs; an edit may give
    // bare line feeds.
    wxString sql = m_strSQL;
    // Pairs are first reduced to bare line feeds, otherwise the second step would turn "\r\n" into
    // "\r\r\n". "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    sql.Replace("\r\n", "\n");
    sql.Replace("\n", "\r\n");
    page_html::AppendTextSection(*this, page, "SQL", sql);
    page += "</BODY></HTML>";
    return page;
}

void CQueryDisplaySet::BuildDetailPage(CDetailsView* view) {
    details::ShowPage(view, BuildPageHtml());
}

// For the name "A/B" and picture 2 the file is "Query_A_B(2).jpg".
wxString CQueryDisplaySet::GetImagePath(int pictureNumber) {
    return CLookupSet::GetPicturesFolder() + "Query_" + FileNamePart(m_strName) +
           wxString::Format("(%d).jpg", pictureNumber);
}

// Definitions that IsSavedQueryName refuses are counted too, since row n must stay definition n.
long CQueryDisplaySet::CountQueryDefs() {
    return m_pDatabase ? m_pDatabase->GetQueryDefCount() : 0;
}

void CQueryDisplaySet::GetQueryDefColumnText(wxString& text, long position, int code) {
    // Cleared first, so a null database or an unknown code gives an empty cell instead of the
    // caller's earlier text.
    text.clear();
    if (!m_pDatabase)
        return;
    CDaoQueryDefInfo info;
    ReadQueryDefAt(*m_pDatabase, position, info);
    if (code == kNameField)
        text = info.m_strName;
    else if (code == kSqlField)
        text = info.m_strSQL;
}

void CQueryDisplaySet::TakeQueryDefAt(long position) {
    if (!m_pDatabase)
        return;
    // Reading into a local first keeps the old name and SQL together if the read throws.
    CDaoQueryDefInfo info;
    ReadQueryDefAt(*m_pDatabase, position, info);
    m_strName = info.m_strName;
    m_strSQL = info.m_strSQL;
}

bool CQueryDisplaySet::DeleteSelectedQueryDefs(wxListCtrl& list) {
    if (!m_pDatabase)
        return true;
    // Every name is read before the first delete moves the positions.
    std::vector<wxString> names;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        wxString name;
        GetQueryDefColumnText(name, row, kNameField);
        names.push_back(name);
    }
    // With rows 2 and 5 selected, deleting 2 moves the other to position 4, but its name still
    // finds it.
    for (const wxString& name : names)
        m_pDatabase->DeleteQueryDef(name);
    list.SetItemCount(m_pDatabase->GetQueryDefCount());
    return true;
}
