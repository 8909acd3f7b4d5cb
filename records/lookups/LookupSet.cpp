/*
 * Builds the SQL, picture paths and comparisons that the lookup record sets share, from the table
 * name, key column and prefix that a derived set supplies. DeleteUnused is the longest path: it
 * checks the key list, may ask the user, puts the keys in a selection table and runs the derived
 * set's DELETE against it. The application object supplies the pictures folder and the two special
 * locations; without one these fall back to an empty text and 0.
 */
#include "records/lookups/LookupSet.h"

#include "core/app/Paths.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/DataViews.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoSelectionTable.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupItems.h"

#include <optional>
#include <typeinfo>
#include <wx/log.h>
#include <wx/tokenzr.h>

wxString LookupKeyText(long id) {
    return wxString::Format("%ld", id);
}

CLookupSet::CLookupSet(CDaoDatabase* database) : CDisplayRecord(database) {
    // FindKey relies on FindFirst, which DAO offers on dynasets and snapshots but not on
    // table-type recordsets; a dynaset can also be edited.
    m_nDefaultType = dbOpenDynaset;
}

CLookupSet::~CLookupSet() = default;

wxString CLookupSet::GetDefaultSQL() {
    return "[" + GetTableName() + "]";
}

wxString LookupListSelect(const wxString& table) {
    return "SELECT * FROM " + table;
}

wxString CLookupSet::GetSelectSQL(bool) {
    return LookupListSelect(GetTableName());
}

wxString CLookupSet::SortKeyColumns(const wxString&) const {
    return wxString();
}
bool CLookupSet::IsComparableField(FieldCode) const {
    return false;
}
bool CLookupSet::AsksBeforeDeletingUnused() const {
    return true;
}

wxString CLookupSet::BuildOrderBy(const wxString& sortKeys) {
    // This mode skips empty tokens, so doubled tabs add nothing.
    wxArrayString keys = wxStringTokenize(sortKeys, "\t", wxTOKEN_STRTOK);
    wxString orderBy;
    for (size_t i = 0; i < keys.size(); ++i) {
        const wxString columns = SortKeyColumns(keys[i]);
        if (columns.empty())
            continue;
        orderBy += columns;
        if (i + 1 < keys.size())
            orderBy += ", ";
    }
    // The separator is added whenever another key follows, even one that turns out to be unknown.
    // With a known key giving "City" and then an unknown one, the text is "City, " here and the
    // tail has to go.
    if (orderBy.EndsWith(", "))
        orderBy.RemoveLast(2);
    return orderBy;
}

int CLookupSet::DirectionSign(int direction) {
    return direction == 1 || direction == 0 ? 1 : -1;
}

int CLookupSet::CompareField(CDisplayRecord& other, FieldCode code, int direction) {
    // Equal classes ensure that the field code means the same column on both sides.
    if (typeid(other) != typeid(*this) || !IsComparableField(code))
        return 0;
    const int order = GetFieldText(code).CmpNoCase(other.GetFieldText(code));
    // CmpNoCase promises only a sign, so the result is reduced to -1, 0 or 1 before the direction
    // is applied. "adams" against "Baker" gives -1 ascending and 1 with direction 2.
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return sign * DirectionSign(direction);
}

bool CLookupSet::ParseKeyList(const wxString& idList, std::vector<long>& keys) {
    // Empty pieces are kept so that "1,,2" and "1,2," are refused instead of being read as "1,2".
    wxArrayString pieces = wxStringTokenize(idList, ",", wxTOKEN_RET_EMPTY_ALL);
    std::vector<long> parsed;
    for (const wxString& raw : pieces) {
        wxString piece = raw;
        piece.Trim(true).Trim(false);
        long key = 0;
        if (piece.empty() || !piece.ToLong(&key))
            return false;
        parsed.push_back(key);
    }
    if (parsed.empty())
        return false;
    // The caller's vector changes only here, so a refused list leaves it as it was.
    keys = std::move(parsed);
    return true;
}

wxString CLookupSet::NotReferencedByItems(const wxString& column, const wxString& assetsColumn) {
    wxString condition;
    for (long location : {DeletedItemsLocationID(), DisposedLocationID()}) {
        // Comparing a Null LocationID with <> gives Null, not true, so without the IS NULL test an
        // item with no location would not count as a reference. The text starts with " AND " and
        // must therefore follow another condition.
        condition += " AND " + column + " NOT IN (SELECT DISTINCT " + assetsColumn +
                     " FROM Assets WHERE (LocationID <> " + LookupKeyText(location) +
                     " OR LocationID IS NULL) AND " + assetsColumn + " IS NOT NULL)";
    }
    return condition;
}

bool CLookupSet::DeleteUnused(const wxString& idList) {
    std::vector<long> keys;
    // The list is checked before the question, so the user is never asked about a delete that
    // could not start.
    if (!ParseKeyList(idList, keys)) {
        wxLogDebug("%s: not a list of keys: '%s'", GetTableName(), idList);
        return false;
    }
    if (AsksBeforeDeletingUnused() &&
        AfxMessageBox(LoadStringResource(IDS_DELETE_UNUSED_QUESTION), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return db::RunReported([&] {
        std::optional<ui::WaitCursor> wait;
        if (ShowsWaitCursorWhileDeleting())
            wait.emplace();
        // The statement reads the keys through this object's subquery, so the object has to live
        // until RunStatement returns. The result is true once the statement has run, even if its
        // conditions kept every listed row.
        const CDaoSelectionTable listed(m_pDatabase, keys);
        RunStatement(DeleteUnusedStatement(listed.Subquery()));
    });
}

void CLookupSet::RunStatement(const wxString& sql) {
    wxLogTrace("stowly-lookups", "%s", sql);
    CDaoQueryDef query(m_pDatabase);
    // In DAO an empty name makes a temporary query definition that is not saved in the data file.
    // Errors are not caught here; DeleteUnused calls this inside RunReported.
    query.Create(wxString(), sql);
    query.Execute(dbSeeChanges);
    query.Close();
}

// With prefix "P", key 12 and picture 2 the file name is "P12(2).jpg".
wxString LookupImagePath(const wxString& picturePrefix, long id, int pictureNumber) {
    return CLookupSet::GetPicturesFolder() + picturePrefix + LookupKeyText(id) + "(" +
           wxString::Format("%d", pictureNumber) + ").jpg";
}

wxString CLookupSet::GetImagePath(int pictureNumber) {
    return LookupImagePath(GetPicturePrefix(), GetID(), pictureNumber);
}

wxString CLookupSet::GetPicturesFolder() {
    CLookupApp* app = AfxGetLookupApp();
    return app ? app->GetLookupItems().GetImagesFolder() : wxString();
}

long CLookupSet::DeletedItemsLocationID() {
    CLookupApp* app = AfxGetLookupApp();
    return app ? app->DataFile().GetDeletedItemsLocationID() : 0;
}

long CLookupSet::DisposedLocationID() {
    CLookupApp* app = AfxGetLookupApp();
    return app ? app->DataFile().GetDisposedLocationID() : 0;
}

wxString CLookupSet::KeyCriterion(long id) const {
    return "[" + GetKeyColumn() + "] = " + LookupKeyText(id);
}

bool CLookupSet::FindKey(long id) {
    return FindFirst(KeyCriterion(id));
}

void CLookupSet::CloseQuietly() {
    db::CloseQuietly(*this);
}

void CLookupSet::RunKindEditor(const RecordEditorRequest& request, CDisplayRecord* shownAfterSave) {
    // Any result but IDOK sends no notice to the windows.
    if (RecordKinds().RunEditor(*this, request) == IDOK)
        DataViews().RecordSaved(shownAfterSave);
}
