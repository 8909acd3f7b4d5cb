#pragma once
// Cameras served from user space for tests and demonstrations: each answers the V4L2 calls the
// capture code makes (capabilities, format, buffers, streaming) and sends frames whose upper
// half is red and lower half blue, in YUYV or RGB24. A camera can be made busy, refuse every
// format, fail to start streaming or be a node that captures nothing.
#include "platform/webcam/VideoDeviceSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace webcam {

struct FakeCamera {
    std::string path = "/dev/video0";
    std::string card = "Fake Camera";
    std::uint32_t pixelFormat = 0; // a V4L2 code; 0 for YUYV
    unsigned width = 640;
    unsigned height = 480;
    bool busy = false;         // open fails with EBUSY
    bool refuseFormat = false; // VIDIOC_S_FMT fails with EINVAL
    bool failStreamOn = false; // VIDIOC_STREAMON fails with EIO
    bool captures = true;      // false: a metadata node without video capture
};

class FakeVideoDevices final : public IVideoDeviceSystem {
public:
    FakeVideoDevices();
    ~FakeVideoDevices() override;

    void AddCamera(const FakeCamera& camera);
    FakeCamera* FindCamera(const std::string& path);

    // What is open or mapped now: a capture that stopped leaves nothing.
    int OpenCount() const { return static_cast<int>(m_open.size()); }
    int MappedCount() const { return m_mapped; }
    // Frames sent so far.
    unsigned FramesSent() const { return m_framesSent; }

    std::vector<std::string> ListDeviceNodes() override;
    int Open(const std::string& path) override;
    int Close(int fd) override;
    int Ioctl(int fd, unsigned long request, void* argument) override;
    void* Map(std::size_t length, int fd, std::int64_t offset) override;
    int Unmap(void* address, std::size_t length) override;
    int WaitReadable(int fd, int timeoutMs) override;

private:
    struct Handle;
    Handle* Find(int fd);
    void FillFrame(Handle& handle, std::vector<std::uint8_t>& bytes);

    std::vector<FakeCamera> m_cameras;
    std::map<int, std::unique_ptr<Handle>> m_open;
    int m_nextFd = 1000;
    int m_mapped = 0;
    unsigned m_framesSent = 0;
};

} // namespace webcam
