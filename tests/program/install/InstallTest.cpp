// The installation: `cmake --install build --prefix P` puts the programs, their data, the
// desktop entry, the AppStream file, the icon and the manual page under P, and the desktop's own
// validators accept them; the installed program, started from another folder by its desktop
// entry's command, reads its data from P (not from the build), shows the installed icon on its
// window and closes without a word on the terminal. Its screenshot goes to build/screenshots/.
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/ChildProgram.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

const char kAppId[] = "app.stowly.stowly";

struct CommandResult {
    int exitStatus = -1;
    std::string output; // the standard output and error together
};

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    const int status = ::pclose(pipe);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quoted(const wxString& path) {
    return "'" + path.utf8_string() + "'";
}

// The value of `key` in the [Desktop Entry] group of a desktop file, empty without it.
std::string DesktopEntryValue(const std::string& text, const std::string& key) {
    const std::string mark = "\n" + key + "=";
    const size_t at = ("\n" + text).find(mark);
    if (at == std::string::npos)
        return {};
    const size_t start = at + mark.size() - 1;
    return text.substr(start, text.find('\n', start) - start);
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CommandResult install = RunCommand(std::string(Quoted(STOWLY_CMAKE)) + " --install " +
                                                 Quoted(STOWLY_BUILD_DIR) + " --prefix " + Quoted(prefix));
        ASSERT_EQ(install.exitStatus, 0) << install.output;
    }
    wxString Installed(const wxString& path) const { return prefix + "/" + path; }

    TempDir dir;
    const wxString prefix = dir.File("prefix");
};

TEST_F(InstallTest, EveryFileIsInPlaceAndTheDesktopsValidatorsAcceptThem) {
    const wxString desktop = wxString("share/applications/") + kAppId + ".desktop";
    const wxString metainfo = wxString("share/metainfo/") + kAppId + ".metainfo.xml";
    const char* const files[] = {
        "bin/stowly",
        "bin/stowly-setup",
        "share/stowly/defaults/registry.user",
        "share/stowly/report-projects/AssetList.lst",
        "share/stowly/report-projects/AssetsAlbumView.lbl",
        "share/stowly/report-projects/ItemDetail16Image.crd",
        "share/icons/hicolor/scalable/apps/stowly.svg",
        "share/icons/hicolor/16x16/apps/stowly.png",
        "share/icons/hicolor/48x48/apps/stowly.png",
        "share/icons/hicolor/256x256/apps/stowly.png",
        "share/man/man1/stowly.1",
    };
    for (const char* file : files)
        EXPECT_TRUE(wxFileExists(Installed(file))) << file;
    EXPECT_TRUE(wxFileName::IsFileExecutable(Installed("bin/stowly")));
    ASSERT_TRUE(wxFileExists(Installed(desktop)));
    ASSERT_TRUE(wxFileExists(Installed(metainfo)));

    const CommandResult entry = RunCommand("desktop-file-validate " + Quoted(Installed(desktop)));
    EXPECT_EQ(entry.exitStatus, 0) << entry.output;
    EXPECT_EQ(entry.output, "") << "hints and warnings count too";
    const std::string entryText = ReadFileBytes(Installed(desktop).utf8_string());
    EXPECT_EQ(DesktopEntryValue(entryText, "Categories"), "Office;Database;");
    // The entry names the installed program and the installed icon.
    EXPECT_EQ(DesktopEntryValue(entryText, "Exec"), "stowly");
    EXPECT_EQ(DesktopEntryValue(entryText, "Icon"), "stowly");

    const CommandResult appstream = RunCommand("appstreamcli validate --pedantic --no-net " + Quoted(Installed(metainfo)));
    EXPECT_EQ(appstream.exitStatus, 0) << appstream.output;
    // The installed tree as a whole: the AppStream file, its desktop entry and its icon together.
    const CommandResult tree = RunCommand("appstreamcli validate-tree --no-net " + Quoted(prefix));
    EXPECT_EQ(tree.exitStatus, 0) << tree.output;
    const std::string metainfoText = ReadFileBytes(Installed(metainfo).utf8_string());
    EXPECT_NE(metainfoText.find(std::string("<release version=\"") + STOWLY_VERSION + "\""), std::string::npos)
        << metainfoText;

    // The manual page reads without a warning and tells the options of both programs.
    const CommandResult warnings = RunCommand("groff -man -Tutf8 -ww -z " + Quoted(Installed("share/man/man1/stowly.1")));
    EXPECT_EQ(warnings.exitStatus, 0);
    EXPECT_EQ(warnings.output, "");
    const CommandResult page = RunCommand("MANWIDTH=100 man -l " + Quoted(Installed("share/man/man1/stowly.1")) + " | col -b");
    for (const char* text : {"stowly - keep the inventory", "--help", "--version", "stowly-setup", "--reset-accounts",
                             "registry.user", STOWLY_VERSION})
        EXPECT_NE(page.output.find(text), std::string::npos) << text << " in\n" << page.output;
}

// The desktop starts the program by its entry's command, in a folder of its own choosing: the
// installed program runs there, takes a new user's settings from the defaults under the prefix
// and the report projects from the prefix, and leaves the folder it was started in as it was.
TEST_F(InstallTest, TheInstalledProgramStartsByItsDesktopEntryFromAnotherFolder) {
    // Marks that tell the prefix's data from the build's: a default only the prefix has, and a
    // report project only the build has.
    {
        std::ofstream defaults(Installed("share/stowly/defaults/registry.user").utf8_string(), std::ios::app);
        defaults << "\"BackupInterval\"=dword:00000007\n";
    }
    ASSERT_TRUE(wxRemoveFile(Installed("share/stowly/report-projects/Expenses.lst")));

    const std::string entry =
        ReadFileBytes(Installed(wxString("share/applications/") + kAppId + ".desktop").utf8_string());
    const std::string command = DesktopEntryValue(entry, "Exec");
    // A program name that the desktop finds on the path, here the prefix's bin folder.
    ASSERT_EQ(command.find_first_of(" /%"), std::string::npos) << command;
    const std::string program = Installed("bin/").utf8_string() + command;

    const wxString elsewhere = dir.File("elsewhere");
    ASSERT_TRUE(wxMkdir(elsewhere));
    ChildProgram child{dir};
    child.SetWorkingFolder(elsewhere);
    ASSERT_TRUE(child.Start(program, {}));
    const ChildProgram::ShownWindow main = child.WaitForOnlyWindow("Stowly 2022", 60s);
    ASSERT_NE(main.id, 0u) << child.StandardError();
    // Its first paint and the idle work after it.
    std::this_thread::sleep_for(1s);
    wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(ScreenImage(main.screenRect)
                    .SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/installed-program.png", wxBITMAP_TYPE_PNG));

    // The window shows the installed icon: its 48 x 48 picture is the theme's file.
    wxImage themeIcon(Installed("share/icons/hicolor/48x48/apps/stowly.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(themeIcon.IsOk());
    bool shown = false;
    for (const wxImage& icon : child.WindowIcons(main.id)) {
        if (icon.GetWidth() != 48 || icon.GetHeight() != 48)
            continue;
        shown = true;
        int differing = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (std::abs(icon.GetAlpha(x, y) - themeIcon.GetAlpha(x, y)) > 2 ||
                    (themeIcon.GetAlpha(x, y) > 0 &&
                     (std::abs(icon.GetRed(x, y) - themeIcon.GetRed(x, y)) > 2 ||
                      std::abs(icon.GetGreen(x, y) - themeIcon.GetGreen(x, y)) > 2 ||
                      std::abs(icon.GetBlue(x, y) - themeIcon.GetBlue(x, y)) > 2)))
                    ++differing;
        EXPECT_EQ(differing, 0);
    }
    EXPECT_TRUE(shown) << "the main window has no 48 x 48 icon";

    ASSERT_TRUE(child.AskToClose(main.id));
    EXPECT_EQ(child.Wait(60s), 0);
    EXPECT_EQ(child.StandardOutput() + child.StandardError(), "");

    const std::string settings = ReadFileBytes(child.UserSettingsFile().utf8_string());
    EXPECT_NE(settings.find("\"BackupInterval\"=dword:00000007"), std::string::npos) << settings;
    const std::string mark = "\"ReportsDirectory\"=sz:\"";
    const size_t at = settings.find(mark);
    ASSERT_NE(at, std::string::npos) << settings;
    const size_t start = at + mark.size();
    const wxString reports = wxString::FromUTF8(settings.substr(start, settings.find('"', start) - start));
    EXPECT_TRUE(wxFileExists(reports + "AssetList.lst")) << reports;
    EXPECT_FALSE(wxFileExists(reports + "Expenses.lst")) << "the build's report projects were installed";
    EXPECT_FALSE(wxDir(elsewhere).HasFiles() || wxDir(elsewhere).HasSubDirs());
}

} // namespace
