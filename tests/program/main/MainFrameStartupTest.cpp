// The whole start-up on the display: with the settings the setup program writes, start-up ends
// with the main window shown under the application's title; closing it and shutting down
// leaves the data file closed. Writes a screenshot of the window into build/screenshots/.
#include "document/app/CollectApp.h"
#include "document/startup/Startup.h"
#include "platform/dao/DaoDatabase.h"
#include "program/services/ProgramParts.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameFactory.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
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
    InstallProgramParts();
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

// A large data file whose item table was damaged while the program was closed: the main window
// comes up without a word, the check beside the session finds the damage, and the window asks
// about the repair once it is idle; the Yes repairs the file, and the window goes on with it.
TEST(MainFrameStartup, DamageOfALargeFileFoundBesideTheSessionIsRepairedFromTheWindow) {
    TempDir dir;
    EnvScope env;
    const wxString dataFile = InstallProgramInto(dir, env);
    ASSERT_FALSE(dataFile.empty());
    long long page = 0, pageSize = 0;
    {
        RawFile raw(dataFile);
        // Items the start-up repairs leave alone, so that no start-up statement rewrites them.
        raw.Exec("INSERT INTO BrindleLocations (LocationID, LocationName, Type) VALUES (900, 'Main', 0)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500) "
            "INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, AssignedToCustomer, LifeInYears, "
            "Comments) SELECT 'item ' || i, 'A' || i, 900, 0, 0, printf('%.4000c', 'x') FROM n");
        raw.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        pageSize = raw.Scalar("PRAGMA page_size");
        // A page of a long value near the table's end, which nothing of the start reads.
        page = raw.Scalar("SELECT pageno FROM dbstat WHERE name = 'Assets' AND pagetype = 'overflow' "
                          "ORDER BY path DESC LIMIT 1 OFFSET 20");
    }
    ASSERT_GT(wxFileName::GetSize(dataFile).GetValue(), 16u << 20);
    ASSERT_GT(page, 1);
    {
        wxFFile file(dataFile, "r+b");
        ASSERT_TRUE(file.IsOpened());
        const std::string garbage(size_t(pageSize), '\x5a');
        ASSERT_TRUE(file.Seek((page - 1) * pageSize));
        ASSERT_EQ(file.Write(garbage.data(), garbage.size()), garbage.size());
    }

    RecordingPrompts prompts;
    prompts.QueueAnswer(IDYES);
    InstallProgramParts();
    CCollectApp app;
    CMainFrameFactory frames;
    startup::Run run;
    run.frames = &frames;
    ASSERT_TRUE(startup::InitInstance(app, run));
    EXPECT_TRUE(prompts.messages.empty()) << "the start is not held up";
    wxFrame* frame = frames.GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));

    const auto repaired = [&] {
        wxArrayString copies;
        wxDir::GetAllFiles(wxPathOnly(dataFile), &copies, "ASSETS.MDB.damaged-*", wxDIR_FILES);
        return !copies.empty() && app.GetDatabase() && app.GetDatabase()->IsOpen();
    };
    EXPECT_TRUE(WaitUntil(repaired, std::chrono::minutes(3)));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains("is damaged")) << prompts.messages[0].text;
    EXPECT_TRUE(prompts.messages[0].text.Contains(dataFile)) << prompts.messages[0].text;
    WaitForIdle();
    SaveScreenshot(*frame, "main-frame-after-background-repair.png");
    EXPECT_EQ(RawFile(dataFile).Text("PRAGMA integrity_check"), "ok");

    frame->Close();
    for (int i = 0; i < 20 && frames.GetFrame(); ++i) {
        wxTheApp->Yield();
        wxTheApp->ProcessIdle();
    }
    startup::ExitInstance(app, run);
}
