// The location manager on a real data file: loading with the special locations, the collection
// tree, the restored selection, new, renamed and deleted locations and rooms, and the lookup
// helpers that reach the manager's nodes.
#include "domain/navigation/LocationMgr.h"
#include "core/app/AppCore.h"
#include "core/AppParts.h"
#include "document/app/CollectApp.h"
#include "platform/registry/Registry.h"
#include "records/lookups/LookupCaches.h"
#include "tests/domain/navigation/NavigationDoubles.h"
#include "tests/domain/navigation/NavigationFixture.h"

#include <algorithm>

namespace testing_support {
namespace {

class LocationMgrTest : public NavigationDataFileTest {
protected:
    void SetUp() override {
        NavigationDataFileTest::SetUp();
        if (HasFatalFailure())
            return;
        Run("INSERT INTO BrindleLocations (LocationName, NumberOrCode, Type) VALUES ('Garage', 'G1', 0)");
        garage = Id("BrindleLocations", "LocationID", "LocationName = 'Garage'");
        AddItem("bike", garage);
        ASSERT_TRUE(navigation.CreateLocationMgr()) << Messages();
        manager = navigation.GetLocationMgr();
        core.GetParts().Attach<ILocationMgrHost>(host);
    }

    void BuildTree(bool includeDeletedItems = false) {
        ASSERT_TRUE(manager->FillCollectionTree(host.tree, true, includeDeletedItems));
    }
    CLocation& Location(long id) {
        CLocation* location = manager->FindLocation(id);
        EXPECT_NE(location, nullptr) << id;
        return *location;
    }
    void SaveLastLocationText(const wxString& title) {
        registry::Key key;
        ASSERT_EQ(key.Create(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath()),
                  registry::ERROR_SUCCESS);
        ASSERT_EQ(key.SetStringValue("LastLocation", title), registry::ERROR_SUCCESS);
    }

    FakeLocationHost host;
    CLocationMgr* manager = nullptr;
    long garage = 0;
};

TEST_F(LocationMgrTest, IsTheApplicationsOneLocationManager) {
    EXPECT_EQ(navigation.GetLocationManager(), static_cast<ILocationManager*>(manager));
    ILocationManager& locations = *navigation.GetLocationManager();
    // The default location of a new item: the current location, else the first one.
    EXPECT_EQ(locations.GetDefaultLocationID(), manager->GetFirstLocation()->GetID());
    manager->SetCurrentLocation(&Location(garage));
    EXPECT_EQ(locations.GetDefaultLocationID(), garage);
    // A location row that start-up made gets a node unless the manager has one.
    const size_t before = manager->GetLocations().size();
    locations.InsertLocation("Garage again", "", 0, "", "", garage);
    EXPECT_EQ(manager->GetLocations().size(), before);
    locations.InsertLocation("Loft", "", 0, "", "", 9999);
    ASSERT_EQ(manager->GetLocations().size(), before + 1);
    EXPECT_EQ(manager->GetLocations().front()->GetID(), 9999);
    // Making the manager again replaces it in the one place the application keeps it.
    ASSERT_TRUE(navigation.CreateLocationMgr());
    EXPECT_NE(navigation.GetLocationMgr(), nullptr);
    EXPECT_EQ(navigation.GetLocationManager(), static_cast<ILocationManager*>(navigation.GetLocationMgr()));
    manager = navigation.GetLocationMgr();
    navigation.DeleteLocationManager();
    EXPECT_EQ(navigation.GetLocationMgr(), nullptr);
    EXPECT_EQ(lookups.GetLookupCaches().locationNodes, nullptr);
    manager = nullptr;
}

TEST_F(LocationMgrTest, FillsTheTreeWithRoomsAndRecordsTheSpecialLocations) {
    app.SetDeletedItemsLocationID(0);
    app.SetDisposedLocationID(0);
    app.SetNoLocationID(0);
    BuildTree();
    EXPECT_EQ(app.GetDeletedItemsLocationID(), deletedLocation);
    EXPECT_EQ(app.GetDisposedLocationID(), disposedLocation);
    EXPECT_EQ(app.GetNoLocationID(), noLocation);
    EXPECT_EQ(manager->GetDisposedLocation(), &Location(disposedLocation));
    // The deleted-items location stays out of the tree; the other special ones go last.
    EXPECT_EQ(host.tree.Texts(),
              (std::vector<wxString>{"Garage {G1}", "Home", "NO LOCATION", "Disposed Assets"}));
    EXPECT_FALSE(Location(deletedLocation).GetTreeItem().IsSet());
    // Home shows its own room and the room of no location that its items use.
    const TreeItemHandle homeItem = Location(ordinaryLocation).GetTreeItem().GetItem();
    EXPECT_EQ(host.tree.Texts(homeItem), (std::vector<wxString>{"Kitchen {K1}", "Shed [NO OWNER LOCATION]"}));
    for (TreeItemHandle roomItem : host.tree.Children(homeItem)) {
        auto* room = dynamic_cast<CRoom*>(host.tree.At(roomItem).data);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetOwner(), &Location(ordinaryLocation));
        EXPECT_EQ(host.tree.roomMap.at(roomItem), room);
        EXPECT_EQ(host.tree.At(roomItem).image, 2);
    }
    EXPECT_EQ(host.tree.At(Location(disposedLocation).GetTreeItem().GetItem()).image, 8);
    // No "My Location": the last ordinary location in load order is the default.
    EXPECT_EQ(manager->GetDefaultLocation(), &Location(garage));

    manager->RemoveAllLocations();
    host.tree = FakeNavigationTree();
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('My Location', 0)");
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
    ASSERT_TRUE(manager->LoadLocations());
    BuildTree(true);
    EXPECT_EQ(manager->GetDefaultLocation()->GetTitle(), "My Location");
    EXPECT_TRUE(Location(deletedLocation).GetTreeItem().IsSet());
    EXPECT_EQ(host.tree.Texts().back(), "Deleted Items");
}

TEST_F(LocationMgrTest, ReloadingKeepsNoPointerToTheOldNodes) {
    manager->SetCurrentLocation(&Location(garage));
    manager->SetCollectionNode(&Location(garage));
    ASSERT_TRUE(manager->LoadLocations()) << Messages();
    // The current location is the new node of the same row; the collection node is forgotten.
    ASSERT_NE(manager->GetCurrentLocation(), nullptr);
    EXPECT_EQ(manager->GetCurrentLocation(), manager->FindLocation(garage));
    EXPECT_EQ(manager->GetCurrentLocation()->GetID(), garage);
    EXPECT_EQ(manager->GetCollectionNode(), nullptr);
    manager->SaveLastLocation();
}

TEST_F(LocationMgrTest, OpenBranchesAreStoredInTheirNodesAndOpenedAgainInANewTree) {
    BuildTree();
    const TreeItemHandle homeItem = Location(ordinaryLocation).GetTreeItem().GetItem();
    const TreeItemHandle kitchenItem = host.tree.Children(homeItem).front();
    host.tree.Expand(homeItem, TVE_EXPAND);
    host.tree.Expand(kitchenItem, TVE_EXPAND);
    EXPECT_EQ(navigation.SaveTreeExpandState(host.tree, nullptr), 0);
    EXPECT_NE(Location(ordinaryLocation).GetState(), 0);
    EXPECT_EQ(Location(garage).GetState(), 0);
    EXPECT_NE(host.tree.At(kitchenItem).data->GetState(), 0) << "the walk reaches the rooms below";

    // The same nodes in a new tree: the branches stored open open again, the others stay shut.
    host.tree = FakeNavigationTree();
    BuildTree();
    const TreeItemHandle newHome = Location(ordinaryLocation).GetTreeItem().GetItem();
    for (TreeItemHandle item : host.tree.roots)
        host.tree.items.at(item).expanded = false;
    EXPECT_EQ(navigation.RestoreTreeExpandState(host.tree, nullptr), 0);
    EXPECT_TRUE(host.tree.At(newHome).expanded);
    EXPECT_FALSE(host.tree.At(Location(garage).GetTreeItem().GetItem()).expanded);

    // Saving from a room's level touches that level only.
    host.tree.Expand(newHome, TVE_COLLAPSE);
    navigation.SaveTreeExpandState(host.tree, host.tree.Children(newHome).front());
    EXPECT_NE(Location(ordinaryLocation).GetState(), 0) << "the location above is not visited";
}

TEST_F(LocationMgrTest, RestoresTheLastLocationOrTheFirstThatIsNotDeletedOrDisposed) {
    struct Case {
        const char* label;
        std::optional<wxString> saved;
        wxString expected;
    } cases[] = {
        {"no value", std::nullopt, "Home"},
        {"an ordinary location", wxString("Garage {G1}"), "Garage {G1}"},
        {"the deleted items", wxString("Deleted Items"), "Home"},
        {"the disposed assets", wxString("Disposed Assets"), "Home"},
        {"the no-location location", wxString("NO LOCATION"), "NO LOCATION"},
        {"a title no location has", wxString("Cellar"), "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.saved)
            SaveLastLocationText(*c.saved);
        ASSERT_TRUE(navigation.CreateLocationMgr());
        manager = navigation.GetLocationMgr();
        host.tree = FakeNavigationTree();
        core.GetParts().Attach<ILocationMgrHost>(host);
        BuildTree();
        ASSERT_TRUE(manager->SelectLastLocation());
        ASSERT_NE(manager->GetCurrentLocation(), nullptr);
        EXPECT_EQ(manager->GetCurrentLocation()->GetTitle(), c.expected);
        const TreeItemHandle item = manager->GetCurrentLocation()->GetTreeItem().GetItem();
        EXPECT_EQ(host.tree.dropTarget, item);
        EXPECT_EQ(host.tree.At(item).state & TVIS_SELECTED, TVIS_SELECTED);
        EXPECT_EQ(host.tree.caret, nullptr); // highlighted, the caret not moved
    }
    // What is saved at the end is read at the next start.
    manager->SetCurrentLocation(&Location(garage));
    manager->SaveLastLocation();
    CLocationMgr next(app, lookups);
    ASSERT_TRUE(next.LoadLocations());
    next.SelectLastLocation();
    EXPECT_EQ(next.GetLastLocationTitle(), "Garage {G1}");
}

TEST_F(LocationMgrTest, SpecialLocationsAndTheLastOrdinaryLocationAreNeverDeleted) {
    BuildTree();
    const long itemsBefore = Scalar("SELECT COUNT(*) FROM Assets");
    for (long id : {deletedLocation, disposedLocation, noLocation}) {
        CLocation& special = Location(id);
        prompts.messages.clear();
        EXPECT_FALSE(special.DeleteEntry());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text,
                  special.GetTitle() + " is kept by the program and cannot be deleted.");
        EXPECT_EQ(
            Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE LocationID = " + wxString::Format("%ld", id)),
            1);
        EXPECT_EQ(manager->FindLocation(id), &special);
    }
    // Two ordinary locations: neither is the last; deleting Garage (with its item) leaves Home,
    // which then is.
    EXPECT_FALSE(manager->IsLastLocation(&Location(ordinaryLocation)));
    prompts.QueueAnswer(IDYES); // "... and its 1 item?"
    EXPECT_TRUE(Location(garage).DeleteEntry()) << Messages();
    EXPECT_EQ(manager->FindLocation(garage), nullptr);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), itemsBefore - 1);
    prompts.messages.clear();
    EXPECT_TRUE(manager->IsLastLocation(&Location(ordinaryLocation)));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "This is the last location.  Unable to delete.");
    EXPECT_FALSE(Location(ordinaryLocation).DeleteEntry());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), itemsBefore - 1);
    EXPECT_NE(manager->FindLocation(ordinaryLocation), nullptr);
    EXPECT_FALSE(manager->IsLastLocation(&Location(disposedLocation)));
}

TEST_F(LocationMgrTest, NoPointerOfTheManagerOrTreeNamesADestroyedNode) {
    BuildTree();
    CLocation& home = Location(ordinaryLocation);
    Location(garage).AddRoom(Location(garage).GetTreeItem(), kitchen, "Kitchen", "K1", true, true);
    CRoom* garageRoom = Location(garage).FindRoom(kitchen);
    ASSERT_NE(garageRoom, nullptr);
    const TreeItemHandle garageItem = Location(garage).GetTreeItem().GetItem();
    const TreeItemHandle roomItem = garageRoom->GetTreeItem().GetItem();

    // The pointers name the location about to go, its room, and Home.
    manager->SetCurrentLocation(&Location(garage));
    manager->SetCollectionNode(garageRoom);
    manager->SetViewByNode(garageRoom);
    manager->SetCategoriesNode(&home);
    prompts.QueueAnswer(IDYES);
    ASSERT_TRUE(lookups.DeleteLocationAndAssets(garage, "Garage {G1}")) << Messages();
    EXPECT_EQ(manager->GetCurrentLocation(), nullptr);
    EXPECT_EQ(manager->GetCollectionNode(), nullptr);
    EXPECT_EQ(manager->GetViewByNode(), nullptr);
    EXPECT_EQ(manager->GetDefaultLocation(), &home); // Garage was the default; Home is not touched
    EXPECT_EQ(manager->GetCategoriesNode(), &home);
    // The items stay for the tree's delete command, pointing at nothing.
    EXPECT_EQ(host.tree.At(garageItem).data, nullptr);
    EXPECT_EQ(host.tree.At(roomItem).data, nullptr);

    // A room's delete: its items in Home go to the deleted items, the row and node go.
    CRoom* kitchenNode = home.FindRoom(kitchen);
    ASSERT_NE(kitchenNode, nullptr);
    manager->SetCollectionNode(kitchenNode);
    EXPECT_TRUE(kitchenNode->DeleteEntry()) << Messages();
    EXPECT_EQ(home.FindRoom(kitchen), nullptr);
    EXPECT_EQ(manager->GetCollectionNode(), nullptr);
    EXPECT_EQ(Scalar("SELECT LocationID FROM Assets WHERE DescriptiveName = 'pot'"), deletedLocation);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms WHERE DeptName = 'Kitchen'"), 0);

    // A room deleted through the lookup helpers loses its node and its item.
    CRoom* shed = home.FindRoom(looseRoom);
    ASSERT_NE(shed, nullptr);
    const TreeItemHandle shedItem = shed->GetTreeItem().GetItem();
    manager->SetViewByNode(shed);
    EXPECT_TRUE(lookups.DeleteRoomByID(looseRoom)) << Messages();
    EXPECT_EQ(home.FindRoom(looseRoom), nullptr);
    EXPECT_FALSE(host.tree.Exists(shedItem));
    EXPECT_EQ(manager->GetViewByNode(), nullptr);

    // A reload forgets every pointer, not only the disposed location.
    manager->SetCurrentLocation(&home);
    manager->SetCollectionNode(&home);
    ASSERT_TRUE(navigation.ReloadLocations());
    EXPECT_EQ(manager->GetCurrentLocation(), nullptr);
    EXPECT_EQ(manager->GetCollectionNode(), nullptr);
    EXPECT_EQ(manager->GetDisposedLocation(), nullptr);
    EXPECT_EQ(manager->GetDefaultLocation(), nullptr);
    EXPECT_NE(manager->FindLocation(ordinaryLocation), nullptr);
}

TEST_F(LocationMgrTest, RenamesStoreTheNameExactlyAsTyped) {
    BuildTree();
    const wxString names[] = {"O'Brien's Barn", "x' WHERE 1=1; --", "''",
                              wxString::FromUTF8("Dach\u00fcberstand")};
    for (const wxString& name : names) {
        SCOPED_TRACE(name.utf8_string());
        CLocation& location = Location(garage);
        ASSERT_TRUE(location.RenameRecord(name)) << Messages();
        EXPECT_EQ(location.GetName(), name);
        EXPECT_EQ(host.tree.At(location.GetTreeItem().GetItem()).text, name); // the bare name, no code
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE LocationName = 'Home'"), 1);
        CRoom* room = Location(ordinaryLocation).FindRoom(kitchen);
        ASSERT_TRUE(room->RenameRecord(name)) << Messages();
        EXPECT_EQ(room->GetName(), name);
    }
    EXPECT_EQ(Text("SELECT LocationName FROM BrindleLocations WHERE LocationID = " +
                   wxString::Format("%ld", garage)),
              names[3]);
    EXPECT_EQ(Text("SELECT DeptName FROM Rooms WHERE RoomID = " + wxString::Format("%ld", kitchen)),
              names[3]);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Rooms WHERE DeptName = 'Shed'"), 1);
}

TEST_F(LocationMgrTest, LabelEditsRenameTrimmedAndFailuresKeepTheOldName) {
    BuildTree();
    CLocation& location = Location(garage);
    const TreeItemHandle item = location.GetTreeItem().GetItem();
    const std::pair<const char*, const char*> edits[] = {
        {"  Loft  ", "Loft"}, {"", "Loft"}, {"   ", "Loft"}, {"Barn", "Barn"}};
    for (const auto& [typed, stored] : edits) {
        SCOPED_TRACE(typed);
        RenameFromLabelEdit(location, typed);
        EXPECT_EQ(location.GetName(), stored);
        EXPECT_EQ(Text("SELECT LocationName FROM BrindleLocations WHERE LocationID = " +
                       wxString::Format("%ld", garage)),
                  stored);
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();

    // A failed statement is reported; the node, its item and the row stay as they were.
    CRoom* room = Location(ordinaryLocation).FindRoom(kitchen);
    ASSERT_NE(room, nullptr);
    const wxString itemText = host.tree.At(room->GetTreeItem().GetItem()).text;
    Run("DROP TABLE Rooms");
    EXPECT_FALSE(RenameFromLabelEdit(*room, "Pantry"));
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(room->GetName(), "Kitchen");
    EXPECT_EQ(host.tree.At(room->GetTreeItem().GetItem()).text, itemText);
    EXPECT_EQ(host.tree.At(item).text, "Barn");
}

TEST_F(LocationMgrTest, LookupHelpersFillCombosAndAddLocationsThroughTheManager) {
    BuildTree();
    FakeCombo combo;
    lookups.FillLocationCombo(combo);
    EXPECT_EQ(combo.Texts(), (std::vector<wxString>{"Home", "NO LOCATION", "Garage {G1}"}));
    EXPECT_EQ(combo.GetItemData(0), ordinaryLocation);

    manager->SetCurrentLocation(&Location(garage));
    lookups.FillLocationComboSelected(combo);
    ASSERT_NE(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), garage);

    // A location typed into an item editor's combo becomes a row, a node and a tree item.
    wxString typed = "O'Brien's Barn";
    const long id = lookups.FindOrAddLocationFromCombo(typed, combo, false);
    ASSERT_GT(id, 0) << Messages();
    EXPECT_EQ(
        Text("SELECT LocationName FROM BrindleLocations WHERE LocationID = " + wxString::Format("%ld", id)),
        "O'Brien's Barn");
    ASSERT_EQ(manager->GetFirstLocation()->GetID(), id);
    EXPECT_TRUE(manager->GetFirstLocation()->GetTreeItem().IsSet());
    EXPECT_EQ(host.tree.Texts().front(), "Garage {G1}");
    EXPECT_NE(std::find(host.tree.Texts().begin(), host.tree.Texts().end(), "O'Brien's Barn"),
              host.tree.Texts().end());

    // The New Location command: cancel makes nothing; OK adds the saved row's node first.
    const size_t before = manager->GetLocations().size();
    manager->AddNewLocation();
    EXPECT_EQ(manager->GetLocations().size(), before);
    EXPECT_EQ(host.sheetTitles.back(), "New Location");
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Loft', 0)");
    const long loft = Id("BrindleLocations", "LocationID", "LocationName = 'Loft'");
    host.sheetAnswer = ILocationMgrHost::NewLocation{"Loft", "upstairs", "L9", "BC-1", loft};
    const int rebuildsBefore = host.tree.mapRebuilds;
    manager->AddNewLocation();
    EXPECT_EQ(manager->GetFirstLocation()->GetTitle(), "Loft {L9}");
    EXPECT_EQ(manager->GetFirstLocation()->GetBarcode(), "BC-1");
    EXPECT_EQ(host.selected.back(), loft);
    EXPECT_GT(host.tree.mapRebuilds, rebuildsBefore);
}

TEST_F(LocationMgrTest, RoomsFromAnotherLocationGetTheSameNamedRoomHere) {
    BuildTree();
    CLocation& garageNode = Location(garage);
    EXPECT_EQ(Location(deletedLocation).GetRoomIDHere(navigation, kitchen), 0);
    const long here = garageNode.GetRoomIDHere(navigation, kitchen);
    ASSERT_GT(here, 0) << Messages();
    EXPECT_NE(here, kitchen);
    EXPECT_EQ(Scalar("SELECT LocationID FROM Rooms WHERE RoomID = " + wxString::Format("%ld", here)), garage);
    ASSERT_NE(garageNode.FindRoom(here), nullptr);
    EXPECT_EQ(garageNode.FindRoom(here)->GetTitle(), "Kitchen {K1}");
    // The same room again reuses the row and adds no second node.
    EXPECT_EQ(garageNode.GetRoomIDHere(navigation, kitchen), here);
    EXPECT_EQ(garageNode.GetRooms().size(), 1u);
    // A room of no location keeps its ID and gets a node here.
    EXPECT_EQ(garageNode.GetRoomIDHere(navigation, looseRoom), looseRoom);
    EXPECT_EQ(garageNode.GetRooms().size(), 2u);
    // No duplicates: refused; duplicates allowed: a second node for the same room.
    EXPECT_EQ(garageNode.AddRoom(garageNode.GetTreeItem(), here, "Kitchen", "K1", true, true), nullptr);
    EXPECT_NE(garageNode.AddRoom(garageNode.GetTreeItem(), here, "Kitchen", "K1", true, false), nullptr);
    EXPECT_EQ(garageNode.GetRooms().size(), 3u);
    EXPECT_FALSE(garageNode.RemoveChild(999999));
    // The main window is asked to show a room created elsewhere.
    manager->AddCollectionRoomNode(garage, here);
    EXPECT_EQ(host.roomRequests.back(), std::make_pair(garage, here));
}

} // namespace
} // namespace testing_support

namespace testing_support {
namespace {

class LocationMgrStartupTest : public ProgramDataFileTest {};

TEST_F(LocationMgrStartupTest, SpecialLocationsMadeAfterLoadingGetNodesWithTheirIds) {
    ASSERT_TRUE(navigation.CreateLocationMgr()) << Messages();
    CLocationMgr& manager = *navigation.GetLocationMgr();
    ASSERT_EQ(manager.FindLocation(app.GetNoLocationID()), nullptr);
    const size_t before = manager.GetLocations().size();
    // The start-up fix-up makes the row, and the application's manager its node, first.
    ASSERT_TRUE(app.EnsureNoLocationLocation()) << Messages();
    ASSERT_EQ(manager.GetLocations().size(), before + 1);
    manager.AddMissingSpecialLocations();
    ASSERT_EQ(manager.GetLocations().size(), before + 1) << "a node that is there is not made again";
    // A special location whose node is missing gets one with its ID.
    ASSERT_TRUE(manager.DeleteLocation(app.GetNoLocationID()));
    manager.AddMissingSpecialLocations();
    manager.AddMissingSpecialLocations();
    ASSERT_EQ(manager.GetLocations().size(), before + 1);
    CLocation* none = manager.GetFirstLocation();
    EXPECT_EQ(none->GetID(), app.GetNoLocationID());
    EXPECT_TRUE(none->IsNoLocation());
    EXPECT_EQ(none->GetTitle(), "NO LOCATION");
    EXPECT_EQ(manager.FindLocation(disposedLocation)->GetTitle(), "Disposed Assets");
}

} // namespace
} // namespace testing_support
