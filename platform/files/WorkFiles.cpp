/*
 * Builds work file names that carry the writer's process number and machine, and later reads them
 * back to decide which files may be deleted. WorkFileName and WriterHasEnded must agree on this
 * form, so a change to one needs the other. SweepLeftBehindWorkFiles ties them together by testing
 * each matching name in a folder and removing those whose writer has ended.
 */
#include "platform/files/WorkFiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace files {
namespace {

constexpr long long kForeignWorkFileAgeSeconds = 24 * 60 * 60;

std::string ThisHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0])
        return "localhost";
    std::string host;
    // "/" cannot stand in a file name and "@" marks where the machine name starts, so both become
    // "_".
    for (const char* c = name; *c; ++c)
        host += (*c == '/' || *c == '@') ? '_' : *c;
    return host;
}

} // namespace

wxString WorkFileName(const wxString& path, const char* tag) {
    return path + wxString::FromUTF8(tag) + wxString::Format("%ld@", long(::getpid())) +
           wxString::FromUTF8(ThisHostName());
}

wxString UnusedWorkFileName(const wxString& path, const char* tag) {
    std::string pattern = WorkFileName(path, tag).utf8_string() + "-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return wxString();
    ::close(fd);
    ::unlink(pattern.c_str());
    return wxString::FromUTF8(pattern);
}

bool ProcessHasEnded(long pid) {
    // Signal 0 sends nothing and only tests for the process. ESRCH alone counts as ended, since a
    // refusal such as EPERM means the process exists; zero and negative numbers would address
    // process groups.
    return pid > 0 && pid != long(::getpid()) && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool WriterHasEnded(const wxString& name, const char* tag, long long modified) {
    const std::string text = name.utf8_string();
    const std::size_t at = text.find(tag);
    if (at != std::string::npos) {
        const std::string rest = text.substr(at + std::strlen(tag));
        const std::size_t sign = rest.find('@');
        const std::string digits = rest.substr(0, sign);
        const std::string host = ThisHostName();
        // With tag ".tmp" on machine "pc", "a.mdb.tmp123@pc-x1" leads to a test of process 123.
        // The character after the host must be ".", "-" or the end, so "pc2" is not taken for
        // "pc". Fewer than ten digits keep std::stol in range.
        if (sign != std::string::npos && sign > 0 && digits.size() < 10 &&
            digits.find_first_not_of("0123456789") == std::string::npos &&
            rest.compare(sign + 1, host.size(), host) == 0 &&
            (rest.size() == sign + 1 + host.size() || rest[sign + 1 + host.size()] == '.' ||
             rest[sign + 1 + host.size()] == '-'))
            return ProcessHasEnded(std::stol(digits));
    }
    return static_cast<long long>(std::time(nullptr)) - modified > kForeignWorkFileAgeSeconds;
}

void SweepLeftBehindWorkFiles(const wxString& folder, const char* tag) {
    const std::string native = folder.utf8_string();
    DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
    if (!dir)
        return;
    std::vector<std::string> leftBehind;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::size_t at = name.find(tag);
        // A name that begins with the tag has no path part before it and is left alone.
        if (at == std::string::npos || at == 0)
            continue;
        const std::string full = (native.empty() ? std::string(".") : native) + "/" + name;
        struct stat st;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            WriterHasEnded(wxString::FromUTF8(name), tag, static_cast<long long>(st.st_mtime)))
            leftBehind.push_back(full);
    }
    ::closedir(dir);
    // Deleting waits until the folder has been read, so the listing does not change under readdir.
    for (const std::string& path : leftBehind)
        ::unlink(path.c_str());
}

} // namespace files
