// Every entry of the main window's menus and toolbar that is shown enabled carries out its
// command when chosen: the window handles the command event a click sends. Dialogs the commands
// open are answered Cancel before they are shown; windows they open without waiting are closed.
#include "program/services/ProgramServices.h"
#include "windows/barcode/BarcodeLabelDlgs.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/CommandIds.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/TreeDropTarget.h"
#include "windows/printing/jobs/ListCtrlPrintSetup.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "windows/tracking/AssetAuditWizard.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <wx/filename.h>
#include <set>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/toolbar.h>

using namespace testing_support;

namespace {

// Answers every modal dialog with Cancel without showing it, and notes its title.
class CancelEveryDialog : public wxModalDialogHook {
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    std::vector<wxString> titles;
};

struct Entry {
    int id; // the command's own id
    wxString text;
    bool enabled;
};

void CollectMenu(wxMenu& menu, const wxString& path, std::vector<Entry>& entries) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString text = path + " > " + item->GetItemLabelText();
        if (wxMenu* sub = item->GetSubMenu())
            CollectMenu(*sub, text, entries);
        else
            entries.push_back({command_ids::FromToolkit(item->GetId()), text, item->IsEnabled()});
    }
}

class MainWindowCommandsTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        RawFile file(dataFile);
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        const long garage =
            file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        file.Exec(
            "INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, [Amount Paid]) VALUES ('Hammer', "
            "'1001', " +
            std::to_string(garage) + ", 12.5)");
    }

    // The menu bar's and the toolbar's entries as the user sees them after the idle-time update.
    std::vector<Entry> ShownEntries() {
        frame->UpdateCommandStates();
        std::vector<Entry> entries;
        wxMenuBar& bar = *frame->GetMenuBar();
        for (size_t i = 0; i < bar.GetMenuCount(); ++i)
            CollectMenu(*bar.GetMenu(i), wxMenuItem::GetLabelText(bar.GetMenuLabel(i)), entries);
        wxToolBar& tools = *frame->GetToolBar();
        for (size_t i = 0; i < tools.GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = tools.GetToolByPos(static_cast<int>(i));
            if (tool && !tool->IsSeparator())
                entries.push_back({command_ids::FromToolkit(tool->GetId()),
                                   "Toolbar > " + tool->GetShortHelp(), tools.GetToolEnabled(tool->GetId())});
        }
        return entries;
    }

    // Whether the entry is shown enabled now: an earlier command may have changed the window.
    bool ShownEnabled(const Entry& entry) {
        for (const Entry& now : ShownEntries())
            if (now.id == entry.id && now.text == entry.text)
                return now.enabled;
        return false;
    }

    // Sends the command event a click on the entry sends; true when a handler took it.
    bool Choose(int id) {
        wxCommandEvent event(wxEVT_MENU, command_ids::ToToolkit(id));
        event.SetEventObject(frame);
        const bool handled = frame->ProcessWindowEvent(event);
        WaitForIdle();
        // Windows that the command left open (the item sheet, a search window) go again.
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
            if (window != frame && window->IsShown())
                window->Close(true);
        WaitForIdle();
        return handled;
    }
};

TEST_F(MainWindowCommandsTest, EveryEnabledMenuAndToolbarEntryRunsItsHandler) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    CancelEveryDialog dialogs;
    constexpr int kExit = 57665;
    wxArrayString dead;
    size_t enabled = 0;
    for (const Entry& entry : ShownEntries()) {
        if (entry.id == kExit || !ShownEnabled(entry))
            continue;
        ++enabled;
        if (!Choose(entry.id))
            dead.Add(wxString::Format("%s (%d)", entry.text, entry.id));
        ASSERT_NE(frames.GetFrame(), nullptr) << entry.text;
    }
    EXPECT_GT(enabled, 40u);
    EXPECT_TRUE(dead.IsEmpty()) << "enabled and doing nothing: " << wxJoin(dead, ';').ToStdString();
    // File > Exit is enabled and closes the window.
    EXPECT_TRUE(Choose(kExit));
    EXPECT_TRUE(WaitUntil([&] { return frames.GetFrame() == nullptr; }));
}

// The entries that carry out the commands users asked for stand on the menu bar where a user
// looks for them, each under its menu and, when enabled, handled when chosen.
TEST_F(MainWindowCommandsTest, TheAddedEntriesStandInTheirMenusAndRunTheirHandlers) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    CancelEveryDialog dialogs;
    struct Place {
        int id;
        const char* path;
    };
    const Place places[] = {
        {422, "Actions > Add an Attachment..."},
        {414, "Actions > Add an Image..."},
        {406, "Actions > Clone Selected Records"},
        {32836, "Actions > Refresh"},
        {32864, "Tools > Delete Duplicate Records"},
        {32902, "Tools > Move Orphaned Records..."},
        {32925, "Tools > Barcodes > Scan Items into Locations..."},
        {32913, "Tools > Barcodes > Print Sequential Barcode Labels..."},
        {32929, "Tools > Barcodes > Print Location Barcode Labels..."},
        {32891, "Tools > Asset Audit Using Selected Location..."},
        {33065, "Reporting > Asset Movements Report..."},
        {33053, "Reporting > Print Employee Badges..."},
        {33221, "Reporting > File Cards > Output Number of File Cards..."},
        {33014, "Help > Getting Started Guide (PDF Format)"},
        {33015, "Help > Report Designer Manual (PDF Format)"},
    };
    const std::vector<Entry> shown = ShownEntries();
    for (const Place& place : places) {
        SCOPED_TRACE(place.path);
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const Entry& entry) {
            return entry.id == place.id && entry.text == place.path;
        });
        ASSERT_NE(found, shown.end());
        if (ShownEnabled(*found)) {
            EXPECT_TRUE(Choose(place.id));
        }
        ASSERT_NE(frames.GetFrame(), nullptr);
    }
    // The Ctrl+2 and F5 keys are shown beside their entries.
    wxMenuBar& bar = *frame->GetMenuBar();
    const struct {
        int id;
        const char* key;
    } keys[] = {{406, "Ctrl+2"}, {32836, "F5"}};
    for (const auto& k : keys) {
        wxMenuItem* item = nullptr;
        for (size_t i = 0; i < bar.GetMenuCount() && !item; ++i)
            if (wxMenuItem::GetLabelText(bar.GetMenuLabel(i)) == "Actions")
                item = bar.GetMenu(i)->FindItem(command_ids::ToToolkit(k.id));
        ASSERT_NE(item, nullptr) << k.id;
        EXPECT_TRUE(item->GetItemLabel().AfterFirst('\t') == k.key) << item->GetItemLabel();
    }
}

// Tools > Asset Audit Using All Data... is offered over the item list and opens the audit wizard
// over all data.
TEST_F(MainWindowCommandsTest, TheAuditOfAllDataOpensTheAuditWizard) {
    constexpr int kAuditAllData = 32889;
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    struct Wizards : wxModalDialogHook {
        Wizards() { Register(); }
        ~Wizards() override { Unregister(); }
        int Enter(wxDialog* dialog) override {
            const auto* wizard = dynamic_cast<tracking::CImportBarCodesWizard*>(dialog);
            allData += wizard && !wizard->GetAuditNode() ? 1 : 0;
            return wxID_CANCEL;
        }
        int allData = 0;
    } wizards;
    bool offered = false;
    for (const Entry& entry : ShownEntries())
        offered = offered || (entry.id == kAuditAllData && entry.text.StartsWith("Tools >") && entry.enabled);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(Choose(kAuditAllData));
    EXPECT_EQ(wizards.allData, 1);
}

// The barcode label commands with the program's own report windows around the application.
class BarcodeLabelCommandsTest : public MainWindowCommandsTest {
protected:
    void SetUp() override {
        MainWindowCommandsTest::SetUp();
        services = std::make_unique<CProgramServices>();
    }
    std::unique_ptr<CProgramServices> services;
};

// After OK in the range dialog, the label run of the main window asks for its label project
// and then opens the print options over the main window.
TEST_F(BarcodeLabelCommandsTest, SequentialLabelsRunTheLabelRunOverTheMainWindow) {
    constexpr int kSequentialBarcodeLabels = 32913;
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    struct Dialogs : wxModalDialogHook {
        Dialogs() { Register(); }
        ~Dialogs() override { Unregister(); }
        int Enter(wxDialog* dialog) override {
            if (dynamic_cast<barcode::CBarCodeLabelsDlg*>(dialog))
                return wxID_NONE;
            titles.push_back(dialog->GetTitle());
            parents.push_back(wxGetTopLevelParent(dialog->GetParent()));
            return wxID_CANCEL;
        }
        std::vector<wxString> titles;
        std::vector<wxWindow*> parents;
    } others;
    const wxString project = wxFileName(app->GetReportsFolder(), "AssetsAlbumView.lbl").GetFullPath();
    ASSERT_TRUE(wxFileExists(project)) << project;
    prompts.QueuePath(project);
    WhenModalDialogShown([&](wxDialog& dialog) {
        ShowAndActivate(dialog);
        WaitForIdle();
        Click(*dialog.FindWindow(barcode::CBarCodeLabelsDlg::IDC_END));
        PressKey('A', wxMOD_CONTROL);
        TypeText("3");
        WaitForIdle();
        Click(*dialog.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(Choose(kSequentialBarcodeLabels));
    EXPECT_EQ(prompts.fileChoices.size(), 1u);
    ASSERT_EQ(others.titles.size(), 1u) << (prompts.messages.empty() ? wxString() : prompts.messages[0].text);
    EXPECT_EQ(others.parents[0], frame) << others.titles[0];
}

// A submenu opens when something in it can be chosen, and is shown disabled only when nothing
// in it can (the Reporting menu's "Reports Grouped By" and its neighbours were always grey).
TEST_F(MainWindowCommandsTest, ASubmenuIsEnabledExactlyWhenOneOfItsEntriesIs) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    frame->UpdateCommandStates();
    std::function<bool(wxMenu&)> anyEnabled = [&](wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator() && (item->GetSubMenu() ? anyEnabled(*item->GetSubMenu()) : item->IsEnabled()))
                return true;
        return false;
    };
    std::function<void(wxMenu&, const wxString&)> check = [&](wxMenu& menu, const wxString& path) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            wxMenu* sub = item->GetSubMenu();
            if (!sub)
                continue;
            const wxString text = path + " > " + item->GetItemLabelText();
            EXPECT_EQ(item->IsEnabled(), anyEnabled(*sub)) << text;
            check(*sub, text);
        }
    };
    wxMenuBar& bar = *frame->GetMenuBar();
    const int reporting = bar.FindMenu("Reporting");
    ASSERT_NE(reporting, wxNOT_FOUND);
    wxMenuItem* grouped = bar.GetMenu(reporting)->FindItem(bar.GetMenu(reporting)->FindItem("Reports Grouped By"));
    ASSERT_NE(grouped, nullptr);
    EXPECT_TRUE(grouped->IsEnabled());
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        check(*bar.GetMenu(i), wxMenuItem::GetLabelText(bar.GetMenuLabel(i)));
}

// File > Print Setup shows the page setup on the printer settings every print starts from, and
// keeps what the user chose there.
TEST_F(MainWindowCommandsTest, PrintSetupChangesThePrinterSettingsOfLaterPrints) {
    constexpr int kPrintSetup = 57606;
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    const wxPrintData saved = printing::RunPrintData();
    printing::RunPrintData().SetOrientation(wxPORTRAIT);
    int shown = 0;
    const auto previous = CListPrintSetup::SetPageSetupRunner([&](wxWindow*, wxPageSetupDialogData& data) {
        ++shown;
        data.GetPrintData().SetOrientation(wxLANDSCAPE);
        return true;
    });
    const auto entries = ShownEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.id == kPrintSetup; });
    ASSERT_NE(entry, entries.end());
    EXPECT_TRUE(entry->enabled) << entry->text;
    EXPECT_TRUE(Choose(kPrintSetup));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(printing::RunPrintData().GetOrientation(), wxLANDSCAPE);
    CListPrintSetup::SetPageSetupRunner(previous);
    printing::RunPrintData() = saved;
}

TEST_F(MainWindowCommandsTest, TheGotoFolderCommandsShowTheirFolderEvenBeforeItHoldsAFile) {
    Start();
    struct Case {
        int id;
        wxString folder;
    };
    const Case cases[] = {
        {32930, app->GetBackupDirectory()}, {32931, app->GetDataDirectory()}, {32932, app->GetImagesFolder()},
        {32934, app->GetExportsFolder()},   {32954, app->GetReportsFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A folder the program has not needed yet is not there (the report folder holds the
        // shipped projects from the start, so it goes with them).
        if (c.id != 32931)
            wxFileName::Rmdir(c.folder, wxPATH_RMDIR_RECURSIVE);
        prompts.launched.clear();
        ASSERT_TRUE(Choose(c.id));
        ASSERT_EQ(prompts.launched.size(), 1u);
        EXPECT_EQ(prompts.launched.front(), c.folder);
        EXPECT_TRUE(wxDirExists(c.folder));
    }
}

// "Disposed Assets" takes rows as a disposal (the disposal dialog opens on the drop), as an
// ordinary location takes them as a move.
TEST_F(MainWindowCommandsTest, DisposedAssetsTakesADropForTheDisposal) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    CCollFolderTree& tree = *frame->GetLocationsTree();
    auto* target = dynamic_cast<CTreeDropTarget*>(tree.GetDropTarget());
    ASSERT_NE(target, nullptr);
    auto middleOf = [&](TreeItemHandle node) {
        tree.EnsureVisible(wxTreeItemId(node));
        WaitForIdle();
        wxRect rect;
        tree.GetBoundingRect(wxTreeItemId(node), rect, true);
        return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
    };
    const TreeItemHandle disposed = tree.FindLocationNode(app->GetDisposedLocationID());
    ASSERT_NE(disposed, nullptr);
    const wxPoint atDisposed = middleOf(disposed);
    EXPECT_EQ(target->OnDragOver(atDisposed.x, atDisposed.y, wxDragMove), wxDragMove);
    const TreeItemHandle garage = tree.FindNodeByName(nullptr, "Garage");
    ASSERT_NE(garage, nullptr);
    const wxPoint atGarage = middleOf(garage);
    EXPECT_EQ(target->OnDragOver(atGarage.x, atGarage.y, wxDragMove), wxDragMove);
}

} // namespace
