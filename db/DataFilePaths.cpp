/*
 * Finds the data file even when its name on disk differs in letter case, and helps build folder
 * paths.
 */
#include "db/DataFilePaths.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace db {

const char* const kDataFileName = "ASSETS.MDB";

wxString ResolveFileNameCase(const wxString& path) {
    if (wxFileExists(path))
        return path;
    const wxFileName name(path);
    if (!wxDirExists(name.GetPath()))
        return path;
    wxDir dir(name.GetPath());
    if (!dir.IsOpened())
        return path;
    wxString entry;
    // Only the file name is matched loosely; the folder must exist as spelled. "assets.mdb"
    // answers for "ASSETS.MDB", and of several matches the first one listed wins.
    for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&entry))
        if (entry.CmpNoCase(name.GetFullName()) == 0)
            return wxFileName(name.GetPath(), entry).GetFullPath();
    return path;
}

bool DataFileExists(const wxString& path) { return wxFileExists(ResolveFileNameCase(path)); }

wxString WithTrailingSlash(const wxString& folder) {
    if (folder.empty() || folder.EndsWith("/"))
        return folder;
    return folder + "/";
}

} // namespace db
