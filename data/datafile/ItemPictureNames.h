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

} // namespace items
