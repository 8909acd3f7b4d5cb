#pragma once
// Reports on a printer. The report engine's printer target draws into a device that records the
// report's pages; when the report is finished they are printed on the chosen printer, without a
// dialog (the report's print options chose the printer), through the same printout as the
// record printouts, with the run's printer settings, the job's copies and the report's paper.
// The file printer of the print dialog gets the pages as a PDF file, the way that printer would.
// Also here: the paper of the run's printer settings, which new report projects start on.
#include "platform/pagedevice/RecordingPageDevice.h"
#include "platform/reportlib/ReportHooks.h"

#include <memory>
#include <wx/cmndata.h>

namespace printing {

class ReportPrinterDevice : public pagedevice::RecordingPageDevice {
public:
    // Prints on the printer of `data` (its name, settings and copies); with an output file, into
    // that PDF file instead.
    ReportPrinterDevice(const wxPrintData& data, const wxString& documentName,
                        const wxString& outputFile = {});

    // Sends the recorded pages; false (with LastError) when the printer did not take them. A
    // report without pages prints nothing.
    bool Finish() override;
    wxString LastError() const override { return m_error; }

    // The print data the pages go out with, once Finish has set their paper.
    const wxPrintData& PrintData() const { return m_data; }

private:
    void UsePaperOfPages();
    bool PrintOnPrinter();
    bool PrintToFile();

    wxPrintData m_data;
    wxString m_documentName;
    wxString m_outputFile;
    wxString m_error;
};

// The device of a report print on the requested printer, starting from the run's printer
// settings; null with a message for a printer that the print system does not offer (or when it
// offers none), and off the main thread, where no printer can be driven.
std::unique_ptr<pagedevice::PageDevice> OpenReportPrinter(const reportlib::PrinterRequest& request,
                                                          wxString& error);

// The report engine's name of the paper of the print data ("A4", "Letter" ...), empty when the
// paper is none the engine knows.
wxString ReportPaperName(const wxPrintData& data);

// The default paper of new projects: the paper of the run's printer settings (the last one the
// main thread read, off it).
wxString PaperOfTheRun();

} // namespace printing
