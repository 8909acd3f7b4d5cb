// The texts the nodes give (titles, clauses, statements), their item matches, their order in the
// trees and their tree items, without a data file but for the captions a user renamed.
#include "document/app/CollectApp.h"
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/NotebookNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "records/items/ItemsSet.h"
#include "tests/domain/navigation/FakeNavigationTree.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace testing_support {
namespace {

// Builds navigation nodes and compares the texts, matches and orders they give with expected
// values written out in full. The larger tests are tables: a row holds a factory and the expected
// answer, and a loop builds the node and asks it. Two fixtures supply the surroundings: one holds
// an application object with known IDs for the special locations, the other goes through a program
// data file because captions are loaded from its rows. Tests of tree items run on a
// FakeNavigationTree, whose stored items are read back after the node has written to them.
class NodeTextsTest : public ::testing::Test {
protected:
    // The numbers 3, 4 and 5 reappear literally in the expected clauses, such as "[LocationID] <>
    // 3", and as the IDs of the three special locations in the order test. Changing one here means
    // changing those as well.
    NodeTextsTest() {
        app.SetDeletedItemsLocationID(3);
        app.SetDisposedLocationID(4);
        app.SetNoLocationID(5);
    }
    // The factories pass no location IDs to the nodes, yet the clauses contain them, so the nodes
    // get them through the application's shared state. The object therefore has to exist, with its
    // IDs set, before a clause is built.
    CCollectApp app;
};

// Field captions as a user may have renamed them: the data file's caption rows, as the
// application loads them.
class NodeTitlesTest : public ProgramDataFileTest {
protected:
    // Writes the new names into the caption rows first and then has the application load them,
    // since an update of the rows alone would leave the captions already loaded as they were. The
    // name goes between single quotes as it is, so it must not contain an apostrophe.
    void Rename(const std::map<unsigned int, wxString>& renamed) {
        for (const auto& [captionId, name] : renamed)
            Run(wxString::Format("UPDATE FieldNames SET NewFieldName = '%s' WHERE ID = %u", name, captionId));
        // A failed ASSERT leaves this helper but not the test that called it. The caller then runs
        // on with the old captions, so the first message in the log is the one that counts.
        ASSERT_TRUE(app.LoadFieldCaptions()) << Messages();
    }
};

using NodeFactory = std::function<std::unique_ptr<CCoinCollObject>()>;
// Captures the arguments by value, so a factory stays valid after the row that made it and can
// build a fresh node on each call. The argument types are deduced from the call, which is why the
// tables spell out wxString("Red") or 7L: the constructor is chosen by those exact types.
template <class T, class... A> NodeFactory Make(A... args) {
    return [=] { return std::make_unique<T>(args...); };
}

// Three captions are replaced, and a title takes the caption unchanged, without forming a plural:
// caption 723 renamed to "Maker" gives "All Maker". The titles are compared to the character,
// including the blank at the end of "All Notebook Items ". The last two rows differ in the owner's
// name alone: an owner given with an empty name adds "[NO OWNER LOCATION]", while "Garage" adds
// nothing.
TEST_F(NodeTitlesTest, TitlesFollowTheNodeAndTheUsersFieldCaptions) {
    Rename({{723, "Maker"}, {724, "Finish"}, {706, "Guarantee Ends"}});
    struct Case {
        NodeFactory make;
        wxString title;
    } cases[] = {
        {Make<CQuery>(), "All Queries"},
        {Make<CQuery>(wxString("Stock"), wxString("SELECT * FROM Assets"), 1L), "Query: Stock"},
        {Make<CAllLocations>(), "All Locations"},
        {Make<CAllCategories>(), "All Categories"},
        {Make<CManufacturer>(NODE_ID_ALL), "All Maker"},
        {Make<CInsurer>(NODE_ID_ALL), "All Insurers"},
        {Make<CEmployee>(NODE_ID_ALL), "All Beneficiaries"},
        {Make<CDisposalMethod>(), "All Items with a Disposal Method"},
        {Make<CDisposalMethod>(wxString("Sold off"), 3L), "All Items with Disposal Method: Sold off"},
        {Make<CViewPurchases>(), "All Purchases"},
        {Make<CViewPurchases>(wxString("December, 2023")), "All Purchases: December, 2023"},
        {Make<CViewDepreciation>(wxString("12/31/2021")), "Depreciation12/31/2021"},
        {Make<CViewDepreciation>(), "All Items with Depreciation"},
        {Make<CExpireWarranties>(), "All Items with a Guarantee Ends"},
        {Make<CExpireWarranties>(wxString("May, 2024")), "All Guarantee Ends: May, 2024"},
        {Make<CExpireLeases>(wxString("May, 2024")), "All Leases Expiring: May, 2024"},
        {Make<CViewColor>(wxString("Red")), "All Items with Finish: Red"},
        {Make<CViewColor>(), "All Items with Finish defined"},
        {Make<CAuthor>(wxString("O'Neil")), "All Author/Creator: O'Neil"},
        {Make<CViewStatus>(), "All Items with a Status"},
        {Make<CViewAssignedTo>(wxString("Smith")), "All Items with Assigned To: Smith"},
        {Make<CViewInvoice>(), "All Items with an Invoice"},
        {Make<CViewAccountCode>(wxString("AC-1")), "All Items with Account Code: AC-1"},
        {Make<CViewNotebookType>(), "All Notebook Items "},
        {Make<CViewNotebookType>(wxString("Repair")), "All Notebook Items with the type: Repair"},
        {Make<CViewNotebookAssignee>(wxString("Smith")), "All Notebook Items with the Assignee:Smith"},
        {Make<CViewNotebookDueDate>(), "All Notebook Items with A Due Date"},
        {Make<CViewNotebookCompletedDate>(wxString("May, 2024")),
         "All Notebook Items with Completion Date: May, 2024"},
        {Make<CLocation>(wxString("Garage"), wxString(), 0L, wxString("G1"), wxString(), 9L), "Garage {G1}"},
        {Make<CRoom>(wxString("Kitchen"), 2L, CTreeItemRef(), 9L, wxString("K1"),
                     std::optional<wxString>("Garage")),
         "Kitchen {K1}"},
        {Make<CRoom>(wxString("Kitchen"), 2L, CTreeItemRef(), 9L, wxString("K1"),
                     std::optional<wxString>("")),
         "Kitchen {K1} [NO OWNER LOCATION]"},
    };
    // The nodes are built here, after Rename has loaded the captions. EXPECT lets the loop go on
    // after a mismatch, so one run shows each title that is off.
    for (const Case& c : cases)
        EXPECT_EQ(c.make()->GetTitle(), c.title);
    // Value nodes export into a table named after their title.
    EXPECT_EQ(CViewColor("Red").GetTableName(), "All Items with Finish: Red");
}

// Values are quoted for SQL with apostrophes doubled, so O'Neil becomes 'O''Neil'. A month becomes
// a range that is open at its end: "February, 2024" gives from 2/1/2024 up to but not including
// 3/1/2024, which covers the 29th without counting days, and "December, 2023" ends at 1/1/2024, in
// the next year. Depreciation nodes hold a full date instead and compare it for equality.
TEST_F(NodeTextsTest, ClausesAreTheTextsTheListsAndExportsBuildOn) {
    struct Case {
        NodeFactory make;
        // Passed on to GetWhereClause. The two rows for all insurers show its effect: 0 gives a
        // condition on the lookup table itself, [Insurers], and 1 gives one on the link column in
        // [Assets].
        int flag;
        wxString clause;
    } cases[] = {
        {Make<CInsurer>(NODE_ID_ALL), 0, " WHERE [Insurers].[InsurerID] > 0"},
        {Make<CInsurer>(NODE_ID_ALL), 1,
         " WHERE [Assets].[InsurerID] > 0 AND [Assets].[InsurerID] <> 1246576928"},
        {Make<CManufacturer>(7L), 0, " WHERE [Assets].[CompanyID] = 7"},
        {Make<CSet>(5L), 1,
         " WHERE ([Assets].[SetId] = 5 OR [Assets].[SetId2] = 5 OR [Assets].[SetId3] = 5) "},
        {Make<CSet>(NODE_ID_ALL), 1, " WHERE [Sets].[NameId] > 0;"},
        {Make<CAllLocations>(), 0,
         " WHERE [BrindleLocations].[LocationID] Is Not Null AND [BrindleLocations].[LocationID] <> 3 AND "
         "[BrindleLocations].[LocationID] <> 4 AND [BrindleLocations].[LocationID] <> 5"},
        {Make<CViewColor>(wxString("Light Blue")), 1, " WHERE [Assets].[Color] = 'Light Blue'"},
        {Make<CAuthor>(wxString("O'Neil")), 1, " WHERE [Assets].[Author] = 'O''Neil'"},
        {Make<CViewYear>(), 0, " WHERE [Assets].[YearMade] Is Not Null"},
        {Make<CViewStatus>(), 0, " WHERE [Assets].[Status] <> ''"},
        // Months end before the first of the next month, so the whole last day is in.
        {Make<CViewPurchases>(wxString("December, 2023")), 0,
         " WHERE [Assets].[Date Purchased] >= #12/1/2023# AND [Assets].[Date Purchased] < #1/1/2024# AND "
         "[Assets].[LocationID] <> 3 AND [Assets].[LocationID] <> 4"},
        {Make<CViewSales>(wxString("February, 2024")), 0,
         " WHERE [Assets].[Date Sold] >= #2/1/2024# AND [Assets].[Date Sold] < #3/1/2024#"},
        {Make<CViewDisposals>(), 0,
         " WHERE [Assets].[PlacedOutService] Is Not Null AND [Assets].[LocationID] <> 3"},
        {Make<CViewPurchases>(), 0,
         " WHERE ([Assets].[DealerId] > 0 OR [Assets].[Date Purchased] Is Not Null) AND "
         "[Assets].[LocationID] <> 3 "
         "AND [Assets].[LocationID] <> 4"},
        {Make<CViewDepreciation>(wxString("12/31/2021")), 0,
         " WHERE [DepreciationInfo].[EndDate] = #12/31/2021#"},
        {Make<CViewDepreciation>(), 0, " WHERE [DepreciationInfo].[EndDate] Is Not Null"},
        {Make<CViewNotebookType>(wxString("Owner's Manual")), 0,
         " WHERE [NotebookItems].[Type] = 'Owner''s Manual' AND [NotebookItems].ParentItemID NOT IN (SELECT "
         "ID FROM "
         "[Assets] WHERE LocationID = 3) AND [NotebookItems].ParentItemID NOT IN (SELECT ID FROM [Assets] "
         "WHERE "
         "LocationID = 4)"},
        {Make<CViewNotebookType>(), 0,
         " WHERE [NotebookItems].ParentItemID NOT IN (SELECT ID FROM [Assets] WHERE LocationID = 3) AND "
         "[NotebookItems].ParentItemID NOT IN (SELECT ID FROM [Assets] WHERE LocationID = 4)"},
        {Make<CViewNotebookDueDate>(wxString("February, 2024")), 0,
         " WHERE [NotebookItems].[DueDate] >= #2/1/2024# AND [NotebookItems].[DueDate] < #3/1/2024# AND "
         "[NotebookItems].[CompletionDate] IS NULL  AND [NotebookItems].ParentItemID NOT IN (SELECT ID FROM "
         "[Assets] "
         "WHERE LocationID = 3) AND [NotebookItems].ParentItemID NOT IN (SELECT ID FROM [Assets] WHERE "
         "LocationID = 4)"},
        // A month text that does not parse stands for its whole branch.
        {Make<CViewSales>(wxString("not a month")), 0,
         " WHERE ([Assets].[CustomerId] > 0 OR [Assets].[Date Sold] Is Not Null) AND [Assets].[LocationID] "
         "<> 3 AND "
         "[Assets].[LocationID] <> 4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.make()->GetWhereClause(c.flag), c.clause);

    // The FROM texts: the disposal method, Invoice and disposals keep the disposed items.
    const wxString deletedOnly = " AND [Assets].[LocationID] <> 3";
    // Location 3 holds deleted items and 4 disposed ones. An item at location 4 passes the shorter
    // condition but not this one. The conditions are compared as text, so the order, 3 before 4,
    // matters too.
    const wxString both = deletedOnly + " AND [Assets].[LocationID] <> 4";
    EXPECT_EQ(CDisposalMethod("Sold off", 6).GetFromClause(),
              wxString(ITEM_JOIN_CHAIN) + " WHERE ([Assets].[DisposalMethod] = 6)" + deletedOnly);
    EXPECT_EQ(CViewInvoice("A1").GetFromClause(),
              wxString(ITEM_JOIN_CHAIN) + " WHERE [Assets].[Invoice] = 'A1'" + deletedOnly);
    EXPECT_EQ(CViewColor("A1").GetFromClause(),
              wxString(ITEM_JOIN_CHAIN) + " WHERE [Assets].[Color] = 'A1'" + both);
    // The group condition here has no blank after its closing bracket, whereas GetWhereClause(1)
    // for the same node ends with one. The FROM text is therefore not just the join chain with
    // that clause appended.
    EXPECT_EQ(CSet(5).GetFromClause(),
              wxString(ITEM_JOIN_CHAIN) +
                  " WHERE ([Assets].[SetId] = 5 OR [Assets].[SetId2] = 5 OR [Assets].[SetId3] = 5)" + both);
    // The node for all manufacturers reads its lookup table alone: no join chain, no condition.
    EXPECT_EQ(CManufacturer(NODE_ID_ALL).GetFromClause(), "Manufacturers");
    // Notebook nodes put their own WHERE clause straight behind the table name. The expected text
    // is built from GetWhereClause, so this line checks that the two agree, and the wording of the
    // clause is checked in the table above.
    EXPECT_EQ(CViewNotebookAssignee().GetFromClause(),
              "NotebookItems" + CViewNotebookAssignee().GetWhereClause(0));
    EXPECT_EQ(CViewNotebookAssignee().GetTableName(), "NotebookItems");
}

// The list mixes nodes that should react to the flag with near misses. CManufacturer(7L) shows
// that the class alone is not enough, and CSet(NODE_ID_ALL) that the ID alone is not enough
// either.
TEST_F(NodeTextsTest, OnlyLookupAllNodesAnswerTheTwoFlagsDifferently) {
    const NodeFactory nodes[] = {
        Make<CManufacturer>(NODE_ID_ALL),
        Make<CInsurer>(NODE_ID_ALL),
        Make<CCustomer>(NODE_ID_ALL),
        Make<CEmployee>(NODE_ID_ALL),
        Make<CVehicle>(NODE_ID_ALL),
        Make<CDealer>(NODE_ID_ALL),
        Make<CManufacturer>(7L),
        Make<CViewAssignedToCustomer>(),
        Make<CSet>(NODE_ID_ALL),
        Make<CDisposalMethod>(),
        Make<CViewColor>(),
        Make<CViewPurchases>(),
        Make<CViewNotebookType>(),
        Make<CQuery>(wxString("q"), wxString("SELECT 1"), 1L),
        Make<CAllLocations>(),
    };
    // The checks inside the loop run just for nodes whose two clauses differ. Without this count
    // the test would also pass if no node reacted to the flag at all.
    int differing = 0;
    for (const NodeFactory& make : nodes) {
        const auto node = make();
        if (node->GetWhereClause(0) != node->GetWhereClause(1)) {
            ++differing;
            EXPECT_NE(dynamic_cast<CLookupEntityNode*>(node.get()), nullptr);
            EXPECT_EQ(node->GetID(), NODE_ID_ALL);
        }
    }
    EXPECT_EQ(differing, 6); // the six entity tables' all nodes
}

// Asks two questions of the same row. The answers differ for an assigned-to value with another
// person and for a saved query, where the record does not match but the item does.
// LINK_ID_SENTINEL counts as no link for CEmployee but as a match for CDealer, so the two cannot
// share one test of the column. A group node looks at m_SetId here, although its SQL clause covers
// three columns.
TEST_F(NodeTextsTest, ItemMatchesReadTheNodesColumnOfTheItem) {
    struct Case {
        const char* label;
        NodeFactory make;
        // Changes at most one column of a new row; the other columns keep what the CItemsSet
        // constructor gave them. The saved query and the date node get an untouched row, so their
        // answers do not depend on a column set here.
        std::function<void(CItemsSet&)> set;
        bool matchesRecord;
        bool matchesItem;
    };
    const Case cases[] = {
        {"all employees, none", Make<CEmployee>(NODE_ID_ALL),
         [](CItemsSet& r) { r.m_AssignedToEmployee = 0; }, false, false},
        {"all employees, empty column", Make<CEmployee>(NODE_ID_ALL),
         [](CItemsSet& r) { r.m_AssignedToEmployee = LINK_ID_SENTINEL; }, false, false},
        {"all employees, one", Make<CEmployee>(NODE_ID_ALL), [](CItemsSet& r) { r.m_AssignedToEmployee = 4; },
         true, true},
        {"all dealers, negative", Make<CDealer>(NODE_ID_ALL), [](CItemsSet& r) { r.m_DealerId = -3; }, false,
         false},
        {"all dealers, empty column", Make<CDealer>(NODE_ID_ALL),
         [](CItemsSet& r) { r.m_DealerId = LINK_ID_SENTINEL; }, true, true},
        {"group 5 as first group", Make<CSet>(5L), [](CItemsSet& r) { r.m_SetId = 5; }, true, true},
        {"group 5 only as second group", Make<CSet>(5L), [](CItemsSet& r) { r.m_SetId2 = 5; }, false, false},
        {"status value, other case", Make<CViewStatus>(wxString("In Use")),
         [](CItemsSet& r) { r.m_Status = "in use"; }, true, true},
        {"status value, trailing blank", Make<CViewStatus>(wxString("In Use")),
         [](CItemsSet& r) { r.m_Status = "In Use "; }, false, false},
        {"color folder, empty", Make<CViewColor>(), [](CItemsSet& r) { r.m_Color = ""; }, false, false},
        {"assigned-to value, another person", Make<CViewAssignedTo>(wxString("Smith")),
         [](CItemsSet& r) { r.m_PresentLocation = "Jones"; }, false, true},
        {"saved query", Make<CQuery>(wxString("q"), wxString("SELECT 1"), 1L), [](CItemsSet&) {}, false,
         true},
        {"date node", Make<CViewSales>(wxString("May, 2024")), [](CItemsSet&) {}, true, true},
        {"location", Make<CLocation>(wxString("Home"), wxString(), 0L, wxString(), wxString(), 9L),
         [](CItemsSet& r) { r.m_LocationID = 9; }, true, true},
        {"another location", Make<CLocation>(wxString("Home"), wxString(), 0L, wxString(), wxString(), 9L),
         [](CItemsSet& r) { r.m_LocationID = 8; }, false, false},
    };
    for (const Case& c : cases) {
        // Two expected booleans would not tell which row failed; the label in the trace does.
        SCOPED_TRACE(c.label);
        // A new row for each case keeps a column set by one case from deciding the next. It is
        // built on a null pointer and filled by hand, so no records are read.
        CItemsSet row(nullptr);
        c.set(row);
        const auto node = c.make();
        EXPECT_EQ(node->MatchesRecord(row), c.matchesRecord);
        EXPECT_EQ(node->MatchesItem(row), c.matchesItem);
    }
    // A room belongs to its location: the room and the location must both match.
    CLocation home("Home", wxString(), 0, wxString(), wxString(), 9);
    // The room gets ID 2 and its location has ID 9. A row with room 2 and location 8 fails
    // although the room's own ID fits; changing nothing but the location to 9 makes it match. The
    // room is reached through FindRoom on its location, which also serves as its owner.
    home.AddRoom(CTreeItemRef(), 2, "Kitchen", wxString(), false, true);
    CItemsSet row(nullptr);
    row.m_RoomID = 2;
    row.m_LocationID = 8;
    EXPECT_FALSE(home.FindRoom(2)->MatchesRecord(row));
    row.m_LocationID = 9;
    EXPECT_TRUE(home.FindRoom(2)->MatchesRecord(row));
    EXPECT_TRUE(home.FindRoom(2)->IsOwnedBy(&home));
    EXPECT_EQ(home.FindRoom(2)->GetOwner(), &home);
}

// An ID of 0 means no menu. Folder nodes built without a value give 0, and so do CAuthor and
// CManufacturer with one, so a value does not by itself bring a menu. Condition and status share
// 388. The IDs are plain numbers here, so renumbering a menu has to be followed in this table.
TEST_F(NodeTextsTest, ContextMenusBelongToValueNodesOnly) {
    const std::pair<NodeFactory, int> cases[] = {
        {Make<CViewColor>(wxString("Red")), 385},
        {Make<CViewYear>(wxString("1990")), 386},
        {Make<CViewMadeOf>(wxString("Iron")), 387},
        {Make<CViewCondition>(wxString("Good")), 388},
        {Make<CViewStatus>(wxString("New")), 388},
        {Make<CViewAssignedTo>(wxString("Smith")), 419},
        {Make<CViewSection>(wxString("A")), 465},
        {Make<CAuthor>(wxString("O'Neil")), 0},
        {Make<CViewColor>(), 0},
        {Make<CViewStatus>(), 0},
        {Make<CManufacturer>(7L), 0},
    };
    for (const auto& [make, menu] : cases)
        EXPECT_EQ(make()->GetContextMenuId(), menu);
}

// The kind of location is compared before the name: "Deleted Items" would come before "Zoo" by its
// letters but is sorted behind it, after "NO LOCATION" and "Disposed Assets". Among ordinary
// locations case is ignored; by character codes "Zoo" would come before "attic", as capitals have
// the lower codes.
TEST_F(NodeTextsTest, TreesOrderSpecialLocationsLastAndMonthsNewestFirst) {
    CLocation deleted("Deleted Items", wxString(), CLocation::LOCATION_TYPE_DELETED, wxString(), wxString(),
                      3);
    CLocation disposed("Disposed Assets", wxString(), CLocation::LOCATION_TYPE_DISPOSED, wxString(),
                       wxString(), 4);
    CLocation none("NO LOCATION", wxString(), CLocation::LOCATION_TYPE_NO_LOCATION, wxString(), wxString(),
                   5);
    CLocation attic("attic", wxString(), 0, wxString(), wxString(), 6);
    CLocation zoo("Zoo", wxString(), 0, wxString(), wxString(), 7);
    EXPECT_LT(CompareTreeNodes(&zoo, &none), 0);
    EXPECT_LT(CompareTreeNodes(&none, &disposed), 0);
    EXPECT_LT(CompareTreeNodes(&disposed, &deleted), 0);
    EXPECT_GT(CompareTreeNodes(&deleted, &attic), 0);
    EXPECT_LT(CompareTreeNodes(&attic, &zoo), 0); // without regard to case
    // A missing node compares as equal rather than being read, so the result 0 does not prove that
    // two nodes are the same.
    EXPECT_EQ(CompareTreeNodes(&attic, nullptr), 0);
    CAllLocations all;
    EXPECT_EQ(all.Compare(&attic), 1);

    // A negative result puts the node nearer the top. May 2024 comes before March 2024, which the
    // alphabet would reverse, and December 2023 comes after both, so the year counts before the
    // month. A text that is no month goes behind the ones that parse.
    CViewPurchases may("May, 2024"), march("March, 2024"), lastYear("December, 2023"), again("May, 2024"),
        broken("no month");
    EXPECT_LT(may.Compare(&march), 0);
    EXPECT_LT(march.Compare(&lastYear), 0);
    EXPECT_GT(lastYear.Compare(&may), 0);
    EXPECT_EQ(may.Compare(&again), 0);
    EXPECT_LT(lastYear.Compare(&broken), 0);
    // Depreciation nodes have no order among themselves: two different dates give 0, and a sort
    // leaves their sequence open.
    CViewDepreciation first("12/1/2021"), last("12/31/2021");
    EXPECT_EQ(first.Compare(&last), 0);
}

TEST_F(NodeTextsTest, NodesAndTheirTreeItems) {
    FakeNavigationTree tree;
    CViewColor node("Red");
    EXPECT_EQ(node.GetState(), 0);
    EXPECT_FALSE(node.GetTreeItem().IsSet());

    // AddChild appends, AddFirstChild goes to the front and InsertChildAfter goes behind the given
    // item. So "plain, image" becomes "first, plain, image" and then "first, after first, plain,
    // image". The references taken earlier still reach their items after these insertions.
    const CTreeItemRef root(tree.InsertItem("root", TVI_ROOT, TVI_LAST), &tree);
    const CTreeItemRef plain = root.AddChild("plain");
    const CTreeItemRef withImage = root.AddChild("image", 5);
    const CTreeItemRef first = root.AddFirstChild("first");
    root.InsertChildAfter("after first", first.GetItem());
    EXPECT_EQ(tree.Texts(root.GetItem()), (std::vector<wxString>{"first", "after first", "plain", "image"}));
    // Without an image argument the item stores -1; a given image serves for the normal and the
    // selected state alike.
    EXPECT_EQ(tree.At(plain.GetItem()).image, -1);
    EXPECT_EQ(tree.At(withImage.GetItem()).image, 5);
    EXPECT_EQ(tree.At(withImage.GetItem()).selectedImage, 5);

    // SetNames shows "name (extra )" on the item; Rename changes the name, not the item.
    CLocation garage("Garage", wxString(), 0, "G1", wxString(), 9);
    // The item has to be attached before SetNames, because SetNames writes the text to the node's
    // current item. The item shows "Garage (G1 )" while the title is "Garage {G1}", so neither
    // text can stand in for the other. An empty extra name drops the brackets as well.
    garage.SetTreeItem(plain);
    garage.SetNames("Garage", "notes", "G1", "BC-7");
    EXPECT_EQ(tree.At(plain.GetItem()).text, "Garage (G1 )");
    EXPECT_EQ(garage.GetBarcode(), "BC-7");
    EXPECT_EQ(garage.GetTitle(), "Garage {G1}");
    garage.SetNames("Garage", "notes", wxString(), wxString());
    EXPECT_EQ(tree.At(plain.GetItem()).text, "Garage");
    garage.Rename("Barn");
    EXPECT_EQ(garage.GetName(), "Barn");
    EXPECT_EQ(tree.At(plain.GetItem()).text, "Garage");

    // A base node: FROM follows the table name, delete changes nothing.
    CDisposalsFolder folder;
    folder.Rename("x");
    EXPECT_EQ(folder.GetFromClause(), "x");
    EXPECT_TRUE(folder.DeleteEntry());

    // A room put into a copy of the tree keeps the item of the main tree.
    CLocation home("Home", wxString(), 0, wxString(), wxString(), 1);
    home.SetTreeItem(root);
    // Given a parent item that is set, the room gets an item of its own in the main tree, and the
    // last check of the test finds that parent expanded. The earlier test passes an empty
    // reference instead and needs no tree.
    home.AddRoom(root, 2, "Kitchen", "K1", true, true);
    CRoom* room = home.FindRoom(2);
    // Taken before the room goes into the copy, as the later check needs the old handle to show
    // that InsertIntoTree did not replace it.
    const TreeItemHandle mainItem = room->GetTreeItem().GetItem();
    FakeNavigationTree copy;
    // Has to be set before the insertion, since the state image is expected on the item right
    // after it. The value 0x1000 is state image 1, as a tree view keeps that index from bit 12
    // upwards.
    copy.stateImages = true;
    room->InsertIntoTree(copy, nullptr);
    // ASSERT rather than EXPECT, because the next lines read roots[0]. The null parent makes the
    // room a root item of the copy.
    ASSERT_EQ(copy.roots.size(), 1u);
    EXPECT_EQ(copy.At(copy.roots[0]).data, room);
    EXPECT_EQ(copy.At(copy.roots[0]).state & TVIS_STATEIMAGEMASK, 0x1000u);
    EXPECT_EQ(room->GetTreeItem().GetItem(), mainItem);
    EXPECT_TRUE(tree.At(root.GetItem()).expanded);
}

// An empty result means the text is not handed on. One closing semicolon and blanks at the end are
// dropped, while blanks in front stay. A semicolon inside quotes, as in 'a;b', does not end the
// statement, but a second statement behind one refuses the whole text. The word SELECT in a
// leading comment does not count: the DELETE below it decides.
TEST_F(NodeTextsTest, OnlyASingleSelectIsHandedOnAsAListStatement) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT * FROM Assets WHERE Color = 'Red';", "SELECT * FROM Assets WHERE Color = 'Red'"},
        {"  select * from Assets WHERE Color = 'a;b'  ", "  select * from Assets WHERE Color = 'a;b'"},
        {"DELETE * FROM Assets", ""},
        {"UPDATE Assets SET Color = 'x'", ""},
        {"DROP TABLE Assets;", ""},
        {"SELECT * FROM Assets; DELETE * FROM Assets", ""},
        {"-- SELECT\nDELETE * FROM Assets", ""},
        {"", ""},
    };
    for (const auto& [text, statement] : cases)
        EXPECT_EQ(CQuery("q", text, 1).GetListStatement(), statement) << text;
}

} // namespace
} // namespace testing_support
