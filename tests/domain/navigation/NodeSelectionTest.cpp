// Each node kind's FROM and WHERE texts run on a real data file and select exactly its items.
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/NotebookNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "tests/domain/navigation/NavigationFixture.h"

#include <functional>
#include <memory>

namespace testing_support {
namespace {

using Names = std::set<std::string>;

class NodeSelectionTest : public NavigationDataFileTest {};

// Says how a case turns its node's texts into a full statement. The forms differ in who supplies
// the location exclusions: with a FROM text the node must bring them itself, while the WHERE forms
// have them appended by the test.
enum class Query {
    ItemsFrom,             // "SELECT ... FROM " + GetFromClause(): the export's text
    ItemsWhere,            // the item list's text: [Assets] + GetWhereClause(1) + both special exclusions
    ItemsWhereDeletedOnly, // the list of the disposals and sales: only the deleted items left out
    NotebookFrom,          // "SELECT Description FROM " + GetFromClause()
    OwnTable,              // the node's own table + GetWhereClause(0)
};

// One row of the table: how to build a node, which statement to form from it and the names that
// statement must return. The names are a set, so the order of the rows does not matter.
struct Case {
    const char* label;
    // A factory and not a finished node, so each node is built inside the loop, under the trace of
    // its own label, and is destroyed before the next case.
    std::function<std::unique_ptr<CCoinCollObject>()> make;
    Query query;
    Names expected;
    // The start of a SELECT without its WHERE, needed only by the OwnTable cases; the others leave
    // it null and must not read it.
    const char* ownTable = nullptr;
};

// The expected names show the limits as well as the matches. A purchase stamped 11:30 PM on
// December 31 must fall in "December, 2023", so a range that stopped at midnight at the start of
// the 31st would lose "pot". The empty result for audits in "March, 2024" shows that a stamp from
// the evening of February 29 does not spill into the next month.
TEST_F(NodeSelectionTest, EachNodeKindSelectsExactlyItsItemsOnTheDataFile) {
    // Each lambda returns a pointer to its own node class. Wrapping it in this function type
    // converts the result to the common base pointer, so that different node kinds fit in one
    // table.
    auto node = [](auto make) { return std::function<std::unique_ptr<CCoinCollObject>()>(make); };
    // Lambdas for row nodes capture by reference because they read the row IDs that the fixture
    // holds as members; those that use only constants or literal texts capture nothing.
    const std::vector<Case> cases = {
        // Lookup row nodes: the items of one row, outside the deleted and disposed locations.
        {"manufacturer row",
         node([&] { return std::make_unique<CManufacturer>(acme); }),
         Query::ItemsFrom,
         {"pot"}},
        {"insurer row", node([&] { return std::make_unique<CInsurer>(insurer); }), Query::ItemsFrom, {"pot"}},
        {"customer row",
         node([&] { return std::make_unique<CCustomer>(customer); }),
         Query::ItemsFrom,
         {"sold"}},
        {"employee row",
         node([&] { return std::make_unique<CEmployee>(employee); }),
         Query::ItemsFrom,
         {"pot"}},
        {"vehicle row", node([&] { return std::make_unique<CVehicle>(vehicle); }), Query::ItemsFrom, {"pot"}},
        {"dealer row", node([&] { return std::make_unique<CDealer>(dealer); }), Query::ItemsFrom, {"pot"}},
        {"group row, any of the three columns",
         node([&] { return std::make_unique<CSet>(group); }),
         Query::ItemsFrom,
         {"pot", "sold"}},
        {"group row, list",
         node([&] { return std::make_unique<CSet>(group); }),
         Query::ItemsWhere,
         {"pot", "sold"}},
        {"disposal method row keeps the disposed items",
         node([&] { return std::make_unique<CDisposalMethod>("Sold off", method); }),
         Query::ItemsFrom,
         {"disposed"}},
        // All nodes: items with any such row (Null references and the empty-column value left out).
        {"all manufacturers, items",
         node([] { return std::make_unique<CManufacturer>(NODE_ID_ALL); }),
         Query::ItemsWhere,
         {"pot"}},
        {"all beneficiaries, items",
         node([] { return std::make_unique<CEmployee>(NODE_ID_ALL); }),
         Query::ItemsWhere,
         {"pot"}},
        {"all insurers, own table",
         node([] { return std::make_unique<CInsurer>(NODE_ID_ALL); }),
         Query::OwnTable,
         {"Shield"},
         "SELECT InsurerName FROM Insurers"},
        {"all locations",
         node([] { return std::make_unique<CAllLocations>(); }),
         Query::OwnTable,
         {"Home"},
         "SELECT LocationName FROM BrindleLocations"},
        {"all categories",
         node([] { return std::make_unique<CAllCategories>(); }),
         Query::OwnTable,
         {"Tools"},
         "SELECT CategoryName FROM Categories"},
        // A saved query: its items, outside the special locations.
        {"saved query",
         node([] {
             // The text ends in a semicolon, which would end the statement early if it were
             // carried unchanged into the middle of a larger one. The case passes only if the
             // node's FROM text still works after the test's own SELECT.
             return std::make_unique<CQuery>("Blue", "SELECT * FROM Assets WHERE Color = 'Light Blue';", 1);
         }),
         Query::ItemsFrom,
         {"pot", "nowhere"}},
        // Date folders and months; a stamp late on the last day of the month belongs to it.
        {"purchases folder: dealer or date",
         node([] { return std::make_unique<CViewPurchases>(); }),
         Query::ItemsFrom,
         {"pot"}},
        {"purchases December 2023, 11:30 PM on the 31st",
         node([] { return std::make_unique<CViewPurchases>("December, 2023"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"sales folder", node([] { return std::make_unique<CViewSales>(); }), Query::ItemsFrom, {"sold"}},
        {"sales month lists the disposed sale",
         node([] { return std::make_unique<CViewSales>("February, 2024"); }),
         Query::ItemsWhereDeletedOnly,
         {"sold", "disposed"}},
        {"disposals folder",
         node([] { return std::make_unique<CViewDisposals>(); }),
         Query::ItemsFrom,
         {"disposed"}},
        {"disposals March 2024, 4:15 PM on the 31st",
         node([] { return std::make_unique<CViewDisposals>("March, 2024"); }),
         Query::ItemsFrom,
         {"disposed"}},
        {"warranties February 2024, leap day",
         node([] { return std::make_unique<CExpireWarranties>("February, 2024"); }),
         Query::ItemsFrom,
         {"sold"}},
        {"leases folder: customer or lease",
         node([] { return std::make_unique<CExpireLeases>(); }),
         Query::ItemsFrom,
         {"pot", "sold"}},
        {"leases February 2024",
         node([] { return std::make_unique<CExpireLeases>("February, 2024"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"audited February 2024, evening of the 29th",
         node([] { return std::make_unique<CViewLastAudited>("February, 2024"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"audited in another month",
         node([] { return std::make_unique<CViewLastAudited>("March, 2024"); }),
         Query::ItemsFrom,
         {}},
        // Distinct values: the engine's case-insensitive equality; blanks count.
        {"color value, any letter case",
         node([] { return std::make_unique<CViewColor>("Light Blue"); }),
         Query::ItemsFrom,
         {"pot", "nowhere"}},
        {"status value, trailing blank differs",
         node([] { return std::make_unique<CViewStatus>("In Use"); }),
         Query::ItemsFrom,
         {"pot", "sold"}},
        {"status folder: non-empty only",
         node([] { return std::make_unique<CViewStatus>(); }),
         Query::ItemsWhere,
         {"pot", "sold", "nowhere"}},
        {"year folder: an empty text counts",
         node([] { return std::make_unique<CViewYear>(); }),
         Query::ItemsFrom,
         {"pot"}},
        {"author with an apostrophe",
         node([] { return std::make_unique<CAuthor>("O'Neil"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"invoice with a semicolon",
         node([] { return std::make_unique<CViewInvoice>("INV; 7"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"invoice folder keeps the disposed",
         node([] { return std::make_unique<CViewInvoice>(); }),
         Query::ItemsFrom,
         {"pot", "disposed"}},
        {"assigned to value",
         node([] { return std::make_unique<CViewAssignedTo>("Smith"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"condition value",
         node([] { return std::make_unique<CViewCondition>("good"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"made of folder", node([] { return std::make_unique<CViewMadeOf>(); }), Query::ItemsFrom, {"pot"}},
        {"section value",
         node([] { return std::make_unique<CViewSection>("Garden"); }),
         Query::ItemsFrom,
         {"pot"}},
        {"account code folder",
         node([] { return std::make_unique<CViewAccountCode>(); }),
         Query::ItemsFrom,
         {"pot"}},
        // Notebook entries: never those of items in the deleted or disposed locations.
        {"notebook types folder",
         node([] { return std::make_unique<CViewNotebookType>(); }),
         Query::NotebookFrom,
         {"manual", "fixed", "blank"}},
        {"notebook type with an apostrophe",
         node([] { return std::make_unique<CViewNotebookType>("Owner's Manual"); }),
         Query::NotebookFrom,
         {"manual"}},
        {"notebook assignee folder",
         node([] { return std::make_unique<CViewNotebookAssignee>(); }),
         Query::NotebookFrom,
         {"manual", "fixed"}},
        {"notebook assignee",
         node([] { return std::make_unique<CViewNotebookAssignee>("Smith"); }),
         Query::NotebookFrom,
         {"manual"}},
        {"uncompleted, due December 2024 at 10 PM on the 31st",
         node([] { return std::make_unique<CViewNotebookDueDate>("December, 2024"); }),
         Query::NotebookFrom,
         {"manual"}},
        {"uncompleted folder",
         node([] { return std::make_unique<CViewNotebookDueDate>(); }),
         Query::NotebookFrom,
         {"manual"}},
        {"completed February 2024",
         node([] { return std::make_unique<CViewNotebookCompletedDate>("February, 2024"); }),
         Query::NotebookFrom,
         {"fixed"}},
        {"completed folder",
         node([] { return std::make_unique<CViewNotebookCompletedDate>(); }),
         Query::NotebookFrom,
         {"fixed"}},
    };
    // Every case goes through the same steps: build the node, form the statement, run it and
    // compare the names. The cases only read, so none depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<CCoinCollObject> n = c.make();
        wxString sql;
        switch (c.query) {
        case Query::ItemsFrom:
            // Nothing is appended, since the FROM text already carries the node's conditions. The
            // column is qualified with its table so that it stays unambiguous if the node's text
            // brings in another table.
            sql = "SELECT [Assets].[DescriptiveName] FROM " + n->GetFromClause();
            break;
        case Query::ItemsWhere:
            // The node's text must already open a WHERE, as the filter only continues it. An "all"
            // node, such as all manufacturers, answers here with items and not with lookup rows,
            // because the argument is 1 and not 0.
            sql = "SELECT DescriptiveName FROM [Assets]" + n->GetWhereClause(1) +
                  navigation.GetSpecialLocationFilter();
            break;
        case Query::ItemsWhereDeletedOnly:
            // Leaves items in the disposed location in the result. For sales in "February, 2024"
            // this gives "sold" and "disposed", while the sales folder, run through its FROM text,
            // gives "sold" alone.
            sql = "SELECT DescriptiveName FROM [Assets]" + n->GetWhereClause(1) +
                  " AND [Assets].[LocationID] <> " + wxString::Format("%ld", deletedLocation);
            break;
        case Query::NotebookFrom:
            // Notebook nodes select entries and not items, so the column read is the entry's
            // description; the expected names are therefore texts such as "manual" and "fixed".
            sql = "SELECT Description FROM " + n->GetFromClause();
            break;
        case Query::OwnTable:
            // With argument 0 the node's condition applies to its own lookup table. For all
            // insurers it follows "SELECT InsurerName FROM Insurers" and must leave "Shield". The
            // name column differs by table, but Names reads the first column whatever it is
            // called.
            sql = c.ownTable + n->GetWhereClause(0);
            break;
        }
        // Added once the statement is complete, so a failure shows both the label and the exact
        // SQL that ran.
        SCOPED_TRACE(sql.utf8_string());
        // A mismatch is recorded without ending the test, so one run reports every case that
        // selects the wrong names.
        EXPECT_EQ(Names(sql), c.expected);
    }
    // Checked once after the loop: building the nodes and running their statements must not have
    // put any message before the user.
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// A room's text is a complete SELECT, unlike the item nodes' WHERE texts above, which need a
// SELECT in front. It can therefore be wrapped in parentheses and counted as a subquery.
TEST_F(NodeSelectionTest, RoomStatementOfALoadedLocationSelectsTheRoomsItems) {
    CLocationMgr manager(app, lookups);
    // The locations must be loaded before the lookup by ID below can find Home, so a failed load
    // ends the test here.
    ASSERT_TRUE(manager.LoadLocations());
    CLocation* home = manager.FindLocation(ordinaryLocation);
    ASSERT_NE(home, nullptr);
    // The room is added by hand with the ID of the fixture's kitchen row, so that the statement
    // built from it matches items that really refer to that room.
    home->AddRoom(CTreeItemRef(), kitchen, "Kitchen", "K1", false, true);
    // A size of exactly one shows that loading the locations did not bring in rooms by itself, and
    // it makes the call to front below valid.
    ASSERT_EQ(home->GetRooms().size(), 1u);
    const wxString roomStatement = home->GetRooms().front()->GetWhereClause(1);
    // The whole statement of the room: its items wherever they are (pot, and trashed).
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM (" + roomStatement + ")"), 2) << roomStatement.utf8_string();
}

} // namespace
} // namespace testing_support
