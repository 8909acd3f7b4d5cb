#pragma once
// An SQLite VFS for password-protected data files. It wraps the default (unix) VFS and is used
// for those files only: plain files go through the default VFS untouched, and SQLite's
// process-wide system-call table is never changed.
//
// Layout of a protected main file: the plain header (PageCipher.h), then the SQLite pages, each
// encrypted with the page number as tweak. SQLite sees a file that starts after the header.
//
// Journals: a protected file runs in WAL mode (with the rollback journal in a network folder). The log keeps
// its own 32-byte header and the 24-byte header of each frame in the clear (they hold page numbers, salts and
// checksums, never row data); the page image of every frame is encrypted like a page of the main file, with
// the frame index in a tweak domain of its own. The -shm index holds no page content. A rollback journal (in
// a network folder, while the file is switched to WAL, or written by VACUUM INTO) keeps its headers, page
// numbers and checksums in the clear and its page images encrypted, with their offset in a third
// tweak domain. Temporary files are refused: the connection keeps temporary storage in memory,
// so no plaintext page ever reaches the disk.
#include "platform/jet/PageCipher.h"

#include <memory>
#include <string>

namespace jet::cipher {

class CipherVfs {
public:
    // Registers a VFS (never the default one) for files protected with `key`. A main file that is
    // empty when opened through it for writing gets `headerForNewFiles`.
    static std::unique_ptr<CipherVfs> Register(const KeyMaterial& key,
                                               const ProtectedHeader& headerForNewFiles);
    ~CipherVfs();
    CipherVfs(const CipherVfs&) = delete;
    CipherVfs& operator=(const CipherVfs&) = delete;

    // The registered name, for sqlite3_open_v2 and the "vfs=" parameter of a file URI.
    const char* Name() const;

    // The name of the default VFS (for plain files named in a URI).
    static const char* DefaultName();

    struct State;

private:
    explicit CipherVfs(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace jet::cipher
