// "Create Thumbnails for All Images" on the display: the progress dialog names each picture as
// its thumbnail is written, and its Cancel stops the run. Writes a screenshot of the dialog.
#include "document/app/CollectApp.h"
#include "widgets/controls/ProgressDlg.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/Thumbnails.h"
#include "platform/ui/wx/WxUserInterface.h"
#include "tests/support/EnvScope.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/frame.h>

namespace {

using namespace testing_support;

// The program's progress dialog, watched: a screenshot at the second picture, and the user's
// Cancel after `cancelAfter` pictures.
class WatchedProgress : public ui::IProgress {
public:
    // Takes over the dialog but only refers to the list of statuses. That list belongs to the user
    // interface object, so the texts can still be read when the run has destroyed its progress.
    WatchedProgress(std::unique_ptr<ui::IProgress> dialog, int cancelAfter, std::vector<wxString>& statuses)
        : m_dialog(std::move(dialog)), m_cancelAfter(cancelAfter), m_statuses(statuses) {}

    void SetStatus(const wxString& text) override {
        m_statuses.push_back(text);
        m_dialog->SetStatus(text);
    }
    void SetRange(int lower, int upper) override { m_dialog->SetRange(lower, upper); }
    int SetStep(int step) override { return m_dialog->SetStep(step); }
    int SetPos(int position) override { return m_dialog->SetPos(position); }
    int OffsetPos(int offset) override { return m_dialog->OffsetPos(offset); }
    // Forwards the step first, so the screenshot shows the dialog after it, and then counts it.
    // With cancelAfter at 2 the second call sets the flag. With the default -1 no call does,
    // because the count starts at 1.
    int StepIt() override {
        const int previous = m_dialog->StepIt();
        // Null when the wrapped progress is not the program's dialog; the screenshot and the
        // cancel are then skipped, and the step itself still counts.
        auto* window = dynamic_cast<CProgressDlg*>(m_dialog.get());
        if (++m_steps == 2 && window)
            SaveClientAreaPng(*window, "imaging-create-thumbnails-progress.png");
        if (m_steps == m_cancelAfter && window)
            window->m_bCancelled = true; // what its Cancel button does
        return previous;
    }
    // Asked of the real dialog, so the cancel set in StepIt reaches the run the same way as the
    // user's.
    bool IsCancelled() const override { return m_dialog->IsCancelled(); }
    bool IsWindowAlive() const override { return m_dialog->IsWindowAlive(); }

private:
    std::unique_ptr<ui::IProgress> m_dialog;
    int m_cancelAfter;
    int m_steps = 0;
    std::vector<wxString>& m_statuses;
};

class WatchingUserInterface : public ui::WxUserInterface {
public:
    // Lets the base create the dialog and wraps it. A null from the base is passed on as null and
    // not wrapped, since the wrapper calls its dialog without checking.
    std::unique_ptr<ui::IProgress> CreateProgress(const wxString& caption) override {
        captions.push_back(caption);
        std::unique_ptr<ui::IProgress> dialog = ui::WxUserInterface::CreateProgress(caption);
        return dialog ? std::make_unique<WatchedProgress>(std::move(dialog), cancelAfter, statuses) : nullptr;
    }
    std::vector<wxString> captions;
    std::vector<wxString> statuses;
    // Copied into the wrapper when the progress is created, so a test must set it before it starts
    // the run.
    int cancelAfter = -1;
};

class CreateThumbnailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings the application object writes stay in the test's folder.
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
        env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
        // Created only after the environment is set, so that its settings go to the test's folder
        // from the beginning.
        app = std::make_unique<CCollectApp>();
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly", wxDefaultPosition, wxSize(700, 500));
        frame->Show();
        wxTheApp->SetTopWindow(frame);
        // The factory supplies the CProgressDlg that StepIt looks for; with another kind of
        // progress the cancel test could not cancel.
        windows.SetProgressFactory(&CProgressDlg::CreateForOperation);
        // The earlier interface is kept so that TearDown can put it back; this one ends with the
        // fixture and must not stay installed.
        previous = ui::SetUserInterface(&windows);
        wxMkdir(dir.File("Pictures"));
        app->SetImagesDirectory(dir.File("Pictures"));
        for (int n = 1; n <= 4; ++n)
            ASSERT_TRUE(imaging::SaveImageFile(wxImage(60, 40), dir.File(wxString::Format("Pictures/Asset7(%d).jpg", n))));
    }
    // The order matters: the interface is restored and the top window cleared before the frame
    // goes. Destroy may put off the deletion of a frame, so Yield lets wx process it while the
    // application object still exists.
    void TearDown() override {
        ui::SetUserInterface(previous);
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        wxTheApp->Yield(true);
        app.reset();
    }
    // The thumbnail lies beside its picture, with THUMB after the number: Asset7(2).jpg gives
    // Asset7(2)THUMB.jpg.
    bool HasThumbnail(int n) const { return wxFileExists(dir.File(wxString::Format("Pictures/Asset7(%d)THUMB.jpg", n))); }

    TempDir dir;
    EnvScope env;
    std::unique_ptr<CCollectApp> app;
    WatchingUserInterface windows;
    ui::IUserInterface* previous = nullptr;
    // Not owned through a smart pointer, because wx windows are deleted through Destroy.
    wxFrame* frame = nullptr;
};

TEST_F(CreateThumbnailsTest, ShowsEachPictureInTheProgressDialog) {
    ASSERT_TRUE(imaging::CreateThumbnailsForAllImages(*app));
    ASSERT_EQ(windows.captions.size(), 1u);
    EXPECT_EQ(windows.captions[0], "Create Thumbnails for All Images");
    // One status per picture, in the order of their numbers and without the folder.
    EXPECT_EQ(windows.statuses,
              (std::vector<wxString>{"Asset7(1).jpg", "Asset7(2).jpg", "Asset7(3).jpg", "Asset7(4).jpg"}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(HasThumbnail(n)) << n;
    EXPECT_TRUE(frame->IsEnabled()); // the dialog gave the main window back
}

TEST_F(CreateThumbnailsTest, CancelStopsTheRun) {
    // The flag is set during the second step, after that picture's thumbnail is written, so 1 and
    // 2 exist and the run ends before 3. A cancelled run still returns true.
    windows.cancelAfter = 2;
    ASSERT_TRUE(imaging::CreateThumbnailsForAllImages(*app));
    EXPECT_TRUE(HasThumbnail(1));
    EXPECT_TRUE(HasThumbnail(2));
    EXPECT_FALSE(HasThumbnail(3));
    EXPECT_FALSE(HasThumbnail(4));
}

} // namespace
