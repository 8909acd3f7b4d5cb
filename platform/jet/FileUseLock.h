#pragma once
// CFileUseLock: the mark a program sets on the data file it has open, so that a program about to
// put another file in its place (a compaction into the file's own folder, a restore) can tell that
// another program still works on it, and so that no program opens it while it is being replaced.
// The mark is an open-file-description lock on one byte far past those the database engine locks:
// marks of two programs, and two marks of one program, are told apart. The shared mark is taken on
// the process's held descriptor of the file (HeldFiles.h), which closes only with its last user:
// closing any descriptor of the file would drop the engine's POSIX locks of the process on it.
#include <memory>
#include <wx/string.h>

namespace jet {
class HeldFile;
}

class CFileUseLock {
public:
    CFileUseLock() = default;
    ~CFileUseLock();
    CFileUseLock(const CFileUseLock&) = delete;
    CFileUseLock& operator=(const CFileUseLock&) = delete;

    // The mark of a program that uses the file, which any number of programs share; false when
    // the file cannot be opened or is being replaced (a program holds the mark exclusively).
    bool HoldShared(const wxString& path);
    // The mark of the one program that replaces the file, taken once this program has closed its
    // connections to it (the mark has a descriptor of its own, which its release closes); false
    // when another program holds a mark on it.
    bool HoldExclusive(const wxString& path);
    void Release();
    bool IsHeld() const { return m_held || m_fd >= 0; }

private:
    std::shared_ptr<jet::HeldFile> m_held;
    int m_fd = -1;
};
