#include "windows/printing/RecordPrinting.h"

#include "records/pictures/RecordPictures.h"
#include "domain/printing/PageJobs.h"
#include "windows/printing/PagedJobPrinting.h"

namespace printing {

namespace {
void Run(wxWindow& parent, std::unique_ptr<CPageJob> job, const wxString& title, bool preview) {
    if (preview)
        PreviewPagedJob(&parent, std::shared_ptr<pagedevice::PagedJob>(std::move(job)), title);
    else
        PrintPagedJob(&parent, *job, title);
}
} // namespace

void CRecordPrinting::PrintDetailPage(wxWindow& parent, CDisplayRecord& record, bool preview) {
    Run(parent, MakeRecordPrintJob(record), record.GetDisplayTitle(), preview);
}

void CRecordPrinting::PrintPictures(wxWindow& parent, CDisplayRecord& record, bool preview) {
    Run(parent, MakePicturesPrintJob(record), record.GetDisplayTitle(), preview);
}

RecordPrinters::RecordPrinters(imaging::RecordPictureService& pictures) : m_pictures(pictures) {
    m_pictures.SetPage(&m_pagePictures);
    details::CDetailsHtmlView::SetPrinter(&m_printing);
    CDibView::SetPrinter(&m_printing);
}

RecordPrinters::~RecordPrinters() {
    CDibView::SetPrinter(nullptr);
    details::CDetailsHtmlView::SetPrinter(nullptr);
    m_pictures.SetPage(nullptr);
}

} // namespace printing
