#include "import/worksheet/ReplacedFile.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace worksheet {

namespace {

// The file-creation mask, read without changing it (umask() would, for every thread).
mode_t ProcessUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return mode_t(std::stoul(line.substr(6), nullptr, 8));
    return 022;
}

} // namespace

CReplacedFile::CReplacedFile(const wxString& target) : m_target(target) {
    const wxFileName name(target);
    wxLogNull quiet; // a folder that is not there is the caller's failure to report
    // A hidden name beside the target, so the rename stays on one file system.
    m_tempPath =
        wxFileName::CreateTempFileName(wxFileName(name.GetPath(), "." + name.GetFullName()).GetFullPath());
}

CReplacedFile::~CReplacedFile() {
    if (!m_committed && !m_tempPath.empty() && wxFileExists(m_tempPath))
        wxRemoveFile(m_tempPath);
}

bool CReplacedFile::Commit() {
    wxLogNull quiet;
    if (m_tempPath.empty())
        return false;
    // The temporary file is private; the new file gets the old one's mode, or the usual mode of
    // a new file.
    struct stat old;
    mode_t mode;
    if (::stat(m_target.fn_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else
        mode = 0666 & ~ProcessUmask();
    ::chmod(m_tempPath.fn_str(), mode);
    if (!wxRenameFile(m_tempPath, m_target, true))
        return false;
    m_committed = true;
    return true;
}

} // namespace worksheet
