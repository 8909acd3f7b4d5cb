// The real program's main window on the display: start-up on a data file made by the setup
// program, with a few locations, rooms, categories, customers, groups and items written into it;
// then nodes are selected in each of the three trees and the list the document opened for the
// node is checked, the commands' states are checked, and the window layout is saved and
// restored. Writes screenshots of the main window into build/screenshots/.
#include "app/CollectApp.h"
#include "app/document/CmdUI.h"
#include "app/document/CollectDoc.h"
#include "app/startup/Startup.h"
#include "db/DisplayRecord.h"
#include "mainframe/CaptionBar.h"
#include "mainframe/CollFolderTree.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameCommands.h"
#include "mainframe/MainFrameFactory.h"
#include "mainframe/OtherFolderTree.h"
#include "mainframe/TreeMenus.h"
#include "mainframe/ValueFolderTree.h"
#include "navigation/CoinCollObject.h"
#include "setup/SetupProgram.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/DataFileFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/splitter.h>

using namespace testing_support;

namespace {

void Pump(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

// The IDs of the rows the fixture wrote.
struct Rows {
    long garage = 0, attic = 0, shelf = 0, tools = 0, books = 0, acme = 0, zeta = 0, redOne = 0, redTwo = 0;
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
        const setup::SetupReport report = setup::RunSetup(setup::SetupOptions{});
        ASSERT_TRUE(report.error.empty()) << report.error;
        dataFile = report.dataFilePath;
        WriteRows();
    }

    void TearDown() override { Stop(); }

    void WriteRows() {
        RawFile file(dataFile);
        auto id = [&](const std::string& sql) { return static_cast<long>(file.Scalar(sql)); };
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
        rows.garage = id("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        rows.attic = id("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Attic'");
        file.Exec("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Shelf', " + std::to_string(rows.garage) + ")");
        rows.shelf = id("SELECT RoomID FROM Rooms WHERE DeptName = 'Shelf'");
        file.Exec("INSERT INTO Categories (CategoryName) VALUES ('Tools')");
        file.Exec("INSERT INTO Categories (CategoryName) VALUES ('Books')");
        rows.tools = id("SELECT CategoryID FROM Categories WHERE CategoryName = 'Tools'");
        rows.books = id("SELECT CategoryID FROM Categories WHERE CategoryName = 'Books'");
        file.Exec("INSERT INTO Customers (CustomerName) VALUES ('Acme Corp')");
        file.Exec("INSERT INTO Customers (CustomerName) VALUES ('Zeta Ltd')");
        rows.acme = id("SELECT CustomerID FROM Customers WHERE CustomerName = 'Acme Corp'");
        rows.zeta = id("SELECT CustomerID FROM Customers WHERE CustomerName = 'Zeta Ltd'");
        // Two groups of one name: each is its own child of the Groups branch.
        file.Exec("INSERT INTO Sets (Name) VALUES ('Red')");
        file.Exec("INSERT INTO Sets (Name) VALUES ('Red')");
        rows.redOne = id("SELECT MIN(NameId) FROM Sets");
        rows.redTwo = id("SELECT MAX(NameId) FROM Sets");
        auto n = [](long value) { return std::to_string(value); };
        file.Exec("INSERT INTO Assets (DescriptiveName, LocationID, RoomID, CategoryID, CustomerID, SetId) VALUES "
                  "('Hammer', " + n(rows.garage) + ", " + n(rows.shelf) + ", " + n(rows.tools) + ", " + n(rows.acme) +
                  ", " + n(rows.redOne) + ")");
        file.Exec("INSERT INTO Assets (DescriptiveName, LocationID, CategoryID) VALUES ('Saw', " + n(rows.garage) +
                  ", " + n(rows.tools) + ")");
        file.Exec("INSERT INTO Assets (DescriptiveName, LocationID, CategoryID, SetId3) VALUES ('Novel', " +
                  n(rows.attic) + ", " + n(rows.books) + ", " + n(rows.redTwo) + ")");
    }

    void Start() {
        app = std::make_unique<CCollectApp>();
        run = std::make_unique<startup::Run>();
        run->frames = &frames;
        ASSERT_TRUE(startup::InitInstance(*app, *run)) << prompts.messages.size();
        frame = frames.GetFrame();
        ASSERT_NE(frame, nullptr);
        for (int i = 0; i < 20 && !frame->IsShownOnScreen(); ++i)
            Pump(1);
        Pump();
    }

    void Stop() {
        if (!app)
            return;
        if (frames.GetFrame()) {
            frames.GetFrame()->Close();
            for (int i = 0; i < 20 && frames.GetFrame(); ++i)
                Pump(1);
        }
        frame = nullptr;
        startup::ExitInstance(*app, *run);
        run.reset();
        app.reset();
    }

    CCollectDoc& Document() { return *app->GetDocument(); }

    // The rows of the record set the document holds for the tab's list.
    long ListRows(NavigationTab tab) {
        CDisplayRecord* set = Document().GetListRecordset(tab);
        if (!set || !set->IsOpen())
            return -1;
        long count = 0;
        for (set->MoveFirst(); !set->IsEOF(); set->MoveNext())
            ++count;
        return count;
    }

    bool Enabled(int id) {
        CCmdUI command(id);
        frame->GetCommands().Update(command);
        return command.m_bEnabled;
    }

    static TreeItemHandle Find(COrvaneFolderTree& tree, const wxString& name) {
        return tree.FindNodeByName(nullptr, name);
    }

    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
    wxString dataFile;
    Rows rows;
    CMainFrameFactory frames;
    std::unique_ptr<CCollectApp> app;
    std::unique_ptr<startup::Run> run;
    CMainFrame* frame = nullptr;
};

} // namespace

TEST_F(MainFrameTest, SelectingNodesOfEachTreeFillsTheTabsList) {
    Start();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Stowly 2022");
    EXPECT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_NE(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 5);
    EXPECT_EQ(frame->GetActiveTab(), 0);
    EXPECT_TRUE(frame->IsLocationsViewActive());

    // Locations: a location, then a room of it.
    CCollFolderTree& locations = *frame->GetLocationsTree();
    const TreeItemHandle garage = Find(locations, "Garage");
    ASSERT_NE(garage, nullptr);
    locations.RevealAndSelect(garage);
    Pump();
    EXPECT_EQ(ListRows(NavigationTab::Locations), 2);
    EXPECT_EQ(app->GetSelectedNode(), locations.NodeOf(garage));
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), locations.NodeOf(garage)->GetTitle());
    const TreeItemHandle shelf = locations.FindRoomNode(rows.garage, rows.shelf);
    ASSERT_NE(shelf, nullptr);
    locations.RevealAndSelect(shelf);
    Pump();
    EXPECT_EQ(locations.GetSelectedHandle(), shelf);
    EXPECT_EQ(app->GetSelectedNode(), locations.NodeOf(shelf));
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), locations.NodeOf(shelf)->GetTitle());
    EXPECT_EQ(ListRows(NavigationTab::Locations), 1);
    SaveClientAreaPng(*frame, "main-frame.png");

    // Categories: the tab first, then a category.
    frame->ShowCategoriesView(true);
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    const TreeItemHandle tools = categories.FindNodeById(rows.tools, nullptr);
    ASSERT_NE(tools, nullptr);
    categories.RevealAndSelect(tools);
    Pump();
    EXPECT_EQ(ListRows(NavigationTab::Categories), 2);
    EXPECT_TRUE(frame->IsCategoriesViewActive());

    // View By: a customer found by ID opens its branch first.
    EXPECT_TRUE(frame->SelectCustomerNode(rows.acme));
    Pump();
    EXPECT_EQ(frame->GetActiveTab(), 2);
    EXPECT_EQ(ListRows(NavigationTab::ViewBy), 1);
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    EXPECT_EQ(viewBy.GetChildrenCount(wxTreeItemId(viewBy.GetBranchItem(COtherFolderTree::kCustomers)), false), 2u);
    EXPECT_FALSE(frame->SelectCustomerNode(987654));
    SaveClientAreaPng(*frame, "main-frame-view-by.png");

    // Back to Locations: the Locations tree's selection fills its list again.
    frame->ShowLocationsView(true);
    EXPECT_TRUE(frame->IsLocationsViewActive());
}

TEST_F(MainFrameTest, ViewByBranchesAreFilledWhenOpened) {
    Start();
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    EXPECT_EQ(viewBy.GetChildrenCount(viewBy.GetRootItem(), false), 27u);
    const wxTreeItemId groups(viewBy.GetBranchItem(COtherFolderTree::kGroups));
    EXPECT_EQ(viewBy.GetChildrenCount(groups, false), 0u);
    viewBy.Expand(groups);
    Pump();
    // One child per group row, also for two groups of one name.
    EXPECT_EQ(viewBy.GetChildrenCount(groups, false), 2u);
    // A branch of an empty table shows one placeholder without a node.
    const wxTreeItemId insurers(viewBy.GetBranchItem(COtherFolderTree::kInsurers));
    viewBy.Expand(insurers);
    Pump();
    ASSERT_EQ(viewBy.GetChildrenCount(insurers, false), 1u);
    wxTreeItemIdValue cookie;
    const wxTreeItemId placeholder = viewBy.GetFirstChild(insurers, cookie);
    EXPECT_EQ(viewBy.GetItemText(placeholder), "*** No Items ***");
    EXPECT_EQ(viewBy.NodeOf(COrvaneFolderTree::Handle(placeholder)), nullptr);
    // Opening a branch again reads its children again.
    viewBy.Collapse(groups);
    viewBy.Expand(groups);
    Pump();
    EXPECT_EQ(viewBy.GetChildrenCount(groups, false), 2u);
    // The View menu's jump selects the branch itself.
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_VIEW_CUSTOMERS));
    Pump();
    EXPECT_EQ(frame->GetActiveTab(), 2);
    EXPECT_EQ(viewBy.GetSelectedHandle(), viewBy.GetBranchItem(COtherFolderTree::kCustomers));
}

TEST_F(MainFrameTest, CommandsAreEnabledByTheirRulesAndCheckedAgainWhenRun) {
    Start();
    // Commands of windows that are not built yet are disabled, never silent.
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_ADD_ITEMS));
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_NEW_LOCATION));
    EXPECT_FALSE(Enabled(32827)); // Add Customer
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_APP_ABOUT));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_PREFERENCES));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_FILE_OPEN_DATA_FILE));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_VIEW_DETAILS));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_DELETE_ALL_ITEMS));

    // Without the delete right the command is disabled, and running it anyway changes nothing.
    app->SetUserRights(true, 0);
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_FILE_OPEN_DATA_FILE));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_PREFERENCES)); // the Columns page is everyone's
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_EMPTY_DELETED_ITEMS));
    EXPECT_FALSE(frame->GetCommands().Execute(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets"), 3);
    // A tree's Delete asks the same right.
    CCollFolderTree& locations = *frame->GetLocationsTree();
    locations.RevealAndSelect(Find(locations, "Attic"));
    Pump();
    EXPECT_FALSE(locations.DeleteCurrentNode());
    EXPECT_NE(Find(locations, "Attic"), nullptr);

    // With the right, No keeps every item and Yes deletes them.
    app->SetUserRights(false, 0);
    prompts.QueueAnswer(IDNO);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets"), 3);
    prompts.QueueAnswer(IDYES);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets"), 0);

    // The detail row hides and shows again with its heights.
    const int listRow = frame->GetListRowHeight();
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_VIEW_DETAILS));
    EXPECT_FALSE(frame->IsDetailRowShown());
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_VIEW_DETAILS));
    EXPECT_TRUE(frame->IsDetailRowShown());
    EXPECT_EQ(frame->GetListRowHeight(), listRow);
}

TEST_F(MainFrameTest, LayoutIsSavedAtCloseAndRestoredAtTheNextStart) {
    Start();
    frame->SetSize(wxRect(40, 30, 900, 640));
    Pump();
    frame->ShowViewByView(true);
    frame->OnApplicationLook(33198);
    Pump();
    const int listRow = frame->GetListRowHeight();
    Stop();

    Start();
    EXPECT_EQ(frame->GetActiveTab(), 2);
    EXPECT_TRUE(frame->IsViewByActive());
    EXPECT_EQ(frame->GetApplicationLook(), 33198);
    EXPECT_EQ(frame->GetSize(), wxSize(900, 640));
    EXPECT_EQ(frame->GetListRowHeight(), listRow);
    EXPECT_FALSE(app->GetProfileString("Settings", "WindowPos").empty());
}

TEST_F(MainFrameTest, ContextMenusShowTheNodesCommandsAndRunTheChosenOne) {
    Start();
    frame->ShowCategoriesView(true);
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    const TreeItemHandle books = categories.FindNodeById(rows.books, nullptr);
    ASSERT_NE(books, nullptr);
    // The tracker notes the entries' states and chooses Delete.
    std::vector<std::pair<int, bool>> entries;
    tree_menus::SetTracker([&](wxWindow&, wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator())
                entries.emplace_back(command_ids::FromToolkit(item->GetId()), item->IsEnabled());
        return 32776;
    });
    auto rightClick = [&](COrvaneFolderTree& tree, TreeItemHandle item) {
        wxTreeEvent event(wxEVT_TREE_ITEM_MENU, &tree, wxTreeItemId(item));
        tree.GetEventHandler()->ProcessEvent(event);
    };
    prompts.QueueAnswer(IDNO);
    rightClick(categories, books);
    const std::vector<std::pair<int, bool>> expected = {
        {32784, false}, {32831, false}, {465, false}, {32776, true}, {32777, false}};
    EXPECT_EQ(entries, expected);
    EXPECT_NE(categories.FindNodeById(rows.books, nullptr), nullptr);
    // Confirmed, the category goes; its item stays in the data file.
    prompts.QueueAnswer(IDYES);
    rightClick(categories, books);
    Pump();
    EXPECT_EQ(categories.FindNodeById(rows.books, nullptr), nullptr);
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'Books'"), 0);
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Novel'"), 1);

    tree_menus::SetTracker(nullptr);
}
