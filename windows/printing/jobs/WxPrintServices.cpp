#include "windows/printing/jobs/WxPrintServices.h"

#include "platform/pagedevice/PagedJob.h"
#include "platform/pagedevice/wx/PagedPrintout.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/jobs/ListCtrlPrintSetup.h"
#include "windows/printing/jobs/ListPrintPreview.h"
#include "windows/printing/jobs/PrintStatusDlg.h"
#include "windows/printing/jobs/RunPrintData.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/app.h>
#include <wx/gtk/print.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>

namespace {

// The job's pages as the toolkit's printout asks for them.
class PagesAsPagedJob : public pagedevice::PagedJob {
public:
    explicit PagesAsPagedJob(printing::IPrintOutput::Pages& pages) : m_pages(pages) {}
    int PreparePages(const pagedevice::PageGeometry& geometry) override {
        return m_pages.Prepare(geometry.printable, geometry.paperWidthMm, geometry.paperHeightMm,
                               geometry.landscape);
    }
    bool DrawPage(int page, pagedevice::PageDevice& device, const pagedevice::PageGeometry&) override {
        return m_pages.DrawPage(page, device);
    }

private:
    printing::IPrintOutput::Pages& m_pages;
};

// The sheet of the print data in millimetres, turned for landscape.
wxSize PaperSizeMm(const wxPrintData& data) {
    wxSize size = data.GetPaperSize();
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()))
        size = paper->GetSizeMM();
    if (size.x <= 0 || size.y <= 0)
        size = wxSize(210, 297);
    if ((data.GetOrientation() == wxLANDSCAPE) != (size.x > size.y))
        size = wxSize(size.y, size.x);
    return size;
}

class PrinterOutput : public printing::IPrintOutput {
public:
    PrinterOutput(wxPrintDialogData data, wxWindow* parent) : m_data(std::move(data)), m_parent(parent) {
        HandAllPagesToPrinter(m_data);
    }
    bool Run(Pages& pages, const wxString& documentName) override {
        PagesAsPagedJob job(pages);
        // The print system reaches its file printer through its dialog only: the pages go to the
        // file that dialog named, as a PDF.
        const std::vector<printing::DesktopPrinter> printers = printing::ListDesktopPrinters();
        const printing::DesktopPrinter* printer =
            printing::FindDesktopPrinter(printers, m_data.GetPrintData().GetPrinterName());
        if (printer && printer->isVirtual) {
            const printing::PrintToFile file = printing::PrintToFileOf(m_data.GetPrintData());
            if (file.path.empty() || file.format != "pdf")
                return false;
            const wxSize paper = PaperSizeMm(m_data.GetPrintData());
            return pagedevice::SavePagedJobAsPdf(
                job, pagedevice::PageGeometry::ForPaper(paper.x, paper.y, {}, 300), file.path);
        }
        pagedevice::PagedPrintout printout(job, documentName, pagedevice::PageMarginsMm{});
        wxPrinter wxprinter(&m_data);
        const bool printed = wxprinter.Print(m_parent, &printout, false);
        // A job cancelled between its pages was started.
        return printed || wxPrinter::GetLastError() == wxPRINTER_CANCELLED;
    }

private:
    wxPrintDialogData m_data;
    wxWindow* m_parent;
};

// The preview keeps the job's pages (and the job itself, through its frame) while it is open.
class PreviewPages : public PagesAsPagedJob {
public:
    using PagesAsPagedJob::PagesAsPagedJob;
};

} // namespace

using printing::RunPrintData;

namespace {

// The orientation and paper a job asks for, over the settings the printer starts from.
void ApplyRequested(const printing::PrinterSettings& requested, wxPrintData& data) {
    if (requested.landscape)
        data.SetOrientation(*requested.landscape ? wxLANDSCAPE : wxPORTRAIT);
    static const std::pair<int, wxPaperSize> papers[] = {
        {1, wxPAPER_LETTER}, {3, wxPAPER_TABLOID}, {5, wxPAPER_LEGAL}, {7, wxPAPER_EXECUTIVE},
        {8, wxPAPER_A3},     {9, wxPAPER_A4},      {11, wxPAPER_A5},   {13, wxPAPER_B5},
    };
    for (const auto& [code, paper] : papers)
        if (code == requested.paperSize)
            data.SetPaperId(paper);
}

// What ChoosePrinter and ChooseDefaultPrinter give the job of the printer's settings.
void KeepChoice(wxPrintDialogData chosen, printing::CPrintInfo& info) {
    info.copies = chosen.GetNoCopies();
    info.printerName = chosen.GetPrintData().GetPrinterName();
    if (info.printerName.empty())
        info.printerName = "the default printer";
    info.portName = info.printerName;
    info.landscape = chosen.GetPrintData().GetOrientation() == wxLANDSCAPE;
    // A print to file is the printer dialog's own choice here, with its own file name.
    info.printToFile = false;
    info.printerData = std::make_shared<wxPrintDialogData>(chosen);
}

} // namespace

bool CWxPrintServices::ChoosePrinter(printing::CPrintInfo& info, wxWindow* parent) {
    wxPrintDialogData data(RunPrintData());
    ApplyRequested(info.requested, data.GetPrintData());
    data.SetMinPage(info.minPage);
    data.SetMaxPage(info.maxPage);
    data.SetFromPage(info.fromPage);
    data.SetToPage(info.toPage);
    data.SetAllPages(true);
    data.EnablePageNumbers(info.maxPage != printing::kNoLastPage);
    data.EnableSelection(false);
    if (!RunPrinterDialog(data, parent))
        return false;
    wxPrintDialogData& chosen = data;
    RunPrintData() = chosen.GetPrintData();
    info.allPages = chosen.GetAllPages() || chosen.GetFromPage() <= 0;
    if (!info.allPages) {
        info.fromPage = chosen.GetFromPage();
        info.toPage = chosen.GetToPage();
    }
    KeepChoice(chosen, info);
    return true;
}

bool CWxPrintServices::RunPrinterDialog(wxPrintDialogData& data, wxWindow* parent) {
    // The toolkit's own print dialog prints as it closes, and without pages to print it ends as
    // cancelled; the desktop's printer dialog alone chooses the printer, and the job prints on it
    // afterwards.
    wxPrintData& print = data.GetPrintData();
    print.ConvertToNative();
    auto* native = static_cast<wxGtkPrintNativeData*>(print.GetNativeData());
    GtkPrintSettings* settings = gtk_print_settings_copy(native->GetPrintConfig());
    gtk_print_settings_set_n_copies(settings, std::max(1, int(data.GetNoCopies())));
    // The pages the job has, whether or not the user picks some of them.
    if (data.GetMaxPage() > 0 && data.GetMaxPage() != printing::kNoLastPage) {
        const int from = std::max(data.GetMinPage(), data.GetFromPage());
        const int to = std::min(data.GetMaxPage(), std::max(from, data.GetToPage()));
        GtkPageRange range{from - 1, to - 1};
        gtk_print_settings_set_page_ranges(settings, &range, 1);
    } else {
        gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_PAGE_RANGES);
    }
    const bool allPages = data.GetAllPages() || !data.GetEnablePageNumbers();
    gtk_print_settings_set_print_pages(settings, allPages ? GTK_PRINT_PAGES_ALL : GTK_PRINT_PAGES_RANGES);

    GtkWindow* owner = nullptr;
    if (wxWindow* top = parent ? wxGetTopLevelParent(parent) : wxTheApp->GetTopWindow())
        owner = GTK_WINDOW(top->GetHandle());
    GtkWidget* dialog = gtk_print_unix_dialog_new("Print", owner);
    auto* chooser = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_settings(chooser, settings);
    // The paper and orientation of the settings, as the dialog's page setup.
    GtkPageSetup* startSetup = gtk_page_setup_new();
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
        gtk_page_setup_set_paper_size(startSetup, paper);
        gtk_paper_size_free(paper);
    }
    gtk_page_setup_set_orientation(startSetup, gtk_print_settings_get_orientation(settings));
    gtk_print_unix_dialog_set_page_setup(chooser, startSetup);
    g_object_unref(startSetup);
    g_object_unref(settings);
    // The job is one document without a current page; the printer or the file printer's PDF
    // takes care of copies and their order.
    gtk_print_unix_dialog_set_current_page(chooser, -1);
    gtk_print_unix_dialog_set_manual_capabilities(chooser, GTK_PRINT_CAPABILITY_GENERATE_PDF);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    bool chosen = false;
    if (response == GTK_RESPONSE_OK) {
        GtkPrintSettings* result = gtk_print_unix_dialog_get_settings(chooser);
        if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(chooser))
            gtk_print_settings_set_printer(result, gtk_printer_get_name(printer));
        if (GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(chooser)) {
            gtk_print_settings_set_paper_size(result, gtk_page_setup_get_paper_size(setup));
            gtk_print_settings_set_orientation(result, gtk_page_setup_get_orientation(setup));
        }
        native->SetPrintConfig(result);
        print.ConvertFromNative();
        data.SetNoCopies(std::max(1, gtk_print_settings_get_n_copies(result)));
        data.SetAllPages(true);
        if (gtk_print_settings_get_print_pages(result) == GTK_PRINT_PAGES_RANGES) {
            gint count = 0;
            GtkPageRange* ranges = gtk_print_settings_get_page_ranges(result, &count);
            if (count > 0) {
                // Several ranges print from the first page of the first to the last of the last.
                int first = ranges[0].start, last = ranges[0].end;
                for (gint r = 1; r < count; ++r) {
                    first = std::min(first, ranges[r].start);
                    last = std::max(last, ranges[r].end);
                }
                data.SetAllPages(false);
                data.SetFromPage(first + 1);
                data.SetToPage(last + 1);
            }
            g_free(ranges);
        }
        g_object_unref(result);
        chosen = true;
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

bool CWxPrintServices::GetStartingPaper(const printing::CPrintInfo& info, pagedevice::Rect& printable,
                                        double& paperWidthMm, double& paperHeightMm, bool& landscape) {
    wxPrintData data(RunPrintData());
    ApplyRequested(info.requested, data);
    const wxSize paper = PaperSizeMm(data);
    // As the printer output lays the pages out.
    const pagedevice::PageGeometry geometry = pagedevice::PageGeometry::ForPaper(paper.x, paper.y, {}, 300);
    printable = geometry.printable;
    paperWidthMm = paper.x;
    paperHeightMm = paper.y;
    landscape = data.GetOrientation() == wxLANDSCAPE;
    return true;
}

bool CWxPrintServices::ChooseDefaultPrinter(printing::CPrintInfo& info) {
    // A printer name left empty is the default printer.
    wxPrintDialogData data;
    ApplyRequested(info.requested, data.GetPrintData());
    if (!data.GetPrintData().IsOk())
        return false;
    KeepChoice(data, info);
    return true;
}

std::unique_ptr<printing::IPrintOutput> CWxPrintServices::OpenPrinterOutput(const printing::CPrintInfo& info,
                                                                            wxWindow* parent) {
    // The printer chosen for this job, else the run's.
    if (const auto* chosen = static_cast<const wxPrintDialogData*>(info.printerData.get()))
        return std::make_unique<PrinterOutput>(*chosen, parent);
    return std::make_unique<PrinterOutput>(wxPrintDialogData(RunPrintData()), parent);
}

std::unique_ptr<printing::IPrintStatus> CWxPrintServices::CreateStatus(wxWindow* parent) {
    return std::make_unique<CPrintStatus>(parent ? parent : wxTheApp->GetTopWindow());
}

void CWxPrintServices::EnableMainWindow(bool enable) {
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        main->Enable(enable);
}

bool CWxPrintServices::ShowPreview(std::unique_ptr<printing::CPrinterJob> job,
                                   printing::IPrintOutput::Pages& pages, wxWindow* parent) {
    // The printouts live as long as the preview, which the frame deletes before the job.
    auto* shown = new PreviewPages(pages);
    auto* printed = new PreviewPages(pages);
    const wxString title = job->m_strTitle;
    auto* preview = new wxPrintPreview(new pagedevice::PagedPrintout(*shown, title, {}),
                                       new pagedevice::PagedPrintout(*printed, title, {}), &RunPrintData());
    if (!preview->IsOk()) {
        delete preview;
        delete shown;
        delete printed;
        return false;
    }
    auto* frame =
        new CPhonePreviewView(preview, parent ? parent : wxTheApp->GetTopWindow(), title, std::move(job));
    frame->Bind(wxEVT_DESTROY, [shown, printed, frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame) {
            delete shown;
            delete printed;
        }
        event.Skip();
    });
    frame->Initialize();
    frame->Show();
    return true;
}

void HandAllPagesToPrinter(wxPrintDialogData& data) {
    data.SetAllPages(true);
    data.SetSelection(false);
    data.SetFromPage(0);
    data.SetToPage(0);
    wxPrintData& print = data.GetPrintData();
    print.ConvertToNative();
    if (auto* native = dynamic_cast<wxGtkPrintNativeData*>(print.GetNativeData()))
        if (GtkPrintSettings* settings = native->GetPrintConfig()) {
            gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
            gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_PAGE_RANGES);
        }
}

CWxPrintServices& WxPrintServices() {
    static CWxPrintServices services;
    return services;
}
