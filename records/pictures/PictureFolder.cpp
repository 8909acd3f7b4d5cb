/*
 * Builds picture paths without looking for the files: one helper names an item's picture in both
 * the images folder and the backup directory, and the placeholder picture has a fixed name in the
 * images folder.
 */
#include "records/pictures/PictureFolder.h"

#include "core/AppSettings.h"
#include "core/Folders.h"
#include "core/Paths.h"
#include "data/datafile/ItemPictureNames.h"

namespace imaging {

wxString GetAssetImagePath(AppSettings& settings, long itemId, int pictureNumber) {
    return items::ItemPicturePath(folders::GetImagesFolder(settings), itemId, pictureNumber);
}

wxString GetAssetImagePathInBackupFolder(const AppSettings& settings, long itemId, int pictureNumber) {
    return items::ItemPicturePath(settings.GetBackupDirectory(), itemId, pictureNumber);
}

wxString GetImageNotAvailablePath(AppSettings& settings) {
    return paths::Join(folders::GetImagesFolder(settings), "ImageNotAvailable.jpg");
}

} // namespace imaging
