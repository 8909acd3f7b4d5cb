/*
 * Moves pictures between a record's cache slots, their files and the printed page. Loading fills
 * the cache lazily from the files, while adding puts the picture into the first free slot before
 * writing its file and thumbnail. Edits made in the cache alone reach the disk through
 * WriteImageFiles, which is steered by the record's changed marks; the delete methods remove files
 * at once. The cache owns its objects, so pointers handed out last only until their slot is set
 * again. PictureServices registers the service for every record kind during its own lifetime.
 */
#include "records/pictures/RecordPictures.h"

#include "core/app/AppCore.h"
#include "core/app/Paths.h"
#include "records/pictures/ExifReader.h"
#include "records/pictures/PictureTransforms.h"
#include "records/pictures/Thumbnails.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/log.h>

namespace imaging {

namespace {

bool FileExists(const wxString& path) {
    return !path.empty() && wxFileExists(path);
}

// Deletes a file; a failure shows the system's text of it, captioned with the file name.
void DeleteReported(const wxString& path) {
    // A file that is already gone counts as deleted, so one that vanishes between the check in
    // DeleteIfPresent and this call raises no message.
    if (::unlink(path.fn_str()) == 0 || errno == ENOENT)
        return;
    ui::ShowSystemError(errno, path);
}

void DeleteIfPresent(const wxString& path) {
    if (FileExists(path))
        DeleteReported(path);
}

// Without an application object the answer is no.
bool AutoShrinkWanted() {
    CAppCore* core = AfxGetAppCore();
    return core && core->GetAutoShrinkImages() == 1;
}

bool IsPictureNumber(int n) {
    return n >= 1 && n <= CDisplayRecord::kPictureSlots;
}

} // namespace

// A slot is free when it holds no object. One holding an empty RecordImage, left by a failed load,
// counts as taken. The result 0 is no valid slot number and means that the record is full.
int FirstFreePictureSlot(const CDisplayRecord& record) {
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n)
        if (!record.GetCachedImage(n))
            return n;
    return 0;
}

bool ShrinkImage(RecordImage*) {
    return true;
}

wxImage MakePageImage(const wxImage& picture, const CRect& target, CRect& fitted) {
    // Cleared first, so a caller that gets an empty image also gets an empty rectangle.
    fitted = CRect();
    if (!picture.IsOk() || target.Width() <= 0 || target.Height() <= 0)
        return wxImage();
    fitted = CAppCore::CenterRectWithAspectRatio(target, picture.GetWidth(), picture.GetHeight());
    if (fitted.Width() <= 0 || fitted.Height() <= 0)
        return wxImage();
    // Transparency is removed before scaling, so the smoothing mixes colours already laid onto
    // white.
    return FlattenOntoWhite(picture).Scale(fitted.Width(), fitted.Height(), wxIMAGE_QUALITY_HIGH);
}

// ---- Loading ----

CRecordPicture* RecordPictureService::GetImage(CDisplayRecord& record, int pictureNumber) {
    if (!IsPictureNumber(pictureNumber))
        return nullptr;
    // The file decides first: when it does not exist the answer is null, even if the slot still
    // holds an object.
    const wxString path = record.GetImagePath(pictureNumber);
    if (!FileExists(path))
        return nullptr;
    if (!record.GetCachedImage(pictureNumber)) {
        if (pictureNumber == 1)
            wxLogTrace("stowly-pictures", "\n%s\n", path);
        auto picture = std::make_unique<RecordImage>();
        // The result is not checked on purpose of the cache: an undecodable file leaves an empty
        // object in the slot, so later calls return that instead of decoding again. Callers must
        // therefore test the object for a picture, not just for null.
        picture->Load(path);
        record.SetCachedImage(pictureNumber, std::move(picture));
        // Called for its effect on the cache: the thumbnail is loaded along with the picture, if
        // its file exists.
        GetThumbnail(record, pictureNumber);
    }
    return record.GetCachedImage(pictureNumber);
}

CRecordPicture* RecordPictureService::GetThumbnail(CDisplayRecord& record, int pictureNumber) {
    if (!IsPictureNumber(pictureNumber))
        return nullptr;
    const wxString path = record.GetThumbnailPath(pictureNumber);
    if (!FileExists(path))
        return nullptr;
    if (!record.GetCachedThumbnail(pictureNumber)) {
        auto thumbnail = std::make_unique<RecordImage>();
        thumbnail->Load(path);
        record.SetCachedThumbnail(pictureNumber, std::move(thumbnail));
    }
    return record.GetCachedThumbnail(pictureNumber);
}

// ---- Writing and adding ----

bool RecordPictureService::WriteImageFiles(CDisplayRecord& record) {
    bool allWritten = true;
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n) {
        const bool changed = record.m_bImageChanged[n - 1];
        const wxString path = record.GetImagePath(n);
        if (CRecordPicture* picture = record.GetCachedImage(n)) {
            // A failed write keeps its mark, so the next save tries this slot again, and the loop
            // still goes on to the other slots.
            if (changed && !picture->SaveToFile(path))
                allWritten = false;
            else
                record.m_bImageChanged[n - 1] = false; // stored: a later save leaves the file alone
            continue;
        }
        // Only a slot the editor emptied (marked changed) loses its file: an empty slot may
        // just never have been loaded. Once done, the mark is spent, so that a later save of the
        // same record (whose cache may have been released meanwhile) deletes nothing.
        record.m_bImageChanged[n - 1] = false;
        if (!changed || !FileExists(path))
            continue;
        // Only a failure on picture 1 is shown to the user; for the others it passes silently.
        // Neither changes the result, which reports failed writes alone.
        if (n == 1)
            DeleteReported(path);
        else
            ::unlink(path.fn_str());
    }
    return allWritten;
}

// False can mean a full record or a failed write. After a failed write the picture stays in its
// slot, so the slot is no longer free.
bool RecordPictureService::StorePicture(CDisplayRecord& record, std::unique_ptr<RecordImage> picture, bool shrink) {
    const int n = FirstFreePictureSlot(record);
    if (n == 0)
        return false;
    // Taken before the move, which empties the unique_ptr; the object itself lives on in the
    // cache.
    RecordImage* stored = picture.get();
    record.SetCachedImage(n, std::move(picture));
    if (shrink && AutoShrinkWanted())
        ShrinkImage(stored);
    const wxString path = record.GetImagePath(n);
    if (!stored->SaveToFile(path))
        return false;
    // The thumbnail is made from the file just written, so this must follow the save. Its failure
    // does not make the call fail.
    imaging::CreateThumbnail(path);
    return true;
}

bool RecordPictureService::AddImageFile(CDisplayRecord& record, const wxString& file) {
    const int n = FirstFreePictureSlot(record);
    if (n == 0)
        return false;
    auto picture = std::make_unique<RecordImage>();
    RecordImage* stored = picture.get();
    record.SetCachedImage(n, std::move(picture));
    wxLogTrace("stowly-pictures", "\n%s\n", file);
    // A file that does not decode leaves its empty object in the slot until the next reload.
    if (!stored->Load(file))
        return false;
    // Read from the source file, since the object holds only the decoded image. The turned picture
    // is what gets saved below, so this has to come before the save.
    const int orientation = ReadExifOrientation(file);
    // Orientation 1 is already upright, and values outside 1 to 8 are ignored.
    if (orientation >= 2 && orientation <= 8)
        ApplyExifOrientation(*stored, orientation);
    if (AutoShrinkWanted())
        ShrinkImage(stored);
    const wxString path = record.GetImagePath(n);
    if (!stored->SaveToFile(path))
        return false;
    imaging::CreateThumbnail(path);
    return true;
}

bool RecordPictureService::PasteImage(CDisplayRecord& record) {
    // Without an input source the picture is null and the call ends as it does for an empty
    // clipboard.
    std::unique_ptr<RecordImage> picture = m_inputs ? m_inputs->TakeClipboardPicture() : nullptr;
    if (!picture || picture->IsNull())
        return false;
    return StorePicture(record, std::move(picture), true);
}

bool RecordPictureService::AddImageFromDialog(CDisplayRecord& record) {
    std::unique_ptr<RecordImage> picture = m_inputs ? m_inputs->PickImageFile() : nullptr;
    if (!picture)
        return false;
    return StorePicture(record, std::move(picture), false);
}

bool RecordPictureService::CreateThumbnail(const wxString& picturePath) {
    // The qualifier is essential: an unqualified call would find this member again and recurse
    // without end.
    return imaging::CreateThumbnail(picturePath);
}

// ---- Deleting ----

void RecordPictureService::DeleteImage(CDisplayRecord& record, CRecordPicture* picture) {
    if (!picture)
        return;
    int n = 1;
    // Either object of a slot identifies it, so passing a thumbnail deletes the full picture too.
    // An object that belongs to no slot of this record changes nothing.
    while (n <= CDisplayRecord::kPictureSlots && record.GetCachedImage(n) != picture &&
           record.GetCachedThumbnail(n) != picture)
        ++n;
    if (n > CDisplayRecord::kPictureSlots)
        return;
    // The thumbnail object stays in its slot until the next reload or release.
    record.SetCachedImage(n, nullptr);
    DeleteIfPresent(record.GetImagePath(n));
    DeleteThumbnailFile(record, n);
}

void RecordPictureService::DeleteThumbnailFile(CDisplayRecord& record, int pictureNumber) {
    DeleteIfPresent(record.GetThumbnailPath(pictureNumber));
}

void RecordPictureService::DeleteImageNumber(CDisplayRecord& record, int pictureNumber) {
    DeleteIfPresent(record.GetImagePath(pictureNumber));
    if (pictureNumber != 0)
        DeleteThumbnailFile(record, pictureNumber);
    // Reached only with an object in the slot. DeleteImage then clears it and looks for the files
    // again, which does nothing where they were removed above.
    if (CRecordPicture* picture = record.GetCachedImage(pictureNumber))
        DeleteImage(record, picture);
}

// Works on the files alone: the cached objects and the changed marks stay as they are.
void RecordPictureService::DeleteImageFiles(CDisplayRecord& record) {
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n) {
        DeleteIfPresent(record.GetImagePath(n));
        DeleteThumbnailFile(record, n);
    }
}

// ---- Printing ----

void RecordPictureService::DrawOnPage(const RecordImage& picture, CPage* page, double top, double left,
                                      double bottom, double right) {
    if (!m_page || picture.IsNull())
        return;
    // The page converts its own coordinates into drawing units first, because the picture is
    // scaled to exactly the size at which it will be drawn.
    const CRect target = m_page->ConvertRectToUnits(page, top, left, bottom, right);
    CRect fitted;
    const wxImage image = MakePageImage(picture.GetImage(), target, fitted);
    if (image.IsOk())
        m_page->DrawPageImage(page, image, fitted);
}

void RecordPictureService::PrintImage(CDisplayRecord& record, int pictureNumber, CPage* page, double top, double left,
                                      double bottom, double right) {
    // The n-th loaded picture, counting occupied slots only.
    int found = 0;
    // With pictures in slots 1 and 3, number 2 prints slot 3. Slots are not loaded here, so the
    // caller must have filled the cache before. A number above the count of occupied slots prints
    // nothing.
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n) {
        const RecordImage* picture = AsRecordImage(record.GetCachedImage(n));
        if (record.GetCachedImage(n) && ++found == pictureNumber) {
            if (picture)
                DrawOnPage(*picture, page, top, left, bottom, right);
            return;
        }
    }
}

void RecordPictureService::PrintDefaultImage(CDisplayRecord&, CPage* page, double top, double left, double bottom,
                                             double right) {
    RecordImage picture;
    // When the default picture cannot be loaded, its place on the page stays blank.
    if (picture.Load(paths::Join(CAppCore::GetProgramFolder(), "Default.jpg")))
        DrawOnPage(picture, page, top, left, bottom, right);
}

// ---- Registration ----

PictureServices::PictureServices(RecordKindTable& kinds) : m_kinds(kinds) {
    EnsureImageHandlers();
    // The replaced service is remembered for the destructor. Nested registrations must end in
    // reverse order, or a destructor would put back a service that is already gone.
    m_previous = m_kinds.PutPictures(RecordKindTable::kEveryKind, &m_service);
}

PictureServices::~PictureServices() {
    // Runs before the members are destroyed, so the table does not keep a pointer to the dying
    // service.
    m_kinds.PutPictures(RecordKindTable::kEveryKind, m_previous);
}

} // namespace imaging
