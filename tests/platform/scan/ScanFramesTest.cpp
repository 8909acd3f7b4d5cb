/*
 * Feeds hand-made frames to ScanImageBuilder and compares the picture it gives, with no scanner or
 * SANE involved. Each case is a row of a table: its frames go in order through AddFrame, and after
 * the last one the builder must be complete and TakeImage gives the picture to compare. A second
 * table holds layouts that AddFrame has to refuse with an error text.
 */
#include "platform/scan/ScanFrames.h"

#include <gtest/gtest.h>

using scan::FrameFormat;
using scan::FrameKind;
using scan::ScanImageBuilder;

namespace {

struct Pixel {
    int x, y;
    unsigned char r, g, b;
};

// A frame format reads as kind, bytes a line, pixels a line, lines, bits a sample, last frame. In
// the padded grey case a line takes 4 bytes for 3 pixels, so pixel (1, 1) is byte 1 * 4 + 1 = 5,
// which is 50, and the 99s must never show.
struct FrameCase {
    const char* name;
    std::vector<std::pair<FrameFormat, std::vector<std::uint8_t>>> frames;
    int width, height;
    std::vector<Pixel> pixels;
};

// 0x1234 becomes the bytes 34 12 on a little-endian host and 12 34 on a big-endian one, so the
// expected high byte 0x12 holds on both.
std::vector<std::uint8_t> Words16(std::initializer_list<std::uint16_t> values) {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t v : values) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v); // host byte order, as SANE sends
        bytes.insert(bytes.end(), p, p + 2);
    }
    return bytes;
}

} // namespace

TEST(ScanFramesTest, FramesOfEveryLayoutBecomeTheirPicture) {
    // With -1 lines the height comes from the data: 5 bytes at 2 a line give 2 whole lines, and
    // the fifth byte is dropped.
    const std::vector<FrameCase> cases = {
        {"grey 8 bits, padded lines",
         {{{FrameKind::Gray, 4, 3, 2, 8, true}, {10, 20, 30, 99, 40, 50, 60, 99}}},
         3,
         2,
         {{0, 0, 10, 10, 10}, {2, 0, 30, 30, 30}, {1, 1, 50, 50, 50}}},
        {"grey 16 bits keeps the high byte",
         {{{FrameKind::Gray, 4, 2, 1, 16, true}, Words16({0x1234, 0xFF01})}},
         2,
         1,
         {{0, 0, 0x12, 0x12, 0x12}, {1, 0, 0xFF, 0xFF, 0xFF}}},
        {"line art: a set bit is black",
         {{{FrameKind::Gray, 1, 8, 1, 1, true}, {0b10100000}}},
         8,
         1,
         {{0, 0, 0, 0, 0}, {1, 0, 255, 255, 255}, {2, 0, 0, 0, 0}, {7, 0, 255, 255, 255}}},
        {"colour 8 bits",
         {{{FrameKind::Rgb, 6, 2, 1, 8, true}, {1, 2, 3, 4, 5, 6}}},
         2,
         1,
         {{0, 0, 1, 2, 3}, {1, 0, 4, 5, 6}}},
        {"colour 16 bits",
         {{{FrameKind::Rgb, 6, 1, 1, 16, true}, Words16({0xAA00, 0xBB00, 0xCC00})}},
         1,
         1,
         {{0, 0, 0xAA, 0xBB, 0xCC}}},
        {"three passes make one colour picture",
         {{{FrameKind::Red, 2, 2, 1, 8, false}, {200, 10}},
          {{FrameKind::Green, 2, 2, 1, 8, false}, {100, 20}},
          {{FrameKind::Blue, 2, 2, 1, 8, true}, {50, 30}}},
         2,
         1,
         {{0, 0, 200, 100, 50}, {1, 0, 10, 20, 30}}},
        {"hand scanner: length known at the end, a partial line dropped",
         {{{FrameKind::Gray, 2, 2, -1, 8, true}, {1, 2, 3, 4, 5}}},
         2,
         2,
         {{0, 1, 3, 3, 3}, {1, 1, 4, 4, 4}}},
    };
    for (const FrameCase& c : cases) {
        ScanImageBuilder builder;
        wxString error;
        for (const auto& [format, bytes] : c.frames)
            ASSERT_TRUE(builder.AddFrame(format, bytes, error)) << c.name << ": " << error;
        EXPECT_TRUE(builder.IsComplete()) << c.name;
        const wxImage image = builder.TakeImage();
        ASSERT_TRUE(image.IsOk()) << c.name;
        EXPECT_EQ(image.GetWidth(), c.width) << c.name;
        EXPECT_EQ(image.GetHeight(), c.height) << c.name;
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(image.GetRed(p.x, p.y), p.r) << c.name << " at " << p.x << "," << p.y;
            EXPECT_EQ(image.GetGreen(p.x, p.y), p.g) << c.name << " at " << p.x << "," << p.y;
            EXPECT_EQ(image.GetBlue(p.x, p.y), p.b) << c.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST(ScanFramesTest, LayoutsThatCannotBeReadAreRefused) {
    struct Bad {
        const char* name;
        std::vector<std::pair<FrameFormat, std::vector<std::uint8_t>>> frames;
    };
    // Two RGB pixels of 8 bits need 6 bytes, so a line of 5 is too short.
    const std::vector<Bad> cases = {
        {"4 bits a sample", {{{FrameKind::Gray, 2, 4, 1, 4, true}, {0, 0}}}},
        {"lines shorter than their pixels", {{{FrameKind::Rgb, 5, 2, 1, 8, true}, {0, 0, 0, 0, 0}}}},
        {"no pixels", {{{FrameKind::Gray, 2, 0, 1, 8, true}, {0, 0}}}},
        {"passes of different sizes",
         {{{FrameKind::Red, 2, 2, 1, 8, false}, {1, 2}}, {{FrameKind::Green, 3, 3, 1, 8, false}, {1, 2, 3}}}},
    };
    for (const Bad& c : cases) {
        ScanImageBuilder builder;
        wxString error;
        bool accepted = true;
        // Once a frame is refused, && keeps the later ones from the builder, so `error` stays that
        // of the refusal. The red pass alone is valid; the green one differs in size.
        for (const auto& [format, bytes] : c.frames)
            accepted = accepted && builder.AddFrame(format, bytes, error);
        EXPECT_FALSE(accepted) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
