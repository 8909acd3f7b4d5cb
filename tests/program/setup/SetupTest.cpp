// The setup program: a first run writes the settings from the installed defaults and a current,
// empty data file; further runs change nothing; an existing setting or data file is never replaced.
#include "data/users/SectorCipher.h"
#include "data/users/UserStore.h"
#include "document/app/CollectApp.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/registry/Registry.h"
#include "platform/secrets/Secrets.h"
#include "program/setup/SetupProgram.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <wx/filefn.h>

using namespace testing_support;

namespace {

// Reads the file in binary, so comparing two results compares the files byte for byte. A file that
// cannot be opened gives an empty string, just as an empty one does, so a test that must tell the
// two apart checks for the file itself.
std::string Bytes(const wxString& path) {
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// SQLite raises this counter when the schema changes, so equal values before and after an open
// mean that no table was altered. The read-only open neither creates a missing file nor changes an
// existing one; when the open or the query fails, the result is -1. The statement is finalized
// before the close, because SQLite refuses to close a connection that still has one.
long long SchemaVersion(const wxString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &stmt, nullptr);
    const long long version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return version;
}

// Gives each test its own folder and points the settings files and the documents folder into it
// through environment variables. The setup code called in-process and the setup program started as
// a child process therefore work on the same files.
class SetupTest : public ::testing::Test {
protected:
    SetupTest() {
        // The two settings files are named here but not created, so a test begins as a user
        // without settings unless it writes some itself.
        Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
        Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        // The documents folder exists beforehand; the product folder below it is left for setup to
        // make.
        wxMkdir(dir.File("Documents"));
    }
    void Set(const char* name, const wxString& value) { env_.Set(name, value); }
    wxString StoredDataDirectory() { return StoredText("DataDirectory"); }
    // Opens the key anew on each call, so it reads what is stored at that moment. A key that does
    // not open gives an empty text.
    wxString StoredText(const wxString& name, const wxString& keyPath = CCollectApp::GetRegistryKeyPath()) {
        registry::Key key;
        wxString value;
        if (key.Open(registry::HKEY_CURRENT_USER, keyPath) == registry::ERROR_SUCCESS)
            key.QueryStringValue(name, value);
        return value;
    }
    // A key that does not open gives 0, so tests expect numbers other than 0 to prove that a value
    // was stored.
    std::uint32_t StoredNumber(const wxString& name, const wxString& keyPath = CCollectApp::GetRegistryKeyPath()) {
        registry::Key key;
        std::uint32_t value = 0;
        if (key.Open(registry::HKEY_CURRENT_USER, keyPath) == registry::ERROR_SUCCESS)
            key.QueryDWORDValue(name, value);
        return value;
    }

    // Members are destroyed in reverse order, so env_ goes before the folder its variables point
    // into.
    TempDir dir;
    RecordingPrompts prompts;
    testing_support::EnvScope env_;
};

TEST_F(SetupTest, FirstRunWritesSettingsAndACurrentDataFileThatAFirstStartOpens) {
    const setup::SetupReport report = setup::RunSetup({});
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_TRUE(report.wroteSettings);
    EXPECT_TRUE(report.createdDataFile);
    // The installed defaults: the folders of the product folder.
    const wxString product = dir.File("Documents") + "/Stowly/";
    EXPECT_EQ(StoredDataDirectory(), product + "Data/");
    EXPECT_EQ(StoredText("ImagesDirectory"), product + "AssetImages/");
    EXPECT_EQ(StoredText("ReportsDirectory"), product + "Reports/");
    EXPECT_EQ(StoredText("BackupDirectory"), product + "Backup/");
    ASSERT_TRUE(wxFileExists(report.dataFilePath));

    // Read before the application touches the file, as the value to compare with after its first
    // open.
    const long long version = SchemaVersion(report.dataFilePath);
    CCollectApp app;
    ASSERT_TRUE(app.CheckRegistrySettings());
    ASSERT_TRUE(app.OpenDataFile(true));
    // Closed before the schema is read again, so that the comparison sees the file as the
    // application leaves it.
    app.CloseDatabase(true);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(SchemaVersion(report.dataFilePath), version) << "a new file was upgraded at its first open";
}

TEST_F(SetupTest, SecondRunChangesNothing) {
    const setup::SetupReport first = setup::RunSetup({});
    ASSERT_TRUE(first.error.empty()) << first.error;
    // The report's flags could miss a silent rewrite, so the contents of both files are kept for
    // comparison too.
    const std::string data = Bytes(first.dataFilePath);
    const std::string settings = Bytes(dir.File("registry.user"));

    const setup::SetupReport second = setup::RunSetup({});
    EXPECT_TRUE(second.error.empty()) << second.error;
    EXPECT_FALSE(second.wroteSettings);
    EXPECT_FALSE(second.createdDataFile);
    EXPECT_EQ(Bytes(first.dataFilePath), data);
    EXPECT_EQ(Bytes(dir.File("registry.user")), settings);
}

// A stored data folder is enough for the settings to count as present: setup writes none, yet
// creates the data file in that folder.
TEST_F(SetupTest, ExistingSettingsKeepTheirFolderAndGetTheMissingFile) {
    const wxString folder = dir.File("MyData") + "/";
    wxMkdir(folder);
    {
        // The block ends the key's life before setup opens the same settings.
        registry::Key key;
        ASSERT_EQ(key.Create(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath()),
                  registry::ERROR_SUCCESS);
        key.SetStringValue("DataDirectory", folder);
    }
    const setup::SetupReport report = setup::RunSetup({});
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_FALSE(report.wroteSettings);
    EXPECT_TRUE(report.createdDataFile);
    EXPECT_EQ(StoredDataDirectory(), folder);
    EXPECT_TRUE(report.dataFilePath.StartsWith(folder));
}

// On a file system that tells upper from lower case, a plain check for the exact name would miss
// this file and put a second one beside it.
TEST_F(SetupTest, DataFileUnderAnotherCaseOfItsNameIsKept) {
    const wxString folder = dir.File("MyData") + "/";
    wxMkdir(folder);
    { std::ofstream(folder.utf8_string() + "assets.mdb") << "the user's own file"; }
    // The second member is the data folder asked for. With no settings stored yet, it takes the
    // place of the product folder's Data/ that the defaults would give.
    const setup::SetupReport report = setup::RunSetup({false, folder});
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_EQ(StoredDataDirectory(), folder) << "the data folder asked for wins over the defaults'";
    EXPECT_FALSE(report.createdDataFile);
    EXPECT_EQ(Bytes(folder + "assets.mdb"), "the user's own file");
}

// The defaults file of the installation gives a new user's settings: a folder value that is not
// an absolute path lies in the user's product folder, an absolute one stays as written, other
// values and keys are copied as they are, and what the user has already stays.
TEST_F(SetupTest, NewSettingsComeFromTheDefaultsAndKeepWhatTheUserHas) {
    // An absolute path without a slash at its end; the stored value is expected to gain one.
    const wxString pictures = dir.File("Shared pictures");
    setup::SetupOptions options;
    options.defaultsFile = dir.File("defaults");
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // complete before setup reads it.
    std::ofstream(options.defaultsFile.utf8_string())
        << "# an installation's defaults\n"
           "[Software\\Corrivale Software\\Stowly]\n"
           "\"DataDirectory\"=sz:\"Inventory\"\n"
           "\"ImagesDirectory\"=sz:\"" << pictures.utf8_string() << "\"\n"
           "\"ReportsDirectory\"=sz:\"Reports\"\n"
           "\"BackupDirectory\"=sz:\"Backup\"\n"
           "\"BackupInterval\"=dword:00000005\n"
           "[Software\\Corrivale Software\\Stowly\\AddAssetDlg]\n"
           "\"Width\"=dword:00000320\n";
    // A user whose settings lost their data folder but keep a backup folder of their choice.
    const wxString backups = dir.File("My backups") + "/";
    {
        // The key exists but holds no data folder, so setup still counts the settings as missing
        // and reports that it wrote them, unlike with a key that has one.
        registry::Key key;
        ASSERT_EQ(key.Create(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath()),
                  registry::ERROR_SUCCESS);
        key.SetStringValue("BackupDirectory", backups);
    }
    const setup::SetupReport report = setup::RunSetup(options);
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_TRUE(report.wroteSettings);
    const wxString product = dir.File("Documents") + "/Stowly/";
    // "Inventory" is not absolute, so it becomes Documents/Stowly/Inventory/ in the test's folder.
    EXPECT_EQ(StoredDataDirectory(), product + "Inventory/");
    EXPECT_EQ(StoredText("ImagesDirectory"), pictures + "/");
    EXPECT_EQ(StoredText("ReportsDirectory"), product + "Reports/");
    // The defaults say "Backup", but the user's own value was there first and wins.
    EXPECT_EQ(StoredText("BackupDirectory"), backups);
    EXPECT_EQ(StoredNumber("BackupInterval"), 5u);
    // The digits after dword: are hexadecimal: 00000320 is 0x320, or 800. The value lies in a
    // subkey, which shows that keys below the main one are copied too.
    EXPECT_EQ(StoredNumber("Width", CCollectApp::GetRegistryKeyPath() + "\\AddAssetDlg"), 0x320u);
    EXPECT_TRUE(report.createdDataFile);
    EXPECT_TRUE(report.dataFilePath.StartsWith(product + "Inventory/")) << report.dataFilePath;
}

// Without readable defaults nothing is written: the error names the file.
TEST_F(SetupTest, MissingOrDamagedDefaultsAreReportedAndWriteNothing) {
    // The error is the start of the message, which the path of the defaults file follows directly.
    // In the damaged case the value lacks the type and the quotes that sz:"..." has.
    struct Case {
        const char* what;
        const char* contents; // null: no file
        const char* error;
    } const cases[] = {
        {"missing", nullptr, "Cannot find the defaults of new settings in "},
        {"damaged", "[Software\\Corrivale Software\\Stowly]\n\"DataDirectory\"=Data\n",
         "The defaults of new settings in "},
    };
    // Both cases share one fixture and so one settings file; the second starts clean because the
    // first must have written nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setup::SetupOptions options;
        options.defaultsFile = dir.File(wxString("defaults-") + c.what);
        if (c.contents)
            std::ofstream(options.defaultsFile.utf8_string()) << c.contents;
        const setup::SetupReport report = setup::RunSetup(options);
        EXPECT_TRUE(report.error.StartsWith(c.error + options.defaultsFile)) << report.error;
        EXPECT_FALSE(report.wroteSettings);
        EXPECT_FALSE(report.createdDataFile);
        // Checks for the file itself, which is stricter than finding no value in it.
        EXPECT_FALSE(wxFileExists(dir.File("registry.user")));
    }
}

TEST_F(SetupTest, DamagedSettingsFileIsReportedAndLeftAlone) {
    { std::ofstream(dir.File("registry.user").utf8_string()) << "\x01\x02 not a settings file"; }
    // Taken before the run, so that a repair or a replacement by setup would show as a difference.
    const std::string before = Bytes(dir.File("registry.user"));
    const setup::SetupReport report = setup::RunSetup({});
    EXPECT_FALSE(report.error.empty());
    EXPECT_FALSE(report.createdDataFile);
    EXPECT_EQ(Bytes(dir.File("registry.user")), before);
}

TEST_F(SetupTest, ShippedReportProjectsFillTheReportFolderAndLeaveTheUsersOwnAlone) {
    const setup::SetupReport first = setup::RunSetup({});
    ASSERT_TRUE(first.error.empty()) << first.error;
    const wxString reports = dir.File("Documents") + "/Stowly/Reports/";
    // A lower bound, so that adding shipped projects does not break the test.
    EXPECT_GT(first.installedReports, 100);
    EXPECT_TRUE(wxFileExists(reports + "AssetList.lst"));
    EXPECT_TRUE(wxFileExists(reports + "ItemDetail16Image.crd"));
    EXPECT_TRUE(wxFileExists(reports + "AssetsAlbumView.lbl"));

    // A project the user changed, and one the user deleted: the next run puts back only the
    // deleted one.
    { std::ofstream((reports + "AssetList.lst").utf8_string()) << "the user's own layout"; }
    wxRemoveFile(reports + "Expenses.lst");
    const setup::SetupReport second = setup::RunSetup({});
    ASSERT_TRUE(second.error.empty()) << second.error;
    // The settings exist by now, yet the reports are still completed. Just Expenses.lst is
    // counted: the changed AssetList.lst is present and therefore skipped.
    EXPECT_EQ(second.installedReports, 1);
    EXPECT_EQ(Bytes(reports + "AssetList.lst"), "the user's own layout");
    EXPECT_TRUE(wxFileExists(reports + "Expenses.lst"));
}

// A report folder the user chose in the preferences is the one the shipped projects go into.
TEST_F(SetupTest, ShippedReportProjectsGoIntoTheReportFolderTheUserChose) {
    // This run stores the settings and fills the default report folder, so the next one differs in
    // the chosen folder alone.
    ASSERT_TRUE(setup::RunSetup({}).error.empty());
    const wxString chosen = dir.File("My Reports") + "/";
    wxMkdir(chosen);
    {
        registry::Key key;
        // Opens the key rather than creating it, so the test stops here if the first run stored no
        // settings.
        ASSERT_EQ(key.Open(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath(), registry::KEY_WRITE),
                  registry::ERROR_SUCCESS);
        ASSERT_EQ(key.SetStringValue("ReportsDirectory", chosen), registry::ERROR_SUCCESS);
    }
    const setup::SetupReport report = setup::RunSetup({});
    ASSERT_TRUE(report.error.empty()) << report.error;
    // The chosen folder is empty, so the full set is installed again although the default folder
    // already has it.
    EXPECT_GT(report.installedReports, 100);
    EXPECT_TRUE(wxFileExists(chosen + "AssetList.lst"));
}

TEST_F(SetupTest, MissingShippedProjectsAreReported) {
    setup::SetupOptions options;
    // A folder that is never created.
    options.shippedReportsFolder = dir.File("nowhere");
    const setup::SetupReport report = setup::RunSetup(options);
    EXPECT_NE(report.error.Find("report projects"), wxNOT_FOUND) << report.error;
}

// Runs the setup program with `arguments`; its exit code, its output and errors in `output`.
int RunSetupProgram(const std::string& arguments, std::string& output) {
    // The shell splits the arguments at spaces, and 2>&1 sends the errors into the same pipe as
    // the output.
    const std::string command = std::string(STOWLY_SETUP_EXE) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    // Lines longer than 511 characters arrive in pieces and are joined again. The text is appended
    // to what `output` already holds, so callers pass an empty string.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose waits for the program and returns a wait status, from which the exit code is taken.
    // If the pipe could not be opened, the result is -1.
    return pipe ? WEXITSTATUS(::pclose(pipe)) : -1;
}

TEST_F(SetupTest, ProgramWithIfMissingIsQuietOnceEverythingIsThere) {
    std::string first, second;
    EXPECT_EQ(RunSetupProgram("--if-missing", first), 0) << first;
    EXPECT_NE(first.find("created the data file"), std::string::npos) << first;
    EXPECT_EQ(RunSetupProgram("--if-missing", second), 0) << second;
    // An exact comparison: neither a message nor an error may appear on the second run.
    EXPECT_EQ(second, "");
}

// Nobody can log in once the accounts' file or key is lost: the reset deletes the accounts (the
// file with its journal, the key and the settings' mark) and leaves the rest of the setup and the
// files the login kept aside as they are, so that the program starts as a new installation.
TEST_F(SetupTest, ResetAccountsDeletesTheAccountsTheirKeyAndTheirMarkAlone) {
    Set("STOWLY_SECRETS_FILE", dir.File("secrets"));
    ASSERT_TRUE(setup::RunSetup({}).error.empty());
    const wxString store = DefaultStoreFileName();
    // Stops the test before anything is deleted if the default store were to lie outside the
    // test's folder.
    ASSERT_EQ(store, dir.File("users.store"));
    {
        // The store is shared by the whole process, so it is closed before its file name changes,
        // and again before the reset deletes the file.
        CloseUserStore();
        SetStoreFileName(store);
        CUserRecord kim;
        kim.name = "Kim";
        kim.root = true;
        kim.hash = HashPassword("pw");
        ASSERT_TRUE(GetUserStore().AddUser(kim));
        CloseUserStore();
        SetStoreFileName(wxString());
    }
    // An unrelated secret beside the accounts' key, to show that the reset does not empty the
    // secrets as a whole.
    ASSERT_TRUE(secrets::StoreSecret("other-secret", "kept"));
    AppSettings settings;
    ASSERT_TRUE(settings.SetUserAccountsMark(true));
    // Written after the store is closed, so that using the store cannot disturb it.
    std::ofstream(dir.File("users.store-journal").utf8_string()) << "left by a crash";
    // Its name begins with the store's own name, so a reset that deleted by prefix would be
    // caught.
    std::ofstream(dir.File("users.store.unreadable").utf8_string()) << "kept aside";
    // Without this, finding no key after the reset would prove nothing.
    ASSERT_TRUE(SectorCipherKeyStored());

    const setup::AccountsReset reset = setup::ResetUserAccounts();
    EXPECT_EQ(reset.error, "");
    EXPECT_EQ(reset.storeFile, store);
    EXPECT_TRUE(reset.removedStore);
    EXPECT_TRUE(reset.removedKey);
    EXPECT_FALSE(wxFileExists(store));
    EXPECT_FALSE(wxFileExists(store + "-journal"));
    EXPECT_TRUE(wxFileExists(dir.File("users.store.unreadable")));
    EXPECT_FALSE(SectorCipherKeyStored());
    std::string other;
    EXPECT_TRUE(secrets::LoadSecret("other-secret", other));
    EXPECT_EQ(other, "kept");
    EXPECT_FALSE(settings.HasUserAccountsMark());
    EXPECT_NE(StoredDataDirectory(), "") << "the settings stay";

    // The program does the same, and says so; with nothing left it says that too.
    ASSERT_TRUE(settings.SetUserAccountsMark(true));
    std::string output;
    EXPECT_EQ(RunSetupProgram("--reset-accounts", output), 0) << output;
    EXPECT_EQ(output, "stowly-setup: there are no user accounts in " + store.utf8_string() + "\n");
    EXPECT_FALSE(settings.HasUserAccountsMark());
}

TEST_F(SetupTest, TheUsageTellsOfTheAccountReset) {
    std::string output;
    // Asking for help ends with exit code 2, not 0.
    EXPECT_EQ(RunSetupProgram("--help", output), 2);
    EXPECT_NE(output.find("--reset-accounts"), std::string::npos) << output;
    EXPECT_NE(output.find("nobody can log in"), std::string::npos) << output;
}

} // namespace
