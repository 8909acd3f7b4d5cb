/*
 * Writes an export by way of a temporary file in the target's folder, so that the target changes
 * only when Commit renames the finished file over it. The constructor makes that file, empty or as
 * a copy of the target, and sets m_ready only when its steps have worked. A failure leaves its
 * reason in m_error. The destructor removes a temporary file that was not committed, so an
 * abandoned export leaves the old target in place.
 */
#include "printing/ExportFileTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace listexport {

CExportFileTarget::CExportFileTarget(const wxString& target, bool copyExisting) : m_target(target) {
    wxFileName name(target);
    wxString folder = name.GetPath();
    // A bare file name has no folder part and means the current folder.
    if (folder.empty())
        folder = ".";
    if (!wxFileName::DirExists(folder)) {
        m_error = wxString::Format("The folder %s does not exist.", folder);
        return;
    }
    // A hidden name beside the target, so that the rename stays within one file system.
    std::string pattern = (folder + "/." + name.GetFullName() + ".XXXXXX").utf8_string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        m_error =
            wxString::Format("%s cannot be written: %s", target, wxString::FromUTF8(std::strerror(errno)));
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

CExportFileTarget::~CExportFileTarget() {
    if (!m_committed && !m_tempPath.empty())
        std::remove(m_tempPath.utf8_string().c_str());
}

bool CExportFileTarget::Commit() {
    if (!m_ready)
        return false;
    // The new file gets the usual permissions rather than the private ones of a temporary file.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it was 0 for a moment and goes back here. With a
    // mask of 022 the file gets 0644.
    umask(mask);
    chmod(m_tempPath.utf8_string().c_str(), 0666 & ~mask);
    if (std::rename(m_tempPath.utf8_string().c_str(), m_target.utf8_string().c_str()) != 0) {
        m_error =
            wxString::Format("%s cannot be written: %s", m_target, wxString::FromUTF8(std::strerror(errno)));
        return false;
    }
    m_committed = true;
    return true;
}

} // namespace listexport
