/*
 * Turns packed bitmap blocks into wxImage pixels and back, and carries them in and out of .bmp
 * files. ReadDibLayout is the gate: it parses a header into a DibLayout whose offsets and sizes
 * are proved to fit the block, and CreateBitmapFromDib then indexes by those numbers without
 * testing bounds again. Bytes from a .bmp file lose their file header and any gap before the rows,
 * so the rows directly follow the colour table in the resulting block. Failure comes back as false
 * or as an empty result, which the next step in a chain accepts and passes on.
 */
#include "records/pictures/PackedDib.h"

#include "records/pictures/LittleEndian.h"
#include "records/pictures/RecordImage.h"

#include <algorithm>
#include <cstring>
#include <wx/ffile.h>
#include <wx/log.h>

namespace imaging {

namespace {

// Returning false lets a check store its reason and leave in one statement; with a null `error`
// the refusal still stands.
bool Fail(wxString* error, const char* text) {
    if (error)
        *error = text;
    return false;
}

// The position of the lowest set bit and the width of a colour mask.
void MaskShape(std::uint32_t mask, int& shift, int& bits) {
    shift = 0;
    bits = 0;
    // A zero mask has to leave here, since the first loop would never meet a set bit and would not
    // end.
    if (mask == 0)
        return;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1u) {
        mask >>= 1;
        ++bits;
    }
}

// Scales one masked field to 0..255. A field under 8 bits is stretched so that its largest value
// becomes 255: with mask 0x7C00 and pixel 0x4000 the value is 16, and 16 * 255 / 31 gives 131. A
// wider field keeps its top 8 bits, so 1023 in 10 bits becomes 255.
unsigned char MaskedChannel(std::uint32_t pixel, std::uint32_t mask) {
    int shift = 0, bits = 0;
    MaskShape(mask, shift, bits);
    if (bits == 0)
        return 0;
    const std::uint32_t value = (pixel & mask) >> shift;
    // The cap at 31 keeps the shift defined for a mask of 32 set bits, which takes the other
    // branch and does not use `top`.
    const std::uint32_t top = (std::uint32_t(1) << std::min(bits, 31)) - 1;
    return static_cast<unsigned char>(bits >= 8 ? value >> (bits - 8) : value * 255 / top);
}

} // namespace

std::uint32_t DibColorCount(unsigned bitCount, std::uint32_t usedColours) {
    // The stated count is returned as it is; ReadDibLayout compares it with the limit for the
    // depth.
    if (usedColours != 0)
        return usedColours;
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

bool ReadDibLayout(const std::uint8_t* data, std::size_t size, DibLayout& layout, wxString* error) {
    // Drops whatever an earlier call left in `layout`. After a refusal the fields read so far stay
    // set, so they may be used only when the result is true.
    layout = DibLayout();
    if (!data || size < 4)
        return Fail(error, "The picture has no header.");
    const std::uint32_t headerSize = GetLittle32(data);
    std::uint32_t usedColours = 0;
    // This header has unsigned 16-bit sizes and no compression or colour count, so the defaults
    // stand: kBiRgb, bottom-up rows and a full colour table for the depth.
    if (headerSize == kCoreHeaderSize) {
        if (size < kCoreHeaderSize)
            return Fail(error, "The picture's header is cut off.");
        layout.width = GetLittle16(data + 4);
        layout.height = GetLittle16(data + 6);
        layout.bitCount = GetLittle16(data + 10);
        layout.colourEntrySize = 3;
    } else if (headerSize == kInfoHeaderSize) {
        if (size < kInfoHeaderSize)
            return Fail(error, "The picture's header is cut off.");
        layout.width = static_cast<std::int32_t>(GetLittle32(data + 4));
        const std::int32_t height = static_cast<std::int32_t>(GetLittle32(data + 8));
        layout.topDown = height < 0;
        // Widening before negating matters for -2147483648, whose positive counterpart does not
        // fit in 32 bits.
        layout.height = height < 0 ? -std::int64_t(height) : height;
        layout.bitCount = GetLittle16(data + 14);
        layout.compression = GetLittle32(data + 16);
        usedColours = GetLittle32(data + 32);
    } else {
        return Fail(error, "The picture's header is of an unknown kind.");
    }
    layout.headerSize = headerSize;
    if (layout.width <= 0 || layout.height <= 0)
        return Fail(error, "The picture has no pixels.");
    // Both factors are positive and at most 2^31, so the 64-bit product cannot overflow. The limit
    // also lets CreateBitmapFromDib narrow the sizes to int.
    if (static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height) > kMaxDibPixels)
        return Fail(error, "The picture is too large.");
    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
        if (layout.compression != kBiRgb)
            return Fail(error, "The picture's compression is not supported.");
        break;
    case 16:
    case 32:
        if (layout.compression != kBiRgb && layout.compression != kBiBitfields)
            return Fail(error, "The picture's compression is not supported.");
        break;
    default:
        return Fail(error, "The picture's colour depth is not supported.");
    }
    // Deeper pictures may carry a colour table too (a hint for palette screens), which the rows
    // follow.
    layout.colourCount = DibColorCount(layout.bitCount, usedColours);
    // Up to 8 bits the limit is what an index can reach: a 4-bit picture may state 16 entries but
    // not 17.
    if (layout.colourCount > (layout.bitCount <= 8 ? (1u << layout.bitCount) : 256u))
        return Fail(error, "The picture's colour table is too large.");
    std::size_t offset = headerSize;
    // The masks lie between the header and the colour table, so the offset must pass them before
    // the table is placed. The subtraction cannot wrap, as `size` is known to cover the header.
    if (layout.compression == kBiBitfields) {
        if (size - offset < 12)
            return Fail(error, "The picture's colour masks are cut off.");
        for (int i = 0; i < 3; ++i)
            layout.masks[i] = GetLittle32(data + offset + 4 * i);
        offset += 12;
    } else if (layout.bitCount == 16) {
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    } else if (layout.bitCount == 32) {
        layout.masks[0] = 0xFF0000;
        layout.masks[1] = 0x00FF00;
        layout.masks[2] = 0x0000FF;
    }
    layout.colourTableOffset = offset;
    const std::uint64_t tableBytes = std::uint64_t(layout.colourCount) * layout.colourEntrySize;
    if (tableBytes > size - offset)
        return Fail(error, "The picture's colour table is cut off.");
    offset += static_cast<std::size_t>(tableBytes);
    layout.bitsOffset = offset;
    // Rounds a row up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3,
    // so the row takes 12 bytes, 3 of them padding.
    const std::uint64_t rowBytes = (std::uint64_t(layout.bitCount) * layout.width + 31) / 32 * 4;
    layout.rowBytes = static_cast<std::size_t>(rowBytes);
    if (rowBytes * layout.height > size - offset)
        return Fail(error, "The picture's rows are cut off.");
    return true;
}

wxImage CreateBitmapFromDib(const std::uint8_t* data, std::size_t size) {
    DibLayout layout;
    if (!ReadDibLayout(data, size, layout))
        return wxImage();
    const int width = static_cast<int>(layout.width);
    const int height = static_cast<int>(layout.height);
    // The new pixels are left uncleared, which works because each path through the loop writes all
    // three bytes of its pixel.
    wxImage image(width, height, false);
    if (!image.IsOk())
        return wxImage();
    unsigned char* out = image.GetData();
    const std::uint8_t* table = data + layout.colourTableOffset;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* bits = data + layout.bitsOffset + layout.rowBytes * row;
        // wxImage keeps the top row first, so stored row 0 of a bottom-up picture 3 rows high goes
        // to y = 2.
        const int y = layout.topDown ? row : height - 1 - row;
        unsigned char* pixel = out + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, pixel += 3) {
            std::uint32_t index = 0;
            switch (layout.bitCount) {
            case 1:
                // The leftmost pixel is in the highest bit: x = 9 reads bit 6 of the second byte.
                index = (bits[x / 8] >> (7 - x % 8)) & 1u;
                break;
            case 4:
                index = (bits[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu;
                break;
            case 8:
                index = bits[x];
                break;
            case 24:
                pixel[0] = bits[x * 3 + 2];
                pixel[1] = bits[x * 3 + 1];
                pixel[2] = bits[x * 3];
                // The colour is complete, so this goes on to the next pixel and past the colour
                // table lookup after the switch.
                continue;
            default: {
                const std::uint32_t value = layout.bitCount == 16 ? GetLittle16(bits + x * 2) : GetLittle32(bits + x * 4);
                pixel[0] = MaskedChannel(value, layout.masks[0]);
                pixel[1] = MaskedChannel(value, layout.masks[1]);
                pixel[2] = MaskedChannel(value, layout.masks[2]);
                continue;
            }
            }
            // An index past the colour table is black.
            if (index < layout.colourCount) {
                // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is
                // skipped.
                const std::uint8_t* entry = table + index * layout.colourEntrySize;
                pixel[0] = entry[2];
                pixel[1] = entry[1];
                pixel[2] = entry[0];
            } else {
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
    return image;
}

wxImage CreateBitmapFromDib(const PackedDib& dib) {
    return CreateBitmapFromDib(dib.data(), dib.size());
}

PackedDib DibFromImage(const wxImage& source) {
    if (!source.IsOk())
        return PackedDib();
    const wxImage image = FlattenOntoWhite(source);
    const std::uint32_t width = image.GetWidth(), height = image.GetHeight();
    const std::size_t rowBytes = (24 * std::size_t(width) + 31) / 32 * 4;
    // Zero filling also settles what is not written below: the other header fields, the colour
    // count among them, and the padding of each row.
    PackedDib dib(kInfoHeaderSize + rowBytes * height, 0);
    PutLittle32(&dib[0], kInfoHeaderSize);
    PutLittle32(&dib[4], width);
    // A positive height declares bottom-up rows, so the loop has to put y = 0 in the last row of
    // the block.
    PutLittle32(&dib[8], height);
    PutLittle16(&dib[12], 1);
    PutLittle16(&dib[14], 24);
    PutLittle32(&dib[16], kBiRgb);
    PutLittle32(&dib[20], static_cast<std::uint32_t>(rowBytes * height));
    const unsigned char* rgb = image.GetData();
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = &dib[kInfoHeaderSize + rowBytes * (height - 1 - y)];
        const unsigned char* in = rgb + std::size_t(y) * width * 3;
        for (std::uint32_t x = 0; x < width; ++x) {
            row[x * 3] = in[x * 3 + 2];
            row[x * 3 + 1] = in[x * 3 + 1];
            row[x * 3 + 2] = in[x * 3];
        }
    }
    return dib;
}

std::vector<std::uint8_t> BmpFileFromDib(const PackedDib& dib) {
    DibLayout layout;
    if (dib.empty() || !ReadDibLayout(dib.data(), dib.size(), layout))
        return {};
    std::vector<std::uint8_t> file(kFileHeaderSize + dib.size());
    file[0] = 'B';
    file[1] = 'M';
    PutLittle32(&file[2], static_cast<std::uint32_t>(file.size()));
    // The offset counts from the start of the file: 14 + 40 = 54 for a 24-bit block without a
    // table, 54 + 1024 = 1078 for an 8-bit one with 256 entries of 4 bytes.
    PutLittle32(&file[10], static_cast<std::uint32_t>(kFileHeaderSize + layout.bitsOffset));
    std::memcpy(&file[kFileHeaderSize], dib.data(), dib.size());
    return file;
}

bool WriteDibToFile(const wxString& path, const PackedDib& dib) {
    const std::vector<std::uint8_t> file = BmpFileFromDib(dib);
    // Leaving before the file is opened keeps an existing file intact, as "wb" would empty it.
    if (file.empty())
        return false;
    wxLogNull quiet;
    wxFFile out;
    // Close counts too, because buffered bytes may be written only then.
    return out.Open(path, "wb") && out.Write(file.data(), file.size()) == file.size() && out.Close();
}

PackedDib DibFromBmpBytes(const std::vector<std::uint8_t>& bytes) {
    std::size_t start = 0;
    if (bytes.size() >= kFileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M')
        start = kFileHeaderSize;
    if (bytes.size() <= start)
        return PackedDib();
    DibLayout layout;
    if (!ReadDibLayout(bytes.data() + start, bytes.size() - start, layout))
        return PackedDib();
    // A file header's bit offset may leave a gap after the colour table: the rows are taken
    // from where it says, when that lies inside the file.
    PackedDib dib(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                  bytes.begin() + static_cast<std::ptrdiff_t>(start + layout.bitsOffset));
    std::size_t bits = start + layout.bitsOffset;
    if (start != 0) {
        // With the table ending at 54, a stated 70 skips 16 bytes that are not copied, while a
        // stated 50 is ignored and the rows are taken from 54.
        const std::size_t stated = GetLittle32(&bytes[10]);
        if (stated >= start + layout.bitsOffset && stated <= bytes.size())
            bits = stated;
    }
    const std::size_t rows = layout.rowBytes * static_cast<std::size_t>(layout.height);
    // ReadDibLayout proved that the rows fit directly after the table; from a later start they may
    // not.
    if (bytes.size() - bits < rows)
        return PackedDib();
    dib.insert(dib.end(), bytes.begin() + static_cast<std::ptrdiff_t>(bits),
               bytes.begin() + static_cast<std::ptrdiff_t>(bits + rows));
    return dib;
}

bool ReadFileBytes(const wxString& path, std::vector<std::uint8_t>& bytes, std::size_t limit) {
    bytes.clear();
    wxLogNull quiet;
    wxFFile in;
    if (path.empty() || !wxFileExists(path) || !in.Open(path, "rb"))
        return false;
    // The length is judged before the buffer is sized, so an oversized file costs no memory.
    const wxFileOffset length = in.Length();
    if (length < 0 || static_cast<std::uint64_t>(length) > limit)
        return false;
    bytes.resize(static_cast<std::size_t>(length));
    return in.Read(bytes.data(), bytes.size()) == bytes.size();
}

PackedDib OpenDibFile(const wxString& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, kMaxBmpFileBytes))
        return PackedDib();
    return DibFromBmpBytes(bytes);
}

} // namespace imaging
