#pragma once
// File-name helpers of the data-file code. The data file keeps one name, but every lookup of
// it ignores the case of the name, so "Assets.MDB" and "ASSETS.MDB" find the same file.
#include <wx/string.h>

namespace db {

// The name under which new data files and compacted copies are written.
extern const char* const kDataFileName;

// `path` when a file is there; otherwise the file of the same folder whose name differs only
// in case, or `path` itself when there is none.
wxString ResolveFileNameCase(const wxString& path);
// True when a file exists at `path` under any case of its name.
bool DataFileExists(const wxString& path);

} // namespace db
