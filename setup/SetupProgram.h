#pragma once
// The setup program's work: the settings key with the folder values when it is missing, and
// an empty, current data file in the data folder when that folder has none. Nothing that
// exists is overwritten, so running it again changes nothing.
#include <wx/string.h>

namespace setup {

struct SetupOptions {
    // Say nothing when the settings and the data file are there already.
    bool quietWhenPresent = false;
    // The data folder to write into new settings; empty: the product folder's "Data".
    wxString dataFolder;
};

struct SetupReport {
    bool wroteSettings = false;
    bool createdDataFile = false;
    wxString dataFilePath;
    wxString error; // empty on success
};

SetupReport RunSetup(const SetupOptions& options);

} // namespace setup
