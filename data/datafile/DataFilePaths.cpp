/*
 * Finds a file whose name may differ in case from the one asked for.
 */
#include "data/datafile/DataFilePaths.h"

#include "core/app/Paths.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace db {

const char* const kDataFileName = "ASSETS.MDB";

wxString ResolveFileNameCase(const wxString& path) {
    if (wxFileExists(path))
        return path;
    const wxFileName name(path);
    // Only the last part of the path is matched without regard to case; the folder must exist as
    // written.
    if (!wxDirExists(name.GetPath()))
        return path;
    const wxString found = paths::FindNoCase(name.GetPath(), name.GetFullName());
    return wxFileExists(found) ? found : path;
}

bool DataFileExists(const wxString& path) {
    return wxFileExists(ResolveFileNameCase(path));
}

} // namespace db
