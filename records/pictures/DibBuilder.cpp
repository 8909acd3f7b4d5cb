/*
 * Builds blank DIBs in memory from a size and a list of colours, and reduces 24-bit rows to one
 * palette index per pixel. Create and CreateEx both run Build, which keeps the header with its
 * colour table apart from the zeroed pixel rows; a caller can fill the rows through GetBits, and
 * GetDib joins the two blocks. The dithering stands apart from the builder and keeps no state
 * between calls: its error travels in the pixel data, so rows have to be passed in order, each
 * with the row that follows it.
 */
#include "records/pictures/DibBuilder.h"

#include "records/pictures/LittleEndian.h"
#include "platform/ui/Prompt.h"

#include <algorithm>

namespace imaging {

namespace {

unsigned BitCountFor(std::uint32_t entries) {
    if (entries <= 2)
        return 1;
    if (entries <= 16)
        return 4;
    return 8;
}

std::uint8_t Clamp(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Adds `times` quarters of the error to a pixel's blue, green and red.
void Spread(std::uint8_t* pixel, const int error[3], int times) {
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = Clamp(pixel[channel] + times * error[channel]);
}

} // namespace

bool CDibBuilder::Create(std::uint16_t width, std::uint16_t height, std::uint16_t colourCount, int reserved,
                         const std::vector<DibSourceColour>& colours) {
    ui::WaitCursor wait;
    m_reserved = reserved;
    return Build(width, height, colourCount, colours, false);
}

bool CDibBuilder::CreateEx(std::uint16_t width, std::uint16_t height, std::uint16_t colourCount, int reserved,
                           const std::vector<DibSourceColour>& colours) {
    m_reserved = reserved;
    return Build(width, height, colourCount, colours, true);
}

bool CDibBuilder::Build(std::uint16_t width, std::uint16_t height, std::uint16_t colourCount,
                        const std::vector<DibSourceColour>& colours, bool trueColourForNoCount) {
    Free();
    // Multiplied in 64 bits, as two 16-bit sides promoted to int can overflow: 65535 x 65535 is
    // 4294836225.
    if (colourCount > 256 || std::uint64_t(width) * height > kMaxDibPixels)
        return false;
    const bool trueColour = trueColourForNoCount && colourCount == 0;
    // The palette's entries: the count, or all 256 for a count of 0.
    const std::uint32_t entries = colourCount == 0 ? 256 : colourCount;
    const unsigned bitCount = trueColour ? 24 : BitCountFor(entries);
    const std::uint32_t tableEntries = trueColour ? 0 : entries;
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
    // words or 16 bytes.
    const std::uint64_t rowBytes = (std::uint64_t(bitCount) * width + 31) / 32 * 4;

    m_header.assign(kInfoHeaderSize + 4 * std::size_t(tableEntries), 0);
    PutLittle32(&m_header[0], kInfoHeaderSize);
    PutLittle32(&m_header[4], width);
    PutLittle32(&m_header[8], height);
    PutLittle16(&m_header[12], 1);
    PutLittle16(&m_header[14], bitCount);
    PutLittle32(&m_header[16], kBiRgb);
    PutLittle32(&m_header[20], static_cast<std::uint32_t>(rowBytes * height));
    // The used colours are stated whenever they are fewer than the depth holds, so that a
    // reader never takes a table longer than the block.
    if (!trueColour && (bitCount == 8 || entries < (1u << bitCount)))
        PutLittle32(&m_header[32], colourCount);
    m_width = width;
    m_height = height;
    m_colourCount = colourCount;
    m_bitCount = bitCount;
    m_rowBytes = static_cast<std::uint32_t>(rowBytes);
    m_colourSource = colours;
    m_bits.assign(static_cast<std::size_t>(rowBytes * height), 0);

    // Checked against the palette's entries, not the table's, since a 24-bit DIB has no table yet
    // still takes 256 palette colours.
    if (colours.size() < entries) {
        ui::UserInterface().MessageBox("Cannot create logical palette", wxString(), MB_OK | MB_TASKMODAL);
        return false;
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        const DibSourceColour& colour = colours[i];
        if (i < tableEntries) {
            std::uint8_t* quad = &m_header[kInfoHeaderSize + 4 * std::size_t(i)];
            quad[0] = colour.blue;
            quad[1] = colour.green;
            quad[2] = colour.red;
        }
        m_palette.push_back(DibRgb{colour.red, colour.green, colour.blue});
    }
    return true;
}

// Goes further than Free: the sizes, the colour source and the reserved value are reset as well.
void CDibBuilder::Reset() {
    m_header = PackedDib();
    m_width = m_height = m_colourCount = 0;
    m_bitCount = 0;
    m_colourSource = {};
    m_palette = {};
    m_rowBytes = 0;
    m_bits = {};
    m_reserved = 0;
}

void CDibBuilder::Free() {
    m_header.clear();
    // Clearing alone keeps the capacity; this asks for the memory to be given back.
    m_header.shrink_to_fit();
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_palette.clear();
}

PackedDib CDibBuilder::GetDib() const {
    if (m_header.empty())
        return PackedDib();
    PackedDib dib = m_header;
    dib.insert(dib.end(), m_bits.begin(), m_bits.end());
    return dib;
}

const std::array<DibRgb, 256>& Palette332() {
    static const std::array<DibRgb, 256> palette = [] {
        std::array<DibRgb, 256> p{};
        // Adding 3 before dividing by 7 rounds to the nearest: level 2 gives 513 / 7 = 73, where
        // 510 / 7 would give 72.
        for (int r = 0; r < 8; ++r)
            for (int g = 0; g < 8; ++g)
                for (int b = 0; b < 4; ++b)
                    p[r * 32 + g * 4 + b] = DibRgb{static_cast<std::uint8_t>((r * 255 + 3) / 7),
                                                   static_cast<std::uint8_t>((g * 255 + 3) / 7),
                                                   static_cast<std::uint8_t>(b * 85)};
        return p;
    }();
    return palette;
}

void Dither332Row(std::uint8_t* row, std::uint8_t* nextRow, int width) {
    if (!row)
        return;
    const std::array<DibRgb, 256>& palette = Palette332();
    for (int x = 0; x < width; ++x) {
        std::uint8_t* pixel = row + 3 * std::size_t(x);
        const int blue = pixel[0], green = pixel[1], red = pixel[2];
        // Red and green are cut down to their level, while blue goes up one when it is more than
        // 43 past a level. Blue 130, green 100, red 200 give 192 + 12 + 2 = 206, as 130 is 45 past
        // level 1.
        const int index = (red & 0xE0) | ((green / 32) * 4) | (blue / 85 + (blue % 85 > 43 ? 1 : 0));
        const DibRgb& colour = palette[index];
        // The division drops the fraction, so differences under 4 pass nothing on. For that
        // example pixel the palette colour is blue 170, green 109, red 219, and the errors are
        // -10, -2 and -4.
        const int error[3] = {(blue - colour.blue) / 4, (green - colour.green) / 4, (red - colour.red) / 4};
        if (nextRow)
            Spread(nextRow + 3 * std::size_t(x), error, 1);
        if (x + 1 < width)
            Spread(row + 3 * std::size_t(x + 1), error, 2);
        // The index goes where this pixel began; every pixel still to be read lies further on.
        row[x] = static_cast<std::uint8_t>(index);
    }
}

} // namespace imaging
