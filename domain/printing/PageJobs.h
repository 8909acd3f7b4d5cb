#pragma once
// CPageJob: a print job of pages composed on CPage: each page of the job gets a CPage over the printable
// area of the paper (in device pixels at the job's resolution) and the job's print information,
// and a function draws it. The record prints are jobs of this kind.
#include "platform/pagedevice/PagedJob.h"
#include "domain/printing/PrintInfo.h"

#include <functional>
#include <memory>

class CDisplayRecord;
class CPage;

class CPageJob : public pagedevice::PagedJob {
public:
    using CountPages = std::function<int()>;
    using PageDrawer = std::function<void(CPage& page, CPrintInfo& info)>;

    CPageJob(CountPages countPages, PageDrawer drawPage);

    int PreparePages(const pagedevice::PageGeometry& geometry) override;
    bool DrawPage(int page, pagedevice::PageDevice& device,
                  const pagedevice::PageGeometry& geometry) override;

private:
    CountPages m_countPages;
    PageDrawer m_drawPage;
    int m_pages = 0;
};

// The print of a record's detail page: its card, then (page 2 on) its notebook page.
std::unique_ptr<CPageJob> MakeRecordPrintJob(CDisplayRecord& record);
// The print of a record's picture pane: one page of its pictures.
std::unique_ptr<CPageJob> MakePicturesPrintJob(CDisplayRecord& record);
