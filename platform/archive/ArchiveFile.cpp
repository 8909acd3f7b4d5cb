#include "platform/archive/ArchiveFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

// Closes a descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    // The error of the close, 0 when it succeeded (or nothing was open).
    int Close() {
        if (m_fd < 0)
            return 0;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool ReadWholeFile(const wxString& path, std::vector<std::uint8_t>& bytes, FileError& error) {
    bytes.clear();
    error = FileError::None;
    FileDescriptor fd(::open(path.fn_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        error = FileErrorFromErrno(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = FileError::AccessDenied;
        return false;
    }
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = FileErrorFromErrno(errno);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return true;
}

WriteResult WriteFileReplacing(const wxString& path, const std::vector<std::uint8_t>& bytes,
                               FileError& error) {
    error = FileError::None;
    std::string temporary = std::string(path.fn_str()) + ".XXXXXX";
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.Get() < 0) {
        error = FileErrorFromErrno(errno);
        return WriteResult::NotCreated;
    }
    int failure = 0;
    bool ok = WriteAll(fd.Get(), bytes.data(), bytes.size(), failure);
    if (ok && ::fsync(fd.Get()) != 0) {
        failure = errno;
        ok = false;
    }
    // The temporary file is private to mkstemp's creator; the settings file is readable as any
    // file the user makes.
    if (ok) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.Get(), 0666 & ~mask);
    }
    const int closeError = fd.Close();
    if (ok && closeError != 0) {
        failure = closeError;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.fn_str()) != 0) {
        failure = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = FileErrorFromErrno(failure);
        return WriteResult::Failed;
    }
    return WriteResult::Written;
}

} // namespace archive
