// The item sheet on a real data file, driven through the handlers that the user's typing and
// clicks reach: new items with typed lookups, the automatic asset number, the description
// fallback and the "NO LOCATION" default; Apply that stores one item and starts the next;
// stored items edited with their children moved along; and a save that fails leaving nothing
// of itself in the data file and the sheet open.
#include "windows/itemeditor/ItemEditorInstall.h"
#include "domain/navigation/LocationMgr.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CompanySet.h"
#include "tests/windows/itemeditor/ItemEditorTestSupport.h"

#include <wx/button.h>
#include <wx/treectrl.h>

using namespace itemeditor_test;

namespace {

using Page = CCoin1Page;

// Drives the real sheet and then reads the data file back with SQL, so a check covers both what
// the controls show and what the save wrote. A test opens a sheet, types into a page, presses a
// button and calls Pump() before it looks at the result, because closing and follow-up work run
// through the event loop. Messages that the program would show collect in prompts.messages; a test
// that expects a clean save checks that the list is empty. The helpers and the program objects
// come from the shared fixture, and ItemText and LastItemId add the item lookups.
class ItemSheetTest : public ItemEditorTest {
protected:
    // The expression is pasted into the SELECT unquoted, so it may be a column, several columns
    // joined with ||, or a subquery that refers to Assets. In SQLite a NULL in one joined column
    // makes the whole text NULL, so a comparison of joined columns also proves that none of them
    // is NULL.
    std::string ItemText(long id, const std::string& expression) {
        return Text("SELECT " + expression + " FROM Assets WHERE ID = " + std::to_string(id));
    }
    // The highest ID stands for the newest item, so this has to be read after the save and before
    // another item is added.
    long LastItemId() { return Scalar("SELECT MAX(ID) FROM Assets"); }
};

// Dealer, manufacturer, category and room are typed as plain names that the test never inserts;
// the subqueries below follow the stored IDs back to the names to show that rows were made and
// linked.
TEST_F(ItemSheetTest, NewItemTurnsTypedNamesIntoRowsAndGetsTheAutomaticAssetNumber) {
    items.SetAssetPrefix("INV-");
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    EXPECT_FALSE(IsEnabled(*sheet, wxID_OK)); // nothing names the item yet
    EXPECT_TRUE(sheet->FindWindow(wxID_APPLY) != nullptr);
    EXPECT_EQ(ControlText(page, Page::IDC_QUANTITY), "1");

    Type(page, Page::IDC_DESCRIPTION, "Reading lamp");
    EXPECT_TRUE(IsEnabled(*sheet, wxID_OK));
    Type(page, Page::IDC_SERIAL, "SN-1");
    Type(page, Page::IDC_DEALER, "Acme Supplies");
    Type(page, Page::IDC_MANUFACTURER, "Lumen Works");
    Type(page, Page::IDC_CATEGORY, "Lighting");
    ASSERT_TRUE(page.SelectPlace(ordinaryLocation, 0));
    EXPECT_EQ(ControlText(page, Page::IDC_LOCATION), "Home");
    Type(page, Page::IDC_ROOM, "Attic");
    Type(page, Page::IDC_SUBTOTAL, "100");
    Type(page, Page::IDC_TAX1, "7.50");
    // 100 + 7.50 gives 107.50. The control shows it as money, "$107.50", while the column read
    // further down holds the bare number 107.5.
    page.RecalculateTotalCost();
    EXPECT_EQ(ControlText(page, Page::IDC_TOTAL_COST), "$107.50");
    SaveScreenshot(*sheet, "item-sheet-general.png");
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(OpenSheet(), nullptr); // OK closed the sheet
    ASSERT_TRUE(prompts.messages.empty()) << Messages();

    const long id = LastItemId();
    // The asset number was left empty, so it is the prefix followed by the item's own ID: item 12
    // would get INV-12. The quantity of 1 is the sheet's default, which the test did not type.
    EXPECT_EQ(ItemText(id, "DescriptiveName || '|' || [Serial Number] || '|' || AssetNum || '|' || Quantity"),
              "Reading lamp|SN-1|INV-" + std::to_string(id) + "|1");
    EXPECT_EQ(ItemText(id, "(SELECT DealerName FROM Dealers d WHERE d.DealerId = Assets.DealerId)"),
              "Acme Supplies");
    EXPECT_EQ(ItemText(id, "(SELECT CompanyName FROM Manufacturers m WHERE m.CompanyID = Assets.CompanyID)"),
              "Lumen Works");
    EXPECT_EQ(ItemText(id, "(SELECT CategoryName FROM Categories c WHERE c.CategoryID = Assets.CategoryID)"),
              "Lighting");
    EXPECT_EQ(ItemText(id, "LocationID"), std::to_string(ordinaryLocation));
    // Inside the subquery the bare LocationID is the column of Rooms, since the innermost table
    // wins. The check therefore proves that the new room was filed under the chosen location, not
    // just that the item points at both.
    EXPECT_EQ(
        ItemText(id, "(SELECT DeptName || '@' || LocationID FROM Rooms r WHERE r.RoomID = Assets.RoomID)"),
        "Attic@" + std::to_string(ordinaryLocation));
    // BusinessUsePct is not typed anywhere in this test; 100 is what a new item gets.
    EXPECT_EQ(ItemText(id, "[Amount Paid] || '|' || BaseCost || '|' || Tax1 || '|' || BusinessUsePct"),
              "107.5|100|7.5|100");
    EXPECT_EQ(ItemText(id, "CreatedBy"), std::string(app.GetWindowsUserName().utf8_string()));
}

TEST_F(ItemSheetTest, AutomaticAssetNumberSkipsNumbersInUseAndKeepsTypedOnes) {
    items.SetAssetPrefix("INV-");
    const long next = NextItemId();
    // If the next ID is 5, this row takes ID 5 but carries INV-6. The item saved first below then
    // gets ID 6, finds INV-6 taken and must end up with INV-7, which is its ID plus one.
    AddItem("Holds the next number", ordinaryLocation, wxString::Format("INV-%ld", next + 1));
    struct Case {
        const char* typed;
        std::string expected; // with %ID% for the new ID
    };
    // The order matters. The held number collides only with the first new item; were A-7 saved
    // first, the automatic case would get a later ID whose own number is free, and the expected
    // "ID plus one" would be wrong.
    for (const Case& c : {Case{"", "INV-%NEXT%"}, Case{"A-7", "A-7"}}) {
        CCoinFormSheet* sheet = OpenNewSheet();
        ASSERT_NE(sheet, nullptr);
        Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Chair");
        Type(sheet->GetGeneralPage(), Page::IDC_ASSET_NUMBER, c.typed);
        Press(*sheet, wxID_OK);
        Pump();
        const long id = LastItemId();
        std::string expected = c.expected;
        // The number of the new ID is held already, so the counter goes on past it.
        if (expected == "INV-%NEXT%")
            expected = "INV-" + std::to_string(id + 1);
        EXPECT_EQ(ItemText(id, "AssetNum"), expected) << c.typed;
    }
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// Brand alone is enough to enable OK, and the stored description joins brand and model with a
// space: "Acme" and "X1" give "Acme X1".
TEST_F(ItemSheetTest, DescriptionFallsBackToBrandAndModelAndNoPlaceMeansNoLocation) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Page& page = sheet->GetGeneralPage();
    Type(page, Page::IDC_BRAND, "Acme");
    EXPECT_TRUE(IsEnabled(*sheet, wxID_OK));
    Type(page, Page::IDC_MODEL, "X1");
    Press(*sheet, wxID_OK);
    Pump();
    const long id = LastItemId();
    EXPECT_EQ(ItemText(id, "DescriptiveName"), "Acme X1");
    EXPECT_EQ(ItemText(id, "LocationID"), std::to_string(app.GetNoLocationID()));
    // Guards the line above: if the "no location" ID were 0, an item stored with no place at all
    // would pass as well.
    EXPECT_NE(app.GetNoLocationID(), 0);
}

TEST_F(ItemSheetTest, ApplyStoresTheItemAndStartsTheNextWithTheSameValues) {
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Page& page = sheet->GetGeneralPage();
    Type(page, Page::IDC_DESCRIPTION, "Dining chair");
    Type(page, Page::IDC_SERIAL, "C-1");
    Type(page, Page::IDC_INVOICE, "PO-9");
    Type(page, Page::IDC_MODEL, "Oak");
    Type(page, Page::IDC_DEALER, "Furniture Barn");
    ASSERT_TRUE(page.SelectPlace(ordinaryLocation, 0));
    // Apply stores the item and turns the same sheet over to a new one, so the page reference
    // taken above stays in use for the second item.
    Press(*sheet, wxID_APPLY);
    Pump();
    ASSERT_EQ(OpenSheet(), sheet); // Apply keeps the sheet open
    const long first = LastItemId();
    EXPECT_EQ(
        ItemText(first, "DescriptiveName || '|' || [Serial Number] || '|' || Invoice || '|' || ModelNum"),
        "Dining chair|C-1|PO-9|Oak");
    // Serial number, invoice and model belong to one item; the rest stays for the next.
    EXPECT_EQ(ControlText(page, Page::IDC_SERIAL), "");
    EXPECT_EQ(ControlText(page, Page::IDC_INVOICE), "");
    EXPECT_EQ(ControlText(page, Page::IDC_MODEL), "");
    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "Dining chair");
    EXPECT_EQ(ControlText(*sheet, wxID_CANCEL), "Close");

    // Only the serial number is typed for the second item. Description, place and dealer in its
    // row must come from the values that stayed on the page.
    Type(page, Page::IDC_SERIAL, "C-2");
    Press(*sheet, wxID_APPLY);
    Pump();
    const long second = LastItemId();
    // If the second Apply stored nothing, LastItemId() would answer the first item again and the
    // checks below would look at the wrong row.
    ASSERT_NE(second, first);
    EXPECT_EQ(ItemText(second, "DescriptiveName || '|' || [Serial Number] || '|' || LocationID || '|' || "
                               "(SELECT DealerName FROM Dealers d WHERE d.DealerId = Assets.DealerId)"),
              "Dining chair|C-2|" + std::to_string(ordinaryLocation) + "|Furniture Barn");
    // The dealer's name was saved twice, but the second save has to find the existing row instead
    // of adding another.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers WHERE DealerName = 'Furniture Barn'"), 1);
    // Closing now abandons the fresh row.
    Press(*sheet, wxID_CANCEL);
    Pump();
    EXPECT_EQ(OpenSheet(), nullptr);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Dining chair'"), 2);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemSheetTest, StoredItemIsUpdatedAndItsChildrenFollowItsNewPlace) {
    Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Office', 0)");
    const long office = Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Office'");
    // The office was inserted by SQL behind the program's back, so the places are loaded again
    // before the page is asked to select it.
    ReloadPlaces();
    const long parent = AddItem("Desk", ordinaryLocation, "D-1");
    const long child = AddItem("Drawer", ordinaryLocation, "D-2");
    // Shares the starting place but has no parent, which shows that the move follows the
    // ParentItem link and not the old location.
    const long bystander = AddItem("Lamp", ordinaryLocation, "L-1");
    // A parent item carries its own ID in ParentItem, so one UPDATE both marks the desk as a
    // parent and links the drawer to it.
    Run(wxString::Format("UPDATE Assets SET ParentItem = %ld WHERE ID IN (%ld, %ld)", parent, parent, child));

    CCoinFormSheet* sheet = OpenExistingSheet(parent);
    ASSERT_NE(sheet, nullptr) << Messages();
    Page& page = sheet->GetGeneralPage();
    EXPECT_EQ(sheet->FindWindow(wxID_APPLY), nullptr); // no Apply for a stored item
    EXPECT_TRUE(IsEnabled(*sheet, wxID_OK));
    EXPECT_EQ(ControlText(page, Page::IDC_DESCRIPTION), "Desk");
    EXPECT_EQ(ControlText(page, Page::IDC_LOCATION), "Home");
    Type(page, Page::IDC_DESCRIPTION, "Writing desk");
    ASSERT_TRUE(page.SelectPlace(office, 0));
    Type(page, Page::IDC_ROOM, "Study");
    Press(*sheet, wxID_OK);
    Pump();
    ASSERT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(OpenSheet(), nullptr);
    // No such room existed before; typing "Study" made it during the save. The child must get this
    // same room, although only the parent was edited.
    const long study = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Study'");
    EXPECT_EQ(ItemText(parent, "DescriptiveName || '|' || LocationID || '|' || RoomID || '|' || ParentItem"),
              "Writing desk|" + std::to_string(office) + "|" + std::to_string(study) + "|" +
                  std::to_string(parent));
    EXPECT_EQ(ItemText(child, "LocationID || '|' || RoomID"),
              std::to_string(office) + "|" + std::to_string(study));
    EXPECT_EQ(ItemText(bystander, "LocationID"), std::to_string(ordinaryLocation));
    EXPECT_EQ(ItemText(parent, "LastModifiedBy"), std::string(app.GetWindowsUserName().utf8_string()));
}

TEST_F(ItemSheetTest, CancelWritesNothingOfAStoredItem) {
    const long id = AddItem("Vase", ordinaryLocation, "V-1");
    CCoinFormSheet* sheet = OpenExistingSheet(id);
    ASSERT_NE(sheet, nullptr);
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Broken vase");
    Type(sheet->GetGeneralPage(), Page::IDC_DEALER, "Nobody");
    Press(*sheet, wxID_CANCEL);
    Pump();
    EXPECT_EQ(OpenSheet(), nullptr);
    EXPECT_EQ(ItemText(id, "DescriptiveName"), "Vase");
    // Counts the whole table, so it relies on the data file starting without dealers. A typed
    // dealer must not be added when the sheet is cancelled.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Dealers"), 0);
}

TEST_F(ItemSheetTest, AFailedSaveLeavesNothingOfItselfAndKeepsTheSheetOpen) {
    // A notebook entry made while the item was new cannot follow it: the whole save goes back.
    Run("INSERT INTO NotebookItems (ParentItemID, ParentItemType, Type) VALUES (0, 0, 'Bought')");
    const long entry = Scalar("SELECT MAX(ItemID) FROM NotebookItems");
    // RAISE(ABORT) undoes only the statement that fired the trigger; earlier writes of the same
    // transaction would stay. The item's row can therefore be gone afterwards only if the save
    // rolls back everything it did.
    Run("CREATE TRIGGER refuse_move BEFORE UPDATE OF ParentItemID ON NotebookItems "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const long items = Scalar("SELECT COUNT(*) FROM Assets");
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    // Tells the sheet which entry was made for the unsaved item. The save then has to write the
    // item's ID into that entry, and this is the update the trigger refuses.
    sheet->AddNewNotebookItemId(entry);
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Piano");
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_FALSE(prompts.messages.empty()); // the error was shown
    EXPECT_EQ(OpenSheet(), sheet);          // and what the user typed is still there
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets"), items);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Piano'"), 0);

    // Once the cause is gone, OK stores the item with its entry.
    prompts.messages.clear();
    Run("DROP TRIGGER refuse_move");
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(OpenSheet(), nullptr);
    const long id = Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Piano'");
    // The entry starts with parent 0, so without this check a missing item, read as 0, would match
    // an entry that never moved.
    ASSERT_NE(id, 0);
    EXPECT_EQ(Scalar(wxString::Format("SELECT ParentItemID FROM NotebookItems WHERE ItemID = %ld", entry)),
              id);
}

TEST_F(ItemSheetTest, PresetsOfTheNodeAndOfTheRow) {
    Run("INSERT INTO Categories (CategoryName, CatLifeInYears, CatDepMethod) VALUES ('Tools', 7, 2)");
    const long tools = Scalar("SELECT CategoryID FROM Categories WHERE CategoryName = 'Tools'");
    Run("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Garage', " +
        wxString::Format("%ld", ordinaryLocation) + ")");
    const long garage = Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Garage'");
    ReloadPlaces();
    CLocation* home = navigation.GetLocationMgr()->FindLocation(ordinaryLocation);
    ASSERT_NE(home, nullptr);
    CCoinCollObject* roomNode = nullptr;
    // The pointer is borrowed from the location's room list, which keeps the object; it is looked
    // up after ReloadPlaces() because the room was written by SQL.
    for (const auto& room : home->GetRooms())
        if (room->GetID() == garage)
            roomNode = room.get();
    ASSERT_NE(roomNode, nullptr);

    // From a room node: the room is chosen in the tree, with its location.
    auto* sheet = new CCoinFormSheet(program, "Add Item(s)", false, nullptr);
    NewItemPresets presets;
    presets.serialNumber = "S-77";
    // The item and its presets are prepared first, then the node is set, and only then is the
    // window created, so the controls read below already show both.
    ASSERT_NE(sheet->PrepareNewItem(true, presets), nullptr);
    sheet->SetPresetNode(roomNode);
    ASSERT_TRUE(sheet->CreateSheet());
    Pump();
    EXPECT_EQ(ControlText(sheet->GetGeneralPage(), Page::IDC_LOCATION), "Home");
    EXPECT_TRUE(ControlText(sheet->GetGeneralPage(), Page::IDC_ROOM).StartsWith("Garage"));
    EXPECT_EQ(ControlText(sheet->GetGeneralPage(), Page::IDC_SERIAL), "S-77");
    // A top-level window is deleted later, from the event loop, so Pump() has to run before the
    // next sheet is opened and looked up.
    sheet->Destroy();
    Pump();

    // From a category row of a list: its depreciation defaults.
    CCategoriesSet categories(Db());
    ASSERT_TRUE(categories.OpenByID(tools));
    // The record set must stand on the wanted row when it is passed in; here that is Tools, with a
    // life of 7 and method 2. The test types no category or depreciation, so the "7|2" stored for
    // the drill comes from this row.
    ASSERT_TRUE(itemeditor::OpenAddItemSheet(program, &categories, nullptr));
    Pump();
    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    Type(sheet->GetGeneralPage(), Page::IDC_DESCRIPTION, "Drill");
    Press(*sheet, wxID_OK);
    Pump();
    EXPECT_EQ(Text("SELECT LifeInYears || '|' || DepMethod FROM Assets WHERE DescriptiveName = 'Drill'"),
              "7|2");
}

TEST_F(ItemSheetTest, CompanyHidesGeneralFieldsAndTheSheetKeepsItsPlacement) {
    // A list of numbers, each closed by a semicolon, set before the sheet is opened. Two entries
    // hide four controls, because a field's label goes with it.
    lookups.GetCompanyInfo()->m_GeneralNotToShow = "1032;1262;";
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    Page& page = sheet->GetGeneralPage();
    for (int id : {Page::IDC_CONDITION, Page::IDC_CONDITION_LABEL, Page::IDC_BRAND, Page::IDC_BRAND_LABEL})
        EXPECT_FALSE(page.FindWindow(id)->IsShown()) << id;
    EXPECT_TRUE(page.FindWindow(Page::IDC_QUANTITY)->IsShown());
    // Made larger than the sheet opened with, so the last check cannot pass merely because a new
    // sheet comes up in its default size.
    const wxSize size = sheet->GetSize() + wxSize(60, 40);
    sheet->SetSize(wxRect(wxPoint(40, 30), size));
    Press(*sheet, wxID_CANCEL);
    Pump();
    wxRect placement;
    // The sheet was closed with Cancel, so the placement is kept even when the item is not.
    ASSERT_TRUE(CCoinFormSheet::ReadPlacement(program, placement));
    EXPECT_EQ(placement.GetSize(), size);
    sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetSize(), size);
}

TEST_F(ItemSheetTest, TheMainWindowWaitsWhileItsSheetIsOpen) {
    // Gets one entry for each call of the callback: true when the main window starts to wait,
    // false when it is released.
    std::vector<bool> waits;
    InstallItemEditor([&](bool open) { waits.push_back(open); });
    CCoinFormSheet* sheet = OpenNewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(CCoinFormSheet::GetRegisteredSheet(), sheet);
    // A second Add Item(s) raises the open sheet and opens none.
    EXPECT_FALSE(itemeditor::OpenAddItemsSheet(program, nullptr));
    // Destroyed windows stay in wxTopLevelWindows until the event loop deletes them, so those are
    // left out. The bool adds 0 or 1 per window.
    int sheets = 0;
    for (wxWindow* window : wxTopLevelWindows)
        sheets += dynamic_cast<CCoinFormSheet*>(window) && !window->IsBeingDeleted();
    EXPECT_EQ(sheets, 1);
    // Properties of an item through its record raises it too: the open sheet's edits stay.
    const long id = AddItem("Clock", ordinaryLocation);
    CItemsSet record(Db());
    ASSERT_TRUE(record.OpenByID(id));
    record.EditRecord(0, 0);
    Pump();
    EXPECT_EQ(OpenSheet(), sheet);
    Press(*sheet, wxID_CANCEL);
    Pump();
    EXPECT_EQ(CCoinFormSheet::GetRegisteredSheet(), nullptr);
    // Exactly one pair: the refused Add Item(s) and the Properties call made while the sheet was
    // open must not have reported another opening or closing.
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
    // With no sheet open, Properties opens the item's.
    record.EditRecord(0, 0);
    Pump();
    ASSERT_NE(OpenSheet(), nullptr);
    EXPECT_EQ(ControlText(OpenSheet()->GetGeneralPage(), Page::IDC_DESCRIPTION), "Clock");
}

} // namespace
