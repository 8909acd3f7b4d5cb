/*
 * Imitates V4L2 capture devices in memory, with file descriptors, ioctls and mappings that never
 * reach the kernel. Opening a camera creates a handle with its own format, buffers and queue, and
 * the ioctls move that handle through its states. A capture sets the format, requests buffers,
 * queries and maps them, queues them and starts streaming; then it dequeues filled buffers and
 * queues them again. Frames are drawn at the moment of dequeuing, straight into the memory that
 * was mapped. Failures return -1 with errno set, or null from mapping, and the counts of frames
 * and mappings are shared by all cameras.
 */
#include "platform/webcam/FakeVideoDevices.h"

#include "platform/webcam/PixelFormats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <linux/videodev2.h>

namespace webcam {

// The state of one open descriptor. The queue holds indexes into the buffers, oldest first and
// each at most once.
struct FakeVideoDevices::Handle {
    FakeCamera camera;
    bool formatSet = false;
    std::uint32_t format = V4L2_PIX_FMT_YUYV;
    std::uint32_t bytesPerLine = 0;
    std::vector<std::vector<std::uint8_t>> buffers;
    std::deque<unsigned> queued;
    bool streaming = false;
};

namespace {

// Offsets of the buffers in the device's mapping space.
constexpr std::int64_t kBufferSpacing = 1 << 24;

int Fail(int error) {
    errno = error;
    return -1;
}

} // namespace

// Constructor and destructor are defined here because the map's unique_ptr needs the complete
// Handle, which the header only declares.
FakeVideoDevices::FakeVideoDevices() = default;
FakeVideoDevices::~FakeVideoDevices() = default;

void FakeVideoDevices::AddCamera(const FakeCamera& camera) {
    m_cameras.push_back(camera);
    if (m_cameras.back().pixelFormat == 0)
        m_cameras.back().pixelFormat = V4L2_PIX_FMT_YUYV;
}

// The pointer goes into the vector, so a later AddCamera may invalidate it. Changes made through
// it reach descriptors opened afterwards, as Open copies the camera.
FakeCamera* FakeVideoDevices::FindCamera(const std::string& path) {
    for (FakeCamera& camera : m_cameras)
        if (camera.path == path)
            return &camera;
    return nullptr;
}

std::vector<std::string> FakeVideoDevices::ListDeviceNodes() {
    std::vector<std::string> paths;
    for (const FakeCamera& camera : m_cameras)
        paths.push_back(camera.path);
    return paths;
}

FakeVideoDevices::Handle* FakeVideoDevices::Find(int fd) {
    auto it = m_open.find(fd);
    return it == m_open.end() ? nullptr : it->second.get();
}

int FakeVideoDevices::Open(const std::string& path) {
    const FakeCamera* camera = FindCamera(path);
    if (!camera)
        return Fail(ENOENT);
    // A busy camera still answers the capability query of a device listing, as a real one
    // does; it refuses the capture itself.
    auto handle = std::make_unique<Handle>();
    handle->camera = *camera;
    // Numbers only go up, so a closed descriptor is not handed out again and its later use fails
    // with EBADF.
    const int fd = m_nextFd++;
    m_open[fd] = std::move(handle);
    return fd;
}

int FakeVideoDevices::Close(int fd) {
    // Erasing the handle frees its buffers, so pointers obtained from Map die with it. The count
    // of mappings stays as it is until Unmap is called.
    if (!m_open.erase(fd))
        return Fail(EBADF);
    return 0;
}

int FakeVideoDevices::Ioctl(int fd, unsigned long request, void* argument) {
    Handle* handle = Find(fd);
    if (!handle)
        return Fail(EBADF);
    const FakeCamera& camera = handle->camera;
    switch (request) {
    case VIDIOC_QUERYCAP: {
        auto* capability = static_cast<v4l2_capability*>(argument);
        *capability = {};
        // The structure was zeroed and the copy stops one byte short, so a long name is cut but
        // still terminated.
        std::strncpy(reinterpret_cast<char*>(capability->driver), "fake", sizeof capability->driver - 1);
        std::strncpy(reinterpret_cast<char*>(capability->card), camera.card.c_str(),
                     sizeof capability->card - 1);
        capability->device_caps =
            camera.captures ? (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING) : V4L2_CAP_META_CAPTURE;
        capability->capabilities = capability->device_caps | V4L2_CAP_DEVICE_CAPS;
        return 0;
    }
    case VIDIOC_S_FMT: {
        // Busy is tested first, so a camera that is both busy and set to refuse formats answers
        // EBUSY.
        if (camera.busy)
            return Fail(EBUSY);
        if (camera.refuseFormat || !camera.captures)
            return Fail(EINVAL);
        auto* format = static_cast<v4l2_format*>(argument);
        if (format->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return Fail(EINVAL);
        // The camera sends its own format and size whatever was asked, as drivers answer.
        format->fmt.pix.pixelformat = camera.pixelFormat;
        format->fmt.pix.width = camera.width;
        format->fmt.pix.height = camera.height;
        const unsigned bytes = camera.pixelFormat == V4L2_PIX_FMT_YUYV ? 2 : 3;
        // Lines padded to 16 bytes, so that the stride is not the packed width.
        format->fmt.pix.bytesperline = (camera.width * bytes + 15) / 16 * 16;
        format->fmt.pix.sizeimage = format->fmt.pix.bytesperline * camera.height;
        handle->format = camera.pixelFormat;
        handle->bytesPerLine = format->fmt.pix.bytesperline;
        handle->formatSet = true;
        return 0;
    }
    case VIDIOC_REQBUFS: {
        auto* request = static_cast<v4l2_requestbuffers*>(argument);
        // The format must come first because the buffer size is its stride times the height.
        if (!handle->formatSet || request->memory != V4L2_MEMORY_MMAP || handle->streaming)
            return Fail(EINVAL);
        // The old buffers are replaced, which ends the validity of pointers mapped from them; a
        // count of 0 just frees them.
        handle->buffers.assign(request->count,
                               std::vector<std::uint8_t>(std::size_t(handle->bytesPerLine) * camera.height));
        handle->queued.clear();
        return 0;
    }
    case VIDIOC_QUERYBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(argument);
        if (buffer->index >= handle->buffers.size())
            return Fail(EINVAL);
        buffer->length = static_cast<std::uint32_t>(handle->buffers[buffer->index].size());
        buffer->m.offset = static_cast<std::uint32_t>(buffer->index * kBufferSpacing);
        return 0;
    }
    case VIDIOC_QBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(argument);
        if (buffer->index >= handle->buffers.size() ||
            std::find(handle->queued.begin(), handle->queued.end(), buffer->index) != handle->queued.end())
            return Fail(EINVAL);
        handle->queued.push_back(buffer->index);
        return 0;
    }
    case VIDIOC_DQBUF: {
        auto* buffer = static_cast<v4l2_buffer*>(argument);
        // Nothing blocks here: with no buffer queued the caller gets EAGAIN, as it does before
        // streaming starts.
        if (!handle->streaming || handle->queued.empty())
            return Fail(EAGAIN);
        const unsigned index = handle->queued.front();
        handle->queued.pop_front();
        // Filling raises the frame counter, so the sequence stored below is already that of this
        // frame, starting at 1.
        FillFrame(*handle, handle->buffers[index]);
        buffer->index = index;
        buffer->bytesused = static_cast<std::uint32_t>(handle->buffers[index].size());
        buffer->flags = V4L2_BUF_FLAG_DONE;
        buffer->sequence = m_framesSent;
        return 0;
    }
    case VIDIOC_STREAMON:
        // Buffers must exist, but none need be queued yet.
        if (camera.failStreamOn || handle->buffers.empty())
            return Fail(EIO);
        handle->streaming = true;
        return 0;
    case VIDIOC_STREAMOFF:
        handle->streaming = false;
        // Stopping forgets the queue but keeps the buffers, so a restart needs them queued again.
        handle->queued.clear();
        return 0;
    default:
        return Fail(ENOTTY);
    }
}

void FakeVideoDevices::FillFrame(Handle& handle, std::vector<std::uint8_t>& bytes) {
    ++m_framesSent;
    const FakeCamera& camera = handle.camera;
    for (unsigned row = 0; row < camera.height; ++row) {
        // With an odd height the extra row is blue: of 5 rows, 0 and 1 are red and 2 to 4 blue.
        const bool top = row < camera.height / 2;
        const std::uint8_t r = top ? 255 : 0, g = 0, b = top ? 0 : 255;
        std::uint8_t* line = bytes.data() + std::size_t(row) * handle.bytesPerLine;
        if (handle.format == V4L2_PIX_FMT_YUYV) {
            std::uint8_t y, u, v;
            RgbToYuv(r, g, b, y, u, v);
            // Two pixels share one U and one V in the byte order Y U Y V. A red pair is 82, 90,
            // 82, 240.
            for (unsigned x = 0; x + 1 < camera.width; x += 2, line += 4) {
                line[0] = y;
                line[1] = u;
                line[2] = y;
                line[3] = v;
            }
        } else {
            const bool bgr = handle.format == V4L2_PIX_FMT_BGR24;
            for (unsigned x = 0; x < camera.width; ++x, line += 3) {
                line[0] = bgr ? b : r;
                line[1] = g;
                line[2] = bgr ? r : b;
            }
        }
    }
}

void* FakeVideoDevices::Map(std::size_t length, int fd, std::int64_t offset) {
    Handle* handle = Find(fd);
    if (!handle || offset % kBufferSpacing != 0) {
        errno = EINVAL;
        return nullptr;
    }
    // A negative multiple of the spacing turns into a huge unsigned index and is refused by the
    // range check below.
    const std::size_t index = static_cast<std::size_t>(offset / kBufferSpacing);
    if (index >= handle->buffers.size() || length > handle->buffers[index].size()) {
        errno = EINVAL;
        return nullptr;
    }
    ++m_mapped;
    // The buffer's own storage is handed out, so a frame drawn on dequeuing is visible to the
    // capture without a copy.
    return handle->buffers[index].data();
}

int FakeVideoDevices::Unmap(void* address, std::size_t length) {
    if (!address)
        return Fail(EINVAL);
    // Only the count changes, since the memory belongs to the handle; each successful Map needs
    // one Unmap to bring it back to zero.
    --m_mapped;
    return 0;
}

int FakeVideoDevices::WaitReadable(int fd, int timeoutMs) {
    Handle* handle = Find(fd);
    if (!handle)
        return Fail(EBADF);
    // Answers at once whatever the timeout, with 1 exactly when a dequeue would succeed and 0 as
    // for a timeout.
    return handle->streaming && !handle->queued.empty() ? 1 : 0;
}

} // namespace webcam
