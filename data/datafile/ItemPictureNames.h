#pragma once
// The names of an item's picture files in the picture folder: "Asset", the item ID, "(", the
// picture number and ").jpg", the thumbnail of the same picture ending in ")THUMB.jpg".
#include <wx/string.h>

namespace items {

inline constexpr int kItemPictureSlots = 16;

// The file names alone.
wxString ItemPictureName(long itemId, int pictureNumber);
wxString ItemThumbnailName(long itemId, int pictureNumber);

wxString ItemPicturePath(const wxString& pictureFolder, long itemId, int pictureNumber);
wxString ItemThumbnailPath(const wxString& pictureFolder, long itemId, int pictureNumber);

// The name a picture file is written under while the row it belongs to is not yet committed:
// the final path with ".pending-<process>@<machine>" before its extension. It gets its final name once the
// row is kept; a writer killed before that leaves only such names, which the sweep at the next
// start removes, so that no later item with the same ID finds a picture it did not make.
wxString PendingPicturePath(const wxString& finalPath);
void SweepLeftBehindPendingPictures(const wxString& pictureFolder);

} // namespace items
