#include "data/datafile/ItemPictureNames.h"

#include "core/Paths.h"
#include "platform/files/WorkFiles.h"

namespace items {

namespace {
const char* const kPendingTag = ".pending-";

// "Asset<id>(<number>)" and the ending: a print forms sixteen of them for every label, so they
// are put together without a format and its conversion through the locale.
void AppendNumber(wxString& text, long number) {
    wchar_t digits[24];
    int count = 0;
    unsigned long rest =
        number < 0 ? 0ul - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        digits[count++] = L'-';
    while (count > 0)
        text += digits[--count];
}

wxString NumberedName(long itemId, int pictureNumber, const wchar_t* ending) {
    wxString name(wxS("Asset"));
    AppendNumber(name, itemId);
    name += wxS('(');
    AppendNumber(name, pictureNumber);
    name += wxS(')');
    name += ending;
    return name;
}
} // namespace

wxString ItemPictureName(long itemId, int pictureNumber) {
    return NumberedName(itemId, pictureNumber, L".jpg");
}

wxString ItemThumbnailName(long itemId, int pictureNumber) {
    return NumberedName(itemId, pictureNumber, L"THUMB.jpg");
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
