/*
 * Finds cameras and runs one memory-mapped V4L2 capture through whatever VideoDevices() answers.
 * Open goes through SetFormat, MapBuffers and stream-on in that order, because the frame size
 * settled by the first decides whether the mapped buffers are large enough. After that
 * TakeLatestFrame takes filled buffers from the driver, converts one and queues them again. m_fd
 * and m_streaming record how far the start got, so Close can undo a half-finished start as well as
 * a running stream.
 */
#include "platform/webcam/VideoCapture.h"

#include "platform/webcam/PixelFormats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/videodev2.h>

namespace webcam {

namespace {

// A request only: the driver may grant another number, and MapBuffers works with the number it
// answers.
constexpr unsigned kBufferCount = 4;
// The size is a wish as well. SetFormat keeps the width and height the driver answers, so later
// code reads m_width and m_height, not these.
constexpr unsigned kWantedWidth = 640;
constexpr unsigned kWantedHeight = 480;

// Must agree with the switch in Convert, whose default branch copies rows as RGB24: a format added
// here without its own case there would come out as wrong colours.
bool Supported(std::uint32_t format) {
    return format == V4L2_PIX_FMT_RGB24 || format == V4L2_PIX_FMT_BGR24 || format == V4L2_PIX_FMT_YUYV;
}

} // namespace

std::vector<VideoDeviceEntry> ListCaptureDevices() {
    IVideoDeviceSystem& devices = VideoDevices();
    std::vector<VideoDeviceEntry> entries;
    for (const std::string& path : devices.ListDeviceNodes()) {
        const int fd = devices.Open(path);
        if (fd < 0)
            continue;
        v4l2_capability capability{};
        if (devices.Ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0) {
            // With V4L2_CAP_DEVICE_CAPS set, `capabilities` describes the whole device and
            // `device_caps` just this node. A camera's metadata node would otherwise pass for a
            // capture node.
            const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS)
                                           ? capability.device_caps
                                           : capability.capabilities;
            // Streaming is required too, since MapBuffers and TakeLatestFrame work through queued
            // buffers and have no read() path.
            if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING)) {
                const char* card = reinterpret_cast<const char*>(capability.card);
                // The card name is a fixed-size array; strnlen bounds the length even when no
                // terminating zero is found in it.
                entries.push_back({path, wxString::FromUTF8(card, strnlen(card, sizeof capability.card))});
            }
        }
        devices.Close(fd);
    }
    return entries;
}

bool VideoStream::Open(const std::string& path, StartFailure& failure, int& error) {
    Close();
    IVideoDeviceSystem& devices = VideoDevices();
    // Saves errno before Close, whose own device calls may overwrite it, so the caller gets the
    // error of the step that failed.
    auto fail = [&](StartFailure step) {
        error = errno;
        failure = step;
        Close();
        return false;
    };
    m_fd = devices.Open(path);
    if (m_fd < 0) {
        error = errno;
        failure = StartFailure::Open;
        m_fd = -1;
        return false;
    }
    if (!SetFormat())
        return fail(StartFailure::Format);
    if (!MapBuffers())
        return fail(StartFailure::Buffers);
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (devices.Ioctl(m_fd, VIDIOC_STREAMON, &type) != 0)
        return fail(StartFailure::Stream);
    // Set after stream-on has succeeded, so that Close sends stream-off just for a stream that
    // runs.
    m_streaming = true;
    failure = StartFailure::None;
    error = 0;
    return true;
}

bool VideoStream::SetFormat() {
    IVideoDeviceSystem& devices = VideoDevices();
    // RGB24 first; a driver that cannot changes the format in its answer, and YUYV is asked
    // for when that answer is not one this code converts.
    for (std::uint32_t wanted : {V4L2_PIX_FMT_RGB24, V4L2_PIX_FMT_YUYV}) {
        // Filled afresh on each turn, because the driver writes its answer into the same structure
        // and the second request must not start from the first answer.
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = kWantedWidth;
        format.fmt.pix.height = kWantedHeight;
        format.fmt.pix.pixelformat = wanted;
        format.fmt.pix.field = V4L2_FIELD_NONE;
        if (devices.Ioctl(m_fd, VIDIOC_S_FMT, &format) != 0)
            return false;
        if (!Supported(format.fmt.pix.pixelformat) || format.fmt.pix.width == 0 || format.fmt.pix.height == 0)
            continue;
        m_width = format.fmt.pix.width;
        m_height = format.fmt.pix.height;
        m_pixelFormat = format.fmt.pix.pixelformat;
        // Bytes of a row without padding: at 640 pixels, 1280 for YUYV and 1920 for the 24-bit
        // formats. Taking the larger of this and the driver's figure keeps padding but corrects a
        // figure that is too small, such as 0.
        const std::uint32_t packed = m_width * (m_pixelFormat == V4L2_PIX_FMT_YUYV ? 2 : 3);
        m_bytesPerLine = std::max(format.fmt.pix.bytesperline, packed);
        return true;
    }
    // The ioctls themselves succeeded here, so errno has to be set for Open to report a meaningful
    // error.
    errno = EINVAL;
    return false;
}

// Leaves each buffer mapped and queued, ready for stream-on. On failure it returns with the
// buffers mapped so far still in m_buffers, and Open's failure path unmaps them through Close.
bool VideoStream::MapBuffers() {
    IVideoDeviceSystem& devices = VideoDevices();
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (devices.Ioctl(m_fd, VIDIOC_REQBUFS, &request) != 0)
        return false;
    if (request.count == 0) {
        errno = ENOMEM;
        return false;
    }
    for (unsigned index = 0; index < request.count; ++index) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (devices.Ioctl(m_fd, VIDIOC_QUERYBUF, &buffer) != 0)
            return false;
        void* address = devices.Map(buffer.length, m_fd, buffer.m.offset);
        if (!address)
            return false;
        // Recorded before the checks below, so that a buffer that fails them is still unmapped by
        // Close. The position in m_buffers equals the driver's index, which TakeLatestFrame relies
        // on.
        m_buffers.push_back({address, buffer.length});
        // For 640 x 480 YUYV with 1280-byte rows a buffer must hold 614400 bytes; the converters
        // read that far.
        if (buffer.length < std::size_t(m_bytesPerLine) * m_height) {
            errno = EINVAL; // a buffer that cannot hold a frame
            return false;
        }
        if (devices.Ioctl(m_fd, VIDIOC_QBUF, &buffer) != 0)
            return false;
    }
    return true;
}

// Undoes Open in reverse: the stream stops before its buffers are unmapped, and the descriptor
// closes last because stream-off still needs it. Resetting m_fd makes a second call do nothing.
void VideoStream::Close() {
    if (m_fd < 0)
        return;
    IVideoDeviceSystem& devices = VideoDevices();
    if (m_streaming) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        devices.Ioctl(m_fd, VIDIOC_STREAMOFF, &type);
        m_streaming = false;
    }
    for (const Buffer& buffer : m_buffers)
        devices.Unmap(buffer.address, buffer.length);
    m_buffers.clear();
    devices.Close(m_fd);
    m_fd = -1;
    m_width = m_height = m_bytesPerLine = m_pixelFormat = 0;
}

bool VideoStream::TakeLatestFrame(std::vector<std::uint8_t>& rgb, int waitMs) {
    if (!m_streaming)
        return false;
    IVideoDeviceSystem& devices = VideoDevices();
    std::vector<v4l2_buffer> taken;
    // The first round drains what is already queued. If that gave nothing and waiting is allowed,
    // the second drains what arrived during the wait.
    for (int round = 0; round < 2; ++round) {
        for (;;) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            // The device is opened non-blocking, so an empty queue ends the loop with an error
            // instead of stalling. The index check guards the m_buffers lookup below.
            if (devices.Ioctl(m_fd, VIDIOC_DQBUF, &buffer) != 0 || buffer.index >= m_buffers.size())
                break;
            taken.push_back(buffer);
        }
        if (!taken.empty() || waitMs <= 0 || devices.WaitReadable(m_fd, waitMs) <= 0)
            break;
    }
    // The newest frame without an error mark is the one shown; every buffer goes back.
    const v4l2_buffer* newest = nullptr;
    // Buffers come out oldest first, so the last one that passes wins: of three frames with the
    // third marked as faulty, the second is shown. A frame shorter than rows times height is
    // passed over too.
    for (const v4l2_buffer& buffer : taken)
        if (!(buffer.flags & V4L2_BUF_FLAG_ERROR) &&
            buffer.bytesused >= std::size_t(m_bytesPerLine) * m_height)
            newest = &buffer;
    // Conversion comes before the buffers are queued again, since the driver may overwrite a
    // buffer as soon as it has it back.
    if (newest)
        Convert(m_buffers[newest->index], newest->bytesused, rgb);
    for (v4l2_buffer& buffer : taken)
        devices.Ioctl(m_fd, VIDIOC_QBUF, &buffer);
    return newest != nullptr;
}

void VideoStream::Convert(const Buffer& buffer, std::size_t used, std::vector<std::uint8_t>& rgb) const {
    // Output rows are tightly packed whatever the source stride: 640 x 480 gives 921600 bytes. A
    // vector reused between calls keeps its storage.
    rgb.resize(std::size_t(m_width) * m_height * 3);
    const auto* source = static_cast<const std::uint8_t*>(buffer.address);
    switch (m_pixelFormat) {
    case V4L2_PIX_FMT_YUYV:
        YuyvToRgb24(source, m_bytesPerLine, m_width, m_height, rgb.data());
        break;
    case V4L2_PIX_FMT_BGR24:
        Bgr24ToRgb24(source, m_bytesPerLine, m_width, m_height, rgb.data());
        break;
    default:
        CopyRgb24(source, m_bytesPerLine, m_width, m_height, rgb.data());
        break;
    }
}

} // namespace webcam
