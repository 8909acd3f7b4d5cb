#pragma once
// The thumbnails of the picture folder: a JPEG beside each picture whose larger side is 150
// pixels, named like the picture with its last four characters (".jpg") replaced by "THUMB.jpg".
#include "platform/ui/Progress.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class AppSettings;

namespace imaging {

inline constexpr int kThumbnailSide = 150;

// The thumbnail size of a w x h picture: the larger side 150, the other in proportion,
// truncated (800 x 600 gives 150 x 112; 100 x 50 gives 150 x 75). An empty size for a picture
// without pixels.
wxSize ThumbnailSizeFor(int width, int height);

// "Asset57(3).jpg" gives "Asset57(3)THUMB.jpg".
wxString ThumbnailPathOf(const wxString& picturePath);

// Writes the thumbnail of a picture file, overwriting an older one. False when the picture
// cannot be read or the thumbnail cannot be written; no message either way.
bool CreateThumbnail(const wxString& picturePath);

// Writes the thumbnail of every picture of the folder: each "*.jpg" (the extension in any
// case) whose name does not contain "THUMB", of every record kind, in name order. False when
// the folder holds no "*.jpg". With a progress, each file is one step and a cancel stops after
// the current file (the thumbnails written by then stay).
bool CreateAllThumbnails(const wxString& folder, ui::IProgress* progress = nullptr);

// The command "Create Thumbnails for All Images": the thumbnails of the picture folder under
// the wait cursor and a progress dialog. False when the folder holds no picture.
bool CreateThumbnailsForAllImages(AppSettings& settings);

} // namespace imaging
