// The seal of a data file: stat() of the file, waiting for the clock where a seal is taken.
#include "platform/jet/FileSeal.h"

#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <time.h>

namespace jet {

namespace {

bool StatOf(const wxString& path, struct stat& st) {
    return ::stat(path.utf8_string().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

wxString SealText(const struct stat& st) {
    return wxString::Format("%llu:%llu:%lld:%lld.%09ld:%lld.%09ld", static_cast<unsigned long long>(st.st_dev),
                            static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                            static_cast<long long>(st.st_ctim.tv_sec), static_cast<long>(st.st_ctim.tv_nsec),
                            static_cast<long long>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec));
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

} // namespace

wxString FileSealOf(const wxString& path) {
    struct stat st;
    return StatOf(path, st) ? SealText(st) : wxString();
}

wxString SealOfClosedFile(const wxString& path) {
    struct stat st;
    if (!StatOf(path, st))
        return wxString();
    // File times come from the kernel's coarse clock on many file systems: a write within the
    // same tick could carry the change time of the last one. Once the coarse clock is past it,
    // every later write shows a later time. A tick is a few milliseconds; a change time further
    // ahead (a clock set back) gives no seal.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    for (;;) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (Before(st.st_ctim, now))
            break;
        if (std::chrono::steady_clock::now() > giveUp)
            return wxString();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stated again: a write during the wait shows in this seal and fails it at the next open.
    return StatOf(path, st) ? SealText(st) : wxString();
}

} // namespace jet
