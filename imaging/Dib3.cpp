/*
 * Turns the bytes of a .bmp file into one packed DIB held in memory, and back again. Read drops
 * what was held, checks the file's mark and layout, widens a core header and then builds the
 * palette, so the size and colour queries can take their values from fixed header offsets. Write
 * works out the layout anew from the held block and puts a file header before it. An empty block
 * means that no DIB is held; the queries then give 0 and the writers fail.
 */
#include "imaging/Dib3.h"

#include <cstring>
#include <wx/ffile.h>
#include <wx/log.h>

namespace {

// .bmp files larger than this are refused before they are read.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 30;

std::uint32_t Get16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}
std::uint32_t Get32(const std::uint8_t* p) {
    // Each byte is made unsigned before its shift: a plain byte becomes an int, and a top byte of
    // 0x80 or more shifted by 24 would run into the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = (v >> (8 * i)) & 0xFF;
}

// A packed DIB with a core header widened to an information header and a table of 4-byte
// colour entries.
imaging::PackedDib WidenCoreHeader(const imaging::PackedDib& dib, const imaging::DibLayout& layout) {
    // The block starts as zeros, so header fields not set below, such as the compression, stay 0.
    imaging::PackedDib wide(imaging::kInfoHeaderSize + 4 * std::size_t(layout.colourCount), 0);
    Put32(&wide[0], imaging::kInfoHeaderSize);
    Put32(&wide[4], static_cast<std::uint32_t>(layout.width));
    Put32(&wide[8], static_cast<std::uint32_t>(layout.height));
    Put16(&wide[12], Get16(&dib[8]));
    Put16(&wide[14], layout.bitCount);
    Put32(&wide[32], layout.colourCount);
    // A core table packs 3 bytes to an entry, so entry 2 moves from table offset 6 to 8; the
    // fourth byte stays 0.
    for (std::uint32_t i = 0; i < layout.colourCount; ++i)
        std::memcpy(&wide[imaging::kInfoHeaderSize + 4 * i], &dib[layout.colourTableOffset + 3 * i], 3);
    wide.insert(wide.end(), dib.begin() + static_cast<std::ptrdiff_t>(layout.bitsOffset), dib.end());
    return wide;
}

} // namespace

std::uint32_t CDib3::Width() const {
    return IsValid() ? Get32(&m_dib[4]) : 0;
}

std::uint32_t CDib3::Height() const {
    return IsValid() ? Get32(&m_dib[8]) : 0;
}

std::uint16_t CDib3::NumColors() const {
    if (!IsValid())
        return 0;
    return static_cast<std::uint16_t>(imaging::DibColorCount(Get16(&m_dib[14]), Get32(&m_dib[32])));
}

void CDib3::Free() {
    m_dib.clear();
    m_palette.clear();
}

std::uint32_t CDib3::Read(const std::vector<std::uint8_t>& file) {
    // Freed before the checks, so a refused file leaves nothing held rather than the previous
    // picture.
    Free();
    if (file.size() < imaging::kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return 0;
    imaging::PackedDib dib = imaging::DibFromBmpBytes(file);
    imaging::DibLayout layout;
    if (dib.empty() || !imaging::ReadDibLayout(dib.data(), dib.size(), layout))
        return 0;
    // The layout describes the block before widening; its offsets must not be used on m_dib after
    // this.
    m_dib = layout.headerSize == imaging::kCoreHeaderSize ? WidenCoreHeader(dib, layout) : std::move(dib);
    CreatePalette();
    return static_cast<std::uint32_t>(file.size());
}

std::uint32_t CDib3::ReadFile(const wxString& path) {
    std::vector<std::uint8_t> bytes;
    if (!imaging::ReadFileBytes(path, bytes, kMaxFileBytes)) {
        Free();
        return 0;
    }
    return Read(bytes);
}

std::uint32_t CDib3::Write(std::vector<std::uint8_t>& file) const {
    file.clear();
    imaging::DibLayout layout;
    if (!IsValid() || !imaging::ReadDibLayout(m_dib.data(), m_dib.size(), layout))
        return 0;
    // The image size is stored into the header as the rows take it; the colour masks of a
    // bit-fields DIB are written with the header, so the file reads back the same colours.
    imaging::PackedDib dib(m_dib.begin(),
                           m_dib.begin() + static_cast<std::ptrdiff_t>(layout.bitsOffset + layout.rowBytes *
                                                                                              layout.height));
    // Offset 20 is the image size field. Two rows of 12 bytes store 24.
    Put32(&dib[20], static_cast<std::uint32_t>(layout.rowBytes * layout.height));
    file = imaging::BmpFileFromDib(dib);
    return static_cast<std::uint32_t>(file.size());
}

bool CDib3::WriteFile(const wxString& path) const {
    std::vector<std::uint8_t> bytes;
    if (Write(bytes) == 0)
        return false;
    wxLogNull quiet;
    wxFFile out;
    // Close is part of the result because buffered bytes may reach the disk, and fail, only then.
    return out.Open(path, "wb") && out.Write(bytes.data(), bytes.size()) == bytes.size() && out.Close();
}

std::vector<std::uint8_t> CDib3::CopyToHandle() const {
    std::vector<std::uint8_t> block;
    Write(block);
    return block;
}

bool CDib3::CreatePalette() {
    m_palette.clear();
    if (!IsValid())
        return false;
    const std::uint16_t colours = NumColors();
    for (std::uint16_t i = 0; i < colours; ++i) {
        const std::uint8_t* entry = &m_dib[imaging::kInfoHeaderSize + 4 * std::size_t(i)];
        // Table entries are stored blue, green, red, while wxColour takes red first.
        m_palette.emplace_back(entry[2], entry[1], entry[0]);
    }
    return true;
}

wxImage CDib3::ToImage() const {
    return imaging::CreateBitmapFromDib(m_dib);
}
