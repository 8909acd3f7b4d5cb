#pragma once
// Plays a paged job to a printer or to the print preview: the framework's printout asks for the
// pages, and each page is drawn through a page device over the printer's (or the preview's)
// drawing context, in millimetres from the paper's top left corner.
#include "platform/pagedevice/PageDevice.h"

#include <wx/print.h>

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

class PagedPrintout : public wxPrintout {
public:
    // The job must outlive the printout; a preview keeps its printouts while its frame is open.
    PagedPrintout(PagedJob& job, const wxString& title, const PageMarginsMm& margins);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnPrintPage(int page) override;

    // The geometry computed from the printout's printer data (valid after OnPreparePrinting).
    const PageGeometry& Geometry() const { return geometry_; }
    int PageCount() const { return pages_; }

private:
    PageGeometry ComputeGeometry();

    PagedJob& job_;
    PageMarginsMm margins_;
    PageGeometry geometry_;
    int pages_ = 0;
};

} // namespace pagedevice
