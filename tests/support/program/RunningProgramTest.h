#pragma once
// The whole program on the display for a GUI test: private settings hives and documents folder
// in a temporary folder, a data file made there by the setup program, then the program's own
// start-up to the shown main window, and its shut-down at the end of the test.
#include "document/app/CollectApp.h"
#include "document/startup/Startup.h"
#include "program/services/ProgramFrames.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

class CMainFrame;
class IUserStoreSetup;

namespace testing_support {

// Points the settings hives and the documents folder into `dir` and runs the setup program, which
// makes the data file there; answers its path (empty, and the test failed, when the setup failed).
wxString InstallProgramInto(const TempDir& dir, EnvScope& env);

class RunningProgramTest : public ::testing::Test {
protected:
    // Points the settings and the documents folder into the test's folder and runs the setup
    // program; the data file's path is kept in `dataFile`.
    void SetUp() override;
    void TearDown() override { Stop(); }

    // Starts the program up to its shown main window (`frame`).
    void Start();
    // What a test hands the new application object before its start-up runs.
    virtual void BeforeStartUp(CCollectApp&) {}
    // Closes the main window and shuts the program down; nothing when it is not running.
    void Stop();
    // Lets the display and the idle handlers run.
    static void Pump(int rounds = 5);

    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
    CProgramFrames frames;
    std::unique_ptr<CCollectApp> app;
    // The login feature's start-up step, as the program registers it.
    std::unique_ptr<IUserStoreSetup> userSubsystem;
    std::unique_ptr<startup::Run> run;
    CMainFrame* frame = nullptr;
    wxString dataFile;
};

} // namespace testing_support
