// The real program's main window on the display: start-up on a data file made by the setup
// program, with a few locations, rooms, categories, customers, groups and items written into it;
// then nodes are selected in each of the three trees and the list the document opened for the
// node is checked, the commands' states are checked, and the window layout is saved and
// restored. Writes screenshots of the main window into build/screenshots/.
#include "windows/mainframe/MainFrame.h"
#include "data/datafile/DisplayRecord.h"
#include "data/datafile/RecordKinds.h"
#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "document/doc/NodeReportRunner.h"
#include "domain/navigation/CoinCollObject.h"
#include "domain/search/SavedQueries.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/reportlib/designer/DesignerWindow.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "platform/ui/wx/PropertySheet.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/RoomsSet.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"
#include "tests/support/EventPump.h"
#include "tests/support/ExportReaders.h"
#include "tests/support/HandlerClicks.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/datafile/ScriptedDepreciationExport.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "tests/support/reports/ProjectBuilder.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/dialogs/GenerateAssetNumbersDlg.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/lists/SavedQueryList.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/CaptionBar.h"
#include "windows/mainframe/ChangeCatDlg.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/CommandIds.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/TreeDropTarget.h"
#include "windows/mainframe/TreeMenus.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "windows/reports/generators/QuickReportDlg.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

// Answers the next modal dialog or sheet once it runs: `steps` get it (its title noted in
// `seen`). Nothing modal open: nothing happens, so a command that opens none cannot hang.
void AnswerNextDialog(std::function<void(wxDialog&)> steps, std::vector<wxString>* seen = nullptr) {
    // The steps are queued, not run here: the command that opens the dialog stays in its modal
    // loop until the dialog is closed, and that loop is what carries out the queued call. So
    // AnswerNextDialog has to come before Execute. The lambda copies `steps` but holds `seen` as a
    // pointer, so the caller's vector must live until the command has returned.
    wxTheApp->CallAfter([steps, seen] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                // The title is noted before the steps run, because the steps usually close the
                // dialog, and they may change what it shows.
                if (seen)
                    seen->push_back(dialog->GetTitle());
                steps(*dialog);
                // One queued answer serves one dialog. Returning here also means that the list of
                // top-level windows is not walked on after the steps may have changed it.
                return;
            }
    });
}

// Types the text into the edit of that id and confirms with OK.
std::function<void(wxDialog&)> TypeAndConfirm(int editId, const wxString& text) {
    // The id and the text are copied into the function, since it runs from the dialog's event
    // loop, long after this call has returned.
    return [editId, text](wxDialog& dialog) {
        auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(editId));
        if (!edit) {
            // A dialog without the edit is a failed test, but it still has to be closed: left
            // open, it would keep Execute in its modal loop and the test would hang instead of
            // reporting the failure.
            ADD_FAILURE() << "no edit " << editId << " in " << dialog.GetTitle();
            SendButtonClick(dialog, wxID_CANCEL);
            return;
        }
        // SetValue raises the text event, unlike ChangeValue, so a dialog that watches its edit
        // learns of the new text before OK is pressed.
        edit->SetValue(text);
        SendButtonClick(dialog, wxID_OK);
    };
}

// Has the signature of the steps AnswerNextDialog takes, so tests pass it by name to check that a
// dismissed dialog stores nothing.
void Cancel(wxDialog& dialog) {
    SendButtonClick(dialog, wxID_CANCEL);
}

// The IDs of the rows the fixture wrote.
struct Rows {
    // The data file assigns these IDs, so WriteRows reads them back after its inserts; 0 means not
    // read yet. The two groups share one name, so their IDs are what tells them apart.
    long garage = 0, attic = 0, shelf = 0, tools = 0, books = 0, acme = 0, zeta = 0, redOne = 0, redTwo = 0;
};

// Start() is left to the tests: SetUp only puts the rows into the data file, so that a test can
// still change them before the program opens it. Afterwards the checks go two ways, through the
// windows and the document for what is shown, and through a RawFile on the same path for what is
// really stored.
class MainFrameTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, not from this one.
        // Without this question the rows would be written into a data file that may not have been
        // made.
        if (HasFatalFailure())
            return;
        WriteRows();
    }

    // Sets up the links the tests count on. The Garage holds Hammer and Saw, the Attic the Novel;
    // Tools holds Hammer and Saw, Books the Novel; Acme Corp has the Hammer and Zeta Ltd nothing.
    // That gives 2 rows for the Garage, 1 for its Shelf, 2 for Tools and 1 for Acme Corp, so
    // another item added here changes expected numbers in many tests.
    void WriteRows() {
        RawFile file(dataFile);
        // Runs a query for one number and takes it as an ID. The lookups below go by name, so a
        // name has to be unique in its table, or the ID of another row could come back.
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
        // Both groups are called Red, so a lookup by name could not tell them apart; the lowest
        // and highest ID do. MIN and MAX go over the whole table: a third group inserted after
        // these two would take the place of redTwo.
        rows.redOne = id("SELECT MIN(NameId) FROM Sets");
        rows.redTwo = id("SELECT MAX(NameId) FROM Sets");
        auto n = [](long value) { return std::to_string(value); };
        // The Hammer is the item with every link the fixture makes: location, room, category,
        // customer and group. Tests that need an item in a room or with a customer use this one.
        file.Exec("INSERT INTO Assets (DescriptiveName, LocationID, RoomID, CategoryID, CustomerID, SetId) VALUES "
                  "('Hammer', " + n(rows.garage) + ", " + n(rows.shelf) + ", " + n(rows.tools) + ", " + n(rows.acme) +
                  ", " + n(rows.redOne) + ")");
        // The Saw has no room, customer or group. This is why the Garage lists two items, while
        // its Shelf and Acme Corp list one.
        file.Exec("INSERT INTO Assets (DescriptiveName, LocationID, CategoryID) VALUES ('Saw', " + n(rows.garage) +
                  ", " + n(rows.tools) + ")");
        // The Novel names its group in SetId3, while the Hammer uses SetId, so the two groups are
        // referred to through different columns.
        file.Exec("INSERT INTO Assets (DescriptiveName, LocationID, CategoryID, SetId3) VALUES ('Novel', " +
                  n(rows.attic) + ", " + n(rows.books) + ", " + n(rows.redTwo) + ")");
    }

    CCollectDoc& Document() { return *app->GetDocument(); }

    // The rows the tab's list view in the upper pane shows; -1 when that tab's list is not there.
    long ListRows(NavigationTab tab) {
        // Comparing with the active list view makes a count prove two things: that the list was
        // filled and that the upper pane shows it. A filled list hidden behind another tab's gives
        // -1, which cannot be mistaken for the 0 of an empty list.
        IListView* list = tab == NavigationTab::Locations    ? Document().GetItemListView()
                          : tab == NavigationTab::Categories ? Document().GetValueListView()
                                                             : Document().GetOtherListView();
        return list && list == Document().GetActiveListView() ? list->GetRowCount() : -1;
    }

    // Asks for a command's state without running it: the frame's commands write their answer into
    // the CCmdUI, and the flag is read back from there.
    bool Enabled(int id) {
        CCmdUI command(id);
        frame->GetCommands().Update(command);
        return command.m_bEnabled;
    }

    // The null first argument does not tie the search to a branch; elsewhere a branch handle is
    // passed to look below that branch. A test that needs the node checks the result for null
    // before using it.
    static TreeItemHandle Find(COrvaneFolderTree& tree, const wxString& name) {
        return tree.FindNodeByName(nullptr, name);
    }

    Rows rows;
};

} // namespace

TEST_F(MainFrameTest, StartUpGivesEveryListKindWithRecordsItsEditorAndDetailPage) {
    // The kinds are checked after the program has started, because the test is about what start-up
    // enters into the table, not about what the table holds on its own.
    Start();
    // One expected line of the table: the three flags are the answers of HasEditor, HasOwnPage and
    // HasNodeEditor for the kind, and the name serves the failure text.
    struct Kind {
        const char* name;
        int listKind;
        bool editor, page, nodeEditor;
    };
    // The three answers do not depend on each other, so none can be worked out from the others.
    // Items and vehicles have an editor and a page but no node editor, for example, and rooms have
    // a node editor alone.
    const Kind kinds[] = {
        {"items", CItemsSet::kListKind, true, true, false},
        {"customers", CCustomersSet::kListKind, true, true, true},
        {"dealers", CDealersSet::kListKind, true, true, true},
        {"manufacturers", CManufacturersSet::kListKind, true, true, true},
        {"insurers", CInsurersSet::kListKind, true, true, true},
        {"employees", CEmployeesSet::kListKind, true, true, true},
        {"vehicles", CVehicleSet::kListKind, true, true, false},
        {"locations", CLocationTableSet::kListKind, true, true, true},
        {"categories", CCategoriesSet::kListKind, true, true, true},
        // A group is edited in its dialog and shows no page of its own.
        {"sets", CSetsSet::kListKind, true, false, false},
        // Rooms are edited from their tree nodes only.
        {"rooms", CRoomsSet::kListKind, false, false, true},
    };
    const RecordKindTable& table = RecordKinds();
    for (const Kind& kind : kinds) {
        // These are EXPECTs carrying the kind's name, so a single run reports all the kinds that
        // differ instead of stopping at the first.
        EXPECT_EQ(table.HasEditor(kind.listKind), kind.editor) << kind.name;
        EXPECT_EQ(table.HasOwnPage(kind.listKind), kind.page) << kind.name;
        EXPECT_EQ(table.HasNodeEditor(kind.listKind), kind.nodeEditor) << kind.name;
    }
}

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
    // Hammer and Saw. The Hammer is in a room, the Shelf, so the 2 also shows that a location's
    // list takes in the items of its rooms.
    EXPECT_EQ(ListRows(NavigationTab::Locations), 2);
    // The program's selected node, the caption bar and the list all follow one selection, so they
    // are compared with the same node. A change that updates only one of them fails here.
    EXPECT_EQ(app->GetSelectedNode(), locations.NodeOf(garage));
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), locations.NodeOf(garage)->GetTitle());
    // A room is looked up by its location's ID and its own, in this order; both are plain long
    // values, so exchanging them would still compile.
    const TreeItemHandle shelf = locations.FindRoomNode(rows.garage, rows.shelf);
    ASSERT_NE(shelf, nullptr);
    locations.RevealAndSelect(shelf);
    Pump();
    EXPECT_EQ(locations.GetSelectedHandle(), shelf);
    EXPECT_EQ(app->GetSelectedNode(), locations.NodeOf(shelf));
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), locations.NodeOf(shelf)->GetTitle());
    // Of the Garage's two items the Saw has no room, which leaves the Hammer.
    EXPECT_EQ(ListRows(NavigationTab::Locations), 1);
    SaveClientAreaPng(*frame, "main-frame.png");

    // Categories: the tab first, then a category.
    frame->ShowCategoriesView(true);
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    const TreeItemHandle tools = categories.FindNodeById(rows.tools, nullptr);
    ASSERT_NE(tools, nullptr);
    categories.RevealAndSelect(tools);
    Pump();
    // Hammer and Saw are the Tools items. ListRows would answer -1 if the pane still showed the
    // Locations list, so the number also proves the change of tab.
    EXPECT_EQ(ListRows(NavigationTab::Categories), 2);
    EXPECT_TRUE(frame->IsCategoriesViewActive());

    // View By: a customer found by ID opens its branch first.
    EXPECT_TRUE(frame->SelectCustomerNode(rows.acme));
    Pump();
    // No ShowViewByView came before this: SelectCustomerNode itself brought the View By tab,
    // number 2, to the front.
    EXPECT_EQ(frame->GetActiveTab(), 2);
    EXPECT_EQ(ListRows(NavigationTab::ViewBy), 1);
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    // Acme Corp and Zeta Ltd. The false keeps the count to direct children, and the two are there
    // because the search by ID had the branch filled.
    EXPECT_EQ(viewBy.GetChildrenCount(wxTreeItemId(viewBy.GetBranchItem(COtherFolderTree::kCustomers)), false), 2u);
    // An ID that no customer has is answered with false, not with some other node.
    EXPECT_FALSE(frame->SelectCustomerNode(987654));
    SaveClientAreaPng(*frame, "main-frame-view-by.png");

    // Back to Locations: the Locations tree's selection fills its list again.
    frame->ShowLocationsView(true);
    EXPECT_TRUE(frame->IsLocationsViewActive());
}

TEST_F(MainFrameTest, ItemRowsDroppedOnALocationNodeMoveThere) {
    Start();
    CCollFolderTree& locations = *frame->GetLocationsTree();
    locations.RevealAndSelect(Find(locations, "Garage"));
    Pump();
    CTesselListView* list = frame->GetListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    constexpr int kDescription = 23;
    // The order of the rows is not taken for granted, so the Saw's row is looked up by its
    // description. The -1 stays if no row has it, and the ASSERT below stops the test before that
    // value is used as a row number.
    long sawRow = -1;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetRowRecord(row)->GetFieldText(kDescription) == "Saw")
            sawRow = row;
    ASSERT_GE(sawRow, 0);
    // The drop moves the selected rows, so a selection left over from filling the list would carry
    // the Hammer along and spoil the count at the end.
    list->DeselectAll();
    list->SelectRow(sawRow);

    // wxWidgets hands out a window's drop target as its base class; the cast gives access to
    // NodeAt and DropAt, through which a drop is tried without a real drag.
    auto* target = dynamic_cast<CTreeDropTarget*>(locations.GetDropTarget());
    ASSERT_NE(target, nullptr);
    const TreeItemHandle attic = Find(locations, "Attic");
    wxRect rect;
    // The last argument asks for the rectangle of the label alone, not of the whole line. A point
    // two pixels in from its left edge and at half its height is therefore on the node's text.
    ASSERT_TRUE(locations.GetBoundingRect(wxTreeItemId(attic), rect, true));
    const wxPoint onAttic(rect.GetLeft() + 2, rect.GetTop() + rect.GetHeight() / 2);
    EXPECT_EQ(target->NodeAt(onAttic), locations.NodeOf(attic));
    // The refused drop is tried first, two pixels above the tree's lower edge. It has to leave the
    // Saw in the Garage, or the real drop after it would have nothing to move.
    EXPECT_EQ(target->DropAt(wxPoint(onAttic.x, locations.GetClientSize().GetHeight() - 2), wxDragMove), wxDragNone)
        << "below the last node nothing takes the drop";
    EXPECT_EQ(target->DropAt(onAttic, wxDragMove), wxDragMove);
    Pump();
    // The location is read from the data file, not from the list, so the test sees the move as
    // stored and not just as displayed.
    RawFile file(dataFile);
    EXPECT_EQ(file.Scalar("SELECT LocationID FROM Assets WHERE DescriptiveName = 'Saw'"), rows.attic);
    EXPECT_EQ(list->GetItemCount(), 1) << "the moved row left the Garage list";
}

TEST_F(MainFrameTest, GeneratedAssetNumbersGoToTheSelectedRowsInListOrderSkippingUsedOnes) {
    // The RawFile is a temporary and is gone at the end of this statement, before the program
    // starts. The number is chosen to stand in the way of the counter, which begins at 5 further
    // down.
    RawFile(dataFile).Exec("UPDATE Assets SET AssetNum = 'T-6' WHERE DescriptiveName = 'Novel'");
    Start();
    CCollFolderTree& locations = *frame->GetLocationsTree();
    locations.RevealAndSelect(Find(locations, "Garage"));
    Pump();
    CTesselListView* list = frame->GetListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    constexpr int kDescription = 23, kAssetNumber = 61;
    // Numbers are given out in list order, so the names are read from rows 0 and 1 beforehand. The
    // test then holds whichever of Hammer and Saw comes first.
    const wxString first = list->GetRowRecord(0)->GetFieldText(kDescription);
    const wxString second = list->GetRowRecord(1)->GetFieldText(kDescription);

    list->DeselectAll();
    EXPECT_FALSE(Enabled(CCollectDoc::ID_GENERATE_ASSET_NUMBERS)) << "nothing selected";
    list->SelectRow(0);
    list->SelectRow(1);
    ASSERT_TRUE(Enabled(CCollectDoc::ID_GENERATE_ASSET_NUMBERS));

    // Cancel writes nothing.
    AnswerNextDialog(Cancel);
    // Execute answers true although the dialog was cancelled: the result says that the command was
    // carried out, not that it changed something. A disabled command is the case that answers
    // false.
    EXPECT_TRUE(frame->GetCommands().Execute(CCollectDoc::ID_GENERATE_ASSET_NUMBERS));
    // The single match is the Novel's T-6 from the start of the test; any number given out in
    // spite of Cancel would raise the count.
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum LIKE 'T-%'"), 1);

    // Stays -1 if the dialog does not come up or has no count label, so that case cannot pass for
    // a real count.
    long selectedShown = -1;
    // Capturing by reference is fine here, because the steps run while Execute below is still
    // waiting for the dialog, and selectedShown outlives both.
    AnswerNextDialog([&](wxDialog& dialog) {
        if (wxWindow* count = dialog.FindWindow(CGenerateAssetNumbersDlg::IDC_SELECTED_COUNT))
            count->GetLabel().ToLong(&selectedShown);
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CGenerateAssetNumbersDlg::IDC_PREFIX))->SetValue("T-");
        dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CGenerateAssetNumbersDlg::IDC_START_NUMBER))->SetValue("5");
        SendButtonClick(dialog, wxID_OK);
    });
    EXPECT_TRUE(frame->GetCommands().Execute(CCollectDoc::ID_GENERATE_ASSET_NUMBERS));
    Pump();
    EXPECT_EQ(selectedShown, 2);
    RawFile file(dataFile);
    // The name is put between quotes in the statement as it is, so this helper serves only names
    // without an apostrophe.
    auto numberOf = [&](const wxString& name) {
        return file.Text("SELECT AssetNum FROM Assets WHERE DescriptiveName = '" + name.utf8_string() + "'");
    };
    // T-6 belongs to the Novel already, so the counter runs past it.
    EXPECT_EQ(numberOf(first), "T-5");
    // The counter goes 5, 6, 7: the first row takes T-5, T-6 is passed over, and the second row
    // gets T-7. Numbers are therefore unique but need not follow on without a gap.
    EXPECT_EQ(numberOf(second), "T-7");
    EXPECT_EQ(numberOf("Novel"), "T-6");
    // The rows show their new numbers.
    EXPECT_EQ(list->GetRowRecord(0)->GetFieldText(kAssetNumber), "T-5");
    EXPECT_EQ(list->GetRowRecord(1)->GetFieldText(kAssetNumber), "T-7");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainFrameTest, StatusPanesShowTheListsCountAndTotals) {
    {
        // The block ends the RawFile's life before Start() opens the data file.
        RawFile file(dataFile);
        file.Exec("UPDATE Assets SET [Amount Paid] = 12.5, Quantity = 2, [Current Value] = 4 "
                  "WHERE DescriptiveName = 'Hammer'");
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Empty Shed', 0)");
    }
    Start();
    CCollFolderTree& locations = *frame->GetLocationsTree();
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // Gives the three pane texts as they are once the window has settled. The idle event is sent
    // by hand, so that work the frame leaves to its idle handler is done before the texts are read
    // and the test need not wait for a real idle moment.
    auto panes = [&] {
        Pump();
        wxIdleEvent idle;
        frame->ProcessWindowEvent(idle);
        return std::vector<wxString>{bar->GetStatusText(CMainFrame::kItemCountPane),
                                     bar->GetStatusText(CMainFrame::kTotalCostPane),
                                     bar->GetStatusText(CMainFrame::kTotalValuePane)};
    };
    locations.RevealAndSelect(Find(locations, "Garage"));
    // The count goes by rows, so the Hammer's quantity of 2 does not raise it. The cost takes the
    // amount paid once, 12.50, while the value is taken times the quantity, 2 x 4 = 8.00. The Saw
    // was given no amounts and adds nothing to either sum.
    EXPECT_EQ(panes(), (std::vector<wxString>{"2 Items", "Total Cost: 12.50", "Total Value: 8.00"}));
    const wxString cost = bar->GetStatusText(CMainFrame::kTotalCostPane);
    // The width is compared with the extent of the text now shown, since a pane of fixed width
    // would cut off longer amounts.
    EXPECT_GE(bar->GetStatusWidth(CMainFrame::kTotalCostPane), bar->GetTextExtent(cost).GetWidth())
        << "the pane fits its text";
    // An empty list clears the totals: no amount is shown.
    locations.RevealAndSelect(Find(locations, "Empty Shed"));
    EXPECT_EQ(panes(), (std::vector<wxString>{"0 Items", "---", "---"}));
    testing_support::SaveClientAreaPng(*frame, "main-status-totals.png");
}

TEST_F(MainFrameTest, MoveOrCopyItemsOfTheCategoriesListGivesThemTheChosenCategory) {
    Start();
    frame->ShowCategoriesView(true);
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    categories.RevealAndSelect(categories.FindNodeById(rows.tools, nullptr));
    Pump();
    CTesselListView* list = frame->GetListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    constexpr int kDescription = 23, kMoveCopy = 32780;
    // Makes the rows with that description the whole selection. There are two Hammers after the
    // copy below, but one of them is in Books, so the Tools list still yields a single row.
    auto selectItem = [&](const wxString& name) {
        list->DeselectAll();
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetRowRecord(row)->GetFieldText(kDescription) == name)
                list->SelectRow(row);
    };
    // Chooses a category in the dialog's tree, sets the box and confirms.
    auto choose = [&](const wxString& category, bool copy, bool screenshot) {
        // The steps run after `choose` has returned, so [=] copies the arguments into them, the
        // text of the category among them.
        return [=](wxDialog& dialog) {
            auto* tree = dynamic_cast<CValueFolderTree*>(dialog.FindWindow(changecatdlg::IDC_CATEGORY_TREE));
            ASSERT_NE(tree, nullptr);
            // OK has to be off until a category is selected, as the command would otherwise have
            // no target; the check after SelectItem shows that the selection is what turns it on.
            EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "no category chosen yet";
            tree->SelectItem(wxTreeItemId(tree->FindNodeByName(nullptr, category)));
            EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
            // SetValue on a check box raises no click event, so the box's state is all the dialog
            // has to go by when OK arrives.
            dynamic_cast<wxCheckBox*>(dialog.FindWindow(changecatdlg::IDC_COPY))->SetValue(copy);
            if (screenshot)
                SaveClientAreaPng(dialog, "move-or-copy-items.png");
            SendButtonClick(dialog, wxID_OK);
        };
    };

    selectItem("Hammer");
    ASSERT_TRUE(Enabled(kMoveCopy));
    std::vector<wxString> seen;
    AnswerNextDialog(choose("Books", true, true), &seen);
    EXPECT_TRUE(frame->GetCommands().Execute(kMoveCopy));
    Pump();
    EXPECT_EQ(seen, std::vector<wxString>{"Move or Copy Items"});
    RawFile file(dataFile);
    const std::string hammers = "SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Hammer' AND CategoryID = ";
    // With the row in Tools and the one in Books counted apart, a copy is told from a move: a copy
    // gives 1 and 1, a move would give 0 and 1.
    EXPECT_EQ(file.Scalar(hammers + std::to_string(rows.tools)), 1) << "a copy leaves the item where it was";
    EXPECT_EQ(file.Scalar(hammers + std::to_string(rows.books)), 1);
    // The dialog's tree chose only the target: the Categories tab still shows Tools.
    EXPECT_EQ(list->GetItemCount(), 2);
    // The lookup caches hold a pointer to a category tree, and the dialog has a tree of the same
    // class. If the dialog's tree took that place, the pointer would be left behind when the
    // dialog is destroyed.
    EXPECT_EQ(app->GetLookupCaches().categoryTree, &categories);

    // The ID is read before the move. Finding the new category under the same ID proves that the
    // row was changed in place; a new row with a deleted original would have the same name but
    // another ID.
    const long sawId = file.Scalar("SELECT ID FROM Assets WHERE DescriptiveName = 'Saw'");
    selectItem("Saw");
    AnswerNextDialog(choose("Books", false, false));
    EXPECT_TRUE(frame->GetCommands().Execute(kMoveCopy));
    Pump();
    // Moved, the item keeps its row (and with it its pictures and notebook entries).
    EXPECT_EQ(file.Scalar("SELECT CategoryID FROM Assets WHERE ID = " + std::to_string(sawId)), rows.books);
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Saw'"), 1);
    EXPECT_EQ(list->GetItemCount(), 1) << "the moved item left the Tools list";

    // Cancel changes nothing.
    selectItem("Hammer");
    AnswerNextDialog(Cancel);
    EXPECT_TRUE(frame->GetCommands().Execute(kMoveCopy));
    // The two are the original and the copy made above; a third would mean that the cancelled
    // dialog still copied.
    EXPECT_EQ(file.Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Hammer'"), 2);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainFrameTest, ViewByBranchesAreFilledWhenOpened) {
    Start();
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    // Direct children only, so 27 is the number of branches. A branch added to or taken from the
    // tree changes it.
    EXPECT_EQ(viewBy.GetChildrenCount(viewBy.GetRootItem(), false), 27u);
    const wxTreeItemId groups(viewBy.GetBranchItem(COtherFolderTree::kGroups));
    EXPECT_EQ(viewBy.GetChildrenCount(groups, false), 0u);
    viewBy.Expand(groups);
    Pump();
    // One child per group row, also for two groups of one name.
    EXPECT_EQ(viewBy.GetChildrenCount(groups, false), 2u);
    // A branch of an empty table shows one placeholder without a node.
    const wxTreeItemId insurers(viewBy.GetBranchItem(COtherFolderTree::kInsurers));
    // The fixture writes no insurers, so this branch is the one to show how an empty table looks
    // when opened.
    viewBy.Expand(insurers);
    Pump();
    // An ASSERT, because the lines below take the first child and read its text.
    ASSERT_EQ(viewBy.GetChildrenCount(insurers, false), 1u);
    wxTreeItemIdValue cookie;
    const wxTreeItemId placeholder = viewBy.GetFirstChild(insurers, cookie);
    EXPECT_EQ(viewBy.GetItemText(placeholder), "*** No Items ***");
    // The placeholder is an item of the tree with no object behind it. Code that goes from a tree
    // item to its node therefore has to expect null.
    EXPECT_EQ(viewBy.NodeOf(COrvaneFolderTree::Handle(placeholder)), nullptr);
    // Opening a branch again reads its children again.
    viewBy.Collapse(groups);
    // The branch was collapsed first, since expanding one that is open already would not open it
    // again.
    viewBy.Expand(groups);
    Pump();
    // Still 2 and not 4: filling a branch replaces its children instead of adding to them.
    EXPECT_EQ(viewBy.GetChildrenCount(groups, false), 2u);
    // The View menu's jump selects the branch itself.
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_VIEW_CUSTOMERS));
    Pump();
    EXPECT_EQ(frame->GetActiveTab(), 2);
    EXPECT_EQ(viewBy.GetSelectedHandle(), viewBy.GetBranchItem(COtherFolderTree::kCustomers));
}

TEST_F(MainFrameTest, SavedQueriesFillTheQueriesBranchAndRunWhenSelected) {
    Start();
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    const wxTreeItemId queries(viewBy.GetBranchItem(COtherFolderTree::kQueries));
    // Reads the branch as pairs of text and node ID, so that one comparison covers the order, the
    // names and the IDs. A child without a node gets -99, a value that cannot be confused with the
    // small positive IDs of the queries.
    auto children = [&] {
        std::vector<std::pair<wxString, long>> found;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = viewBy.GetFirstChild(queries, cookie); child.IsOk();
             child = viewBy.GetNextChild(queries, cookie)) {
            const CCoinCollObject* node = viewBy.NodeOf(COrvaneFolderTree::Handle(child));
            found.emplace_back(viewBy.GetItemText(child), node ? node->GetID() : -99);
        }
        return found;
    };
    using Children = std::vector<std::pair<wxString, long>>;
    // Without saved queries the branch holds the one placeholder without a node.
    viewBy.Expand(queries);
    Pump();
    EXPECT_EQ(children(), (Children{{"*** No Queries Defined ***", -99}}));
    // Closed so that the Expand after the saves counts as a new opening, which is when the branch
    // reads the queries again.
    viewBy.Collapse(queries);

    CDaoDatabase* database = app->GetDatabase();
    // As in DAO, Create only sets the definition up and Append is what stores it, so leaving out
    // Append would leave the branch as empty as before.
    auto save = [&](const wxString& name, const wxString& sql) {
        CDaoQueryDef query(database);
        query.Create(name, sql);
        query.Append();
        query.Close();
    };
    CItemsSet items(database);
    const wxString select = items.GetSelectSQL(false);
    // The four names are chosen for the rules they test: "Tools" and "books" differ in the case of
    // their first letter, and two names begin with the same "~sq_" but only one of them is a
    // report's query.
    save("Tools", select + wxString::Format(" WHERE [Assets].[CategoryID] = %ld", rows.tools));
    save("~sq_rReport", "SELECT ID FROM Assets");
    save("books", select + wxString::Format(" WHERE [Assets].[CategoryID] = %ld", rows.books));
    save("~sq_s Last", select + wxString::Format(" WHERE [Assets].[LocationID] = %ld", rows.garage));
    // Names in order, the report query left out; the IDs count it, so they have a gap.
    viewBy.Expand(queries);
    Pump();
    // Counted with the hidden one, the order is books 1, Tools 2, ~sq_rReport 3, ~sq_s Last 4, and
    // number 3 is left out. That books comes before Tools shows a comparison without regard to
    // case, as a capital T sorts before a small b by character code.
    EXPECT_EQ(children(), (Children{{"books", 1}, {"Tools", 2}, {"~sq_s Last", 4}}));

    // Selecting a query fills the View By list with the items of its statement.
    frame->ShowViewByView(true);
    Pump();
    // The search starts at the Queries branch, because the fixture also has a category called
    // Tools that must not be found instead.
    const TreeItemHandle tools = viewBy.FindNodeByName(viewBy.GetBranchItem(COtherFolderTree::kQueries), "Tools");
    ASSERT_NE(tools, nullptr);
    viewBy.RevealAndSelect(tools);
    Pump();
    auto* viewByList = dynamic_cast<CTesselListView*>(Document().GetOtherListView());
    ASSERT_NE(viewByList, nullptr);
    EXPECT_EQ(viewByList->GetListKind(), 0);
    // The query's condition is the Tools category, so the list has to show Hammer and Saw.
    EXPECT_EQ(ListRows(NavigationTab::ViewBy), 2);
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), "Query: Tools");

    // A click on the folder switches the list to the saved-query columns and shows every
    // definition, the report query too; filled again, the list shows the same rows.
    const wxRect folder = testing_support::ScreenRectOfTreeItem(viewBy, queries);
    // The item's rectangle is in screen coordinates while ClickAt takes a point of the window,
    // hence the conversion. The middle of the rectangle is used to stay clear of its edges.
    testing_support::ClickAt(viewBy, viewBy.ScreenToClient(folder.GetPosition() + wxPoint(folder.width / 2, folder.height / 2)));
    // A real click takes effect some time later, so the test waits for the list to change its
    // kind. The result of the wait is not looked at: if time runs out, the next EXPECT reports the
    // kind that was found.
    testing_support::WaitUntil([&] { return viewByList->GetListKind() == 5; });
    Pump();
    EXPECT_EQ(viewByList->GetListKind(), 5);
    EXPECT_EQ(viewByList->GetColumnsListType(), 27);
    // Three queries from the branch and the report query, which the list does not hide.
    EXPECT_EQ(ListRows(NavigationTab::ViewBy), 4);
    EXPECT_EQ(viewByList->GetItemText(0, 1), "books");
    SaveClientAreaPng(*frame, "main-frame-saved-queries.png");
    ASSERT_TRUE(search::ShowSavedQueryList(*viewByList));
    Pump();
    // Filling the list a second time must replace its rows; adding to them would give 8.
    EXPECT_EQ(ListRows(NavigationTab::ViewBy), 4);

    // Deleting the first query moves the IDs of those after it at the next filling.
    viewBy.Collapse(queries);
    ASSERT_TRUE(search::DeleteQueryDef(database, "books"));
    viewBy.Expand(queries);
    Pump();
    // With books gone the count is Tools 1, ~sq_rReport 2, ~sq_s Last 3. A query's ID is thus its
    // place at the time of filling and must not be kept as a lasting key.
    EXPECT_EQ(children(), (Children{{"Tools", 1}, {"~sq_s Last", 3}}));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainFrameTest, PreferencesAndAboutOpenFromTheirCommands) {
    Start();
    std::vector<wxString> seen;
    wxString marketplace;
    // Looks for sheets in particular, because the steps need FindWindow on an open Preferences
    // sheet before it is cancelled. It writes into `seen` and `marketplace` by reference, which is
    // possible as both commands return before the test ends.
    const auto closeSheet = [&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* sheet = dynamic_cast<CPropertySheet*>(window); sheet && sheet->IsModal()) {
                seen.push_back(sheet->GetTitle());
                // The main window puts the online lookup's marketplaces into the Preferences page.
                if (auto* list = dynamic_cast<wxChoice*>(sheet->FindWindow(1162)); list && list->IsEnabled())
                    marketplace = list->GetStringSelection();
                wxWindow* cancel = sheet->FindWindow(wxID_CANCEL);
                // The click is made by hand and sent to the button's own handler, with the button
                // as its event object, so the sheet receives it as it would a press by the user.
                wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                click.SetEventObject(cancel);
                cancel->GetEventHandler()->ProcessEvent(click);
            }
    };
    wxTheApp->CallAfter(closeSheet);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_PREFERENCES));
    // A call passed to CallAfter runs once, so the second command needs its own; without it the
    // About sheet would stay open and Execute would not return.
    wxTheApp->CallAfter(closeSheet);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_APP_ABOUT));
    EXPECT_EQ(seen, (std::vector<wxString>{"Stowly Preferences", "About Stowly"}));
    EXPECT_EQ(marketplace, "amazon.com") << "the marketplace of the default setting, 1";
}

TEST_F(MainFrameTest, CompactionFromTheFrameWritesItsCopyToTheBackupFolder) {
    Start();
    // The folder is written with its closing slash, because the path of the copy is made below by
    // simply joining the file name to it.
    const wxString backup = dir.File("Backup") + "/";
    ASSERT_TRUE(app->SetBackupDirectory(backup));
    // Noted before the command, so that the comparison further down can show that compaction did
    // not leave the program pointing at the backup folder.
    const wxString dataFolder = app->GetDataDirectory();
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_COMPACT_DATA_FILE));
    Pump();
    EXPECT_TRUE(wxFileExists(backup + "ASSETS.MDB"));
    // The data file stays where it was, under its own name, and is open again with its rows.
    EXPECT_TRUE(wxFileExists(dataFile));
    EXPECT_EQ(app->GetDataDirectory(), dataFolder);
    // Two things are checked from here on: the program's own database is open again, and the file
    // under its old path still has its rows, which a RawFile reads apart from the program.
    ASSERT_TRUE(app->GetDatabase()->IsOpen());
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Hammer'"), 1);
    EXPECT_TRUE(prompts.messages.empty());
}

// A data file that may only be read: the start shows one box that names it, and the main window's
// title says the session is read-only. Permissions do not bind the superuser, so while the
// program runs this thread checks files as another user, for whom everything else may be written.
TEST_F(MainFrameTest, AReadOnlyDataFileIsNamedOnceAndTheTitleSaysSo) {
    // The capital X gives the search right to folders without making plain files executable. The
    // other user must be able to reach and write everything around the data file, or the start
    // would fail for a reason that has nothing to do with the file being read-only.
    ASSERT_EQ(std::system(("chmod -R a+rwX '" + std::string(dir.Path().utf8_str()) + "'").c_str()), 0);
    ::chmod(dataFile.utf8_string().c_str(), 0444);
    // An ordinary user is bound by the permissions anyway, so the change of identity is for the
    // superuser only and is undone under the same condition.
    const bool superuser = ::geteuid() == 0;
    if (superuser)
        ::setfsuid(65534);
    Start();
    if (superuser)
        ::setfsuid(0);
    // The superuser's identity is back in place before this first ASSERT, which may leave the test
    // early. The screenshot and the chmod at the end are done with it as well.
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetTitle().EndsWith(" (Read-Only)")) << frame->GetTitle();
    const std::vector<wxString> texts = prompts.MessageTexts();
    // An ASSERT, since the texts are indexed below. Exactly one message is the point: the places
    // that open the data file during start-up must not report the same fact again.
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_TRUE(texts[0].Contains("can only be read")) << texts[0];
    EXPECT_TRUE(texts[0].Contains(dataFile)) << texts[0];
    SaveScreenshot(*frame, "mainframe-read-only-data-file.png");
    ::chmod(dataFile.utf8_string().c_str(), 0644);
}

TEST_F(MainFrameTest, AddItemsOpensTheItemSheetAndTheWindowWaitsForIt) {
    Start();
    // No answer is queued here: the item sheet is not modal, so Execute returns while the sheet is
    // still open and the test works on it directly.
    ASSERT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_ADD_ITEMS));
    Pump();
    CCoinFormSheet* sheet = CCoinFormSheet::GetRegisteredSheet();
    ASSERT_NE(sheet, nullptr);
    // While the sheet is open the main window carries out no command.
    EXPECT_TRUE(frame->GetCommands().IsItemSheetOpen());
    // The same command is asked again after the sheet is closed, which shows that it was the open
    // sheet that kept it disabled, and not a missing right.
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_NEW_LOCATION));
    auto* description =
        dynamic_cast<wxTextCtrl*>(sheet->GetGeneralPage().FindWindow(CCoin1Page::IDC_DESCRIPTION));
    ASSERT_NE(description, nullptr);
    description->SetValue("Toaster");
    SaveClientAreaPng(*sheet, "main-window-add-items-sheet.png");
    SendButtonClick(*sheet, wxID_OK);
    Pump();
    EXPECT_FALSE(frame->GetCommands().IsItemSheetOpen());
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_NEW_LOCATION));
    // Read from the data file after the sheet has closed, as OK is what has to store the item.
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Toaster'"), 1);
}

TEST_F(MainFrameTest, CommandsAreEnabledByTheirRulesAndCheckedAgainWhenRun) {
    Start();
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_ADD_ITEMS));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_NEW_LOCATION));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_ADD_CUSTOMER));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_APP_ABOUT));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_PREFERENCES));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_FILE_OPEN_DATA_FILE));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_VIEW_DETAILS));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    EXPECT_TRUE(Enabled(32969)); // Create Thumbnails for All Images

    // Without the delete right the command is disabled, and running it anyway changes nothing.
    app->SetUserRights(true, 0);
    // SetUserRights(true, 0) leaves the user without the rights tested here, while
    // SetUserRights(false, 0) further down lifts the limits again, although its second argument is
    // 0 as well.
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_FILE_OPEN_DATA_FILE));
    EXPECT_TRUE(Enabled(CMainFrameCommands::ID_PREFERENCES)); // the Columns page is everyone's
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_EMPTY_DELETED_ITEMS));
    // Execute asks for the command's state once more, so a call that bypasses a greyed menu entry
    // is turned away too. It answers false before any question is put to the user, and so no
    // message is recorded.
    EXPECT_FALSE(frame->GetCommands().Execute(CMainFrameCommands::ID_DELETE_ALL_ITEMS));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets"), 3);
    // A tree's Delete asks the same right.
    CCollFolderTree& locations = *frame->GetLocationsTree();
    locations.RevealAndSelect(Find(locations, "Attic"));
    Pump();
    // The tree's own way to delete does not pass through the frame's command table, so it has to
    // check the right itself; the Attic must still be there afterwards.
    EXPECT_FALSE(locations.DeleteCurrentNode());
    EXPECT_NE(Find(locations, "Attic"), nullptr);

    // With the right, No keeps every item and Yes deletes them.
    app->SetUserRights(false, 0);
    prompts.QueueAnswer(IDNO);
    // The answer was queued beforehand because the command asks its question while it runs. True
    // comes back after a No as well: the command ran, it just deleted nothing.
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
    // The height of the list row is compared with the one from before hiding, because a window
    // that gave the detail row a new default height would also pass the two checks above.
    EXPECT_EQ(frame->GetListRowHeight(), listRow);
}

TEST_F(MainFrameTest, GenerateItemReportOpensTheQuickReportForUsersWhoMayEditReports) {
    Start();
    constexpr int kGenerateItemReport = 33047;
    EXPECT_TRUE(Enabled(kGenerateItemReport));
    wxString shown;
    // Looks for the report dialog's own class, since it is closed through that class's OnClose. If
    // no such dialog is open, `shown` stays empty and the title check fails.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CQuickReportDlg*>(window); dialog && dialog->IsModal()) {
                shown = dialog->GetTitle();
                dialog->OnClose();
            }
    });
    EXPECT_TRUE(frame->GetCommands().Execute(kGenerateItemReport));
    EXPECT_EQ(shown, "Create Items Report");
    app->SetUserRights(true, 0);
    EXPECT_FALSE(Enabled(kGenerateItemReport));
}

// Reporting > Edit Report... through the engine's windows: the project chosen in the report
// folder opens in the designer, whose preview tab prints it with the data file's items; afterwards
// the working folder is as it was.
TEST_F(MainFrameTest, EditReportOpensTheDesignerWhosePreviewShowsTheDataFilesItems) {
    Start();
    constexpr int kEditReport = 32855;
    ASSERT_TRUE(Enabled(kEditReport));
    // The report engine gets its windows through this setting. It belongs to the process and not
    // to the test, so it has to be taken back at the end.
    reportlib::SetReportUi(&reportwx::ReportWindows());
    struct Uninstall {
        // The reset is in a destructor so that it also happens when an ASSERT below leaves the
        // test early; otherwise the setting would reach into later tests.
        ~Uninstall() { reportlib::SetReportUi(nullptr); }
    } uninstall;
    // The project prints one text for each item, the word "item" and the description, so the
    // Hammer appears as "item Hammer". These are the texts searched for in the preview.
    const wxString path = report_test::WriteItemTableProject(
        wxFileName(app->GetReportsFolder(), "Every Item.lst").GetFullPath(), "'item ' + Asset.Description");
    ASSERT_FALSE(path.empty());
    prompts.QueuePath(path); // the project-file choice
    // Taken before the command, because loading and printing a project may change the working
    // folder on the way and the test wants it put back.
    const wxString before = wxGetCwd();

    std::vector<wxString> shown;
    wxString title;
    testing_support::WhenModalDialogShown([&](wxDialog& dialog) {
        auto* designer = dynamic_cast<reportdesigner::DesignerWindow*>(&dialog);
        ASSERT_NE(designer, nullptr) << dialog.GetTitle();
        title = designer->GetTitle();
        wxNotebook& book = *designer->Book();
        const wxRect tab = testing_support::ScreenRectOfTab(book, 1);
        // The preview tab, number 1, is chosen with a real click in the middle of its label, so
        // the page change goes through the notebook as it does for a user.
        testing_support::ClickAt(book, book.ScreenToClient(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
        // Printing the preview takes time, so the pages are read only once they show data rows; if
        // they do not appear in time, `shown` stays empty and the comparison below fails. Names
        // are gathered in the order of this list, not of the pages, and a name found on two pages
        // would be added twice and fail as well.
        if (testing_support::WaitUntil([&] { return designer->PreviewShowsDataRows(); }))
            for (const char* name : {"item Hammer", "item Saw", "item Novel"})
                for (const auto& page : designer->PreviewPagesShown())
                    if (page.FindText(name))
                        shown.push_back(name);
        testing_support::WaitForIdle();
        SaveClientAreaPng(*designer, "main-window-designer-preview.png");
        testing_support::Click(*designer->FindWindow(wxID_CLOSE));
    });
    EXPECT_TRUE(frame->GetCommands().Execute(kEditReport));
    EXPECT_TRUE(title.StartsWith("Stowly Report Designer - Every Item.lst")) << title;
    EXPECT_EQ(shown, (std::vector<wxString>{"item Hammer", "item Saw", "item Novel"}));
    EXPECT_EQ(wxGetCwd(), before);
    // The message is streamed only when the check fails, that is when there is a message; so
    // front() is not called on an empty vector.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
}

TEST_F(MainFrameTest, LayoutIsSavedAtCloseAndRestoredAtTheNextStart) {
    Start();
    // The values set here and in the next lines are chosen to be recognised after the second
    // start: size, active tab and look.
    frame->SetSize(wxRect(40, 30, 900, 640));
    Pump();
    frame->ShowViewByView(true);
    frame->OnApplicationLook(33198);
    Pump();
    // Has to be read before Stop(), as this frame is gone afterwards and the number is compared
    // with the next session's frame.
    const int listRow = frame->GetListRowHeight();
    Stop();

    // From here on `app` and `frame` belong to a new run of the program, so what matches below can
    // only come from the saved settings.
    Start();
    EXPECT_EQ(frame->GetActiveTab(), 2);
    EXPECT_TRUE(frame->IsViewByActive());
    EXPECT_EQ(frame->GetApplicationLook(), 33198);
    // The size is compared but not the position, for which the test only asks that something was
    // stored.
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
    // The tracker notes the entries' states (a submenu as 0) and chooses Delete.
    std::vector<std::pair<int, bool>> entries;
    // The tracker takes the place of showing the menu: it gets the finished menu and returns the
    // command that counts as chosen. This way the test does not wait for a real popup.
    GlyphMenu::SetTracker([&](wxWindow&, wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator())
                entries.emplace_back(item->GetSubMenu() ? 0 : command_ids::FromToolkit(item->GetId()),
                                     item->IsEnabled());
        return 32776;
    });
    // Sends the tree's menu event straight to its handler, with the item given in the event, so no
    // mouse position or scrolling is involved.
    auto rightClick = [&](COrvaneFolderTree& tree, TreeItemHandle item) {
        wxTreeEvent event(wxEVT_TREE_ITEM_MENU, &tree, wxTreeItemId(item));
        tree.GetEventHandler()->ProcessEvent(event);
    };
    // Queued before the click, because Delete asks for confirmation inside the event's handler and
    // takes the answer then.
    prompts.QueueAnswer(IDNO);
    rightClick(categories, books);
    // The "Run Report Using" submenu stands before "Output Report Using...".
    const std::vector<std::pair<int, bool>> expected = {
        {32784, true}, {32831, true}, {0, true}, {465, true}, {32776, true}, {32777, true}};
    // The comparison has to stand before the second right click, since the tracker adds to the
    // same vector each time and would double the entries.
    EXPECT_EQ(entries, expected);
    EXPECT_NE(categories.FindNodeById(rows.books, nullptr), nullptr);
    // Confirmed, the category goes; its item stays in the data file.
    prompts.QueueAnswer(IDYES);
    rightClick(categories, books);
    Pump();
    // The handle `books` must not be used after the deletion, so the category is looked up again
    // by its ID.
    EXPECT_EQ(categories.FindNodeById(rows.books, nullptr), nullptr);
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Categories WHERE CategoryName = 'Books'"), 0);
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Novel'"), 1);

    // The tracker refers to the local `entries`, so it has to be removed before the test ends; a
    // menu shown later would write into a vector that no longer exists.
    GlyphMenu::SetTracker(nullptr);
}

namespace {
// The ids of the trees' context menus, as their resource holds them.
#define MENU(id) id,
#define POPUP(text)
#define END()
#define ITEM(id, text)
#define SEPARATOR()
// The array is made by including the menu resource with MENU defined as "the id and a comma" and
// the other macros as nothing. A menu added to the resource is thus tested without a change here.
// The macros are undefined right after, so that their short names do not reach the rest of the
// code.
const int kTreeMenuIds[] = {
#include "resources/menus/TreeMenus.inc"
};
#undef MENU
#undef POPUP
#undef END
#undef ITEM
#undef SEPARATOR

// What a user reads of an entry: its text without the mnemonic mark, the ellipsis and case.
wxString EntryLooks(const wxMenuItem& item) {
    // GetLabelText removes the mnemonic mark and Lower the case, so "&Output Report Using..." is
    // read as "output report using".
    wxString text = wxMenuItem::GetLabelText(item.GetItemLabel()).Lower();
    // Blanks at the end go first, or the loop below would not see the dots in front of them.
    text.Trim();
    while (text.EndsWith("."))
        text.RemoveLast();
    // Trimmed once more for a blank that stood before the dots: "delete ..." has become "delete "
    // by now and must equal "delete".
    return text.Trim();
}

// Each entry that looks like an earlier one of its menu level, a command beside a submenu
// among them, as "menu: text".
void CollectLookalikes(wxMenu& menu, const wxString& where, wxArrayString& lookalikes) {
    // The set belongs to this call, so each submenu begins with an empty one. The same text may
    // stand in two different submenus, but not twice at one level.
    std::set<wxString> seen;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        // Submenu titles go into the set as well as commands, because a user sees both in the same
        // column. insert reports false in `second` if the text was there already.
        if (!seen.insert(EntryLooks(*item)).second)
            lookalikes.Add(where + ": " + item->GetItemLabel());
        // The path grows with every level, for example "menu 5 > run report", so a failure names
        // the submenu in which the entry stands.
        if (wxMenu* sub = item->GetSubMenu())
            CollectLookalikes(*sub, where + " > " + EntryLooks(*item), lookalikes);
    }
}
} // namespace

TEST(TreeMenuTexts, NoTwoEntriesOfAMenuLookTheSame) {
    wxArrayString lookalikes;
    for (int id : kTreeMenuIds) {
        // The menu is created without a window that would own it, so the test has to delete it.
        std::unique_ptr<wxMenu> menu(tree_menus::CreateMenu(id));
        ASSERT_NE(menu, nullptr) << id;
        CollectLookalikes(*menu, wxString::Format("menu %d", id), lookalikes);
    }
    // All the menus are gone through before the check, so one failure lists every pair found
    // instead of the first.
    EXPECT_TRUE(lookalikes.IsEmpty()) << wxJoin(lookalikes, '\n');
}

TEST_F(MainFrameTest, AddCommandsStoreTheRecordTheirDialogTook) {
    Start();
    // For each Add command: the id of the dialog's name edit, a query that counts the rows stored
    // under the test's name, and the branch where the new node has to appear.
    struct Case {
        int command;
        int nameEdit;
        const char* count;
        COtherFolderTree::Branch branch;
    };
    const Case cases[] = {
        {CMainFrameCommands::ID_ADD_CUSTOMER, 1492, "SELECT COUNT(*) FROM Customers WHERE CustomerName = 'Wire Co'",
         COtherFolderTree::kCustomers},
        {CMainFrameCommands::ID_ADD_DEALER, 1274, "SELECT COUNT(*) FROM Dealers WHERE DealerName = 'Wire Co'",
         COtherFolderTree::kDealers},
        {CMainFrameCommands::ID_ADD_INSURER, 1313, "SELECT COUNT(*) FROM Insurers WHERE InsurerName = 'Wire Co'",
         COtherFolderTree::kInsurers},
        {CMainFrameCommands::ID_ADD_MANUFACTURER, 1275,
         "SELECT COUNT(*) FROM Manufacturers WHERE CompanyName = 'Wire Co'", COtherFolderTree::kManufacturers},
        {CMainFrameCommands::ID_ADD_SET, 1249, "SELECT COUNT(*) FROM Sets WHERE Name = 'Wire Co'",
         COtherFolderTree::kGroups},
        {CMainFrameCommands::ID_ADD_VEHICLE, 1037, "SELECT COUNT(*) FROM Vehicles WHERE VehicleMake = 'Wire Co'",
         COtherFolderTree::kVehicles},
    };
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    for (const Case& c : cases) {
        // The failures below come from one place for six commands; the trace adds which command it
        // was.
        SCOPED_TRACE(c.command);
        // Cancel stores nothing; OK stores the row, which its View By branch then shows.
        AnswerNextDialog(Cancel);
        EXPECT_TRUE(frame->GetCommands().Execute(c.command));
        // The 0 after Cancel also shows that the name was not in the table before, so the 1
        // further down can only be the row stored by OK.
        EXPECT_EQ(RawFile(dataFile).Scalar(c.count), 0);
        AnswerNextDialog(TypeAndConfirm(c.nameEdit, "Wire Co"));
        EXPECT_TRUE(frame->GetCommands().Execute(c.command));
        Pump();
        EXPECT_EQ(RawFile(dataFile).Scalar(c.count), 1) << prompts.messages.size();
        // The branches were not opened by the test, so the node has to be found through a call
        // that looks at the branch's present children.
        EXPECT_NE(viewBy.RefindChildByName(c.branch, "Wire Co"), nullptr);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainFrameTest, NewLocationRoomAndCategoryAppearInTheirTreesSelected) {
    Start();
    CCollFolderTree& locations = *frame->GetLocationsTree();
    std::vector<wxString> seen;

    // `seen` is passed for the first dialog of each sort only, which is why the list at the end
    // has three titles although more dialogs are answered.
    AnswerNextDialog(TypeAndConfirm(1148, "Cellar"), &seen);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_NEW_LOCATION));
    Pump();
    const long cellar = RawFile(dataFile).Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Cellar'");
    ASSERT_GT(cellar, 0);
    const TreeItemHandle cellarItem = locations.FindLocationNode(cellar);
    ASSERT_NE(cellarItem, nullptr);
    // Looked up by the ID from the data file and compared with the selection, so the selected node
    // is known to stand for the stored row and not merely to bear its name.
    EXPECT_EQ(locations.GetSelectedHandle(), cellarItem);

    // A second New Location of a name already there selects that location's one node.
    AnswerNextDialog(TypeAndConfirm(1148, "Attic"));
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_NEW_LOCATION));
    Pump();
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM BrindleLocations WHERE LocationName = 'Attic'"), 1);
    EXPECT_EQ(locations.GetSelectedHandle(), locations.FindLocationNode(rows.attic));
    int atticNodes = 0;
    // The location manager's own list is counted besides the table: one row in the file does not
    // rule out a second entry in memory, which would show up as a second Attic in the tree.
    for (const auto& location : app->GetLocationMgr()->GetLocations())
        atticNodes += location->GetName() == "Attic" ? 1 : 0;
    EXPECT_EQ(atticNodes, 1);

    // Add Room goes into the selected location; on a room, into the room's location.
    locations.RevealAndSelect(locations.FindLocationNode(cellar));
    Pump();
    ASSERT_TRUE(Enabled(CMainFrameCommands::ID_ADD_ROOM));
    AnswerNextDialog(TypeAndConfirm(1148, "Racks"), &seen);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_ADD_ROOM));
    Pump();
    const long racks = RawFile(dataFile).Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Racks'");
    // The room has to carry the ID of the selected location; a room stored without it would belong
    // to no node of the tree.
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT LocationID FROM Rooms WHERE DeptName = 'Racks'"), cellar);
    const TreeItemHandle racksItem = locations.FindRoomNode(cellar, racks);
    ASSERT_NE(racksItem, nullptr);
    EXPECT_EQ(locations.GetSelectedHandle(), racksItem);
    // The new room Racks is selected at this moment, so this second Add Room starts from a room.
    // It has to use that room's location, and so Bins must be stored under Cellar as well.
    AnswerNextDialog(TypeAndConfirm(1148, "Bins"));
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_ADD_ROOM));
    Pump();
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT LocationID FROM Rooms WHERE DeptName = 'Bins'"), cellar);

    // Add Category: the node is in the Categories tree at once.
    AnswerNextDialog(TypeAndConfirm(1508, "Garden"), &seen);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_ADD_CATEGORY));
    Pump();
    const long garden = RawFile(dataFile).Scalar("SELECT CategoryID FROM Categories WHERE CategoryName = 'Garden'");
    ASSERT_GT(garden, 0);
    EXPECT_NE(frame->GetCategoriesTree()->FindNodeById(garden, nullptr), nullptr);
    EXPECT_EQ(seen, (std::vector<wxString>{"New Location", "Add Room", "Add a Category"}));
    EXPECT_TRUE(prompts.messages.empty());

    // Add Room needs a location or room selected in the Locations view.
    frame->ShowCategoriesView(true);
    Pump();
    // The Locations tree still has its selection, so it is the tab in front that decides here.
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_ADD_ROOM));
    frame->ShowLocationsView(true);
    SaveClientAreaPng(*frame, "main-frame-after-adds.png");
}

TEST_F(MainFrameTest, WithoutTheRightsTheAddCommandsChangeNothing) {
    Start();
    CCollFolderTree& locations = *frame->GetLocationsTree();
    // With a location selected, Add Room has all it needs apart from the right. Without this
    // selection it would be disabled for another reason and would prove nothing.
    locations.RevealAndSelect(Find(locations, "Garage"));
    Pump();
    // Joins the row counts of ten tables into one text with slashes between them, so one
    // comparison before and after shows a change in any of them.
    const char* counts =
        "SELECT (SELECT COUNT(*) FROM Customers) || '/' || (SELECT COUNT(*) FROM Dealers) || '/' || "
        "(SELECT COUNT(*) FROM Insurers) || '/' || (SELECT COUNT(*) FROM Manufacturers) || '/' || "
        "(SELECT COUNT(*) FROM Sets) || '/' || (SELECT COUNT(*) FROM Categories) || '/' || "
        "(SELECT COUNT(*) FROM BrindleLocations) || '/' || (SELECT COUNT(*) FROM Rooms) || '/' || "
        "(SELECT COUNT(*) FROM Employees) || '/' || (SELECT COUNT(*) FROM Vehicles)";
    const std::string before = RawFile(dataFile).Text(counts);
    app->SetUserRights(true, 0);
    std::vector<wxString> seen;
    for (int command : {CMainFrameCommands::ID_ADD_CUSTOMER, CMainFrameCommands::ID_ADD_DEALER,
                        CMainFrameCommands::ID_ADD_INSURER, CMainFrameCommands::ID_ADD_MANUFACTURER,
                        CMainFrameCommands::ID_ADD_SET, CMainFrameCommands::ID_ADD_CATEGORY,
                        CMainFrameCommands::ID_NEW_LOCATION, CMainFrameCommands::ID_ADD_ROOM,
                        CMainFrameCommands::ID_ADD_BENEFICIARY, CMainFrameCommands::ID_ADD_VEHICLE}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(Enabled(command));
        // An answer is queued although no dialog should open. If one did, it would be filled in
        // and confirmed, and its title and perhaps a new row would show up in the checks below
        // instead of the test hanging.
        AnswerNextDialog(TypeAndConfirm(1148, "Denied"), &seen);
        EXPECT_FALSE(frame->GetCommands().Execute(command));
        // Lets the queued answer run now, with no dialog open. Left waiting, it could answer
        // something in the next round of the loop.
        Pump();
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(RawFile(dataFile).Text(counts), before);
    // The trees' menus ask the same rights: Properties is the editing right's.
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_PROPERTIES));
}

TEST_F(MainFrameTest, PropertiesOfTreeNodesSaveTheirRecordAndRetitleTheNode) {
    Start();
    auto rightClick = [&](COrvaneFolderTree& tree, TreeItemHandle item) {
        wxTreeEvent event(wxEVT_TREE_ITEM_MENU, &tree, wxTreeItemId(item));
        tree.GetEventHandler()->ProcessEvent(event);
    };
    int choice = 32777;
    // The tracker reads `choice` by reference, so the assignments further down decide which entry
    // the following right clicks choose.
    GlyphMenu::SetTracker([&](wxWindow&, wxMenu&) { return choice; });
    std::vector<wxString> seen;

    // A category, from the Categories tree's menu.
    frame->ShowCategoriesView(true);
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    AnswerNextDialog(TypeAndConfirm(1508, "Hand Tools"), &seen);
    rightClick(categories, categories.FindNodeById(rows.tools, nullptr));
    Pump();
    EXPECT_EQ(RawFile(dataFile).Text("SELECT CategoryName FROM Categories WHERE CategoryID = " +
                                     std::to_string(rows.tools)),
              "Hand Tools");
    // The node is looked up by ID, since its name is what has just changed; its text shows that
    // the tree was updated along with the data file.
    EXPECT_EQ(categories.GetItemText(wxTreeItemId(categories.FindNodeById(rows.tools, nullptr))), "Hand Tools");
    // Add a Category from the same menu.
    choice = 32831;
    AnswerNextDialog(TypeAndConfirm(1508, "Paints"), &seen);
    rightClick(categories, categories.FindNodeById(rows.books, nullptr));
    Pump();
    const long paints = RawFile(dataFile).Scalar("SELECT CategoryID FROM Categories WHERE CategoryName = 'Paints'");
    EXPECT_NE(categories.FindNodeById(paints, nullptr), nullptr);

    // A location and a room, from the Locations tree's menus; New Room on the right-clicked node.
    frame->ShowLocationsView(true);
    CCollFolderTree& locations = *frame->GetLocationsTree();
    choice = 32777;
    AnswerNextDialog(TypeAndConfirm(1148, "Loft"), &seen);
    rightClick(locations, locations.FindLocationNode(rows.attic));
    Pump();
    EXPECT_EQ(RawFile(dataFile).Text("SELECT LocationName FROM BrindleLocations WHERE LocationID = " +
                                     std::to_string(rows.attic)),
              "Loft");
    EXPECT_EQ(locations.GetItemText(wxTreeItemId(locations.FindLocationNode(rows.attic))), "Loft");
    AnswerNextDialog(TypeAndConfirm(1148, "Top Shelf"), &seen);
    rightClick(locations, locations.FindRoomNode(rows.garage, rows.shelf));
    Pump();
    EXPECT_EQ(RawFile(dataFile).Text("SELECT DeptName FROM Rooms WHERE RoomID = " + std::to_string(rows.shelf)),
              "Top Shelf");
    // For the room the node object's name is compared, not the text in the tree.
    EXPECT_EQ(locations.NodeOf(locations.FindRoomNode(rows.garage, rows.shelf))->GetName(), "Top Shelf");
    choice = 418;
    AnswerNextDialog(TypeAndConfirm(1148, "Hatch"), &seen);
    // The right-clicked location has been renamed to Loft by now but keeps its ID, so rows.attic
    // still finds it, and the new room must be stored under that ID.
    rightClick(locations, locations.FindLocationNode(rows.attic));
    Pump();
    const long hatch = RawFile(dataFile).Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Hatch'");
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT LocationID FROM Rooms WHERE DeptName = 'Hatch'"), rows.attic);
    EXPECT_NE(locations.FindRoomNode(rows.attic, hatch), nullptr);

    // A customer of the View By tree, through its node command.
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    ASSERT_TRUE(frame->SelectCustomerNode(rows.acme));
    Pump();
    // OnNodeCommand works in two ways: with a CCmdUI it only writes the command's state into it,
    // and with null it carries the command out.
    CCmdUI state(32777);
    viewBy.OnNodeCommand(32777, &state);
    EXPECT_TRUE(state.m_bEnabled);
    AnswerNextDialog(TypeAndConfirm(1492, "Acme Inc"), &seen);
    viewBy.OnNodeCommand(32777, nullptr);
    Pump();
    EXPECT_EQ(RawFile(dataFile).Text("SELECT CustomerName FROM Customers WHERE CustomerID = " +
                                     std::to_string(rows.acme)),
              "Acme Inc");
    // The titles show the names from before the change, as each dialog is opened first and
    // answered afterwards: the Attic's sheet says "Attic" although it leaves the location as Loft.
    // A room's title also names its location in brackets.
    EXPECT_EQ(seen, (std::vector<wxString>{"Category Properties", "Add a Category", "Attic Properties",
                                           "Shelf [Garage] Properties", "Add Room", "Customer Properties"}));
    EXPECT_TRUE(prompts.messages.empty());

    // Without the editing right the menu entry is off and the command opens nothing.
    app->SetUserRights(true, 0);
    // The same `state` was enabled by the earlier call, so finding it disabled proves that this
    // call wrote to it.
    viewBy.OnNodeCommand(32777, &state);
    EXPECT_FALSE(state.m_bEnabled);
    seen.clear();
    AnswerNextDialog(Cancel, &seen);
    viewBy.OnNodeCommand(32777, nullptr);
    // Lets the queued Cancel run; had the command opened a dialog, its title would be in `seen`.
    Pump();
    EXPECT_TRUE(seen.empty());
    // The tracker refers to the local `choice`, so it must be gone before the test returns.
    GlyphMenu::SetTracker(nullptr);
}

namespace {

// Notes the report runs the View By tree asks for.
struct RecordingReportRunner : INodeReportRunner {
    // SetRunner returns the runner it replaces, and the destructor puts that one back. The
    // recorder is thus in place for exactly as long as it lives; two of them have to go in the
    // reverse order of their making, as local variables do.
    RecordingReportRunner() { previous = node_reports::SetRunner(this); }
    ~RecordingReportRunner() override { node_reports::SetRunner(previous); }
    void RunReportCommand(int commandId, CCoinCollObject* node) override {
        // The title is copied instead of keeping the node's pointer, so the record stays readable
        // even when the node is gone. A run without a node is noted with an empty title.
        runs.emplace_back(commandId, node ? node->GetTitle() : wxString());
    }
    void OutputReportForNode(CCoinCollObject* node) override {
        // This call brings no command number, so the entry's own, 465, is noted. Both sorts of run
        // can then be compared in one list.
        runs.emplace_back(465, node ? node->GetTitle() : wxString());
    }
    std::vector<std::pair<int, wxString>> runs;
    INodeReportRunner* previous = nullptr;
};

using MenuEntries = std::vector<std::pair<int, bool>>;

// The command entries of a menu's top level with their states.
MenuEntries TopLevelEntries(wxMenu& menu) {
    // Separators and submenus are left out, so an index into the result counts command entries
    // alone: entries[2] is the third command, not the third line of the menu.
    MenuEntries entries;
    for (wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator() && !item->GetSubMenu())
            entries.emplace_back(command_ids::FromToolkit(item->GetId()), item->IsEnabled());
    return entries;
}

// The first submenu's title and the state of its first entry.
std::pair<wxString, bool> ReportSubmenu(wxMenu& menu) {
    // Only the first submenu is looked at, and its first entry stands for the state of the rest. A
    // menu without a submenu gives an empty title, which the tests take as "none".
    for (wxMenuItem* item : menu.GetMenuItems())
        if (wxMenu* sub = item->GetSubMenu())
            return {item->GetItemLabelText(), sub->FindItemByPosition(0)->IsEnabled()};
    return {wxString(), false};
}

// Gives the tree the event of a right click on that item without moving the mouse, so the item
// need not be in view.
void RightClick(COrvaneFolderTree& tree, TreeItemHandle item) {
    wxTreeEvent event(wxEVT_TREE_ITEM_MENU, &tree, wxTreeItemId(item));
    tree.GetEventHandler()->ProcessEvent(event);
}

// A child of an opened View By branch by its text; the branch itself for an empty text.
TreeItemHandle ViewByNode(COtherFolderTree& tree, COtherFolderTree::Branch branch, const wxString& text) {
    const TreeItemHandle item = tree.GetBranchItem(branch);
    if (text.empty())
        return item;
    // A branch has its children only once it has been opened, so it is expanded before the search.
    // Of two children with the same text, such as the two groups called Red, the first one is
    // returned.
    tree.Expand(item, TVE_EXPAND);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(wxTreeItemId(item), cookie); child.IsOk();
         child = tree.GetNextChild(wxTreeItemId(item), cookie))
        if (tree.GetItemText(child) == text)
            return COrvaneFolderTree::Handle(child);
    return nullptr;
}

// The members hold what the tracker saw of the last menu: whether one was shown, its top-level
// commands and its report submenu. A test calls ShowMenu and then reads them, before the next call
// overwrites them.
class ViewByMenuTest : public MainFrameTest {
protected:
    // Gives the Hammer the values from which the Status, Condition, Section, Author and Invoice
    // branches make their children. It is called before Start(), so the program finds them when it
    // opens the file.
    void WriteValues() {
        RawFile(dataFile).Exec("UPDATE Assets SET Status = 'In Use', Condition = 'Good', Section = 'Shop', "
                               "Author = 'Kim', Invoice = 'INV-7' WHERE DescriptiveName = 'Hammer'");
    }
    // Right-clicks the node; the tracker notes the menu and answers `choice`. False when no
    // menu was shown.
    bool ShowMenu(TreeItemHandle item, int choice = 0) {
        // Only this flag is reset. After a call that returns false, `entries` and `submenu` still
        // hold the menu before it, so they mean something only when a menu was shown.
        shown = false;
        GlyphMenu::SetTracker([this, choice](wxWindow&, wxMenu& menu) {
            shown = true;
            entries = TopLevelEntries(menu);
            submenu = ReportSubmenu(menu);
            return choice;
        });
        RightClick(*frame->GetViewByTree(), item);
        // The tracker is needed for this one click and refers to the fixture, so it is removed at
        // once; the tests then have nothing to clean up.
        GlyphMenu::SetTracker(nullptr);
        // The chosen command may leave events behind, such as a changed selection; they are
        // handled here so that the caller sees the tree in its final state.
        Pump();
        return shown;
    }
    COtherFolderTree& ViewBy() { return *frame->GetViewByTree(); }

    bool shown = false;
    MenuEntries entries;
    std::pair<wxString, bool> submenu;
};

} // namespace

TEST_F(ViewByMenuTest, EachNodeKindShowsItsMenuWithBranchEntriesGreyed) {
    WriteValues();
    Start();
    frame->ShowViewByView(true);
    // With a runner in place the report entries are on where the node allows them. The recorder
    // takes the place of the main window's runner, so no real report could be started from here.
    RecordingReportRunner runner;
    using T = COtherFolderTree;
    // One node and its menu: a branch with an empty child text means the branch itself, and
    // `expected` lists the commands in menu order with their states.
    struct Case {
        T::Branch branch;
        const char* child; // empty: the branch itself
        MenuEntries expected;
        const char* submenu; // the report submenu's title, empty for none
    };
    // Add Query opens the query builder; the report, label and card entries run over the node's
    // items. Branches grey Add Item(s).
    // clang-format off
    const Case cases[] = {
        {T::kCustomers, "", {{32784, false}, {32827, true}, {465, false}, {32776, false}, {32777, false}},
         "Run Report Using"},
        {T::kCustomers, "Acme Corp", {{32784, true}, {32827, true}, {465, true}, {32776, true}, {32777, true}},
         "Run Report Using"},
        {T::kGroups, "", {{32784, false}, {32822, true}, {465, false}, {32776, false}, {32777, false}},
         "Run Report Using"},
        {T::kGroups, "Red", {{32784, true}, {32822, true}, {465, true}, {32776, true}, {32777, false}},
         "Run Report Using"},
        {T::kBeneficiaries, "", {{32784, false}, {32849, true}, {465, false}, {32776, false}, {32777, false}},
         "Run Report Using"},
        {T::kVehicles, "", {{33096, true}}, ""},
        {T::kStatus, "", {{32784, false}, {465, true}}, "Database Report Using"},
        {T::kStatus, "In Use", {{32784, true}, {465, true}}, "Database Report Using"},
        // A condition value has the status menu as its own.
        {T::kCondition, "Good", {{32784, true}, {465, true}}, "Database Report Using"},
        {T::kPurchases, "", {{465, true}}, "Run Report Using"},
        {T::kColor, "", {{32784, false}, {465, true}}, ""},
        {T::kAllCategories, "", {{32784, false}, {32831, true}, {465, true}, {32776, false}, {32777, false}}, ""},
        // A section value stands for no row: nothing to delete or edit.
        {T::kSection, "Shop",
         {{32784, true}, {465, true}, {33172, false}, {33158, true}, {33166, true}, {32859, true},
          {32862, true}, {32776, false}, {32777, false}},
         ""},
        {T::kQueries, "", {{32814, true}, {465, false}, {32776, false}}, "Run Report Using"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The cases share the checks below, so the trace tells which node a failure belongs to.
        SCOPED_TRACE(wxString::Format("branch %d, node '%s'", c.branch, c.child).ToStdString());
        const TreeItemHandle item = ViewByNode(ViewBy(), c.branch, c.child);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(ShowMenu(item));
        EXPECT_EQ(entries, c.expected);
        EXPECT_EQ(submenu.first, c.submenu);
        if (!submenu.first.empty()) {
            EXPECT_TRUE(submenu.second) << "the report entries run with a runner in place";
        }
        // The menu was dismissed with 0, and in that case the node stays marked and counts as the
        // current one, which is what these two lines check.
        EXPECT_EQ(ViewBy().GetDropHighlightItem(), item);
        EXPECT_EQ(ViewBy().GetCurrentNodeObject(), ViewBy().NodeOf(item));
    }

    // Author, Invoice and notebook nodes and a placeholder row show no menu.
    const std::pair<T::Branch, wxString> withoutMenu[] = {{T::kAuthor, "Kim"},
                                                          {T::kInvoice, "INV-7"},
                                                          {T::kNotebookTypes, ""},
                                                          {T::kInsurers, "*** No Items ***"}};
    for (const auto& [branch, child] : withoutMenu) {
        SCOPED_TRACE(child.ToStdString());
        const TreeItemHandle item = ViewByNode(ViewBy(), branch, child);
        ASSERT_NE(item, nullptr);
        // The menu shown before this has left its mark and its context node behind. They are
        // cleared first, so that the null checks below speak about this node and not about the
        // previous one.
        ViewBy().ClearDropHighlight();
        ViewBy().ClearContextNode();
        EXPECT_FALSE(ShowMenu(item));
        EXPECT_EQ(ViewBy().GetDropHighlightItem(), nullptr);
        EXPECT_EQ(ViewBy().GetContextNode(), nullptr);
    }
}

TEST_F(ViewByMenuTest, ReportEntriesRunOverTheNodeOnlyWithARunnerInPlace) {
    Start();
    frame->ShowViewByView(true);
    const TreeItemHandle acme = ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Acme Corp");
    ASSERT_NE(acme, nullptr);
    // The title is taken now to serve as the expected text for the recorded runs below.
    const wxString title = ViewBy().NodeOf(acme)->GetTitle();
    // No runner (the main window's taken away): the entries are greyed and choosing one anyway
    // runs nothing.
    INodeReportRunner* framesRunner = node_reports::SetRunner(nullptr);
    ASSERT_NE(framesRunner, nullptr) << "the main window puts the report runs in place";
    ASSERT_TRUE(ShowMenu(acme, 32944));
    // Third command of the customer menu, the report output; it is enabled in the same menu when a
    // runner is there.
    EXPECT_EQ(entries[2], std::make_pair(465, false));
    EXPECT_FALSE(submenu.second);
    // Has to be put back before the recorder is made, because the recorder remembers the present
    // runner and restores it at its end.
    node_reports::SetRunner(framesRunner);
    {
        RecordingReportRunner runner;
        ASSERT_TRUE(ShowMenu(acme, 32944)); // List of Assets
        ASSERT_TRUE(ShowMenu(acme, 33187)); // Item Detail - Images and Captions
        ASSERT_TRUE(ShowMenu(acme, 465));   // Output Report Using...
        const std::vector<std::pair<int, wxString>> expected = {{32944, title}, {33187, title}, {465, title}};
        // Three choices, three runs in the same order. The run chosen without a runner is missing,
        // as nothing kept it for later.
        EXPECT_EQ(runner.runs, expected);
        // A finished command forgets the node and its mark.
        EXPECT_EQ(ViewBy().GetDropHighlightItem(), nullptr);
        EXPECT_EQ(ViewBy().GetContextNode(), nullptr);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ViewByMenuTest, DeleteRemovesAnUnusedCustomerAndRefusesOneItemsReferTo) {
    Start();
    frame->ShowViewByView(true);
    const char* const count = "SELECT COUNT(*) FROM Customers WHERE CustomerName = '%s'";
    auto rowsNamed = [&](const char* name) {
        return RawFile(dataFile).Scalar(wxString::Format(count, name).ToStdString());
    };
    // Searches the branch without expanding it, so the result shows the tree as the deletion left
    // it.
    auto zetaNode = [&] {
        return ViewBy().FindNodeByName(ViewBy().GetBranchItem(COtherFolderTree::kCustomers), "Zeta Ltd");
    };

    // Acme Corp is the customer of the Hammer: refused, with the reason.
    TreeItemHandle acme = ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Acme Corp");
    // The customer is selected as well as right-clicked, so that the checks after the refusal can
    // show that neither its node nor the selection was touched.
    ViewBy().SelectItem(acme, TVGN_CARET);
    Pump();
    ASSERT_EQ(app->GetDocument()->GetSelection(NavigationTab::ViewBy), ViewBy().NodeOf(acme));
    ASSERT_TRUE(ShowMenu(acme, 32776));
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The one record is the Hammer. The message gives the number, so another item of Acme Corp in
    // the fixture would change this text.
    EXPECT_TRUE(prompts.messages[0].text.Contains("referenced by 1 record(s)")) << prompts.messages[0].text;
    EXPECT_EQ(rowsNamed("Acme Corp"), 1);
    // The handle is compared, not just the name: the refused deletion must leave the very same
    // tree item, not remove it and build it again.
    EXPECT_EQ(ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Acme Corp"), acme);
    EXPECT_EQ(app->GetDocument()->GetSelection(NavigationTab::ViewBy), ViewBy().NodeOf(acme));

    // Zeta Ltd: No keeps it, Yes deletes the row and the node.
    const TreeItemHandle zeta = ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Zeta Ltd");
    prompts.QueueAnswer(IDNO);
    // Zeta Ltd has no items, so nothing stands in the way of its deletion and the question is
    // asked; No has to keep both the row and the node.
    ASSERT_TRUE(ShowMenu(zeta, 32776));
    EXPECT_EQ(rowsNamed("Zeta Ltd"), 1);
    EXPECT_NE(zetaNode(), nullptr);
    prompts.QueueAnswer(IDYES);
    ASSERT_TRUE(ShowMenu(zeta, 32776));
    EXPECT_EQ(rowsNamed("Zeta Ltd"), 0);
    EXPECT_EQ(zetaNode(), nullptr);
    EXPECT_EQ(ViewBy().GetContextNode(), nullptr);
    // Acme Corp was still selected here, and yet the selection is empty after Zeta Ltd is deleted.
    // The document and the location manager each keep a View By node, and both have to let go of
    // it.
    EXPECT_EQ(app->GetDocument()->GetSelection(NavigationTab::ViewBy), nullptr);
    EXPECT_EQ(app->GetLocationMgr()->GetViewByNode(), nullptr);

    // Without the delete right the entry is greyed and nothing is asked.
    app->SetUserRights(true, 0);
    const size_t asked = prompts.messages.size();
    // The handle is fetched again, because the one from before the deletion may no longer be
    // valid.
    acme = ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Acme Corp");
    ASSERT_TRUE(ShowMenu(acme, 32776));
    EXPECT_EQ(entries[3], std::make_pair(32776, false));
    // The tracker returns the delete command although its entry is greyed, so this also covers a
    // choice that the menu itself would not allow.
    EXPECT_EQ(prompts.messages.size(), asked);
}

TEST_F(ViewByMenuTest, AddCustomerOnACustomerNodeStoresTheRowAndShowsItsNode) {
    Start();
    frame->ShowViewByView(true);
    const TreeItemHandle acme = ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Acme Corp");
    std::vector<wxString> seen;
    // Cancel stores nothing.
    AnswerNextDialog(Cancel, &seen);
    ASSERT_TRUE(ShowMenu(acme, 32827));
    // The two customers of the fixture; the cancelled dialog has added none.
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Customers"), 2);
    AnswerNextDialog(TypeAndConfirm(1492, "Wire Co"), &seen);
    // The node is looked up anew instead of using `acme`, so the test does not rest on the item
    // having stayed the same through the first command.
    ASSERT_TRUE(ShowMenu(ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Acme Corp"), 32827));
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Customers WHERE CustomerName = 'Wire Co'"), 1);
    // The open branch shows the new customer without being opened again.
    EXPECT_NE(ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Wire Co"), nullptr);
    EXPECT_EQ(seen, (std::vector<wxString>{"Add Customer", "Add Customer"}));
    // A finished command drops the mark, unlike a dismissed menu, which keeps it.
    EXPECT_EQ(ViewBy().GetDropHighlightItem(), nullptr);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ViewByMenuTest, ADismissedMenuKeepsTheMarkUntilTheSelectionMoves) {
    Start();
    frame->ShowViewByView(true);
    const TreeItemHandle acme = ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Acme Corp");
    const TreeItemHandle zeta = ViewByNode(ViewBy(), COtherFolderTree::kCustomers, "Zeta Ltd");
    // Another node than the right-clicked one is selected, so that the mark and the selection can
    // be told apart below.
    ViewBy().SelectItem(zeta, TVGN_CARET);
    Pump();
    ASSERT_TRUE(ShowMenu(acme, 0));
    EXPECT_EQ(ViewBy().GetDropHighlightItem(), acme);
    EXPECT_EQ(ViewBy().GetSelectedHandle(), zeta) << "the right click leaves the selection";
    // Until then the main window's Properties acts on the right-clicked node.
    EXPECT_EQ(ViewBy().GetCurrentNodeObject(), ViewBy().NodeOf(acme));
    SaveClientAreaPng(*frame, "view-by-context-node.png");
    // The node now selected is the marked one itself: even so, the selection has to remove the
    // mark and the context node.
    ViewBy().SelectItem(acme, TVGN_CARET);
    Pump();
    EXPECT_EQ(ViewBy().GetDropHighlightItem(), nullptr);
    EXPECT_EQ(ViewBy().GetContextNode(), nullptr);
}

TEST_F(ViewByMenuTest, CaptionBranchesTakeTheUsersCaptionsAgain) {
    Start();
    // The captions are changed in the file while the program is running and has its own copy.
    // LoadFieldCaptions has to read them before RetitleCaptionBranches can put them on the
    // branches.
    RawFile(dataFile).Exec("UPDATE FieldNames SET NewFieldName = 'Finish' WHERE ID = 724");
    RawFile(dataFile).Exec("UPDATE FieldNames SET NewFieldName = 'State' WHERE ID = 707");
    ASSERT_TRUE(app->LoadFieldCaptions());
    COtherFolderTree& viewBy = ViewBy();
    auto branchText = [&](COtherFolderTree::Branch branch) {
        return viewBy.GetItemText(wxTreeItemId(viewBy.GetBranchItem(branch)));
    };
    // Noted before the retitling, as this is the text the branch has to keep.
    const wxString condition = branchText(COtherFolderTree::kCondition);
    viewBy.RetitleCaptionBranches();
    EXPECT_EQ(branchText(COtherFolderTree::kColor), "Finish");
    EXPECT_EQ(branchText(COtherFolderTree::kCondition), condition) << "the Condition branch keeps its text";
}

TEST_F(ViewByMenuTest, EmployeePropertiesOpenTheBeneficiarySheet) {
    // Written before Start(). The branch shows the last name first, so the node is looked up as
    // "Doe, Ann".
    RawFile(dataFile).Exec("INSERT INTO Employees (LastName, FirstName) VALUES ('Doe', 'Ann')");
    Start();
    frame->ShowViewByView(true);
    const TreeItemHandle doe = ViewByNode(ViewBy(), COtherFolderTree::kBeneficiaries, "Doe, Ann");
    ASSERT_NE(doe, nullptr);
    // The sheet opens on the employee's row; cancelled, it changes nothing.
    std::vector<wxString> seen;
    AnswerNextDialog(Cancel, &seen);
    ASSERT_TRUE(ShowMenu(doe, 32777));
    EXPECT_EQ(entries[4], std::make_pair(32777, true));
    // One dialog was opened and cancelled. The number of titles is checked, not their wording.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(RawFile(dataFile).Text("SELECT LastName FROM Employees WHERE FirstName = 'Ann'"), "Doe");
    EXPECT_EQ(ViewBy().GetItemText(wxTreeItemId(doe)), "Doe, Ann");
}

TEST_F(MainFrameTest, ExportDepreciationTablesActsOnTheSelectedRowsOfAnItemList) {
    // Only the Hammer gets the values for a depreciation schedule. The Saw is selected along with
    // it later, so the exported workbook has to leave out a selected item that has none.
    RawFile(dataFile).Exec("UPDATE Assets SET [Amount Paid] = 1000, SalvageValue = 100, LifeInYears = 3, "
                           "BusinessUsePct = 100, DepMethod = 1, PlacedIntoService = 44296 WHERE "
                           "DescriptiveName = 'Hammer'");
    Start();
    // Made before the command, because it answers the export's dialog while Execute is running;
    // Confirm below gives it the path to write to.
    ScriptedDepreciationExport dialog;
    CCollFolderTree& locations = *frame->GetLocationsTree();
    locations.RevealAndSelect(Find(locations, "Garage"));
    Pump();
    CTesselListView* list = frame->GetListView();
    ASSERT_NE(list, nullptr);
    list->DeselectAll();
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_EXPORT_DEPRECIATION)) << "nothing selected";
    list->SelectRow(0);
    list->SelectRow(1);
    ASSERT_TRUE(Enabled(CMainFrameCommands::ID_EXPORT_DEPRECIATION));
    const wxString path = dir.File("garage.xlsx");
    dialog.Confirm(path);
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_EXPORT_DEPRECIATION));
    ASSERT_EQ(dialog.asked.size(), 1u);
    // The exported file itself is read back, so the test checks what was written and not just that
    // the command ended well.
    const auto sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 1u) << "only the hammer has a schedule";
    EXPECT_TRUE(sheets[0].name.StartsWith("Hammer")) << sheets[0].name;

    // A list of customers has no depreciation tables.
    EXPECT_TRUE(frame->GetCommands().Execute(CMainFrameCommands::ID_VIEW_CUSTOMERS));
    Pump();
    // The tab's list now holds customers, so the command is off because of the kind of its rows.
    // The rule looks at the list in front, not at the item rows still selected in the Locations
    // list.
    EXPECT_FALSE(Enabled(CMainFrameCommands::ID_EXPORT_DEPRECIATION));
}
