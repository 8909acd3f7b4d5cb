#include "platform/files/FileUseLock.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Far past the engine's lock bytes (1 GiB and the 512 bytes after it); a lock needs no data there.
constexpr off_t kUseMarkOffset = off_t(1) << 32;

} // namespace

CFileUseLock::~CFileUseLock() {
    Release();
}

bool CFileUseLock::HoldShared(const wxString& path) {
    return Hold(path, false);
}

bool CFileUseLock::HoldExclusive(const wxString& path) {
    return Hold(path, true);
}

bool CFileUseLock::Hold(const wxString& path, bool exclusive) {
    Release();
    // An exclusive lock needs a descriptor that may write; a shared one a descriptor that reads,
    // so a file that may only be read takes the shared mark too.
    const int fd = ::open(path.utf8_string().c_str(), (exclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock mark {};
    mark.l_type = exclusive ? F_WRLCK : F_RDLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = kUseMarkOffset;
    mark.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &mark) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CFileUseLock::Release() {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}
