// Pictures of OLE Object columns without a display: the memory OLE stream, the conversion of
// the OLE 1.0 object stream into its native-data stream, the stream DIB's merged 256-colour
// table, and column bytes without the object header taken as a packed DIB. The malformed
// columns are in PackedDibTest's table, which runs under the address sanitizer too.
#include "records/pictures/OleObjectStorage.h"
#include "records/pictures/PackedDib.h"
#include "records/pictures/StreamDib.h"
#include "tests/records/pictures/PictureFixtures.h"
#include "tests/support/OleObjectColumn.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace testing_support;
using imaging::DibRgb;

// Takes 0xRRGGBB; each cast keeps only the low byte, so 0x123456 gives red 12, green 34 and blue
// 56 (hex).
DibRgb Rgb(std::uint32_t c) {
    return DibRgb{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                  static_cast<std::uint8_t>(c)};
}

// Six hex digits and the terminator fit the 8 bytes. The text makes a failed comparison readable
// and serves as a set key below.
std::string Describe(const DibRgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.red, c.green, c.blue);
    return text;
}

wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Get and Put share one position and move either the full count or nothing. Traced over five
// bytes: Get 2 leaves 3, Get 4 is refused and still leaves 3, Put 2 overwrites bytes 2 and 3, and
// the last Get returns the 5.
TEST(OleObjectPictureTest, MemoryOleStreamMovesWholePiecesOnly) {
    std::vector<std::uint8_t> block = {1, 2, 3, 4, 5};
    imaging::CMemoryOleStream stream(block.data(), block.size());
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(stream.Get(buffer, 2), 2u);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(stream.Get(buffer, 4), 0u) << "more than is left moves nothing";
    EXPECT_EQ(stream.Left(), 3u);
    const std::uint8_t in[2] = {9, 8};
    EXPECT_EQ(stream.Put(in, 2), 2u);
    EXPECT_EQ(block[2], 9);
    EXPECT_EQ(stream.Put(nullptr, 1), 0u);
    EXPECT_EQ(stream.Put(in, 2), 0u);
    EXPECT_EQ(stream.Get(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 5);
    EXPECT_EQ(stream.Left(), 0u);

    const std::vector<std::uint8_t> constant = {7, 7};
    imaging::CMemoryOleStream reading(constant.data(), constant.size());
    EXPECT_EQ(reading.Put(in, 1), 0u) << "a stream over constant bytes only reads";
    EXPECT_EQ(reading.Get(buffer, 2), 2u);
    // A null block counts as empty, whatever length is given with it.
    imaging::CMemoryOleStream none(static_cast<std::uint8_t*>(nullptr), 4);
    EXPECT_EQ(none.Get(buffer, 1), 0u);
    EXPECT_EQ(none.Left(), 0u);
}

TEST(OleObjectPictureTest, ColumnBytesConvertIntoTheNativeDataStream) {
    const std::vector<std::uint8_t> bmp = PaletteBmpFile(3, 2, 8, {0xFF0000}, [](int, int) { return 0u; });
    std::vector<std::uint8_t> column = OleObjectColumn(bmp);
    ASSERT_TRUE(imaging::HasOleObjectHeader(column));
    auto storage = imaging::OpenOleObjectStorage(column);
    ASSERT_TRUE(storage);
    EXPECT_FALSE(storage->OpenStream("Ole10Native")) << "the name begins with the character of code 1";
    auto native = storage->OpenStream(imaging::kOle10NativeStreamName);
    ASSERT_TRUE(native);
    // The native stream is a 4-byte little-endian length followed by the .bmp file.
    ASSERT_EQ(native->Left(), 4 + bmp.size());
    std::uint8_t length[4];
    ASSERT_EQ(native->Read(length, 4), 4u);
    // The two low bytes are enough: a 3 x 2 file of 8 bits stays far below 65536 bytes.
    EXPECT_EQ(length[0] | length[1] << 8, static_cast<int>(bmp.size()));
    std::vector<std::uint8_t> file(bmp.size());
    ASSERT_EQ(native->Read(file.data(), file.size()), bmp.size());
    EXPECT_EQ(file, bmp);
    EXPECT_EQ(native->Read(length, 4), 0u);
    // The end itself is 4 + bmp.size(); one byte beyond it is refused, while going back to the
    // file's first byte works after the stream was read out.
    EXPECT_FALSE(native->Seek(4 + bmp.size() + 1));
    EXPECT_TRUE(native->Seek(4));

    // Linked and static objects convert, but hold no native data.
    for (std::uint32_t formatId : {imaging::kOle1Linked, imaging::kOle1Static}) {
        // Patches the same column in place, so the second round replaces the first round's format
        // id and nothing else changes.
        PutColumnDWord(column, OleObjectColumnLayout::formatId, formatId);
        storage = imaging::OpenOleObjectStorage(column);
        ASSERT_TRUE(storage) << formatId;
        EXPECT_FALSE(storage->OpenStream(imaging::kOle10NativeStreamName)) << formatId;
        imaging::CStreamDib dib;
        EXPECT_FALSE(dib.LoadFromOleObject(column)) << formatId;
    }
}

// Samples the borders between the table's groups, where a wrong count would shift what follows.
// The red and green ramps have fourteen entries each, EE down to 11 (205 to 218, 219 to 232); blue
// has thirteen and stops at 22, which leaves 246 to 255 for the last ten.
TEST(OleObjectPictureTest, DefaultColoursCompleteTheTable) {
    const auto& table = imaging::StreamDibDefaultColours();
    struct Entry {
        int index;
        std::uint32_t rgb;
    };
    for (const Entry& e : std::initializer_list<Entry>{
             {0, 0x000000},
             {9, 0xA6CAF0}, // the first ten static colours
             {10, 0xEEEEEE},
             {23, 0x111111}, // greys
             {24, 0xFFFFCC},
             {25, 0xFFFF99},
             {28, 0xFFCCFF}, // the cube without white or what others hold
             {205, 0xEE0000},
             {218, 0x110000},
             {219, 0x00EE00},
             {232, 0x001100},
             {233, 0x0000EE},
             {245, 0x000022}, // thirteen blues
             {246, 0xFFFBF0},
             {255, 0xFFFFFF}, // the last ten static colours
         })
        EXPECT_EQ(Describe(table[e.index]), Describe(Rgb(e.rgb))) << "entry " << e.index;
    // A colour held by two groups would make the set smaller than 256, so this also proves that
    // the cube leaves out what the other groups hold.
    std::set<std::string> distinct;
    for (const DibRgb& c : table)
        distinct.insert(Describe(c));
    EXPECT_EQ(distinct.size(), 256u);
}

TEST(OleObjectPictureTest, StreamDibsKeepTheirColoursInA256ColourTable) {
    struct Case {
        const char* what;
        unsigned bits;
        std::vector<std::uint32_t> colours;
    };
    // Stripes of the table's colours, one per column; a repeated colour is kept once.
    for (const Case& c : std::initializer_list<Case>{
             {"8 bits", 8, {0x123456, 0xFEDCBA, 0x00FF00}},
             {"8 bits, a colour twice", 8, {0x804020, 0x804020, 0x102030}},
             {"4 bits", 4, {0x0000FF, 0xFF00FF, 0x808080, 0x010203}},
             {"1 bit", 1, {0x000000, 0xFFFFFF}},
         }) {
        const int count = static_cast<int>(c.colours.size());
        // Twice as wide as the table, so each entry is drawn in two columns: with three colours, x
        // = 4 uses entry 1.
        const auto bmp = PaletteBmpFile(count * 2, 3, c.bits, c.colours,
                                        [count](int x, int) { return unsigned(x % count); });
        imaging::CStreamDib dib;
        ASSERT_TRUE(dib.LoadFromOleObject(OleObjectColumn(bmp))) << c.what;
        EXPECT_EQ(dib.GetSize(), wxSize(count * 2, 3)) << c.what;
        ASSERT_EQ(dib.GetColourTable().size(), 256u) << c.what;
        // Entry 0 is the one place that dropping repeats cannot move. Later colours may change
        // their index, so they are checked through the drawn pixels instead.
        EXPECT_EQ(dib.GetColourTable()[0], Rgb(c.colours[0])) << c.what << ": the picture's colours first";
        const wxImage image = dib.GetBitmap();
        ASSERT_TRUE(image.IsOk()) << c.what;
        for (int x = 0; x < count * 2; ++x)
            for (int y : {0, 2})
                EXPECT_EQ(At(image, x, y),
                          wxColour((c.colours[x % count] >> 16) & 0xFF, (c.colours[x % count] >> 8) & 0xFF,
                                   c.colours[x % count] & 0xFF))
                    << c.what << " at " << x << "," << y;
    }

    // An index past the picture's table draws black; the rows' order is kept.
    const auto bmp =
        PaletteBmpFile(2, 2, 8, {0xFFFFFF}, [](int x, int y) { return y == 0 && x == 1 ? 7u : 0u; });
    imaging::CStreamDib dib;
    ASSERT_TRUE(dib.LoadFromOleObject(OleObjectColumn(bmp)));
    // Only the pixel at (1, 0) holds index 7, and the table has one colour. Black there and white
    // at (1, 1) show both the fallback and that the rows are not turned upside down.
    EXPECT_EQ(At(dib.GetBitmap(), 1, 0), *wxBLACK);
    EXPECT_EQ(At(dib.GetBitmap(), 0, 0), *wxWHITE);
    EXPECT_EQ(At(dib.GetBitmap(), 1, 1), *wxWHITE);
    dib.Free();
    EXPECT_FALSE(dib.GetBitmap().IsOk());
}

TEST(OleObjectPictureTest, BytesWithoutTheHeaderAreAPackedDib) {
    const imaging::PackedDib dib = imaging::DibFromImage(QuarterPicture(8, 6));
    // The block begins with its header size, 40, and not with the signature bytes of an object
    // header.
    EXPECT_FALSE(imaging::HasOleObjectHeader(dib));
    imaging::CStreamDib picture;
    ASSERT_TRUE(picture.LoadFromPackedDib(dib));
    EXPECT_EQ(picture.GetSize(), wxSize(8, 6));
    EXPECT_EQ(At(picture.GetBitmap(), 0, 0), QuarterColour(QuarterPicture(8, 6), 0));
    EXPECT_FALSE(picture.LoadFromPackedDib({1, 2, 3, 4, 5}));
    // A refused load also drops the picture loaded before, so a caller cannot draw a stale one.
    EXPECT_FALSE(picture.GetBitmap().IsOk());
    EXPECT_FALSE(picture.LoadFromPackedDib({}));
}

} // namespace
