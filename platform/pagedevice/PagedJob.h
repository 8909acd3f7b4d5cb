#pragma once
// A job of printed pages, independent of where the pages go: a printer or the preview (through
// the printout in wx/), or a PDF file (SavePagedJobAsPdf).
#include "platform/pagedevice/PageDevice.h"

namespace pagedevice {

// Margins around the printable area of the paper, in millimetres.
struct PageMarginsMm {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The paper of a print job and the part of it that a job prints on.
struct PageGeometry {
    double paperWidthMm = 210, paperHeightMm = 297;
    // The printable area: the paper inside the page margins and the printer's own unprintable
    // edges, in millimetres from the paper's top left corner.
    Rect printable;
    double dotsPerInchX = 600, dotsPerInchY = 600;
    bool landscape = false;
    bool preview = false;

    // The geometry of a sheet with the given margins (none narrower than the hardware's).
    static PageGeometry ForPaper(double widthMm, double heightMm, const PageMarginsMm& margins,
                                 double dotsPerInch);
};

// A job of pages. The printout asks for the page count once the paper is known, then for each
// page to print; the device is already on the page when DrawPage is called.
class PagedJob {
public:
    virtual ~PagedJob() = default;
    // The number of pages for this paper; 0 prints nothing.
    virtual int PreparePages(const PageGeometry& geometry) = 0;
    // Draws page `page` (from 1); false ends the job.
    virtual bool DrawPage(int page, PageDevice& device, const PageGeometry& geometry) = 0;
};

// Draws every page of the job into a PDF file of that paper; false (with `error` filled) when
// the job had no page or the file could not be written.
bool SavePagedJobAsPdf(PagedJob& job, const PageGeometry& geometry, const wxString& path,
                       wxString* error = nullptr);

} // namespace pagedevice
