// The start-up sequence: it refuses to run without the settings the setup program writes, and
// with them it opens the data file, checks it and runs the data repairs in their order.
#include "app/startup/Startup.h"
#include "app/CollectApp.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "setup/SetupProgram.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

using namespace testing_support;

namespace {

// Each test gets its own hive files and Documents folder inside a fresh temporary directory, so
// settings written by one test can't be seen by the next. The variables are set in the
// constructor, before a test body creates the application or runs the setup.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        wxMkdir(dir.File("Documents"));
    }
    // Declared before env on purpose: members are destroyed in reverse order, so the variables get
    // their old values back before the directory object goes.
    TempDir dir;
    EnvScope env;
};

// Walks the snapshot to its end and counts row by row, so no matching row gives 0.
long CountLocationsOfType(CDaoDatabase& db, long type) {
    CDaoRecordset set(&db);
    set.Open(dbOpenSnapshot,
             wxString::Format("SELECT LocationID FROM BrindleLocations WHERE Type = %ld", type));
    long count = 0;
    for (; !set.IsEOF(); set.MoveNext())
        ++count;
    return count;
}

} // namespace

TEST_F(StartupTest, WithoutTheSettingsItEndsWithTheRegistryMessage) {
    RecordingPrompts prompts;
    CCollectApp app;
    EXPECT_FALSE(startup::InitInstance(app));
    // Ends the test here when nothing was recorded, because back() below needs at least one
    // message.
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_TRUE(prompts.messages.back().text.StartsWith("Cannot find required Windows Registry Settings."));
    EXPECT_EQ(app.GetDatabase(), nullptr);
}

TEST_F(StartupTest, AfterSetupItOpensTheFileAndMakesTheSpecialLocations) {
    const setup::SetupReport report = setup::RunSetup(setup::SetupOptions{});
    ASSERT_TRUE(report.error.empty()) << report.error;
    RecordingPrompts prompts;
    {
        // The inner scope destroys the first application before the second one starts on the same
        // file.
        CCollectApp app;
        ASSERT_TRUE(startup::InitInstance(app));
        // front() is evaluated only when the check fails, that is when a message exists.
        EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
        ASSERT_NE(app.GetDatabase(), nullptr);
        EXPECT_TRUE(app.GetDatabase()->IsOpen());
        EXPECT_NE(app.GetDisposedLocationID(), 0);
        EXPECT_NE(app.GetNoLocationID(), 0);
        startup::ExitInstance(app, true);
        EXPECT_FALSE(app.IsShuttingDown());
    }
    // A second start finds everything in place and adds no second special location.
    CCollectApp again;
    ASSERT_TRUE(startup::InitInstance(again));
    // Exactly 1 catches both a location that was never made and one that the second start made
    // again.
    EXPECT_EQ(CountLocationsOfType(*again.GetDatabase(), 7777), 1);
    EXPECT_EQ(CountLocationsOfType(*again.GetDatabase(), 8888), 1);
    EXPECT_TRUE(prompts.messages.empty());
    startup::ExitInstance(again, true);
}
