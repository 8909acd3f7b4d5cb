#pragma once
// Turning and mirroring pictures, and putting a picture upright by its EXIF orientation.
#include "records/pictures/RecordImage.h"

namespace imaging {

// A new picture: the given one turned a quarter turn clockwise, or mirrored left to right, its
// transparent parts laid onto white. An empty picture gives an empty one.
wxImage RotateBitmapRight(const wxImage& image);
wxImage MirrorBitmap(const wxImage& image);

// Turn and mirror the picture in place under the wait cursor; false for a null object or an
// object without a picture, which are left as they are.
bool RotateImageRight(RecordImage* picture);
bool MirrorImage(RecordImage* picture);

// Puts the picture upright by the EXIF orientation 1 to 8 (0 and other values change
// nothing): 2 mirror; 3 turn twice; 4 mirror, turn twice; 5 turn, mirror; 6 turn; 7 turn three
// times, mirror; 8 turn three times. False when a step failed.
bool ApplyExifOrientation(RecordImage& picture, int orientation);

} // namespace imaging
