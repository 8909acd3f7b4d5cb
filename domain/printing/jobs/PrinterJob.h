#pragma once
// CPrinterJob: a print job outside the list views' printing. It runs the steps of a printout
// (prepare, begin, prepare the page, print the page, end) so that a subclass supplies only the
// page range and the page content, and it shows the status window, which names the job, its
// printer and destination, the pages printed, the percentage and the time left, and whose
// Cancel ends the job before the next page.
//
// The job is windows-free: the printer dialog, the printer itself and the status window are
// print services that the window layer registers (windows/printing/); a job can also run on any page
// device (a PDF file, a recording in the tests) through CPrinterJob::PrintTo.
#include "platform/pagedevice/PageDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <wx/string.h>

class wxWindow;

namespace printing {

constexpr int kNoLastPage = 65535;

// Printer settings a job asks for before the printer is chosen; the printer dialog, or the
// default printer, starts from them.
struct PrinterSettings {
    std::optional<bool> landscape;
    // A paper code: 1 Letter, 3 Tabloid, 5 Legal, 7 Executive, 8 A3, 9 A4, 11 A5, 13 B5; any other
    // leaves the printer's own paper.
    int paperSize = 0;
};

// The print information of one job.
struct CPrintInfo {
    int minPage = 1;
    int maxPage = kNoLastPage;
    int fromPage = 1;
    int toPage = kNoLastPage;
    int curPage = 0; // the page being printed
    bool continuePrinting = true;
    // The printer dialog asked for every page: the pages the job counts when it prints, which
    // can differ from the count it gave the dialog on the paper of that moment.
    bool allPages = false;
    bool printToFile = false;
    wxString outputPath; // the file a print to file goes to
    wxString printerName;
    wxString portName;
    int copies = 1;
    bool landscape = false;
    // The printable area of the paper in millimetres from its top left corner (m_rectDraw), and
    // the paper's size.
    pagedevice::Rect rectDraw;
    double paperWidthMm = 210, paperHeightMm = 297;
    PrinterSettings requested;
    // The printer's own data kept by the window layer between the dialog and the printing.
    std::shared_ptr<void> printerData;
};

// The status window of a running job.
class IPrintStatus {
public:
    virtual ~IPrintStatus() = default;
    virtual void SetCaption(const wxString& caption) = 0;
    // The formats of the job line and the page line, as the window's template holds them.
    virtual wxString GetJobLineFormat() const { return "Printing %s on %s on %s  .."; }
    virtual wxString GetPageLineFormat() const { return "Page %d of %d, %s left to end .."; }
    virtual void SetJobLine(const wxString& text) = 0;
    virtual void SetPageLine(const wxString& text) = 0;
    virtual void SetProgressRange(int upper) = 0;
    virtual void SetProgress(int position) = 0;
    virtual void SetPercentText(const wxString& text) = 0;
    // Lets the window paint and its Cancel answer; false once the user cancelled (the abort
    // procedure's answer).
    virtual bool ContinuePrinting() = 0;
};

// A place the pages go: the printer chosen in the dialog, the print preview, or a device.
class IPrintOutput {
public:
    virtual ~IPrintOutput() = default;
    // The paged steps of a job, as the output calls them.
    class Pages {
    public:
        virtual ~Pages() = default;
        // Once the paper is known: the number of pages the output asks for (0: none).
        virtual int Prepare(const pagedevice::Rect& printable, double paperWidthMm, double paperHeightMm,
                            bool landscape) = 0;
        // The k-th page of the job (from 1) on a device that is on a new page; false ends the
        // job (after a cancel, or when the job has no more pages).
        virtual bool DrawPage(int k, pagedevice::PageDevice& device) = 0;
    };
    // Prints the pages; false when the document could not be started.
    virtual bool Run(Pages& pages, const wxString& documentName) = 0;
};

class CPrinterJob;

// What the window layer gives the jobs.
class IPrintServices {
public:
    virtual ~IPrintServices() = default;
    // The printer dialog on the job's information (page range, copies, printer, print to file);
    // false when cancelled or when no printer could be had.
    virtual bool ChoosePrinter(CPrintInfo& info, wxWindow* parent) = 0;
    // The default printer without a dialog, as ChoosePrinter fills the information; false when
    // there is none.
    virtual bool ChooseDefaultPrinter(CPrintInfo& info) { return false; }
    // The paper the printer dialog starts from, for the job to count its pages before the dialog
    // offers them (the information's requested settings over the run's printer); false when it
    // is not known.
    virtual bool GetStartingPaper(const CPrintInfo& info, pagedevice::Rect& printable, double& paperWidthMm,
                                  double& paperHeightMm, bool& landscape) {
        return false;
    }
    // The output of the printer chosen in the dialog.
    virtual std::unique_ptr<IPrintOutput> OpenPrinterOutput(const CPrintInfo& info, wxWindow* parent) = 0;
    // The status window of a job; null when none can be shown.
    virtual std::unique_ptr<IPrintStatus> CreateStatus(wxWindow* parent) = 0;
    // The main window is disabled while a job prints.
    virtual void EnableMainWindow(bool enable) {}
    // Shows the pages of a prepared job in the preview window, which takes the job; false when
    // none can be shown.
    virtual bool ShowPreview(std::unique_ptr<CPrinterJob> job, IPrintOutput::Pages& pages, wxWindow* parent) {
        return false;
    }
    // The milliseconds since some fixed time, for the time left.
    virtual std::uint64_t TickCount();
};

// The services in force (null until the window layer registers them: jobs then print nothing).
IPrintServices* PrintServices();
IPrintServices* SetPrintServices(IPrintServices* services);

class CPrinterJob : private IPrintOutput::Pages {
public:
    CPrinterJob();
    virtual ~CPrinterJob();
    CPrinterJob(const CPrinterJob&) = delete;
    CPrinterJob& operator=(const CPrinterJob&) = delete;

    // The whole job: the preparation with the printer dialog, the file of a print to file, the
    // status window and the pages on the chosen printer. False when the document was not
    // started (cancelled before it, or the printer refused it).
    bool Print();
    // The same job on a device, after the preparation (the subclass's OnPreparePrinting still
    // runs, so its sheets and the printer dialog still show): for PDF files and the tests.
    // False when nothing was printed.
    bool PrintTo(pagedevice::PageDevice& device, double paperWidthMm = 210, double paperHeightMm = 297,
                 double marginMm = 10);

    // ---- What a subclass supplies ----
    virtual bool OnPreparePrinting(CPrintInfo& info) { return DoPreparePrinting(info); }
    // Fonts and the page count (info.maxPage).
    virtual void OnBeginPrinting(pagedevice::PageDevice& device, CPrintInfo& info) {}
    // Draws page info.curPage inside info.rectDraw.
    virtual void OnPrint(pagedevice::PageDevice& device, CPrintInfo& info) {}
    virtual void OnEndPrinting(CPrintInfo& info) {}
    // A job that never sets its page count prints one page.
    void OnPrepareDC(CPrintInfo& info);
    // The printer dialog; false when cancelled or without a printer. A job that has not set its
    // page count by then is laid out once on the paper the dialog starts from, so the dialog
    // offers its real pages.
    bool DoPreparePrinting(CPrintInfo& info);

    wxWindow* m_pParent = nullptr;
    wxString m_strTitle;

    // The time left as the page line shows it, for `secondsLeft` and a job of `total` pages.
    static wxString FormatTimeLeft(int secondsLeft, int total);
    // Whether the job shows the status window while it prints.
    virtual bool ShowsStatus() const { return true; }
    // Whether the last job ended through Cancel.
    bool WasCancelled() const { return m_bCancelled; }
    // The print preview of the job: its preparation (without the printer dialog's printing),
    // then its pages in the preview window, which owns the job from then on. False when the
    // preparation was cancelled or no preview can be shown.
    static bool Preview(std::unique_ptr<CPrinterJob> job);
    // Set while the job prepares a preview.
    bool IsPreview() const { return m_bPreview; }
    // Ends a previewed job: OnEndPrinting once its pages were begun (the preview calls it).
    void EndPreview();

private:
    void CountPagesBeforeDialog(CPrintInfo& info, IPrintServices& services);
    int Prepare(const pagedevice::Rect& printable, double paperWidthMm, double paperHeightMm,
                bool landscape) override;
    bool DrawPage(int k, pagedevice::PageDevice& device) override;
    bool RunJob(IPrintOutput& output, IPrintServices* services, const wxString& destination);

    CPrintInfo m_info;
    std::unique_ptr<IPrintStatus> m_pStatus;
    IPrintServices* m_pServices = nullptr;
    wxString m_pageLineFormat;
    int m_nStart = 1, m_nEnd = 1, m_nStep = 1, m_nTotal = 0;
    std::uint64_t m_startTick = 0;
    std::uint64_t m_averageMs = 0;
    bool m_bBegun = false;
    bool m_bCancelled = false;
    bool m_bPreview = false;
    pagedevice::PageDevice* m_pBeginDevice = nullptr;
};

} // namespace printing
