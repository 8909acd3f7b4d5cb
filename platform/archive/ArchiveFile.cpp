/*
 * Reads whole files, replaces them through a temporary file, and clears away temporaries whose
 * writer never finished. WriteFileReplacing puts the process ID into the temporary's name, and
 * RemoveLeftBehindTemporaries parses the same pattern, so the two must change together. System
 * call failures are reported as FileError values, with the errno saved before later calls can
 * overwrite it.
 */
#include "platform/archive/ArchiveFile.h"

#include "platform/files/WorkFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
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
        // Forgotten even when the close failed, so the destructor cannot close the same number
        // again after another open has been given it.
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// A write may take fewer bytes than asked, so the loop moves on by what was taken: 10000 bytes of
// which 4096 went out leave 5904. An interrupted call is repeated. With size 0 nothing is written
// and the result is true.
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
    // Opening a folder for reading can succeed, so the kind of file is checked on the open
    // descriptor.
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
            // A failed read hands back no partial contents; an empty file, by contrast, succeeds
            // with no bytes.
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
    // The writer's process ID in the name tells a later sweep whether the writer still runs.
    std::string temporary = std::string(path.fn_str()) + "." + std::to_string(::getpid()) + "-XXXXXX";
    // mkstemp replaces the X characters in the string itself, so the rename and unlink below use
    // the final name. Being beside the target keeps the rename within one folder.
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.Get() < 0) {
        error = FileErrorFromErrno(errno);
        return WriteResult::NotCreated;
    }
    int failure = 0;
    bool ok = WriteAll(fd.Get(), bytes.data(), bytes.size(), failure);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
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
    // Closed on success and failure alike, before the rename, because some file systems report a
    // write error only here. An earlier failure keeps its own errno.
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

void RemoveLeftBehindTemporaries(const wxString& path) {
    const std::string native(path.fn_str());
    const std::size_t slash = native.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
    // For "/data/cols.dat" the folder is "/data" and the prefix "cols.dat."; a bare name is looked
    // for in the current folder.
    const std::string prefix = (slash == std::string::npos ? native : native.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::vector<std::string> leftBehind;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        const std::string full = folder + "/" + name;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const std::size_t dash = rest.find('-');
        // "4321-AbC123" has its dash at 4 and a length of 4 + 7 = 11. At most nine digits are
        // accepted, which keeps the number within the range of stol.
        if (dash != std::string::npos && dash > 0 && dash < 10 && rest.size() == dash + 7 &&
            rest.find_first_not_of("0123456789") == dash &&
            std::all_of(rest.begin() + dash + 1, rest.end(), isNameChar)) {
            // "<pid>-XXXXXX": left behind once that process has ended.
            if (files::ProcessHasEnded(std::stol(rest.substr(0, dash))))
                leftBehind.push_back(full);
        } else if (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), isNameChar) &&
                   std::time(nullptr) - st.st_mtime > 60) {
            // This name carries no process ID, so only its age can suggest that no writer is still
            // using it.
            leftBehind.push_back(full);
        }
    }
    ::closedir(dir);
    // Deleted only after the walk, so the folder does not change under readdir.
    for (const std::string& file : leftBehind)
        ::unlink(file.c_str());
}

} // namespace archive
