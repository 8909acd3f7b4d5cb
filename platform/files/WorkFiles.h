#pragma once
// Work files named for their writer: "<path><tag><process>@<machine>", to which a library's
// temporary file may add ".<suffix>" and a name made unique "-XXXXXX", so that a later sweep can
// tell a file whose writer still runs from one that a killed or failed writer left behind.
#include <wx/string.h>

namespace files {

// The work name of `path` for this process.
wxString WorkFileName(const wxString& path, const char* tag);
// The work name of `path` for this process made unique ("-XXXXXX" after it) among the files
// there; empty when no name could be had. No file is left under it.
wxString UnusedWorkFileName(const wxString& path, const char* tag);

// Whether the process `pid` of this machine has ended (this process never has).
bool ProcessHasEnded(long pid);

// Whether the writer of a work file named `name` (holding `tag`) has ended: a process of this
// machine that no longer runs, or, for a file of another machine or of no known writer, one that
// has not changed for a day (`modified`, seconds since the epoch).
bool WriterHasEnded(const wxString& name, const char* tag, long long modified);

// Removes the plain files of `folder` whose names hold `tag` and whose writers have ended.
void SweepLeftBehindWorkFiles(const wxString& folder, const char* tag);

} // namespace files
