#include "program/services/ProgramServices.h"

#include "domain/details/DetailPageSections.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/ReportPrinterDevice.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "windows/printing/jobs/WxPrintServices.h"

namespace {

// The PDF file the file printer's settings name (its print dialog's output file), or nothing.
wxString PdfFileOfThePrintSettings() {
    const printing::PrintToFile file = printing::PrintToFileOf(printing::RunPrintData());
    return file.format == "pdf" ? file.path : wxString();
}

} // namespace

CProgramServices::CProgramServices() {
    // The record kinds' detail pages from the start: the browser pages and the reports' item
    // pages, attachment and notebook tables use them before any detail pane is made.
    details::InstallDetailPageSections();
    InstallWxPrintServices();
    // Reports print on the printers and start on the paper of the run's printer settings.
    printing::InstallReportPrinting();
    // Every report run asks, shows its progress and previews in the report engine's windows.
    reportwx::InstallReportWindows([] {
        std::vector<reportwx::DesktopPrinterName> names;
        for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
            names.insert(printer.isDefault ? names.begin() : names.end(),
                         {printer.name, printer.isVirtual, printer.isVirtual ? PdfFileOfThePrintSettings() : wxString()});
        return names;
    });
    SetLabelFieldDefiner(&m_labelFields);
    m_pictures.Service().SetInputs(&m_pictureInputs);
}

CProgramServices::~CProgramServices() {
    reportwx::RemoveReportWindows();
    SetLabelFieldDefiner(nullptr);
    m_pictures.Service().SetInputs(nullptr);
}

