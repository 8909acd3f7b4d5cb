// Moves, copies and disposals of selected items onto location and room nodes, on a real data
// file: where each item and its linked items end up, what a copy carries, what a disposal
// records, and how a run shows progress, stops when cancelled and keeps each item whole.
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemPictureFiles.h"
#include "tests/domain/navigation/NavigationFixture.h"
#include "tests/domain/navigation/NavigationRunDoubles.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

namespace testing_support {
namespace {

// Adds a second location, Office, to the data file and builds one node each for Office, Home and
// the disposed assets. Tests run an operation on a node and then read the result back from the
// data file with the helpers below.
class ItemMovesTest : public NavigationDataFileTest {
protected:
    void SetUp() override {
        NavigationDataFileTest::SetUp();
        // Stops here when the base SetUp failed fatally, since its assertions return only from
        // that function and the statements below need an open data file.
        if (HasFatalFailure())
            return;
        Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Office', 0)");
        office = Id("BrindleLocations", "LocationID", "LocationName = 'Office'");
        // The nodes are built by hand around IDs from the data file. The ID has to be the real
        // one, because the checks look for it in the LocationID of the moved items.
        officeNode = std::make_unique<CLocation>("Office", "", 0, "", "", office);
        homeNode = std::make_unique<CLocation>("Home", "", 0, "", "", ordinaryLocation);
        disposedNode = std::make_unique<CLocation>("Disposed Assets", "", CLocation::LOCATION_TYPE_DISPOSED,
                                                   "", "", disposedLocation);
        pot = Item("pot");
        plain = Item("plain");
        sold = Item("sold");
    }

    long Item(const wxString& name) { return Id("Assets", "ID", "DescriptiveName = '" + name + "'"); }
    // Turns Null into the text <null>, so that a test can tell it from an empty value. The column
    // is put into the SQL as written, so a name with a space needs brackets and an expression such
    // as Format(...) works too.
    wxString Column(long id, const wxString& column) {
        return Text(wxString::Format("SELECT IIf(%s Is Null, '<null>', %s) FROM Assets WHERE ID = %ld",
                                     column, column, id));
    }
    // Null reads as 0 here. Use Column where the difference matters.
    long Long(long id, const wxString& column) {
        return Scalar(wxString::Format("SELECT Nz(%s, 0) FROM Assets WHERE ID = %ld", column, id));
    }
    // The name alone is not enough, since Home and Office can each have a Kitchen.
    long RoomNamed(const wxString& name, long locationId) {
        return Id("Rooms", "RoomID",
                  wxString::Format("DeptName = '%s' AND LocationID = %ld", name, locationId));
    }
    // Adds `count` plain items in Home and answers their IDs.
    std::vector<long> ManyItems(int count) {
        // The names start again at many0 on each call, so a test that calls this twice has to tell
        // the items apart by ID.
        std::vector<long> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(AddItem(wxString::Format("many%d", i), ordinaryLocation));
        return ids;
    }

    // Records the progress windows of a run and can cancel it after a set number of steps.
    RecordingRunInterface ui;
    long office = 0, pot = 0, plain = 0, sold = 0;
    std::unique_ptr<CLocation> officeNode, homeNode, disposedNode;
};

TEST_F(ItemMovesTest, MoveToLocationTakesRoomsByNameAndKeepsTheSaleDate) {
    FakeItemList list({pot, sold});
    // The third argument is false for a move and true for a copy. The last is the quantity a copy
    // should get, 0 where none is chosen.
    ASSERT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, false, 0)) << Messages();

    // Kitchen belonged to Home: a Kitchen of Office is made for the item, with a node.
    const long officeKitchen = RoomNamed("Kitchen", office);
    ASSERT_GT(officeKitchen, 0);
    EXPECT_NE(officeKitchen, kitchen);
    EXPECT_EQ(Long(pot, "LocationID"), office);
    EXPECT_EQ(Long(pot, "RoomID"), officeKitchen);
    // The room must exist as a node as well as a row, or the tree would lack a room that items
    // already use.
    EXPECT_NE(officeNode->FindRoom(officeKitchen), nullptr);
    // Shed belongs to no location and serves Office as it is; the sold item keeps its sale.
    EXPECT_EQ(Long(sold, "LocationID"), office);
    EXPECT_EQ(Long(sold, "RoomID"), looseRoom);
    EXPECT_NE(Column(sold, "[Date Sold]"), "<null>");
    EXPECT_EQ(list.requeries, 1);
    // Drawing is switched off before the work and on again after it, once for the run and not for
    // each item.
    EXPECT_EQ(list.redraws, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ui.progress.empty());
}

TEST_F(ItemMovesTest, MovedItemsTakeTheirLinkedItemsAlong) {
    const long child =
        AddItem("child", ordinaryLocation, "ParentItem, RoomID", wxString::Format("%ld, %ld", pot, kitchen));
    const long sibling = AddItem("sibling", ordinaryLocation, "ParentItem", wxString::Format("%ld", pot));
    // The pot names itself as its parent, so a search for items whose ParentItem is the pot finds
    // the pot as well as its children.
    Run(wxString::Format("UPDATE Assets SET ParentItem = %ld WHERE ID = %ld", pot, pot));

    struct Case {
        const char* label;
        long moved;
    };
    for (const Case& c : {Case{"the parent takes its child items", pot},
                          Case{"a child takes its parent and the parent's other child items", sibling}}) {
        SCOPED_TRACE(c.label);
        // Brings all three items back to Home, so the second case cannot pass on the result of the
        // first. Only the location is reset; the rooms stay as the first pass left them.
        Run(wxString::Format("UPDATE Assets SET LocationID = %ld WHERE ID IN (%ld, %ld, %ld)",
                             ordinaryLocation, pot, child, sibling));
        // One item is selected. The other two can reach Office only through their links to it.
        FakeItemList list({c.moved});
        ASSERT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, false, 0)) << Messages();
        for (long id : {pot, child, sibling})
            EXPECT_EQ(Long(id, "LocationID"), office) << id;
        // The child in Home's Kitchen lands in Office's Kitchen.
        EXPECT_EQ(Long(child, "RoomID"), RoomNamed("Kitchen", office));
    }
}

TEST_F(ItemMovesTest, LeavingTheDisposedAssetsUndoesTheDisposalOnly) {
    const long disposed = Item("disposed");
    // Both items go through the same run. The disposed one loses its method and both dates, while
    // the sold one, which was not among the disposed assets, keeps its sale date.
    FakeItemList list({disposed, sold});
    ASSERT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, false, 0)) << Messages();
    EXPECT_EQ(Long(disposed, "LocationID"), office);
    EXPECT_EQ(Long(disposed, "DisposalMethod"), 0);
    EXPECT_EQ(Column(disposed, "PlacedOutService"), "<null>");
    EXPECT_EQ(Column(disposed, "[Date Sold]"), "<null>");
    EXPECT_NE(Column(sold, "[Date Sold]"), "<null>");
}

TEST_F(ItemMovesTest, MoveIntoRoomSetsRoomAndLocationWithoutRefreshingTheList) {
    CRoom room("Kitchen", kitchen, CTreeItemRef(), ordinaryLocation, "K1", wxString("Home"));
    // The room only borrows its location; homeNode keeps ownership and, as a fixture member,
    // outlives the room on the stack.
    room.SetLocation(homeNode.get());
    // Starts the sold item in Office, so that the move has to change its location as well as its
    // room.
    Run(wxString::Format("UPDATE Assets SET LocationID = %ld WHERE ID = %ld", office, sold));
    FakeItemList list({sold, plain});
    ASSERT_TRUE(room.MoveSelectedItemsHere(navigation, *homeNode, list, false, 0)) << Messages();
    for (long id : {sold, plain}) {
        EXPECT_EQ(Long(id, "LocationID"), ordinaryLocation);
        EXPECT_EQ(Long(id, "RoomID"), kitchen);
    }
    EXPECT_NE(Column(sold, "[Date Sold]"), "<null>");
    // A move onto a location requeries the list once, but a move into a room leaves it alone.
    EXPECT_EQ(list.requeries, 0);
}

TEST_F(ItemMovesTest, CopyCarriesTheItemsRecordsPicturesAndItsOwnSchedule) {
    // Gives the pot the cost, salvage value, start date, life and method that a depreciation
    // schedule is worked out from. The quantity of 10 differs from the 4 asked for below, and both
    // flags are set so that clearing them can be seen.
    Run(wxString::Format("UPDATE Assets SET Want = -1, Sell = -1, Quantity = 10, [Amount Paid] = 1000, "
                         "SalvageValue = 100, PlacedIntoService = #1/1/2023#, LifeInYears = 5, "
                         "BusinessUsePct = 100, DepMethod = 1 WHERE ID = %ld",
                         pot));
    // The asset number from the item's own ID is taken: the copy gets the next one.
    Run(wxString::Format("UPDATE Assets SET AssetNum = '%ld' WHERE ID = %ld", pot, plain));
    // The test makes no file at this path; what the copy has to carry is the row.
    Run(wxString::Format("INSERT INTO Attachments (ParentItemID, Path, Description, AttachmentType) VALUES "
                         "(%ld, '/tmp/manual.pdf', 'manual', 0)",
                         pot));
    Run(wxString::Format("INSERT INTO NotebookItems (Description, ParentItemID, Type) VALUES ('oiled', %ld, "
                         "'Repair')",
                         pot));
    if (!wxDirExists(pictures))
        wxMkdir(pictures);
    {
        // The inner block closes the file before the run starts, so that the contents are written
        // out when the picture is copied.
        wxFFile picture(items::ItemPicturePath(items.GetImagesFolder(), pot, 2), "wb");
        picture.Write(wxString("jpeg"));
    }

    FakeItemList list({pot});
    ASSERT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, true, 4)) << Messages();
    // One item is copied, so the highest ID belongs to the new row.
    const long copy = Scalar("SELECT MAX(ID) FROM Assets");
    ASSERT_GT(copy, pot);
    EXPECT_EQ(Long(pot, "LocationID"), ordinaryLocation); // the source stays
    EXPECT_EQ(Long(copy, "LocationID"), office);
    EXPECT_EQ(Long(copy, "RoomID"), RoomNamed("Kitchen", office));
    // The quantity passed to the run replaces the source's 10.
    EXPECT_EQ(Long(copy, "Quantity"), 4);
    // If the pot has ID 7, the plain item already holds number 7, so the copy of the pot gets 8.
    EXPECT_EQ(Column(copy, "AssetNum"), wxString::Format("%ld", pot + 1));
    EXPECT_EQ(Long(copy, "Want"), 0);
    EXPECT_EQ(Long(copy, "Sell"), 0);
    // The copy is credited to the user who runs the program, whoever created the source.
    EXPECT_EQ(Column(copy, "CreatedBy"), app.GetWindowsUserName());
    EXPECT_EQ(Column(copy, "DescriptiveName"), "pot");
    EXPECT_EQ(Long(copy, "CategoryID"), category);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld", copy)),
              1);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Attachments WHERE ParentItemID = %ld", copy)), 1);
    // The test inserts no schedule rows itself, so the rows under the copy's ID have to come from
    // the run.
    EXPECT_GT(Scalar(wxString::Format("SELECT COUNT(*) FROM DepreciationInfo WHERE AssetID = %ld", copy)), 0);
    // The picture keeps its number, 2, under the ID of the copy.
    EXPECT_TRUE(wxFileExists(items::ItemPicturePath(items.GetImagesFolder(), copy, 2)));
    EXPECT_EQ(list.requeries, 0);
}

TEST_F(ItemMovesTest, CopyIntoRoomGivesEachItemItsOwnCopy) {
    CRoom room("Kitchen", kitchen, CTreeItemRef(), ordinaryLocation, "K1", wxString("Home"));
    room.SetLocation(homeNode.get());
    const long before = Scalar("SELECT COUNT(*) FROM Assets");
    FakeItemList list({sold, plain});
    ASSERT_TRUE(room.MoveSelectedItemsHere(navigation, *homeNode, list, true, 0)) << Messages();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), before + 2);
    // Takes the two newest rows: with a highest ID of 12, the IDs above 10 are 11 and 12.
    EXPECT_EQ(Names(wxString::Format("SELECT DescriptiveName FROM Assets WHERE RoomID = %ld AND ID > %ld",
                                     kitchen, Scalar("SELECT MAX(ID) FROM Assets") - 2)),
              (std::set<std::string>{"plain", "sold"}));
    // The source stays in its own room.
    EXPECT_EQ(Long(sold, "RoomID"), looseRoom);
}

TEST_F(ItemMovesTest, AFailedCopyLeavesNothingOfThatItemAndEndsTheRun) {
    // An asset number longer than its column refuses the new row.
    items.SetAssetPrefix(wxString('x', 300));
    const long before = Scalar("SELECT COUNT(*) FROM Assets");
    const long notebook = Scalar("SELECT COUNT(*) FROM NotebookItems");
    // The first item already fails. The single message below shows that the second was not tried,
    // as it would have failed in the same way.
    FakeItemList list({plain, pot});
    EXPECT_FALSE(officeNode->MoveSelectedItemsHere(navigation, list, true, 0));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), before);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems"), notebook);
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages(); // one failure, reported once
    // Drawing is switched on again after a failure too; otherwise the list would stay frozen.
    EXPECT_EQ(list.redraws, (std::vector<bool>{false, true}));
    EXPECT_EQ(list.requeries, 0);
}

TEST_F(ItemMovesTest, AFailedMoveUndoesThatItemWithItsLinkedItemsAndGoesOn) {
    // Makes the plain item a child of the pot, so that selecting the pot also moves an item that
    // the trigger below refuses.
    Run(wxString::Format("UPDATE Assets SET ParentItem = %ld WHERE ID = %ld", pot, plain));
    // The data file refuses to move the child item: the parent's move fails with it.
    RawFile(DataFile())
        .Exec("CREATE TRIGGER refuse_move BEFORE UPDATE OF LocationID ON Assets WHEN OLD.DescriptiveName = "
              "'plain' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const long roomsBefore = Scalar("SELECT COUNT(*) FROM Rooms");
    FakeItemList list({pot, sold});
    // A move answers true although one item failed and goes on with the next, unlike a copy, which
    // answers false and ends.
    EXPECT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, false, 0));
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
    // The update of the pot itself was not refused. It is undone because the item and its linked
    // items succeed or fail together.
    EXPECT_EQ(Long(pot, "LocationID"), ordinaryLocation);
    EXPECT_EQ(Long(pot, "RoomID"), kitchen);
    EXPECT_EQ(Long(plain, "LocationID"), ordinaryLocation);
    // Office's Kitchen, made for the item, went with it, and so did its node.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms"), roomsBefore);
    for (const auto& room : officeNode->GetRooms())
        EXPECT_NE(room->GetName(), "Kitchen");
    EXPECT_EQ(officeNode->GetRooms().size(), 1u); // Shed, which the sold item uses
    // The sold item comes after the failed one in the selection, so this shows that the run went
    // on.
    EXPECT_EQ(Long(sold, "LocationID"), office);
    EXPECT_EQ(list.requeries, 1);
}

TEST_F(ItemMovesTest, PartialDisposalRecordsTheChosenMethodAndDate) {
    const COleDateTime date(2024, 3, 15, 0, 0, 0);
    struct Case {
        long methodId;
        bool sold;
    };
    // Method 5 also fills the sale date, while the fixture's own method leaves it empty; the flag
    // holds which of the two is expected.
    for (const Case& c : {Case{method, false}, Case{5, true}}) {
        SCOPED_TRACE(c.methodId);
        // The method is part of the name, so the items of the two passes stay distinct.
        const long item = AddItem(wxString::Format("worn%ld", c.methodId), ordinaryLocation,
                                  "Quantity, RoomID", wxString::Format("5, %ld", kitchen));
        const long entries = Scalar("SELECT COUNT(*) FROM NotebookItems WHERE Type = 'Disposal'");
        FakeItemList list({item});
        // The last two arguments ask for a partial disposal of 2 units. Of the 5 units, 3 stay
        // with the item and 2 go to a new row among the disposed assets.
        ASSERT_TRUE(disposedNode->DisposeSelectedItems(navigation, list, c.methodId, date, "worn", true, 2))
            << Messages();
        const long part = Scalar("SELECT MAX(ID) FROM Assets");
        EXPECT_EQ(Long(part, "LocationID"), disposedLocation);
        EXPECT_EQ(Long(part, "Quantity"), 2);
        EXPECT_EQ(Long(part, "DisposalMethod"), c.methodId);
        // The data file formats the date, so the comparison does not depend on how a date is
        // turned into text on this machine.
        EXPECT_EQ(Column(part, "Format(PlacedOutService, 'mm/dd/yyyy')"), "03/15/2024");
        EXPECT_EQ(Column(part, "Format([Date Sold], 'mm/dd/yyyy')"), c.sold ? "03/15/2024" : "<null>");
        EXPECT_EQ(Long(item, "Quantity"), 3);
        EXPECT_EQ(Long(item, "LocationID"), ordinaryLocation);
        // One disposal entry for the item and one for the disposed part, each naming the origin.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM NotebookItems WHERE Type = 'Disposal'"), entries + 2);
        // Both entries must give the number of disposed units in parentheses, here 2, whether they
        // belong to the item or to the part.
        for (long id : {item, part})
            EXPECT_EQ(
                Text(wxString::Format("SELECT Description FROM NotebookItems WHERE Type = 'Disposal' AND "
                                      "ParentItemID = %ld",
                                      id))
                    .Contains(" (2) "),
                true)
                << id;
        EXPECT_EQ(list.requeries, 1);
    }
}

TEST_F(ItemMovesTest, PartialDisposalRefusesQuantitiesOutsideTheItemsUnits) {
    Run(wxString::Format("UPDATE Assets SET Quantity = 5 WHERE ID = %ld", pot));
    const long before = Scalar("SELECT COUNT(*) FROM Assets");
    // Two values below one unit, and 6, which is one more than the pot has. A refused run must add
    // no row and leave the quantity at 5.
    for (long quantity : {0L, -1L, 6L}) {
        SCOPED_TRACE(quantity);
        // Cleared on each pass, so that exactly one message per refused quantity can be checked.
        prompts.messages.clear();
        FakeItemList list({pot});
        EXPECT_FALSE(disposedNode->DisposeSelectedItems(
            navigation, list, method, COleDateTime(2024, 3, 15, 0, 0, 0), "", true, quantity));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), before);
        EXPECT_EQ(Long(pot, "Quantity"), 5);
        // A fatal assertion, because the next line reads the first message and there must be one.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, FormatStringResource(62021, "5"));
    }
}

TEST_F(ItemMovesTest, WholeDisposalMovesTheItemsAndKeepsTheirSaleDate) {
    FakeItemList list({sold, plain});
    // With false for a partial disposal, the quantity of 0 is not refused as it is in the test
    // above, and the items move whole.
    ASSERT_TRUE(disposedNode->DisposeSelectedItems(navigation, list, method,
                                                   COleDateTime(2024, 3, 15, 0, 0, 0), "", false, 0))
        << Messages();
    for (long id : {sold, plain}) {
        EXPECT_EQ(Long(id, "LocationID"), disposedLocation);
        // A whole disposal takes the item out of its room, while a move to an ordinary location
        // finds or makes a room of the same name.
        EXPECT_EQ(Long(id, "RoomID"), 0);
        EXPECT_EQ(Long(id, "DisposalMethod"), method);
        // The chosen date is stored as the date placed out of service.
        EXPECT_EQ(Column(id, "Format(PlacedOutService, 'mm/dd/yyyy')"), "03/15/2024");
    }
    EXPECT_NE(Column(sold, "[Date Sold]"), "<null>");
    EXPECT_EQ(list.requeries, 1);
}

// Thousands of selected items, each with a notebook entry: a move takes every one of them with
// its room, and a disposal then gives every one its place, method and date, the entry kept.
TEST_F(ItemMovesTest, ThousandsOfSelectedItemsAreMovedAndDisposedWhole) {
    for (const long count : {1000L, 5000L}) {
        SCOPED_TRACE(count);
        // Removes the rows of the first pass; the counts below go by name and would otherwise
        // include them.
        Run("DELETE FROM Assets WHERE DescriptiveName = 'many'");
        // The recursive query counts from 1 to the wanted number and inserts all the rows in one
        // statement, with asset numbers M-1, M-2 and so on.
        Run(wxString::Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %ld) "
                             "INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, RoomID) "
                             "SELECT 'many', 'M-' || i, %ld, %ld FROM n",
                             count, ordinaryLocation, kitchen));
        Run("INSERT INTO NotebookItems (ParentItemID, Description, Type) SELECT ID, 'kept', 'Note' FROM "
            "Assets "
            "WHERE DescriptiveName = 'many'");
        std::vector<long> ids;
        // Takes every ID from the lowest to the highest, which is right only if they have no gaps.
        // The size check below proves it, since a gap would give more IDs than rows.
        for (long id = Scalar("SELECT MIN(ID) FROM Assets WHERE DescriptiveName = 'many'"),
                  last = Scalar("SELECT MAX(ID) FROM Assets WHERE DescriptiveName = 'many'");
             id <= last; ++id)
            ids.push_back(id);
        ASSERT_EQ(ids.size(), static_cast<size_t>(count));
        FakeItemList list(ids);

        ASSERT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, false, 0)) << Messages();
        // Looked up after the move, because the first pass is what creates this room.
        const long officeKitchen = RoomNamed("Kitchen", office);
        // One count covers all the items: it matches only when every row has both the new location
        // and the new room.
        EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'many' AND "
                                          "LocationID = %ld AND RoomID = %ld",
                                          office, officeKitchen)),
                  count);

        ASSERT_TRUE(disposedNode->DisposeSelectedItems(navigation, list, method,
                                                       COleDateTime(2024, 3, 15, 0, 0, 0), "", false, 0))
            << Messages();
        // The inner count of 1 means that the note was kept and that a whole disposal with an
        // empty text added no entry of its own.
        EXPECT_EQ(
            Scalar(wxString::Format(
                "SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'many' AND LocationID = %ld AND "
                "RoomID = 0 AND DisposalMethod = %ld AND Format(PlacedOutService, 'mm/dd/yyyy') = "
                "'03/15/2024' AND (SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = Assets.ID) = 1",
                disposedLocation, method)),
            count);
        EXPECT_TRUE(prompts.messages.empty()) << Messages();
    }
}

TEST_F(ItemMovesTest, MoreThanTwentyItemsShowProgressAndStepPerItem) {
    // 20 is the largest selection that runs without a progress window and 21 the smallest that
    // shows one.
    for (int count : {20, 21}) {
        SCOPED_TRACE(count);
        // The log outlives a single run, so it is emptied before each pass.
        ui.progress.clear();
        FakeItemList list(ManyItems(count));
        ASSERT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, false, 0)) << Messages();
        if (count == 20) {
            EXPECT_TRUE(ui.progress.empty());
            continue;
        }
        ASSERT_EQ(ui.progress.size(), 1u);
        const ProgressLog& log = *ui.progress[0];
        EXPECT_EQ(log.caption, "Moving Records...");
        EXPECT_EQ(log.upper, 21);
        EXPECT_EQ(log.steps, 21);
        // The status counts from 1, so the last one equals the number of items.
        EXPECT_EQ(log.statuses.front(), "Item 1 of 21");
        EXPECT_EQ(log.statuses.back(), "Item 21 of 21");
        EXPECT_TRUE(log.destroyed);
    }
}

TEST_F(ItemMovesTest, CancelStopsBetweenItemsWithEachItemWhole) {
    // The fake cancels after three steps. A step belongs to one item, so the run ends before the
    // fourth copy begins.
    ui.cancelAfterSteps = 3;
    const std::vector<long> ids = ManyItems(25);
    const long before = Scalar("SELECT COUNT(*) FROM Assets");
    FakeItemList list(ids);
    // Cancelling is not a failure: the run still answers true and the copies already made stay.
    ASSERT_TRUE(officeNode->MoveSelectedItemsHere(navigation, list, true, 0)) << Messages();
    ASSERT_EQ(ui.progress.size(), 1u);
    EXPECT_EQ(ui.progress[0]->caption, "Copying Records...");
    // Three whole copies, each with its asset number, and nothing of the fourth.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), before + 3);
    // Asking for an asset number as well shows that the three copies were finished, not merely
    // inserted.
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE LocationID = %ld AND AssetNum <> ''",
                                      office)),
              3);
    // The items are taken in the order of the selection, so the first three are the ones that were
    // copied.
    EXPECT_EQ(Names(wxString::Format("SELECT DescriptiveName FROM Assets WHERE LocationID = %ld", office)),
              (std::set<std::string>{"many0", "many1", "many2"}));
}

} // namespace
} // namespace testing_support
