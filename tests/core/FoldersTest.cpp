/*
 * Checks where the application object puts its folders and its data file, what it shows when a
 * folder cannot be made, and how path texts are joined. The fixture points both registry hives
 * into a temporary folder and records prompts instead of showing them. Tests that need a documents
 * folder set XDG_DOCUMENTS_DIR to a place in that same folder, so the product folders are made
 * there and not among the user's own documents.
 */
#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using testing_support::RecordingPrompts;
using testing_support::TempDir;

namespace {

// Leaves a file holding the single byte "x". The parent folder has to exist: a stream makes no
// folders, and a failed open goes unnoticed here.
void Touch(const wxString& path) {
    std::ofstream(path.utf8_string()) << "x";
}

// The order of the members matters. The hive paths are built from dir, and the environment and the
// prompts are in place before app is constructed; destruction runs the other way, so app goes
// first and the temporary folder last.
class FoldersTest : public ::testing::Test {
protected:
    TempDir dir;
    testing_support::EnvScope userHive{"STOWLY_USER_HIVE", dir.File("registry.user")};
    testing_support::EnvScope machineHive{"STOWLY_MACHINE_HIVE", dir.File("registry.machine")};
    RecordingPrompts prompts;
    CAppCore app;
};

TEST_F(FoldersTest, ProductFolders) {
    struct Case {
        const char* what;
        wxString documents; // relative to the temporary folder
        wxString sub;
        wxString expected; // relative to the temporary folder
    } cases[] = {
        {"Data sub-folder", "Documents", "Data", "Documents/Stowly/Data/"},
        {"the product folder itself", "Documents", "", "Documents/Stowly/"},
        {"documents folder ending in a separator", "Root/", "Data", "Root/Stowly/Data/"},
        {"missing documents folder is created", "New/Docs", "IMPORT", "New/Docs/Stowly/IMPORT/"},
        {"folder that exists already", "Documents", "Data", "Documents/Stowly/Data/"},
    };
    // Only these two parents exist beforehand. The first row therefore has to make "Documents" as
    // well, and the last row repeats it to meet folders that are already there.
    wxFileName::Mkdir(dir.File("Root"));
    wxFileName::Mkdir(dir.File("New"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::EnvScope documents("XDG_DOCUMENTS_DIR", dir.File(c.documents));
        const wxString folder = app.MakeProductFolder(c.sub);
        EXPECT_EQ(folder, dir.File(c.expected));
        EXPECT_TRUE(CAppCore::FolderExists(folder));
        // Catches a doubled separator, as "Root/" joined carelessly to "/Stowly" would give
        // "Root//Stowly".
        EXPECT_EQ(folder.Find("//"), wxNOT_FOUND);
    }
    // The text after << is evaluated only when the check fails, so messages[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages[0].text;
}

TEST_F(FoldersTest, FileInThePlaceOfTheProductFolder) {
    testing_support::EnvScope documents("XDG_DOCUMENTS_DIR", dir.File("Documents"));
    wxFileName::Mkdir(dir.File("Documents"));
    Touch(dir.File("Documents/Stowly"));
    // The level that exists (as a file) says nothing; the one below it fails once.
    EXPECT_EQ(app.MakeProductFolder(""), dir.File("Documents/Stowly/"));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(app.MakeProductFolder("Data"), dir.File("Documents/Stowly/Data/"));
    // One message only, for the level below the file, with the full path and its closing
    // separator.
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<wxString>{"mkdir failed:\r\n" + dir.File("Documents/Stowly/Data/")});
    EXPECT_EQ(prompts.messages[0].style, MB_OK);
}

TEST_F(FoldersTest, EveryLevelThatCannotBeMadeIsShown) {
    // A plain file takes the place of a parent folder, so no level beneath it can be made:
    // documents, product folder and sub-folder fail in turn, top to bottom.
    Touch(dir.File("file"));
    const wxString docs = dir.File("file/Documents");
    testing_support::EnvScope documents("XDG_DOCUMENTS_DIR", docs);
    // The path comes back all the same; the caller fails later when it uses the folder.
    EXPECT_EQ(app.MakeProductFolder("Backup"), docs + "/Stowly/Backup/");
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<wxString>{"mkdir failed:\r\n" + docs, "mkdir failed:\r\n" + docs + "/Stowly/",
                                     "mkdir failed:\r\n" + docs + "/Stowly/Backup/"}));
    // The exports folder reports nothing.
    prompts.messages.clear();
    app.CreateExportsFolder();
    // The exports folder lies beside the product folder, not in it, and its path has no closing
    // separator. The path is set even though the folder could not be made.
    EXPECT_EQ(app.GetExportsFolder(), docs + "/Stowly Exports");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FoldersTest, ExportsFolder) {
    // The closing separator must not show up twice in the expected path.
    testing_support::EnvScope documents("XDG_DOCUMENTS_DIR", dir.File("Documents/"));
    wxFileName::Mkdir(dir.File("Documents"));
    app.CreateExportsFolder();
    EXPECT_EQ(app.GetExportsFolder(), dir.File("Documents/Stowly Exports"));
    EXPECT_TRUE(CAppCore::FolderExists(app.GetExportsFolder()));
    // A second call finds the folder in place and stays silent.
    app.CreateExportsFolder();
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FoldersTest, DataFilePath) {
    testing_support::EnvScope documents("XDG_DOCUMENTS_DIR", dir.File("Documents"));
    struct Case {
        const char* what;
        wxString stored;
        wxString path;
        wxString storedAfter;
    } cases[] = {
        {"folder without separator", "/srv/Inventory", "/srv/Inventory/ASSETS.MDB", "/srv/Inventory/"},
        {"folder with separator", "/srv/Inventory/", "/srv/Inventory/ASSETS.MDB", "/srv/Inventory/"},
        {"empty folder text", "", dir.File("Documents/Stowly/Data/ASSETS.MDB"),
         dir.File("Documents/Stowly/Data/")},
    };
    // The order of the rows matters: the last one leaves app on the Data folder inside the
    // temporary folder, and the check after the loop relies on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.SetDataDirectory(c.stored); // no settings key: only the text changes
        EXPECT_EQ(app.GetDataFilePath(), c.path);
        EXPECT_EQ(app.GetDataDirectory(), c.storedAfter);
    }
    // An existing data file of another spelling is the same file.
    Touch(dir.File("Documents/Stowly/Data/Assets.MDB"));
    // The path takes the spelling found on disk, "Assets.MDB", instead of the default
    // "ASSETS.MDB".
    EXPECT_EQ(app.GetDataFilePath(), dir.File("Documents/Stowly/Data/Assets.MDB"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FoldersTest, FolderExists) {
    Touch(dir.File("plain"));
    EXPECT_EQ(CAppCore::FolderExists(dir.Path()), 1);
    // A plain file does not count as a folder, although the path exists.
    EXPECT_EQ(CAppCore::FolderExists(dir.File("plain")), 0);
    EXPECT_EQ(CAppCore::FolderExists(dir.File("missing")), 0);
}

TEST_F(FoldersTest, ProgramFolderIsTheExecutablesFolder) {
    char exe[4096] = {};
    // readlink adds no terminator. The zeroed buffer and the size less one leave a zero after the
    // longest possible result.
    ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    const wxString expected = wxFileName(wxString::FromUTF8(exe)).GetPath();
    EXPECT_EQ(CAppCore::GetProgramFolder(), expected);
    EXPECT_FALSE(CAppCore::GetProgramFolder().EndsWith("/"));
}

TEST_F(FoldersTest, BrowseForFolder) {
    wxString folder = "/old";
    prompts.QueuePath("/chosen/place");
    EXPECT_TRUE(app.BrowseForFolder(folder, "Stowly Backup Directory", nullptr, "/old"));
    EXPECT_EQ(folder, "/chosen/place");
    prompts.QueuePath(""); // cancel
    // Cancelling empties the caller's text instead of keeping "/chosen/place", so callers have to
    // look at the result before using the folder.
    EXPECT_FALSE(app.BrowseForFolder(folder, "Stowly Backup Directory", nullptr, "/old"));
    EXPECT_TRUE(folder.empty());
}

TEST_F(FoldersTest, DocumentsFolderFromTheUserDirs) {
    // The variable is removed so that the lookup has to go on to user-dirs.dirs in the
    // configuration folder.
    testing_support::EnvScope documents("XDG_DOCUMENTS_DIR", std::nullopt);
    testing_support::EnvScope home("HOME", dir.Path());
    testing_support::EnvScope config("XDG_CONFIG_HOME", dir.File("config"));
    wxFileName::Mkdir(dir.File("config"));
    wxFileName::Mkdir(dir.File("Papers"));
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // lookup reads it. "$HOME" has to be expanded to the temporary folder.
    std::ofstream(dir.File("config/user-dirs.dirs").utf8_string()) << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    EXPECT_EQ(CAppCore::GetDocumentsFolder(), dir.File("Papers"));
    // The environment wins over the file, and "Elsewhere" is returned although this test has not
    // made it.
    testing_support::EnvScope overridden("XDG_DOCUMENTS_DIR", dir.File("Elsewhere"));
    EXPECT_EQ(CAppCore::GetDocumentsFolder(), dir.File("Elsewhere"));
}

TEST(PathsTest, Join) {
    EXPECT_EQ(paths::Join("/a", "b"), "/a/b");
    EXPECT_EQ(paths::Join("/a/", "b"), "/a/b");
    // An empty base adds no separator; otherwise the relative "b" would turn into "/b" at the
    // root.
    EXPECT_EQ(paths::Join("", "b"), "b");
    EXPECT_EQ(paths::WithTrailingSeparator("/a"), "/a/");
    EXPECT_EQ(paths::WithTrailingSeparator("/a/"), "/a/");
    // For the same reason an empty path stays empty and does not become "/".
    EXPECT_EQ(paths::WithTrailingSeparator(""), "");
}

} // namespace
