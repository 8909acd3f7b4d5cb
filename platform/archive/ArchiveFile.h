#pragma once
// Whole-file reads and replacing writes for archive files. A written file is never left half
// written: the bytes go to a temporary file beside the target, which is flushed to disk and then
// renamed over the target.
#include "platform/archive/ArchiveException.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

namespace archive {

// Reads the regular file at `path` into `bytes`. False with `error` set when it is missing, is
// no regular file or cannot be read.
bool ReadWholeFile(const wxString& path, std::vector<std::uint8_t>& bytes, FileError& error);

enum class WriteResult {
    Written,
    NotCreated, // the temporary file could not be created; nothing changed
    Failed,     // writing, flushing or renaming failed (see the error); the target is as it was
};

// Replaces the file at `path` with `bytes`. The temporary file is "<path>.<process id>-XXXXXX".
WriteResult WriteFileReplacing(const wxString& path, const std::vector<std::uint8_t>& bytes,
                               FileError& error);

// Removes the temporary files of WriteFileReplacing for `path` that a killed writer left
// behind: those of a process on this machine that has ended, and those named "<path>.XXXXXX"
// (six letters or digits, by earlier versions) that have not changed for a minute.
void RemoveLeftBehindTemporaries(const wxString& path);

} // namespace archive
