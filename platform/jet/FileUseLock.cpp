#include "platform/jet/FileUseLock.h"

#include "platform/jet/HeldFiles.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Far past the engine's lock bytes (1 GiB and the 512 bytes after it); a lock needs no data there.
constexpr off_t kUseMarkOffset = off_t(1) << 32;

bool Mark(int fd, short type) {
    struct flock mark {};
    mark.l_type = type;
    mark.l_whence = SEEK_SET;
    mark.l_start = kUseMarkOffset;
    mark.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &mark) == 0;
}

} // namespace

CFileUseLock::~CFileUseLock() {
    Release();
}

bool CFileUseLock::HoldShared(const wxString& path) {
    Release();
    m_held = jet::HoldFile(path.utf8_string());
    if (m_held && Mark(m_held->Descriptor(), F_RDLCK))
        return true;
    m_held.reset();
    return false;
}

bool CFileUseLock::HoldExclusive(const wxString& path) {
    Release();
    // An exclusive lock needs a descriptor that may write.
    const int fd = ::open(path.utf8_string().c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (!Mark(fd, F_WRLCK)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CFileUseLock::Release() {
    if (m_held) {
        // Unlocked, not closed: the descriptor is the process's, shared with its connections.
        Mark(m_held->Descriptor(), F_UNLCK);
        m_held.reset();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
