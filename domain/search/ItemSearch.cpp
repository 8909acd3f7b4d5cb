/*
 * Turns a free-text search into SQL and runs it over the items. The field table supplies columns
 * and captions, the two WHERE builders join one predicate per column with OR and shut out the
 * deleted-items location, and RunItemSearch appends the result to the item SELECT and hands over a
 * copy of each row. Both builders first test the search text on a single column, so a rejected
 * text yields a message and no SQL. The caller checks that message, and for an empty WHERE text,
 * before running the search.
 */
#include "domain/search/ItemSearch.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"

#include <wx/log.h>

namespace search {

namespace {

// A row takes its caption either from the string table or, when marked kField, from the
// application's field captions by the second number. The pushes below keep the table's order, so a
// row added in the middle shifts the index of those after it.
std::vector<SearchFieldDesc> MakeSearchFields() {
    constexpr unsigned kField = SearchFieldDesc::kFieldCaption;
    std::vector<SearchFieldDesc> fields = {
        {368, 0, false, "[Assets].[Comments]"},
        {369, 0, false, "[Dealers].[DealerName]"},
        {370, 0, false, "[Customers].[CustomerName]"},
        {kField, 729, false, "[Assets].[UD1]"},
        {kField, 730, false, "[Assets].[UD2]"},
        {kField, 728, false, "[YearMade]"},
        {kField, 725, false, "[MadeOf]"},
        {kField, 724, false, "[Color]"},
        {371, 0, false, "[InsurerName]"},
        {kField, 723, false, "[Manufacturers].[CompanyName]"},
        {kField, 708, false, "[NumberMade]"},
        {372, 0, false, "[Invoice]"},
        {373, 0, false, "[WarrantyType]"},
        {kField, 726, false, "[Size]"},
        {358, 0, false, "[ModelNum]"},
        {351, 0, false, "[BrandName]"},
        {349, 0, false, "[DescriptiveName]"},
        {350, 0, false, "[Condition]"},
        {357, 0, false, "[PresentLocation]"},
        {kField, 7, false, "[Shape]"},
        {kField, 0, false, "[BrindleLocations].[LocationName]"}, // never shown
        {384, 0, false, "[Rooms].[DeptName]"},
        {61204, 0, false, "[Policy]"},
        {kField, 749, false, "[Status]"},
        {317, 0, false, "[Categories].[CategoryName]"},
        {389, 0, false, "AssetNum"},
        {kField, 30, false, "Section"},
        {390, 0, false, kNotebookColumn},
    };
    // The user-defined fields show only once the user has named them.
    for (unsigned i = 0; i < 10; ++i)
        fields.push_back({kField, 904 + i, true, wxString::Format("[Assets].[UD%u]", 3 + i)});
    fields.push_back({398, 0, false, "[Serial Number]"});
    fields.push_back({391, 0, false, "BarCode"});
    // These caption numbers do not run in sequence, so they are listed: 80 belongs to UD13 and 915
    // to UD25. The list must keep 13 entries to match the loop.
    static const unsigned kUd13To25Captions[] = {80, 82, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 915};
    for (unsigned i = 0; i < 13; ++i)
        fields.push_back({kField, kUd13To25Captions[i], true, wxString::Format("[Assets].[UD%u]", 13 + i)});
    // The position in this list gives the field number, starting at 26. The eight listed captions
    // cover UD26 to UD33; 205 then falls on UD34 and 271 on UD100.
    std::vector<unsigned> ud26To100 = {101, 918, 919, 920, 921, 929, 922, 147};
    for (unsigned id = 205; id <= 271; ++id)
        ud26To100.push_back(id);
    for (unsigned i = 0; i < ud26To100.size(); ++i)
        fields.push_back({kField, ud26To100[i], true, wxString::Format("[UD%u]", 26 + i)});
    fields.push_back({2319, 0, false, "[Assets].[AccountCode]"});
    return fields;
}

// The notebook entries of the item that match, as one term.
wxString NotebookTerm(const wxString& prepared) {
    // The subquery is tied to the outer row by ParentItemID, so an item matches once however many
    // of its entries do. The leading space lets the text follow directly on OR or an opening
    // bracket.
    return " EXISTS (SELECT * FROM NotebookItems WHERE (" +
           BuildSearchPredicate("[NotebookItems].[Description]", prepared).predicate +
           ")  AND [NotebookItems].ParentItemID = [Assets].ID)";
}

// The columns that the all-fields search looks in, in this order.
std::vector<wxString> AllFieldColumns() {
    // Some columns appear twice, with and without brackets or table name. The terms are joined
    // with OR, so a repeat does not change which items match.
    std::vector<wxString> columns = {
        "Comments",          "DescriptiveName", "BrandName",    "AssetNum",       "PresentLocation",
        "[Serial Number]",   "[Condition]",     "[Size]",       "[WarrantyType]", "[ModelNum]",
        "[DescriptiveName]", "[WarrantyType]",  "[NumberMade]", "[Status]",       "[YearMade]"};
    for (int n = 1; n <= 16; ++n)
        columns.push_back(wxString::Format("[Assets].[Image%dCaption]", n));
    // Of the user-defined fields, UD1 to UD21 take part in this search; the higher ones are
    // reached through the checked columns.
    for (int n = 1; n <= 21; ++n)
        columns.push_back(wxString::Format("[Assets].[UD%d]", n));
    for (const char* column :
         {"[Assets].[Color]", "[Assets].[MadeOf]", "[Assets].[Policy]", "[Assets].[Status]",
          "[BrindleLocations].[LocationName]", "[Dealers].[DealerName]", "[Manufacturers].[CompanyName]",
          "[Insurers].[InsurerName]", "[Rooms].[DeptName]", "[Categories].[CategoryName]"})
        columns.push_back(column);
    return columns;
}

} // namespace

const std::vector<SearchFieldDesc>& SearchFields() {
    // Built on the first call and kept for the whole run, so references to its rows stay valid.
    static const std::vector<SearchFieldDesc> fields = MakeSearchFields();
    return fields;
}

wxString SearchFieldCaption(CDataFileApp& app, const SearchFieldDesc& field) {
    if (field.captionId != SearchFieldDesc::kFieldCaption)
        return LoadStringResource(field.captionId);
    // A row with neither caption gives an empty text, which keeps the location name out of the
    // scope list.
    if (field.fieldCaption == 0)
        return wxString();
    wxString caption;
    app.GetFieldCaption(caption, static_cast<long>(field.fieldCaption), field.userCaptionOnly);
    return caption;
}

SearchWhere BuildAllFieldsWhere(const wxString& prepared, long deletedLocationId) {
    // The first call decides: every call gets the same text.
    const SearchPredicate first = BuildSearchPredicate("Comments", prepared);
    if (first.IsRejected())
        return {wxString(), first.message};
    // The bracket holds all the OR terms together. AND binds tighter than OR, so without it the
    // location test would apply to the last term alone and deleted items would be found through
    // the others.
    wxString where = " WHERE (";
    bool firstTerm = true;
    for (const wxString& column : AllFieldColumns()) {
        if (!firstTerm)
            where += " OR ";
        firstTerm = false;
        where += BuildSearchPredicate(column, prepared).predicate;
    }
    where += " OR" + NotebookTerm(prepared);
    where += wxString::Format(") AND ([Assets].[LocationID] <> %ld);", deletedLocationId);
    return {where, wxString()};
}

SearchWhere BuildCheckedColumnsWhere(const std::vector<wxString>& columns, bool notebook,
                                     const wxString& prepared, long deletedLocationId) {
    // Both texts stay empty here, whereas a rejected search text comes back with its message
    // filled; the caller tells the two apart by that.
    if (columns.empty() && !notebook)
        return {};
    // With only the notebook checked there is no column to test the search text on, so its
    // description column stands in.
    const SearchPredicate first = BuildSearchPredicate(
        columns.empty() ? wxString("[NotebookItems].[Description]") : columns.front(), prepared);
    if (first.IsRejected())
        return {wxString(), first.message};
    wxString where;
    // The first term opens the bracket and later ones add OR. Checking [Color] and [Size] gives
    // WHERE (color term OR size term), followed by the location test.
    for (const wxString& column : columns) {
        where += where.empty() ? " WHERE (" : " OR ";
        where += BuildSearchPredicate(column, prepared).predicate;
    }
    // The notebook has its own flag because its term is a subquery, not a predicate on a column.
    if (notebook) {
        where += where.empty() ? " WHERE (" : " OR ";
        where += NotebookTerm(prepared);
    }
    where += wxString::Format(") AND [Assets].[LocationID] <> %ld", deletedLocationId);
    return {where, wxString()};
}

bool RunItemSearch(CDataFileApp& app, const wxString& where,
                   const std::function<void(std::unique_ptr<CItemsSet>)>& found) {
    CItemsSet set(app.GetDatabase());
    const wxString statement = set.GetSelectSQL() + where;
    wxLogDebug("%s", statement);
    const wxString finished = FinishSearchStatement(statement);
    wxLogDebug("%s", finished);
    const long deletedId = app.GetDeletedItemsLocationID();
    const bool ok = db::RunReported(app, [&] {
        set.Open(dbOpenSnapshot, finished, dbForwardOnly);
        for (; !set.IsEOF(); set.MoveNext()) {
            // Repeats the location test of the WHERE text on the row itself, so it holds for
            // whatever WHERE text was passed.
            if (set.m_LocationID == deletedId)
                continue;
            // The set moves on to the next row, so each match needs a record of its own. The
            // callback becomes its owner and may keep it after the search.
            auto copy = std::make_unique<CItemsSet>(app.GetDatabase());
            copy->CopyFrom(set);
            found(std::move(copy));
        }
    });
    // Stands outside the reported block, so the set is closed after a database error too.
    db::CloseQuietly(set);
    return ok;
}

} // namespace search
