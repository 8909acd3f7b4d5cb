// The start-up sequence: it refuses to run without the settings the setup program writes (a
// first start makes them when the program hands it the setup's work), and with them it goes
// through every step to the document, calling the later subsystems at their places; shut-down
// saves what a completed start-up loaded and makes the automatic backup when the launch counter
// reached the interval.
#include "document/startup/Startup.h"
#include "core/app/FieldName.h"
#include "document/app/CollectApp.h"
#include "domain/backup/LocalBackup.h"
#include "domain/merge/DataFileMerge.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/registry/Registry.h"
#include "platform/ui/StringTable.h"
#include "program/setup/SetupProgram.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Records the calls of every later subsystem in one list, in the order they come.
class RecordingSubsystems : public ISplashScreen,
                            public IUserStoreSetup,
                            public IColumnManager,
                            public CPrintFontStore,
                            public IDataFileMerge,
                            public IBackupService,
                            public startup::IReportJobs {
public:
    // Stands in for the location manager. It keeps no list of its own: its calls go into the
    // owner's list, so they can be ordered against the calls of the other subsystems.
    class Locations : public ILocationManager {
    public:
        explicit Locations(RecordingSubsystems& owner) : owner_(owner) {}
        // The answer is read from the owner at the time of the call, so a test that sets
        // locationsLoad to false before the start makes this step fail.
        bool LoadLocations() override { return owner_.Call("LoadLocations", owner_.locationsLoad); }
        bool LoadCategoryAndRoomNames() override { return owner_.Call("LoadCategoryAndRoomNames"); }
        void InsertLocation(const wxString& name, const wxString&, long type, const wxString&,
                            const wxString&, long id) override {
            owner_.Call("InsertLocation");
            // Name, type and ID are kept because the tests compare them with the rows of the data
            // file; the remaining arguments are dropped.
            owner_.inserted.push_back({name, type, id});
        }
        void SaveLastLocation() override { owner_.Call("SaveLastLocation"); }
        void AddNewLocation() override {}
        long GetDefaultLocationID() const override { return 0; }
        // Destruction is recorded too, which lets a test check when shut-down lets go of the
        // manager. It writes into the owner, so the recorder has to outlive the app; the tests
        // declare the recorder before the app for this reason.
        ~Locations() override { owner_.Call("~LocationManager"); }

    private:
        RecordingSubsystems& owner_;
    };
    struct Inserted {
        wxString name;
        long type;
        long id;
    };

    // Connects this one object in two places: some interfaces go into the run's subsystems, while
    // print font, merge and backup are set on the app. It has to be called before InitInstance.
    // prepareFirstStart is left alone, and the test that needs it sets it itself.
    void Register(CCollectApp& app, startup::Run& run) {
        startup::Subsystems& s = run.subsystems;
        s.splash = this;
        s.userStore = this;
        s.columns = this;
        app.SetPrintFontStore(this);
        app.SetDataFileMerge(this);
        app.SetBackupService(this);
        s.reports = this;
        // Start-up asks for the manager through a factory, so a new Locations is made for each
        // call and owned by the caller; what it records outlives it in this object.
        s.makeLocationManager = [this] { return std::make_unique<Locations>(*this); };
    }
    // Records the name and hands back the given answer, so an override can log itself and return
    // its result in one expression. Calls without a meaningful result use the default true and
    // ignore it.
    bool Call(const std::string& name, bool answer = true) {
        calls.push_back(name);
        return answer;
    }
    bool Called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
    // The calls of the list, in their order, must come in this order.
    bool InOrder(const std::vector<std::string>& expected) const {
        auto at = calls.begin();
        for (const std::string& name : expected) {
            // The search goes on from the last match instead of the beginning, which is what
            // checks the order; other calls in between are allowed. With the calls A, X, B the
            // list {A, B} passes, while {B, A} fails because no A follows B.
            at = std::find(at, calls.end(), name);
            if (at == calls.end())
                return false;
        }
        return true;
    }
    std::string All() const {
        std::string all;
        for (const std::string& c : calls)
            all += c + " ";
        return all;
    }

    void ShowSplashScreen(const wxString&, int milliseconds) override {
        Call("ShowSplashScreen");
        splashMilliseconds = milliseconds;
    }
    void HideSplashScreen() override { Call("HideSplashScreen"); }
    void InstallSectorEncryption() override { Call("InstallSectorEncryption"); }
    bool LogIn() override { return Call("LogIn", loginWorks); }
    void Close() override { Call("CloseUserStore"); }
    void BuildReportVariableNames() override { Call("BuildReportVariableNames"); }
    bool LoadColumnSettings() override { return Call("LoadColumnSettings", columnsLoad); }
    void Initialize() override { Call("InitializeColumns"); }
    bool SaveColumnSettings() override { return Call("SaveColumnSettings"); }
    void LoadPrintFont() override { Call("LoadPrintFont"); }
    void SavePrintFont() override { Call("SavePrintFont"); }
    bool MergeDataFile(const wxString& path) override {
        Call("MergeDataFile");
        // The bare file name is stored, so expectations need not contain the temporary folder's
        // path.
        merged.push_back(wxFileName(path).GetFullName());
        // The file name decides the result: one starting with "bad" in lower case counts as a
        // failed merge, so "bad.MDB" gives false and "old.mdb" gives true.
        return !wxFileName(path).GetFullName().StartsWith("bad");
    }
    bool BackupToZip(bool ask, bool refresh, bool silent) override {
        Call("BackupToZip");
        // Kept in the order ask, refresh, silent; a test that compares the whole vector relies on
        // this order.
        backupArguments = {ask, refresh, silent};
        return backupWorks;
    }
    int OpenJob(int language) override {
        Call("OpenJob");
        jobLanguage = language;
        // An arbitrary handle that differs from the initial 0 of closedJob, so a test can tell
        // that shut-down closed the very job that was opened here.
        return 7;
    }
    void CloseJob(int handle) override {
        Call("CloseJob");
        closedJob = handle;
    }

    std::vector<std::string> calls;
    std::vector<Inserted> inserted;
    std::vector<wxString> merged;
    std::vector<bool> backupArguments;
    // The answers of the steps that can fail. All start as true, so a test changes just the one it
    // wants to fail, and does so before InitInstance.
    bool locationsLoad = true;
    bool columnsLoad = true;
    bool loginWorks = true;
    bool backupWorks = true;
    int splashMilliseconds = 0;
    int jobLanguage = 0;
    int closedJob = 0;
};

class StartupTest : public ::testing::Test {
protected:
    // Points both settings files and the documents folder into the temporary folder before a test
    // touches the registry, so the tests work on their own files and not on those of the user
    // running them. dir is declared before env and is therefore ready when its paths are needed
    // here.
    StartupTest() {
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
    }
    // Does the setup program's work with default options and remembers where the data file went. A
    // failed ASSERT leaves just this helper, not the calling test, and dataFile then stays empty.
    void RunSetup() {
        const setup::SetupReport report = setup::RunSetup(setup::SetupOptions{});
        ASSERT_TRUE(report.error.empty()) << report.error;
        dataFile = report.dataFilePath;
    }
    // Opens the settings key for reading and writing. A failure is reported with EXPECT because
    // ASSERT cannot be used in a function that returns a value, so the caller may get a key that
    // is not open.
    registry::Key SettingsKey() {
        registry::Key key;
        EXPECT_EQ(key.Open(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath(),
                           registry::KEY_ALL_ACCESS),
                  registry::ERROR_SUCCESS);
        return key;
    }
    // Reads the launch counter, which is stored under the name CompactDatabase. The key is opened
    // anew for each call, so the result does not depend on a key a test may still hold.
    std::uint32_t StoredCounter() {
        std::uint32_t counter = 0;
        SettingsKey().QueryDWORDValue("CompactDatabase", counter);
        return counter;
    }
    std::string Messages() const { return prompts.JoinedMessageTexts(); }
    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
    wxString dataFile;
};

long CountLocationsOfType(CDaoDatabase& db, long type) {
    CDaoRecordset set(&db);
    set.Open(dbOpenSnapshot,
             wxString::Format("SELECT LocationID FROM BrindleLocations WHERE Type = %ld", type));
    long count = 0;
    // Counts by walking the rows; a result without rows is at its end at once and gives 0.
    for (; !set.IsEOF(); set.MoveNext())
        ++count;
    return count;
}

// Every entry of a folder, below it too.
std::vector<wxString> EntriesOf(const wxString& folder) {
    wxArrayString files;
    // GetAllFiles goes into subfolders but returns files alone, so an empty folder would go
    // unnoticed without the second pass below.
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_DEFAULT);
    std::vector<wxString> entries(files.begin(), files.end());
    wxDir dir(folder);
    wxString name;
    // Adds the direct subfolders, marked with a slash. Deeper ones need no pass of their own for
    // the emptiness check, since a nested folder implies one at this level.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        entries.push_back(name + "/");
    return entries;
}

} // namespace

// Nothing is registered here, so there is neither a preparation nor any other subsystem. The order
// of the cases matters: the key made for the second one stays in the settings file, so the case
// without settings has to come first.
TEST_F(StartupTest, WithoutTheDataFolderSettingItEndsWithString284AndMakesNoFolder) {
    struct Case {
        const char* what;
        bool settingsKeyWithoutDataFolder;
    } const cases[] = {{"no settings at all", false}, {"the settings key without DataDirectory", true}};
    for (const Case& c : cases) {
        if (c.settingsKeyWithoutDataFolder) {
            registry::Key key;
            ASSERT_EQ(key.Create(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath()),
                      registry::ERROR_SUCCESS);
            key.SetStringValue("ImagesDirectory", dir.File("Pictures"));
        }
        prompts.messages.clear();
        CCollectApp app;
        startup::Run run;
        EXPECT_FALSE(startup::InitInstance(app, run)) << c.what;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what << Messages();
        EXPECT_EQ(prompts.messages[0].text, LoadStringResource(284)) << c.what;
        EXPECT_TRUE(prompts.messages[0].text.StartsWith("Cannot find required settings."));
        // Shut-down is called after a failed start as well, and must cope with an app that has
        // neither a database nor a document.
        startup::ExitInstance(app, run);
        EXPECT_EQ(app.GetDatabase(), nullptr);
        EXPECT_FALSE(app.IsStartupComplete());
        EXPECT_TRUE(EntriesOf(dir.File("Documents")).empty()) << c.what << ": no folder is made";
    }
}

// A user without settings gets them at the first start from the preparation the program hands
// start-up (the setup program's work); when it cannot make them, the start ends with string 284
// and the reason; a damaged settings file is never prepared over.
TEST_F(StartupTest, AFirstStartPreparesTheMissingSettingsOrEndsWithString284AndTheReason) {
    struct Case {
        const char* what;
        bool damagedSettingsFile;
        bool preparationWorks;
        bool startsUp;
        bool prepared; // the preparation was called
    } const cases[] = {
        {"no settings: the preparation writes them", false, true, true, true},
        {"no settings: the preparation fails", false, false, false, true},
        {"a damaged settings file", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves complete settings behind, so the file is removed to let each case
        // begin without any.
        wxRemoveFile(dir.File("registry.user"));
        if (c.damagedSettingsFile)
            std::ofstream(dir.File("registry.user").utf8_string()) << "\x01 not a settings file";
        prompts.messages.clear();
        // Tells a preparation that was called and failed from one that was never called, which the
        // result of InitInstance alone cannot show.
        bool prepared = false;
        RecordingSubsystems subsystems;
        {
            CCollectApp app;
            startup::Run run;
            subsystems.Register(app, run);
            // Plays the program's part: it returns true when the settings were made, or false with
            // the reason in error, which start-up then adds to its message. The lambda refers to
            // locals of this loop pass, and run ends before they do.
            run.subsystems.prepareFirstStart = [&](wxString& error) {
                prepared = true;
                if (!c.preparationWorks) {
                    error = "Cannot write the settings: access denied";
                    return false;
                }
                const setup::SetupReport report = setup::RunSetup({});
                error = report.error;
                return error.empty();
            };
            EXPECT_EQ(startup::InitInstance(app, run), c.startsUp) << Messages();
            EXPECT_EQ(app.IsStartupComplete(), c.startsUp);
            startup::ExitInstance(app, run);
        }
        EXPECT_EQ(prepared, c.prepared);
        if (c.startsUp) {
            EXPECT_TRUE(prompts.messages.empty()) << Messages();
            EXPECT_TRUE(SettingsKey().IsOpen());
        } else if (c.prepared) {
            ASSERT_EQ(prompts.messages.size(), 1u) << Messages();
            // The reason follows the text of string 284 after an empty line, in the same message,
            // not in a second one.
            EXPECT_EQ(prompts.messages[0].text,
                      LoadStringResource(284) + "\n\nCannot write the settings: access denied");
        } else {
            // The damage is told, and 284 after it; the file stays as it was.
            EXPECT_EQ(prompts.messages.back().text, LoadStringResource(284)) << Messages();
            std::ifstream in(dir.File("registry.user").utf8_string());
            std::string first;
            std::getline(in, first);
            EXPECT_EQ(first, "\x01 not a settings file");
        }
    }
}

// Follows one complete start and shut-down, then looks at what was stored, then starts again on
// the same data file to show that the work of a first start is not repeated.
TEST_F(StartupTest, AfterSetupEveryStepRunsInOrderAndShutDownSaves) {
    RunSetup();
    RecordingSubsystems subsystems;
    {
        CCollectApp app;
        startup::Run run;
        subsystems.Register(app, run);
        ASSERT_TRUE(startup::InitInstance(app, run)) << Messages();
        EXPECT_TRUE(prompts.messages.empty()) << Messages();
        EXPECT_TRUE(app.IsStartupComplete());
        ASSERT_NE(app.GetDatabase(), nullptr);
        EXPECT_TRUE(app.GetDatabase()->IsOpen());
        ASSERT_NE(run.document, nullptr);
        EXPECT_EQ(app.GetDocument(), run.document.get());
        EXPECT_NE(app.GetDisposedLocationID(), 0);
        EXPECT_NE(app.GetNoLocationID(), 0);
        EXPECT_NE(app.GetDeletedItemsLocationID(), 0) << "the setup's data file has it";
        EXPECT_FALSE(app.GetFieldCaptionList().empty()) << "the captions are loaded";
        EXPECT_EQ(app.GetItemFieldIndex(45), 249);
        EXPECT_TRUE(app.HasReportJob());
        // The recorder starts with 0 here, so -1 can only have come from the OpenJob call.
        EXPECT_EQ(subsystems.jobLanguage, -1);
        EXPECT_EQ(subsystems.splashMilliseconds, 2000);
        EXPECT_TRUE(
            subsystems.InOrder({"InstallSectorEncryption", "LogIn", "ShowSplashScreen", "BuildReportVariableNames",
                                "LoadColumnSettings", "InitializeColumns", "LoadLocations", "LoadPrintFont",
                                "LoadCategoryAndRoomNames", "InsertLocation", "OpenJob"}))
            << subsystems.All();
        // The special locations made by this start: their nodes with the rows' own IDs.
        ASSERT_EQ(subsystems.inserted.size(), 2u);
        // The setup's data file already has the location for deleted items, so this start adds
        // two: first the one for disposed assets, then the one of type 8888. Their IDs must match
        // those the app holds, or the nodes would point at other rows.
        EXPECT_EQ(subsystems.inserted[0].name, "Disposed Assets");
        EXPECT_EQ(subsystems.inserted[0].id, app.GetDisposedLocationID());
        EXPECT_EQ(subsystems.inserted[1].type, 8888);
        EXPECT_EQ(subsystems.inserted[1].id, app.GetNoLocationID());

        // Drops the calls of the start, so that the order checked below comes from shut-down
        // alone.
        subsystems.calls.clear();
        startup::ExitInstance(app, run);
        EXPECT_FALSE(app.IsShuttingDown());
        EXPECT_EQ(app.GetLocationManager(), nullptr);
        // The handle that OpenJob returned.
        EXPECT_EQ(subsystems.closedJob, 7);
        EXPECT_FALSE(subsystems.Called("BackupToZip")) << "no backup interval is set";
        EXPECT_TRUE(subsystems.InOrder(
            {"SaveLastLocation", "SavePrintFont", "SaveColumnSettings", "~LocationManager", "CloseJob"}))
            << subsystems.All();
    }
    // What shut-down saved.
    registry::Key key = SettingsKey();
    std::uint32_t thumbnails = 9;
    // What counts is that the value exists; its content is not checked.
    EXPECT_EQ(key.QueryDWORDValue("ShowThumbnails", thumbnails), registry::ERROR_SUCCESS);
    registry::Key profile;
    ASSERT_EQ(profile.Open(registry::HKEY_CURRENT_USER, CCollectApp::GetProfileKeyPath()),
              registry::ERROR_SUCCESS);
    std::vector<std::uint8_t> margins;
    EXPECT_EQ(profile.QueryBinaryValue("PageMargin", margins), registry::ERROR_SUCCESS);
    EXPECT_EQ(margins.size(), 16u);

    // A second start finds everything in place: no second special location, no new node.
    subsystems.inserted.clear();
    // A new app on the files the first one left. The recorder is reused, and its list of inserted
    // nodes was emptied, so any node found there would come from this second start.
    CCollectApp again;
    startup::Run run;
    subsystems.Register(again, run);
    ASSERT_TRUE(startup::InitInstance(again, run));
    EXPECT_EQ(CountLocationsOfType(*again.GetDatabase(), 7777), 1);
    EXPECT_EQ(CountLocationsOfType(*again.GetDatabase(), 8888), 1);
    EXPECT_TRUE(subsystems.inserted.empty());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    startup::ExitInstance(again, run);
}

// However many settings start-up and shut-down read and write, the settings file is read once
// and written once for each; a setting another program wrote meanwhile stays.
TEST_F(StartupTest, TheSettingsFileIsReadOnceAndWrittenOnceAtStartAndAtShutDown) {
    RunSetup();
    {
        // A large value makes every read and write of the file costly.
        registry::Key key = SettingsKey();
        const std::vector<std::uint8_t> large(2 * 1024 * 1024, 0x5a);
        ASSERT_EQ(key.SetBinaryValue("LargeValue", large.data(), large.size()), registry::ERROR_SUCCESS);
    }
    RecordingSubsystems subsystems;
    CCollectApp app;
    startup::Run run;
    subsystems.Register(app, run);
    // Setup and the large value have already moved these counters, so the test compares
    // differences, not totals.
    const auto reads = registry::detail::HiveReadCount();
    const auto writes = registry::detail::HiveWriteCount();
    ASSERT_TRUE(startup::InitInstance(app, run)) << Messages();
    // At most one read is allowed, so none passes as well, while the write below must happen
    // exactly once.
    EXPECT_LE(registry::detail::HiveReadCount() - reads, 1u);
    EXPECT_EQ(registry::detail::HiveWriteCount() - writes, 1u) << "the start's settings, once";
    // Read after both counts were checked, so that a read made by this helper cannot disturb them.
    EXPECT_EQ(StoredCounter(), 1u) << "written";

    // Another program changes a setting while this one runs.
    const pid_t other = ::fork();
    if (other == 0) {
        registry::Key key;
        const bool ok = key.Open(registry::HKEY_CURRENT_USER, CCollectApp::GetRegistryKeyPath(),
                                 registry::KEY_ALL_ACCESS) == registry::ERROR_SUCCESS &&
                        key.SetStringValue("WrittenByAnother", "kept") == registry::ERROR_SUCCESS;
        ::_exit(ok ? 0 : 1);
    }
    // If fork fails, waitpid gets -1, finds no child and leaves the status at -1, which does not
    // count as a normal exit, so the assertion below fails.
    int status = -1;
    ::waitpid(other, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Counted anew here, because reading the stored counter above may have added to the numbers.
    const auto readsBefore = registry::detail::HiveReadCount();
    const auto writesBefore = registry::detail::HiveWriteCount();
    startup::ExitInstance(app, run);
    EXPECT_LE(registry::detail::HiveReadCount() - readsBefore, 2u)
        << "once, and once more for the other's change";
    EXPECT_EQ(registry::detail::HiveWriteCount() - writesBefore, 1u) << "shut-down's settings, once";
    wxString kept;
    EXPECT_EQ(SettingsKey().QueryStringValue("WrittenByAnother", kept), registry::ERROR_SUCCESS);
    EXPECT_EQ(kept, "kept");
    std::uint32_t thumbnails = 9;
    EXPECT_EQ(SettingsKey().QueryDWORDValue("ShowThumbnails", thumbnails), registry::ERROR_SUCCESS)
        << "shut-down's own settings are written";
}

// The start raises the counter and the exit decides on the backup. With interval 5, a stored 4
// becomes 5: the backup is made and the counter goes back to 0. A stored 3 becomes 4, no backup is
// made and 4 stays.
TEST_F(StartupTest, TheAutomaticBackupRunsWhenTheCounterReachesTheInterval) {
    RunSetup();
    struct Case {
        std::uint32_t interval;
        std::uint32_t counterBefore; // this start makes it one more
        bool backupWorks;
        bool backupMade;
        std::uint32_t counterAfter;
    } const cases[] = {
        {5, 4, true, true, 0},    // the fifth start: backup, the counter starts again
        {5, 3, true, false, 4},   // the fourth: none
        {0, 10, true, false, 11}, // no interval: never
        {5, 9, false, true, 10},  // a backup that failed is tried again at the next exit
    };
    for (const Case& c : cases) {
        registry::Key key = SettingsKey();
        // Both values are written for each case, so no case depends on the counter the one before
        // it left.
        key.SetDWORDValue("BackupInterval", c.interval);
        key.SetDWORDValue("CompactDatabase", c.counterBefore);
        key.Close();
        RecordingSubsystems subsystems;
        // In the failing case 9 becomes 10, which is past the interval of 5, and the backup is
        // still attempted; as it fails, 10 stays stored instead of 0.
        subsystems.backupWorks = c.backupWorks;
        CCollectApp app;
        startup::Run run;
        subsystems.Register(app, run);
        ASSERT_TRUE(startup::InitInstance(app, run)) << Messages();
        startup::ExitInstance(app, run);
        EXPECT_EQ(subsystems.Called("BackupToZip"), c.backupMade) << c.interval << "/" << c.counterBefore;
        if (c.backupMade) {
            // Not asking, not refreshing, but silent: the backup at exit runs without questions to
            // the user.
            EXPECT_EQ(subsystems.backupArguments, (std::vector<bool>{false, false, true}));
        }
        EXPECT_EQ(StoredCounter(), c.counterAfter) << c.interval << "/" << c.counterBefore;
    }
}

// Removes the data file after a good setup, so the settings are found but the start fails later.
// Shut-down must then not store values that were never loaded, since they would replace the user's
// settings with defaults.
TEST_F(StartupTest, AStartThatFailsAtTheDataFileSavesNoSetting) {
    RunSetup();
    ASSERT_TRUE(wxRemoveFile(dataFile));
    // The answer has to be queued before the start, which asks for it while InitInstance runs.
    prompts.QueueAnswer(IDNO); // do not look for the data file elsewhere
    RecordingSubsystems subsystems;
    CCollectApp app;
    startup::Run run;
    subsystems.Register(app, run);
    EXPECT_FALSE(startup::InitInstance(app, run));
    startup::ExitInstance(app, run);
    EXPECT_FALSE(subsystems.Called("SaveColumnSettings"));
    EXPECT_FALSE(subsystems.Called("SavePrintFont"));
    EXPECT_FALSE(subsystems.Called("BackupToZip"));
    EXPECT_FALSE(subsystems.Called("OpenJob"));

    registry::Key key = SettingsKey();
    std::uint32_t value = 0;
    // The setup does not write these values either, so finding one of them would mean that the
    // failed start or its shut-down had saved it.
    for (const char* saved :
         {"ShowThumbnails", "DefaultTrackLocation", "DefaultTrackStatus", "MultiplyBaseCost"})
        EXPECT_NE(key.QueryDWORDValue(saved, value), registry::ERROR_SUCCESS) << saved;
    // The counter is the exception: it is stored although the start failed, so failed starts count
    // towards the backup interval as well.
    EXPECT_EQ(StoredCounter(), 1u) << "the start was counted all the same";
    registry::Key profile;
    std::vector<std::uint8_t> margins;
    // The profile key may be missing altogether after a failed start, which is fine; if it exists,
    // it must not hold the margins.
    if (profile.Open(registry::HKEY_CURRENT_USER, CCollectApp::GetProfileKeyPath()) ==
        registry::ERROR_SUCCESS) {
        EXPECT_NE(profile.QueryBinaryValue("PageMargin", margins), registry::ERROR_SUCCESS);
    }
}

// One step fails in each case while the other would succeed, so the failure can be traced to that
// step. The column settings come before the locations in the start, so the two cases stop at
// different depths.
TEST_F(StartupTest, StepsThatFailEndTheStartBeforeTheDocument) {
    RunSetup();
    struct Case {
        const char* what;
        bool columns;
        bool locations;
    } const cases[] = {{"column settings", false, true}, {"locations", true, false}};
    for (const Case& c : cases) {
        RecordingSubsystems subsystems;
        subsystems.columnsLoad = c.columns;
        subsystems.locationsLoad = c.locations;
        CCollectApp app;
        startup::Run run;
        subsystems.Register(app, run);
        EXPECT_FALSE(startup::InitInstance(app, run)) << c.what;
        EXPECT_EQ(run.document, nullptr) << c.what;
        startup::ExitInstance(app, run);
        EXPECT_FALSE(subsystems.Called("SaveColumnSettings")) << c.what;
        // Holds for both cases: after shut-down the app has no location manager, whether or not
        // the start got as far as loading the locations.
        EXPECT_EQ(app.GetLocationManager(), nullptr) << c.what;
    }
}

TEST_F(StartupTest, ALoginThatIsCancelledEndsTheStartBeforeTheDataFileIsOpened) {
    RunSetup();
    RecordingSubsystems subsystems;
    subsystems.loginWorks = false;
    CCollectApp app;
    startup::Run run;
    subsystems.Register(app, run);
    EXPECT_FALSE(startup::InitInstance(app, run));
    // Either state is accepted, no database object or one that is not open; what matters is that
    // the data file was not opened before the login succeeded.
    EXPECT_TRUE(app.GetDatabase() == nullptr || !app.GetDatabase()->IsOpen());
    EXPECT_FALSE(subsystems.Called("ShowSplashScreen"));
    EXPECT_EQ(run.document, nullptr);
    startup::ExitInstance(app, run);
    // The user store was set up before the login, so shut-down has to close it even though the
    // login did not succeed.
    EXPECT_TRUE(subsystems.Called("CloseUserStore"));
}

TEST_F(StartupTest, DataFilesWaitingInTheImportFolderAreMergedAndRemoved) {
    RunSetup();
    // Lies below the documents folder that the fixture set through XDG_DOCUMENTS_DIR.
    const wxString import = dir.File("Documents/Stowly/IMPORT");
    // The full flag also creates missing parent folders.
    wxFileName::Mkdir(import, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // One file that merges, one that fails and has its extension in capitals, and one that is no
    // data file. Their content does not matter, as the recorder judges by name.
    for (const char* name : {"old.mdb", "bad.MDB", "notes.txt"})
        wxFFile(import + "/" + name, "w").Write("x");
    {
        // Without the merge nothing may happen to them.
        CCollectApp app;
        startup::Run run;
        ASSERT_TRUE(startup::InitInstance(app, run)) << Messages();
        startup::ExitInstance(app, run);
        EXPECT_TRUE(wxFileExists(import + "/old.mdb"));
    }
    RecordingSubsystems subsystems;
    CCollectApp app;
    startup::Run run;
    subsystems.Register(app, run);
    ASSERT_TRUE(startup::InitInstance(app, run)) << Messages();
    startup::ExitInstance(app, run);
    // The capital extension is accepted and the text file is never offered. The failure of bad.MDB
    // comes first and does not keep old.mdb from being merged.
    EXPECT_EQ(subsystems.merged, (std::vector<wxString>{"bad.MDB", "old.mdb"}));
    EXPECT_FALSE(wxFileExists(import + "/old.mdb")) << "merged: removed";
    EXPECT_TRUE(wxFileExists(import + "/bad.MDB")) << "not merged: kept for the next start";
    EXPECT_TRUE(wxFileExists(import + "/notes.txt"));
}
