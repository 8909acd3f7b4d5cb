/*
 * Supplies two implementations of the device calls, one over libv4l2 and one in which no device
 * exists, and a global pointer that selects between them. VideoDevices() looks at that pointer on
 * each call, so the real devices come into use once SetVideoDeviceSystem has been given
 * MachineVideoDevices().
 */
#include "platform/webcam/VideoDeviceSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <libv4l2.h>
#include <poll.h>
#include <sys/mman.h>

namespace webcam {

namespace {

// The machine's devices through libv4l2.
class LinuxVideoDevices final : public IVideoDeviceSystem {
public:
    // Takes names made of "video" and digits alone, so "video" and "video0x" are skipped. Sorting
    // by the parsed number puts video2 before video10, which a sort by name would reverse.
    std::vector<std::string> ListDeviceNodes() override {
        std::vector<std::pair<long, std::string>> nodes;
        if (DIR* dev = opendir("/dev")) {
            while (const dirent* entry = readdir(dev)) {
                const std::string name = entry->d_name;
                if (name.rfind("video", 0) != 0 || name.size() == 5 ||
                    name.find_first_not_of("0123456789", 5) != std::string::npos)
                    continue;
                nodes.emplace_back(std::strtol(name.c_str() + 5, nullptr, 10), "/dev/" + name);
            }
            closedir(dev);
        }
        std::sort(nodes.begin(), nodes.end());
        std::vector<std::string> paths;
        for (auto& node : nodes)
            paths.push_back(node.second);
        return paths;
    }
    int Open(const std::string& path) override {
        // O_NONBLOCK lets the capture loop drain the queue until a call fails; with a blocking
        // descriptor, taking from an empty queue would hang. O_CLOEXEC keeps the camera from
        // staying open in programs started from this one.
        return v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    int Close(int fd) override { return v4l2_close(fd); }
    int Ioctl(int fd, unsigned long request, void* argument) override {
        int result;
        // A signal can interrupt the call before it has done its work; repeating it keeps callers
        // from taking that for a device failure.
        do
            result = v4l2_ioctl(fd, request, argument);
        while (result == -1 && errno == EINTR);
        return result;
    }
    void* Map(std::size_t length, int fd, std::int64_t offset) override {
        void* address = v4l2_mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
        // mmap reports failure as MAP_FAILED, which is not null, so it is translated to the null
        // address the interface promises.
        return address == MAP_FAILED ? nullptr : address;
    }
    int Unmap(void* address, std::size_t length) override { return v4l2_munmap(address, length); }
    int WaitReadable(int fd, int timeoutMs) override {
        pollfd wanted{fd, POLLIN, 0};
        return poll(&wanted, 1, timeoutMs);
    }
};

// What a run without installed devices sees: no device nodes, and every call fails as for a
// device that is not there.
class NoVideoDevices final : public IVideoDeviceSystem {
public:
    std::vector<std::string> ListDeviceNodes() override { return {}; }
    int Open(const std::string&) override { return Fail(); }
    int Close(int) override { return Fail(); }
    int Ioctl(int, unsigned long, void*) override { return Fail(); }
    void* Map(std::size_t, int, std::int64_t) override {
        errno = ENODEV;
        return nullptr;
    }
    int Unmap(void*, std::size_t) override { return Fail(); }
    int WaitReadable(int, int) override { return Fail(); }

private:
    // Sets errno as well as returning -1, because VideoStream::Open passes errno on to its caller.
    static int Fail() {
        errno = ENODEV;
        return -1;
    }
};

LinuxVideoDevices g_machine;
NoVideoDevices g_none;
// Not owned: an installed system must outlive its use here. While null, g_none answers.
IVideoDeviceSystem* g_installed = nullptr;

} // namespace

IVideoDeviceSystem& MachineVideoDevices() {
    return g_machine;
}

IVideoDeviceSystem& VideoDevices() {
    return g_installed ? *g_installed : g_none;
}

// Handing back the previous system lets a caller install its own for a while and then restore the
// former one.
IVideoDeviceSystem* SetVideoDeviceSystem(IVideoDeviceSystem* system) {
    IVideoDeviceSystem* previous = g_installed;
    g_installed = system;
    return previous;
}

} // namespace webcam
