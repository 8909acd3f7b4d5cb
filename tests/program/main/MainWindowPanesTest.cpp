// The main window's panes as a user meets them through the keyboard and the mouse: commands act
// on the pane that has the focus, Tab moves between the tree and the list, typing an asset
// number in the list selects its row.
#include "document/doc/CollectDoc.h"
#include "domain/backup/ProductService.h"
#include "domain/navigation/CoinCollObject.h"
#include "platform/ui/wx/PropertySheet.h"
#include "records/items/ItemsSet.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/barcode/ScanBarCodesWizard.h"
#include "windows/details/DetailsHtmlView.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/CommandIds.h"
#include "windows/mainframe/DetailPane.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "windows/reports/runs/TotalsDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace {

class MainWindowPanesTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        RawFile file(dataFile);
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        garage = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        file.Exec("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Workbench', " + std::to_string(garage) +
                  ")");
        workbench = file.Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Workbench'");
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
        attic = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Attic'");
        file.Exec("INSERT INTO Customers (CustomerName) VALUES ('Acme Corp')");
        file.Exec("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, [Amount Paid]) VALUES ('Lamp', "
                  "'2001', " +
                  std::to_string(attic) + ", NULL)");
        for (const char* row : {"('Hammer', '1001'", "('Saw', '1002'", "('Drill', '1003'"})
            file.Exec(
                std::string("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, RoomID) VALUES ") +
                row + ", " + std::to_string(garage) + ", " + std::to_string(workbench) + ")");
    }

    // Starts the program, shows it with the keyboard focus and selects the Workbench room by a
    // click, so that the list holds the three items.
    void StartOnTheWorkbench() {
        Start();
        ASSERT_TRUE(ShowAndActivate(*frame));
        CCollFolderTree& tree = *frame->GetLocationsTree();
        const TreeItemHandle room = tree.FindRoomNode(garage, workbench);
        ASSERT_NE(room, nullptr);
        tree.EnsureVisible(wxTreeItemId(room));
        WaitForIdle();
        const wxRect rect = ScreenRectOfTreeItem(tree, wxTreeItemId(room));
        ClickAt(tree, tree.ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)));
        ASSERT_TRUE(WaitUntil([&] { return List() && List()->GetItemCount() == 3; }));
    }

    CTesselListView* List() const { return frame->GetListView(); }

    // 2,999 boxes join the attic's lamp: a list longer than its first screen.
    void AddBoxesToTheAttic() {
        RawFile file(dataFile);
        file.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
                  "INSERT INTO Assets (DescriptiveName, AssetNum, LocationID) "
                  "SELECT 'Box ' || (i * 7919 % 1000), 'B' || i, " +
                  std::to_string(attic) + " FROM n");
    }

    // Once a modal dialog runs, it is given the keyboard focus and `answer` gets it, from
    // inside the dialog's own event loop.
    void AnswerWhenModal(std::function<void(wxDialog&)> answer) {
        answerTimer.Bind(wxEVT_TIMER, [this, answer](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window);
                    dialog && dialog->IsModal() && dialog->IsShown()) {
                    answerTimer.Stop();
                    if (ShowAndActivate(*dialog))
                        answer(*dialog);
                    return;
                }
        });
        answerTimer.Start(50);
    }

    // The list row that shows the text in one of its columns; -1 when none does.
    long RowShowing(const wxString& text) const {
        CTesselListView& list = *List();
        for (long row = 0; row < list.GetItemCount(); ++row)
            for (int column = 0; column < list.GetColumnCount(); ++column)
                if (list.GetItemText(row, column) == text)
                    return row;
        return -1;
    }

    // Clicks the middle of a list row's label.
    void ClickRow(long row) {
        CTesselListView& list = *List();
        const wxRect rect = ScreenRectOfListRow(list, row);
        ClickAt(list, list.ScreenToClient(rect.GetPosition() +
                                          wxSize(std::min(rect.width / 2, 30), rect.height / 2)));
    }

    // Selects a node of the Locations tree by a click on its label.
    void ClickNode(TreeItemHandle node) {
        CCollFolderTree& tree = *frame->GetLocationsTree();
        tree.EnsureVisible(wxTreeItemId(node));
        WaitForIdle();
        const wxRect rect = ScreenRectOfTreeItem(tree, wxTreeItemId(node));
        ClickAt(tree, tree.ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)));
        WaitForIdle(10);
    }

    wxString Pane(int pane) const { return frame->GetStatusBar()->GetStatusText(pane); }

    long garage = 0, workbench = 0, attic = 0;
    wxTimer answerTimer;
};

// The windows of the main window (itself, its bars, panes and their children) that are disabled.
std::vector<std::string> DisabledWindows(wxWindow& top) {
    std::vector<std::string> disabled;
    std::function<void(wxWindow&)> visit = [&](wxWindow& window) {
        if (!window.IsThisEnabled())
            disabled.push_back(
                (wxString(window.GetClassInfo()->GetClassName()) + " " + window.GetName()).ToStdString());
        for (wxWindow* child : window.GetChildren())
            visit(*child);
    };
    visit(top);
    return disabled;
}

TEST_F(MainWindowPanesTest, EveryWindowOfTheMainWindowStaysEnabledAndTakesClicksAndKeys) {
    StartOnTheWorkbench();
    WaitForIdle(10);
    EXPECT_EQ(DisabledWindows(*frame), std::vector<std::string>());
    // A dialog opened and closed from the keyboard (Help > About, then Escape) leaves every
    // window enabled.
    wxString about;
    AnswerWhenModal([&](wxDialog& dialog) {
        about = dialog.GetTitle();
        PressKey(WXK_ESCAPE);
    });
    PressKey('h', wxMOD_ALT);
    PressKey('a');
    WaitForIdle(10);
    EXPECT_NE(about.Find("About"), wxNOT_FOUND) << about;
    EXPECT_TRUE(frame->IsActive() || ShowAndActivate(*frame));
    EXPECT_EQ(DisabledWindows(*frame), std::vector<std::string>());
    // A click on the Categories tab shows that tab, whose tree then takes a click.
    wxNotebook* tabs = nullptr;
    for (wxWindow* window = frame->GetCategoriesTree(); window && !tabs; window = window->GetParent())
        tabs = dynamic_cast<wxNotebook*>(window);
    ASSERT_NE(tabs, nullptr);
    wxPoint tab(-1, -1);
    for (int y = tabs->GetClientSize().y - 2; y > tabs->GetClientSize().y - 60 && tab.x < 0; y -= 2)
        for (int x = 2; x < tabs->GetClientSize().x && tab.x < 0; x += 4)
            if (tabs->HitTest(wxPoint(x, y)) == 1)
                tab = wxPoint(x, y);
    ASSERT_GE(tab.x, 0);
    ClickAt(*tabs, tab);
    EXPECT_TRUE(WaitUntil([&] { return frame->GetActiveTab() == 1; }));
    COrvaneFolderTree& categories = *frame->GetCategoriesTree();
    Click(categories);
    EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == &categories; }));
    EXPECT_EQ(DisabledWindows(*frame), std::vector<std::string>());
    SaveClientAreaPng(*frame, "main-window-categories-tab-by-a-click.png");
}

// Help > Check For Updates.. chosen by its keys: the entry above About, the menu's last one.
TEST_F(MainWindowPanesTest, CheckForUpdatesSaysSoWhenTheUpdaterCannotStart) {
    StartOnTheWorkbench();
    const wxString updater = dir.File("updates/CheckForUpdate_Stowly2022.exe");
    app->WriteProfileString(wxString(), "UpdaterProgram", updater);
    const auto chooseCheckForUpdates = [&] {
        ASSERT_TRUE(frame->IsActive() || ShowAndActivate(*frame));
        PressKey('h', wxMOD_ALT);
        WaitForIdle();
        PressKey(WXK_END);
        PressKey(WXK_UP);
        PressKey(WXK_RETURN);
        WaitForIdle(10);
    };
    prompts.messages.clear();
    chooseCheckForUpdates();
    ASSERT_EQ(prompts.messages.size(), 1u) << "a missing updater is told";
    EXPECT_TRUE(prompts.messages[0].text.Contains("could not check for updates")) << prompts.messages[0].text;
    EXPECT_TRUE(prompts.messages[0].text.Contains(updater)) << prompts.messages[0].text;
    SaveClientAreaPng(*frame, "main-window-after-check-for-updates.png");

    // With the updater in place it starts, and the program says nothing.
    wxMkdir(dir.File("updates"));
    {
        wxFile script(updater, wxFile::write);
        script.Write(wxString("#!/bin/sh\necho started > \"$(dirname \"$0\")/marker\"\n"));
    }
    ::chmod(updater.utf8_string().c_str(), 0755);
    chooseCheckForUpdates();
    EXPECT_TRUE(WaitUntil([&] { return wxFileExists(dir.File("updates/marker")); })) << "the updater ran";
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(MainWindowPanesTest, DeleteAndPropertiesActOnTheRowsOfTheFocusedList) {
    StartOnTheWorkbench();
    const long saw = RowShowing("Saw");
    ASSERT_GE(saw, 0);
    ClickRow(saw);
    ASSERT_TRUE(WaitUntil([&] { return List()->GetFirstSelected() == saw; }));
    // The Delete key asks about the selected row, not about the tree's room.
    prompts.QueueAnswer(wxNO);
    PressKey(WXK_DELETE);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages.back().text, "Are you sure you want to delete '1 Items'?");
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Rooms WHERE DeptName = 'Workbench'"), 1);
    // Actions > Properties opens the selected item.
    PressKey('a', wxMOD_ALT);
    PressKey('p');
    wxTopLevelWindow* sheet = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame && window->IsShown() && window->GetLabel() == "Item Properties")
                sheet = dynamic_cast<wxTopLevelWindow*>(window);
        return sheet != nullptr;
    }));
    if (sheet) {
        SaveClientAreaPng(*sheet, "main-window-properties-of-the-focused-row.png");
        sheet->Close();
        WaitForIdle();
    }
}

TEST_F(MainWindowPanesTest, TabMovesTheFocusBetweenTreeAndList) {
    StartOnTheWorkbench();
    CCollFolderTree& tree = *frame->GetLocationsTree();
    auto focusIn = [](wxWindow& pane) {
        for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
            if (w == &pane)
                return true;
        return false;
    };
    ASSERT_TRUE(focusIn(tree));
    PressKey(WXK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return focusIn(*List()); }));
    // The Delete key now asks about the list's rows, not about the room the tree shows.
    prompts.QueueAnswer(wxNO);
    PressKey(WXK_DELETE);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages.back().text.Find("Workbench"), wxNOT_FOUND) << prompts.messages.back().text;
    PressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitUntil([&] { return focusIn(tree); }));
}

TEST_F(MainWindowPanesTest, TypingAnAssetNumberInTheListSelectsItsRow) {
    StartOnTheWorkbench();
    const long saw = RowShowing("Saw");
    ASSERT_GE(saw, 0);
    ClickRow(saw == 0 ? 1 : 0);
    TypeText("1002");
    EXPECT_TRUE(WaitUntil([&] {
        return List()->GetFirstSelected() == saw && List()->GetSelectedItemCount() == 1;
    })) << List()->GetFirstSelected();
}

TEST_F(MainWindowPanesTest, StatusBarCountsOneItemAndShowsTotalsWithoutAnAmountAsDashes) {
    StartOnTheWorkbench();
    EXPECT_EQ(Pane(CMainFrame::kItemCountPane), "3 Items");
    // The attic's one lamp has no price and no value.
    ClickNode(frame->GetLocationsTree()->FindLocationNode(attic));
    EXPECT_TRUE(WaitUntil([&] { return Pane(CMainFrame::kItemCountPane) == "1 Item"; }))
        << Pane(CMainFrame::kItemCountPane);
    EXPECT_EQ(Pane(CMainFrame::kTotalCostPane), "---");
    EXPECT_EQ(Pane(CMainFrame::kTotalValuePane), "---");
    SaveClientAreaPng(*frame, "main-window-one-item-without-totals.png");
}

// A click on a heading of a long list shows the first rows of the new order at once; the status
// bar says the items are being counted while the rest is read, then counts them, and End pressed
// at once lands on the last row of the new order.
TEST_F(MainWindowPanesTest, AHeadingClickOnALongListCountsTheRestWhileTheFirstRowsShow) {
    AddBoxesToTheAttic();
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    ClickNode(frame->GetLocationsTree()->FindLocationNode(attic));
    ASSERT_TRUE(WaitUntil([&] { return List() && List()->GetItemCount() == 3000; }));
    EXPECT_TRUE(WaitUntil([&] { return Pane(CMainFrame::kItemCountPane) == "3000 Items"; }))
        << Pane(CMainFrame::kItemCountPane);
    CTesselListView& list = *List();
    int description = -1, headingX = 0;
    for (int column = 0; column < list.GetColumnCount() && description < 0; ++column) {
        if (list.GetColumnFieldCode(column) == 23)
            description = column;
        else
            headingX += list.GetColumnWidth(column);
    }
    ASSERT_GE(description, 0);

    // The sort as the heading's click runs it, and the status bar as the next idle moment sets it.
    ASSERT_TRUE(list.SortByColumn(description, true, false));
    ASSERT_TRUE(list.IsReadingKeys());
    EXPECT_LT(list.GetItemCount(), 3000) << "the first rows alone";
    wxIdleEvent idle;
    frame->ProcessWindowEvent(idle);
    EXPECT_EQ(Pane(CMainFrame::kItemCountPane), "Counting items...");
    EXPECT_EQ(Pane(CMainFrame::kTotalCostPane), "---");
    SaveClientAreaPng(*frame->GetStatusBar(), "main-window-status-bar-counting-items.png", false);
    EXPECT_TRUE(WaitUntil([&] { return Pane(CMainFrame::kItemCountPane) == "3000 Items"; }))
        << Pane(CMainFrame::kItemCountPane);
    EXPECT_EQ(list.GetItemCount(), 3000);

    // A click on a row gives the list the keys; a click on the heading reverses the order, and
    // End at once goes to its last row, the first row of the order before.
    const wxString firstBefore = list.GetItemText(0, description);
    ClickRow(1);
    ClickAt(list, wxPoint(headingX + std::min(30, list.GetColumnWidth(description) / 2), 8));
    PressKey(WXK_END);
    ASSERT_TRUE(WaitUntil([&] { return !list.IsReadingKeys() && list.GetFocusedItem() == 2999; }))
        << list.GetFocusedItem();
    EXPECT_EQ(list.GetItemText(2999, description), firstBefore);
    EXPECT_TRUE(WaitUntil([&] { return Pane(CMainFrame::kItemCountPane) == "3000 Items"; }))
        << Pane(CMainFrame::kItemCountPane);
    WaitForIdle();
    SavePng(ScreenImage(frame->GetScreenRect()), "main-window-sorted-long-list-at-its-end.png");
}

// A click on a node of a long list shows its first rows at once; Tab and End pressed at once
// go to the list and land on its last row once the rest of its rows is read, in sight.
TEST_F(MainWindowPanesTest, ANodeClickedThenEndAtOnceLandsOnTheLastRowOfItsList) {
    AddBoxesToTheAttic();
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    CCollFolderTree& tree = *frame->GetLocationsTree();
    const wxTreeItemId node(tree.FindLocationNode(attic));
    tree.EnsureVisible(node);
    WaitForIdle();
    const wxRect rect = ScreenRectOfTreeItem(tree, node);
    // The click, Tab and End go out together, as a quick user's would.
    wxUIActionSimulator input;
    input.MouseMove(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    input.MouseClick();
    input.Char(WXK_TAB);
    input.Char(WXK_END);
    ASSERT_TRUE(WaitUntil([&] {
        return List() && List()->GetItemCount() == 3000 && !List()->IsReadingKeys() &&
               List()->GetFocusedItem() == 2999;
    })) << (List() ? List()->GetFocusedItem() : -2);
    CTesselListView& list = *List();
    // The last row is the last of the node's whole list in its own order, read at once.
    long lastId = -1;
    {
        CItemsSet whole(app->GetDatabase());
        CCollectDoc::OpenListRecordset(whole, list.GetRecordset()->GetSQL());
        whole.MoveLast();
        lastId = whole.m_ID;
        EXPECT_EQ(whole.GetAbsolutePosition(), 2999);
    }
    ASSERT_NE(list.GetRowRecord(2999), nullptr);
    EXPECT_EQ(list.GetRowRecord(2999)->GetID(), lastId);
    EXPECT_TRUE(list.IsSelected(2999));
    EXPECT_GE(list.GetTopItem() + list.GetCountPerPage(), 3000) << "the last row is in sight";
    EXPECT_TRUE(WaitUntil([&] { return Pane(CMainFrame::kItemCountPane) == "3000 Items"; }))
        << Pane(CMainFrame::kItemCountPane);
    WaitForIdle();
    SavePng(ScreenImage(frame->GetScreenRect()), "main-window-node-end-at-once.png");
}

// Tools > Show Totals (Ctrl+T) shows what the status bar shows for the same list; a record list
// of the View By tab counts its own rows and has no money totals.
TEST_F(MainWindowPanesTest, StatusBarAndShowTotalsAgreeAndRecordListsCountTheirRows) {
    {
        RawFile file(dataFile);
        file.Exec("UPDATE Assets SET Quantity = 2, [Current Value] = 400, [Amount Paid] = 350 "
                  "WHERE DescriptiveName = 'Hammer'");
        file.Exec("UPDATE Assets SET Quantity = 1, [Current Value] = 125, [Amount Paid] = 100 "
                  "WHERE DescriptiveName = 'Saw'");
    }
    StartOnTheWorkbench();
    EXPECT_TRUE(WaitUntil([&] { return Pane(CMainFrame::kTotalValuePane).EndsWith("925.00"); }))
        << Pane(CMainFrame::kTotalValuePane);
    EXPECT_EQ(Pane(CMainFrame::kItemCountPane), "3 Items");
    EXPECT_TRUE(Pane(CMainFrame::kTotalCostPane).EndsWith("450.00")) << Pane(CMainFrame::kTotalCostPane);
    std::map<int, wxString> shown;
    AnswerWhenModal([&](wxDialog& dialog) {
        for (int id : {CTotalsDlg::IDC_COUNT, CTotalsDlg::IDC_COST, CTotalsDlg::IDC_VALUE})
            if (wxWindow* value = dialog.FindWindow(id))
                shown[id] = value->GetLabel();
        SaveClientAreaPng(dialog, "totals-beside-the-status-bar.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    ClickRow(0);
    PressKey('t', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return !shown.empty(); }));
    WaitForIdle();
    EXPECT_EQ(shown[CTotalsDlg::IDC_COUNT], "3");
    EXPECT_EQ(shown[CTotalsDlg::IDC_COST], "450.00");
    EXPECT_EQ(shown[CTotalsDlg::IDC_VALUE], "925.00") << "Current Value times Quantity, as in the status bar";

    // View By > All Locations lists the locations: the count is theirs, without money totals.
    wxNotebook* tabs = nullptr;
    for (wxWindow* window = frame->GetViewByTree(); window && !tabs; window = window->GetParent())
        tabs = dynamic_cast<wxNotebook*>(window);
    ASSERT_NE(tabs, nullptr);
    const wxRect tab = ScreenRectOfTab(*tabs, 2);
    ClickAt(*tabs, tabs->ScreenToClient(tab.GetPosition() + wxPoint(tab.width / 2, tab.height / 2)));
    ASSERT_TRUE(WaitUntil([&] { return frame->GetActiveTab() == 2; }));
    COtherFolderTree& viewBy = *frame->GetViewByTree();
    const wxTreeItemId all(viewBy.GetBranchItem(COtherFolderTree::kAllLocations));
    const wxRect branch = ScreenRectOfTreeItem(viewBy, all);
    ClickAt(viewBy, viewBy.ScreenToClient(branch.GetPosition() + wxPoint(branch.width / 2, branch.height / 2)));
    const long locations = RawFile(dataFile).Scalar("SELECT COUNT(*) FROM BrindleLocations");
    CTesselListView* viewByList = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        viewByList = dynamic_cast<CTesselListView*>(frame->GetDocument().GetOtherListView());
        return viewByList && viewByList->GetListKind() == 19 && viewByList->GetItemCount() > 0;
    }));
    const long rows = viewByList->GetItemCount();
    EXPECT_LE(rows, locations);
    EXPECT_TRUE(WaitUntil([&] {
        return Pane(CMainFrame::kItemCountPane) == wxString::Format(rows == 1 ? "1 Item" : "%ld Items", rows);
    })) << Pane(CMainFrame::kItemCountPane) << " for " << rows << " rows";
    EXPECT_EQ(Pane(CMainFrame::kTotalCostPane), "---");
    EXPECT_EQ(Pane(CMainFrame::kTotalValuePane), "---");
    SaveClientAreaPng(*frame, "main-window-all-locations-counted.png");
}

TEST_F(MainWindowPanesTest, ContextMenusOfTheLocationsTreeOfferTheirCommandsWithIcons) {
    StartOnTheWorkbench();
    CCollFolderTree& tree = *frame->GetLocationsTree();
    // The tracker notes each menu's entries, whether each has its icon, and chooses nothing.
    std::vector<std::vector<std::pair<int, bool>>> menus;
    int choose = 0;
    GlyphMenu::SetTracker([&](wxWindow&, wxMenu& menu) {
        menus.emplace_back();
        for (wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator())
                menus.back().emplace_back(command_ids::FromToolkit(item->GetId()),
                                          item->GetBitmapBundle().IsOk());
        return choose;
    });
    // A right click below the last node offers New Location, which opens the location sheet.
    struct Sheets : wxModalDialogHook {
        Sheets() { Register(); }
        int Enter(wxDialog* dialog) override {
            titles.push_back(dialog->GetTitle());
            return wxID_CANCEL;
        }
        std::vector<wxString> titles;
    } sheets;
    choose = 32771;
    ClickAt(tree, wxPoint(tree.GetClientSize().x / 2, tree.GetClientSize().y - 5), true);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (std::vector<std::pair<int, bool>>{{32771, true}}));
    EXPECT_EQ(sheets.titles.size(), 1u);
    // A location's menu shows the icons of its commands, as the main menu shows them.
    choose = 0;
    const TreeItemHandle location = tree.FindLocationNode(garage);
    const wxRect rect = ScreenRectOfTreeItem(tree, wxTreeItemId(location));
    ClickAt(tree, tree.ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)), true);
    ASSERT_EQ(menus.size(), 2u);
    std::map<int, bool> icons(menus[1].begin(), menus[1].end());
    for (int command : {32784, 465, 32859, 32862, 32776, 32777})
        EXPECT_TRUE(icons[command]) << command;
    wxMenuBar& bar = *frame->GetMenuBar();
    for (int command : {32776, 32777, 32771})
        EXPECT_TRUE(bar.FindItem(command_ids::ToToolkit(command))->GetBitmapBundle().IsOk()) << command;
    GlyphMenu::SetTracker(nullptr);
}

TEST_F(MainWindowPanesTest, TheAuditOfALocationOpensTheAuditWizardForThatLocation) {
    StartOnTheWorkbench();
    CCollFolderTree& tree = *frame->GetLocationsTree();
    bool offered = false;
    GlyphMenu::SetTracker([&](wxWindow&, wxMenu& menu) {
        wxMenuItem* audit = menu.FindItem(command_ids::ToToolkit(33081));
        offered = audit && audit->IsEnabled();
        return offered ? 33081 : 0;
    });
    struct Wizards : wxModalDialogHook {
        Wizards() { Register(); }
        int Enter(wxDialog* dialog) override {
            titles.push_back(dialog->GetTitle());
            return wxID_CANCEL;
        }
        std::vector<wxString> titles;
    } wizards;
    const wxRect rect = ScreenRectOfTreeItem(tree, wxTreeItemId(tree.FindLocationNode(garage)));
    ClickAt(tree, tree.ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)), true);
    GlyphMenu::SetTracker(nullptr);
    EXPECT_TRUE(offered);
    ASSERT_EQ(wizards.titles.size(), 1u);
    EXPECT_TRUE(wizards.titles[0].StartsWith("Asset Audit Wizard Using: Garage")) << wizards.titles[0];
}

// Ctrl+F6: the scan wizard makes an item of a product code; after Finish the Locations tree
// shows the location the item went to and the list selects the new item.
TEST_F(MainWindowPanesTest, TheScanWizardEndsOnTheNewItemInTheMainWindow) {
    HttpsTestServer& server = HttpsTestServer::Shared();
    ASSERT_TRUE(server.IsRunning()) << server.Failure();
    server.SetReply("product/0012345678905", R"({"products":[{"title":"Reading Lamp","brand":"Lumen"}]})");
    StartOnTheWorkbench();
    using Settings = online::ProductServiceSettings;
    app->WriteProfileString(wxString(), Settings::kHostValue, server.Host());
    app->WriteProfileString(wxString(), Settings::kKeyValue, "k");
    app->WriteProfileString(wxString(), Settings::kImageHostValue, server.Host());
    app->WriteProfileString(wxString(), Settings::kCertificatesValue, server.CaFile());
    wxString location;
    WhenModalDialogShown(
        [&](wxDialog& dialog) {
            auto& wizard = dynamic_cast<barcode::CScanBarCodesWizard&>(dialog);
            ShowAndActivate(wizard);
            WaitForIdle();
            location = wizard.GetListPage()->GetLocationCombo()->GetValue();
            Click(*wizard.GetListPage()->GetBarcodeList());
            TypeText("0012345678905");
            WaitForIdle();
            Click(*wizard.FindWindow(wxID_FORWARD));
            EXPECT_TRUE(WaitUntil([&] { return wizard.GetCurrentPage() == wizard.GetResultsPage(); },
                                  std::chrono::milliseconds(15000)));
            Click(*wizard.FindWindow(wxID_FORWARD)); // Finish
        },
        std::chrono::milliseconds(20000));
    PressKey(WXK_F6, wxMOD_CONTROL);
    WaitForIdle();
    EXPECT_EQ(location, "Garage");
    CCollFolderTree& tree = *frame->GetLocationsTree();
    EXPECT_EQ(tree.GetSelectedHandle(), tree.FindLocationNode(garage));
    const long lamp = RowShowing("Reading Lamp");
    ASSERT_GE(lamp, 0);
    EXPECT_EQ(List()->GetFirstSelected(), lamp);
    EXPECT_EQ(List()->GetSelectedItemCount(), 1);
    SaveClientAreaPng(*frame, "main-window-after-scan-wizard.png");
}

TEST_F(MainWindowPanesTest, AfterPreferencesOkTheListShowsTheNodeTheTreeShows) {
    StartOnTheWorkbench();
    CCollFolderTree& tree = *frame->GetLocationsTree();
    ASSERT_EQ(tree.GetSelectedHandle(), tree.FindRoomNode(garage, workbench));
    // Tools > Preferences..., a look at the last page (the field names, which reloads the trees
    // and lists), then OK.
    AnswerWhenModal([](wxDialog& dialog) {
        auto& sheet = dynamic_cast<CPropertySheet&>(dialog);
        sheet.SetActivePage(sheet.GetPageCount() - 1);
        WaitForIdle();
        Click(*sheet.FindWindow(wxID_OK));
    });
    PressKey('t', wxMOD_ALT);
    PressKey('c');
    ASSERT_TRUE(WaitUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<CPropertySheet*>(window))
                return false;
        return true;
    }));
    WaitForIdle(10);
    // The list holds the items of the node the tree shows selected, and only those.
    CCoinCollObject* shown = tree.NodeOf(tree.GetSelectedHandle());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(frame->GetActiveTab(), 0);
    EXPECT_EQ(app->GetDocument()->GetCurrentNode(), shown);
    EXPECT_EQ(List()->GetItemCount(),
              RawFile(dataFile).Scalar(
                  shown->IsRoom()
                      ? "SELECT COUNT(*) FROM Assets WHERE RoomID = " + std::to_string(workbench)
                      : "SELECT COUNT(*) FROM Assets WHERE LocationID = " + std::to_string(garage)));
    SaveClientAreaPng(*frame, "main-window-after-preferences.png");
}

TEST_F(MainWindowPanesTest, CompactDatabaseFileLeavesTheTreeAndTheListAsTheyWere) {
    StartOnTheWorkbench();
    CCollFolderTree& tree = *frame->GetLocationsTree();
    // Tools > Compact Database File.
    PressKey('t', wxMOD_ALT);
    PressKey('p');
    WaitForIdle(10);
    EXPECT_TRUE(wxFileExists(app->GetBackupDirectory() + "/ASSETS.MDB") ||
                wxFileExists(app->GetBackupDirectory() + "ASSETS.MDB"));
    const TreeItemHandle room = tree.FindRoomNode(garage, workbench);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(tree.GetSelectedHandle(), room);
    EXPECT_EQ(app->GetDocument()->GetCurrentNode(), tree.NodeOf(room));
    EXPECT_EQ(List()->GetItemCount(), 3);
}

TEST_F(MainWindowPanesTest, TheWindowsPositionAndSizeComeBackAtTheNextStart) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    // Where the user left the window (there is no window manager to drag it with).
    const wxRect placed(70, 45, 910, 650);
    frame->SetSize(placed);
    WaitForIdle(10);
    ASSERT_EQ(frame->GetRect(), placed);
    // File > Exit.
    PressKey('f', wxMOD_ALT);
    PressKey('x');
    ASSERT_TRUE(WaitUntil([&] { return frames.GetFrame() == nullptr; }));
    Stop();
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    WaitForIdle(10);
    EXPECT_EQ(frame->GetRect(), placed);
}

TEST_F(MainWindowPanesTest, TheLabelEditorOfATreeNodeClosesWhenTheTreeLosesTheFocus) {
    StartOnTheWorkbench();
    CCollFolderTree& tree = *frame->GetLocationsTree();
    const TreeItemHandle room = tree.FindRoomNode(garage, workbench);
    // A click on the selected room's label edits it; a click into the list ends the edit.
    auto editRoomLabel = [&] {
        WaitForIdle(30);
        ClickNode(room);
        return WaitUntil([&] { return tree.GetEditControl() != nullptr; });
    };
    ASSERT_TRUE(editRoomLabel());
    ClickRow(0);
    EXPECT_TRUE(WaitUntil([&] { return tree.GetEditControl() == nullptr; }));
    // Another window that opens ends it too.
    ClickNode(room);
    ASSERT_TRUE(editRoomLabel());
    PressKey('n', wxMOD_CONTROL);
    WaitForIdle(20);
    EXPECT_TRUE(WaitUntil([&] { return tree.GetEditControl() == nullptr; }));
    EXPECT_EQ(RawFile(dataFile).Scalar("SELECT COUNT(*) FROM Rooms WHERE DeptName = 'Workbench'"), 1);
}

} // namespace

TEST_F(MainWindowPanesTest, RefreshStaysOnTheNodeWithNoRowHighlightedWithoutItsDetails) {
    StartOnTheWorkbench();
    details::CDetailsHtmlView& details = *frame->GetDetailPane()->GetView();
    const long saw = RowShowing("Saw");
    ASSERT_GE(saw, 0);
    ClickRow(saw);
    ASSERT_TRUE(WaitUntil([&] { return details.ToText().Contains("Saw"); })) << details.ToText();
    // View > Refresh reads everything again and blanks the details.
    PressKey('v', wxMOD_ALT);
    PressKey('r');
    WaitForIdle(10);
    EXPECT_FALSE(details.ToText().Contains("Saw")) << details.ToText();
    EXPECT_EQ(List()->GetSelectedItemCount(), 0);
    // The tree stays on the room, whose items the list still shows.
    CCollFolderTree& tree = *frame->GetLocationsTree();
    EXPECT_EQ(tree.GetSelectedHandle(), tree.FindRoomNode(garage, workbench));
    EXPECT_EQ(List()->GetItemCount(), 3);
    SaveClientAreaPng(*frame, "main-window-after-refresh.png");
    // A click on the same row shows it again.
    ClickRow(RowShowing("Saw"));
    EXPECT_TRUE(WaitUntil([&] { return details.ToText().Contains("Saw"); })) << details.ToText();
}
