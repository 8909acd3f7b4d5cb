#pragma once
// A file that takes another's place only once it is complete: it is written as a temporary
// file in the target's folder, and Commit renames it over the target. Until then, and when the
// writing fails, the old file stays as it was; an uncommitted temporary file is removed.
#include <wx/string.h>

namespace worksheet {

class CReplacedFile {
public:
    explicit CReplacedFile(const wxString& target);
    ~CReplacedFile();
    CReplacedFile(const CReplacedFile&) = delete;
    CReplacedFile& operator=(const CReplacedFile&) = delete;

    // Empty when no temporary file could be made in the target's folder.
    const wxString& TempPath() const { return m_tempPath; }
    // False when the rename failed; the target is then unchanged.
    bool Commit();

private:
    wxString m_target;
    wxString m_tempPath;
    bool m_committed = false;
};

} // namespace worksheet
