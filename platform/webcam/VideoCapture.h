#pragma once
// The cameras of the machine and a running capture from one of them, over the device calls in
// force (VideoDeviceSystem.h). The capture asks for RGB24, takes YUYV when the device offers
// only that, streams into mapped buffers and keeps the newest frame as top-down RGB24.
#include "platform/webcam/VideoDeviceSystem.h"

#include <string>
#include <vector>
#include <wx/string.h>

namespace webcam {

struct VideoDeviceEntry {
    std::string path;      // the device node
    wxString friendlyName; // the driver's name of the card
};

// The nodes that capture video (metadata and output nodes left out), in node order.
std::vector<VideoDeviceEntry> ListCaptureDevices();

// The step at which starting a capture failed.
enum class StartFailure { None, Open, Format, Buffers, Stream };

class VideoStream {
public:
    VideoStream() = default;
    ~VideoStream() { Close(); }
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    // Opens the device, sets the format, maps the buffers and starts streaming; false with the
    // failed step and errno, everything opened so far closed again.
    bool Open(const std::string& path, StartFailure& failure, int& error);
    // Stops streaming, unmaps the buffers and closes the device; nothing when not open.
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    unsigned GetWidth() const { return m_width; }
    unsigned GetHeight() const { return m_height; }
    // The pixel format the device sends (a V4L2 four-character code).
    std::uint32_t GetPixelFormat() const { return m_pixelFormat; }

    // The newest frame that arrived, as width x height x 3 bytes of top-down RGB; waits up to
    // `waitMs` for one when none is queued. False when no frame came; `rgb` is then unchanged.
    bool TakeLatestFrame(std::vector<std::uint8_t>& rgb, int waitMs);

private:
    struct Buffer {
        void* address = nullptr;
        std::size_t length = 0;
    };
    bool SetFormat();
    bool MapBuffers();
    void Convert(const Buffer& buffer, std::size_t used, std::vector<std::uint8_t>& rgb) const;

    int m_fd = -1;
    bool m_streaming = false;
    unsigned m_width = 0, m_height = 0;
    std::uint32_t m_bytesPerLine = 0;
    std::uint32_t m_pixelFormat = 0;
    std::vector<Buffer> m_buffers;
};

} // namespace webcam
