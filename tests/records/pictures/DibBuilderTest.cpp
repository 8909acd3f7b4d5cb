// The DIB builder (depth, row bytes and colour table by the colour count) and the 3-3-2
// dithering of 24-bit rows, as tables.
#include "records/pictures/DibBuilder.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using imaging::CDibBuilder;
using imaging::DibSourceColour;

// Colour i is the grey of level i, so a table entry shows its own index. The levels are bytes, so
// more than 256 colours would repeat.
std::vector<DibSourceColour> Greys(int count) {
    std::vector<DibSourceColour> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(
            {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0xAA});
    return colours;
}

// Puts four bytes together, lowest first, as a DIB header stores them. The cast on the top byte
// keeps the shift unsigned, as a value of 128 or more would otherwise reach the sign bit of an
// int.
std::uint32_t HeaderField(const imaging::PackedDib& header, std::size_t at) {
    return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | std::uint32_t(header[at + 3]) << 24;
}

TEST(DibBuilderTest, DepthAndTableFollowTheColourCount) {
    struct Case {
        // Zero stands for 256 colours in Create but for 24 bits without a table in CreateEx.
        std::uint16_t count;
        bool ex;
        unsigned bits;
        // Rows are filled up to a multiple of four bytes: ten pixels of 4 bits take 5 bytes and
        // become 8, ten of 24 bits take 30 and become 32.
        std::uint32_t rowBytes; // of a row of 10 pixels
        // Stays 0 when the table has every colour that the depth can hold, and at 24 bits, where
        // there is no table.
        std::uint32_t usedColours;
        std::size_t tableEntries;
        std::size_t paletteEntries;
    };
    for (const Case& c : std::initializer_list<Case>{
             {2, false, 1, 4, 0, 2, 2},
             {4, false, 4, 8, 4, 4, 4}, // fewer colours than 4 bits hold: the count is stated
             {16, false, 4, 8, 0, 16, 16},
             {200, false, 8, 12, 200, 200, 200},
             {0, false, 8, 12, 0, 256, 256},
             {16, true, 4, 8, 0, 16, 16},
             {0, true, 24, 32, 0, 0, 256}, // 24 bits: no table, a palette of 256 entries
         }) {
        RecordingPrompts prompts;
        CDibBuilder builder;
        const auto which = std::to_string(c.count) + (c.ex ? " (Ex)" : "");
        const bool built = c.ex ? builder.CreateEx(10, 3, c.count, 99, Greys(256))
                                : builder.Create(10, 3, c.count, 99, Greys(256));
        ASSERT_TRUE(built) << which;
        EXPECT_EQ(builder.GetBitCount(), c.bits) << which;
        EXPECT_EQ(builder.GetRowBytes(), c.rowBytes) << which;
        // Offset 32 of the header holds the number of colours used, offset 20 the image size.
        EXPECT_EQ(HeaderField(builder.GetHeader(), 32), c.usedColours) << which;
        EXPECT_EQ(HeaderField(builder.GetHeader(), 20), c.rowBytes * 3) << which << ": image size";
        // A header of 40 bytes and four bytes for each table entry: 1064 bytes with 256 colours.
        EXPECT_EQ(builder.GetHeader().size(), 40 + 4 * c.tableEntries) << which;
        EXPECT_EQ(builder.GetPalette().size(), c.paletteEntries) << which;
        EXPECT_EQ(builder.GetBits().size(), c.rowBytes * 3) << which;
        // The wait cursor must be taken back by the time the build returns.
        EXPECT_EQ(prompts.waitCursorDepth, 0) << which;
        // What it builds is a DIB that reads back, its table within the block.
        const wxImage image = imaging::CreateBitmapFromDib(builder.GetDib());
        ASSERT_TRUE(image.IsOk()) << which;
        EXPECT_EQ(image.GetSize(), wxSize(10, 3)) << which;
        if (c.tableEntries > 1) {
            // The first byte of an entry is its blue, and colour 1 is a grey of level 1, so a
            // table shifted by one entry or one byte would show here.
            EXPECT_EQ(builder.GetHeader()[40 + 4 * 1], 1) << which << ": colour 1 in the table";
        }
    }
}

TEST(DibBuilderTest, RefusedBuilds) {
    RecordingPrompts prompts;
    CDibBuilder builder;
    // More colours than 8 bits can index: refused without a message.
    EXPECT_FALSE(builder.Create(10, 10, 300, 0, Greys(256)));
    EXPECT_TRUE(prompts.messages.empty());
    // At 24 bits this takes 196608 bytes a row for 65535 rows, about 12.9 thousand million bytes,
    // more than the 32-bit size field can state.
    EXPECT_FALSE(builder.CreateEx(0xFFFF, 0xFFFF, 0, 0, Greys(256))) << "too large";

    // Sixteen colours are asked for but only eight are given. This refusal does tell the user, and
    // the single message counted next shows that the two before it were silent.
    EXPECT_FALSE(builder.Create(10, 10, 16, 0, Greys(8)));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Cannot create logical palette");
    EXPECT_EQ(prompts.messages[0].caption, "");
    EXPECT_TRUE(prompts.messages[0].style & MB_TASKMODAL);

    // A refused build leaves the builder fit for another.
    ASSERT_TRUE(builder.Create(4, 4, 2, 0, Greys(2)));
    builder.Free();
    EXPECT_TRUE(builder.GetHeader().empty());
    EXPECT_TRUE(builder.GetPalette().empty());
    EXPECT_TRUE(builder.GetDib().empty());
    // Free is checked for the buffers, Reset for the measurements going back to zero.
    builder.Reset();
    EXPECT_EQ(builder.GetWidth(), 0);
    EXPECT_EQ(builder.GetBitCount(), 0u);
}

TEST(DibBuilderTest, Palette332) {
    const auto& palette = imaging::Palette332();
    struct Entry {
        int index, red, green, blue;
    };
    // An index holds three bits of red, three of green and two of blue. Red and green levels are
    // sevenths of 255 and blue levels are steps of 85: index 128 is red level 4, and 4 * 255 / 7
    // rounds to 146.
    for (const Entry& e : std::initializer_list<Entry>{
             {0, 0, 0, 0},
             {255, 255, 255, 255},
             {1, 0, 0, 85},
             {3, 0, 0, 255},
             {4, 0, 36, 0},
             {8, 0, 73, 0},
             {32, 36, 0, 0},
             {128, 146, 0, 0},
             {192, 219, 0, 0},
         }) {
        EXPECT_EQ(palette[e.index].red, e.red) << e.index;
        EXPECT_EQ(palette[e.index].green, e.green) << e.index;
        EXPECT_EQ(palette[e.index].blue, e.blue) << e.index;
    }
}

TEST(DibBuilderTest, Dither332RowSpreadsTheError) {
    using Pixels = std::vector<std::uint8_t>; // blue, green, red of each pixel
    struct Case {
        const char* what;
        Pixels row;
        Pixels next; // empty: the last row
        std::vector<int> indices;
        Pixels nextAfter;
    };
    // Red and green levels come from dividing by 32 and cutting off, not from the nearest palette
    // colour: green 95 gives level 2 (73), index 2 * 4 = 8, although level 3 (109) is closer.
    for (const Case& c : std::initializer_list<Case>{
             {"palette colours carry no error",
              {255, 255, 255, 0, 0, 0},
              {10, 20, 30, 40, 50, 60},
              {255, 0},
              {10, 20, 30, 40, 50, 60}},
             // Red 100 is level 3 (109): -9 / 4 = -2 below, -4 to the right; the right pixel's
             // 96 is level 3 too: -13 / 4 = -3 below.
             {"red error", {0, 0, 100, 0, 0, 100}, {0, 0, 100, 0, 0, 100}, {96, 96}, {0, 0, 98, 0, 0, 97}},
             {"blue 43 rounds down", {43, 0, 0}, {}, {0}, {}},
             // Blue 44 rounds up to 85: -41 / 4 = -10, so the next blue 50 gets -20.
             {"blue 44 rounds up", {44, 0, 0, 50, 0, 0}, {}, {1, 0}, {}},
             // Red 31 is level 0: 31 / 4 = 7 below and 14 to the right, kept at 255.
             {"kept at 255", {0, 0, 31, 0, 0, 250}, {0, 0, 252, 0, 0, 0}, {0, 224}, {0, 0, 255, 0, 0, 0}},
             {"kept at 0", {0, 0, 100, 0, 0, 1}, {}, {96, 0}, {}},
             {"green by 32", {0, 95, 0}, {}, {8}, {}},
         }) {
        // Copies, because the call overwrites the row with its indices and changes the next row.
        Pixels row = c.row;
        Pixels next = c.next;
        const int width = static_cast<int>(row.size() / 3);
        imaging::Dither332Row(row.data(), next.empty() ? nullptr : next.data(), width);
        // The indices take one byte each where a pixel took three, so only the first `width` bytes
        // of the row are results.
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(row[x], c.indices[x]) << c.what << " pixel " << x;
        if (!c.next.empty()) {
            EXPECT_EQ(next, c.nextAfter) << c.what;
        }
    }
}

} // namespace
