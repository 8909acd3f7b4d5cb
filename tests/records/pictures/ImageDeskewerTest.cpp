// The image analysis module: the pixel buffer operations as tables of small cases, and the
// skew search and the crop on pictures of bright bars.
#include "records/pictures/ImageDeskewer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using imaging::LineSegment;
using imaging::PixelBuffer;

PixelBuffer BufferOf(int width, int height, std::initializer_list<std::uint32_t> pixels) {
    PixelBuffer buffer;
    buffer.Create(width, height);
    int i = 0;
    for (std::uint32_t p : pixels) {
        buffer.Set(i % width, i / width, p);
        ++i;
    }
    return buffer;
}

std::vector<std::uint32_t> PixelsOf(const PixelBuffer& buffer) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < buffer.Height(); ++y)
        for (int x = 0; x < buffer.Width(); ++x)
            pixels.push_back(buffer.At(x, y));
    return pixels;
}

// White horizontal bars on black: `bars` bars 8 pixels tall, 8 apart, between the margins.
wxImage BarsPicture(int width, int height, int margin, int bars) {
    wxImage image(width, height); // black
    for (int b = 0; b < bars; ++b)
        image.SetRGB(wxRect(margin, margin + 16 * b, width - 2 * margin, 8), 255, 255, 255);
    return image;
}

TEST(ImageDeskewerTest, CreatingBuffers) {
    struct Row {
        int w, h;
        bool ok;
        int width;
        std::size_t bytes;
    };
    for (const Row& r : std::initializer_list<Row>{{3, 2, true, 3, 24},
                                                   {0, 5, true, 0, 0},
                                                   {4, -1, true, 0, 0},
                                                   {0x8000, 0x8000, false, 0, 0}}) { // 0x40000000 pixels
        PixelBuffer buffer;
        EXPECT_EQ(buffer.Create(r.w, r.h), r.ok) << r.w << "x" << r.h;
        EXPECT_EQ(buffer.Width(), r.width) << r.w << "x" << r.h;
        EXPECT_EQ(buffer.ByteSize(), r.bytes) << r.w << "x" << r.h;
        EXPECT_EQ(buffer.IsEmpty(), r.bytes == 0) << r.w << "x" << r.h;
    }
    PixelBuffer three;
    three.Create(3, 2);
    EXPECT_EQ(three.BytesPerRow(), 12);
}

TEST(ImageDeskewerTest, SizeChanges) {
    const PixelBuffer two = BufferOf(2, 1, {0x11, 0x22});
    PixelBuffer target;
    target.Enlarge(two, 2);
    EXPECT_EQ(PixelsOf(target), (std::vector<std::uint32_t>{0x11, 0x11, 0x22, 0x22, 0x11, 0x11, 0x22, 0x22}));

    // Each byte of the half-size pixel is the sum of the four bytes shifted right by 2.
    const PixelBuffer block = BufferOf(2, 2, {0x04080C10, 0x04080C10, 0x00000000, 0x0C0C0C0C});
    target.HalveSize(block, 2);
    EXPECT_EQ(PixelsOf(target), (std::vector<std::uint32_t>{0x0507090B}));
    target.HalveSize(BufferOf(3, 2, {1, 2, 3, 4, 5, 6}), 2);
    EXPECT_TRUE(target.IsEmpty()); // odd width
    target.HalveSize(block, 3);
    EXPECT_TRUE(target.IsEmpty()); // only factor 2

    const PixelBuffer grid = BufferOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    target.Crop(grid, 1, 1, 3, 3);
    EXPECT_EQ(PixelsOf(target), (std::vector<std::uint32_t>{5, 6, 8, 9}));
    for (auto [x0, y0, x1, y1] : {std::tuple{0, 0, 4, 3}, {-1, 0, 2, 2}, {2, 2, 2, 3}}) {
        target.Crop(grid, x0, y0, x1, y1);
        EXPECT_TRUE(target.IsEmpty()) << x0 << "," << y0 << "," << x1 << "," << y1;
    }
    PixelBuffer empty;
    target.Enlarge(empty, 2);
    EXPECT_TRUE(target.IsEmpty());
    target.Copy(grid);
    EXPECT_EQ(PixelsOf(target), PixelsOf(grid));
}

TEST(ImageDeskewerTest, BinariseAtTheMeanBrightness) {
    // Brightness: the sum of the four bytes shifted right by 2 (white 191); the mean here is 95.
    PixelBuffer target;
    target.Binarize(BufferOf(2, 2, {0x00FFFFFF, 0x00FFFFFF, 0, 0}));
    EXPECT_EQ(PixelsOf(target), (std::vector<std::uint32_t>{0x00FFFFFF, 0x00FFFFFF, 0, 0}));
    // One grey picture is all at the threshold: all white.
    target.Binarize(BufferOf(2, 1, {0x00404040, 0x00404040}));
    EXPECT_EQ(PixelsOf(target), (std::vector<std::uint32_t>{0x00FFFFFF, 0x00FFFFFF}));
    target.Binarize(PixelBuffer());
    EXPECT_TRUE(target.IsEmpty());
}

TEST(ImageDeskewerTest, Rotations) {
    const PixelBuffer grid = BufferOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    PixelBuffer target;
    target.Rotate(grid, 1, 1, 0);
    EXPECT_EQ(PixelsOf(target), PixelsOf(grid));
    // A quarter turn about the middle: target (x, y) takes source (2 - y, x).
    target.Rotate(grid, 1, 1, 90);
    EXPECT_EQ(PixelsOf(target), (std::vector<std::uint32_t>{3, 6, 9, 2, 5, 8, 1, 4, 7}));
    // About a corner most of the picture comes from outside it: black. Positions are truncated
    // toward zero, so -0.5 still reads column and row 0.
    target.Rotate(grid, 0, 0, 180);
    EXPECT_EQ(PixelsOf(target), (std::vector<std::uint32_t>{1, 1, 0, 1, 1, 0, 0, 0, 0}));
    target.RotateSmooth(grid, 1, 1, 0);
    EXPECT_EQ(PixelsOf(target), PixelsOf(grid));
}

TEST(ImageDeskewerTest, LoadingKeepsTheBottomRowFirst) {
    wxImage image(2, 2);
    image.SetRGB(0, 1, 0x12, 0x34, 0x56); // bottom left
    PixelBuffer buffer;
    ASSERT_TRUE(buffer.LoadFromBitmap(image));
    EXPECT_EQ(buffer.At(0, 0), 0x00123456u);
    wxImage out(2, 2);
    ASSERT_TRUE(buffer.WriteToBitmap(out));
    EXPECT_EQ(out.GetRed(0, 1), 0x12);
    wxImage wrong(3, 2);
    EXPECT_FALSE(buffer.WriteToBitmap(wrong));
    EXPECT_FALSE(buffer.LoadFromBitmap(wxImage()));
}

TEST(ImageDeskewerTest, SegmentsAndBitmapsLike) {
    const LineSegment segment{0, 0, 3, 4};
    EXPECT_DOUBLE_EQ(segment.Length(), 5);
    EXPECT_DOUBLE_EQ(segment.MiddleX(), 1.5);
    const wxImage image(10, 8);
    EXPECT_EQ(imaging::CreateBitmapLike(image).GetSize(), wxSize(10, 8));
    EXPECT_EQ(imaging::CreateBitmapLike(image, 2, 1, 5, 7).GetSize(), wxSize(3, 6));
    EXPECT_FALSE(imaging::CreateBitmapLike(image, 5, 1, 5, 7).IsOk());
    EXPECT_FALSE(imaging::CreateBitmapLike(image, 0, 7, 5, 2).IsOk());
    EXPECT_EQ(imaging::CopyBitmap(BarsPicture(30, 30, 2, 1)).GetRed(5, 5), 255);
}

// Black and white pixels in turn: no run of bright pixels is 6 long.
wxImage Checkerboard(int width, int height) {
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = (y % 2); x < width; x += 2)
            image.SetRGB(x, y, 255, 255, 255);
    return image;
}

TEST(ImageDeskewerTest, APictureWithoutBrightRunsHasNoSkew) {
    PixelBuffer dark, binary;
    dark.LoadFromBitmap(Checkerboard(60, 40));
    binary.Binarize(dark);
    std::vector<LineSegment> segments;
    for (double degrees : {-45.0, 0.0, 30.0, 60.0, 89.0})
        EXPECT_EQ(binary.ScoreAngle(degrees, segments), PixelBuffer::kNoScore) << degrees;
    double cx = 5, cy = 5, degrees = 5;
    binary.FindSkew(cx, cy, degrees);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(degrees, 0);
    EXPECT_FALSE(imaging::CropBitmapToContent(Checkerboard(60, 40)).IsOk());
    const wxImage same = imaging::DeskewBitmap(Checkerboard(60, 40));
    EXPECT_EQ(same.GetSize(), wxSize(60, 40));
    // A uniform picture is all at its threshold, so it binarises to all white.
    binary.Binarize(BufferOf(2, 1, {0, 0}));
    EXPECT_EQ(binary.At(1, 0), PixelBuffer::kWhite);
}

TEST(ImageDeskewerTest, StraightBarsNeedNoTurnAndCropToTheirBox) {
    const wxImage bars = BarsPicture(160, 120, 24, 5);
    PixelBuffer loaded, binary;
    ASSERT_TRUE(loaded.LoadFromBitmap(bars));
    binary.Binarize(loaded);
    std::vector<LineSegment> segments;
    EXPECT_GT(binary.ScoreAngle(0, segments), PixelBuffer::kNoScore);
    EXPECT_GT(segments.size(), 3u);
    double cx = 0, cy = 0, degrees = 99;
    binary.FindSkew(cx, cy, degrees);
    EXPECT_LT(std::abs(degrees), 1.0) << degrees;
    EXPECT_GT(cx, 24);
    EXPECT_LT(cx, 136);

    const wxImage cropped = imaging::CropBitmapToContent(bars);
    ASSERT_TRUE(cropped.IsOk());
    EXPECT_LT(cropped.GetWidth(), 160);
    EXPECT_LT(cropped.GetHeight(), 120);
    EXPECT_GE(cropped.GetWidth(), 100);
}

TEST(ImageDeskewerTest, TurnedBarsAreFoundAndStraightened) {
    PixelBuffer straight, turned, binary;
    ASSERT_TRUE(straight.LoadFromBitmap(BarsPicture(200, 160, 40, 5)));
    for (double turn : {-6.0, 5.0}) {
        turned.Rotate(straight, 100, 80, turn);
        binary.Binarize(turned);
        double cx = 0, cy = 0, degrees = 0;
        binary.FindSkew(cx, cy, degrees);
        // The angle found turns the bars back, about a centre in their middle.
        EXPECT_NEAR(degrees, -turn, 1.0) << turn;
        EXPECT_NEAR(cx, 100, 10) << turn;
        EXPECT_NEAR(cy, 80, 10) << turn;

        // The whole path on the picture: the straightened picture needs no further turn.
        wxImage picture(200, 160);
        ASSERT_TRUE(turned.WriteToBitmap(picture));
        PixelBuffer fixed;
        ASSERT_TRUE(fixed.LoadFromBitmap(imaging::DeskewBitmap(picture)));
        binary.Binarize(fixed);
        binary.FindSkew(cx, cy, degrees);
        EXPECT_NEAR(degrees, 0, 1.0) << turn;
    }
}

} // namespace
