#include "records/items/ItemPictureFiles.h"

#include "app/Paths.h"

namespace items {

wxString ItemPicturePath(const wxString& pictureFolder, long itemId, int pictureNumber) {
    return paths::Join(pictureFolder, wxString::Format("Asset%ld(%d).jpg", itemId, pictureNumber));
}

wxString ItemThumbnailPath(const wxString& pictureFolder, long itemId, int pictureNumber) {
    return paths::Join(pictureFolder, wxString::Format("Asset%ld(%d)THUMB.jpg", itemId, pictureNumber));
}

} // namespace items
