// The EXIF reader over JPEG files built byte by byte: the orientation of Intel and Motorola
// blocks, and a table of malformed files (truncated, bad offsets, self-linking directories,
// huge counts) that must each give their result without reading past the data.
#include "records/pictures/ExifReader.h"

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A TIFF block written in one byte order, grown as values are put at offsets.
class Tiff {
public:
    // Writes the eight header bytes: the byte order twice, the number 42 and the offset of the
    // first directory. The default of 8 puts that directory right behind the header.
    explicit Tiff(bool motorola, std::uint32_t firstDirectory = 8) : m_motorola(motorola) {
        Put8(0, motorola ? 'M' : 'I');
        Put8(1, motorola ? 'M' : 'I');
        Put16(2, 42);
        Put32(4, firstDirectory);
    }
    // One directory entry of 12 bytes. `value` is the value itself if it fits in four bytes,
    // otherwise the offset of the data within the block.
    struct Entry {
        unsigned tag, format;
        std::uint32_t count, value;
    };
    // A directory at `offset`: its count, its entries and its next-directory link.
    Tiff& Directory(std::uint32_t offset, const std::vector<Entry>& entries, std::uint32_t next = 0) {
        Put16(offset, static_cast<unsigned>(entries.size()));
        std::uint32_t at = offset + 2;
        for (const Entry& e : entries) {
            Put16(at, e.tag);
            Put16(at + 2, e.format);
            Put32(at + 4, e.count);
            // A SHORT value sits in the first two bytes of the value field.
            if (e.format == 3 && e.count == 1) {
                // Written as a SHORT and not as a LONG: in Motorola order a LONG 6 is 00 00 00 06,
                // and a reader of the first two bytes would find 0.
                Put16(at + 8, e.value);
                Put16(at + 10, 0);
            } else {
                Put32(at + 8, e.value);
            }
            at += 12;
        }
        // The link follows the last entry directly, so a directory takes 2 + 12 * entries + 4
        // bytes: 18 with one entry, 30 with two. The offsets 26 and 38 in the tables below come
        // from this, counted from 8.
        Put32(at, next);
        return *this;
    }
    // Grows the block when needed and fills a gap with zeros, but never shrinks it, so values can
    // be put in any order. Only the low eight bits of `v` are kept, which lets Put16 pass its
    // value unmasked.
    Tiff& Put8(std::uint32_t at, unsigned v) {
        if (m_bytes.size() < at + 1)
            m_bytes.resize(at + 1);
        m_bytes[at] = static_cast<std::uint8_t>(v);
        return *this;
    }
    Tiff& Put16(std::uint32_t at, unsigned v) {
        return m_motorola ? Put8(at, v >> 8).Put8(at + 1, v) : Put8(at, v).Put8(at + 1, v >> 8);
    }
    Tiff& Put32(std::uint32_t at, std::uint32_t v) {
        return m_motorola ? Put16(at, v >> 16).Put16(at + 2, v & 0xFFFF) : Put16(at, v & 0xFFFF).Put16(at + 2, v >> 16);
    }
    // Belongs at the end of a chain, because a later put past the cut would make the block longer
    // again.
    Tiff& Truncate(std::size_t size) {
        m_bytes.resize(size);
        return *this;
    }
    const Bytes& GetBytes() const { return m_bytes; }

private:
    bool m_motorola;
    Bytes m_bytes;
};

// The length counts its own two bytes but not the marker, and is written high byte first whatever
// the order of the TIFF block. It has 16 bits, so a body may have at most 65533 bytes.
Bytes Section(int marker, const Bytes& body) {
    const std::size_t length = body.size() + 2;
    Bytes out = {0xFF, static_cast<std::uint8_t>(marker), static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length & 0xFF)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The TIFF block starts behind these six bytes, and the offsets within it count from there.
Bytes ExifBody(const Tiff& tiff) {
    Bytes body = {'E', 'x', 'i', 'f', 0, 0};
    body.insert(body.end(), tiff.GetBytes().begin(), tiff.GetBytes().end());
    return body;
}

// The start of the scan, where the reader's walk over the sections ends with success. A file built
// without it tests what happens when that point is never reached.
const Bytes kScan = Section(0xDA, {1, 2, 3});

// Adds only the start-of-image marker; the sections, with or without a scan, are up to the caller.
Bytes Jpeg(const std::vector<Bytes>& sections) {
    Bytes out = {0xFF, 0xD8};
    for (const Bytes& s : sections)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

// The usual shape of a file: a JFIF section, the EXIF section and the scan.
Bytes ExifJpeg(const Tiff& tiff) {
    return Jpeg({Section(0xE0, {'J', 'F', 'I', 'F', 0}), Section(0xE1, ExifBody(tiff)), kScan});
}

// Orientation `value` as a SHORT in the first directory.
Tiff OrientationTiff(bool motorola, unsigned value) {
    Tiff tiff(motorola);
    // 0x0112 is the orientation tag and format 3 a SHORT.
    tiff.Directory(8, {{0x0112, 3, 1, value}});
    return tiff;
}

// What one file must give. The fields are independent: a decode can succeed with no EXIF found,
// and an error text can stand beside a true result.
struct Outcome {
    bool result;
    bool isExif;
    int orientation;
    std::string error;
};

Outcome Decode(const Bytes& file) {
    // The reader fills this record through the pointer, so it must outlive the reader's work.
    ExifInfo info;
    CExifReader reader(&info);
    // The reader works on a FILE over exactly these bytes, so a read past them shows as EOF (and
    // under AddressSanitizer any read past a buffer of the reader's own fails the test).
    Bytes copy = file;
    // An empty file gets no stream and never reaches the reader: its false result is set right
    // here, and the error stays empty because nothing ran.
    FILE* stream = copy.empty() ? nullptr : fmemopen(copy.data(), copy.size(), "rb");
    const bool result = stream ? reader.DecodeExif(stream) : false;
    if (stream)
        std::fclose(stream);
    return {result, info.IsExif, info.Orientation, reader.GetLastError().ToStdString()};
}

struct Case {
    const char* name;
    Bytes file;
    Outcome expected;
};

// Uses checks that do not stop, so one run reports every wrong field of every file, each with the
// name of its case.
void ExpectOutcomes(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Outcome got = Decode(c.file);
        EXPECT_EQ(got.result, c.expected.result) << c.name;
        EXPECT_EQ(got.isExif, c.expected.isExif) << c.name;
        EXPECT_EQ(got.orientation, c.expected.orientation) << c.name;
        EXPECT_EQ(got.error, c.expected.error) << c.name;
    }
}

TEST(ExifReaderTest, ReadsTheOrientationOfEitherByteOrder) {
    // An orientation outside 1 to 8 still counts as EXIF that was read: the result is true, the
    // orientation 0 and the error text tells why. A RATIONAL does not fit in its entry, so its two
    // numbers stand at offset 26, behind the directory; 13 / 2 is cut to 6.
    ExpectOutcomes({
        {"Motorola SHORT 6", ExifJpeg(OrientationTiff(true, 6)), {true, true, 6, ""}},
        {"Intel SHORT 6", ExifJpeg(OrientationTiff(false, 6)), {true, true, 6, ""}},
        {"Intel SHORT 1", ExifJpeg(OrientationTiff(false, 1)), {true, true, 1, ""}},
        {"Motorola SHORT 8", ExifJpeg(OrientationTiff(true, 8)), {true, true, 8, ""}},
        {"orientation 9 is undefined", ExifJpeg(OrientationTiff(true, 9)),
         {true, true, 0, "Undefined rotation value"}},
        {"orientation 0 is undefined", ExifJpeg(OrientationTiff(false, 0)),
         {true, true, 0, "Undefined rotation value"}},
        {"no orientation tag", ExifJpeg(Tiff(false).Directory(8, {{0x010F, 2, 4, 0x41424300}})), {true, true, 0, ""}},
        {"orientation as a LONG", ExifJpeg(Tiff(false).Directory(8, {{0x0112, 4, 1, 3}})), {true, true, 3, ""}},
        {"orientation as a RATIONAL 13/2, truncated",
         ExifJpeg(Tiff(true).Directory(8, {{0x0112, 5, 1, 26}}).Put32(26, 13).Put32(30, 2)), {true, true, 6, ""}},
        {"a RATIONAL with denominator 0 is 0",
         ExifJpeg(Tiff(true).Directory(8, {{0x0112, 5, 1, 26}}).Put32(26, 13).Put32(30, 0)),
         {true, true, 0, "Undefined rotation value"}},
        {"orientation in the EXIF sub-directory",
         ExifJpeg(Tiff(false).Directory(8, {{0x8769, 4, 1, 26}}).Directory(26, {{0x0112, 3, 1, 5}})),
         {true, true, 5, ""}},
        {"no EXIF at all", Jpeg({Section(0xE0, {'J', 'F', 'I', 'F', 0}), kScan}), {true, false, 0, ""}},
        // An XMP block in an APP1 section is dropped and counts toward nothing.
        {"APP1 with other data", Jpeg({Section(0xE1, {'h', 't', 't', 'p', ':'}), kScan}), {true, false, 0, ""}},
    });
}

TEST(ExifReaderTest, MalformedFilesEndWithTheirResult) {
    std::vector<Bytes> twentyOne;
    // APP2 sections are kept by the reader, and 21 of them are more than it has room for. The
    // count is refused before the missing scan matters.
    for (int i = 0; i < 21; ++i)
        twentyOne.push_back(Section(0xE2, {1, 2}));
    std::vector<Bytes> manyXmp;
    // Twice as many sections as in the list above and still accepted, because the reader drops
    // each one. The orientation behind them must then be found.
    for (int i = 0; i < 40; ++i)
        manyXmp.push_back(Section(0xE1, {'x', 'm', 'p'}));
    manyXmp.push_back(Section(0xE1, ExifBody(OrientationTiff(false, 3))));
    manyXmp.push_back(kScan);
    // Seven 0xFF bytes in a row are too many and end the reading without an error text. The next
    // file has six, the last of them belonging to the marker, and its scan with an empty body of
    // length 2 is reached.
    Bytes padded = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE1};
    Bytes sixPads = {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDA, 0x00, 0x02};
    // States a length of 256, so 254 bytes should follow, but the file ends after four.
    Bytes shortSection = {0xFF, 0xD8, 0xFF, 0xE1, 0x01, 0x00, 'E', 'x', 'i', 'f'};
    // A length includes its own two bytes, so no section can have a length of 1.
    Bytes lengthOne = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x01};
    Bytes cutInLength = {0xFF, 0xD8, 0xFF, 0xE1, 0x00};

    // Three kinds of outcome. If the walk over the sections fails, the result is false. If the
    // scan is reached but the EXIF block is refused, the result is true without EXIF, and an
    // orientation read before the error stays. If only a sub-directory is bad, the block still
    // counts as EXIF and the error text remains. For the huge count, 0x40000001 values of four
    // bytes would wrap to 4 in 32 bits. Truncating at 22 cuts off just the link, since 8 + 2 + 12
    // = 22.
    ExpectOutcomes({
        {"empty file", {}, {false, false, 0, ""}},
        {"PNG signature", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, {false, false, 0, ""}},
        {"start of image only", {0xFF, 0xD8}, {false, false, 0, "Premature end of file?"}},
        {"cut inside a length", cutInLength, {false, false, 0, "Premature end of file?"}},
        {"section longer than the file", shortSection, {false, false, 0, "Premature end of file?"}},
        {"length below 2", lengthOne, {false, false, 0, "invalid marker"}},
        {"seven padding bytes", padded, {false, false, 0, ""}},
        {"six padding bytes are still a marker", sixPads, {true, false, 0, ""}},
        {"end of image before the scan", Jpeg({Section(0xD9, {})}), {false, false, 0, ""}},
        {"21 retained sections", Jpeg(twentyOne), {false, false, 0, "Too many sections in jpg file"}},
        {"dropped XMP sections do not count", Jpeg(manyXmp), {true, true, 3, ""}},
        {"Exif without its two zero bytes", Jpeg({Section(0xE1, {'E', 'x', 'i', 'f', 'X', 'X', 'I', 'I'}), kScan}),
         {true, false, 0, "Incorrect Exif header"}},
        {"Exif header and nothing else", Jpeg({Section(0xE1, {'E', 'x', 'i', 'f', 0, 0}), kScan}),
         {true, false, 0, "Invalid Exif alignment marker."}},
        {"unknown byte order", ExifJpeg(Tiff(false).Put8(0, 'X').Put8(1, 'X').Directory(8, {})),
         {true, false, 0, "Invalid Exif alignment marker."}},
        {"not 42", ExifJpeg(Tiff(true).Put16(2, 43).Directory(8, {})), {true, false, 0, "Invalid Exif start (1)"}},
        {"block cut before the first offset", ExifJpeg(Tiff(true).Truncate(6)),
         {true, false, 0, "Suspicious offset of first IFD value"}},
        {"first directory at 20", ExifJpeg(Tiff(false, 20).Directory(20, {{0x0112, 3, 1, 6}})),
         {true, false, 0, "Suspicious offset of first IFD value"}},
        {"first directory at -8", ExifJpeg(Tiff(false, 0xFFFFFFF8u).Directory(8, {{0x0112, 3, 1, 6}})),
         {true, false, 0, "Suspicious offset of first IFD value"}},
        // The offset the header gives is where the directory is read.
        {"first directory at 16", ExifJpeg(Tiff(true, 16).Put32(8, 0).Put32(12, 0).Directory(16, {{0x0112, 3, 1, 6}})),
         {true, true, 6, ""}},
        {"entry count beyond the block", ExifJpeg(Tiff(false).Put16(8, 0xFFFF).Put32(10, 0)),
         {true, false, 0, "Illegally sized directory"}},
        {"directory count outside the block", ExifJpeg(Tiff(false).Truncate(9)),
         {true, false, 0, "Illegally sized directory"}},
        {"format code 0", ExifJpeg(Tiff(false).Directory(8, {{0x0112, 0, 1, 6}})),
         {true, false, 0, "Illegal format code in EXIF dir"}},
        {"format code 13", ExifJpeg(Tiff(false).Directory(8, {{0x0112, 13, 1, 6}})),
         {true, false, 0, "Illegal format code in EXIF dir"}},
        {"value offset past the block", ExifJpeg(Tiff(false).Directory(8, {{0x010F, 2, 40, 10}})),
         {true, false, 0, "Illegal pointer offset value in EXIF."}},
        // A count whose size wraps a 32-bit product must not pass for a small one.
        {"huge component count", ExifJpeg(Tiff(false).Directory(8, {{0x010F, 4, 0x40000001u, 8}})),
         {true, false, 0, "Illegal pointer offset value in EXIF."}},
        {"huge value offset", ExifJpeg(Tiff(true).Directory(8, {{0x010F, 2, 8, 0xFFFFFFFFu}})),
         {true, false, 0, "Illegal pointer offset value in EXIF."}},
        {"orientation read, then a bad pointer", ExifJpeg(Tiff(false).Directory(8, {{0x0112, 3, 1, 6}, {0x010F, 2, 99, 4}})),
         {true, false, 6, "Illegal pointer offset value in EXIF."}},
        {"bad pointer inside the sub-directory only ends it",
         ExifJpeg(Tiff(false).Directory(8, {{0x8769, 4, 1, 38}, {0x0112, 3, 1, 8}}).Directory(38, {{0x9003, 2, 500, 4}})),
         {true, true, 8, "Illegal pointer offset value in EXIF."}},
        {"sub-directory link past the block", ExifJpeg(Tiff(false).Directory(8, {{0x8769, 4, 1, 5000}})),
         {true, false, 0, "Illegal subdirectory link"}},
        {"next-directory link past the block", ExifJpeg(Tiff(true).Directory(8, {{0x0112, 3, 1, 2}}, 0x7FFFFFFF)),
         {true, false, 2, "Illegal subdirectory link"}},
        {"directory linking to itself", ExifJpeg(Tiff(false).Directory(8, {{0x0112, 3, 1, 7}}, 8)),
         {true, true, 7, ""}},
        {"sub-directory naming its parent", ExifJpeg(Tiff(true).Directory(8, {{0x8769, 4, 1, 8}, {0x0112, 3, 1, 4}})),
         {true, true, 4, ""}},
        {"two directories linking to each other",
         ExifJpeg(Tiff(false).Directory(8, {{0x0112, 3, 1, 3}}, 26).Directory(26, {{0xA005, 4, 1, 8}}, 8)),
         {true, true, 3, ""}},
        {"next-directory link cut off is no link", ExifJpeg(Tiff(false).Directory(8, {{0x0112, 3, 1, 6}}).Truncate(22)),
         {true, true, 6, ""}},
        {"sub-directory at the very end", ExifJpeg(Tiff(false).Directory(8, {{0x8769, 4, 1, 26}}).Truncate(27)),
         {true, true, 0, "Illegally sized directory"}},
    });
}

TEST(ExifReaderTest, ADeepChainOfDirectoriesEnds) {
    // Every directory links to the next one: the walk stops at its depth limit.
    Tiff tiff(false);
    // Far more than the reader follows. The block of about 3600 bytes still fits in one section.
    const int directories = 200;
    for (int i = 0; i < directories; ++i) {
        // A directory with one entry takes 18 bytes, so number i starts at 8 + 18 * i and its
        // entry points to the one right behind it: 8, 26, 44 and so on.
        const std::uint32_t at = 8 + 18 * i;
        tiff.Directory(at, {{0x8769, 4, 1, at + 18}}, 0);
    }
    // Only the last directory holds an orientation, so finding 0 below shows that the walk stopped
    // before it.
    tiff.Directory(8 + 18 * directories, {{0x0112, 3, 1, 6}});
    const Outcome got = Decode(ExifJpeg(tiff));
    // Reaching the limit is no failure: the file still decodes and counts as EXIF.
    EXPECT_TRUE(got.result);
    EXPECT_TRUE(got.isExif);
    EXPECT_EQ(got.orientation, 0); // too deep to be reached
}

TEST(ExifReaderTest, AFileThatCannotBeOpenedIsNotRead) {
    ExifInfo info;
    CExifReader reader(&info);
    // A path that cannot be opened answers false and leaves the record as it was.
    EXPECT_FALSE(reader.DecodeExifFile("/nonexistent/folder/picture.jpg"));
    EXPECT_FALSE(info.IsExif);
    // The free function has no separate sign of failure: 0 stands for an unreadable file as for
    // one without an orientation.
    EXPECT_EQ(imaging::ReadExifOrientation(""), 0);
}

TEST(ExifReaderTest, AReaderWithoutARecordKeepsItsOwn) {
    // Built without a record, so the results go to one of the reader's own and are read through
    // GetInfo.
    CExifReader reader;
    Bytes file = ExifJpeg(OrientationTiff(true, 6));
    FILE* stream = fmemopen(file.data(), file.size(), "rb");
    // Stops the test here, as the calls below need a valid stream.
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(reader.DecodeExif(stream));
    std::fclose(stream);
    EXPECT_TRUE(reader.GetInfo().IsExif);
    EXPECT_EQ(reader.GetInfo().Orientation, 6);
    EXPECT_EQ(reader.GetSectionCount(), 2); // the EXIF section and the scan; APP0 is dropped
}

} // namespace
