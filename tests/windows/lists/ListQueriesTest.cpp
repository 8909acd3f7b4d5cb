// The document's list statements: one row per node kind with its exact text, each run on the
// fixture's data file for the items it selects.
#include "domain/columns/HeaderMgr.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "tests/windows/lists/ListTestSupport.h"

namespace lists_test {
namespace {

// Checks the SQL text that the document builds for item and lookup lists against the rows that
// text selects from the fixture's data file. Expected statements are put together from the set's
// own SELECT, the fixture's ids and the condition for each node, then compared character for
// character, so spacing counts as well. Running the statement as well shows that the text is valid
// SQL and picks the intended items. The later tests vary one part at a time: the order text, a
// lookup table instead of items, the condition alone, and date bounds.
class ListQueriesTest : public ListDataFileTest {};

wxString N(long v) {
    return wxString::Format("%ld", v);
}

TEST_F(ListQueriesTest, EveryNodeKindSelectsItsItems) {
    CItemsSet items(Db());
    const wxString select = items.GetSelectSQL(false);
    CHeaderMgr& headers = columns.GetHeaderMgr();
    // The ORDER BY text comes from the header manager, so the cases fix which list type number
    // goes with a node, not the wording of the clause.
    auto order = [&](int listType) { return headers.GetOrderByClause(listType, &items); };
    // Both exclusions begin with AND, so they can only follow an existing condition. Without a
    // node there is none, which is why those cases write the first exclusion as the WHERE itself
    // and append only the second.
    const wxString notDeleted = " AND [Assets].[LocationID] <> " + N(deletedLocation);
    const wxString notDisposed = " AND [Assets].[LocationID] <> " + N(disposedLocation);
    const wxString disposals = "Disposals";
    CManufacturer maker(acme);
    CCustomer buyer(customer);
    CQuery query("Pots", select + " WHERE [Assets].[DescriptiveName] = 'pot'; trailing text", 1);

    // The pointers are borrowed: the nodes and the type text must outlive the table. A null `node`
    // asks for the list without a node, and a null `typeText` leaves both exclusions in force.
    struct Case {
        const char* name;
        CCoinCollObject* node;
        const wxString* typeText;
        wxString sql;
        std::set<long> ids;
    };
    // `sold` and `gone` make the exclusions visible. With "Disposals" the disposed exclusion drops
    // out and `sold` joins the result, while `gone` stays out because the deleted exclusion
    // remains.
    const Case cases[] = {
        // Locations and rooms exclude neither special location.
        {"location", home.get(), nullptr, select + "  WHERE [Assets].[LocationID] = " + N(ordinaryLocation) + order(1),
         {plain, pot, chair}},
        {"deleted-items location", deletedItems.get(), nullptr,
         select + "  WHERE [Assets].[LocationID] = " + N(deletedLocation) + order(1), {gone}},
        {"room", kitchenNode.get(), nullptr,
         select + "  WHERE [Assets].[RoomID] = " + N(kitchen) + " AND [Assets].LocationID = " + N(ordinaryLocation) +
             order(4),
         {pot}},
        // Categories exclude both, unless the disposals are asked for.
        {"category", toolsNode.get(), nullptr,
         select + "  WHERE [Assets].[CategoryID] = " + N(category) + notDeleted + notDisposed + order(3), {pot, chair}},
        {"category, disposals", toolsNode.get(), &disposals,
         select + "  WHERE [Assets].[CategoryID] = " + N(category) + notDeleted + order(3), {pot, chair, sold}},
        // Without a node: every item outside the special locations; no ORDER BY without a type.
        {"no node", nullptr, nullptr,
         select + " WHERE [Assets].[LocationID] <> " + N(deletedLocation) + notDisposed, {plain, pot, chair}},
        {"no node, disposals", nullptr, &disposals, select + " WHERE [Assets].[LocationID] <> " + N(deletedLocation),
         {plain, pot, chair, sold}},
        // A lookup node's own condition (for items) with both exclusions.
        {"manufacturer", &maker, nullptr,
         select + maker.GetWhereClause(1) + notDeleted + notDisposed + order(maker.GetKind()), {pot}},
        {"customer", &buyer, nullptr,
         select + buyer.GetWhereClause(1) + notDeleted + notDisposed + order(buyer.GetKind()), {pot}},
        // A saved query is its own statement, cut at the first ";".
        {"query", &query, nullptr, select + " WHERE [Assets].[DescriptiveName] = 'pot'" + order(query.GetKind()),
         {pot}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh set, so nothing carries over from the statement before. The ids
        // are compared as a set, so row order is checked only through the SQL text.
        CItemsSet set(Db());
        const wxString sql = document->BuildItemListSQL(c.node, set, true, nullptr, false, c.typeText);
        EXPECT_EQ(sql, c.sql) << c.name;
        EXPECT_EQ(Ids(sql), c.ids) << c.name;
    }
}

// A given order text replaces the default one, and an empty text removes the ORDER BY altogether.
// That differs from a null pointer, which falls back to the header manager's clause when the third
// argument is true and gives no clause when it is false.
TEST_F(ListQueriesTest, OwnOrderTextAndNoOrder) {
    CItemsSet set(Db());
    const wxString own = "[Assets].[DescriptiveName] DESC";
    const wxString empty;
    const wxString base = set.GetSelectSQL(false) + "  WHERE [Assets].[LocationID] = " + N(ordinaryLocation);
    EXPECT_EQ(document->BuildItemListSQL(home.get(), set, true, &own, false, nullptr), base + " ORDER BY " + own);
    EXPECT_EQ(document->BuildItemListSQL(home.get(), set, true, &empty, false, nullptr), base);
    EXPECT_EQ(document->BuildItemListSQL(home.get(), set, false, nullptr, false, nullptr), base);
}

TEST_F(ListQueriesTest, LookupListOfTheAllNodeReadsTheLookupTable) {
    CManufacturersSet makers(Db());
    CManufacturer all(NODE_ID_ALL);
    const wxString sql = document->BuildItemListSQL(&all, makers, true, nullptr, false, nullptr);
    // Only the beginning is compared, which leaves room for an order clause after the condition.
    // The condition is asked for with 0 here, where the item lists above use 1.
    EXPECT_TRUE(sql.StartsWith(makers.GetSelectSQL(false) + all.GetWhereClause(0))) << sql;
    EXPECT_EQ(sql.Find("<>"), wxNOT_FOUND) << "no item exclusions for a lookup table: " << sql;
    makers.Open(dbOpenDynaset, sql);
    EXPECT_EQ(CCollectDoc::CountRows(makers), 1);
}

TEST_F(ListQueriesTest, WhereClauseAlone) {
    // The same conditions as in the full statements, without SELECT or ORDER BY. The room needs no
    // exclusions, while the category carries both.
    EXPECT_EQ(document->BuildItemWhereClause(kitchenNode.get()),
              "  WHERE [Assets].[RoomID] = " + N(kitchen) + " AND [Assets].LocationID = " + N(ordinaryLocation));
    EXPECT_EQ(document->BuildItemWhereClause(toolsNode.get()),
              "  WHERE [Assets].[CategoryID] = " + N(category) + " AND [Assets].[LocationID] <> " +
                  N(deletedLocation) + " AND [Assets].[LocationID] <> " + N(disposedLocation));
}

TEST_F(ListQueriesTest, DateRanges) {
    // With 2021 as the range, `pot` and `sold` fall inside it and `chair` lies after its end.
    // `plain` is given no date, so it shows how empty dates are treated.
    Run(wxString::Format("UPDATE Assets SET [Date Purchased] = #3/15/2021# WHERE ID = %ld", pot));
    Run(wxString::Format("UPDATE Assets SET [Date Purchased] = #7/1/2022# WHERE ID = %ld", chair));
    Run(wxString::Format("UPDATE Assets SET [Date Purchased] = #3/20/2021# WHERE ID = %ld", sold));
    const ReportDateField purchased{0, "[Assets].[Date Purchased]"};
    // Both fields name the same column, so any difference in the results comes from the number
    // alone.
    const ReportDateField dateSold{683, "[Assets].[Date Purchased]"};
    const COleDateTime start(2021, 1, 1, 0, 0, 0), end(2021, 12, 31, 0, 0, 0);
    COleDateTime none;
    // A missing bound is recognised by its null status, so the status is set explicitly.
    none.SetStatus(COleDateTime::null);
    const wxString empty;
    CItemsSet set(Db());
    const wxString select = set.GetSelectSQL(false);

    // Both dates: the range, outside the special locations.
    wxString sql = document->BuildDateRangeSQL(purchased, set, start, end, false, nullptr, false, nullptr);
    EXPECT_EQ(sql, select + " WHERE [Assets].[Date Purchased] >= #1/1/2021# AND [Assets].[Date Purchased] <= "
                            "#12/31/2021#  AND [Assets].[LocationID] <> " +
                       N(deletedLocation) + " AND [Assets].[LocationID] <> " + N(disposedLocation));
    // `chair` is too late, `plain` has no date, and `sold` is in range but excluded by its
    // location.
    EXPECT_EQ(Ids(sql), std::set<long>({pot}));
    // "Date Sold" keeps the disposed items in.
    sql = document->BuildDateRangeSQL(dateSold, set, start, end, false, nullptr, false, nullptr);
    EXPECT_EQ(Ids(sql), std::set<long>({pot, sold}));
    // A null start: up to the end, empty dates included.
    sql = document->BuildDateRangeSQL(purchased, set, none, end, false, nullptr, false, nullptr);
    EXPECT_EQ(Ids(sql), std::set<long>({plain, pot}));
    // Neither date: the exclusions still make a valid statement.
    sql = document->BuildDateRangeSQL(purchased, set, none, none, false, nullptr, false, nullptr);
    EXPECT_EQ(Ids(sql), std::set<long>({plain, pot, chair}));
    // A node's items in a range: the condition sits between the room and its location.
    sql = document->BuildItemListDateRangeSQL(kitchenNode.get(), purchased, set, start, end, false, nullptr, false,
                                              nullptr);
    EXPECT_EQ(sql, select + "  WHERE [Assets].[RoomID] = " + N(kitchen) +
                       " AND [Assets].[Date Purchased] >= #1/1/2021# AND [Assets].[Date Purchased] <= #12/31/2021#  "
                       "AND [Assets].LocationID = " +
                       N(ordinaryLocation));
    EXPECT_EQ(Ids(sql), std::set<long>({pot}));
    sql = document->BuildItemListDateRangeSQL(toolsNode.get(), purchased, set, start, end, false, nullptr, false,
                                              nullptr);
    // The category also holds `chair` and `sold`: the range removes the first and the disposed
    // exclusion the second.
    EXPECT_EQ(Ids(sql), std::set<long>({pot}));
    // An empty type text behaves like a null one: `sold`, dated before the end, still stays out.
    sql = document->BuildItemListDateRangeSQL(nullptr, purchased, set, none, end, false, nullptr, false, &empty);
    EXPECT_EQ(Ids(sql), std::set<long>({plain, pot}));
}

} // namespace
} // namespace lists_test
