#pragma once
// Takes a file path apart into drive, directory, file name and extension, and a network path
// (two leading backslashes) also into server and share. Both "\" and "/" separate names.
#include <wx/string.h>

class CPathSplitter {
public:
    explicit CPathSplitter(const wchar_t* path = nullptr);
    explicit CPathSplitter(const wxString& path);

    // Fills the parts; false only for a null path, which leaves them as they were.
    bool SetPath(const wchar_t* path);
    bool SetPath(const wxString& path) { return SetPath(path.wc_str()); }

    wxString GetFullPath() const { return m_fullPath; }
    wxString GetDrive() const { return m_drive; }
    wxString GetDirectory() const { return m_directory; }
    wxString GetFileName() const { return m_fileName; }
    wxString GetExtension() const { return m_extension; }
    wxString GetServer() const { return m_server; }
    wxString GetShare() const { return m_share; }
    bool IsUncPath() const { return m_fullPath.StartsWith("\\\\"); }

    // The capacities of the parts, terminator included.
    static constexpr size_t kMaxPath = 260;
    static constexpr size_t kMaxDrive = 3;
    static constexpr size_t kMaxPart = 256;

private:
    wxString m_fullPath;
    wxString m_drive;
    wxString m_directory;
    wxString m_fileName;
    wxString m_extension;
    wxString m_share;
    wxString m_server;
};
