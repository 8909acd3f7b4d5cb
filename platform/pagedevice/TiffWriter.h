#pragma once
// A baseline TIFF writer: 24-bit RGB pages compressed with PackBits, one after the other in one
// file, so that a document can be kept as a single multi-page picture.
#include <cstdint>
#include <cstdio>
#include <wx/string.h>

namespace pagedevice {

class TiffWriter {
public:
    TiffWriter() = default;
    ~TiffWriter();
    TiffWriter(const TiffWriter&) = delete;
    TiffWriter& operator=(const TiffWriter&) = delete;

    // Creates (or replaces) the file; false when it cannot be written.
    bool Open(const wxString& path);
    // Appends a page of rows of RGB bytes, top row first, at the resolution in pixels per inch.
    bool AddPage(const unsigned char* rgb, int width, int height, double dotsPerInch);
    // Closes the file; false when any write failed.
    bool Close();

private:
    bool Write(const void* data, size_t size);
    bool WriteU16(uint16_t value);
    bool WriteU32(uint32_t value);

    std::FILE* file_ = nullptr;
    long nextIfdLink_ = 4; // where the offset of the next page's directory goes
    bool ok_ = true;
};

} // namespace pagedevice
