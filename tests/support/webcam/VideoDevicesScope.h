#pragma once
// Puts a device system (the tests' user-space cameras) in place of the machine's video devices
// for one test, and the one it replaced back at the end.
#include "platform/webcam/VideoDeviceSystem.h"

namespace testing_support {

class ScopedVideoDeviceSystem {
public:
    explicit ScopedVideoDeviceSystem(webcam::IVideoDeviceSystem& system)
        : m_previous(webcam::SetVideoDeviceSystem(&system)) {}
    ~ScopedVideoDeviceSystem() { webcam::SetVideoDeviceSystem(m_previous); }
    ScopedVideoDeviceSystem(const ScopedVideoDeviceSystem&) = delete;
    ScopedVideoDeviceSystem& operator=(const ScopedVideoDeviceSystem&) = delete;

private:
    webcam::IVideoDeviceSystem* m_previous;
};

} // namespace testing_support
