#pragma once
// The calls the capture code makes of the machine's video devices. The program runs over the
// real devices through libv4l2 (which also turns a camera's own formats into RGB24), which the
// program installs; tests install a device served from user space, so both run the same capture
// code, ioctl for ioctl.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace webcam {

class IVideoDeviceSystem {
public:
    virtual ~IVideoDeviceSystem() = default;
    // The device nodes that may be cameras ("/dev/video0", ...), in number order.
    virtual std::vector<std::string> ListDeviceNodes() = 0;
    // These follow the system calls: -1 (a null address for Map) with errno set on failure.
    virtual int Open(const std::string& path) = 0; // non-blocking, read and write
    virtual int Close(int fd) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual void* Map(std::size_t length, int fd, std::int64_t offset) = 0;
    virtual int Unmap(void* address, std::size_t length) = 0;
    // Waits until a frame can be taken: above 0 ready, 0 after the timeout, -1 on failure.
    virtual int WaitReadable(int fd, int timeoutMs) = 0;
};

// The machine's own devices, through libv4l2.
IVideoDeviceSystem& MachineVideoDevices();
// The devices in force: the installed ones, else none (no device nodes, every call fails).
IVideoDeviceSystem& VideoDevices();
// Installs a device system (not owned; null: none) and answers the one it replaces.
IVideoDeviceSystem* SetVideoDeviceSystem(IVideoDeviceSystem* system);

} // namespace webcam
