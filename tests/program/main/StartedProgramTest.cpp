// The built program started as a user starts it, as a child process on a fresh home folder made
// ready by the setup program, or by its own first start: its command line answers --help and --version and refuses what it
// does not know, each without starting anything; and a start shows the main window, closes when
// the window is closed, and prints nothing on the terminal on the way (no complaint of the
// toolkit or the drawing library). The main window's screenshot goes to build/screenshots/.
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/ChildProgram.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

const char kMainWindowTitle[] = "Stowly 2022";

// Every file under the folder with its bytes: a run that wrote, made or removed any file there
// (the settings, the data file, its journal, a folder's marker) changes it.
std::map<std::string, std::string> FilesUnder(const wxString& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.utf8_string()))
        files[entry.path().string()] =
            entry.is_regular_file() ? ReadFileBytes(entry.path().string()) : "<folder>";
    return files;
}

// The lines of the output in which the toolkit or the drawing library complained.
std::vector<std::string> Complaints(const std::string& output) {
    const char* const marks[] = {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-", "*** BUG ***", "pixman"};
    std::vector<std::string> complaints;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        for (const char* mark : marks)
            if (line.find(mark) != std::string::npos) {
                complaints.push_back(line);
                break;
            }
        start = end + 1;
    }
    return complaints;
}

// Waits until `done` answers true, looking every few milliseconds; false when the time is up.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The text value `name` of the program's settings key in a settings file, empty without it.
std::string SettingOf(const wxString& settingsFile, const std::string& name) {
    const std::string text = ReadFileBytes(settingsFile.utf8_string());
    const std::string mark = "\"" + name + "\"=sz:\"";
    const size_t at = text.find(mark);
    if (at == std::string::npos)
        return {};
    const size_t start = at + mark.size();
    return text.substr(start, text.find('"', start) - start);
}

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(program.Run(STOWLY_SETUP_EXE, {"--if-missing"}, 120s), 0) << program.StandardError();
        ASSERT_TRUE(wxFileExists(program.UserSettingsFile()));
    }

    TempDir dir;
    ChildProgram program{dir};
};

struct CommandLineCase {
    std::vector<std::string> arguments;
    bool withDisplay;
    int exitStatus;
    // What the standard output and error hold: exactly, or (`...` at the end) starting so.
    std::string output, error;
};

void ExpectText(const std::string& actual, const std::string& expected, const std::string& what) {
    const std::string ellipsis = "...";
    if (expected.size() >= ellipsis.size() &&
        expected.compare(expected.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
        EXPECT_EQ(actual.substr(0, expected.size() - ellipsis.size()),
                  expected.substr(0, expected.size() - ellipsis.size()))
            << what << ":\n"
            << actual;
    else
        EXPECT_EQ(actual, expected) << what;
}

TEST_F(StartedProgram, CommandLinePrintsHelpOrVersionOrRefusesAndStartsNothing) {
    const std::string version = std::string("Stowly ") + STOWLY_VERSION + "\n";
    const std::string tryHelp = "Try 'stowly --help' for the options.\n";
    const CommandLineCase cases[] = {
        {{"--help"}, true, 0, "Usage: stowly [--help | --version]\n...", ""},
        {{"--version"}, true, 0, version, ""},
        // Neither needs the display.
        {{"--help"}, false, 0, "Usage: stowly [--help | --version]\n...", ""},
        {{"--version"}, false, 0, version, ""},
        // Asked for both, the help comes.
        {{"--version", "--help"}, true, 0, "Usage: stowly...", ""},
        {{"--bogus"}, true, 2, "", "stowly: unknown option '--bogus'\n" + tryHelp},
        {{"--display=:0"}, false, 2, "", "stowly: unknown option '--display=:0'\n" + tryHelp},
        // An unknown option is refused next to a known one.
        {{"--help", "--verbose"}, true, 2, "", "stowly: unknown option '--verbose'\n" + tryHelp},
        // The program opens the data file of its settings, no file named on the command line.
        {{"ASSETS.MDB"}, true, 2, "", "stowly: unexpected argument 'ASSETS.MDB'\n" + tryHelp},
    };
    const std::map<std::string, std::string> before = FilesUnder(program.Home());
    for (const CommandLineCase& row : cases) {
        const std::string name =
            ::testing::PrintToString(row.arguments) + (row.withDisplay ? "" : " without a display");
        SCOPED_TRACE(name);
        ASSERT_TRUE(program.Start(STOWLY_PROGRAM_EXE, row.arguments, row.withDisplay));
        bool windowShown = false;
        WaitFor(
            [&] {
                windowShown = windowShown || !program.ShownWindows().empty();
                return !program.IsRunning();
            },
            20s);
        EXPECT_EQ(program.Wait(0ms), row.exitStatus);
        EXPECT_FALSE(windowShown);
        ExpectText(program.StandardOutput(), row.output, "standard output");
        ExpectText(program.StandardError(), row.error, "standard error");
        // Not a byte of the settings, the data file or the folders changed.
        EXPECT_TRUE(FilesUnder(program.Home()) == before);
    }
    // The help says what the program is and names its options.
    ASSERT_EQ(program.Run(STOWLY_PROGRAM_EXE, {"--help"}, 20s), 0);
    const std::string help = program.StandardOutput();
    for (const char* text : {"inventory", "--help", "--version"})
        EXPECT_NE(help.find(text), std::string::npos) << text << " in\n" << help;
}

// Starts the program twice, as the test's fixture made it ready: the first start on the settings
// the setup wrote, the second on those the first saved when it closed (the window's place, the
// splitter rows, the columns). Each shows the main window, closes at the close button and
// prints nothing on the terminal. The first start's window goes into the screenshot.
void StartTwiceWithoutAWord(ChildProgram& program, const wxString& screenshot) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_TRUE(program.Start(STOWLY_PROGRAM_EXE, {}));
        const ChildProgram::ShownWindow main = program.WaitForOnlyWindow(kMainWindowTitle, 60s);
        ASSERT_NE(main.id, 0u) << program.StandardError();
        // Its first paint and the idle work after it.
        std::this_thread::sleep_for(1s);
        EXPECT_GT(main.screenRect.width, 600);
        EXPECT_GT(main.screenRect.height, 400);
        if (start == 1) {
            wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                wxImage::AddHandler(new wxPNGHandler);
            EXPECT_TRUE(ScreenImage(main.screenRect)
                            .SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/" + screenshot, wxBITMAP_TYPE_PNG));
        }
        // The close button: the program ends.
        ASSERT_TRUE(program.AskToClose(main.id));
        EXPECT_EQ(program.Wait(60s), 0);
        const std::string output = program.StandardOutput() + program.StandardError();
        EXPECT_EQ(Complaints(output), std::vector<std::string>()) << output;
    }
}

// The program started under a window manager on the test's display, as on a desktop.
class StartedUnderAWindowManager : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        if (HasFatalFailure())
            return;
        const char manager[] = "/usr/bin/openbox";
        if (!wxFileExists(manager))
            GTEST_SKIP() << "no window manager installed (scripts/packages-test.txt names it)";
        ASSERT_TRUE(windowManager.Start(manager, {"--sm-disable"}));
        ASSERT_TRUE(WaitFor([] { return WindowManagerRuns(); }, 30s)) << windowManager.StandardError();
    }

    // The child's windows once the manager has placed them and the program has had its idle
    // time: `count` windows, none of which moved, came or went between two looks.
    std::vector<ChildProgram::ShownWindow> SettledWindows(size_t count) {
        std::vector<ChildProgram::ShownWindow> last;
        WaitFor(
            [&] {
                std::this_thread::sleep_for(300ms);
                std::vector<ChildProgram::ShownWindow> windows = program.ShownWindows();
                bool still = windows.size() == count && windows.size() == last.size();
                for (size_t i = 0; still && i < windows.size(); ++i)
                    still = windows[i].id == last[i].id && windows[i].screenRect == last[i].screenRect;
                last = std::move(windows);
                return still;
            },
            20s);
        return last.size() == count ? last : std::vector<ChildProgram::ShownWindow>{};
    }
    // The main window, once it is the child's one window and settled; its id is 0 otherwise.
    ChildProgram::ShownWindow SettledMainWindow() {
        if (program.WaitForOnlyWindow(kMainWindowTitle, 60s).id == 0)
            return {};
        const std::vector<ChildProgram::ShownWindow> windows = SettledWindows(1);
        return windows.empty() ? ChildProgram::ShownWindow{} : windows[0];
    }

    TempDir managerDir;
    ChildProgram windowManager{managerDir};
};

TEST_F(StartedProgram, StartShowsTheMainWindowAndClosesWithoutAWordOnTheTerminal) {
    StartTwiceWithoutAWord(program, "started-program.png");
}

// The same under a window manager, whose frame the toolkit learns of only after it asked to show
// the window.
TEST_F(StartedUnderAWindowManager, StartSaysNoWordOnTheTerminal) {
    StartTwiceWithoutAWord(program, "started-program-window-manager.png");
}

// The window the user moved and sized comes back at the same place and size at every later
// start, without creeping by its frame's borders.
TEST_F(StartedUnderAWindowManager, TheWindowComesBackWhereTheUserLeftIt) {
    const wxRect chosen(160, 120, 820, 560);
    wxRect left;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_TRUE(program.Start(STOWLY_PROGRAM_EXE, {}));
        ChildProgram::ShownWindow main = SettledMainWindow();
        ASSERT_NE(main.id, 0u) << program.StandardError();
        if (start == 1) {
            // The user moves and sizes it.
            ASSERT_TRUE(program.MoveAndResize(main.id, chosen));
            main = SettledMainWindow();
            EXPECT_EQ(main.screenRect.GetSize(), chosen.GetSize());
            left = main.screenRect;
        } else {
            EXPECT_EQ(main.screenRect, left);
        }
        ASSERT_TRUE(program.AskToClose(main.id));
        EXPECT_EQ(program.Wait(60s), 0);
    }
}

// Each dialog that the keys open from the main window opens over it, wherever the user put it,
// as far as the screen lets it: its middle is the main window's, moved only to keep the whole
// dialog on the screen.
TEST_F(StartedUnderAWindowManager, DialogsOpenOverTheMainWindow) {
    ASSERT_TRUE(program.Start(STOWLY_PROGRAM_EXE, {}));
    ChildProgram::ShownWindow main = SettledMainWindow();
    ASSERT_NE(main.id, 0u) << program.StandardError();
    // Off the middle of the screen, where a dialog centred on the screen is not over it.
    ASSERT_TRUE(program.MoveAndResize(main.id, wxRect(420, 300, 820, 600)));
    main = SettledMainWindow();
    ASSERT_NE(main.id, 0u);
    const wxRect screen(wxGetDisplaySize());
    ASSERT_FALSE(screen.IsEmpty());
    struct Press {
        int key, modifiers;
    };
    const struct {
        const char* keys;
        std::vector<Press> presses;
    } cases[] = {
        {"Ctrl+F, the search", {{'F', wxMOD_CONTROL}}},
        {"Ctrl+N, a new item's sheet", {{'N', wxMOD_CONTROL}}},
        {"Ctrl+D, the barcode lookup", {{'D', wxMOD_CONTROL}}},
        {"Ctrl+Q, a new query", {{'Q', wxMOD_CONTROL}}},
        {"Ctrl+G, a new category", {{'G', wxMOD_CONTROL}}},
        {"Alt+T W, the warranties", {{'T', wxMOD_ALT}, {'W', 0}}},
    };
    // Opened twice: the second time from the place the dialog kept when it closed.
    for (const auto& c : cases)
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(std::string(c.keys) + ", opening " + std::to_string(opening));
            ASSERT_TRUE(program.Activate(main.id));
            std::this_thread::sleep_for(300ms);
            for (const Press& press : c.presses)
                PressKey(press.key, press.modifiers);
            const std::vector<ChildProgram::ShownWindow> windows = SettledWindows(2);
            if (windows.size() != 2u) {
                std::string shown;
                for (const ChildProgram::ShownWindow& window : program.ShownWindows())
                    shown += " \"" + window.title + "\"";
                FAIL() << "no one dialog opened; shown:" << shown;
            }
            const ChildProgram::ShownWindow& dialog = windows[0].id == main.id ? windows[1] : windows[0];
            const wxRect rect = dialog.screenRect;
            EXPECT_TRUE(screen.Contains(rect)) << dialog.title << " at " << rect.x << "," << rect.y << ", "
                                               << rect.width << "x" << rect.height;
            // Where its middle would be, centred over the main window and kept on the screen.
            const wxPoint middle = main.screenRect.GetPosition() + main.screenRect.GetSize() / 2;
            const wxPoint wanted(std::clamp(middle.x, rect.width / 2, screen.width - rect.width / 2),
                                 std::clamp(middle.y, rect.height / 2, screen.height - rect.height / 2));
            const wxPoint shown = rect.GetPosition() + rect.GetSize() / 2;
            EXPECT_LE(std::abs(shown.x - wanted.x), 30) << dialog.title << " at " << rect.x << "," << rect.y;
            EXPECT_LE(std::abs(shown.y - wanted.y), 30) << dialog.title << " at " << rect.x << "," << rect.y;
            if (opening == 1 && c.presses.front().key == 'F') {
                wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
                if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
                    wxImage::AddHandler(new wxPNGHandler);
                EXPECT_TRUE(ScreenImage(screen).SaveFile(
                    wxString(STOWLY_SCREENSHOT_DIR) + "/search-over-main-window-under-a-window-manager.png",
                    wxBITMAP_TYPE_PNG));
            }
            ASSERT_TRUE(program.AskToClose(dialog.id));
            ASSERT_EQ(SettledWindows(1).size(), 1u) << dialog.title << " did not close";
        }
    ASSERT_TRUE(program.AskToClose(main.id));
    EXPECT_EQ(program.Wait(60s), 0);
}

// A user who never ran the setup program: the first start writes the settings from the installed
// defaults, puts the report projects into the report folder and makes the empty data file, and
// shows the main window without a word on the terminal; the second start opens what the first made.
TEST(StartedProgramFirstStart, AUserWithoutSettingsGetsThemFromTheDefaultsAndTheMainWindow) {
    TempDir dir;
    ChildProgram program{dir};
    ASSERT_FALSE(wxFileExists(program.UserSettingsFile()));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_TRUE(program.Start(STOWLY_PROGRAM_EXE, {}));
        const ChildProgram::ShownWindow main = program.WaitForOnlyWindow(kMainWindowTitle, 60s);
        ASSERT_NE(main.id, 0u) << program.StandardError();
        ASSERT_TRUE(program.AskToClose(main.id));
        EXPECT_EQ(program.Wait(60s), 0);
        const std::string output = program.StandardOutput() + program.StandardError();
        EXPECT_EQ(output, "");

        const std::string data = SettingOf(program.UserSettingsFile(), "DataDirectory");
        const std::string reports = SettingOf(program.UserSettingsFile(), "ReportsDirectory");
        EXPECT_EQ(data.rfind(program.Home().utf8_string() + "/", 0), 0u) << data;
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8(data) + "ASSETS.MDB")) << data;
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8(reports) + "AssetList.lst")) << reports;
    }
}

} // namespace
