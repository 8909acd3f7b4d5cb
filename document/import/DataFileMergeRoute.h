#pragma once
// The hand-off of File > Import to the data-file merge: a file of the program (a name ending
// in "assets.mdb") is not imported row by row but merged into the open data file. The merge
// registers its operation here when it is part of the program; the import command only asks
// for it.
#include <functional>
#include <wx/string.h>

namespace import_merge_route {

// Merges the data file at `path` into the open one; `fromImportCommand` is true for File >
// Import. True when data was merged (the document is then reloaded). The operation reports
// its own errors.
using MergeOperation = std::function<bool(const wxString& path, bool fromImportCommand)>;

// Installs (or with an empty function removes) the merge operation.
void SetMergeOperation(MergeOperation operation);
bool HasMergeOperation();

// True for a path that names a data file of the program: its last 10 characters are
// "assets.mdb" in any case.
bool IsProgramDataFile(const wxString& path);

// Runs the installed operation; without one, tells the user that data files cannot be merged
// and answers false.
bool MergeDataFile(const wxString& path, bool fromImportCommand);

} // namespace import_merge_route
