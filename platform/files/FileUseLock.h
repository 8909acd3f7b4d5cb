#pragma once
// CFileUseLock: the mark a program sets on the data file it has open, so that a program about to
// put another file in its place (a compaction into the file's own folder, a restore) can tell that
// another program still works on it, and so that no program opens it while it is being replaced.
// The mark is a lock on one byte far past those the database engine locks, taken on an open file
// description of its own: closing other descriptors of the file (the engine opens and closes its
// own) does not drop it, as it would drop a plain POSIX lock of the process, and two marks of one
// process are told apart as those of two programs are.
#include <wx/string.h>

class CFileUseLock {
public:
    CFileUseLock() = default;
    ~CFileUseLock();
    CFileUseLock(const CFileUseLock&) = delete;
    CFileUseLock& operator=(const CFileUseLock&) = delete;

    // The mark of a program that uses the file, which any number of programs share; false when
    // the file cannot be opened or is being replaced (a program holds the mark exclusively).
    bool HoldShared(const wxString& path);
    // The mark of the one program that replaces the file; false when another program (or another
    // mark of this one) holds a mark on it.
    bool HoldExclusive(const wxString& path);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

private:
    bool Hold(const wxString& path, bool exclusive);

    int m_fd = -1;
};
