// Turning and mirroring, the orientation steps, and the oracle: a JPEG with each EXIF
// orientation made by exiftool, put upright by the program and by ImageMagick's -auto-orient.
#include "records/pictures/ExifReader.h"
#include "records/pictures/PictureTransforms.h"
#include "tests/records/pictures/ExternalTools.h"
#include "tests/records/pictures/PictureFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using imaging::RecordImage;

const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);

// The colours of the four corners after the steps of each orientation applied to the quarter
// picture (top left, top right, bottom left, bottom right).
struct Corners {
    wxColour quarter[4];
};

void ExpectCorners(const wxImage& image, const Corners& expected, const std::string& what) {
    for (int q = 0; q < 4; ++q)
        EXPECT_TRUE(Near(QuarterColour(image, q), expected.quarter[q]))
            << what << ", corner " << q << ": " << Describe(QuarterColour(image, q)) << " expected "
            << Describe(expected.quarter[q]);
}

TEST(PictureTransformsTest, TurnAndMirror) {
    RecordImage picture(QuarterPicture(40, 20));
    ASSERT_TRUE(imaging::RotateImageRight(&picture));
    EXPECT_EQ(picture.GetWidth(), 20);
    EXPECT_EQ(picture.GetHeight(), 40);
    // A quarter turn clockwise brings the bottom left corner to the top left.
    ExpectCorners(picture.GetImage(), {{kBlue, kRed, kYellow, kGreen}}, "turned");

    RecordImage mirrored(QuarterPicture(40, 20));
    ASSERT_TRUE(imaging::MirrorImage(&mirrored));
    ExpectCorners(mirrored.GetImage(), {{kGreen, kRed, kYellow, kBlue}}, "mirrored");
}

TEST(PictureTransformsTest, FourTurnsGiveTheStartingPicture) {
    const wxImage start = QuarterPicture(7, 3);
    RecordImage picture(start);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(imaging::RotateImageRight(&picture));
    ASSERT_EQ(picture.GetWidth(), 7);
    ASSERT_EQ(picture.GetHeight(), 3);
    EXPECT_EQ(0, memcmp(picture.GetImage().GetData(), start.GetData(), 7 * 3 * 3));
}

TEST(PictureTransformsTest, EmptyPicturesAreRefused) {
    EXPECT_FALSE(imaging::RotateImageRight(nullptr));
    EXPECT_FALSE(imaging::MirrorImage(nullptr));
    RecordImage empty;
    EXPECT_FALSE(imaging::RotateImageRight(&empty));
    EXPECT_FALSE(imaging::MirrorImage(&empty));
    EXPECT_TRUE(empty.IsNull());
}

TEST(PictureTransformsTest, TransparentPartsTurnWhite) {
    wxImage image(2, 2);
    image.SetRGB(wxRect(0, 0, 2, 2), 0, 0, 0);
    image.InitAlpha();
    image.SetAlpha(0, 0, 0);
    const wxImage turned = imaging::RotateBitmapRight(image);
    EXPECT_FALSE(turned.HasAlpha());
    // The transparent top left pixel is now the top right one.
    EXPECT_EQ(turned.GetRed(1, 0), 255);
    EXPECT_EQ(turned.GetRed(0, 0), 0);
}

TEST(PictureTransformsTest, OrientationStepsOfA4x2Picture) {
    // 4 x 2: orientation 4 flips top to bottom and keeps the size; 5 gives 2 x 4.
    RecordImage four(QuarterPicture(4, 2));
    ASSERT_TRUE(imaging::ApplyExifOrientation(four, 4));
    EXPECT_EQ(four.GetWidth(), 4);
    EXPECT_EQ(four.GetHeight(), 2);
    ExpectCorners(four.GetImage(), {{kBlue, kYellow, kRed, kGreen}}, "orientation 4");

    RecordImage five(QuarterPicture(4, 2));
    ASSERT_TRUE(imaging::ApplyExifOrientation(five, 5));
    EXPECT_EQ(five.GetWidth(), 2);
    EXPECT_EQ(five.GetHeight(), 4);

    for (int none : {0, 1, 9, -3}) {
        RecordImage same(QuarterPicture(4, 2));
        EXPECT_TRUE(imaging::ApplyExifOrientation(same, none));
        ExpectCorners(same.GetImage(), {{kRed, kGreen, kBlue, kYellow}}, "orientation " + std::to_string(none));
    }
}

// exiftool writes each orientation into a quarter JPEG; the program's upright picture and
// ImageMagick's agree in size and corner colours.
TEST(PictureTransformsTest, UprightPicturesMatchImageMagick) {
    for (const char* tool : {"exiftool", "convert"})
        if (!HasTool(tool))
            GTEST_SKIP() << MissingToolMessage(tool);
    TempDir dir;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string what = "orientation " + std::to_string(orientation);
        const wxString jpeg = dir.File(wxString::Format("o%d.jpg", orientation));
        const wxString reference = dir.File(wxString::Format("o%d.png", orientation));
        ASSERT_TRUE(WriteQuarterPicture(jpeg, 64, 32)) << what;
        ASSERT_TRUE(SetExifOrientation(jpeg, orientation)) << what;
        ASSERT_TRUE(AutoOrient(jpeg, reference)) << what;
        ASSERT_EQ(imaging::ReadExifOrientation(jpeg), orientation) << what;

        RecordImage picture;
        ASSERT_TRUE(picture.Load(jpeg)) << what;
        ASSERT_TRUE(imaging::ApplyExifOrientation(picture, imaging::ReadExifOrientation(jpeg))) << what;
        const wxImage expected = imaging::LoadImageFile(reference);
        ASSERT_TRUE(expected.IsOk()) << what;
        ASSERT_EQ(picture.GetWidth(), expected.GetWidth()) << what;
        ASSERT_EQ(picture.GetHeight(), expected.GetHeight()) << what;
        ExpectCorners(picture.GetImage(),
                      {{QuarterColour(expected, 0), QuarterColour(expected, 1), QuarterColour(expected, 2),
                        QuarterColour(expected, 3)}},
                      what);
    }
}

} // namespace
