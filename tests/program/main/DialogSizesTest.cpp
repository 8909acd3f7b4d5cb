// Every window the main menu's entries open fits a screen of 1280 x 800 at the size it opens with:
// each entry of the menu bar is run in turn over a list with a selected item, and every dialog
// it shows (answered Cancel as it opens) and every other window it opens (closed again) is
// measured. Entries that end the program, change the screen mode, destroy data or run the
// toolkit's own print dialogs are left out. The item list's right-click menu is run the same way,
// over both items selected, and the trees' right-click menus by right clicks on their nodes. The
// report runs ask their print options, which are measured too. The dialogs that only other
// dialogs open are made directly, each as its opener makes it, and measured as they show.
#include "domain/printing/jobs/ListCtrlPrint.h"
#include "platform/reportlib/designer/NameDialogs.h"
#include "platform/reportlib/wx/ReportProgressBox.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "platform/ui/wx/CommandIds.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "widgets/controls/GlyphMenu.h"
#include "widgets/controls/ProgressDlg.h"
#include "windows/dialogs/CompactDlg.h"
#include "windows/dialogs/GenerateAssetNumbersDlg.h"
#include "windows/editors/CategorySheet.h"
#include "windows/exports/ExportDialogs.h"
#include "windows/import/ImportDataDlg.h"
#include "windows/itemeditor/DuplicateCheckDlg.h"
#include "windows/itemeditor/MoveItemsDlg.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/ChangeCatDlg.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "windows/printing/jobs/ListCtrlPrintSetup.h"
#include "windows/printing/jobs/PrintStatusDlg.h"
#include "windows/printing/lists/ListPrintDialog.h"
#include "windows/reports/runs/ReportParameterDialogs.h"
#include "windows/search/QueryPropsDlg.h"
#include "windows/users/EditUserDlg.h"
#include "windows/users/LoginDlg.h"
#include "windows/users/ModifyPwdDlg.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>
#include <wx/dialog.h>
#include <wx/file.h>
#include <wx/menu.h>
#include <wx/modalhook.h>

using namespace testing_support;

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 800;

// Entries not run: Exit and Full Screen, the ones that delete, compact or open another data file,
// and the toolkit's print and page set-up dialogs, which do not go through the dialog hook.
const std::set<int> kNotRun = {57665, 32791, 32776, 32826, 32864, 32795, 33068, 57607, 57606};

struct Opened {
    int command;
    wxString title;
    wxString kind;
    wxSize size;
};

// Notes each modal dialog as it opens and answers it Cancel before it shows.
struct MeasuringHook : wxModalDialogHook {
    MeasuringHook() { Register(); }
    ~MeasuringHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        opened.push_back(
            {command, dialog->GetTitle(), dialog->GetClassInfo()->GetClassName(), dialog->GetSize()});
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    int command = 0;
    std::vector<Opened> opened;
};

// The toolkit's own dialogs, whose size is the desktop's.
bool IsToolkitDialog(const wxString& kind) {
    for (const char* native : {"wxFileDialog", "wxDirDialog", "wxGtkPrintDialog", "wxGtkPageSetupDialog",
                               "wxGenericFileDialog", "wxFontDialog", "wxColourDialog", "wxMessageDialog"})
        if (kind == native)
            return true;
    return false;
}

// The command entries of a menu and its submenus, in menu order.
void CollectEntries(wxMenu& menu, std::vector<wxMenuItem*>& entries) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu())
            CollectEntries(*item->GetSubMenu(), entries);
        else if (!item->IsSeparator() && item->GetKind() == wxITEM_NORMAL)
            entries.push_back(item);
    }
}

// Measures and closes the windows that opened since `before` (the item sheet, designers,
// previews: they stay open after the command).
void MeasureAndCloseNewWindows(const std::set<wxWindow*>& before, int command, std::vector<Opened>& opened) {
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
        if (before.count(window) || !window->IsShown())
            continue;
        opened.push_back(
            {command, window->GetLabel(), window->GetClassInfo()->GetClassName(), window->GetSize()});
        window->Close(true);
        WaitForIdle();
        if (std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) != wxTopLevelWindows.end())
            window->Destroy();
    }
    WaitForIdle();
}

// Each measured window but the toolkit's own fits the screen; answers how many were checked.
size_t ExpectEachFits(const std::vector<Opened>& measured) {
    size_t checked = 0;
    for (const Opened& window : measured) {
        if (IsToolkitDialog(window.kind))
            continue;
        ++checked;
        EXPECT_LE(window.size.x, kScreenWidth)
            << window.command << " " << window.kind << " \"" << window.title << "\": " << window.size.x << "x"
            << window.size.y;
        EXPECT_LE(window.size.y, kScreenHeight)
            << window.command << " " << window.kind << " \"" << window.title << "\": " << window.size.x << "x"
            << window.size.y;
    }
    for (const Opened& window : measured)
        std::printf("%d %s \"%s\" %dx%d\n", window.command, window.kind.utf8_string().c_str(),
                    window.title.utf8_string().c_str(), window.size.x, window.size.y);
    return checked;
}

// The dialogs the hook saw, then the other windows that opened.
std::vector<Opened> Together(const MeasuringHook& hook, const std::vector<Opened>& others) {
    std::vector<Opened> measured = hook.opened;
    measured.insert(measured.end(), others.begin(), others.end());
    return measured;
}

class DialogSizesTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        RawFile file(dataFile);
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
        home = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
        for (const char* name : {"Lamp", "Desk"})
            file.Exec("INSERT INTO Assets (DescriptiveName, AssetNum, Quantity, [Amount Paid], LocationID) "
                      "VALUES ('" +
                      std::string(name) + "', '" + name + "-1', 1, 40, " + std::to_string(home) + ")");
        // The report runs ask their print options in the engine's windows, as in the program.
        reportlib::SetReportUi(&reportwx::ReportWindows());
    }
    void TearDown() override {
        reportlib::SetReportUi(nullptr);
        RunningProgramTest::TearDown();
    }
    long long home = 0;
};

TEST_F(DialogSizesTest, EveryWindowOfTheMainMenuFitsA1280By800Screen) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    WaitForIdle(10);
    std::vector<wxMenuItem*> entries;
    wxMenuBar& bar = *frame->GetMenuBar();
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        CollectEntries(*bar.GetMenu(i), entries);
    ASSERT_GT(entries.size(), 100u);

    MeasuringHook hook;
    std::vector<Opened> others;
    int run = 0;
    for (wxMenuItem* entry : entries) {
        const int id = command_ids::FromToolkit(entry->GetId());
        if (kNotRun.count(id))
            continue;
        // Each entry over the same view: the Home list with both items selected (Properties then
        // opens the dialog that edits several items).
        frame->SelectLocationOrCategoryNode(long(home), 0, 0);
        WaitForIdle();
        if (CTesselListView* list = frame->GetListView())
            for (long row = 0; row < list->GetItemCount(); ++row)
                list->Select(row);
        frame->UpdateCommandStates();
        entry->GetMenu()->UpdateUI(frame);
        if (!entry->IsEnabled())
            continue;
        std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        hook.command = id;
        wxCommandEvent command(wxEVT_MENU, entry->GetId());
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
        WaitForIdle();
        ++run;
        MeasureAndCloseNewWindows(before, id, others);
    }
    EXPECT_GT(run, 80);

    const std::vector<Opened> measured = Together(hook, others);
    EXPECT_GT(ExpectEachFits(measured), 40u) << "windows measured";
}

// The item list's right-click menu, run entry by entry on the Home list with both items selected
// and the focus in the list, as after a right click on the selection: every window it opens
// fits, among them the Properties dialog that edits several items at once.
TEST_F(DialogSizesTest, EveryWindowOfTheListsMenuFitsWithTwoItemsSelected) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    frame->SelectLocationOrCategoryNode(long(home), 0, 0);
    WaitForIdle(10);
    CTesselListView* list = frame->GetListView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    ASSERT_NE(list->GetContextMenu(), nullptr);
    wxMenu* popup = list->GetContextMenu()->GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    std::vector<wxMenuItem*> entries;
    CollectEntries(*popup, entries);

    MeasuringHook hook;
    std::vector<Opened> others;
    for (wxMenuItem* entry : entries) {
        const int id = command_ids::FromToolkit(entry->GetId());
        if (kNotRun.count(id))
            continue;
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->Select(row);
        list->SetFocus();
        WaitForIdle();
        list->EnableMenuCommands(*popup);
        if (!entry->IsEnabled())
            continue;
        std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        hook.command = id;
        list->RunMenuCommand(id);
        WaitForIdle();
        MeasureAndCloseNewWindows(before, id, others);
    }
    const std::vector<Opened> measured = Together(hook, others);
    EXPECT_GT(ExpectEachFits(measured), 5u) << "windows measured";
    EXPECT_TRUE(std::any_of(measured.begin(), measured.end(), [](const Opened& window) {
        return window.command == 32777 && window.title == "Properties";
    })) << "Properties did not open the dialog for several items";
    EXPECT_TRUE(std::any_of(measured.begin(), measured.end(), [](const Opened& window) {
        return window.title == "Select printing options";
    })) << "no report's print options were measured";
}

// The trees' right-click menus, entry by entry, as a right click brings them up: on the Home
// location, on its room, below the last location and on a category. Every window an entry opens
// fits.
TEST_F(DialogSizesTest, EveryWindowOfTheTreesMenusFits) {
    RawFile file(dataFile);
    file.Exec("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Study', " + std::to_string(home) + ")");
    const long long study = file.Scalar("SELECT RoomID FROM Rooms WHERE DeptName = 'Study'");
    file.Exec("INSERT INTO Categories (CategoryName) VALUES ('Furniture')");
    const long long furniture =
        file.Scalar("SELECT CategoryID FROM Categories WHERE CategoryName = 'Furniture'");
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    WaitForIdle(10);
    CCollFolderTree& locations = *frame->GetLocationsTree();
    CValueFolderTree& categories = *frame->GetCategoriesTree();
    // Where the right click goes, in the tree's own coordinates: the clicks alternate between two
    // points farther apart than a double click allows, so that each one brings up its menu.
    const auto onNode = [](wxTreeCtrl& tree, const wxTreeItemId& node, bool other) {
        tree.EnsureVisible(node);
        WaitForIdle();
        const wxRect rect = ScreenRectOfTreeItem(tree, node);
        return tree.ScreenToClient(rect.GetPosition() + wxSize(other ? rect.width - 4 : 4, rect.height / 2));
    };
    const struct {
        const char* place;
        wxTreeCtrl& tree;
        std::function<wxPoint(bool)> at;
    } places[] = {
        {"the Home location", locations,
         [&](bool other) {
             return onNode(locations, wxTreeItemId(locations.FindLocationNode(long(home))), other);
         }},
        {"the Study room", locations,
         [&](bool other) {
             return onNode(locations, wxTreeItemId(locations.FindRoomNode(long(home), long(study))), other);
         }},
        {"below the last location", locations,
         [&](bool other) {
             const wxSize size = locations.GetClientSize();
             return wxPoint(size.x / 2 + (other ? 30 : -30), size.y - 5);
         }},
        {"the Furniture category", categories,
         [&](bool other) {
             categories.SelectNode(long(furniture), 0);
             return onNode(categories, categories.GetSelection(), other);
         }},
    };

    MeasuringHook hook;
    std::vector<Opened> others;
    int choose = 0, menus = 0;
    std::vector<int> offered;
    GlyphMenu::SetTracker([&](wxWindow&, wxMenu& menu) {
        ++menus;
        std::vector<wxMenuItem*> entries;
        CollectEntries(menu, entries);
        offered.clear();
        for (wxMenuItem* entry : entries)
            if (entry->IsEnabled())
                offered.push_back(command_ids::FromToolkit(entry->GetId()));
        return choose;
    });
    bool other = false;
    const auto rightClick = [&](const auto& place) {
        const int shown = menus;
        other = !other;
        ClickAt(place.tree, place.at(other), true);
        WaitForIdle();
        return WaitUntil([&] { return menus > shown; });
    };
    int run = 0;
    for (const auto& place : places) {
        SCOPED_TRACE(place.place);
        if (&place.tree == &categories && !categories.IsShownOnScreen()) {
            frame->ShowCategoriesView(false);
            ASSERT_TRUE(WaitUntil([&] { return categories.IsShownOnScreen(); }));
        }
        // First a right click that chooses nothing, to read the menu's entries.
        choose = 0;
        ASSERT_TRUE(rightClick(place)) << "no menu came up";
        const std::vector<int> entries = offered;
        for (int id : entries) {
            if (kNotRun.count(id))
                continue;
            std::set<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
            hook.command = id;
            choose = id;
            EXPECT_TRUE(rightClick(place)) << id << ": no menu came up";
            ++run;
            MeasureAndCloseNewWindows(before, id, others);
        }
    }
    GlyphMenu::SetTracker(nullptr);
    EXPECT_GT(run, 20);
    const std::vector<Opened> measured = Together(hook, others);
    EXPECT_GT(ExpectEachFits(measured), 10u) << "windows measured";
}

// The dialogs that other dialogs open (and the few opened before the main window), each made
// directly over the main window as its opener makes it and measured as it shows: the users
// dialogs of Manage Users, the query's properties, the list print set-up, the move and export
// questions, the import of a CSV file, the designer's name pickers.
TEST_F(DialogSizesTest, TheDialogsOtherDialogsOpenFitA1280By800Screen) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    WaitForIdle(10);
    TempDir dir;
    const wxString csv = dir.File("items.csv");
    wxFile(csv, wxFile::write).Write("Description,Quantity\nLamp,1\nDesk,2\n");
    const reportdesigner::DeclaredNames names = {{"Asset.Description", "Oak desk", 0, false}};
    printing::CListCtrlPrint print;

    const struct {
        const char* name;
        std::function<void(wxWindow&)> open;
    } cases[] = {
        {"first user", [&](wxWindow& parent) { CEditUserDlg(*app, true, &parent).DoModal(); }},
        {"add or edit user", [&](wxWindow& parent) { CEditUserDlg(*app, false, &parent).DoModal(); }},
        {"password", [&](wxWindow& parent) { CModifyPwdDlg(*app, &parent).DoModal(); }},
        {"login", [](wxWindow& parent) { CLoginDlg(&parent).DoModal(); }},
        {"query properties",
         [](wxWindow& parent) {
             CQueryPropsDlg("Lamps", "SELECT * FROM Assets WHERE DescriptiveName = 'Lamp'", &parent)
                 .DoModal();
         }},
        {"category properties",
         [](wxWindow& parent) { CCategoryPropsDlg(CCategorySheet::IDS_ADD_CATEGORY, &parent).DoModal(); }},
        {"asset numbers", [](wxWindow& parent) { CGenerateAssetNumbersDlg(&parent).DoModal(); }},
        {"move or copy items", [&](wxWindow& parent) { CMoveCoinsDlg(*app, &parent).DoModal(); }},
        {"move or copy to a category", [&](wxWindow& parent) { changecatdlg(*app, &parent).DoModal(); }},
        {"item already in the inventory",
         [&](wxWindow& parent) { CSupportedFormatsDlg(*app, &parent).DoModal(); }},
        {"export table exists",
         [](wxWindow& parent) { CExportTableDlg("Assets", "export.mdb", &parent).DoModal(); }},
        {"export table name", [](wxWindow& parent) { CExportTableDlg(&parent).DoModal(); }},
        {"export file",
         [](wxWindow& parent) {
             CExportFileDlg(false, "Export", "csv", "items.csv", 0, "CSV files (*.csv)|*.csv||", &parent)
                 .DoModal();
         }},
        {"export HTML",
         [&](wxWindow& parent) {
             CExportHTMLDlg(*app, *app, false, "htm;html", "index", 0,
                            "HTML files (.htm,.html)|*.htm;*.html||", &parent)
                 .DoModal();
         }},
        {"export new database",
         [&](wxWindow& parent) {
             CExportNewDlg(*app, false, "mdb", "*.mdb", 0, "Databases (*.mdb)|*.mdb||", &parent).DoModal();
         }},
        {"export depreciation table",
         [](wxWindow& parent) {
             CExportDepTableDlg(false, "Depreciation", "Export", "xls", "dep.xls", 0,
                                "Sheets (*.xls)|*.xls||", &parent)
                 .DoModal();
         }},
        {"list print",
         [&](wxWindow& parent) { COrvanePrintDlg(*app, *app, false, false, 0, 0, 0, &parent).DoModal(); }},
        {"list print preview",
         [&](wxWindow& parent) { COrvanePrintDlg(*app, *app, true, false, 0, 0, 0, &parent).DoModal(); }},
        {"list print setup", [&](wxWindow& parent) { CListPrintSetup(print, &parent).DoModal(); }},
        {"import data",
         [&](wxWindow& parent) {
             CImportDataDlg dialog(*app, true, csv, ",", &parent);
             if (dialog.OpenSource())
                 dialog.ShowModal();
         }},
        {"audit due", [&](wxWindow& parent) { CReportDueDlg(*app, nullptr, &parent).ShowModal(); }},
        {"designer name picker",
         [&](wxWindow& parent) {
             reportdesigner::NamePickerDialog(&parent, "Add Column", names).ShowModal();
         }},
        {"designer formula",
         [&](wxWindow& parent) { reportdesigner::FormulaDialog(&parent, "'Text'", names, {}).ShowModal(); }},
    };
    std::vector<Opened> measured;
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool shown = false;
        WhenModalDialogShown([&](wxDialog& dialog) {
            WaitForIdle();
            shown = true;
            measured.push_back({index, dialog.GetTitle(), c.name, dialog.GetSize()});
            wxString file = "nested-dialog-" + wxString(c.name) + ".png";
            file.Replace(" ", "-");
            SaveScreenshot(dialog, file);
            dialog.EndModal(wxID_CANCEL);
        });
        c.open(*frame);
        WaitForIdle();
        EXPECT_TRUE(shown) << "the dialog did not open";
        ++index;
    }

    // The boxes that show while work runs, made by the makers the program installs; each is
    // measured while it is up and then let go as its work would.
    const auto measure = [&](const char* name, wxWindow* window) {
        ASSERT_NE(window, nullptr) << name << ": no window was made";
        WaitForIdle();
        EXPECT_TRUE(window->IsShown()) << name;
        measured.push_back({index++, window->GetLabel(), name, window->GetSize()});
        wxString file = "nested-dialog-" + wxString(name) + ".png";
        file.Replace(" ", "-");
        SaveScreenshot(*window, file);
    };
    {
        const auto progress = CProgressDlg::CreateForOperation("Importing");
        measure("progress", dynamic_cast<wxWindow*>(progress.get()));
    }
    {
        const auto compact = CCompactDlg::CreateForOperation(924);
        measure("compact", dynamic_cast<wxWindow*>(compact.get()));
    }
    {
        const auto status = std::make_unique<CPrintStatus>(frame);
        measure("print status", status.get());
    }
    {
        auto* box = new reportwx::CReportProgressBox(frame, "Printing");
        measure("report progress", box);
        box->Dismiss();
    }
    WaitForIdle();
    ExpectEachFits(measured);
}

} // namespace
