// The whole start-up on the display: with the settings the setup program writes, start-up ends
// with the main window shown under the application's title; closing it and shutting down
// leaves the data file closed. Writes a screenshot of the window into build/screenshots/.
#include "document/app/CollectApp.h"
#include "document/startup/Startup.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameFactory.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

using namespace testing_support;

TEST(MainFrameStartup, StartsToTheShownMainWindowAndShutsDown) {
    TempDir dir;
    EnvScope env;
    const wxString dataFile = InstallProgramInto(dir, env);
    ASSERT_FALSE(dataFile.empty());

    RecordingPrompts prompts;
    CCollectApp app;
    CMainFrameFactory frames;
    startup::Run run;
    run.frames = &frames;
    ASSERT_TRUE(startup::InitInstance(app, run));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(app.IsStartupComplete());
    EXPECT_NE(app.GetDragClipboardFormat(), 0u);

    wxFrame* frame = frames.GetFrame();
    ASSERT_NE(frame, nullptr);
    for (int i = 0; i < 20 && !frame->IsShownOnScreen(); ++i)
        wxTheApp->Yield();
    wxMilliSleep(100);
    wxTheApp->Yield();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Stowly 2022");
    SaveScreenshot(*frame, "main-frame-startup.png");

    frame->Close(); // closing it never asks about saving
    for (int i = 0; i < 20 && frames.GetFrame(); ++i) {
        wxTheApp->Yield();
        wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(frames.GetFrame(), nullptr);
    startup::ExitInstance(app, run);
    EXPECT_EQ(app.GetDatabase(), nullptr);
    EXPECT_FALSE(wxFileExists(dataFile + "-wal"));
}
