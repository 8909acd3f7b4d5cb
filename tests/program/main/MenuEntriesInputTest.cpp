// The entries the main window's menus and the trees' and lists' context menus offer, chosen by
// the keys and clicks a user gives: the trees' "Run Report Using" submenus, "Add Item(s) to
// this ..." on the View By lists, the Actions, Tools, Reporting and Help entries, the prompts of
// the status bar, the totals entry, the caption of a logged-in user and the open branches kept
// across a restart.
#include "document/doc/NodeReportRunner.h"
#include "domain/navigation/CoinCollObject.h"
#include "program/services/ProgramServices.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/PopupMenuChoice.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "windows/itemeditor/GeneralPage.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/CaptionBar.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/CommandIds.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "windows/printing/jobs/WxPrintServices.h"
#include "windows/printing/lists/ListPrintDialog.h"
#include "windows/reports/generators/NewPrintDlg.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace {

// Notes the node reports the trees ask for.
struct RecordingReportRunner : INodeReportRunner {
    RecordingReportRunner() { previous = node_reports::SetRunner(this); }
    ~RecordingReportRunner() override { node_reports::SetRunner(previous); }
    void RunReportCommand(int commandId, CCoinCollObject* node) override {
        runs.emplace_back(commandId, node ? node->GetTitle() : wxString());
    }
    void OutputReportForNode(CCoinCollObject* node) override {
        runs.emplace_back(465, node ? node->GetTitle() : wxString());
    }
    std::vector<std::pair<int, wxString>> runs;
    INodeReportRunner* previous = nullptr;
};

// The titles of the modal dialogs opened meanwhile, each answered Cancel unseen.
struct CancelledDialogs : wxModalDialogHook {
    CancelledDialogs() { Register(); }
    ~CancelledDialogs() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> titles;
};

wxPoint MiddleOf(const wxRect& rect) {
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}

CCoinFormSheet* OpenItemSheet() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CCoinFormSheet*>(window); sheet && sheet->IsShown())
            return sheet;
    return nullptr;
}

wxString GeneralText(CCoinFormSheet& sheet, int id) {
    wxWindow* control = sheet.GetGeneralPage().FindWindow(id);
    if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        return entry->GetValue();
    return control ? control->GetLabel() : wxString("<no control>");
}

class MenuEntriesInputTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        RawFile file(dataFile);
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        garage = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        file.Exec("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Workbench', " + std::to_string(garage) + ")");
        file.Exec("INSERT INTO Categories (CategoryName, CatLifeInYears, CatDepMethod) VALUES ('Tools', 7, 2)");
        tools = file.Scalar("SELECT CategoryID FROM Categories WHERE CategoryName = 'Tools'");
        file.Exec("INSERT INTO Employees (LastName, FirstName) VALUES ('Berg', 'Ann')");
        ann = file.Scalar("SELECT EmployeeID FROM Employees WHERE LastName = 'Berg'");
        for (const char* name : {"Hammer", "Saw"})
            file.Exec("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, CategoryID, [Amount Paid]) VALUES ('" +
                      std::string(name) + "', '" + name + "-1', " + std::to_string(garage) + ", " +
                      std::to_string(tools) + ", 12.5)");
    }

    void StartShown() {
        Start();
        ASSERT_TRUE(ShowAndActivate(*frame));
        WaitForIdle();
    }

    long long Count(const std::string& sql) { return RawFile(dataFile).Scalar(sql); }

    // The print services, as the program's start-up installs them, for one test.
    struct PrintServicesInstalled {
        PrintServicesInstalled() : previous(printing::SetPrintServices(&services)) {}
        ~PrintServicesInstalled() { printing::SetPrintServices(previous); }
        CWxPrintServices services;
        printing::IPrintServices* previous;
    };

    // Right-clicks the tree item the way a user does.
    void RightClickNode(wxTreeCtrl& tree, TreeItemHandle item) {
        tree.EnsureVisible(wxTreeItemId(item));
        WaitForIdle();
        const wxRect rect = ScreenRectOfTreeItem(tree, wxTreeItemId(item));
        ClickAt(tree, tree.ScreenToClient(MiddleOf(rect)), true);
    }

    // The row of the upper pane's list with a column that shows the text; -1 for none.
    long RowShowing(const wxString& text) {
        CTesselListView* list = frame->GetListView();
        for (long row = 0; list && row < list->GetItemCount(); ++row)
            for (int column = 0; column < list->GetColumnCount(); ++column)
                if (list->GetItemText(row, column) == text)
                    return row;
        return -1;
    }

    // Selects the rows showing the names: a click on the first, then the rows below it.
    void SelectRows(std::initializer_list<const char*> names) {
        CTesselListView* list = frame->GetListView();
        ASSERT_NE(list, nullptr);
        long first = list->GetItemCount();
        for (const char* name : names) {
            const long row = RowShowing(name);
            ASSERT_GE(row, 0) << name;
            first = std::min(first, row);
        }
        ASSERT_EQ(long(names.size()) == 1 || first + long(names.size()) == list->GetItemCount(), true)
            << "the names are the last rows";
        wxUIActionSimulator sim;
        sim.MouseMove(MiddleOf(ScreenRectOfListRow(*list, first)));
        WaitForIdle();
        sim.MouseClick();
        WaitForIdle();
        ASSERT_TRUE(WaitUntil([&] { return list->GetSelectedItemCount() >= 1; })) << "clicked " << first;
        // The further rows join the selection through the control: Ctrl+click and Shift+Down
        // under the test display do not extend it.
        for (size_t more = 1; more < names.size(); ++more)
            list->SetItemState(first + long(more), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        WaitForIdle();
        ASSERT_TRUE(WaitUntil([&] { return list->GetSelectedItemCount() == long(names.size()); }))
            << list->GetSelectedItemCount();
    }

    // Chooses a menu bar entry by the keys: Alt and the menu's mnemonic, the walk to the entry
    // (into its submenu), Return.
    bool ChooseFromMenuBar(char mnemonic, int command, std::function<void()> whenOpen = {}) {
        MenuBarChoice choice(*frame, command_ids::ToToolkit(command), std::move(whenOpen));
        frame->UpdateCommandStates();
        MenuBarChoice::OpenMenu(mnemonic);
        const bool seen = WaitUntil([&] { return choice.Seen() && choice.Presses() > 0; }, std::chrono::seconds(5));
        WaitForIdle();
        return seen;
    }

    // Clicks the Garage location, whose list then shows its items.
    void ClickGarage() {
        CCollFolderTree& tree = *frame->GetLocationsTree();
        const TreeItemHandle node = tree.FindLocationNode(garage);
        ASSERT_NE(node, nullptr);
        tree.EnsureVisible(wxTreeItemId(node));
        WaitForIdle();
        ClickAt(tree, tree.ScreenToClient(MiddleOf(ScreenRectOfTreeItem(tree, wxTreeItemId(node)))));
        WaitForIdle();
    }

    long long garage = 0, tools = 0, ann = 0;
};

// The Locations tree's location and room menus and the Categories tree's menu carry the report
// submenu; a report chosen there runs over the right-clicked node, and the depreciation report
// of the submenu opens its dialog for that node.
TEST_F(MenuEntriesInputTest, TheTreesReportSubmenusRunTheChosenReportOverTheNode) {
    StartShown();
    RecordingReportRunner runner;
    CCollFolderTree& locations = *frame->GetLocationsTree();
    const TreeItemHandle garageNode = locations.FindLocationNode(garage);
    ASSERT_NE(garageNode, nullptr);
    {
        PopupMenuChoice choice(locations, command_ids::ToToolkit(32944),
                               [] { SaveScreenPng("locations-tree-report-submenu.png"); });
        RightClickNode(locations, garageNode);
        ASSERT_TRUE(WaitUntil([&] { return !runner.runs.empty(); })) << choice.Seen();
    }
    locations.Expand(wxTreeItemId(garageNode));
    WaitForIdle();
    const TreeItemHandle room = locations.FindNodeByName(garageNode, "Workbench");
    ASSERT_NE(room, nullptr);
    {
        PopupMenuChoice choice(locations, command_ids::ToToolkit(33187));
        RightClickNode(locations, room);
        ASSERT_TRUE(WaitUntil([&] { return runner.runs.size() == 2; })) << choice.Seen();
    }
    frame->ShowCategoriesView(true);
    WaitForIdle();
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    const TreeItemHandle toolsNode = categories.FindNodeByName(nullptr, "Tools");
    ASSERT_NE(toolsNode, nullptr);
    {
        PopupMenuChoice choice(categories, command_ids::ToToolkit(32955),
                               [] { SaveScreenPng("categories-tree-report-submenu.png"); });
        RightClickNode(categories, toolsNode);
        ASSERT_TRUE(WaitUntil([&] { return runner.runs.size() == 3; })) << choice.Seen();
    }
    const std::vector<std::pair<int, wxString>> expected = {
        {32944, locations.NodeOf(garageNode)->GetTitle()},
        {33187, locations.NodeOf(room)->GetTitle()},
        {32955, categories.NodeOf(toolsNode)->GetTitle()}};
    EXPECT_EQ(runner.runs, expected);

    // The depreciation report of the submenu: its dialog, for the category.
    CancelledDialogs dialogs;
    {
        PopupMenuChoice choice(categories, command_ids::ToToolkit(32835));
        RightClickNode(categories, toolsNode);
        ASSERT_TRUE(WaitUntil([&] { return !dialogs.titles.empty(); })) << choice.Seen();
    }
    EXPECT_TRUE(dialogs.titles[0].Contains("Depreciation")) << dialogs.titles[0];
    EXPECT_EQ(runner.runs.size(), 3u) << "the depreciation report is not a runner's report";
}

// "Add Item(s) to this Location / Beneficiary / using this Category" on a View By list row
// opens the item sheet preset from the row's record.
TEST_F(MenuEntriesInputTest, AddItemsOnAViewByRowPresetsTheSheetFromTheRow) {
    StartShown();
    struct Case {
        int viewCommand; // the View menu's jump to the list
        const char* row;
        int control;
        const char* expected;
    };
    const Case cases[] = {
        {33167, "Garage", CCoin1Page::IDC_LOCATION, "Garage"},
        {33168, "Tools", CCoin1Page::IDC_CATEGORY, "Tools"},
        {33055, "Berg", CCoin1Page::IDC_ASSIGNED_TO, "Berg, Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(frame->GetCommands().Execute(c.viewCommand));
        ASSERT_TRUE(WaitUntil([&] { return RowShowing(c.row) >= 0; }));
        CTesselListView& list = *frame->GetListView();
        const wxRect rect = ScreenRectOfListRow(list, RowShowing(c.row));
        {
            PopupMenuChoice choice(list, command_ids::ToToolkit(32784));
            ClickAt(list, list.ScreenToClient(MiddleOf(rect)), true);
            ASSERT_TRUE(WaitUntil([&] { return OpenItemSheet() != nullptr; })) << choice.Seen() << choice.Presses();
        }
        CCoinFormSheet& sheet = *OpenItemSheet();
        WaitForIdle();
        EXPECT_TRUE(GeneralText(sheet, c.control).StartsWith(c.expected)) << GeneralText(sheet, c.control);
        if (c.viewCommand == 33167)
            SaveClientAreaPng(sheet, "item-sheet-preset-from-location-row.png");
        sheet.Close(true);
        WaitForIdle();
    }
}

// Actions > Add an Attachment... gives every selected row the one attachment entered; Clone
// Selected Records (Ctrl+2) copies the selected items; Refresh (F5) reads what changed behind
// the window.
TEST_F(MenuEntriesInputTest, ActionsEntriesActOnEverySelectedRow) {
    StartShown();
    ClickGarage();
    ASSERT_TRUE(WaitUntil([&] { return RowShowing("Hammer") >= 0 && RowShowing("Saw") >= 0; }));
    SelectRows({"Hammer", "Saw"});
    WhenModalDialogShown([](wxDialog& dialog) {
        ShowAndActivate(dialog);
        TypeInto(dialog, 1391, "Manual");
        TypeInto(dialog, 1392, "/tmp/manual.pdf");
        SaveClientAreaPng(dialog, "add-attachment-to-selected-rows.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ChooseFromMenuBar('A', 422));
    EXPECT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM Attachments WHERE Description = 'Manual' AND ParentItemID IN "
                     "(SELECT ID FROM Assets WHERE DescriptiveName IN ('Hammer', 'Saw'))") == 2;
    }));
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT ParentItemID) FROM Attachments WHERE Path = '/tmp/manual.pdf'"), 2);

    // Ctrl+2, Clone Selected Records: one copy of each selected item.
    SelectRows({"Hammer", "Saw"});
    // The closed dialog took the keyboard focus with it: the window gets it back.
    ASSERT_TRUE(ShowAndActivate(*frame));
    PressKey('2', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Hammer'") == 2; }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Saw'"), 2);

    // F5: an item written by someone else shows up.
    RawFile(dataFile).Exec("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID) VALUES ('Drill', 'D-1', " +
                           std::to_string(garage) + ")");
    ClickGarage();
    EXPECT_LT(RowShowing("Drill"), 0);
    PressKey(WXK_F5);
    EXPECT_TRUE(WaitUntil([&] { return RowShowing("Drill") >= 0; }));
}

// The Tools, Reporting and Help entries that open a window open it, chosen by the keys.
TEST_F(MenuEntriesInputTest, NewToolsReportingAndHelpEntriesOpenTheirWindows) {
    const PrintServicesInstalled printServices;
    StartShown();
    ClickGarage();
    ASSERT_TRUE(WaitUntil([&] { return RowShowing("Hammer") >= 0; }));
    struct Case {
        char menu;
        int command;
        const char* title; // the start of the window's title
    };
    const Case cases[] = {
        {'T', 32925, "Scan Items into Locations"},
        {'T', 32913, "Print Sequential Barcode Labels"},
        {'T', 32929, "Print Location Barcode Labels"},
        {'T', 32891, "Asset Audit Wizard Using: Garage"},
        {'R', 33221, ""}, // the count of file cards
        {'R', 33065, "Asset Movement Report Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CancelledDialogs dialogs;
        ASSERT_TRUE(ChooseFromMenuBar(c.menu, c.command));
        ASSERT_TRUE(WaitUntil([&] { return !dialogs.titles.empty(); }));
        EXPECT_TRUE(dialogs.titles[0].StartsWith(c.title)) << dialogs.titles[0];
    }

    // A manual that is not installed says so, naming the file.
    prompts.messages.clear();
    ASSERT_TRUE(ChooseFromMenuBar('H', 33014));
    ASSERT_TRUE(WaitUntil([&] { return !prompts.messages.empty(); }));
    EXPECT_TRUE(prompts.messages[0].text.Contains("QuorvikHome.pdf")) << prompts.messages[0].text;
    EXPECT_TRUE(prompts.launched.empty());

    // Tools > Delete Duplicate Records asks first; No keeps both copies.
    RawFile(dataFile).Exec("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID) VALUES ('Hammer', 'Hammer-1', " +
                           std::to_string(garage) + ")");
    prompts.messages.clear();
    prompts.QueueAnswer(IDNO);
    ASSERT_TRUE(ChooseFromMenuBar('T', 32864));
    ASSERT_TRUE(WaitUntil([&] { return !prompts.messages.empty(); }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Hammer'"), 2);

    // Tools > Move Orphaned Records...: an item whose location is gone goes to a location of
    // its own.
    RawFile(dataFile).Exec("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID) VALUES ('Lost', 'L-1', 9999)");
    prompts.messages.clear();
    ASSERT_TRUE(ChooseFromMenuBar('T', 32902));
    ASSERT_TRUE(WaitUntil([&] { return !prompts.messages.empty(); }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Lost' AND LocationID IN "
                    "(SELECT LocationID FROM BrindleLocations)"),
              1);
}

// Reporting > Print Employee Badges... is offered while employees are listed and selected.
TEST_F(MenuEntriesInputTest, EmployeeBadgesAreOfferedForSelectedEmployees) {
    // The program's report windows, as its main puts them around the application.
    CProgramServices services;
    StartShown();
    const auto offered = [&] {
        frame->UpdateCommandStates();
        wxMenuItem* item = frame->GetMenuBar()->FindItem(command_ids::ToToolkit(33053));
        return item && item->IsEnabled();
    };
    EXPECT_FALSE(offered());
    ASSERT_TRUE(frame->GetCommands().Execute(33055));
    ASSERT_TRUE(WaitUntil([&] { return RowShowing("Berg") >= 0; }));
    SelectRows({"Berg"});
    EXPECT_TRUE(offered());
    CancelledDialogs dialogs;
    ASSERT_TRUE(ChooseFromMenuBar('R', 33053));
    // The badge project prints through the report runs: their print options come up.
    EXPECT_TRUE(WaitUntil([&] { return !dialogs.titles.empty(); })) << prompts.JoinedMessageTexts();
}

// Tools > Show Totals... is offered while the upper pane lists items and has rows, and shows
// the totals of that list.
TEST_F(MenuEntriesInputTest, TotalsAreOfferedOverAnItemListWithRows) {
    RawFile(dataFile).Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Shed', 0)");
    const long long shed = Count("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Shed'");
    StartShown();
    const auto offered = [&] {
        frame->UpdateCommandStates();
        wxMenuItem* item = frame->GetMenuBar()->FindItem(command_ids::ToToolkit(415));
        return item && item->IsEnabled();
    };
    CCollFolderTree& tree = *frame->GetLocationsTree();
    const auto clickLocation = [&](long long id) {
        const TreeItemHandle node = tree.FindLocationNode(long(id));
        ASSERT_NE(node, nullptr);
        tree.EnsureVisible(wxTreeItemId(node));
        WaitForIdle();
        ClickAt(tree, tree.ScreenToClient(MiddleOf(ScreenRectOfTreeItem(tree, wxTreeItemId(node)))));
        WaitForIdle();
    };
    clickLocation(shed);
    ASSERT_TRUE(WaitUntil([&] { return frame->GetListView() && frame->GetListView()->GetItemCount() == 0; }));
    EXPECT_FALSE(offered()) << "an empty item list";
    clickLocation(garage);
    ASSERT_TRUE(WaitUntil([&] { return RowShowing("Hammer") >= 0; }));
    EXPECT_TRUE(offered());
    CancelledDialogs dialogs;
    ASSERT_TRUE(ChooseFromMenuBar('T', 415));
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.titles.empty(); }));
    EXPECT_TRUE(dialogs.titles[0].Contains("Totals")) << dialogs.titles[0];
    // The Beneficiaries list has rows, but no items.
    ASSERT_TRUE(frame->GetCommands().Execute(33055));
    ASSERT_TRUE(WaitUntil([&] { return RowShowing("Berg") >= 0; }));
    EXPECT_FALSE(offered()) << "a list of employees";
}

// Every entry of the menu bar and every tool has a prompt; the status bar shows an entry's
// prompt while the keys highlight it, and a tool's while the mouse is over it.
TEST_F(MenuEntriesInputTest, StatusBarShowsThePromptOfTheHighlightedEntry) {
    StartShown();
    std::function<void(wxMenu&, const wxString&)> check = [&](wxMenu& menu, const wxString& path) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            if (wxMenu* sub = item->GetSubMenu())
                check(*sub, path + " > " + item->GetItemLabelText());
            else
                EXPECT_FALSE(item->GetHelp().empty()) << path << " > " << item->GetItemLabelText();
        }
    };
    wxMenuBar& bar = *frame->GetMenuBar();
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        check(*bar.GetMenu(i), bar.GetMenuLabelText(i));
    wxToolBar& tools = *frame->GetToolBar();
    for (size_t i = 0; i < tools.GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools.GetToolByPos(int(i));
        if (!tool || tool->IsSeparator())
            continue;
        EXPECT_FALSE(tool->GetShortHelp().empty()) << tool->GetId();
        EXPECT_FALSE(tool->GetLongHelp().empty()) << tool->GetShortHelp();
    }

    // File's first entry, highlighted by the keys.
    wxString shown;
    const wxString expected = bar.FindItem(command_ids::ToToolkit(32771))->GetHelp();
    RepeatUntilDone(
        [&] {
            shown = frame->GetStatusBar()->GetStatusText(0);
            if (shown != expected)
                return false;
            SaveScreenPng("status-bar-menu-prompt.png");
            wxUIActionSimulator().Char(WXK_ESCAPE);
            return true;
        },
        std::chrono::milliseconds(100));
    MenuBarChoice::OpenMenu('F');
    wxTheApp->CallAfter([] {
        wxMilliSleep(200);
        wxUIActionSimulator().Char(WXK_HOME);
    });
    EXPECT_TRUE(WaitUntil([&] { return shown == expected; }, std::chrono::seconds(5))) << shown;
    WaitForIdle();

    // The mouse walked along the toolbar comes over the Find tool.
    const wxToolBarToolBase* find = tools.FindById(command_ids::ToToolkit(32820));
    ASSERT_NE(find, nullptr);
    wxUIActionSimulator sim;
    const wxRect strip = tools.GetScreenRect();
    bool seen = false;
    for (int x = strip.x + 2; x < strip.GetRight() && !seen; x += 6) {
        sim.MouseMove(x, strip.y + strip.height / 2);
        WaitForIdle(2);
        seen = frame->GetStatusBar()->GetStatusText(0) == find->GetLongHelp();
    }
    EXPECT_TRUE(seen) << frame->GetStatusBar()->GetStatusText(0);
}

// The caption names the logged-in user; without a login it shows the node alone.
TEST_F(MenuEntriesInputTest, TheCaptionNamesTheLoggedInUser) {
    StartShown();
    ClickGarage();
    ASSERT_TRUE(WaitUntil([&] { return frame->GetCaptionBar()->GetCaption() == "Garage"; }))
        << frame->GetCaptionBar()->GetCaption();
    app->SetCurrentUser("Kim", true, true, true, true, true, true, true, true, true, true, true, true);
    app->SetLoginActive(true);
    // Another node, then the location again: the caption is made anew.
    CCollFolderTree& tree = *frame->GetLocationsTree();
    const TreeItemHandle garageNode = tree.FindLocationNode(garage);
    TreeItemHandle other = tree.GetChildItem(nullptr);
    if (other == garageNode)
        other = tree.GetNextSiblingItem(other);
    ASSERT_NE(other, nullptr);
    ClickAt(tree, tree.ScreenToClient(MiddleOf(ScreenRectOfTreeItem(tree, wxTreeItemId(other)))));
    ASSERT_TRUE(WaitUntil([&] { return frame->GetCaptionBar()->GetCaption().EndsWith(" : Kim"); }))
        << frame->GetCaptionBar()->GetCaption();
    ClickGarage();
    EXPECT_TRUE(WaitUntil([&] { return frame->GetCaptionBar()->GetCaption() == "Garage : Kim"; }))
        << frame->GetCaptionBar()->GetCaption();
    SaveClientAreaPng(*frame, "caption-with-logged-in-user.png");
}

// File > Print and File > Print Preview of the item list both open the list's print dialog, as
// Print and Print Preview; Reporting > Output Options opens the new-report wizard over the list.
TEST_F(MenuEntriesInputTest, PrintAndPrintPreviewOfTheItemListOpenTheSameDialog) {
    const PrintServicesInstalled printServices;
    StartShown();
    ClickGarage();
    ASSERT_TRUE(WaitUntil([&] { return RowShowing("Hammer") >= 0; }));
    struct Case {
        int command;
        const char* dialogClass;
        const char* title;
        const char* screenshot;
    } cases[] = {
        {57607, "COrvanePrintDlg", "Print", "item-list-print-dialog.png"},
        {57609, "COrvanePrintDlg", "Print Preview", "item-list-print-preview-dialog.png"},
        {33230, "CNewPrintDlg", "Output Options", "item-list-output-options.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(ShowAndActivate(*frame));
        SelectRows({"Hammer"});
        wxString shownClass, shownTitle;
        WhenModalDialogShown([&](wxDialog& dialog) {
            shownClass = dynamic_cast<COrvanePrintDlg*>(&dialog) ? "COrvanePrintDlg"
                         : dynamic_cast<CNewPrintDlg*>(&dialog)  ? "CNewPrintDlg"
                                                                 : "another dialog";
            shownTitle = dialog.GetTitle();
            SaveClientAreaPng(dialog, c.screenshot);
            dialog.EndModal(wxID_CANCEL);
        });
        ASSERT_TRUE(ChooseFromMenuBar(c.command == 33230 ? 'R' : 'F', c.command));
        ASSERT_TRUE(WaitUntil([&] { return !shownTitle.empty(); }));
        EXPECT_EQ(shownClass, c.dialogClass);
        EXPECT_EQ(shownTitle, c.title);
    }
}

// A branch of the Locations tree closed by the user is closed at the next start, though a
// location with rooms opens as the tree fills; one opened again is open at the start after.
TEST_F(MenuEntriesInputTest, OpenBranchesOfTheLocationsTreeStayOpenAcrossARestart) {
    // Clicks the Garage node and presses the key, then waits for the branch's new state.
    const auto clickAndPress = [&](int key, bool expanded) {
        CCollFolderTree& tree = *frame->GetLocationsTree();
        const TreeItemHandle node = tree.FindLocationNode(garage);
        ASSERT_NE(node, nullptr);
        ClickAt(tree, tree.ScreenToClient(MiddleOf(ScreenRectOfTreeItem(tree, wxTreeItemId(node)))));
        WaitForIdle();
        PressKey(key);
        ASSERT_TRUE(WaitUntil([&] { return tree.IsItemExpanded(node) == expanded; }));
    };
    const auto garageOpen = [&] {
        CCollFolderTree& tree = *frame->GetLocationsTree();
        const TreeItemHandle node = tree.FindLocationNode(garage);
        return node && tree.IsItemExpanded(node);
    };
    StartShown();
    clickAndPress(WXK_LEFT, false);
    Stop();
    StartShown();
    EXPECT_FALSE(garageOpen()) << "closed by the user";
    SaveClientAreaPng(*frame, "locations-tree-closed-after-restart.png");
    clickAndPress(WXK_RIGHT, true);
    Stop();
    StartShown();
    EXPECT_TRUE(garageOpen()) << "opened by the user";
    SaveClientAreaPng(*frame, "locations-tree-open-after-restart.png");
}

// A View By branch opened by the user is open, with its children read from the data file, at the
// next start; one closed again is closed at the start after.
TEST_F(MenuEntriesInputTest, OpenBranchesOfTheViewByTreeStayOpenAcrossARestart) {
    const auto status = [&] { return frame->GetViewByTree()->GetBranchItem(COtherFolderTree::kStatus); };
    // The View By tab, a click on "Status" and the key; then waits for the branch's state.
    const auto clickAndPress = [&](int key, bool expanded) {
        auto& tabs = dynamic_cast<wxNotebook&>(*frame->GetViewByTree()->GetParent()->GetParent());
        const wxRect tab = ScreenRectOfTab(tabs, 2);
        ClickAt(tabs, tabs.ScreenToClient(MiddleOf(tab)));
        ASSERT_TRUE(WaitUntil([&] { return frame->GetActiveTab() == 2; }));
        COtherFolderTree& tree = *frame->GetViewByTree();
        ClickAt(tree, tree.ScreenToClient(MiddleOf(ScreenRectOfTreeItem(tree, wxTreeItemId(status())))));
        ASSERT_TRUE(WaitUntil([&] { return tree.GetSelectedHandle() == status(); }));
        WaitForIdle();
        PressKey(key);
        ASSERT_TRUE(WaitUntil([&] { return tree.IsItemExpanded(status()) == expanded; }));
    };
    // Whether the branch is open and shows the statuses read from the data file.
    const auto openWithStatuses = [&] {
        COtherFolderTree& tree = *frame->GetViewByTree();
        const TreeItemHandle branch = status();
        return branch && tree.IsItemExpanded(branch) && tree.GetChildItem(branch) != nullptr;
    };
    RawFile(dataFile).Exec("UPDATE Assets SET Status = 'In Use'");
    StartShown();
    EXPECT_FALSE(frame->GetViewByTree()->IsItemExpanded(status())) << "closed at the first start";
    clickAndPress(WXK_RIGHT, true);
    Stop();
    StartShown();
    EXPECT_TRUE(openWithStatuses()) << "opened by the user";
    EXPECT_FALSE(frame->GetViewByTree()->IsItemExpanded(
        frame->GetViewByTree()->GetBranchItem(COtherFolderTree::kCondition)));
    SaveClientAreaPng(*frame, "view-by-tree-open-after-restart.png");
    clickAndPress(WXK_LEFT, false);
    Stop();
    StartShown();
    EXPECT_FALSE(frame->GetViewByTree()->IsItemExpanded(status())) << "closed by the user";
}

} // namespace
