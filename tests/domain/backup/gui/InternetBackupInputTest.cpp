// The internet backup in the running program, driven by real input: Tools > Backup Data to
// Internet builds the archive and shows "Uploading Backup file to Internet" with the transfer
// rate; a click on its Cancel stops the upload, which leaves nothing on the server, and the main
// window answers again. The FTP server is a real one on 127.0.0.1, slowed so that the upload
// lasts while the test looks.
#include "document/app/CollectApp.h"
#include "widgets/controls/ProgressDlg.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "tests/domain/backup/gui/WindowedPrompts.h"
#include "tests/support/FtpTestServer.h"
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

constexpr int kBackupToInternet = 33111;
const char* const kUploadCaption = "Uploading Backup file to Internet";

class InternetBackupInputTest : public RunningProgramTest {
protected:
    void SetUp() override {
        RunningProgramTest::SetUp();
        env.Set("STOWLY_SECRETS_FILE", dir.File("config/stowly/secrets"));
        Start();
        ASSERT_TRUE(ShowAndActivate(*frame));
        WaitForIdle();
    }
};

TEST_F(InternetBackupInputTest, CancelClickedInTheUploadWindowStopsTheUpload) {
    // 1 MB per second: the archive of 12 MB of pictures takes about 12 seconds to send.
    FtpServerOptions options;
    options.tls = false;
    options.rateLimit = 1 << 20;
    FtpTestServer server(options);
    ASSERT_TRUE(server.IsRunning()) << server.Failure();
    const wxString remote = server.Root() + "/PublicFolder/Stowly2022Backups";
    ASSERT_TRUE(wxFileName::Mkdir(remote, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    app->WriteProfileString(wxString(), "InternetBackupHost", server.Host());
    app->WriteProfileString(wxString(), "InternetBackupUser", "backup-user");
    app->WriteProfileString(wxString(), "InternetBackupName", "Jane Doe");
    // This server was allowed plain FTP before (after the warning).
    app->WriteProfileString(wxString(), "InternetBackupPlainFtpHost", server.Host());
    std::mt19937 random(11);
    std::string bytes(4 << 20, '\0');
    for (int i = 0; i < 3; ++i) {
        for (char& c : bytes)
            c = static_cast<char>(random());
        std::ofstream(wxString::Format("%sAsset%d(1).jpg", app->GetImagesFolder(), i + 1).utf8_string(),
                      std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    WindowedPrompts windows;
    windows.QueueText("s3cret pass");
    windows.QueueText("attic key 7");
    windows.QueueText("attic key 7");
    bool clicked = false;
    wxString status;
    // The upload's window, once it shows the first percents sent.
    windows.observedCaption = kUploadCaption;
    windows.ready = [](int position, CProgressDlg& dialog) {
        return position >= 2 && dialog.GetStatusText().StartsWith("Uploaded: ");
    };
    windows.observe = [&](CProgressDlg& dialog) {
        EXPECT_FALSE(frame->IsEnabled()) << "the main window waits while the upload runs";
        EXPECT_EQ(dialog.GetTitle(), kUploadCaption);
        ASSERT_TRUE(ShowAndActivate(dialog));
        status = dialog.GetStatusText();
        SaveClientAreaPng(dialog, "internet-backup-progress.png");
        auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
        ASSERT_NE(cancel, nullptr);
        Click(*cancel);
        clicked = WaitUntil([&] { return dialog.IsCancelled(); });
    };
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(frame->GetCommands().Execute(kBackupToInternet));
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(clicked) << "the click on Cancel reached the dialog";
    EXPECT_TRUE(status.Matches("Uploaded: *kb at: *kb per second")) << status;
    EXPECT_LT(seconds, 10) << "the upload stopped well before it would have ended";
    ASSERT_EQ(windows.messages.size(), 1u);
    EXPECT_EQ(windows.messages[0].text, "The transfer was cancelled.\r\n");
    wxDir folder(remote);
    wxString name;
    EXPECT_FALSE(folder.GetFirst(&name, "Jane Doe.zip")) << "nothing under the backup's name";
    WaitForIdle();
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(app->GetDatabase()->IsOpen());
}

} // namespace
