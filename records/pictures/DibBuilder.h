#pragma once
// Building empty DIBs of a given size and colour table, and dithering 24-bit rows to the fixed
// 3-3-2 palette. Nothing in the program builds DIBs this way today; the functions are kept
// free of windows so that they can be checked as tables.
#include "records/pictures/PackedDib.h"
#include "records/pictures/StreamDib.h"

#include <array>
#include <cstdint>
#include <vector>

namespace imaging {

// A colour of the builder's colour source: red, green, blue and a fourth byte that is not read.
struct DibSourceColour {
    std::uint8_t red = 0, green = 0, blue = 0, unused = 0;
};

class CDibBuilder {
public:
    // Under the wait cursor, lets go of what it held and builds a zeroed DIB of width x height
    // for `colourCount` colours (0: 256) taken from `colours`: 1 bit for up to 2 colours, 4 bits
    // for up to 16, else 8 bits, with the colours in the table. `reserved` is kept and not used.
    // False for more than 256 colours or a picture too large; false after the message "Cannot
    // create logical palette" when the source holds fewer colours than the table.
    bool Create(std::uint16_t width, std::uint16_t height, std::uint16_t colourCount, int reserved,
                const std::vector<DibSourceColour>& colours);
    // The same without the wait cursor; a count of 0 builds a 24-bit DIB without a colour table
    // whose palette is made from the first 256 colours of the source.
    bool CreateEx(std::uint16_t width, std::uint16_t height, std::uint16_t colourCount, int reserved,
                  const std::vector<DibSourceColour>& colours);
    // Forgets everything without freeing (the members are zeroed).
    void Reset();
    // Frees the blocks and the palette.
    void Free();

    std::uint16_t GetWidth() const { return m_width; }
    std::uint16_t GetHeight() const { return m_height; }
    std::uint16_t GetColourCount() const { return m_colourCount; }
    unsigned GetBitCount() const { return m_bitCount; }
    std::uint32_t GetRowBytes() const { return m_rowBytes; }
    // The information header and the colour table.
    const PackedDib& GetHeader() const { return m_header; }
    std::vector<std::uint8_t>& GetBits() { return m_bits; }
    const std::vector<DibRgb>& GetPalette() const { return m_palette; }
    // The packed DIB: the header block followed by the bits.
    PackedDib GetDib() const;

private:
    bool Build(std::uint16_t width, std::uint16_t height, std::uint16_t colourCount,
               const std::vector<DibSourceColour>& colours, bool trueColourForNoCount);

    PackedDib m_header;
    std::uint16_t m_width = 0;
    std::uint16_t m_height = 0;
    std::uint16_t m_colourCount = 0;
    unsigned m_bitCount = 0;
    std::vector<DibSourceColour> m_colourSource;
    std::vector<DibRgb> m_palette;
    // Wider than the 16 bits of the old form: a row of 65535 pixels of 24 bits needs more.
    std::uint32_t m_rowBytes = 0;
    std::vector<std::uint8_t> m_bits;
    int m_reserved = 0;
};

// The colour of each index of the 3-3-2 palette: red and green levels k x 255 / 7 rounded for
// k = 0..7, blue levels 0, 85, 170 and 255, index = red level x 32 + green level x 4 + blue
// level.
const std::array<DibRgb, 256>& Palette332();

// Turns one row of `width` 24-bit pixels (blue, green, red) into 3-3-2 palette indices in its
// first `width` bytes. A quarter of each pixel's difference from its palette colour is added
// once to the pixel below (in `nextRow`, the next row's 24-bit pixels, when there is one) and
// twice to the next pixel of the row, each channel kept within 0..255.
void Dither332Row(std::uint8_t* row, std::uint8_t* nextRow, int width);

} // namespace imaging
