#pragma once
// Names in the picture folder for callers that have no record set at hand: the merge of
// another data file writes and copies item pictures by ID, and the item lists ask for the
// placeholder picture's name.
#include <wx/string.h>

class AppSettings;

namespace imaging {

// Picture n of an item in the picture folder ("Asset", the ID, "(", n, ").jpg").
wxString GetAssetImagePath(AppSettings& settings, long itemId, int pictureNumber);
// The same name in the backup folder.
wxString GetAssetImagePathInBackupFolder(const AppSettings& settings, long itemId, int pictureNumber);
// "ImageNotAvailable.jpg" in the picture folder.
wxString GetImageNotAvailablePath(AppSettings& settings);

} // namespace imaging
