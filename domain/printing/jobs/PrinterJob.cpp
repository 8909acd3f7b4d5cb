/*
 * Runs a print job from preparation to clean-up. Print and PrintTo start a fresh m_info, let
 * OnPreparePrinting settle it and pass an output to RunJob; the output calls back Prepare for the
 * page total and then DrawPage with positions counted from 1. Preview hands the job to the print
 * services instead, and EndPreview closes it. m_info carries the paper and page range between
 * these steps, and m_bBegun pairs OnBeginPrinting with OnEndPrinting.
 */
#include "domain/printing/jobs/PrinterJob.h"

#include "platform/pagedevice/RecordingPageDevice.h"
#include "platform/ui/Prompt.h"

#include <chrono>
#include <cstdlib>
#include <wx/filename.h>

namespace printing {

namespace {

// Returns a reference so that SetPrintServices can assign through it. The object is not owned here
// and must stay alive while installed.
IPrintServices*& Services() {
    static IPrintServices* services = nullptr;
    return services;
}

// Pages straight onto a device: each page of the job is a page of the device.
class DeviceOutput : public IPrintOutput {
public:
    DeviceOutput(pagedevice::PageDevice& device, double widthMm, double heightMm, double marginMm)
        : m_device(device), m_width(widthMm), m_height(heightMm), m_margin(marginMm) {}
    bool Run(Pages& pages, const wxString&) override {
        const pagedevice::Rect printable{m_margin, m_margin, m_width - 2 * m_margin, m_height - 2 * m_margin};
        const int total = pages.Prepare(printable, m_width, m_height, m_width > m_height);
        for (int k = 1; k <= total; ++k) {
            // A refused first page means that nothing started, hence false; a refusal later still
            // counts as a job that started.
            if (!m_device.BeginPage(m_width, m_height))
                return k > 1;
            const bool more = pages.DrawPage(k, m_device);
            // A page is always ended, also the one during which the job was cancelled.
            m_device.EndPage();
            if (!more)
                break;
        }
        return m_device.Finish();
    }

private:
    pagedevice::PageDevice& m_device;
    double m_width, m_height, m_margin;
};

} // namespace

std::uint64_t IPrintServices::TickCount() {
    return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

IPrintServices* PrintServices() {
    return Services();
}

IPrintServices* SetPrintServices(IPrintServices* services) {
    IPrintServices* previous = Services();
    Services() = services;
    return previous;
}

CPrinterJob::CPrinterJob() : m_strTitle("Stowly Print Job") {}

CPrinterJob::~CPrinterJob() = default;

bool CPrinterJob::DoPreparePrinting(CPrintInfo& info) {
    IPrintServices* services = PrintServices();
    if (services && info.maxPage == kNoLastPage)
        CountPagesBeforeDialog(info, *services);
    if (info.minPage > info.maxPage)
        info.maxPage = info.minPage;
    info.fromPage = info.minPage;
    info.toPage = info.maxPage;
    return services && services->ChoosePrinter(info, m_pParent);
}

void CPrinterJob::CountPagesBeforeDialog(CPrintInfo& info, IPrintServices& services) {
    // The trial layout works on a copy, and only a usable page count comes back into info. Prepare
    // calls OnBeginPrinting again for the real pages, so an override must stand being run more
    // than once.
    CPrintInfo probe = info;
    if (!services.GetStartingPaper(info, probe.rectDraw, probe.paperWidthMm, probe.paperHeightMm,
                                   probe.landscape))
        return;
    pagedevice::RecordingPageDevice measure;
    OnBeginPrinting(measure, probe);
    OnEndPrinting(probe);
    if (probe.maxPage != kNoLastPage && probe.maxPage >= info.minPage)
        info.maxPage = probe.maxPage;
}

// A job that does not know its last page stops after page 1, because DrawPage draws nothing once
// continuePrinting is false.
void CPrinterJob::OnPrepareDC(CPrintInfo& info) {
    info.continuePrinting = info.maxPage != kNoLastPage || info.curPage == 1;
}

wxString CPrinterJob::FormatTimeLeft(int secondsLeft, int total) {
    const auto count = [](int n, const char* one, const char* many) {
        return wxString::Format("%d %s", n, n == 1 ? one : many);
    };
    if (secondsLeft > 60)
        return count(secondsLeft / 60, "minute", "minutes") + ", " +
               count(secondsLeft % 60, "second", "seconds");
    if (total > 1 && secondsLeft > 0)
        return count(secondsLeft, "second", "seconds");
    return "??";
}

bool CPrinterJob::Print() {
    m_info = CPrintInfo();
    m_bCancelled = false;
    if (!OnPreparePrinting(m_info))
        return false;
    IPrintServices* services = PrintServices();
    if (!services)
        return false;
    // The path has to be in m_info before OpenPrinterOutput receives it; cancelling the file
    // dialog ends the job without a message.
    if (m_info.printToFile) {
        ui::FileChoice choice;
        choice.open = false;
        choice.title = "Print to File";
        choice.defaultName = "Output.prn";
        choice.filter = "Printer Files (*.prn)|*.prn|All Files (*.*)|*.*";
        choice.mustExist = false;
        choice.overwritePrompt = true;
        wxString path;
        if (!ui::UserInterface().ChooseFile(choice, path))
            return false;
        m_info.outputPath = path;
    }
    const wxString destination = m_info.outputPath.empty()
                                     ? wxString::Format("on %s", m_info.portName)
                                     : wxString::Format("to %s", wxFileName(m_info.outputPath).GetFullName());
    std::unique_ptr<IPrintOutput> output = services->OpenPrinterOutput(m_info, m_pParent);
    if (!output) {
        AfxMessageBox("Could not start print job.", MB_OK);
        return false;
    }
    return RunJob(*output, services, destination);
}

// The services may be null in RunJob, which then works without a status window or time estimate.
bool CPrinterJob::PrintTo(pagedevice::PageDevice& device, double paperWidthMm, double paperHeightMm,
                          double marginMm) {
    m_info = CPrintInfo();
    m_bCancelled = false;
    if (!OnPreparePrinting(m_info))
        return false;
    DeviceOutput output(device, paperWidthMm, paperHeightMm, marginMm);
    return RunJob(output, PrintServices(), "to " + m_strTitle);
}

bool CPrinterJob::Preview(std::unique_ptr<CPrinterJob> job) {
    IPrintServices* services = PrintServices();
    if (!job || !services)
        return false;
    job->m_info = CPrintInfo();
    job->m_bPreview = true;
    job->m_bCancelled = false;
    job->m_bBegun = false;
    if (!job->OnPreparePrinting(job->m_info))
        return false;
    // Taken before the move, after which job must not be used. If ShowPreview fails the object may
    // be gone, so self is not touched afterwards.
    CPrinterJob& self = *job;
    if (!services->ShowPreview(std::move(job), self, self.m_pParent)) {
        AfxMessageBox("Command failed.", MB_OK);
        return false;
    }
    return true;
}

void CPrinterJob::EndPreview() {
    // A preview closed before Prepare ran has nothing to end, and clearing the flag makes a second
    // call do nothing.
    if (m_bBegun)
        OnEndPrinting(m_info);
    m_bBegun = false;
}

bool CPrinterJob::RunJob(IPrintOutput& output, IPrintServices* services, const wxString& destination) {
    m_pServices = services;
    m_bBegun = false;
    if (services) {
        services->EnableMainWindow(false);
        if (ShowsStatus())
            m_pStatus = services->CreateStatus(m_pParent);
    }
    if (m_pStatus) {
        m_pStatus->SetCaption(wxString::Format("Printing %s ..", m_strTitle));
        m_pStatus->SetJobLine(
            wxString::Format(m_pStatus->GetJobLineFormat(), m_strTitle, m_info.printerName, destination));
        m_pageLineFormat = m_pStatus->GetPageLineFormat();
    }
    // Prepare and DrawPage are called back from here, so m_pServices and m_pStatus must be set
    // before and cleared only afterwards.
    const bool started = output.Run(*this, m_strTitle);
    // Clean-up, after a normal end as after an error or a cancel.
    if (services)
        services->EnableMainWindow(true);
    if (m_bBegun)
        OnEndPrinting(m_info);
    m_pStatus.reset();
    m_pServices = nullptr;
    if (!started && !m_bCancelled)
        AfxMessageBox("Could not start print job.", MB_OK);
    // An output that reports success without having called Prepare still makes the job fail.
    return started && m_bBegun;
}

int CPrinterJob::Prepare(const pagedevice::Rect& printable, double paperWidthMm, double paperHeightMm,
                         bool landscape) {
    m_info.rectDraw = printable;
    m_info.paperWidthMm = paperWidthMm;
    m_info.paperHeightMm = paperHeightMm;
    m_info.landscape = landscape;
    // Fonts are measured as the pages will lay them out.
    pagedevice::RecordingPageDevice measure;
    // Begins only once per job, even if Prepare is called again. The measuring device lives only
    // until Prepare returns, so OnBeginPrinting must not keep a pointer to it.
    if (!m_bBegun) {
        OnBeginPrinting(measure, m_info);
        m_bBegun = true;
    }
    m_nStart = m_info.allPages ? m_info.minPage : m_info.fromPage;
    m_nEnd = m_info.allPages ? m_info.maxPage : m_info.toPage;
    m_nStart = std::min(std::max(m_nStart, m_info.minPage), m_info.maxPage);
    m_nEnd = std::min(std::max(m_nEnd, m_info.minPage), m_info.maxPage);
    // A range given backwards prints backwards. From 2 to 4 the step is 1, the end 5 and the total
    // 3; from 5 to 3 the step is -1, the end 2 and the total 3.
    m_nStep = m_nEnd >= m_nStart ? 1 : -1;
    if (m_nEnd != kNoLastPage)
        m_nEnd += m_nStep; // one past the last page
    m_nTotal = std::abs(std::abs(m_nEnd) - std::abs(m_nStart));
    m_startTick = m_pServices ? m_pServices->TickCount() : 0;
    m_averageMs = 0;
    if (m_pStatus) {
        m_pStatus->SetProgressRange(std::min(m_nTotal, 0xFFFF));
        m_pStatus->SetProgress(0);
    }
    // A job without a page count stops after its first page, so an output asks for that one.
    return m_info.maxPage == kNoLastPage ? std::min(m_nTotal, 1) : m_nTotal;
}

// k is the position in the job, not the page number: starting at page 5 with step -1, k = 2 is
// page 4. False means either that nothing was drawn or, after a cancel, that this page was the
// last.
bool CPrinterJob::DrawPage(int k, pagedevice::PageDevice& device) {
    const int page = m_nStart + (k - 1) * m_nStep;
    if (page == m_nEnd || k > m_nTotal)
        return false;
    m_info.curPage = page;
    if (m_pStatus) {
        m_pStatus->SetProgress(k);
        m_pStatus->SetPercentText(wxString::Format("%d %%", m_nTotal ? k * 100 / m_nTotal : 100));
    }
    // Asked here whether to go on and called again just before drawing, so OnPrepareDC must bear
    // two calls for one page.
    OnPrepareDC(m_info);
    if (!m_info.continuePrinting)
        return false;
    // Counts the page about to be drawn as well: at page 4 of 10 with an average of 1500 ms, 7
    // pages give 10 seconds.
    const int secondsLeft = int((std::uint64_t(m_nTotal - k + 1) * m_averageMs) / 1000);
    if (m_pStatus)
        m_pStatus->SetPageLine(
            wxString::Format(m_pageLineFormat, k, m_nTotal, FormatTimeLeft(secondsLeft, m_nTotal)));
    OnPrepareDC(m_info);
    OnPrint(device, m_info);
    if (m_pServices)
        m_averageMs = (m_pServices->TickCount() - m_startTick) / std::uint64_t(k);
    // Cancel is answered between pages: the page drawn is ended, the rest is not printed.
    if (m_pStatus && !m_pStatus->ContinuePrinting()) {
        m_bCancelled = true;
        return false;
    }
    return true;
}

} // namespace printing
