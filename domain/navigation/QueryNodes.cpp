/*
 * Supplies the SQL, titles and deletion for the tree nodes that stand for saved queries, all
 * locations and all categories. A saved query's text passes through GetListStatement, which
 * accepts a single SELECT only, before GetFromClause nests it as a subquery on item IDs.
 */
#include "domain/navigation/QueryNodes.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationSql.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AppLookupSupport.h"

namespace {

constexpr unsigned int IDS_ALL_LOCATIONS = 57686;
constexpr unsigned int IDS_ALL_CATEGORIES = 343;

// The text without the ";" (and blanks) that end it.
wxString WithoutTrailingSemicolons(const wxString& text) {
    // Trimming again after each removal exposes a further semicolon behind blanks: "SELECT ID FROM
    // Assets; ;" loses both.
    wxString trimmed = text;
    trimmed.Trim(true);
    while (trimmed.EndsWith(";")) {
        trimmed.RemoveLast();
        trimmed.Trim(true);
    }
    return trimmed;
}

} // namespace

CQuery::CQuery() {
    m_kind = kFolderKind;
    m_name = "Query";
}

CQuery::CQuery(const wxString& name, const wxString& queryText, long id) : m_queryText(queryText) {
    m_kind = kQueryKind;
    m_name = name;
    m_id = id;
}

// The WHERE always ends in a location test, so each optional part before it can close with " AND
// ". The folder has no query text and so selects every item outside the two locations. A saved
// query must return an ID column; an ID it returns twice still matches an item once through IN.
wxString CQuery::GetFromClause() const {
    wxString where = " WHERE ";
    const wxString statement = GetListStatement();
    if (!statement.empty())
        where += "[Assets].[ID] IN (SELECT [ID] FROM (" + statement + ")) AND ";
    else if (!m_queryText.empty())
        where += "0 <> 0 AND "; // a text that is not a SELECT selects nothing
    return ITEM_JOIN_CHAIN + where + "[Assets].[LocationID] <> " +
           nav_sql::Decimal(nav_sql::DeletedItemsLocationID()) +
           nav_sql::NotInLocation(nav_sql::DisposedLocationID());
}

wxString CQuery::GetTitle() const {
    return m_id == NODE_ID_ALL ? wxString("All Queries") : "Query: " + m_name;
}

// Deletion goes by the name, not by m_id, which is only a position. Without an app or an open
// database it returns false and reports nothing here.
bool CQuery::DeleteEntry() {
    if (m_id == NODE_ID_ALL)
        return false;
    CNavigationApp* app = AfxGetNavigationApp();
    if (!app || !app->DataFile().GetDatabase())
        return false;
    return db::RunReported([&] { app->DataFile().GetDatabase()->DeleteQueryDef(m_name); });
}

// "SELECT ID FROM Assets;" comes back without its semicolon, while "SELECT ID FROM Assets; DELETE
// FROM Assets" keeps the inner one and gives an empty text. A text that opens with another word,
// such as TRANSFORM, gives an empty text too.
wxString CQuery::GetListStatement() const {
    const wxString statement = WithoutTrailingSemicolons(m_queryText);
    const std::vector<jet::Token> tokens = jet::SignificantTokens(statement.utf8_string());
    if (tokens.empty() || !tokens.front().IsWord("SELECT"))
        return wxString();
    for (const jet::Token& token : tokens)
        if (token.IsPunct(";"))
            return wxString(); // a second statement follows
    return statement;
}

CAllLocations::CAllLocations() {
    m_kind = kKind;
    m_name = LoadStringResource(IDS_ALL_LOCATIONS);
}

// The Is Not Null test opens the clause, so that each excluded location can be added with a
// leading " AND".
wxString CAllLocations::GetWhereClause(int) const {
    auto notLocation = [](long id) {
        return " AND [BrindleLocations].[LocationID] <> " + nav_sql::Decimal(id);
    };
    return " WHERE [BrindleLocations].[LocationID] Is Not Null" +
           notLocation(nav_sql::DeletedItemsLocationID()) + notLocation(nav_sql::DisposedLocationID()) +
           notLocation(nav_sql::NoLocationID());
}

wxString CAllLocations::GetTitle() const {
    return LoadStringResource(IDS_ALL_LOCATIONS);
}

CAllCategories::CAllCategories() {
    m_kind = kKind;
    m_name = LoadStringResource(IDS_ALL_CATEGORIES);
}

wxString CAllCategories::GetTitle() const {
    return LoadStringResource(IDS_ALL_CATEGORIES);
}
