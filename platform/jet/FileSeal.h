#pragma once
// The seal of a data file: its identity on disk (device, file number, size, change and
// modification times) as the last change left it. A file that shows the seal it had when the
// program closed it has not been written since, by this program or any other, so the checks
// that look for damage left while the program was closed need not read its pages again. Any
// write, a rename over it or a hard link changes the change time, which no program can set back.
#include <wx/string.h>

namespace jet {

// The seal the file shows now; empty when it cannot be read.
wxString FileSealOf(const wxString& path);

// The seal of a file that was just closed, taken once the clock has passed the file's last
// change, so that a write right after it cannot leave the same change time; empty when the file
// cannot be read or its change time lies ahead of the clock.
wxString SealOfClosedFile(const wxString& path);

} // namespace jet
