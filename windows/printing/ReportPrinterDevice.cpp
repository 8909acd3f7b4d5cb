#include "windows/printing/ReportPrinterDevice.h"

#include "platform/pagedevice/wx/PagedPrintout.h"
#include "platform/reportlib/Paper.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/jobs/RunPrintData.h"

#include <mutex>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/thread.h>

namespace printing {

namespace {

// The recorded pages as a paged job; `copies` > 1 repeats them, one copy after the other, for an
// output that makes no copies of its own (a file).
class RecordedPagesJob : public pagedevice::PagedJob {
public:
    RecordedPagesJob(const std::vector<pagedevice::RecordedPage>& pages, int copies)
        : m_pages(pages), m_copies(std::max(1, copies)) {}
    int PreparePages(const pagedevice::PageGeometry&) override { return int(m_pages.size()) * m_copies; }
    bool DrawPage(int page, pagedevice::PageDevice& device, const pagedevice::PageGeometry&) override {
        if (page < 1 || page > int(m_pages.size()) * m_copies)
            return false;
        pagedevice::Replay(m_pages[size_t(page - 1) % m_pages.size()].ops, device);
        return true;
    }

private:
    const std::vector<pagedevice::RecordedPage>& m_pages;
    int m_copies;
};

} // namespace

ReportPrinterDevice::ReportPrinterDevice(const wxPrintData& data, const wxString& documentName,
                                         const wxString& outputFile)
    : m_data(data), m_documentName(documentName), m_outputFile(outputFile) {}

void ReportPrinterDevice::UsePaperOfPages() {
    const pagedevice::RecordedPage& first = Pages().front();
    const bool landscape = first.widthMm > first.heightMm;
    const double shorter = landscape ? first.heightMm : first.widthMm;
    const double longer = landscape ? first.widthMm : first.heightMm;
    m_data.SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
    // The printer's name for the sheet when it has one (sizes in tenths of a millimetre), else
    // the sheet's own extents.
    const wxPaperSize id =
        wxThePrintPaperDatabase->GetSize(wxSize(wxRound(shorter * 10), wxRound(longer * 10)));
    m_data.SetPaperId(id);
    if (id == wxPAPER_NONE)
        m_data.SetPaperSize(wxSize(wxRound(shorter), wxRound(longer)));
}

bool ReportPrinterDevice::Finish() {
    RecordingPageDevice::Finish();
    if (Pages().empty())
        return true;
    if (!wxThread::IsMain()) {
        m_error = "A report is printed on a printer only from the program's main thread.";
        return false;
    }
    UsePaperOfPages();
    return m_outputFile.empty() ? PrintOnPrinter() : PrintToFile();
}

bool ReportPrinterDevice::PrintOnPrinter() {
    // The print system waits without end for a printer it does not find, so one that went away
    // while the report was being laid out is refused here.
    const std::vector<DesktopPrinter> printers = ListDesktopPrinters();
    const DesktopPrinter* offered = FindDesktopPrinter(printers, m_data.GetPrinterName());
    if (m_data.GetPrinterName().empty() || !offered || offered->isVirtual) {
        m_error = wxString::Format("The printer \"%s\" is not available.", m_data.GetPrinterName());
        return false;
    }
    // The printer copies the pages itself.
    RecordedPagesJob job(Pages(), 1);
    // The report draws its own margins: the pages go onto the paper as they are.
    pagedevice::PagedPrintout printout(job, m_documentName, pagedevice::PageMarginsMm{});
    wxPrintDialogData dialogData(m_data);
    wxPrinter printer(&dialogData);
    if (printer.Print(nullptr, &printout, false))
        return true;
    // Without a dialog nobody can cancel: a cancelled print is one the printer did not take.
    m_error =
        wxPrinter::GetLastError() == wxPRINTER_CANCELLED
            ? wxString::Format("The report could not be sent to the printer \"%s\".", m_data.GetPrinterName())
            : wxString::Format("An error occurred while the report was printed on \"%s\".",
                               m_data.GetPrinterName());
    return false;
}

bool ReportPrinterDevice::PrintToFile() {
    RecordedPagesJob job(Pages(), m_data.GetNoCopies());
    const pagedevice::RecordedPage& first = Pages().front();
    const pagedevice::PageGeometry geometry =
        pagedevice::PageGeometry::ForPaper(first.widthMm, first.heightMm, {}, 300);
    wxString error;
    if (pagedevice::SavePagedJobAsPdf(job, geometry, m_outputFile, &error))
        return true;
    m_error = wxString::Format("The report could not be printed to the file %s: %s", m_outputFile, error);
    return false;
}

std::unique_ptr<pagedevice::PageDevice> OpenReportPrinter(const reportlib::PrinterRequest& request,
                                                          wxString& error) {
    if (!wxThread::IsMain()) {
        error = "A report is printed on a printer only from the program's main thread.";
        return nullptr;
    }
    const std::vector<DesktopPrinter> printers = ListDesktopPrinters();
    const DesktopPrinter* printer = FindDesktopPrinter(printers, request.printer);
    if (!printer) {
        error = request.printer.empty()
                    ? wxString("No printer is set up on this computer.")
                    : wxString::Format("There is no printer \"%s\" on this computer.", request.printer);
        return nullptr;
    }
    wxPrintData data = RunPrintData();
    data.SetPrinterName(printer->name);
    data.SetNoCopies(std::max(1, request.copies));
    wxString outputFile;
    if (printer->isVirtual && !request.outputFile.empty()) {
        // The file the user chose in the print options for this printer, always a PDF file.
        outputFile = request.outputFile;
    } else if (printer->isVirtual) {
        // The file printer writes where its print dialog last said; it cannot be asked without it.
        const PrintToFile file = PrintToFileOf(data);
        if (file.path.empty()) {
            error = wxString::Format("The printer \"%s\" has no file to print to. Choose the file in "
                                     "the print dialog first, or print the report as a PDF file.",
                                     printer->name);
            return nullptr;
        }
        if (file.format != "pdf") {
            error = wxString::Format("Reports are printed to PDF files only, not to %s files.",
                                     file.format.Upper());
            return nullptr;
        }
        outputFile = file.path;
    }
    return std::make_unique<ReportPrinterDevice>(data, request.documentName, outputFile);
}

wxString ReportPaperName(const wxPrintData& data) {
    wxSize tenths; // of a millimetre
    if (data.GetPaperId() != wxPAPER_NONE) {
        if (const wxPrintPaperType* type = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()))
            tenths = type->GetSize();
    } else if (data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0) {
        tenths = data.GetPaperSize() * 10;
    }
    if (tenths.x <= 0 || tenths.y <= 0)
        return {};
    // The engine measures in thousandths of a millimetre.
    const std::optional<reportlib::PaperSize> paper =
        reportlib::PaperOfExtent(tenths.x * 100L, tenths.y * 100L);
    return paper ? paper->name : wxString();
}

// The printer settings live on the main thread; a project made on another thread gets the paper
// they had when the main thread last asked.
wxString PaperOfTheRun() {
    static std::mutex mutex;
    static wxString last;
    if (!wxThread::IsMain()) {
        std::lock_guard lock(mutex);
        return last;
    }
    const wxString name = ReportPaperName(RunPrintData());
    std::lock_guard lock(mutex);
    last = name;
    return name;
}

} // namespace printing
