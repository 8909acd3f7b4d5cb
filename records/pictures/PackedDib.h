#pragma once
// Packed device-independent bitmaps: a 40-byte information header (or a 12-byte core header),
// the colour table, then the pixel rows, bottom-up unless the height is negative, each padded
// to a multiple of 4 bytes. Scanners deliver pictures in this form and older data files keep
// them. Every reader checks the header against the bytes that are really there before it
// allocates or reads a pixel, so a header that claims more than the block holds is refused.
#include <cstdint>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace imaging {

// A packed DIB in one block; whoever receives one owns it.
using PackedDib = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kInfoHeaderSize = 40;
inline constexpr std::uint32_t kCoreHeaderSize = 12;
inline constexpr std::uint32_t kFileHeaderSize = 14;
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitfields = 3;
// .bmp files larger than this are refused before they are read.
inline constexpr std::size_t kMaxBmpFileBytes = std::size_t(1) << 30;
// The largest picture decoded from a DIB, in pixels.
inline constexpr std::uint64_t kMaxDibPixels = std::uint64_t(1) << 26;

// The checked layout of a packed DIB.
struct DibLayout {
    std::uint32_t headerSize = 0;  // 12 or 40
    std::int64_t width = 0;
    std::int64_t height = 0;       // rows; positive
    bool topDown = false;          // a negative stored height
    unsigned bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colourCount = 0; // entries of the colour table
    unsigned colourEntrySize = 4;  // 3 after a core header
    std::size_t colourTableOffset = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t bitsOffset = 0;
    std::size_t rowBytes = 0;      // (bit count x width + 31) / 32 x 4
};

// The colour count as the header gives it: used colours when not 0, else 2, 16 or 256 for 1, 4
// or 8 bits, else 0.
std::uint32_t DibColorCount(unsigned bitCount, std::uint32_t usedColours);

// Checks a packed DIB; false with the reason in `error` when its header is not one this code
// reads or when its colour table or rows do not fit in `size` bytes.
bool ReadDibLayout(const std::uint8_t* data, std::size_t size, DibLayout& layout, wxString* error = nullptr);

// The picture of a packed DIB (1, 4, 8, 16, 24 or 32 bits, uncompressed or bit fields); an
// empty image for a DIB that fails the checks.
wxImage CreateBitmapFromDib(const PackedDib& dib);
wxImage CreateBitmapFromDib(const std::uint8_t* data, std::size_t size);

// A 24-bit bottom-up packed DIB of a picture (transparency laid onto white); empty for an
// empty picture.
PackedDib DibFromImage(const wxImage& image);

// A .bmp file's bytes: the 14-byte file header ("BM", size, 0, 0, offset of the bits) and the
// DIB. Empty for an empty DIB.
std::vector<std::uint8_t> BmpFileFromDib(const PackedDib& dib);
// Writes a packed DIB as a .bmp file; false for an empty DIB or a failed write.
bool WriteDibToFile(const wxString& path, const PackedDib& dib);

// The packed DIB of a .bmp file's bytes, or of bytes that begin directly with the information
// header; empty when they are neither or fail the checks.
PackedDib DibFromBmpBytes(const std::vector<std::uint8_t>& bytes);
// The same read from a file (OpenDibFile of the print module); empty when it cannot be read.
PackedDib OpenDibFile(const wxString& path);

// The bytes of a file, at most `limit` of them; false when it cannot be read or is longer.
bool ReadFileBytes(const wxString& path, std::vector<std::uint8_t>& bytes, std::size_t limit);

} // namespace imaging
