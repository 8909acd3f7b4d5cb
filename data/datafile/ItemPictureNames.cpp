#include "data/datafile/ItemPictureNames.h"

#include "core/Paths.h"

namespace items {

wxString ItemPictureName(long itemId, int pictureNumber) {
    return wxString::Format("Asset%ld(%d).jpg", itemId, pictureNumber);
}

wxString ItemThumbnailName(long itemId, int pictureNumber) {
    return wxString::Format("Asset%ld(%d)THUMB.jpg", itemId, pictureNumber);
}

wxString ItemPicturePath(const wxString& pictureFolder, long itemId, int pictureNumber) {
    return paths::Join(pictureFolder, ItemPictureName(itemId, pictureNumber));
}

wxString ItemThumbnailPath(const wxString& pictureFolder, long itemId, int pictureNumber) {
    return paths::Join(pictureFolder, ItemThumbnailName(itemId, pictureNumber));
}

} // namespace items
