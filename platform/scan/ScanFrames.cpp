/*
 * Turns the raw bytes of scanner frames into one RGB wxImage. AddFrame checks the described layout
 * first, so that the sample loop can index each line without further tests, and takes the height
 * from the bytes that really arrived. A grey or RGB frame replaces the picture held so far, while
 * single-colour passes each fill one channel of a shared picture. TakeImage hands the result over
 * and empties the builder.
 */
#include "platform/scan/ScanFrames.h"

#include <algorithm>

namespace scan {

namespace {

// Sample `index` of a line as an 8-bit value.
std::uint8_t Sample(const std::uint8_t* line, int index, int depth) {
    switch (depth) {
    case 1:
        // The highest bit is the leftmost pixel: index 10 reads byte 1 with mask 0x20.
        return (line[index / 8] & (0x80 >> (index % 8))) ? 255 : 0;
    case 16: {
        std::uint16_t value;
        std::copy_n(line + index * 2, 2, reinterpret_cast<std::uint8_t*>(&value)); // host byte order
        return static_cast<std::uint8_t>(value >> 8);
    }
    default:
        return line[index];
    }
}

int ChannelOf(FrameKind kind) {
    switch (kind) {
    case FrameKind::Red:
        return 0;
    case FrameKind::Green:
        return 1;
    case FrameKind::Blue:
        return 2;
    default:
        return -1;
    }
}

} // namespace

int FrameLineCount(const FrameFormat& format, std::size_t byteCount) {
    if (format.bytesPerLine <= 0)
        return 0;
    // The division drops a partial line: 1000 bytes at 300 a line give 3.
    const std::size_t sent = byteCount / static_cast<std::size_t>(format.bytesPerLine);
    if (format.lines < 0)
        return static_cast<int>(std::min<std::size_t>(sent, kMaxScanPixels));
    // A frame that ends early yields fewer lines than described, so no line is read past the
    // bytes.
    return static_cast<int>(std::min<std::size_t>(sent, static_cast<std::size_t>(format.lines)));
}

bool ScanImageBuilder::AddFrame(const FrameFormat& format, const std::vector<std::uint8_t>& bytes,
                                wxString& error) {
    if (format.depth != 1 && format.depth != 8 && format.depth != 16) {
        error = wxString::Format("The scanner sent %d bits a sample, which cannot be read.", format.depth);
        return false;
    }
    const int samplesPerPixel = format.kind == FrameKind::Rgb ? 3 : 1;
    // Padding at the end of a line is allowed, a short line is not: 10 grey pixels of 1 bit need
    // 10 bits and fit in 2 bytes.
    const std::int64_t lineBits = std::int64_t(format.pixelsPerLine) * samplesPerPixel * format.depth;
    if (format.pixelsPerLine <= 0 || format.bytesPerLine <= 0 ||
        lineBits > std::int64_t(format.bytesPerLine) * 8) {
        error = "The scanner described its lines wrongly.";
        return false;
    }
    const int lines = FrameLineCount(format, bytes.size());
    if (std::int64_t(lines) * format.pixelsPerLine > kMaxScanPixels) {
        error = "The scanned picture is too large.";
        return false;
    }
    const int channel = ChannelOf(format.kind);
    if (channel >= 0 && m_image.IsOk()) {
        if (m_image.GetWidth() != format.pixelsPerLine || m_image.GetHeight() != lines) {
            error = "The colour passes of the scan differ in size.";
            return false;
        }
    } else {
        // The first colour pass comes here too. A frame without lines leaves no picture, yet can
        // still complete the scan.
        m_image = wxImage();
        if (lines == 0) {
            m_complete = format.lastFrame;
            return true;
        }
        // Cleared to black, because a colour pass writes only its own channel.
        m_image.Create(format.pixelsPerLine, lines, true);
    }
    if (lines == 0) {
        m_complete = format.lastFrame;
        return true;
    }
    unsigned char* rgb = m_image.GetData();
    for (int y = 0; y < lines; ++y) {
        const std::uint8_t* line = bytes.data() + std::size_t(y) * format.bytesPerLine;
        unsigned char* out = rgb + std::size_t(y) * format.pixelsPerLine * 3;
        for (int x = 0; x < format.pixelsPerLine; ++x, out += 3) {
            if (format.kind == FrameKind::Rgb) {
                for (int c = 0; c < 3; ++c)
                    out[c] = Sample(line, x * 3 + c, format.depth);
            } else if (channel >= 0) {
                out[channel] = Sample(line, x, format.depth);
            } else {
                std::uint8_t grey = Sample(line, x, format.depth);
                if (format.depth == 1)
                    grey = static_cast<std::uint8_t>(255 - grey); // a set bit is black
                out[0] = out[1] = out[2] = grey;
            }
        }
    }
    m_complete = format.lastFrame;
    return true;
}

wxImage ScanImageBuilder::TakeImage() {
    // Copies of a wxImage share their pixels, so the builder drops its own reference; otherwise a
    // later colour pass would draw into the caller's picture.
    wxImage image = m_image;
    m_image = wxImage();
    m_complete = false;
    return image;
}

} // namespace scan
