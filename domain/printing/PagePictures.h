#pragma once
// What the record picture cache needs of a printed page to draw a record's pictures on it: the
// conversion of a box in inches to the page's units and the drawing of a scaled picture there.
// The run installs one on the picture service (RecordPictureService::SetPage).
#include "records/pictures/RecordPictures.h"

class CPrintDC;

// Draws a picture already scaled to the target (in page units) on the page's device.
void DrawImageOnPage(CPrintDC& dc, const wxImage& image, const CRect& target);

class CPagePictures : public imaging::IPicturePage {
public:
    CRect ConvertRectToUnits(CPage* page, double top, double left, double bottom, double right) override;
    void DrawPageImage(CPage* page, const wxImage& image, const CRect& target) override;
};
