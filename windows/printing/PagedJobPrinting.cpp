/*
 * Prints a paged job or shows its preview, using the print data shared by the whole run. Both
 * paths first publish that data to the installed settings source, from which the page engine reads
 * it, and then build the printout with the margins from the settings. Only a successful print
 * writes the user's choices back, so the next job starts from them.
 */
#include "windows/printing/PagedJobPrinting.h"

#include "core/app/AppCore.h"
#include "domain/printing/PrinterDefaults.h"
#include "platform/pagedevice/wx/PagedPrintout.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/wx/ScreenFit.h"

#include <wx/cmndata.h>
#include <wx/print.h>

namespace printing {

namespace {

// An inch is 25.4 mm or 1440 twips, so a margin of 720 twips becomes 12.7 mm.
constexpr double kMmPerTwip = 25.4 / 1440.0;

// The run's print data as the page engine reads it, in the source of printer settings the
// program installed (none: nothing to keep in step).
void PublishDefaults() {
    CPrinterDefaultsSource* source = InstalledPrinterDefaults();
    if (!source)
        return;
    const wxPrintData& data = RunPrintData();
    PrinterDefaults defaults;
    // The orientation is published as 2 for landscape and 1 for anything else.
    defaults.orientation = data.GetOrientation() == wxLANDSCAPE ? 2 : 1;
    defaults.deviceName = data.GetPrinterName();
    source->Publish(defaults);
}

} // namespace

// Without an application object the margins keep the defaults of PageMarginsMm.
pagedevice::PageMarginsMm PageMarginsFromSettings() {
    pagedevice::PageMarginsMm margins;
    if (const CAppCore* app = AfxGetAppCore()) {
        const CAppCore::MarginRect& twips = app->GetPageMargin();
        margins.left = twips.left * kMmPerTwip;
        margins.top = twips.top * kMmPerTwip;
        margins.right = twips.right * kMmPerTwip;
        margins.bottom = twips.bottom * kMmPerTwip;
    }
    return margins;
}

bool PrintPagedJob(wxWindow* parent, pagedevice::PagedJob& job, const wxString& title) {
    PublishDefaults();
    // This is a copy, so a cancelled dialog leaves the run's print data unchanged.
    wxPrintDialogData dialogData(RunPrintData());
    wxPrinter printer(&dialogData);
    pagedevice::PagedPrintout printout(job, title, PageMarginsFromSettings());
    const bool printed = printer.Print(parent, &printout, true);
    if (printed) {
        // The printer works on its own copy of the dialog data, so the user's choices are read
        // from it and not from dialogData.
        RunPrintData() = printer.GetPrintDialogData().GetPrintData();
        // Publishes again, since the printer or orientation may have changed in the dialog.
        PublishDefaults();
    } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        AfxMessageBox("The printout could not be printed.", MB_OK | MB_ICONEXCLAMATION);
    }
    return printed;
}

CPagedPreviewFrame* PreviewPagedJob(wxWindow* parent, std::shared_ptr<pagedevice::PagedJob> job,
                                    const wxString& title) {
    PublishDefaults();
    const pagedevice::PageMarginsMm margins = PageMarginsFromSettings();
    wxPrintDialogData dialogData(RunPrintData());
    // The preview owns both printouts: the first draws on the screen, the second serves printing
    // from the preview.
    auto* preview = new wxPrintPreview(new pagedevice::PagedPrintout(job, title, margins),
                                       new pagedevice::PagedPrintout(job, title, margins), &dialogData);
    if (!preview->IsOk()) {
        // No frame has taken over the preview yet, so it is deleted here, and its printouts with
        // it.
        delete preview;
        AfxMessageBox("The print preview could not be shown. Is a printer set up?",
                      MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    auto* frame = new CPagedPreviewFrame(preview, parent, title, wxDefaultPosition,
                                         FitToScreen(wxSize(800, 760), parent));
    // Builds the frame's canvas and control bar, so it must come before Show. Show returns at
    // once, while the preview is still open.
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    frame->Centre();
    frame->Show();
    return frame;
}

} // namespace printing
