#pragma once
// A file written in place of another only once it is complete: the writer fills a temporary
// file in the target's folder (hidden, with the target's extension), Commit renames it over the target, and a
// target that is never committed (an error, a cancel, an exception) leaves only the old file behind.
#include <wx/string.h>

class CReplacedFile {
public:
    // `copyExisting`: the temporary file starts as a copy of the target when that exists (for
    // formats that add to a file), else it starts empty.
    explicit CReplacedFile(const wxString& target, bool copyExisting = false);
    ~CReplacedFile();
    CReplacedFile(const CReplacedFile&) = delete;
    CReplacedFile& operator=(const CReplacedFile&) = delete;

    // False (with Error) when the temporary file could not be made.
    bool IsReady() const { return m_ready; }
    const wxString& TempPath() const { return m_tempPath; }
    const wxString& TargetPath() const { return m_target; }
    // Puts the temporary file in the target's place with the old file's mode (a new file gets
    // the usual mode of new files); false (with Error) when that failed, the target then being
    // unchanged.
    bool Commit();
    const wxString& Error() const { return m_error; }

private:
    wxString m_target;
    wxString m_tempPath;
    wxString m_error;
    bool m_ready = false;
    bool m_committed = false;
};
