/*
 * Turns an embedded .bmp file, or a packed DIB, into a picture held as a wxImage. The OLE route
 * opens the object's storage, steps over the native data's length and hands the stream to the .bmp
 * reader. That reader checks the headers, merges the picture's colours with a default table,
 * renumbers the pixels to the merged table and builds an 8-bit DIB for CreateBitmapFromDib. The
 * packed route skips the recolouring. Each load frees the old picture first, so a load that fails
 * leaves the object empty.
 */
#include "records/pictures/StreamDib.h"

#include "records/pictures/LittleEndian.h"

#include <algorithm>
#include <map>

namespace imaging {

namespace {

constexpr DibRgb Rgb(std::uint32_t rgb) {
    return DibRgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                  static_cast<std::uint8_t>(rgb)};
}

constexpr std::uint32_t kFirstStaticColours[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                                   0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
constexpr std::uint32_t kLastStaticColours[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                                  0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The groups add up to exactly 256: 10 static colours, 14 greys, 181 cube colours, 14 reds, 14
// greens, 13 blues and 10 static colours. Their order matters, because a picture's table is
// completed from the front.
std::array<DibRgb, 256> MakeDefaultColours() {
    std::vector<DibRgb> fixed; // every group but the cube
    for (std::uint32_t c : kFirstStaticColours)
        fixed.push_back(Rgb(c));
    std::vector<DibRgb> greys, reds, greens, blues;
    for (int level = 0xEE; level >= 0x11; level -= 0x11) {
        const auto v = static_cast<std::uint8_t>(level);
        greys.push_back({v, v, v});
        reds.push_back({v, 0, 0});
        greens.push_back({0, v, 0});
        // Blue stops at 0x22 while the other ramps go down to 0x11; one more blue would push the
        // last static colour out of the 256.
        if (level >= 0x22)
            blues.push_back({0, 0, v});
    }
    // Collected before the cube is built, including the groups that follow it in the table, so
    // that no cube colour repeats one of them.
    std::vector<DibRgb> others = fixed;
    for (const auto* group : {&greys, &reds, &greens, &blues})
        others.insert(others.end(), group->begin(), group->end());
    for (std::uint32_t c : kLastStaticColours)
        others.push_back(Rgb(c));

    std::vector<DibRgb> cube;
    const std::uint8_t levels[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    for (std::uint8_t r : levels)
        for (std::uint8_t g : levels)
            for (std::uint8_t b : levels) {
                const DibRgb colour{r, g, b};
                // Of the 216 cube colours 24 are already in the other groups; the cap keeps the
                // first 181 of the remaining 192 and drops the last eleven, which all have red 0.
                if (cube.size() < 181 && std::find(others.begin(), others.end(), colour) == others.end())
                    cube.push_back(colour);
            }

    std::vector<DibRgb> all = fixed;
    all.insert(all.end(), greys.begin(), greys.end());
    all.insert(all.end(), cube.begin(), cube.end());
    for (const auto* group : {&reds, &greens, &blues})
        all.insert(all.end(), group->begin(), group->end());
    for (std::uint32_t c : kLastStaticColours)
        all.push_back(Rgb(c));
    std::array<DibRgb, 256> table{};
    std::copy_n(all.begin(), std::min<std::size_t>(all.size(), table.size()), table.begin());
    return table;
}

// Packs a colour into 24 bits as a map key; black is key 0, which the lookup for black in
// LoadFromStream relies on.
std::uint32_t Key(const DibRgb& c) {
    return std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
}

// The count is compared with what the stream has left before the buffer grows, so a huge stated
// length fails without a huge allocation. A count of 0 succeeds and leaves the buffer empty.
bool ReadExactly(CStorageStream& stream, std::vector<std::uint8_t>& bytes, std::size_t count) {
    if (count > stream.Left())
        return false;
    bytes.resize(count);
    return count == 0 || stream.Read(bytes.data(), count) == count;
}

// The source index of pixel x in a row of 1, 4 or 8 bits.
unsigned SourceIndex(const std::uint8_t* row, unsigned bitCount, std::int64_t x) {
    switch (bitCount) {
    case 1:
        // The leftmost pixel is in the highest bit: pixel 10 is bit 5 of byte 1.
        return (row[x / 8] >> (7 - x % 8)) & 1u;
    case 4:
        // An even x takes the high half of the byte and an odd x the low half, so pixel 3 is the
        // low half of byte 1.
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu;
    default:
        return row[x];
    }
}

} // namespace

const std::array<DibRgb, 256>& StreamDibDefaultColours() {
    static const std::array<DibRgb, 256> table = MakeDefaultColours();
    return table;
}

void CStreamDib::Free() {
    m_bitmap = wxImage();
    m_colours.clear();
    m_size = wxSize();
}

bool CStreamDib::LoadFromStream(CStorageStream& stream) {
    Free();
    std::vector<std::uint8_t> fileHeader;
    if (!ReadExactly(stream, fileHeader, kFileHeaderSize) || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return false;
    const std::uint32_t fileSize = GetLittle32(&fileHeader[2]);
    const std::uint32_t bitsOffset = GetLittle32(&fileHeader[10]);
    // The information header and the colour table lie between the file header and the rows.
    if (bitsOffset < kFileHeaderSize + kInfoHeaderSize || bitsOffset - kFileHeaderSize > kStreamDibInfoBytes)
        return false;
    std::vector<std::uint8_t> info;
    if (!ReadExactly(stream, info, bitsOffset - kFileHeaderSize))
        return false;
    if (GetLittle32(&info[0]) != kInfoHeaderSize || GetLittle32(&info[16]) != kBiRgb)
        return false;
    // Both dimensions are widened to 64 bits, so that negating the smallest 32-bit height and
    // multiplying width by height cannot overflow.
    const std::int64_t width = static_cast<std::int32_t>(GetLittle32(&info[4]));
    const std::int32_t storedHeight = static_cast<std::int32_t>(GetLittle32(&info[8]));
    const std::int64_t height = storedHeight < 0 ? -std::int64_t(storedHeight) : storedHeight;
    const unsigned bitCount = GetLittle16(&info[14]);
    if (bitCount != 1 && bitCount != 4 && bitCount != 8)
        return false;
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxDibPixels)
        return false;
    const std::uint32_t colourCount = DibColorCount(bitCount, GetLittle32(&info[32]));
    // The table must fit both the depth and the bytes read; 4 bits allow at most 16 colours.
    if (colourCount > (1u << bitCount) || kInfoHeaderSize + 4 * std::size_t(colourCount) > info.size())
        return false;

    // The picture's colours first, then default colours in their order until there are 256.
    std::vector<DibRgb> source(colourCount);
    for (std::uint32_t i = 0; i < colourCount; ++i) {
        const std::uint8_t* quad = &info[kInfoHeaderSize + 4 * std::size_t(i)];
        // The file stores blue, green, red and an unused byte.
        source[i] = DibRgb{quad[2], quad[1], quad[0]};
    }
    std::vector<DibRgb> table;
    // Maps a colour to its index in the table. A repeated colour keeps its first index: a black
    // and white picture takes 0 and 1, the defaults skip both, and index 2 becomes 0x800000.
    std::map<std::uint32_t, std::uint8_t> position;
    auto add = [&](const DibRgb& colour) {
        if (table.size() < 256 &&
            position.emplace(Key(colour), static_cast<std::uint8_t>(table.size())).second)
            table.push_back(colour);
    };
    for (const DibRgb& colour : source)
        add(colour);
    for (const DibRgb& colour : StreamDibDefaultColours())
        add(colour);
    // An index past the picture's table is black, as a palette index past the end draws.
    std::array<std::uint8_t, 256> toTable{};
    // Black can be missing only when the picture brings 256 different colours without it. Then
    // each 8-bit index has its own entry and the fallback 0 is never drawn.
    const std::uint8_t black = position.count(0) ? position[0] : 0;
    toTable.fill(black);
    for (std::uint32_t i = 0; i < colourCount; ++i)
        toTable[i] = position[Key(source[i])];

    // The rows: as many as the file states, which must hold every row of the header.
    if (fileSize < bitsOffset)
        return false;
    std::vector<std::uint8_t> bits;
    if (!ReadExactly(stream, bits, fileSize - bitsOffset))
        return false;
    // Rows are padded to 4 bytes: 10 pixels take 4 bytes at 1 bit, 8 at 4 bits and 12 at 8 bits.
    const std::size_t sourceRowBytes = static_cast<std::size_t>((bitCount * width + 31) / 32 * 4);
    if (sourceRowBytes * std::size_t(height) > bits.size())
        return false;

    const std::size_t rowBytes = static_cast<std::size_t>((8 * width + 31) / 32 * 4);
    // Zero filling also covers the row padding and the header's colour count, where 0 means the
    // full 256 colours.
    PackedDib dib(kInfoHeaderSize + 4 * 256 + rowBytes * std::size_t(height), 0);
    PutLittle32(&dib[0], kInfoHeaderSize);
    PutLittle32(&dib[4], static_cast<std::uint32_t>(width));
    // The height keeps its sign, so a top-down picture stays top-down and the rows can be copied
    // in file order.
    PutLittle32(&dib[8], static_cast<std::uint32_t>(storedHeight));
    PutLittle16(&dib[12], 1);
    PutLittle16(&dib[14], 8);
    PutLittle32(&dib[16], kBiRgb);
    PutLittle32(&dib[20], static_cast<std::uint32_t>(rowBytes * std::size_t(height)));
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::uint8_t* quad = &dib[kInfoHeaderSize + 4 * i];
        quad[0] = table[i].blue;
        quad[1] = table[i].green;
        quad[2] = table[i].red;
    }
    std::uint8_t* out = &dib[kInfoHeaderSize + 4 * 256];
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* in = bits.data() + sourceRowBytes * std::size_t(row);
        std::uint8_t* line = out + rowBytes * std::size_t(row);
        for (std::int64_t x = 0; x < width; ++x)
            line[x] = toTable[SourceIndex(in, bitCount, x)];
    }
    m_bitmap = CreateBitmapFromDib(dib);
    if (!m_bitmap.IsOk()) {
        Free();
        return false;
    }
    m_colours = std::move(table);
    m_size = wxSize(static_cast<int>(width), static_cast<int>(height));
    return true;
}

bool CStreamDib::LoadFromOleObject(const std::vector<std::uint8_t>& columnBytes) {
    Free();
    const std::unique_ptr<COleObjectStorage> storage = OpenOleObjectStorage(columnBytes);
    if (!storage)
        return false;
    const std::unique_ptr<CStorageStream> native = storage->OpenStream(kOle10NativeStreamName);
    // The .bmp file follows the native data's 4-byte length.
    if (!native || !native->Seek(4))
        return false;
    return LoadFromStream(*native);
}

// Frees first, so the colour table stays empty here: only the .bmp route fills it.
bool CStreamDib::LoadFromPackedDib(const std::vector<std::uint8_t>& dib) {
    Free();
    DibLayout layout;
    if (!ReadDibLayout(dib.data(), dib.size(), layout))
        return false;
    m_bitmap = CreateBitmapFromDib(dib);
    if (!m_bitmap.IsOk()) {
        Free();
        return false;
    }
    m_size = m_bitmap.GetSize();
    return true;
}

} // namespace imaging
