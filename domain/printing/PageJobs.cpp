/*
 * Joins a function that counts pages and a function that draws one into a paged job, and builds
 * two such jobs for a record. PreparePages has to come before DrawPage, because it stores the
 * count that DrawPage hands on as the last page. Both record jobs capture the record by reference,
 * so it must outlive them.
 */
#include "domain/printing/PageJobs.h"

#include "data/datafile/DisplayRecord.h"
#include "domain/printing/Page.h"
#include "domain/printing/PrintDC.h"

#include <cmath>

CPageJob::CPageJob(CountPages countPages, PageDrawer drawPage)
    : m_countPages(std::move(countPages)), m_drawPage(std::move(drawPage)) {}

int CPageJob::PreparePages(const pagedevice::PageGeometry&) {
    // No count function, or a negative count, gives a job of 0 pages.
    m_pages = m_countPages ? std::max(0, m_countPages()) : 0;
    return m_pages;
}

bool CPageJob::DrawPage(int pageNumber, pagedevice::PageDevice& device,
                        const pagedevice::PageGeometry& geometry) {
    const pagedevice::Rect& printable = geometry.printable;
    CPrintDC dc(device, geometry.dotsPerInchX, geometry.dotsPerInchY, printable.left, printable.top, true);
    // The size goes from millimetres to whole pixels at the context's resolution: 190 mm at 300
    // dpi is 2244.09, so 2244.
    const int width = int(std::lround(dc.MmToPixelsX(printable.width)));
    const int height = int(std::lround(dc.MmToPixelsY(printable.height)));
    CPage page(0, 0, width, height, &dc, CPrintDC::MM_TEXT);
    CPrintInfo info;
    info.m_nCurPage = unsigned(pageNumber);
    info.SetMaxPage(unsigned(m_pages));
    info.m_bPreview = geometry.preview;
    if (m_drawPage)
        m_drawPage(page, info);
    return true;
}

namespace {
// The pictures a printout draws are those of the record's cache: load them from their files.
void LoadPictures(CDisplayRecord& record) {
    for (int n = 1; n <= CDisplayRecord::kPictureSlots; ++n)
        record.GetImage(n);
}
} // namespace

std::unique_ptr<CPageJob> MakeRecordPrintJob(CDisplayRecord& record) {
    return std::make_unique<CPageJob>(
        [&record] {
            LoadPictures(record);
            return record.GetPrintPageCount();
        },
        [&record](CPage& page, CPrintInfo& info) {
            // Page numbers start at 1; page 2 passes on its number in the job, not one counted
            // from the notebook's start.
            if (info.m_nCurPage == 1)
                record.PrintCard(&page, &info);
            else
                record.PrintNotebookPage(int(info.m_nCurPage), &page, &info);
        });
}

std::unique_ptr<CPageJob> MakePicturesPrintJob(CDisplayRecord& record) {
    return std::make_unique<CPageJob>(
        [&record] {
            LoadPictures(record);
            return 1;
        },
        [&record](CPage& page, CPrintInfo&) { record.PrintPicturesPage(&page); });
}
