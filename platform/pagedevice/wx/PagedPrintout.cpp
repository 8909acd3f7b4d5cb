/*
 * Lets the wxWidgets printing framework print or preview a paged job. OnPreparePrinting fixes the
 * geometry and the page count, the page queries answer from that count, and OnPrintPage draws one
 * page with the same geometry, so preparation has to come first.
 */
#include "platform/pagedevice/wx/PagedPrintout.h"

#include "platform/pagedevice/wx/WxDcPageDevice.h"

#include <algorithm>

namespace pagedevice {

PagedPrintout::PagedPrintout(PagedJob& job, const wxString& title, const PageMarginsMm& margins)
    : wxPrintout(title), job_(job), margins_(margins) {}

// Binds job_ through shared_, which is declared before it and so already holds the job; the
// parameter is empty by then. The pointer must not be null.
PagedPrintout::PagedPrintout(std::shared_ptr<PagedJob> job, const wxString& title,
                             const PageMarginsMm& margins)
    : wxPrintout(title), shared_(std::move(job)), job_(*shared_), margins_(margins) {}

PageGeometry PagedPrintout::ComputeGeometry() {
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    if (ppiX <= 0 || ppiY <= 0)
        ppiX = ppiY = 600;
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxRect paper = GetPaperRectPixels(); // relative to the printable page's corner
    if (paper.IsEmpty())
        paper = wxRect(0, 0, pageW, pageH);
    const double mmX = 25.4 / ppiX, mmY = 25.4 / ppiY;

    // The printer's unprintable edges are the least margins a page can have.
    PageMarginsMm margins = margins_;
    // The paper's corner lies at or left of the printable area's, so paper.x is negative or 0:
    // -100 at 600 pixels per inch is an edge of 4.23 mm.
    margins.left = std::max(margins.left, -paper.x * mmX);
    margins.top = std::max(margins.top, -paper.y * mmY);
    // GetRight is the last pixel inside the rectangle, hence the 1 added to get the paper's edge.
    margins.right = std::max(margins.right, (paper.GetRight() + 1 - pageW) * mmX);
    margins.bottom = std::max(margins.bottom, (paper.GetBottom() + 1 - pageH) * mmY);

    PageGeometry geometry = PageGeometry::ForPaper(paper.width * mmX, paper.height * mmY, margins, ppiX);
    geometry.dotsPerInchY = ppiY;
    geometry.preview = IsPreview();
    return geometry;
}

void PagedPrintout::OnPreparePrinting() {
    geometry_ = ComputeGeometry();
    // A negative count from the job is taken as no pages.
    pages_ = std::max(0, job_.PreparePages(geometry_));
}

bool PagedPrintout::HasPage(int page) {
    return page >= 1 && page <= pages_;
}

void PagedPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = pages_ > 0 ? 1 : 0;
    *maxPage = pages_;
    *selPageFrom = *minPage;
    *selPageTo = pages_;
}

bool PagedPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    // Logical units become the printer's pixels with the origin at the paper's corner, on the
    // printer and (scaled down) in the preview alike.
    const wxRect paper = GetPaperRectPixels();
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    FitThisSizeToPaper(paper.IsEmpty() ? wxSize(pageW, pageH) : paper.GetSize());

    WxDcPageDevice device(*dc, DcMapping::ForResolution(geometry_.dotsPerInchX, geometry_.dotsPerInchY));
    if (!device.BeginPage(geometry_.paperWidthMm, geometry_.paperHeightMm))
        return false;
    const bool drawn = job_.DrawPage(page, device, geometry_);
    // The page is closed even when drawing it failed.
    device.EndPage();
    return drawn && device.Finish();
}

} // namespace pagedevice
