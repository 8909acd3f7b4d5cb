/*
 * Turns the bytes of a .bmp file into one packed DIB in memory, writes that DIB back out as a
 * file, and draws it by way of a wxImage. Files, streams and blocks are loaded through Read, which
 * lets go of the old DIB before it checks the new bytes; saving goes through Write in the same
 * way. The getters and the palette use fixed offsets of the information header, which holds
 * because Read widens a core header before storing it. The palette is derived from the DIB and has
 * to be rebuilt or cleared whenever the DIB changes.
 */
#include "records/pictures/Dib3.h"

#include "records/pictures/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/stream.h>

namespace {

using imaging::GetLittle16;
using imaging::GetLittle32;
using imaging::PutLittle16;
using imaging::PutLittle32;

// Pieces in which a stream is read, so that a stated size larger than the stream is never
// allocated at once.
constexpr std::size_t kStreamPiece = 64 * 1024;

// A packed DIB with a core header widened to an information header and a table of 4-byte
// colour entries.
imaging::PackedDib WidenCoreHeader(const imaging::PackedDib& dib, const imaging::DibLayout& layout) {
    // Everything starts as zero, so the header fields not set below and the fourth byte of each
    // colour entry stay 0.
    imaging::PackedDib wide(imaging::kInfoHeaderSize + 4 * std::size_t(layout.colourCount), 0);
    PutLittle32(&wide[0], imaging::kInfoHeaderSize);
    PutLittle32(&wide[4], static_cast<std::uint32_t>(layout.width));
    PutLittle32(&wide[8], static_cast<std::uint32_t>(layout.height));
    PutLittle16(&wide[12], GetLittle16(&dib[8]));
    PutLittle16(&wide[14], layout.bitCount);
    PutLittle32(&wide[32], layout.colourCount);
    // Core entries take 3 bytes and information entries 4, so entry 2 moves from table offset 6 to
    // offset 8.
    for (std::uint32_t i = 0; i < layout.colourCount; ++i)
        std::memcpy(&wide[imaging::kInfoHeaderSize + 4 * i], &dib[layout.colourTableOffset + 3 * i], 3);
    wide.insert(wide.end(), dib.begin() + static_cast<std::ptrdiff_t>(layout.bitsOffset), dib.end());
    return wide;
}

} // namespace

std::uint32_t CDib3::Width() const {
    return IsValid() ? GetLittle32(&m_dib[4]) : 0;
}

std::uint32_t CDib3::Height() const {
    return IsValid() ? GetLittle32(&m_dib[8]) : 0;
}

std::uint16_t CDib3::NumColors() const {
    if (!IsValid())
        return 0;
    return static_cast<std::uint16_t>(imaging::DibColorCount(GetLittle16(&m_dib[14]), GetLittle32(&m_dib[32])));
}

void CDib3::Free() {
    m_dib.clear();
    m_palette.clear();
}

std::uint32_t CDib3::Read(const std::vector<std::uint8_t>& file) {
    Free();
    if (file.size() < imaging::kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return 0;
    imaging::PackedDib dib = imaging::DibFromBmpBytes(file);
    imaging::DibLayout layout;
    if (dib.empty() || !imaging::ReadDibLayout(dib.data(), dib.size(), layout))
        return 0;
    // The layout describes the DIB as it was read; after widening, its offsets no longer fit
    // m_dib.
    m_dib = layout.headerSize == imaging::kCoreHeaderSize ? WidenCoreHeader(dib, layout) : std::move(dib);
    // Reads m_dib, so it has to follow the assignment.
    CreatePalette();
    return static_cast<std::uint32_t>(file.size());
}

std::uint32_t CDib3::ReadFile(const wxString& path) {
    std::vector<std::uint8_t> bytes;
    if (!imaging::ReadFileBytes(path, bytes, imaging::kMaxBmpFileBytes)) {
        // Read is not reached on this path, so the old DIB is dropped here.
        Free();
        return 0;
    }
    return Read(bytes);
}

std::uint32_t CDib3::Write(std::vector<std::uint8_t>& file) const {
    // Cleared first, so a failure leaves an empty vector, which CopyToHandle passes on as its
    // answer.
    file.clear();
    imaging::DibLayout layout;
    if (!IsValid() || !imaging::ReadDibLayout(m_dib.data(), m_dib.size(), layout))
        return 0;
    // The image size is stored into the header as the rows take it; the colour masks of a
    // bit-fields DIB are written with the header, so the file reads back the same colours.
    imaging::PackedDib dib(m_dib.begin(),
                           m_dib.begin() + static_cast<std::ptrdiff_t>(layout.bitsOffset + layout.rowBytes *
                                                                                              layout.height));
    // For 24 bits and a width of 10, a row of 30 bytes is padded to 32, so 5 rows store 160.
    PutLittle32(&dib[20], static_cast<std::uint32_t>(layout.rowBytes * layout.height));
    file = imaging::BmpFileFromDib(dib);
    return static_cast<std::uint32_t>(file.size());
}

bool CDib3::WriteFile(const wxString& path) const {
    std::vector<std::uint8_t> bytes;
    if (Write(bytes) == 0)
        return false;
    wxLogNull quiet;
    wxFFile out;
    // Closing counts too, because buffered bytes may reach the disk only then and fail there.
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
        // Entries are stored blue, green, red, while wxColour takes red, green, blue.
        const std::uint8_t* entry = &m_dib[imaging::kInfoHeaderSize + 4 * std::size_t(i)];
        m_palette.emplace_back(entry[2], entry[1], entry[0]);
    }
    return true;
}

wxImage CDib3::ToImage() const {
    return imaging::CreateBitmapFromDib(m_dib);
}

bool CDib3::Serialize(wxOutputStream& out) const {
    std::vector<std::uint8_t> bytes;
    if (Write(bytes) == 0)
        return false;
    out.Write(bytes.data(), bytes.size());
    return out.LastWrite() == bytes.size() && out.IsOk();
}

bool CDib3::Serialize(wxInputStream& in) {
    Free();
    std::vector<std::uint8_t> bytes(imaging::kFileHeaderSize);
    in.Read(bytes.data(), bytes.size());
    if (in.LastRead() != bytes.size() || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t fileSize = GetLittle32(&bytes[2]);
    // A size no larger than the file header leaves no room for a picture.
    if (fileSize <= imaging::kFileHeaderSize || fileSize > imaging::kMaxBmpFileBytes)
        return false;
    // The buffer grows only as bytes arrive: a stated size of 100000 is read as 14, 65536 and
    // 34450 bytes.
    while (bytes.size() < fileSize) {
        const std::size_t have = bytes.size();
        const std::size_t piece = std::min<std::size_t>(kStreamPiece, fileSize - have);
        bytes.resize(have + piece);
        in.Read(bytes.data() + have, piece);
        if (in.LastRead() != piece)
            return false;
    }
    return Read(bytes) != 0;
}

int CDib3::Paint(IDibPaintTarget& target, const CRect& destination, const CRect& source) const {
    if (!IsValid())
        return 0;
    const wxImage picture = ToImage();
    if (!picture.IsOk())
        return 0;
    // The source is cut to the picture.
    const wxRect part = wxRect(source.left, source.top, source.Width(), source.Height())
                            .Intersect(wxRect(picture.GetSize()));
    if (part.IsEmpty() || destination.Width() <= 0 || destination.Height() <= 0)
        return 0;
    wxImage image = picture.GetSubImage(part);
    if (destination.Width() == source.Width() && destination.Height() == source.Height()) {
        // When the cut removed columns or rows at the left or top, the target moves by as much: a
        // source.left of -5 gives part.x 0 and draws 5 pixels further right.
        target.DrawImage(image, destination.left + part.x - source.left, destination.top + part.y - source.top);
        return part.height;
    }
    image.Rescale(destination.Width(), destination.Height(), wxIMAGE_QUALITY_NEAREST);
    target.DrawImage(image, destination.left, destination.top);
    // Counts rows of the source part, not the rows it was stretched to.
    return part.height;
}
