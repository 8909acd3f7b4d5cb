/*
 * Exercises category deletion, room deletion and the filling of the notebook and attachment lists
 * against a data file. A test seeds rows, calls the lookups object, then checks the tables with
 * SQL and, where they matter, the category cache, the tree or the location nodes. Fakes are hooked
 * into the lookup caches as plain pointers, so a test that sets one puts it back to null before
 * its local fake is destroyed.
 */
#include "tests/records/lookups/LookupTestDoubles.h"
#include "tests/records/lookups/LookupsDataFile.h"

#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/NotebookItemSet.h"

using namespace testing_support;

namespace {

class LookupMaintenanceTest : public LookupsDataFileTest {
protected:
    // The highest ID is taken for the row just added, which holds as long as new keys grow and
    // nothing else is inserted in between.
    long ItemWith(long locationId, const wxString& column, long value) {
        AddItem(locationId, column, value);
        return Scalar("SELECT MAX(ID) FROM Assets");
    }
    long Column(long itemId, const wxString& column) {
        return Scalar(wxString::Format("SELECT [%s] FROM Assets WHERE ID = %ld", column, itemId));
    }
};

TEST_F(LookupMaintenanceTest, DeletedCategoryTakesAllItsItemsToTheDeletedItemsLocation) {
    Run("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
    const long tools = Scalar("SELECT CategoryID FROM Categories");
    const long a = ItemWith(ordinaryLocation, "CategoryID", tools);
    // This item is already out of the ordinary location and is still expected to move: a category
    // delete picks items by category alone, whatever their location.
    const long b = ItemWith(disposedLocation, "CategoryID", tools);
    // A control item whose category key differs by one; it must stay where it is.
    const long other = ItemWith(ordinaryLocation, "CategoryID", tools + 1);
    // Loaded after the insert so that the cache holds the category; otherwise the check for an
    // empty cache at the end would prove nothing.
    lookups.LoadCategoryList();
    FakeCategoryTree tree;
    lookups.GetLookupCaches().categoryTree = &tree;

    EXPECT_TRUE(lookups.DeleteCategory(tools)) << Messages();
    for (long item : {a, b}) {
        EXPECT_EQ(Column(item, "LocationID"), deletedLocation);
        // The reference is reset to 0, so no moved item points at a category that is gone.
        EXPECT_EQ(Column(item, "CategoryID"), 0);
    }
    EXPECT_EQ(Column(other, "LocationID"), ordinaryLocation);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Categories"), 0);
    // All three items remain, since the delete relocates items and does not remove their rows.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), 3);
    EXPECT_TRUE(lookups.GetLookupCaches().categories.empty());
    EXPECT_EQ(tree.removed, std::vector<long>{tools});
    // The tree is a local of this test, so the caches must not keep its address.
    lookups.GetLookupCaches().categoryTree = nullptr;
}

TEST_F(LookupMaintenanceTest, AFailedCategoryDeleteLeavesEverythingAsItWas) {
    Run("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
    const long tools = Scalar("SELECT CategoryID FROM Categories");
    const long item = ItemWith(ordinaryLocation, "CategoryID", tools);
    lookups.LoadCategoryList();
    // The trigger makes the engine refuse to delete the category row, so any change made to the
    // items in the same operation has to be undone for the checks below to hold.
    Run("CREATE TRIGGER KeepCategories BEFORE DELETE ON Categories BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_FALSE(lookups.DeleteCategory(tools));
    // One failure gives exactly one message, not one for each step.
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(Column(item, "LocationID"), ordinaryLocation);
    EXPECT_EQ(Column(item, "CategoryID"), tools);
    EXPECT_EQ(lookups.GetLookupCaches().categories.size(), 1u);
}

TEST_F(LookupMaintenanceTest, DeletedRoomMovesOnlyItsItemsInItsLocation) {
    Run(wxString::Format("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Den', %ld)", ordinaryLocation));
    const long den = Scalar("SELECT RoomID FROM Rooms");
    const long inRoom = ItemWith(ordinaryLocation, "RoomID", den);
    // Same room key but another location: the room delete must match on both, so this item stays
    // put.
    const long elsewhere = ItemWith(disposedLocation, "RoomID", den);
    EXPECT_TRUE(lookups.DeleteRoom(ordinaryLocation, den)) << Messages();
    EXPECT_EQ(Column(inRoom, "LocationID"), deletedLocation);
    // The room key is kept on the moved item, unlike the category key, which a category delete
    // sets to 0.
    EXPECT_EQ(Column(inRoom, "RoomID"), den);
    EXPECT_EQ(Column(elsewhere, "LocationID"), disposedLocation);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms"), 0);
}

TEST_F(LookupMaintenanceTest, RoomNodeGoesOnlyWithItsRow) {
    FakeLocationNodes nodes;
    lookups.GetLookupCaches().locationNodes = &nodes;
    Run("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Den', 0)");
    const long den = Scalar("SELECT RoomID FROM Rooms");
    // No row has this key, so the call reports false and the window's node list must not hear of
    // it.
    EXPECT_FALSE(lookups.DeleteRoomByID(den + 10));
    EXPECT_TRUE(nodes.removedRooms.empty());
    EXPECT_TRUE(lookups.DeleteRoomByID(den));
    EXPECT_EQ(nodes.removedRooms, std::vector<long>{den});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms"), 0);
    lookups.GetLookupCaches().locationNodes = nullptr;
}

TEST_F(LookupMaintenanceTest, NotebookListSelectsTheOwnersEntriesByKind) {
    // An entry without a kind counts as kind 0, so the first fill expects it next to 'item'.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (5, NULL, 'null "
        "kind')");
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (5, 0, 'item')");
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (5, 42, 'employee')");
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Description) VALUES (6, 0, 'other')");
    FakeRowList list;
    // A leftover row from before the fill; if the fill did not empty the list first, three texts
    // would come back instead of two.
    list.rows.push_back(std::make_unique<CNotebookItemSet>(Db()));
    ASSERT_TRUE(lookups.FillNotebookList(5, list, 0)) << Messages();
    std::vector<wxString> texts;
    for (auto& row : list.rows)
        texts.push_back(static_cast<CNotebookItemSet&>(*row).m_Description);
    // Sorted here because the test makes no demand on the order of the notebook rows.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<wxString>{"item", "null kind"}));
    ASSERT_TRUE(lookups.FillNotebookList(5, list, 42));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(static_cast<CNotebookItemSet&>(*list.rows[0]).m_Description, "employee");
}

TEST_F(LookupMaintenanceTest, AttachmentsListOfAnItemHoldsFilesAndLinksByDescription) {
    ASSERT_TRUE(lookups.InsertAttachment("zeta.pdf", "/d/zeta.pdf", "", 12, 0));
    // Kinds 0 and 22 are both expected in the list asked for with 0, while 19 has a list of its
    // own. The rows go in as zeta, then alpha, so the expected order shows sorting by description.
    ASSERT_TRUE(lookups.InsertAttachment("alpha", "https://example.org", "", 12, 22));
    ASSERT_TRUE(lookups.InsertAttachment("lease.pdf", "/d/lease.pdf", "", 12, 19));
    FakeRowList list;
    ASSERT_TRUE(lookups.FillAttachmentsList(12, list, 0)) << Messages();
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(static_cast<CAttachmentsSet&>(*list.rows[0]).m_Description, "alpha");
    EXPECT_EQ(static_cast<CAttachmentsSet&>(*list.rows[1]).m_Description, "zeta.pdf");
    ASSERT_TRUE(lookups.FillAttachmentsList(12, list, 19));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(static_cast<CAttachmentsSet&>(*list.rows[0]).GetColumnText(63), "/d/lease.pdf");
}

} // namespace
