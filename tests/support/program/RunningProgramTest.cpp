/*
 * Sets up and runs the whole program inside a GUI test. InstallProgramInto points the settings
 * into the test's folder before the setup runs; Start then builds the application objects, runs
 * the start-up and waits for the main window, and Stop takes it all down. A non-null app marks a
 * started program, so TearDown may call Stop again.
 */
#include "tests/support/program/RunningProgramTest.h"

#include "program/services/ProgramParts.h"
#include "program/setup/SetupProgram.h"
#include "tests/support/EventPump.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/users/UserCommands.h"

#include <wx/app.h>
#include <wx/filefn.h>

namespace testing_support {

wxString InstallProgramInto(const TempDir& dir, EnvScope& env) {
    env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
    env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
    env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
    wxMkdir(dir.File("Documents"));
    const setup::SetupReport report = setup::RunSetup(setup::SetupOptions{});
    EXPECT_TRUE(report.error.empty()) << report.error;
    return report.error.empty() ? report.dataFilePath : wxString();
}

void RunningProgramTest::SetUp() {
    env.Set("STOWLY_SECRETS_FILE", dir.File("secrets"));
    dataFile = InstallProgramInto(dir, env);
    ASSERT_FALSE(dataFile.empty());
}

void RunningProgramTest::Pump(int rounds) {
    testing_support::Pump(rounds);
}

void RunningProgramTest::Start() {
    // The editors of the windows and the user store, as the program's main installs them.
    InstallProgramParts();
    app = std::make_unique<CCollectApp>();
    userSubsystem = std::make_unique<users::CUsersSubsystem>(*app);
    run = std::make_unique<startup::Run>();
    // run is given plain pointers to the user store and to frames, so Stop resets it before
    // userSubsystem.
    run->subsystems.userStore = userSubsystem.get();
    run->frames = &frames;
    BeforeStartUp(*app);
    ASSERT_TRUE(startup::InitInstance(*app, *run)) << prompts.messages.size();
    frame = frames.GetFrame();
    ASSERT_NE(frame, nullptr);
    // Stops waiting after 20 rounds without failing the test.
    for (int i = 0; i < 20 && !frame->IsShownOnScreen(); ++i)
        Pump(1);
    Pump();
}

void RunningProgramTest::Stop() {
    if (!app)
        return;
    if (frames.GetFrame()) {
        frames.GetFrame()->Close();
        for (int i = 0; i < 20 && frames.GetFrame(); ++i)
            Pump(1);
    }
    // Reached also when the window is still open after 20 rounds or there was none to close.
    startup::ExitInstance(*app, *run);
    run.reset();
    app.reset();
    userSubsystem.reset();
    frame = nullptr;
}

} // namespace testing_support
