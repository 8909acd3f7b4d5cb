/*
 * Finds the updater program and launches it through a double fork, so that it is no child of this
 * process. The caller waits only for the short-lived middle process and for the pipe's verdict on
 * the exec.
 */
#include "domain/backup/UpdateCheck.h"

#include "core/app/AppCore.h"
#include "core/app/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace backup {

wxString UpdaterPath(const CAppCore& app) {
    const wxString setting = app.GetProfileString(wxString(), kUpdaterProgramValue);
    if (!setting.empty())
        return setting;
    return paths::WithTrailingSeparator(CAppCore::GetProgramFolder()) + kUpdaterFileName;
}

bool StartDetachedProgram(const wxString& path) {
    const std::string file = path.utf8_string();
    struct stat st {};
    // The regular-file test matters because a directory can pass the X_OK test too.
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(file.c_str(), X_OK) != 0)
        return false;
    // The grandchild runs the program, so that nobody needs to wait for it; a pipe closed on
    // exec tells whether the exec succeeded.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    // Prepared before the fork, leaving the child little to do but system calls.
    char* const argv[] = {const_cast<char*>(file.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    // The middle process starts a new session and leaves by _exit, which skips the parent's exit
    // handlers and buffered output.
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execv(file.c_str(), argv);
            const int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    // A successful exec closes the last write end, so the read returns 0 bytes; a failed one
    // delivers its errno. The parent's own write end must be closed by now, or the read would
    // never end.
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool CheckForUpdates(const CAppCore& app) {
    return StartDetachedProgram(UpdaterPath(app));
}

} // namespace backup
