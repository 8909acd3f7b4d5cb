/*
 * Makes a small JPEG beside each picture of a folder. The folder run lists and sorts the picture
 * files first, then for each one loads the picture, scales it to the thumbnail size and saves it
 * under the derived name. The menu command wraps that run in a wait cursor and a progress dialog.
 */
#include "records/pictures/Thumbnails.h"

#include "records/pictures/RecordImage.h"
#include "platform/ui/UserInterface.h"
#include "core/Folders.h"

#include <algorithm>
#include <vector>
#include <wx/dir.h>
#include <wx/filename.h>

namespace imaging {

namespace {

// The picture files of a folder in name order, thumbnails left out.
std::vector<wxString> PictureFilesOf(const wxString& folder, bool& anyJpeg) {
    // The list is complete before a thumbnail is written, so files added to the folder during the
    // run do not disturb the search.
    std::vector<wxString> files;
    anyJpeg = false;
    wxDir dir;
    if (folder.empty() || !wxDirExists(folder) || !dir.Open(folder))
        return files;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name)) {
        if (name.length() < 4 || name.Right(4).Lower() != ".jpg")
            continue;
        // Set for thumbnails too: a folder holding only thumbnails gives an empty list but still
        // counts as having JPEG files.
        anyJpeg = true;
        // The thumbnail test is case-sensitive: "thumb" in a name is a picture's own.
        if (name.Contains("THUMB"))
            continue;
        files.push_back(wxFileName(folder, name).GetFullPath());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

wxSize ThumbnailSizeFor(int width, int height) {
    if (width <= 0 || height <= 0)
        return wxSize();
    // A 600 x 800 picture has ratio 0.75 and gives 112 x 150; a square one takes the second branch
    // and gives 150 x 150.
    const double ratio = static_cast<double>(width) / height;
    wxSize size(kThumbnailSide, kThumbnailSide);
    if (height < width)
        size.y = static_cast<int>(kThumbnailSide / ratio);
    else
        size.x = static_cast<int>(kThumbnailSide * ratio);
    // A sliver of a picture still gives a thumbnail one pixel across.
    size.x = std::max(size.x, 1);
    // For 1000 x 2 the height is 0.3, truncated to 0, and Scale needs at least 1.
    size.y = std::max(size.y, 1);
    return size;
}

// Cuts four characters whatever they are; a shorter path gives just "THUMB.jpg".
wxString ThumbnailPathOf(const wxString& picturePath) {
    return picturePath.Left(picturePath.length() >= 4 ? picturePath.length() - 4 : 0) + "THUMB.jpg";
}

bool CreateThumbnail(const wxString& picturePath) {
    const wxImage picture = LoadImageFile(picturePath);
    if (!picture.IsOk())
        return false;
    const wxSize size = ThumbnailSizeFor(picture.GetWidth(), picture.GetHeight());
    if (size.x <= 0)
        return false;
    return SaveImageFile(picture.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH), ThumbnailPathOf(picturePath));
}

bool CreateAllThumbnails(const wxString& folder, ui::IProgress* progress) {
    bool anyJpeg = false;
    const std::vector<wxString> files = PictureFilesOf(folder, anyJpeg);
    if (!anyJpeg)
        return false;
    if (progress)
        progress->SetRange(0, static_cast<int>(files.size()));
    for (const wxString& file : files) {
        if (progress && !progress->ShouldContinue())
            break;
        if (progress)
            progress->SetStatus(wxFileName(file).GetFullName());
        // The result is ignored on purpose of the loop: one unreadable picture does not stop the
        // others, and it still counts as a step.
        CreateThumbnail(file);
        if (progress)
            progress->StepIt();
    }
    return true;
}

bool CreateThumbnailsForAllImages(AppSettings& settings) {
    ui::WaitCursor wait;
    std::unique_ptr<ui::IProgress> progress = ui::UserInterface().CreateProgress("Create Thumbnails for All Images");
    // A null progress is accepted; the run is then silent and cannot be cancelled.
    return CreateAllThumbnails(folders::GetImagesFolder(settings), progress.get());
}

} // namespace imaging
