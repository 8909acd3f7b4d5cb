// Packed DIBs and .bmp files: pictures in and out at every depth, the .bmp reader and writer,
// the print helpers' page images, and tables of malformed headers, .bmp files and OLE Object
// columns that must be refused without reading past the block.
#include "records/pictures/Dib3.h"
#include "records/pictures/DibPrinting.h"
#include "records/pictures/PackedDib.h"
#include "records/pictures/RecordImage.h"
#include "records/pictures/StreamDib.h"
#include "tests/records/pictures/PictureFixtures.h"
#include "tests/support/OleObjectColumn.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/mstream.h>

namespace {

using namespace testing_support;
using imaging::PackedDib;

// Stores the low byte first, as DIB fields are laid out, whatever the byte order of the machine.
// The block must already reach past the field; nothing here grows it.
void Put16(PackedDib& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void Put32(PackedDib& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// An information header of a w x h DIB of `bits` bits with `colours` table entries, followed
// by the table and zeroed rows.
PackedDib InfoDib(std::int32_t w, std::int32_t h, unsigned bits, std::uint32_t colours = 0, std::uint32_t compression = 0) {
    // Rows are padded to whole DWORDs: 7 pixels of 24 bits are 168 bits, (168 + 31) / 32 = 6
    // DWORDs, so 24 bytes. The width is taken without its sign so that the size stays meaningful.
    const std::size_t rowBytes = (std::size_t(bits) * std::abs(w) + 31) / 32 * 4;
    // Compression 3 means bit fields: three DWORD masks stand between the header and what follows
    // it, which moves the first row from offset 40 to 52.
    const std::size_t masks = compression == 3 ? 12 : 0;
    // The block is sized from the arguments alone. A test that patches the header afterwards
    // therefore gets a header that claims more, or something else, than the block holds.
    PackedDib dib(40 + masks + 4 * std::size_t(colours) + rowBytes * std::abs(h), 0);
    // Offsets in the information header: 0 header size, 4 width, 8 height (negative for top-down),
    // 12 planes, 14 bits, 16 compression, 32 colours used. The fields not set here stay zero.
    Put32(dib, 0, 40);
    Put32(dib, 4, static_cast<std::uint32_t>(w));
    Put32(dib, 8, static_cast<std::uint32_t>(h));
    Put16(dib, 12, 1);
    Put16(dib, 14, bits);
    Put32(dib, 16, compression);
    Put32(dib, 32, colours);
    return dib;
}

TEST(PackedDibTest, PicturesRoundTripThrough24Bits) {
    const wxImage picture = QuarterPicture(7, 5); // rows of 21 bytes padded to 24
    const PackedDib dib = imaging::DibFromImage(picture);
    // A 40-byte header, no colour table at 24 bits, and five padded rows.
    ASSERT_EQ(dib.size(), 40u + 24 * 5);
    const wxImage back = imaging::CreateBitmapFromDib(dib);
    ASSERT_TRUE(back.IsOk());
    ASSERT_EQ(back.GetSize(), picture.GetSize());
    // wxImage keeps its pixels as RGB triples without row padding, so one compare over 7 * 5 * 3
    // bytes covers row order, channel order and the removal of the padding.
    EXPECT_EQ(0, std::memcmp(back.GetData(), picture.GetData(), 7 * 5 * 3));
    EXPECT_TRUE(imaging::DibFromImage(wxImage()).empty());
}

TEST(PackedDibTest, PaletteDepthsAndBitFields) {
    // 8 bits, two colours: index 1 at the bottom left (the first stored row).
    PackedDib eight = InfoDib(2, 2, 8, 2);
    // The table starts right after the 40-byte header with 4 bytes an entry, so two entries put
    // the first stored row at 48. Little-endian 0x00RRGGBB gives the stored order blue, green,
    // red, zero.
    Put32(eight, 40, 0x00000000);
    Put32(eight, 44, 0x00FF8000); // red FF, green 80, blue 00
    // With a positive height the first stored row is the bottom one, so this byte shows up at (0,
    // 1) and not at (0, 0).
    eight[48] = 1;
    wxImage image = imaging::CreateBitmapFromDib(eight);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(Describe(wxColour(image.GetRed(0, 1), image.GetGreen(0, 1), image.GetBlue(0, 1))), "(255,128,0)");
    EXPECT_EQ(image.GetRed(0, 0), 0);

    // 1 bit: the top bit is the leftmost pixel.
    PackedDib one = InfoDib(9, 1, 1, 2);
    // Entry 0 stays zero and so black; only set bits come out white.
    Put32(one, 44, 0x00FFFFFF);
    // Nine pixels need a second byte: 0x80 at 48 sets pixel 0, and 0x80 at 49 sets pixel 8.
    one[48] = 0x80;
    one[49] = 0x80;
    image = imaging::CreateBitmapFromDib(one);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(0, 0), 255);
    EXPECT_EQ(image.GetRed(1, 0), 0);
    EXPECT_EQ(image.GetRed(8, 0), 255);

    // 4 bits: the high nibble is the left pixel; an index past the table is black.
    PackedDib four = InfoDib(2, 1, 4, 1);
    Put32(four, 40, 0x000000FF);
    // The high nibble 0 picks the blue entry; the low nibble 1 lies past the one-entry table.
    four[44] = 0x01;
    image = imaging::CreateBitmapFromDib(four);
    EXPECT_EQ(image.GetBlue(0, 0), 255);
    EXPECT_EQ(image.GetBlue(1, 0), 0);

    // 16 bits 5-5-5 and 32 bits with bit fields; a top-down DIB keeps its first row on top.
    PackedDib sixteen = InfoDib(1, 2, 16);
    // 0x7C00 has the five red bits set. The largest 5-bit value, 31, has to widen to 255 and not
    // to 248, as a bare shift by 3 would give.
    Put16(sixteen, 40, 0x7C00);
    image = imaging::CreateBitmapFromDib(sixteen);
    EXPECT_EQ(image.GetRed(0, 1), 255);
    EXPECT_EQ(image.GetRed(0, 0), 0);
    // Height -2 makes the DIB top-down, so the pixel at 52, the first after the masks, belongs to
    // row 0 of the image.
    PackedDib fields = InfoDib(1, -2, 32, 0, 3);
    Put32(fields, 40, 0x000000FF); // red in the low byte
    Put32(fields, 44, 0x0000FF00);
    Put32(fields, 48, 0x00FF0000);
    // With the masks above, the low byte is red; read in the usual order of blue, green, red it
    // would come out blue.
    Put32(fields, 52, 0x000000C0);
    image = imaging::CreateBitmapFromDib(fields);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(0, 0), 0xC0);
    EXPECT_EQ(image.GetRed(0, 1), 0);
}

// The blocks start out well formed and are then cut or patched in one respect. The expected texts
// also pin the order of the checks, since some blocks are wrong in more than one way.
TEST(PackedDibTest, MalformedHeadersAreRefused) {
    struct Case {
        const char* name;
        PackedDib dib;
        const char* error;
    };
    PackedDib cut = InfoDib(4, 4, 24);
    // A 4 x 4 picture of 24 bits takes 40 + 12 * 4 = 88 bytes; 87 is the longest block that must
    // still fail.
    cut.resize(cut.size() - 1);
    // 256 entries need 1024 bytes after the header, and only 100 are left.
    PackedDib shortTable = InfoDib(2, 2, 8, 256);
    shortTable.resize(40 + 100);
    PackedDib hugeClaim = InfoDib(1, 1, 24);
    // Both sizes are at the 32-bit limit, so a row size worked out in 32 bits would wrap. This is
    // refused for its size, before the rows are compared with the block.
    Put32(hugeClaim, 4, 0x7FFFFFFF);
    Put32(hugeClaim, 8, 0x7FFFFFFF);
    PackedDib wideRows = InfoDib(1, 1, 32);
    // 1048576 pixels of 4 bytes pass the limit on the picture's size, so here it is the comparison
    // with the block's length that refuses.
    Put32(wideRows, 4, 1u << 20); // rows of 4 MB that are not there
    // The block really holds all 300 entries, so the refusal comes from the count being above the
    // 256 that 8 bits can index, not from missing bytes.
    PackedDib manyColours = InfoDib(1, 1, 8, 300);
    PackedDib negativeWidth = InfoDib(1, 1, 24);
    // Read as signed this is -16. A negative height means top-down, but a negative width has no
    // meaning.
    Put32(negativeWidth, 4, 0xFFFFFFF0u);
    PackedDib rle = InfoDib(2, 2, 8, 2, 1);
    PackedDib depth = InfoDib(2, 2, 7);
    PackedDib header = InfoDib(2, 2, 24);
    // The block is only 56 bytes long, yet the expected error is the unknown kind: the header size
    // is judged before it is compared with the length.
    Put32(header, 0, 64);
    PackedDib masksCut = InfoDib(1, 1, 32);
    // Set after the block was built, so no room was made for the masks: they would end at 52 and
    // the block ends at 44.
    Put32(masksCut, 16, 3);
    masksCut.resize(44);
    PackedDib headerCut = InfoDib(1, 1, 24);
    headerCut.resize(20);
    PackedDib minHeight = InfoDib(1, 1, 24);
    // The lowest 32-bit integer has no positive counterpart, so taking its absolute value as an
    // int would overflow.
    Put32(minHeight, 8, 0x80000000u);

    for (const Case& c : std::initializer_list<Case>{
             {"empty", {}, "The picture has no header."},
             {"three bytes", {40, 0, 0}, "The picture has no header."},
             {"header cut off", headerCut, "The picture's header is cut off."},
             {"unknown header size", header, "The picture's header is of an unknown kind."},
             {"last row cut off", cut, "The picture's rows are cut off."},
             {"colour table cut off", shortTable, "The picture's colour table is cut off."},
             {"huge stored size", hugeClaim, "The picture is too large."},
             {"rows wider than the block", wideRows, "The picture's rows are cut off."},
             {"300 colours for 8 bits", manyColours, "The picture's colour table is too large."},
             {"negative width", negativeWidth, "The picture has no pixels."},
             {"lowest height", minHeight, "The picture is too large."},
             {"zero size", InfoDib(0, 3, 24), "The picture has no pixels."},
             {"run-length compression", rle, "The picture's compression is not supported."},
             {"7 bits per pixel", depth, "The picture's colour depth is not supported."},
             {"bit-field masks cut off", masksCut, "The picture's colour masks are cut off."},
         }) {
        imaging::DibLayout layout;
        wxString error;
        // Checked directly for the error text; CreateBitmapFromDib below must refuse the same
        // blocks with an invalid image.
        EXPECT_FALSE(imaging::ReadDibLayout(c.dib.data(), c.dib.size(), layout, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(imaging::CreateBitmapFromDib(c.dib).IsOk()) << c.name;
    }
}

TEST(PackedDibTest, BmpFilesWrittenAndReadBack) {
    TempDir dir;
    const PackedDib dib = imaging::DibFromImage(QuarterPicture(6, 4));
    ASSERT_TRUE(imaging::WriteDibToFile(dir.File("q.bmp"), dib));
    // wxImage reads the file the same way.
    const wxImage viaWx = imaging::LoadImageFile(dir.File("q.bmp"));
    ASSERT_TRUE(viaWx.IsOk());
    EXPECT_EQ(0, std::memcmp(viaWx.GetData(), QuarterPicture(6, 4).GetData(), 6 * 4 * 3));
    // The reader drops the 14-byte file header again, so the packed DIB comes back byte for byte.
    EXPECT_EQ(imaging::OpenDibFile(dir.File("q.bmp")), dib);
    EXPECT_FALSE(imaging::WriteDibToFile(dir.File("none.bmp"), PackedDib()));

    CDib3 bmp;
    // Read functions return the number of bytes taken, here the file header and the DIB; 0 stands
    // for failure.
    EXPECT_EQ(bmp.ReadFile(dir.File("q.bmp")), 14u + dib.size());
    EXPECT_TRUE(bmp.IsValid());
    EXPECT_EQ(bmp.Width(), 6u);
    EXPECT_EQ(bmp.Height(), 4u);
    EXPECT_EQ(bmp.NumColors(), 0);
    EXPECT_TRUE(bmp.CreatePalette()); // 24 bits: no colour table, no palette
    EXPECT_TRUE(bmp.GetPalette().empty());
    std::vector<std::uint8_t> written;
    // 14 bytes of file header and 40 of information header, then the rows.
    EXPECT_EQ(bmp.Write(written), 54u + 20 * 4); // rows of 18 bytes padded to 20
    EXPECT_EQ(written, bmp.CopyToHandle());
    CDib3 again;
    EXPECT_EQ(again.ReadFromHandle(written), written.size());
    EXPECT_EQ(again.ToImage().GetSize(), wxSize(6, 4));

    // Unlike the 24-bit DIB above, where CreatePalette succeeds with nothing to make, a freed
    // object has no DIB and so fails.
    bmp.Free();
    EXPECT_FALSE(bmp.IsValid());
    EXPECT_EQ(bmp.Width(), 0u);
    EXPECT_EQ(bmp.Write(written), 0u);
    EXPECT_FALSE(bmp.CreatePalette());
}

TEST(PackedDibTest, PaletteBmpKeepsItsColours) {
    PackedDib dib = InfoDib(2, 1, 8, 3);
    Put32(dib, 40, 0x00102030);
    Put32(dib, 44, 0x00405060);
    Put32(dib, 48, 0x00708090);
    // The row follows three table entries, 40 + 3 * 4 = 52, and its first pixel uses the last of
    // them.
    dib[52] = 2;
    const std::vector<std::uint8_t> file = imaging::BmpFileFromDib(dib);
    CDib3 bmp;
    ASSERT_EQ(bmp.Read(file), file.size());
    EXPECT_EQ(bmp.NumColors(), 3);
    // In bytes, not entries: three colours of 4 bytes.
    EXPECT_EQ(bmp.PaletteSize(), 12);
    ASSERT_EQ(bmp.GetPalette().size(), 3u);
    EXPECT_EQ(bmp.GetPalette()[2], wxColour(0x70, 0x80, 0x90));
    EXPECT_EQ(bmp.ToImage().GetRed(0, 0), 0x70);
}

// Goes through Read, Write and Read again. If the masks were dropped or moved on the way, red and
// blue would change places or the rows would start at the wrong offset.
TEST(PackedDibTest, BitFieldsKeepTheirMasksThroughAFile) {
    PackedDib fields = InfoDib(2, 1, 32, 0, 3);
    Put32(fields, 40, 0x000000FF); // red in the low byte
    Put32(fields, 44, 0x0000FF00);
    Put32(fields, 48, 0x00FF0000);
    Put32(fields, 52, 0x000000FF); // red
    Put32(fields, 56, 0x00FF0000); // blue
    CDib3 bmp;
    ASSERT_NE(bmp.Read(imaging::BmpFileFromDib(fields)), 0u);
    std::vector<std::uint8_t> file;
    ASSERT_NE(bmp.Write(file), 0u);
    CDib3 again;
    ASSERT_NE(again.Read(file), 0u);
    const wxImage image = again.ToImage();
    EXPECT_EQ(Describe(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0))), "(255,0,0)");
    EXPECT_EQ(Describe(wxColour(image.GetRed(1, 0), image.GetGreen(1, 0), image.GetBlue(1, 0))), "(0,0,255)");
}

TEST(PackedDibTest, CoreHeadersAreWidened) {
    // A 2 x 1 1-bit DIB with a core header and a table of 3-byte entries.
    PackedDib core(12 + 6 + 4, 0);
    Put32(core, 0, 12);
    // The core header stores width, height, planes and bits as WORDs at 4, 6, 8 and 10. It has no
    // field for the number of colours, so the count of 2 below follows from the depth of 1 bit.
    Put16(core, 4, 2);
    Put16(core, 6, 1);
    Put16(core, 8, 1);
    Put16(core, 10, 1);
    core[15] = core[16] = core[17] = 0xFF; // entry 1 white
    core[18] = 0x40;                        // pixel 1 set
    const std::vector<std::uint8_t> file = imaging::BmpFileFromDib(core);
    CDib3 bmp;
    ASSERT_NE(bmp.Read(file), 0u);
    EXPECT_EQ(bmp.NumColors(), 2);
    EXPECT_EQ(bmp.Width(), 2u);
    const wxImage image = bmp.ToImage();
    EXPECT_EQ(image.GetRed(0, 0), 0);
    EXPECT_EQ(image.GetRed(1, 0), 255);
}

// CDib3 is lenient about the bit offset: it may point into the file header or past the end, and
// the file still reads. Missing rows or a wrong signature are refused.
TEST(PackedDibTest, MalformedBmpFilesAreRefused) {
    const std::vector<std::uint8_t> good = imaging::BmpFileFromDib(imaging::DibFromImage(QuarterPicture(4, 4)));
    std::vector<std::uint8_t> lowOffset = good;
    lowOffset[10] = 3; // a bit offset inside the file header
    std::vector<std::uint8_t> farOffset = good;
    farOffset[10] = 0xFF;
    farOffset[11] = 0xFF;
    farOffset[12] = 0xFF;
    // Each row is 12 bytes, so the cut falls inside the last stored one.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 5);
    std::vector<std::uint8_t> notBm = good;
    notBm[0] = 'X';
    for (const auto& [name, file, readable] :
         std::initializer_list<std::tuple<const char*, std::vector<std::uint8_t>, bool>>{
             {"good", good, true},
             {"bit offset inside the header", lowOffset, true}, // the rows follow the header
             {"bit offset past the end", farOffset, true},
             {"truncated rows", truncated, false},
             {"not BM", notBm, false},
             {"only the file header", std::vector<std::uint8_t>(good.begin(), good.begin() + 14), false},
             {"empty", {}, false},
         }) {
        CDib3 bmp;
        EXPECT_EQ(bmp.Read(file) != 0, readable) << name;
        EXPECT_EQ(bmp.IsValid(), readable) << name;
    }
}

// CStreamDib is stricter than CDib3: a wrong bit offset, a core header or a depth of 24 bits
// refuses the column, although CDib3 reads such files in the tests above.
TEST(PackedDibTest, MalformedOleObjectColumnsAreRefused) {
    using L = OleObjectColumnLayout;
    const std::vector<std::uint8_t> bmp =
        PaletteBmpFile(4, 3, 8, {0x00FF00, 0x0000FF}, [](int x, int) { return unsigned(x % 2); });
    const std::vector<std::uint8_t> good = OleObjectColumn(bmp);
    const std::size_t file = L::native; // the .bmp file inside the column
    // A copy of the good column with one DWORD (or WORD) changed, or cut to a length.
    auto with = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = good;
        PutColumnDWord(bytes, at, value);
        return bytes;
    };
    // For WORD fields whose neighbour must keep its value: the bit count at file + 28 is directly
    // followed by the compression at file + 30, which a DWORD write would change as well.
    auto withWord = [&](std::size_t at, std::uint16_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value & 0xFF;
        bytes[at + 1] = value >> 8;
        return bytes;
    };
    auto cut = [&](std::size_t length) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + length);
    };
    std::vector<std::uint8_t> notBm = good;
    notBm[file] = 'X';
    // Where the rows begin: file header, information header and two colours make 62. The cases
    // below use it as the border: a third colour would end at 66, a file size of 61 ends before
    // the rows, and 66 leaves 4 of the 12 row bytes.
    const std::uint32_t offBits = 14 + 40 + 8;

    for (const auto& [name, bytes, readable] :
         std::initializer_list<std::tuple<const char*, std::vector<std::uint8_t>, bool>>{
             {"good", good, true},
             {"empty", {}, false},
             {"only the signature", {0x15, 0x1C}, false},
             {"header size below its own fields", withWord(2, 2), false},
             {"header size past the end", withWord(2, 0xFFFF), false},
             {"stream cut before its format id", cut(L::formatId + 2), false},
             {"unknown format id", with(L::formatId, 9), false},
             {"linked object: no native data", with(L::formatId, 1), false},
             {"huge class name length", with(L::classLength, 0xFFFFFFFF), false},
             {"class name past the end", with(L::classLength, static_cast<std::uint32_t>(good.size())),
              false},
             {"huge native size", with(L::nativeSize, 0xFFFFFFFF), false},
             {"native size one past the end",
              with(L::nativeSize, static_cast<std::uint32_t>(good.size() - file + 1)), false},
             {"native data shorter than a file header", with(L::nativeSize, 10), false},
             {"native data cut in the rows", with(L::nativeSize, static_cast<std::uint32_t>(bmp.size() - 1)),
              false},
             {"not BM", notBm, false},
             {"bit offset inside the headers", with(file + 10, 20), false},
             {"bit offset below the information header", with(file + 10, 14 + 39), false},
             {"header and colours over 1064 bytes", with(file + 10, 14 + 1065), false},
             {"huge bit offset", with(file + 10, 0xFFFFFFF0u), false},
             {"core header", with(file + 14, 12), false},
             {"24 bits", withWord(file + 28, 24), false},
             {"run-length compression", with(file + 30, 1), false},
             {"more colours than 8 bits hold", with(file + 46, 257), false},
             {"colour table past the bit offset", with(file + 46, 3), false},
             {"file size below the bit offset", with(file + 2, offBits - 1), false},
             {"file size past the native data", with(file + 2, 0x7FFFFFFF), false},
             {"rows cut by the file size", with(file + 2, offBits + 4), false},
             {"zero width", with(file + 18, 0), false},
             {"huge width", with(file + 18, 0x7FFFFFFF), false},
             {"lowest height", with(file + 22, 0x80000000u), false},
         }) {
        imaging::CStreamDib dib;
        // The result of the load and the state of the object must agree, so a refused column
        // leaves no bitmap behind.
        EXPECT_EQ(dib.LoadFromOleObject(bytes), readable) << name;
        EXPECT_EQ(dib.GetBitmap().IsOk(), readable) << name;
    }
}

// Stands in for a device: it keeps each image with its position, so the test can count the draws
// and look at the pixels after Paint has returned.
class RecordingPaintTarget : public IDibPaintTarget {
public:
    void DrawImage(const wxImage& image, int x, int y) override { drawn.push_back({image, wxPoint(x, y)}); }
    std::vector<std::pair<wxImage, wxPoint>> drawn;
};

TEST(PackedDibTest, PaintDrawsTheSourcePartAtItsSizeOrStretched) {
    // Quarters of 2 x 2: red, green over blue, yellow.
    CDib3 bmp;
    ASSERT_NE(bmp.Read(imaging::BmpFileFromDib(imaging::DibFromImage(QuarterPicture(4, 4)))), 0u);
    const wxImage quarters = QuarterPicture(4, 4);
    struct Case {
        const char* what;
        CRect destination, source;
        // The source rows drawn, which Paint returns; they are counted after the source was cut to
        // the picture and before any stretching.
        int rows;
        wxSize size;
        wxPoint at;
        wxPoint probe;      // in the drawn picture
        // Worked out from the probe: in "part, stretched" a 2 x 1 source fills 6 x 3, so probe (5,
        // 2) falls on column 5 * 2 / 6 = 1 and row 2 * 1 / 3 = 0 of the part, which is (1, 2) in
        // the picture.
        wxPoint fromSource; // the source pixel it shows
    };
    // Rows of the source count from the top in both branches.
    for (const Case& c : std::initializer_list<Case>{
             {"whole, own size", {5, 6, 9, 10}, {0, 0, 4, 4}, 4, {4, 4}, {5, 6}, {3, 0}, {3, 0}},
             {"part, own size", {10, 10, 12, 12}, {2, 0, 4, 2}, 2, {2, 2}, {10, 10}, {0, 0}, {2, 0}},
             {"whole, stretched", {0, 0, 8, 8}, {0, 0, 4, 4}, 4, {8, 8}, {0, 0}, {7, 7}, {3, 3}},
             {"part, stretched", {0, 0, 6, 3}, {0, 2, 2, 3}, 1, {6, 3}, {0, 0}, {5, 2}, {1, 2}},
             {"source cut", {0, 0, 4, 4}, {2, 2, 6, 6}, 2, {2, 2}, {0, 0}, {1, 1}, {3, 3}},
         }) {
        RecordingPaintTarget target;
        // In "source cut" the rectangle from 2 to 6 is cut at 4. Source and destination have equal
        // sizes, so the remaining 2 x 2 pixels are drawn unstretched.
        EXPECT_EQ(bmp.Paint(target, c.destination, c.source), c.rows) << c.what;
        ASSERT_EQ(target.drawn.size(), 1u) << c.what;
        const auto& [image, at] = target.drawn[0];
        EXPECT_EQ(image.GetSize(), c.size) << c.what;
        EXPECT_EQ(at, c.at) << c.what;
        EXPECT_EQ(Describe(wxColour(image.GetRed(c.probe.x, c.probe.y), image.GetGreen(c.probe.x, c.probe.y),
                                    image.GetBlue(c.probe.x, c.probe.y))),
                  Describe(wxColour(quarters.GetRed(c.fromSource.x, c.fromSource.y),
                                    quarters.GetGreen(c.fromSource.x, c.fromSource.y),
                                    quarters.GetBlue(c.fromSource.x, c.fromSource.y))))
            << c.what;
    }
    RecordingPaintTarget target;
    // With nothing to show, Paint returns 0 and does not call the target at all.
    EXPECT_EQ(bmp.Paint(target, CRect(0, 0, 4, 4), CRect(10, 10, 14, 14)), 0) << "outside the picture";
    EXPECT_EQ(CDib3().Paint(target, CRect(0, 0, 4, 4), CRect(0, 0, 4, 4)), 0) << "no DIB";
    EXPECT_TRUE(target.drawn.empty());
}

// The direction follows from the type of stream passed. Reading has to stop at the end of the
// DIB's own data, so that whatever was written after it can be read next.
TEST(PackedDibTest, SerializeThroughAStreamLeavesWhatFollows) {
    CDib3 bmp;
    ASSERT_NE(bmp.Read(imaging::BmpFileFromDib(imaging::DibFromImage(QuarterPicture(6, 4)))), 0u);
    wxMemoryOutputStream out;
    ASSERT_TRUE(bmp.Serialize(out));
    out.Write("tail", 4);
    std::vector<std::uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    // Runs after the bytes were copied out, so it cannot disturb the data used below.
    EXPECT_FALSE(CDib3().Serialize(out)) << "no DIB: nothing written";

    wxMemoryInputStream in(bytes.data(), bytes.size());
    CDib3 back;
    ASSERT_TRUE(back.Serialize(in));
    EXPECT_EQ(back.GetDib(), bmp.GetDib());
    char tail[5] = {};
    in.Read(tail, 4);
    EXPECT_STREQ(tail, "tail");

    std::vector<std::uint8_t> hugeSize = bytes;
    // Bytes 2 to 5 hold the file size, low byte first, so this states 0x3FFFFFFF bytes. The load
    // has to fail when the stream runs out early.
    hugeSize[2] = hugeSize[3] = hugeSize[4] = 0xFF;
    hugeSize[5] = 0x3F; // nearly 1 GB stated, a few bytes there
    std::vector<std::uint8_t> tinySize = bytes;
    // A stated size of 14 covers the file header and leaves nothing for the information header.
    tinySize[2] = 14;
    tinySize[3] = tinySize[4] = tinySize[5] = 0;
    std::vector<std::uint8_t> notBm = bytes;
    notBm[1] = 'X';
    for (const auto& [name, data] : std::initializer_list<std::pair<const char*, std::vector<std::uint8_t>>>{
             {"cut", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 60)},
             {"huge stated size", hugeSize},
             {"size of the file header alone", tinySize},
             {"not BM", notBm},
             {"empty", {}},
         }) {
        wxMemoryInputStream bad(data.data(), data.size());
        CDib3 dib;
        EXPECT_FALSE(dib.Serialize(bad)) << name;
        EXPECT_FALSE(dib.IsValid()) << name;
    }
}

// Records what the print helpers ask for. The fixed 100 units to the inch make the returned
// positions easy to work out by hand.
class RecordingDibPage : public imaging::IDibPrintPage {
public:
    void SetBounds(const CRect& rect) override { bounds.push_back(rect); }
    int GetLogPixelsY() const override { return 100; }
    void DrawPageImage(const wxImage& image, const CRect& target) override { drawn.push_back({image.GetSize(), target}); }
    std::vector<CRect> bounds;
    std::vector<std::pair<wxSize, CRect>> drawn;
};

TEST(PackedDibTest, PrintHelpersMakePageImages) {
    TempDir dir;
    const PackedDib dib = imaging::DibFromImage(QuarterPicture(40, 20));
    ASSERT_TRUE(imaging::WriteDibToFile(dir.File("wide.bmp"), dib));
    // A file that starts directly with the information header prints too.
    {
        // The inner scope closes the file, and so flushes it, before the print helper opens it by
        // name.
        wxFFile raw(dir.File("headerless.bmp"), "wb");
        raw.Write(dib.data(), dib.size());
    }
    RecordingDibPage page;
    for (const char* name : {"wide.bmp", "headerless.bmp"}) {
        page.drawn.clear();
        EXPECT_TRUE(imaging::PrintDibFile({&page, CRect(10, 10, 110, 110), dir.File(name)})) << name;
        ASSERT_EQ(page.drawn.size(), 1u) << name;
        // The 40 x 20 picture fills the square rectangle; this helper does not keep the
        // proportions.
        EXPECT_EQ(page.drawn[0].first, wxSize(100, 100)) << name; // stretched
    }
    EXPECT_EQ(page.bounds.back(), CRect(10, 10, 110, 110));
    EXPECT_FALSE(imaging::PrintDibFile({&page, CRect(0, 0, 10, 10), dir.File("missing.bmp")}));

    // Fitted: a 2:1 picture in a square is letterboxed; the bottom lies above the square's.
    page.drawn.clear();
    // 40 x 20 grows by 5 to 200 x 100, which leaves (200 - 100) / 2 = 50 above and below. The
    // result is the lower edge in inches: 150 / 100 = 1.5. A block that is no DIB gives 0.
    const double bottom = imaging::PrintDibFitted({&page, CRect(0, 0, 200, 200), ""}, dib);
    ASSERT_EQ(page.drawn.size(), 1u);
    EXPECT_EQ(page.drawn[0].second, CRect(0, 50, 200, 150));
    EXPECT_DOUBLE_EQ(bottom, 1.5);
    EXPECT_EQ(imaging::PrintDibFitted({&page, CRect(0, 0, 200, 200), ""}, PackedDib{1, 2, 3}), 0);

    page.drawn.clear();
    EXPECT_TRUE(imaging::PrintDibFileActualSize({&page, CRect(5, 6, 500, 500), dir.File("wide.bmp")}));
    ASSERT_EQ(page.drawn.size(), 1u);
    // One page unit for each pixel from the rectangle's top left corner: 5 + 40 and 6 + 20. The
    // rectangle's right and bottom do not stretch it.
    EXPECT_EQ(page.drawn[0].second, CRect(5, 6, 45, 26));
}

// The first pair is the picture's size, the second the frame's. Pictures are only shrunk, never
// enlarged, in contrast to PrintDibFitted. For example 50 x 100 in 200 x 80 becomes 40 x 80 and
// starts at (200 - 40) / 2 = 80. A picture of size zero gives an empty rectangle in the middle.
TEST(PackedDibTest, FitRectIntoFrame) {
    struct Row {
        int a, b, c, d;
        CRect expected;
    };
    for (const Row& r : std::initializer_list<Row>{
             {100, 50, 200, 200, CRect(50, 75, 150, 125)},  // smaller: own size, centred
             {400, 200, 200, 200, CRect(0, 50, 200, 150)},  // wider: width of the frame
             {50, 100, 200, 80, CRect(80, 0, 120, 80)},     // portrait: height of the frame
             {0, 0, 10, 10, CRect(5, 5, 5, 5)},
         }) {
        EXPECT_EQ(imaging::FitRectIntoFrame(r.a, r.b, r.c, r.d), r.expected) << r.a << "x" << r.b;
    }
    // The folder comes back without a closing slash.
    EXPECT_EQ(imaging::GetFolderOfPath("/a/b/c.bmp"), "/a/b");
}

} // namespace
