// The internet backup in the running program, driven by real input: Tools > Backup Data to
// Internet builds the archive and shows "Uploading Backup file to Internet" with the transfer
// rate; a click on its Cancel stops the upload, which leaves nothing on the server, and the main
// window answers again. The FTP server is a real one on 127.0.0.1, slowed so that the upload
// lasts while the test looks.
#include "application/CollectApp.h"
#include "controls/ProgressDlg.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameCommands.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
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

using namespace testing_support;

namespace {

constexpr int kBackupToInternet = 33111;
const char* const kUploadCaption = "Uploading Backup file to Internet";

// A real progress window that, once it shows a percentage above `from`, is handed to the test
// (to look at it, to click in it), as a user would act while the transfer runs.
class ObservedProgress : public ui::IProgress {
public:
    ObservedProgress(std::unique_ptr<ui::IProgress> dialog, std::function<void(CProgressDlg&)> observe)
        : dialog_(std::move(dialog)), observe_(std::move(observe)) {}
    void SetStatus(const wxString& text) override { dialog_->SetStatus(text); }
    void SetRange(int lower, int upper) override { dialog_->SetRange(lower, upper); }
    int SetStep(int step) override { return dialog_->SetStep(step); }
    int SetPos(int position) override {
        const int previous = dialog_->SetPos(position);
        if (!observed_ && position >= 2 && dialog_->IsWindowAlive() &&
            dynamic_cast<CProgressDlg*>(dialog_.get())->GetStatusText().StartsWith("Uploaded: ")) {
            observed_ = true;
            observe_(*dynamic_cast<CProgressDlg*>(dialog_.get()));
        }
        return previous;
    }
    int OffsetPos(int offset) override { return dialog_->OffsetPos(offset); }
    int StepIt() override { return dialog_->StepIt(); }
    bool IsCancelled() const override { return dialog_->IsCancelled(); }
    bool IsWindowAlive() const override { return dialog_->IsWindowAlive(); }

private:
    std::unique_ptr<ui::IProgress> dialog_;
    std::function<void(CProgressDlg&)> observe_;
    bool observed_ = false;
};

// The recording prompts, with real progress windows; the upload's window is observed.
class WindowedPrompts : public RecordingPrompts {
public:
    std::unique_ptr<ui::IProgress> CreateProgress(const wxString& caption) override {
        captions.push_back(caption);
        std::unique_ptr<ui::IProgress> dialog = CProgressDlg::CreateForOperation(caption);
        if (!dialog || caption != kUploadCaption || !observe)
            return dialog;
        return std::make_unique<ObservedProgress>(std::move(dialog), observe);
    }
    std::vector<wxString> captions;
    std::function<void(CProgressDlg&)> observe;
};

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
