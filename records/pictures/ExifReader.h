#pragma once
// The JPEG section reader and EXIF directory walker that tell a picture file's EXIF
// orientation. The reader reads the sections of a JPEG file up to the start of its compressed
// data, keeps at most 20 of them, and walks the EXIF block of the APP1 section that begins with
// "Exif". Every read is bounded: a section is at most 65535 bytes as its two length bytes say,
// and the walker reads offsets, counts and links only inside the block, walks each directory
// once and goes no deeper than a few levels, so every input ends the walk.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>
#include <wx/string.h>

// What the reader learns of a file.
struct ExifInfo {
    // The file has an APP1 section beginning with "Exif" whose block was read without error.
    bool IsExif = false;
    // The orientation tag, 1 to 8; 0 when the tag is absent or holds another value.
    int Orientation = 0;
};

class CExifReader {
public:
    // The sections kept per file, and the 0xFF bytes a marker may be padded with.
    static constexpr int kMaxSections = 20;
    static constexpr int kMaxMarkerBytes = 7;
    // How deep directory links are followed below the first directory.
    static constexpr int kMaxDirectoryDepth = 4;

    // Fills `info`, or a record of its own when it is null.
    explicit CExifReader(ExifInfo* info = nullptr);

    // Reads the sections of a file opened for binary reading. False when the file is no JPEG,
    // when a section is malformed or when it ends before its compressed data; the callers use
    // IsExif and Orientation whatever it answers.
    bool DecodeExif(FILE* file);
    // The same over a file named by its path; a file that cannot be opened is not read.
    bool DecodeExifFile(const wxString& path);

    const ExifInfo& GetInfo() const { return *m_pInfo; }
    // The text of what stopped the last read; empty when nothing did.
    const wxString& GetLastError() const { return m_lastError; }
    int GetSectionCount() const { return static_cast<int>(m_sections.size()); }

private:
    struct Section {
        int marker = 0;
        unsigned length = 0;
        std::vector<std::uint8_t> bytes; // with the two length bytes
    };

    bool Stop(const char* text);
    // The EXIF block of an APP1 section (its bytes after the two length bytes).
    bool ProcessExif(const std::uint8_t* data, std::size_t size);

    std::unique_ptr<ExifInfo> m_ownInfo;
    ExifInfo* m_pInfo;
    wxString m_lastError;
    bool m_motorola = false;
    std::vector<Section> m_sections;
};

namespace imaging {

// The orientation of a picture file, read as the record cache reads it: 0 unless the file is
// EXIF (IsExif) and its tag holds 1 to 8.
int ReadExifOrientation(const wxString& path);

} // namespace imaging
