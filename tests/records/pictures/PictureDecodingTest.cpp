// Pictures from outside: crafted files (tests/fixtures/hostile, made by its script) are refused
// with a message that says why, before any decoder of their kind runs, and within a bounded
// amount of memory; real JPEG, PNG and BMP pictures decode, whatever their name when it claims
// no other kind.
#include "records/pictures/PictureDecoding.h"
#include "records/pictures/PackedDib.h"
#include "records/pictures/RecordImage.h"

#include "tests/support/MemoryBound.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

wxString Fixture(const char* name) {
    return wxString(STOWLY_HOSTILE_FIXTURES) + "/" + name;
}

// "<width>x<height>" or "refused: <message>", from a child that may use 1 GB of address space.
testing_support::BoundedRun DecodeBounded(const wxString& path) {
    return testing_support::RunWithinMemory(size_t(1) << 30, [&] {
        wxString error;
        const wxImage image = imaging::DecodePictureFile(path, &error);
        if (image.IsOk())
            return std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
        return "refused: " + error.utf8_string();
    });
}

} // namespace

TEST(PictureDecoding, CraftedFilesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"gif-named.jpg", "its name says a JPEG picture, but it holds a GIF picture"},
        {"png-named.jpg", "its name says a JPEG picture, but it holds a PNG picture"},
        {"huge.png", "it is 20000 x 20000 pixels, more than the 100 megapixels Stowly reads"},
        {"huge-frame.gif", "its picture is larger than the 100 megapixels Stowly reads"},
        {"cut.gif", "its GIF data is damaged"},
        {"rle8.bmp", "the picture's compression is not supported"},
        {"empty.pnm", "it is no JPEG, PNG or BMP picture"},
        {"huge.iff", "it is no JPEG, PNG or BMP picture"},
        {"cut.jpg", "its JPEG header is damaged"},
    };
    for (const auto& [file, reason] : cases) {
        const wxString path = Fixture(file);
        const testing_support::BoundedRun run = DecodeBounded(path);
        ASSERT_TRUE(run.finished) << file << ": the decoder did not come back";
        EXPECT_EQ(run.answer, "refused: " + (path + " cannot be shown: ").utf8_string() + reason + ".")
            << file;
        // The loader of the picture code refuses them the same way, without a message.
        EXPECT_FALSE(imaging::LoadImageFile(path).IsOk()) << file;
    }
}

TEST(PictureDecoding, RealPicturesDecodeByTheirContent) {
    testing_support::TempDir dir;
    wxImage picture(6, 4);
    picture.SetRGB(wxRect(0, 0, 6, 4), 200, 40, 10);
    ASSERT_TRUE(imaging::SaveImageFile(picture, dir.File("a.jpg")));
    ASSERT_TRUE(imaging::SaveImageFile(picture, dir.File("a.png")));
    ASSERT_TRUE(imaging::WriteDibToFile(dir.File("a.bmp"), imaging::DibFromImage(picture)));
    // Names that claim no kind: a downloaded picture without an extension, a temporary file.
    ASSERT_TRUE(wxCopyFile(dir.File("a.png"), dir.File("productimage")));
    ASSERT_TRUE(wxCopyFile(dir.File("a.jpg"), dir.File("snapshot.tmp")));
    ASSERT_TRUE(wxCopyFile(dir.File("a.jpg"), dir.File("UPPER.JPEG")));
    for (const char* name : {"a.jpg", "a.png", "a.bmp", "productimage", "snapshot.tmp", "UPPER.JPEG"}) {
        wxString error;
        const wxImage image = imaging::DecodePictureFile(dir.File(name), &error);
        ASSERT_TRUE(image.IsOk()) << name << ": " << error;
        EXPECT_EQ(image.GetWidth(), 6) << name;
        EXPECT_EQ(image.GetHeight(), 4) << name;
        EXPECT_NEAR(image.GetRed(3, 2), 200, 8) << name;
    }
    // A GIF through its own decoder.
    wxString error;
    const wxImage gif = imaging::DecodePictureFile(Fixture("picture.gif"), &error);
    ASSERT_TRUE(gif.IsOk()) << error;
    EXPECT_EQ(gif.GetWidth(), 1);
    EXPECT_EQ(gif.GetRed(0, 0), 255);
    EXPECT_FALSE(imaging::DecodePictureFile(dir.File("missing.jpg"), &error).IsOk());
    EXPECT_EQ(error, dir.File("missing.jpg") + " cannot be found.");
}

TEST(PictureDecoding, TheHeaderGivesTheKindAndSize) {
    const struct {
        std::vector<std::uint8_t> bytes;
        imaging::PictureKind kind;
        std::uint32_t width, height;
    } cases[] = {
        // A JPEG with an APP0 segment, then a baseline frame header of 640 x 480.
        {{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
          0x0B, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x01, 0x01, 0x11, 0x00},
         imaging::PictureKind::Jpeg,
         640,
         480},
        // Fill bytes before a progressive frame header of 3 x 2.
        {{0xFF, 0xD8, 0xFF, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x03, 0x01, 0x01, 0x11, 0x00},
         imaging::PictureKind::Jpeg,
         3,
         2},
    };
    for (const auto& c : cases) {
        imaging::PictureHeader header;
        wxString reason;
        ASSERT_TRUE(imaging::ReadPictureHeader(c.bytes.data(), c.bytes.size(), header, reason)) << reason;
        EXPECT_EQ(header.kind, c.kind);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
    }
    EXPECT_EQ(imaging::PictureKindOfName("/x/Asset12(1).jpg"), imaging::PictureKind::Jpeg);
    EXPECT_EQ(imaging::PictureKindOfName("/x/scan.TIF"), imaging::PictureKind::Other);
    EXPECT_EQ(imaging::PictureKindOfName("/x/productimage"), imaging::PictureKind::Unknown);
}
