#include "platform/files/ReplacedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

// The file-creation mask, read without changing it (umask() would, for every thread).
mode_t ProcessUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return mode_t(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

wxString SystemError() {
    return wxString::FromUTF8(std::strerror(errno));
}

} // namespace

CReplacedFile::CReplacedFile(const wxString& target, bool copyExisting) : m_target(target) {
    const wxFileName name(target);
    wxString folder = name.GetPath();
    if (folder.empty())
        folder = ".";
    if (!wxFileName::DirExists(folder)) {
        m_error = wxString::Format("The folder %s does not exist.", folder);
        return;
    }
    // A hidden name beside the target, so that the rename stays within one file system, with
    // the target's extension, by which writers that take a path know the file's kind.
    const std::string extension = name.HasExt() ? ("." + name.GetExt()).utf8_string() : std::string();
    const std::string pattern = (folder + "/." + name.GetName()).utf8_string() + ".XXXXXX" + extension;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemps(buffer.data(), int(extension.size()));
    if (fd < 0) {
        m_error = wxString::Format("%s cannot be written: %s", target, SystemError());
        return;
    }
    close(fd);
    m_tempPath = wxString::FromUTF8(buffer.data());
    if (copyExisting && wxFileName::FileExists(target) && !wxCopyFile(target, m_tempPath, true)) {
        m_error = wxString::Format("%s cannot be read.", target);
        return;
    }
    m_ready = true;
}

CReplacedFile::~CReplacedFile() {
    if (!m_committed && !m_tempPath.empty())
        std::remove(m_tempPath.utf8_string().c_str());
}

bool CReplacedFile::Commit() {
    if (!m_ready)
        return false;
    // The temporary file is private; the new file gets the old one's mode, or the usual mode of
    // a new file.
    struct stat old;
    const mode_t mode =
        ::stat(m_target.fn_str(), &old) == 0 ? mode_t(old.st_mode & 07777) : mode_t(0666 & ~ProcessUmask());
    ::chmod(m_tempPath.fn_str(), mode);
    if (std::rename(m_tempPath.utf8_string().c_str(), m_target.utf8_string().c_str()) != 0) {
        m_error = wxString::Format("%s cannot be written: %s", m_target, SystemError());
        return false;
    }
    m_committed = true;
    return true;
}
