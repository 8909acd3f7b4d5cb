/*
 * Scales a DIB to the size it takes on a print page and hands the image to the page to draw. The
 * three print functions share MakeDibPageImage and differ in the rectangle they choose: the whole
 * target, a fitted one or the DIB's own size. The two helpers at the end work on plain numbers and
 * paths and need no page.
 */
#include "records/pictures/DibPrinting.h"

#include "core/Formatters.h"

#include <algorithm>
#include <wx/filename.h>

namespace imaging {

wxImage MakeDibPageImage(const PackedDib& dib, int width, int height) {
    const wxImage picture = CreateBitmapFromDib(dib);
    if (!picture.IsOk() || width <= 0 || height <= 0)
        return wxImage();
    // An exact fit is returned as it is, so its pixels are not resampled.
    if (picture.GetWidth() == width && picture.GetHeight() == height)
        return picture;
    return picture.Scale(width, height, wxIMAGE_QUALITY_HIGH);
}

bool PrintDibFile(const DibPrintRecord& record) {
    const PackedDib dib = OpenDibFile(record.path);
    if (dib.empty() || !record.page)
        return false;
    record.page->SetBounds(record.rect);
    const wxImage image = MakeDibPageImage(dib, record.rect.Width(), record.rect.Height());
    if (image.IsOk())
        record.page->DrawPageImage(image, record.rect);
    return true;
}

double PrintDibFitted(const DibPrintRecord& record, PackedDib dib) {
    DibLayout layout;
    if (!record.page || !ReadDibLayout(dib.data(), dib.size(), layout))
        return 0;
    const CRect target = formatters::FitRectToAspectRatio(static_cast<int>(layout.width),
                                                          static_cast<int>(layout.height), record.rect);
    const wxImage image = MakeDibPageImage(dib, target.Width(), target.Height());
    if (image.IsOk())
        record.page->DrawPageImage(image, target);
    const int dotsPerInch = record.page->GetLogPixelsY();
    // A bottom edge of 1200 at 600 dots per inch gives 2, measured from the coordinate origin and
    // not from the rectangle's top.
    return dotsPerInch > 0 ? static_cast<double>(target.bottom) / dotsPerInch : 0;
}

bool PrintDibFileActualSize(const DibPrintRecord& record) {
    const PackedDib dib = OpenDibFile(record.path);
    DibLayout layout;
    if (!record.page || !ReadDibLayout(dib.data(), dib.size(), layout))
        return false;
    record.page->SetBounds(record.rect);
    const int width = static_cast<int>(layout.width), height = static_cast<int>(layout.height);
    // Asking for the DIB's own size avoids scaling, so one pixel takes one device unit.
    const wxImage image = MakeDibPageImage(dib, width, height);
    if (image.IsOk())
        record.page->DrawPageImage(
            image, CRect(record.rect.left, record.rect.top, record.rect.left + width, record.rect.top + height));
    return true;
}

CRect FitRectIntoFrame(int a, int b, int c, int d) {
    int width = 0, height = 0;
    // The longer side is limited to the frame and the other follows from the ratio, so a small
    // picture is not enlarged. 200 x 400 in a frame of 100 x 300 becomes 150 x 300.
    if (a < b) {
        height = std::min(b, d);
        width = b != 0 ? static_cast<int>(static_cast<long long>(a) * height / b) : 0;
    } else {
        width = std::min(a, c);
        height = a != 0 ? static_cast<int>(static_cast<long long>(b) * width / a) : 0;
    }
    const int x = (c - width) / 2, y = (d - height) / 2;
    CRect rect(x, y, x + width, y + height);
    // Only the derived side can be too large here: the 150 above would start at x = -25 and is cut
    // to 0..100.
    if (width > c) {
        rect.left = 0;
        rect.right = c;
    }
    if (height > d) {
        rect.top = 0;
        rect.bottom = d;
    }
    return rect;
}

// Empty for a bare file name.
wxString GetFolderOfPath(const wxString& path) {
    return wxFileName(path).GetPath();
}

} // namespace imaging
