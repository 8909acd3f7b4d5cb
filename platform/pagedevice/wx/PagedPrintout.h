#pragma once
// Plays a paged job to a printer or to the print preview: the framework's printout asks for the
// pages, and each page is drawn through a page device over the printer's (or the preview's)
// drawing context, in millimetres from the paper's top left corner.
#include "platform/pagedevice/PagedJob.h"

#include <memory>
#include <wx/print.h>

namespace pagedevice {

class PagedPrintout : public wxPrintout {
public:
    // The job must outlive the printout; a preview keeps its printouts while its frame is open.
    PagedPrintout(PagedJob& job, const wxString& title, const PageMarginsMm& margins);
    // A printout that shares the job, for a preview whose frame outlives the caller.
    PagedPrintout(std::shared_ptr<PagedJob> job, const wxString& title, const PageMarginsMm& margins);

    void OnPreparePrinting() override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnPrintPage(int page) override;

    // The geometry computed from the printout's printer data (valid after OnPreparePrinting).
    const PageGeometry& Geometry() const { return geometry_; }
    int PageCount() const { return pages_; }

private:
    PageGeometry ComputeGeometry();

    std::shared_ptr<PagedJob> shared_;
    PagedJob& job_;
    PageMarginsMm margins_;
    PageGeometry geometry_;
    int pages_ = 0;
};

} // namespace pagedevice
