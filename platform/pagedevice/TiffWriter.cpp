#include "platform/pagedevice/TiffWriter.h"

#include <vector>

namespace pagedevice {

namespace {

enum FieldType : uint16_t { kShort = 3, kLong = 4, kRational = 5 };

struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
};

// One row in PackBits: runs of a repeated byte as (1 - n, byte), other bytes as (n - 1, bytes),
// n up to 128. White page areas shrink to a sixty-fourth.
void PackRow(const unsigned char* row, size_t length, std::vector<unsigned char>& out) {
    size_t i = 0;
    while (i < length) {
        size_t run = 1;
        while (i + run < length && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out.push_back(static_cast<unsigned char>(257 - run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // Literal bytes up to the next run of three or more.
        size_t literal = 1;
        while (i + literal < length && literal < 128 &&
               !(i + literal + 2 < length && row[i + literal] == row[i + literal + 1] &&
                 row[i + literal] == row[i + literal + 2]))
            ++literal;
        out.push_back(static_cast<unsigned char>(literal - 1));
        out.insert(out.end(), row + i, row + i + literal);
        i += literal;
    }
}

} // namespace

TiffWriter::~TiffWriter() {
    Close();
}

bool TiffWriter::Write(const void* data, size_t size) {
    ok_ = ok_ && file_ && std::fwrite(data, 1, size, file_) == size;
    return ok_;
}

// The file is little-endian ("II"), whatever the machine.
bool TiffWriter::WriteU16(uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    return Write(bytes, 2);
}

bool TiffWriter::WriteU32(uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    return Write(bytes, 4);
}

bool TiffWriter::Open(const wxString& path) {
    Close();
    file_ = std::fopen(path.fn_str(), "wb");
    ok_ = file_ != nullptr;
    nextIfdLink_ = 4;
    return Write("II", 2) && WriteU16(42) && WriteU32(0);
}

bool TiffWriter::AddPage(const unsigned char* rgb, int width, int height, double dotsPerInch) {
    if (!file_ || !ok_ || !rgb || width <= 0 || height <= 0)
        return false;
    std::vector<unsigned char> packed;
    const size_t rowBytes = size_t(width) * 3;
    for (int y = 0; y < height; ++y)
        PackRow(rgb + size_t(y) * rowBytes, rowBytes, packed);
    const uint64_t bytes = packed.size();
    const long start = std::ftell(file_);
    if (start < 0 || uint64_t(start) + bytes + 512 > 0xFFFFFFFFull)
        return ok_ = false;         // beyond what 32-bit offsets reach
    if (start % 2 && !Write("", 1)) // word alignment of what follows
        return false;
    const uint32_t data = uint32_t(std::ftell(file_));
    if (!Write(packed.data(), packed.size()))
        return false;
    if (std::ftell(file_) % 2 && !Write("", 1))
        return false;
    // The bits per sample and the two resolutions, which do not fit in an entry.
    const uint32_t bitsAt = uint32_t(std::ftell(file_));
    WriteU16(8), WriteU16(8), WriteU16(8), WriteU16(0);
    const uint32_t resolutionAt = uint32_t(std::ftell(file_));
    const uint32_t dpi = uint32_t(dotsPerInch * 100 + 0.5);
    WriteU32(dpi), WriteU32(100), WriteU32(dpi), WriteU32(100);

    const std::vector<Entry> entries = {
        {254, kLong, 1, 2}, // one page of several
        {256, kLong, 1, uint32_t(width)},
        {257, kLong, 1, uint32_t(height)},
        {258, kShort, 3, bitsAt},
        {259, kShort, 1, 32773}, // PackBits
        {262, kShort, 1, 2},     // RGB
        {273, kLong, 1, data},
        {277, kShort, 1, 3},
        {278, kLong, 1, uint32_t(height)},
        {279, kLong, 1, uint32_t(bytes)},
        {282, kRational, 1, resolutionAt},
        {283, kRational, 1, resolutionAt + 8},
        {284, kShort, 1, 1}, // samples interleaved
        {296, kShort, 1, 2}, // inches
    };
    const uint32_t ifd = uint32_t(std::ftell(file_));
    WriteU16(uint16_t(entries.size()));
    for (const Entry& e : entries) {
        WriteU16(e.tag), WriteU16(e.type), WriteU32(e.count);
        if (e.type == kShort && e.count == 1)
            WriteU16(uint16_t(e.value)), WriteU16(0);
        else
            WriteU32(e.value);
    }
    const long link = std::ftell(file_);
    WriteU32(0); // no further page yet
    if (!ok_)
        return false;
    // Chain the directory behind the previous one.
    ok_ = std::fseek(file_, nextIfdLink_, SEEK_SET) == 0 && WriteU32(ifd) &&
          std::fseek(file_, 0, SEEK_END) == 0;
    nextIfdLink_ = link;
    return ok_;
}

bool TiffWriter::Close() {
    if (!file_)
        return ok_;
    ok_ = (std::fclose(file_) == 0) && ok_;
    file_ = nullptr;
    return ok_;
}

} // namespace pagedevice
