#pragma once
// Runs a paged job on the printer the user chooses, or in the print preview, with the page
// margins of the settings and the printer settings of the run (kept between jobs and handed to
// the page engine as the default printer's settings).
#include "platform/pagedevice/PagedJob.h"
#include "windows/printing/jobs/RunPrintData.h"

#include <memory>
#include <wx/string.h>

#include <wx/print.h>

namespace printing {

// The margins of the page set-up (kept in the settings in twips) in millimetres.
pagedevice::PageMarginsMm PageMarginsFromSettings();

// Asks for a printer and prints; false when nothing was printed (cancelled, or a printer error,
// which is shown).
bool PrintPagedJob(wxWindow* parent, pagedevice::PagedJob& job, const wxString& title);

// The frame of a print preview.
class CPagedPreviewFrame : public wxPreviewFrame {
public:
    using wxPreviewFrame::wxPreviewFrame;
    wxPrintPreviewBase* GetPreview() const { return m_printPreview; }
};

// Opens the print preview of the job in its own frame (application-modal, so the records the
// job draws stay while it is open); null when the preview could not be made (shown).
CPagedPreviewFrame* PreviewPagedJob(wxWindow* parent, std::shared_ptr<pagedevice::PagedJob> job,
                                    const wxString& title);

} // namespace printing
