#include "domain/printing/PagePictures.h"

#include "domain/printing/Page.h"

CRect CPagePictures::ConvertRectToUnits(CPage* page, double top, double left, double bottom, double right) {
    if (!page)
        return CRect();
    page->ConvertRectToUnits(top, left, bottom, right);
    // The page's own offset on wide paper moves the pictures with everything else.
    const int offset = page->State().OffsetX;
    return CRect(int(left) + offset, int(top), int(right) + offset, int(bottom));
}

void CPagePictures::DrawPageImage(CPage* page, const wxImage& image, const CRect& target) {
    if (page && page->GetDC())
        DrawImageOnPage(*page->GetDC(), image, target);
}
