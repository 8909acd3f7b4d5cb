/*
 * Cuts a path into its parts with string searches alone, never asking the file system. The
 * constructors lead to SetPath, which stores the path cut to 259 characters, clears the parts and
 * then peels off the drive, the directory and the name from what is left. A network path has its
 * directory cut once more into server, share and the rest.
 */
#include "widgets/controls/model/PathSplitter.h"

namespace {

bool IsSeparator(wxUniChar c) {
    return c == '\\' || c == '/';
}

// A part keeps at most its capacity less the terminator.
wxString Bounded(const wxString& text, size_t capacity) {
    return text.Left(capacity - 1);
}

} // namespace

CPathSplitter::CPathSplitter(const wchar_t* path) {
    if (path)
        SetPath(path);
}

CPathSplitter::CPathSplitter(const wxString& path) {
    SetPath(path);
}

bool CPathSplitter::SetPath(const wchar_t* path) {
    if (!path)
        return false;
    m_fullPath = Bounded(wxString(path), kMaxPath);
    m_drive.clear();
    m_directory.clear();
    m_fileName.clear();
    m_extension.clear();
    m_share.clear();
    m_server.clear();

    wxString rest = m_fullPath;
    if (rest.length() >= 2 && rest[1] == ':') {
        m_drive = Bounded(rest.Left(2), kMaxDrive);
        rest = rest.Mid(2);
    }
    size_t lastSeparator = wxString::npos;
    for (size_t i = 0; i < rest.length(); ++i)
        if (IsSeparator(rest[i]))
            lastSeparator = i;
    const wxString directory = lastSeparator == wxString::npos ? wxString() : rest.Left(lastSeparator + 1);
    const wxString lastName = lastSeparator == wxString::npos ? rest : rest.Mid(lastSeparator + 1);
    m_directory = Bounded(directory, kMaxPart);
    // The search runs from the end, so "a.tar.gz" gives "a.tar" and ".gz": the extension keeps its
    // point.
    const int point = lastName.Find('.', true);
    if (point == wxNOT_FOUND) {
        m_fileName = Bounded(lastName, kMaxPart);
    } else {
        m_fileName = Bounded(lastName.Left(point), kMaxPart);
        m_extension = Bounded(lastName.Mid(point), kMaxPart);
    }
    if (!IsUncPath())
        return true;

    // \\server\share\dir\ : the directory keeps what lies below the share.
    const wxString unc = directory.Mid(2);
    const int serverEnd = unc.Find('\\');
    m_directory.clear();
    if (serverEnd == wxNOT_FOUND)
        return true;
    m_server = Bounded(unc.Left(serverEnd), kMaxPart);
    const wxString afterServer = unc.Mid(serverEnd + 1);
    const int shareEnd = afterServer.Find('\\');
    if (shareEnd == wxNOT_FOUND)
        return true;
    m_share = Bounded(afterServer.Left(shareEnd), kMaxPart);
    m_directory = Bounded(afterServer.Mid(shareEnd), kMaxPart);
    return true;
}
