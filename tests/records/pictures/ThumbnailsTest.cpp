// Thumbnail sizes and names, and writing the thumbnails of a whole picture folder.
#include "records/pictures/RecordImage.h"
#include "records/pictures/Thumbnails.h"
#include "tests/records/pictures/PictureFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>

namespace {

using namespace testing_support;

// Checks how thumbnail sizes and names are worked out, then writes thumbnails for single pictures
// and for whole folders in temporary directories. The folder tests pass in a progress object that
// records the calls it gets and can ask for cancellation after a chosen number of steps. Results
// are judged by the files found on disk and by those recorded calls.
TEST(ThumbnailsTest, Sizes) {
    struct Row {
        int w, h, tw, th;
    };
    // The longer side becomes 150 and the other follows in proportion, with fractions cut off: 600
    // * 150 / 800 = 112.5 gives 112. For 3000 x 1 the result would be 0.05, so it is raised to 1.
    // A side of zero or less gives 0 x 0.
    for (const Row& r : std::initializer_list<Row>{{800, 600, 150, 112},
                                                   {600, 800, 112, 150},
                                                   {500, 500, 150, 150},
                                                   {100, 50, 150, 75},
                                                   {10, 20, 75, 150},
                                                   {3000, 1, 150, 1}, // a sliver keeps one pixel
                                                   {0, 10, 0, 0},
                                                   {10, -1, 0, 0}}) {
        const wxSize size = imaging::ThumbnailSizeFor(r.w, r.h);
        EXPECT_EQ(size.x, r.tw) << r.w << "x" << r.h;
        EXPECT_EQ(size.y, r.th) << r.w << "x" << r.h;
    }
}

TEST(ThumbnailsTest, Names) {
    EXPECT_EQ(imaging::ThumbnailPathOf("/p/Asset57(3).jpg"), "/p/Asset57(3)THUMB.jpg");
    // The ending is replaced whatever its case, and the new one is always lower case.
    EXPECT_EQ(imaging::ThumbnailPathOf("/p/x.JPG"), "/p/xTHUMB.jpg");
}

TEST(ThumbnailsTest, WritesAThumbnailBesideThePicture) {
    TempDir dir;
    const wxString picture = dir.File("Asset57(3).jpg");
    ASSERT_TRUE(WriteQuarterPicture(picture, 800, 600));
    ASSERT_TRUE(imaging::CreateThumbnail(picture));
    const wxImage thumbnail = imaging::LoadImageFile(dir.File("Asset57(3)THUMB.jpg"));
    ASSERT_TRUE(thumbnail.IsOk());
    EXPECT_EQ(thumbnail.GetWidth(), 150);
    EXPECT_EQ(thumbnail.GetHeight(), 112);
    // A small picture is enlarged by the same rule.
    ASSERT_TRUE(WriteQuarterPicture(picture, 100, 50));
    // The second call overwrites the first thumbnail: its height goes from 112 to 50 * 150 / 100 =
    // 75.
    ASSERT_TRUE(imaging::CreateThumbnail(picture));
    EXPECT_EQ(imaging::LoadImageFile(dir.File("Asset57(3)THUMB.jpg")).GetHeight(), 75);
}

TEST(ThumbnailsTest, AnUnreadablePictureGivesNoThumbnail) {
    TempDir dir;
    const wxString picture = dir.File("Asset1(1).jpg");
    // The temporary wxFile closes here, so the picture code finds the complete text.
    wxFile(picture, wxFile::write).Write("not a picture");
    EXPECT_FALSE(imaging::CreateThumbnail(picture));
    EXPECT_FALSE(wxFileExists(dir.File("Asset1(1)THUMB.jpg")));
    EXPECT_FALSE(imaging::CreateThumbnail(dir.File("missing.jpg")));
}

class RecordingProgress : public ui::IProgress {
public:
    void SetStatus(const wxString& text) override { statuses.push_back(text); }
    void SetRange(int, int upper) override { range = upper; }
    int SetStep(int) override { return 1; }
    int SetPos(int) override { return 0; }
    int OffsetPos(int) override { return 0; }
    // Cancellation is raised by the step itself, so IsCancelled turns true once cancelAfter files
    // are done. The default of -1 never equals the count, which starts at 0 and only grows.
    int StepIt() override {
        ++steps;
        if (steps == cancelAfter)
            cancelled = true;
        return steps;
    }
    bool IsCancelled() const override { return cancelled; }
    bool IsWindowAlive() const override { return true; }

    std::vector<wxString> statuses;
    int range = -1;
    int steps = 0;
    int cancelAfter = -1;
    bool cancelled = false;
};

TEST(ThumbnailsTest, AllThumbnailsOfAFolder) {
    TempDir dir;
    for (const char* name : {"Asset1(1).jpg", "Asset1(1)THUMB.jpg", "Asset1(2)thumb.jpg", "Category2(1).jpg", "x.JPG"})
        ASSERT_TRUE(WriteQuarterPicture(dir.File(name), 30, 20)) << name;
    // A folder with a picture's ending and a text file must both be passed over.
    wxMkdir(dir.File("sub.jpg"));
    wxFile(dir.File("notes.txt"), wxFile::write).Write("x");

    RecordingProgress progress;
    ASSERT_TRUE(imaging::CreateAllThumbnails(dir.Path(), &progress));
    // The case-sensitive test takes "thumb" for a picture of its own.
    for (const char* name : {"Asset1(1)THUMB.jpg", "Asset1(2)thumbTHUMB.jpg", "Category2(1)THUMB.jpg", "xTHUMB.jpg"})
        EXPECT_TRUE(wxFileExists(dir.File(name))) << name;
    EXPECT_FALSE(wxFileExists(dir.File("Asset1(1)THUMBTHUMB.jpg")));
    // Of the seven entries, the THUMB file, the folder and the text file drop out. The range is
    // therefore known before the first step and equals the number of steps.
    EXPECT_EQ(progress.range, 4);
    EXPECT_EQ(progress.steps, 4);
    ASSERT_EQ(progress.statuses.size(), 4u);
    // The status is the bare file name, and the first one shown is the first in name order.
    EXPECT_EQ(progress.statuses[0], "Asset1(1).jpg");
}

TEST(ThumbnailsTest, CancelStopsAfterTheCurrentFile) {
    TempDir dir;
    for (const char* name : {"A(1).jpg", "B(1).jpg", "C(1).jpg"})
        ASSERT_TRUE(WriteQuarterPicture(dir.File(name), 30, 20));
    RecordingProgress progress;
    progress.cancelAfter = 1;
    // A cancelled run still answers true, so the caller can't tell it from a complete one by the
    // result. The two checks below also rely on A being handled before B.
    EXPECT_TRUE(imaging::CreateAllThumbnails(dir.Path(), &progress));
    EXPECT_TRUE(wxFileExists(dir.File("A(1)THUMB.jpg")));
    EXPECT_FALSE(wxFileExists(dir.File("B(1)THUMB.jpg")));
}

TEST(ThumbnailsTest, AFolderWithoutPicturesAnswersFalse) {
    TempDir dir;
    // The progress object may be left out. A folder without pictures and a missing folder give the
    // same answer.
    EXPECT_FALSE(imaging::CreateAllThumbnails(dir.Path()));
    EXPECT_FALSE(imaging::CreateAllThumbnails(dir.File("missing")));
    EXPECT_FALSE(imaging::CreateAllThumbnails(""));
}

} // namespace
