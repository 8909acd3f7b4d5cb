#include "data/datafile/ItemPictureNames.h"

#include "core/Paths.h"
#include "platform/files/WorkFiles.h"

namespace items {

namespace {
const char* const kPendingTag = ".pending-";
} // namespace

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

wxString PendingPicturePath(const wxString& finalPath) {
    // The extension stays last: the picture writer chooses the format by it.
    const wxString extension = finalPath.AfterLast('.');
    return files::WorkFileName(finalPath.BeforeLast('.'), kPendingTag) + "." + extension;
}

void SweepLeftBehindPendingPictures(const wxString& pictureFolder) {
    files::SweepLeftBehindWorkFiles(pictureFolder, kPendingTag);
}

} // namespace items
