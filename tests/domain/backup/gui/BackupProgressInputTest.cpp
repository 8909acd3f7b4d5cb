// The progress windows of the backup and the restore in the running program, driven by real
// input: File > Backup Database shows "Backing Up Files...", a click on its Cancel stops the
// backup with no ZIP file written; a restore shows its window and puts the backup's data back.
#include "document/app/CollectApp.h"
#include "widgets/controls/ProgressDlg.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "tests/domain/backup/gui/WindowedPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <wx/button.h>
#include <wx/dir.h>

using namespace backup_test;
using namespace testing_support;

namespace {

constexpr int kBackupDatabase = 32881;
constexpr int kRestoreBackup = 32968;

class BackupProgressInputTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        Start();
        ASSERT_TRUE(ShowAndActivate(*frame));
        WaitForIdle();
        images = app->GetImagesFolder();
        // Pictures enough for the backup to take a moment.
        std::mt19937 random(7);
        std::string bytes(4 << 20, '\0');
        for (int i = 0; i < 12; ++i) {
            for (char& c : bytes)
                c = static_cast<char>(random());
            std::ofstream(wxString::Format("%sAsset%d(1).jpg", images, i + 1).utf8_string(), std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
    }
    wxString images;
};

TEST_F(BackupProgressInputTest, CancelClickedInTheBackupWindowStopsTheBackup) {
    WindowedPrompts windows;
    const wxString chosen = dir.File("Documents/mine.zip");
    windows.QueuePath(chosen);
    bool clicked = false;
    windows.firstWindowOnly = true;
    windows.observe = [&](CProgressDlg& dialog) {
        EXPECT_FALSE(frame->IsEnabled()) << "the main window waits while the dialog is up";
        EXPECT_EQ(dialog.GetTitle(), "Backing Up Files...");
        ASSERT_TRUE(ShowAndActivate(dialog));
        SaveClientAreaPng(dialog, "backup-progress.png");
        auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
        ASSERT_NE(cancel, nullptr);
        Click(*cancel);
        clicked = WaitUntil([&] { return dialog.IsCancelled(); });
    };
    EXPECT_TRUE(frame->GetCommands().Execute(kBackupDatabase));
    EXPECT_TRUE(clicked) << "the click on Cancel reached the dialog";
    EXPECT_FALSE(wxFileExists(chosen)) << "a cancelled backup writes no ZIP file";
    EXPECT_TRUE(windows.messages.empty()) << windows.messages.size();
    ASSERT_EQ(windows.fileChoices.size(), 1u);
    EXPECT_FALSE(windows.fileChoices[0].open);
    EXPECT_TRUE(windows.fileChoices[0].defaultName.StartsWith("Backup_"));
    // The window is gone, the main window answers again and the data file is open.
    WaitForIdle();
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(app->GetDatabase()->IsOpen());
}

TEST_F(BackupProgressInputTest, ARestoreShowsItsWindowAndPutsTheBackupBack) {
    WindowedPrompts windows;
    const wxString chosen = dir.File("Documents/mine.zip");
    windows.QueuePath(chosen);
    ASSERT_TRUE(frame->GetCommands().Execute(kBackupDatabase));
    ASSERT_TRUE(wxFileExists(chosen)) << windows.messages.size();
    // A picture added after the backup, which the restore takes away.
    std::ofstream(wxString(images + "Asset99(1).jpg").utf8_string()) << "later";

    windows.QueueAnswer(IDYES);
    windows.QueuePath(chosen);
    bool seen = false;
    windows.firstWindowOnly = true;
    windows.observe = [&](CProgressDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Backing Up Files...");
        EXPECT_TRUE(dialog.IsShownOnScreen());
        SaveClientAreaPng(dialog, "restore-progress.png");
        seen = true;
    };
    EXPECT_TRUE(frame->GetCommands().Execute(kRestoreBackup));
    EXPECT_TRUE(seen);
    ASSERT_FALSE(windows.messages.empty());
    EXPECT_TRUE(windows.messages[0].text.StartsWith("This operation will backup your current Stowly data"));
    EXPECT_EQ(windows.messages.size(), 1u) << windows.messages.back().text;
    EXPECT_FALSE(wxFileExists(images + "Asset99(1).jpg"));
    EXPECT_TRUE(wxFileExists(images + "Asset1(1).jpg"));
    WaitForIdle();
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(app->GetDatabase()->IsOpen());
}

} // namespace
