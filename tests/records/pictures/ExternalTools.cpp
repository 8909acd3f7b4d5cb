/*
 * Looks programs up in the PATH and runs them as child processes, reporting success as a plain
 * bool. The two picture operations only build an argument list and hand it to RunTool, so a path
 * reaches the tool as one argument and needs no shell quoting. HasTool starts nothing, so a test
 * can probe first and skip with MissingToolMessage.
 */
#include "tests/records/pictures/ExternalTools.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

bool HasTool(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

bool RunTool(const std::vector<std::string>& argv) {
    // These pointers borrow from argv's strings, which outlive the exec; execvp needs the closing
    // null pointer to find the end of the list.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The tools' chatter stays out of the test output.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    // A child whose execvp failed leaves through _exit(127), so a program that cannot be started
    // reads as false here, as does one ended by a signal.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SetExifOrientation(const wxString& jpeg, int orientation) {
    return RunTool({"exiftool", "-q", "-overwrite_original", "-n", "-Orientation=" + std::to_string(orientation),
                    jpeg.ToStdString()});
}

bool AutoOrient(const wxString& picture, const wxString& png) {
    return RunTool({"convert", picture.ToStdString(), "-auto-orient", png.ToStdString()});
}

std::string MissingToolMessage(const std::string& program) {
    return program + " is not installed (scripts/deps.sh installs it); the oracle comparison is skipped";
}

} // namespace testing_support
