/*
 * Works out the printable area of a sheet and runs a job's pages into a PDF file. The job is asked
 * for its page count first, then draws page after page between BeginPage and EndPage of the
 * device.
 */
#include "platform/pagedevice/PagedJob.h"

#include "platform/pagedevice/PdfPageDevice.h"

#include <algorithm>

namespace pagedevice {

PageGeometry PageGeometry::ForPaper(double widthMm, double heightMm, const PageMarginsMm& margins,
                                    double dotsPerInch) {
    PageGeometry geometry;
    geometry.paperWidthMm = widthMm;
    geometry.paperHeightMm = heightMm;
    geometry.dotsPerInchX = geometry.dotsPerInchY = dotsPerInch;
    geometry.landscape = widthMm > heightMm;
    geometry.printable.left = std::max(0.0, margins.left);
    geometry.printable.top = std::max(0.0, margins.top);
    // At least 1 mm is left however wide the margins are; 210 mm paper with margins of 20 and 15
    // leaves 175.
    geometry.printable.width =
        std::max(1.0, widthMm - geometry.printable.left - std::max(0.0, margins.right));
    geometry.printable.height =
        std::max(1.0, heightMm - geometry.printable.top - std::max(0.0, margins.bottom));
    return geometry;
}

bool SavePagedJobAsPdf(PagedJob& job, const PageGeometry& geometry, const wxString& path, wxString* error) {
    const int pages = job.PreparePages(geometry);
    if (pages <= 0) {
        if (error)
            *error = "There is nothing to print";
        return false;
    }
    std::unique_ptr<PdfPageDevice> device = PdfPageDevice::Create(path);
    for (int page = 1; page <= pages; ++page) {
        if (!device->BeginPage(geometry.paperWidthMm, geometry.paperHeightMm))
            break;
        const bool drawn = job.DrawPage(page, *device, geometry);
        // The page is ended even when the job stops on it, so that Finish below meets no open
        // page.
        device->EndPage();
        if (!drawn)
            break;
    }
    const bool written = device->Finish();
    if (!written && error)
        *error = device->LastError();
    return written;
}

} // namespace pagedevice
