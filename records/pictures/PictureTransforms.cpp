/*
 * Builds turned and mirrored copies of a wxImage and puts them back into a RecordImage. The
 * in-place functions and the EXIF correction all go through Transform, which replaces the held
 * picture only once the new one is valid.
 */
#include "records/pictures/PictureTransforms.h"

#include "platform/ui/UserInterface.h"

namespace imaging {

namespace {

enum class Step { Turn, Mirror };

bool Transform(RecordImage* picture, Step step) {
    if (!picture || picture->IsNull())
        return false;
    ui::WaitCursor wait;
    wxImage result = step == Step::Turn ? RotateBitmapRight(picture->GetImage()) : MirrorBitmap(picture->GetImage());
    if (!result.IsOk())
        return false;
    picture->SetImage(std::move(result));
    return true;
}

} // namespace

wxImage RotateBitmapRight(const wxImage& image) {
    if (!image.IsOk())
        return wxImage();
    return FlattenOntoWhite(image).Rotate90(true);
}

wxImage MirrorBitmap(const wxImage& image) {
    if (!image.IsOk())
        return wxImage();
    return FlattenOntoWhite(image).Mirror(true);
}

bool RotateImageRight(RecordImage* picture) {
    return Transform(picture, Step::Turn);
}

bool MirrorImage(RecordImage* picture) {
    return Transform(picture, Step::Mirror);
}

bool ApplyExifOrientation(RecordImage& picture, int orientation) {
    // Indexed by the orientation itself, hence nine entries, with 0 and 1 empty. Order matters, as
    // a turn and a mirror do not commute. Orientation 8 needs three clockwise turns, which equal
    // one counterclockwise.
    static const std::vector<Step> kSteps[9] = {
        {},
        {},
        {Step::Mirror},
        {Step::Turn, Step::Turn},
        {Step::Mirror, Step::Turn, Step::Turn},
        {Step::Turn, Step::Mirror},
        {Step::Turn},
        {Step::Turn, Step::Turn, Step::Turn, Step::Mirror},
        {Step::Turn, Step::Turn, Step::Turn},
    };
    if (orientation < 0 || orientation > 8)
        return true;
    // A failure stops here, but the steps already done stay in the picture.
    for (Step step : kSteps[orientation])
        if (!Transform(&picture, step))
            return false;
    return true;
}

} // namespace imaging
