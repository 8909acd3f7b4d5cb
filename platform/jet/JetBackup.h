#pragma once
// The backup copy of a data file: a consistent copy of every page, made through SQLite's online
// backup while the copy holds the source's read lock, so no write of another connection lands
// half in it. A password-protected source gives a copy protected the same way: the same password
// opens it, and no page of it is ever written in the clear.
#include <wx/string.h>

namespace jet {

// Copies the data file `source` (opened with `password`; ignored for a plain file) to `target`.
// The copy is written under a work name beside the target and takes its name only when it is
// complete and opens, so a failure (a full disk, a killed process) leaves no target behind.
// Throws Error: 3204 when `target` exists, the errors of opening the source (3024, 3031, 3049,
// 3045), 3035 when the disk is full, 3051 when the target's folder cannot be written.
void BackupDataFile(const wxString& source, const wxString& target, const wxString& password);

} // namespace jet
