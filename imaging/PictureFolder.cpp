/*
 * Builds picture paths from the folder settings. The images and backup variants share one naming
 * function and differ only in the folder they pass, so a change to the naming reaches both;
 * nothing here checks that a file exists.
 */
#include "imaging/PictureFolder.h"

#include "app/core/AppSettings.h"
#include "app/core/Folders.h"
#include "app/core/Paths.h"
#include "db/ItemPictureNames.h"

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
