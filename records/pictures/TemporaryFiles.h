#pragma once
// Temporary picture files, such as the snapshots of a webcam capture.
#include <wx/string.h>

namespace imaging {

// A new, empty file with the given extension (".jpg") that no other process can have named:
// it is created exclusively in a folder of the run that only the user can enter, so writing
// the picture to it later cannot be redirected. False when no such file can be made.
bool GetTemporaryFilePath(wxString& path, const wxString& extension);

} // namespace imaging
