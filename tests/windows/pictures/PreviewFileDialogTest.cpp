// The picture file dialog with preview on the display: the preview square draws the selected
// file fitted and never enlarged, the first selection after a folder change is not previewed,
// the check box hides and shows the preview, and the record cache's dialog input answers the
// chosen picture, nothing on Cancel, and a message for a file that holds no picture. Writes a
// screenshot of the dialog.
#include "widgets/pictures/PreviewFileDialog.h"
#include "core/app/AppCore.h"
#include "records/pictures/PictureLayout.h"
#include "windows/pictures/WxPictureInputs.h"
#include "tests/windows/pictures/PaneFixtures.h"
#include "tests/support/EnvScope.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

using namespace testing_support;

const wxColour kRed(220, 30, 30), kBlue(30, 30, 220), kGreen(30, 160, 30);

class PreviewFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
        env.Set("STOWLY_MACHINE_HIVE", dir.File("registry.machine"));
        frame = new wxFrame(nullptr, wxID_ANY, "Stowly", wxDefaultPosition, wxSize(400, 300));
        frame->Show();
        wxTheApp->SetTopWindow(frame);
        Pump();
    }
    void TearDown() override {
        frame->Destroy();
        Pump();
    }

    TempDir dir;
    EnvScope env;
    RecordingPrompts prompts;
    wxFrame* frame = nullptr;
};

TEST_F(PreviewFileDialogTest, PreviewSquareDrawsTheSelectionFittedAndFollowsItsRules) {
    const wxString small = dir.File("small.png");
    const wxString tall = dir.File("tall.png");
    const wxString broken = dir.File("broken.jpg");
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(50, 20, kRed), small));
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(400, 800, kBlue), tall));
    wxFFile(broken, "wb").Write(wxString("no picture"));

    CPreviewGraphic preview;
    CPreviewFileDialog dialog(&preview, frame, imaging::BuildPictureFilter(false), dir.Path());
    dialog.Show();
    Pump();
    const wxSize square = dialog.GetPreviewPanel()->GetClientSize();
    ASSERT_EQ(square, wxSize(102, 102));
    auto render = [&] { return RenderOffscreen(square, [&](wxDC& dc) { dialog.DrawPreviewSquare(dc); }); };

    // 50 x 20 at its own size in the middle of the 100 x 100 inside.
    dialog.OnFileNameChange(small);
    wxImage image = render();
    EXPECT_TRUE(Near(Pixel(image, 51, 51), kRed));
    EXPECT_TRUE(Near(Pixel(image, 27, 51), kRed));
    EXPECT_FALSE(Near(Pixel(image, 24, 51), kRed));
    EXPECT_FALSE(Near(Pixel(image, 51, 39), kRed));
    // 400 x 800 as 50 x 100, centred.
    dialog.OnFileNameChange(tall);
    EXPECT_EQ(preview.GetWidth(), 400);
    image = render();
    EXPECT_TRUE(Near(Pixel(image, 51, 3), kBlue));
    EXPECT_TRUE(Near(Pixel(image, 28, 51), kBlue));
    EXPECT_FALSE(Near(Pixel(image, 24, 51), kBlue));
    dialog.SetPath(tall);
    SaveClientAreaPng(dialog, "imaging-picture-file-dialog.png");

    // Unchecked: the frame stays empty; checked again: the last picture is back.
    dialog.OnPreviewClicked(false);
    EXPECT_FALSE(Near(Pixel(render(), 51, 51), kBlue));
    dialog.OnPreviewClicked(true);
    EXPECT_TRUE(Near(Pixel(render(), 51, 51), kBlue));

    // A folder change empties the preview and the next selection report is not previewed.
    dialog.OnFolderChange();
    EXPECT_FALSE(preview.HasPicture());
    dialog.OnFileNameChange(small);
    EXPECT_FALSE(preview.HasPicture());
    dialog.OnFileNameChange(small);
    EXPECT_TRUE(preview.HasPicture());

    // A file that does not decode leaves the square empty.
    dialog.OnFileNameChange(broken);
    EXPECT_FALSE(preview.HasPicture());
    EXPECT_EQ(InkPixels(render(), wxRect(2, 2, 98, 98)), 0);
    dialog.Hide();
}

TEST_F(PreviewFileDialogTest, PickImageFileAnswersThePictureOrNothing) {
    const wxString file = dir.File("pick.png");
    ASSERT_TRUE(imaging::SaveImageFile(SolidPicture(64, 48, kGreen), file));
    imaging::CWxPictureInputs inputs;
    wxSetWorkingDirectory(dir.Path());

    AnswerPictureDialog(file);
    std::unique_ptr<imaging::RecordImage> picked = inputs.PickImageFile();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetImage().GetSize(), wxSize(64, 48));
    EXPECT_EQ(wxGetCwd(), CAppCore::GetProgramFolder());

    wxSetWorkingDirectory(dir.Path());
    AnswerPictureDialog(wxString());
    EXPECT_EQ(inputs.PickImageFile(), nullptr);
    EXPECT_EQ(wxGetCwd(), CAppCore::GetProgramFolder());

    // A chosen file that holds no picture is refused with a message.
    const wxString broken = dir.File("broken.png");
    wxFFile(broken, "wb").Write(wxString("no picture"));
    AnswerPictureDialog(broken);
    EXPECT_EQ(inputs.PickImageFile(), nullptr);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.Find(broken), wxNOT_FOUND);
}

} // namespace
