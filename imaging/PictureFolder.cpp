#include "imaging/PictureFolder.h"

#include "app/Paths.h"
#include "app/core/AppSettings.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemPictureFiles.h"

namespace imaging {

wxString GetAssetImagePath(CItemApp& app, long itemId, int pictureNumber) {
    return items::ItemPicturePath(app.GetImagesFolder(), itemId, pictureNumber);
}

wxString GetAssetImagePathInBackupFolder(const AppSettings& settings, long itemId, int pictureNumber) {
    return items::ItemPicturePath(settings.GetBackupDirectory(), itemId, pictureNumber);
}

wxString GetImageNotAvailablePath(CItemApp& app) {
    return paths::Join(app.GetImagesFolder(), "ImageNotAvailable.jpg");
}

} // namespace imaging
