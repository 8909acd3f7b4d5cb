/*
 * Turns a record into a page job, for its details or its pictures, and sends it to the printer or
 * the preview under the record's display title.
 */
#include "windows/printing/RecordPrinting.h"

#include "data/datafile/DisplayRecord.h"
#include "domain/printing/PageJobs.h"
#include "windows/printing/PagedJobPrinting.h"

namespace printing {

namespace {
// The preview outlives this call, so the job passes into shared ownership; printing ends within
// the call, and the job is freed on return.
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

} // namespace printing
