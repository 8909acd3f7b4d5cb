/*
 * Connects the program's print jobs to the toolkit's printer dialog, printing and preview.
 * ChoosePrinter or ChooseDefaultPrinter stores the chosen settings in the job's CPrintInfo, and
 * OpenPrinterOutput later builds the output from them, or from the run's shared settings when the
 * job has none. The output and the preview both reach the job's pages through a small adapter that
 * passes on the page geometry and the drawing calls. InstallWxPrintServices has to run before code
 * that asks for the registered services.
 */
#include "printing/wx/WxPrintServices.h"

#include "platform/pagedevice/PagedJob.h"
#include "platform/pagedevice/wx/PagedPrintout.h"
#include "printing/wx/DesktopPrinters.h"
#include "printing/wx/ListCtrlPrintSetup.h"
#include "printing/wx/ListPrintPreview.h"
#include "printing/wx/PrintStatusDlg.h"
#include "printing/wx/RunPrintData.h"

#include <gtk/gtk.h>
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
    // Only a reference: the pages must outlive this adapter.
    printing::IPrintOutput::Pages& m_pages;
};

// The sheet of the print data in millimetres, turned for landscape.
wxSize PaperSizeMm(const wxPrintData& data) {
    wxSize size = data.GetPaperSize();
    // A paper the database knows gives its own size; the size in the print data serves for the
    // others.
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()))
        size = paper->GetSizeMM();
    // With no usable size the sheet is taken as A4.
    if (size.x <= 0 || size.y <= 0)
        size = wxSize(210, 297);
    // The sides are swapped when they disagree with the orientation: 210 x 297 in landscape
    // becomes 297 x 210, while 297 x 210 in landscape stays.
    if ((data.GetOrientation() == wxLANDSCAPE) != (size.x > size.y))
        size = wxSize(size.y, size.x);
    return size;
}

// Sends a job's pages to a real printer through wxPrinter, or straight to a PDF file when the
// chosen printer is a virtual one.
class PrinterOutput : public printing::IPrintOutput {
public:
    PrinterOutput(wxPrintDialogData data, wxWindow* parent) : m_data(std::move(data)), m_parent(parent) {
        // ChoosePrinter has already copied a chosen page range into the job's info. Left in these
        // settings, the range would make the print system select among the pages by itself.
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
            // Without a file name, or for a format other than PDF, the run fails before a page is
            // prepared.
            if (file.path.empty() || file.format != "pdf")
                return false;
            const wxSize paper = PaperSizeMm(m_data.GetPrintData());
            return pagedevice::SavePagedJobAsPdf(
                job, pagedevice::PageGeometry::ForPaper(paper.x, paper.y, {}, 300), file.path);
        }
        pagedevice::PagedPrintout printout(job, documentName, pagedevice::PageMarginsMm{});
        wxPrinter wxprinter(&m_data);
        // The last argument keeps wxPrinter from showing a printer dialog of its own, as the
        // settings are already chosen.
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
    // The orientation is optional: when the job names none, the one in the settings stays.
    if (requested.landscape)
        data.SetOrientation(*requested.landscape ? wxLANDSCAPE : wxPORTRAIT);
    static const std::pair<int, wxPaperSize> papers[] = {
        {1, wxPAPER_LETTER}, {3, wxPAPER_TABLOID}, {5, wxPAPER_LEGAL}, {7, wxPAPER_EXECUTIVE},
        {8, wxPAPER_A3},     {9, wxPAPER_A4},      {11, wxPAPER_A5},   {13, wxPAPER_B5},
    };
    // A code missing from the table leaves the paper unchanged: 9 selects A4, 4 selects nothing.
    for (const auto& [code, paper] : papers)
        if (code == requested.paperSize)
            data.SetPaperId(paper);
}

// What ChoosePrinter and ChooseDefaultPrinter give the job of the printer's settings.
void KeepChoice(wxPrintDialogData chosen, printing::CPrintInfo& info) {
    info.copies = chosen.GetNoCopies();
    info.printerName = chosen.GetPrintData().GetPrinterName();
    // This text goes into the info only. The dialog data stored below keeps its empty name, which
    // stands for the default printer.
    if (info.printerName.empty())
        info.printerName = "the default printer";
    info.portName = info.printerName;
    info.landscape = chosen.GetPrintData().GetOrientation() == wxLANDSCAPE;
    // A print to file is the printer dialog's own choice here, with its own file name.
    info.printToFile = false;
    // OpenPrinterOutput casts this pointer back to wxPrintDialogData without a check, so an object
    // of another type must not be stored here.
    info.printerData = std::make_shared<wxPrintDialogData>(chosen);
}

} // namespace

// Starts the dialog from the run's settings with the job's wishes laid over them. When the user
// cancels, it returns before info or the run's settings are assigned.
bool CWxPrintServices::ChoosePrinter(printing::CPrintInfo& info, wxWindow* parent) {
    wxPrintDialogData data(RunPrintData());
    ApplyRequested(info.requested, data.GetPrintData());
    data.SetMinPage(info.minPage);
    data.SetMaxPage(info.maxPage);
    data.SetFromPage(info.fromPage);
    data.SetToPage(info.toPage);
    // A page range can be entered only when the job knows its last page.
    data.EnablePageNumbers(info.maxPage != printing::kNoLastPage);
    data.EnableSelection(false);
    if (!RunPrinterDialog(data, parent))
        return false;
    wxPrintDialogData& chosen = data;
    // The choice becomes the starting point for the next job's dialog.
    RunPrintData() = chosen.GetPrintData();
    // The job's own range is replaced only when the user entered one; a first page of 0 means that
    // none was given.
    if (!chosen.GetAllPages() && chosen.GetFromPage() > 0) {
        info.fromPage = chosen.GetFromPage();
        info.toPage = chosen.GetToPage();
    }
    KeepChoice(chosen, info);
    return true;
}

// Shows the dialog and copies its result back into data only on OK, so the return value tells the
// caller whether data holds a choice.
bool CWxPrintServices::RunPrinterDialog(wxPrintDialogData& data, wxWindow* parent) {
    wxPrintDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetPrintDialogData();
    return true;
}

// Starts from fresh settings instead of the run's, so an earlier choice in the dialog does not
// decide the printer here, and the run's settings are not assigned.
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
    // The title is copied now because the job is moved into the frame further down.
    const wxString title = job->m_strTitle;
    auto* preview = new wxPrintPreview(new pagedevice::PagedPrintout(*shown, title, {}),
                                       new pagedevice::PagedPrintout(*printed, title, {}), &RunPrintData());
    if (!preview->IsOk()) {
        // This also deletes both printouts, which refer to the adapters, so it comes before the
        // adapters are deleted.
        delete preview;
        delete shown;
        delete printed;
        return false;
    }
    auto* frame =
        new CPhonePreviewView(preview, parent ? parent : wxTheApp->GetTopWindow(), title, std::move(job));
    frame->Bind(wxEVT_DESTROY, [shown, printed, frame](wxWindowDestroyEvent& event) {
        // Destroy events of child windows also travel up to the frame. Without this test the first
        // child to go would free the adapters while the preview is open, and a later event would
        // free them again.
        if (event.GetEventObject() == frame) {
            delete shown;
            delete printed;
        }
        event.Skip();
    });
    // Initialize builds the preview's canvas and control bar, so it has to come before Show.
    frame->Initialize();
    frame->Show();
    return true;
}

// Clears the page selection in two places, since the GTK settings behind the print data hold their
// own choice of pages.
void HandAllPagesToPrinter(wxPrintDialogData& data) {
    data.SetAllPages(true);
    data.SetSelection(false);
    data.SetFromPage(0);
    data.SetToPage(0);
    wxPrintData& print = data.GetPrintData();
    // The native settings are filled from the print data first, and the page entries are then
    // changed in the result.
    print.ConvertToNative();
    // Native data of another kind gives null here, and only the toolkit's own fields are reset.
    if (auto* native = dynamic_cast<wxGtkPrintNativeData*>(print.GetNativeData()))
        if (GtkPrintSettings* settings = native->GetPrintConfig()) {
            gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
            gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_PAGE_RANGES);
        }
}

void InstallWxPrintServices() {
    // Static because only its address is registered, which must stay valid after this function
    // returns.
    static CWxPrintServices services;
    printing::SetPrintServices(&services);
    InstallListPrintSetupSheet();
}
