// Every window the main menu's entries open fits a screen of 1280 x 800 at the size it opens with:
// each entry of the menu bar is run in turn over a list with a selected item, and every dialog
// it shows (answered Cancel as it opens) and every other window it opens (closed again) is
// measured. Entries that end the program, change the screen mode, destroy data or run the
// toolkit's own print dialogs are left out.
#include "platform/ui/wx/CommandIds.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>
#include <wx/dialog.h>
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
        // Windows that stay open (the item sheet, designers, previews) are measured and closed.
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
            if (before.count(window) || !window->IsShown())
                continue;
            others.push_back(
                {id, window->GetLabel(), window->GetClassInfo()->GetClassName(), window->GetSize()});
            window->Close(true);
            WaitForIdle();
            if (std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), window) !=
                wxTopLevelWindows.end())
                window->Destroy();
        }
        WaitForIdle();
    }
    EXPECT_GT(run, 80);

    std::vector<Opened> measured = hook.opened;
    measured.insert(measured.end(), others.begin(), others.end());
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
    EXPECT_GT(checked, 40u) << "windows measured";
    for (const Opened& window : measured)
        std::printf("%d %s \"%s\" %dx%d\n", window.command, window.kind.utf8_string().c_str(),
                    window.title.utf8_string().c_str(), window.size.x, window.size.y);
}

} // namespace
