#pragma once
// ScanImageBuilder: the frames a scanner sends, built into one picture: grey or colour frames of 1, 8 or 16
// bits a sample, colour sent as one RGB frame or as three single-colour passes, and pages of a
// hand scanner whose length is only known at the end. Samples of 16 bits are cut to their high
// byte; a grey sample of 1 bit is black when set.
#include <cstdint>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace scan {

enum class FrameKind { Gray, Rgb, Red, Green, Blue };

// The layout of one frame as the device describes it before sending it.
struct FrameFormat {
    FrameKind kind = FrameKind::Gray;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    int lines = -1; // -1: not known before the frame ends
    int depth = 8;  // bits a sample: 1, 8 or 16
    bool lastFrame = true;
};

// The largest picture the builder makes, in pixels.
inline constexpr std::int64_t kMaxScanPixels = std::int64_t(1) << 28;

class ScanImageBuilder {
public:
    // Adds a frame's bytes (whole lines; a partly sent last line is dropped). False with the
    // reason in `error` for a layout this code does not read, a single-colour pass whose size
    // differs from the earlier ones, or a picture beyond kMaxScanPixels.
    bool AddFrame(const FrameFormat& format, const std::vector<std::uint8_t>& bytes, wxString& error);
    // True once the frame marked last was added.
    bool IsComplete() const { return m_complete; }
    // The picture so far (passes not yet sent stay black); the builder is empty afterwards.
    wxImage TakeImage();

private:
    wxImage m_image;
    bool m_complete = false;
};

// The lines a frame's bytes hold: `lines` when known, else as many whole lines as were sent.
int FrameLineCount(const FrameFormat& format, std::size_t byteCount);

} // namespace scan
