/*
 * Reads the sections of a JPEG file up to its image data and takes the picture's orientation from
 * the EXIF block among them. DecodeExifFile opens the file, DecodeExif splits it into sections,
 * and ProcessExif checks the TIFF header inside an EXIF section and starts a DirectoryWalker on
 * the first directory. The walker reads through TiffBlock, which refuses offsets outside the
 * block. Results collect in the ExifInfo and messages in the reader's m_lastError, where a later
 * message replaces an earlier one.
 */
#include "records/pictures/ExifReader.h"

#include <cstring>
#include <new>
#include <wx/ffile.h>
#include <wx/log.h>

namespace {

constexpr int kStartOfScan = 0xDA;
constexpr int kEndOfImage = 0xD9;
constexpr int kComment = 0xFE;
constexpr int kApp0 = 0xE0;
constexpr int kApp1 = 0xE1;

constexpr unsigned kTagOrientation = 0x0112;
constexpr unsigned kTagExifDirectory = 0x8769;
constexpr unsigned kTagInteropDirectory = 0xA005;
// Tag 2 bytes, format 2, component count 4, value or its offset 4.
constexpr std::size_t kEntryBytes = 12;

// The unit sizes of the EXIF data types 1 to 12 (TIFF 6.0).
constexpr int kUnitSizes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
// The values count up from 1 and index kUnitSizes, so their order has to match it.
enum Format {
    kByte = 1, kAscii, kShort, kLong, kRational, kSByte, kUndefined, kSShort, kSLong, kSRational, kFloat, kDouble
};

// The TIFF block of an EXIF section: every read names its offset and length and fails
// outside the block.
class TiffBlock {
public:
    // Borrows the bytes: the section they lie in has to outlive the block.
    TiffBlock(const std::uint8_t* data, std::size_t size, bool motorola)
        : m_data(data), m_size(size), m_motorola(motorola) {}

    std::size_t Size() const { return m_size; }
    bool Holds(std::uint64_t offset, std::uint64_t length) const {
        // Subtracting avoids an overflowing sum, and the first test keeps the subtraction from
        // wrapping. In a block of 100 bytes, 4 bytes at offset 98 fail because only 2 are left.
        return offset <= m_size && length <= m_size - offset;
    }
    bool Get16(std::uint64_t offset, unsigned& value) const {
        if (!Holds(offset, 2))
            return false;
        const std::uint8_t* p = m_data + offset;
        // Bytes 01 12 read as 0x0112 in Motorola order and as 0x1201 in the other.
        value = m_motorola ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
        return true;
    }
    bool Get32(std::uint64_t offset, std::uint32_t& value) const {
        if (!Holds(offset, 4))
            return false;
        const std::uint8_t* p = m_data + offset;
        value = m_motorola ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3])
                           : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
        return true;
    }
    // The value at `offset` (its bytes checked by the caller) as a number.
    double ConvertValue(std::uint64_t offset, int format) const {
        unsigned u16 = 0;
        std::uint32_t u32 = 0, den = 0;
        switch (format) {
        case kByte:
            return Holds(offset, 1) ? m_data[offset] : 0;
        case kSByte:
            return Holds(offset, 1) ? static_cast<std::int8_t>(m_data[offset]) : 0;
        case kShort:
            return Get16(offset, u16) ? u16 : 0;
        case kSShort:
            return Get16(offset, u16) ? static_cast<std::int16_t>(u16) : 0;
        case kLong:
            return Get32(offset, u32) ? u32 : 0;
        case kSLong:
            return Get32(offset, u32) ? static_cast<std::int32_t>(u32) : 0;
        case kRational:
        case kSRational:
            if (!Get32(offset, u32) || !Get32(offset + 4, den) || den == 0)
                return 0;
            return static_cast<double>(static_cast<std::int32_t>(u32)) / static_cast<std::int32_t>(den);
        case kFloat: {
            float f = 0;
            if (Holds(offset, sizeof f))
                std::memcpy(&f, m_data + offset, sizeof f);
            return f;
        }
        case kDouble: {
            double d = 0;
            if (Holds(offset, sizeof d))
                std::memcpy(&d, m_data + offset, sizeof d);
            return d;
        }
        default:
            return 0;
        }
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    bool m_motorola;
};

// Walks the directories of a TIFF block. Each directory is walked at most once, and links are
// followed only a few levels deep, so a directory that links to itself or to one of its
// ancestors ends the walk.
class DirectoryWalker {
public:
    DirectoryWalker(const TiffBlock& block, ExifInfo& info, wxString& lastError)
        : m_block(block), m_info(info), m_lastError(lastError) {}

    // False means this directory is malformed; what was read from it before that point stays in
    // the info. A directory already walked or too deep counts as nothing left to read, not as an
    // error.
    bool Walk(std::uint32_t offset, int depth) {
        if (depth > CExifReader::kMaxDirectoryDepth || AlreadyWalked(offset))
            return true;
        // Noted before the entries are read, so a link back to this directory is caught while it
        // is still being walked.
        m_walked.push_back(offset);
        unsigned count = 0;
        // A directory is a 2-byte count, its entries and a 4-byte link. With 3 entries at offset
        // 8, they fill bytes 10 to 45 and the link stands at 46.
        if (!m_block.Get16(offset, count) || !m_block.Holds(std::uint64_t(offset) + 2, count * kEntryBytes))
            return Stop("Illegally sized directory");
        for (unsigned index = 0; index < count; ++index) {
            const std::uint64_t entry = std::uint64_t(offset) + 2 + index * kEntryBytes;
            unsigned tag = 0, format = 0;
            std::uint32_t components = 0, valueOffset = 0;
            // The results need no test, as the whole table was found to lie in the block.
            m_block.Get16(entry, tag);
            m_block.Get16(entry + 2, format);
            m_block.Get32(entry + 4, components);
            m_block.Get32(entry + 8, valueOffset);
            if (format < 1 || format > 12)
                return Stop("Illegal format code in EXIF dir");
            const std::uint64_t size = std::uint64_t(components) * kUnitSizes[format];
            std::uint64_t value = entry + 8;
            // Up to 4 bytes stand in the entry itself, as one short does; larger values, such as
            // an 8-byte rational, lie at the offset stored there.
            if (size > 4) {
                if (!m_block.Holds(valueOffset, size))
                    return Stop("Illegal pointer offset value in EXIF.");
                value = valueOffset;
            }
            if (tag == kTagOrientation) {
                const double number = m_block.ConvertValue(value, static_cast<int>(format));
                // Values 1 to 8 are kept and 0 stands for none. An undefined one leaves a message,
                // but the walk goes on.
                const int orientation = number >= 1 && number < 9 ? static_cast<int>(number) : 0;
                m_info.Orientation = orientation;
                if (orientation == 0)
                    m_lastError = "Undefined rotation value";
            } else if (tag == kTagExifDirectory || tag == kTagInteropDirectory) {
                if (valueOffset >= m_block.Size())
                    return Stop("Illegal subdirectory link");
                // The answer is not used: a malformed subdirectory leaves its message, and the
                // entries after it are still read.
                Walk(valueOffset, depth + 1);
            }
        }
        std::uint32_t next = 0;
        // A link of 0 and one cut off by the end of the block both end the chain. Following a link
        // adds to the depth, so a long chain meets the same limit as nested directories.
        if (m_block.Get32(std::uint64_t(offset) + 2 + count * kEntryBytes, next) && next != 0) {
            if (next >= m_block.Size())
                return Stop("Illegal subdirectory link");
            Walk(next, depth + 1);
        }
        return true;
    }

private:
    bool AlreadyWalked(std::uint32_t offset) const {
        for (std::uint32_t walked : m_walked)
            if (walked == offset)
                return true;
        return false;
    }
    bool Stop(const char* text) {
        m_lastError = text;
        return false;
    }

    const TiffBlock& m_block;
    ExifInfo& m_info;
    wxString& m_lastError;
    std::vector<std::uint32_t> m_walked;
};

} // namespace

// m_pInfo points to an info in both cases. One passed in stays the caller's and has to outlive the
// reader.
CExifReader::CExifReader(ExifInfo* info) {
    if (!info) {
        m_ownInfo = std::make_unique<ExifInfo>();
        info = m_ownInfo.get();
    }
    m_pInfo = info;
}

bool CExifReader::Stop(const char* text) {
    m_lastError = text;
    return false;
}

bool CExifReader::DecodeExif(FILE* file) {
    m_sections.clear();
    m_lastError.clear();
    if (!file || std::fgetc(file) != 0xFF || std::fgetc(file) != 0xD8)
        return false;
    bool commentKept = false;
    for (;;) {
        // Counts the kept sections; those passed over with continue below do not add to it.
        if (static_cast<int>(m_sections.size()) >= kMaxSections)
            return Stop("Too many sections in jpg file");
        int marker = 0;
        for (int read = 1;; ++read) {
            marker = std::fgetc(file);
            // Skips the 0xFF that opens a marker and fill bytes alike. EOF is not 0xFF, so it
            // leaves the loop as well.
            if (marker != 0xFF)
                break;
            if (read >= kMaxMarkerBytes) {
                std::fputs("too many padding unsigned chars\n", stdout);
                return false;
            }
        }
        // Once EOF is met it is carried along, so the one test of low covers all three reads.
        const int high = marker == EOF ? EOF : std::fgetc(file);
        const int low = high == EOF ? EOF : std::fgetc(file);
        if (low == EOF)
            return Stop("Premature end of file?");
        const unsigned length = static_cast<unsigned>(high) << 8 | static_cast<unsigned>(low);
        // The length includes its own 2 bytes; a smaller one would make length - 2 wrap around
        // below.
        if (length < 2)
            return Stop("invalid marker");
        Section section;
        section.marker = marker;
        section.length = length;
        try {
            section.bytes.resize(length);
        } catch (const std::bad_alloc&) {
            return Stop("Could not allocate memory");
        }
        section.bytes[0] = static_cast<std::uint8_t>(high);
        section.bytes[1] = static_cast<std::uint8_t>(low);
        if (std::fread(section.bytes.data() + 2, 1, length - 2, file) != length - 2)
            return Stop("Premature end of file?");
        const std::uint8_t* body = section.bytes.data() + 2;
        const std::size_t bodySize = length - 2;
        switch (marker) {
        case kStartOfScan:
            // Compressed image data follows this section without a length of its own, so reading
            // ends here, with success.
            m_sections.push_back(std::move(section));
            return true;
        case kEndOfImage:
            std::fputs("No image in jpeg!\n", stdout);
            return false;
        case kComment:
            if (commentKept)
                continue;
            commentKept = true;
            break;
        case kApp0:
            continue;
        case kApp1:
            if (bodySize < 4 || std::memcmp(body, "Exif", 4) != 0)
                continue;
            // A bad EXIF block clears IsExif but does not end the reading, and the section is kept
            // either way.
            m_pInfo->IsExif = ProcessExif(body, bodySize);
            break;
        default:
            break;
        }
        m_sections.push_back(std::move(section));
    }
}

bool CExifReader::ProcessExif(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (size < sizeof kHeader || std::memcmp(data, kHeader, sizeof kHeader) != 0)
        return Stop("Incorrect Exif header");
    const std::uint8_t* tiff = data + sizeof kHeader;
    const std::size_t tiffSize = size - sizeof kHeader;
    if (tiffSize >= 2 && tiff[0] == 'I' && tiff[1] == 'I')
        m_motorola = false;
    else if (tiffSize >= 2 && tiff[0] == 'M' && tiff[1] == 'M')
        m_motorola = true;
    else
        return Stop("Invalid Exif alignment marker.");
    const TiffBlock block(tiff, tiffSize, m_motorola);
    unsigned magic = 0;
    // Read in the byte order just chosen, so a wrong order shows: 42 would come out as 10752.
    if (!block.Get16(2, magic) || magic != 42)
        return Stop("Invalid Exif start (1)");
    std::uint32_t first = 0;
    const bool read = block.Get32(4, first);
    // Offsets count from the start of the TIFF header, which is 8 bytes long. Values from 2^31 up
    // turn negative and fail the lower bound.
    const std::int32_t firstOffset = static_cast<std::int32_t>(first);
    if (!read || firstOffset < 8 || firstOffset > 16)
        return Stop("Suspicious offset of first IFD value");
    // The first directory is read where the header says it is (8 in every common file).
    DirectoryWalker walker(block, *m_pInfo, m_lastError);
    return walker.Walk(static_cast<std::uint32_t>(firstOffset), 0);
}

bool CExifReader::DecodeExifFile(const wxString& path) {
    wxLogNull quiet;
    wxFFile file;
    if (path.empty() || !wxFileExists(path) || !file.Open(path, "rb"))
        return false;
    return DecodeExif(file.fp());
}

namespace imaging {

int ReadExifOrientation(const wxString& path) {
    ExifInfo info;
    CExifReader reader(&info);
    // The answer is not needed: a file that breaks off after a good EXIF section still gives its
    // orientation, because IsExif was set when that section was read.
    reader.DecodeExifFile(path);
    return info.IsExif ? info.Orientation : 0;
}

} // namespace imaging
