/*
 * Brings an item's picture and thumbnail files into line with its cached pictures, touching only
 * slots flagged as changed. Thumbnails come second because they are made from the picture files
 * just written. Both passes read the flags and neither clears them.
 */
#include "records/items/ItemPictureFiles.h"

#include "data/datafile/RecordKinds.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemsSet.h"

#include <cerrno>
#include <unistd.h>
#include <wx/filefn.h>

namespace {

// Deletes a file of a slot that is now empty. A failure is shown for slot 1 only, so one
// stubborn folder gives one message per save.
void DeleteSlotFile(const wxString& path, int pictureNumber) {
    if (path.empty() || !wxFileExists(path))
        return;
    // A file that vanished after the existence check (ENOENT) counts as deleted.
    if (::unlink(path.fn_str()) == 0 || errno == ENOENT || pictureNumber != 1)
        return;
    if (CItemApp* app = AfxGetItemApp())
        app->ShowLastError(errno, path);
}

} // namespace

bool CItemsSet::SaveImageFiles() {
    bool written = true;
    for (int n = 1; n <= kPictureSlots; ++n) {
        if (!m_bImageChanged[n - 1])
            continue;
        // The save stands left of && so that one failed slot does not keep later slots from being
        // written.
        if (const CRecordPicture* picture = GetCachedImage(n))
            written = picture->SaveToFile(GetImagePath(n)) && written;
        else
            DeleteSlotFile(GetImagePath(n), n);
    }
    return SaveThumbnailFiles() && written;
}

bool CItemsSet::SaveThumbnailFiles() {
    RecordPictureCache& pictures = RecordKinds().Pictures(m_nListKind);
    bool written = true;
    for (int n = 1; n <= kPictureSlots; ++n) {
        if (!m_bImageChanged[n - 1])
            continue;
        if (GetCachedImage(n))
            written = pictures.CreateThumbnail(GetImagePath(n)) && written;
        else
            DeleteSlotFile(GetThumbnailPath(n), n);
    }
    return written;
}

bool CItemsSet::RewriteAllImageFiles() {
    // Without the flags the save would skip unchanged slots, whose files must be written again
    // too.
    m_bImageChanged.fill(true);
    DeleteImageFiles();
    return SaveImageFiles();
}
