#include "platform/jet/HeldFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace jet {

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}

// The held descriptors by file identity (the same file under two names is one entry).
std::map<FileIdentity, std::weak_ptr<HeldFile>>& Held() {
    static std::map<FileIdentity, std::weak_ptr<HeldFile>> held;
    return held;
}

} // namespace

HeldFile::~HeldFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool HeldFile::ReadStart(std::string& bytes, std::size_t size) const {
    bytes.assign(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd_, &bytes[got], size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

std::shared_ptr<HeldFile> HoldFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(HeldMutex());
    auto& held = Held();
    // Looked up by the name first: a second descriptor must not be opened (and later closed)
    // for a file this process already holds.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        if (auto found = held.find({st.st_dev, st.st_ino}); found != held.end())
            if (std::shared_ptr<HeldFile> file = found->second.lock())
                return file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto file = std::make_shared<HeldFile>(fd);
    if (::fstat(fd, &st) == 0)
        held[{st.st_dev, st.st_ino}] = file;
    // Entries whose users are all gone are let go here, not in the destructor, which may run
    // with the lock taken.
    for (auto it = held.begin(); it != held.end();)
        it = it->second.expired() ? held.erase(it) : std::next(it);
    return file;
}

} // namespace jet
