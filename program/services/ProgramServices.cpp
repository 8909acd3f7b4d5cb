#include "program/services/ProgramServices.h"

#include "program/services/ProgramParts.h"

#include "domain/printing/PrinterDefaults.h"
#include "domain/printing/jobs/ListCtrlPrint.h"
#include "domain/printing/jobs/PrinterJob.h"
#include "domain/search/QueryDisplaySet.h"
#include "platform/pagedevice/CairoDrawing.h"
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "platform/webcam/VideoDeviceSystem.h"
#include "records/pictures/RecordImage.h"
#include "windows/printing/ReportPrinterDevice.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/jobs/ListCtrlPrintSetup.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "windows/printing/jobs/WxPrintServices.h"
#include "windows/search/QueryPropsDlg.h"

namespace {

// The PDF file the file printer's settings name (its print dialog's output file), or nothing.
wxString PdfFileOfThePrintSettings() {
    const printing::PrintToFile file = printing::PrintToFileOf(printing::RunPrintData());
    return file.format == "pdf" ? file.path : wxString();
}

// The desktop's printers as the report windows offer them: the default one first, and the file
// printer with the PDF file its settings name.
std::vector<reportwx::DesktopPrinterName> DesktopPrintersForReports() {
    std::vector<reportwx::DesktopPrinterName> names;
    for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
        names.insert(
            printer.isDefault ? names.begin() : names.end(),
            {printer.name, printer.isVirtual, printer.isVirtual ? PdfFileOfThePrintSettings() : wxString()});
    return names;
}

} // namespace

// Installs `value` with `set`, which answers what it replaces; the services' end puts that back.
template <class Value>
void CProgramServices::Install(Value (*set)(Value), std::type_identity_t<Value> value) {
    m_restores.Add([set, previous = set(std::move(value))]() mutable { set(std::move(previous)); });
}

// The same for a slot whose setter answers nothing: `get` reads what it replaces.
template <class Value>
void CProgramServices::Install(Value (*get)(), void (*set)(Value), std::type_identity_t<Value> value) {
    m_restores.Add([set, previous = get()] { set(previous); });
    set(std::move(value));
}

CProgramServices::CProgramServices() {
    InstallProgramParts();
    // The lists and records print through the desktop's print dialogs, and a list print starts
    // with its setup sheet.
    Install(&printing::SetPrintServices, &WxPrintServices());
    Install(&printing::CListCtrlPrint::SetSetupSheet, &RunListPrintSetupSheet);
    // Reports print on the printers and start on the paper of the run's printer settings.
    Install(&reportlib::SetPrinterDeviceFactory, &printing::OpenReportPrinter);
    Install(&reportlib::SetDefaultPaperProvider, &printing::PaperOfTheRun);
    // Every report run asks, shows its progress and previews in the report engine's windows.
    Install(&reportwx::SetPrinterLister, &DesktopPrintersForReports);
    Install(&reportlib::GetReportUi, &reportlib::SetReportUi, &reportwx::ReportWindows());
    // The item records' depreciation exports ask for their workbook in the save dialog.
    Install(&SetDepreciationExportDialog, &m_depreciationExport);
    // The report feed's label fields, and the pictures' clipboard and file dialog.
    Install(&GetLabelFieldDefiner, &SetLabelFieldDefiner, &m_labelFields);
    m_pictures.Service().SetInputs(&m_pictureInputs);
    // A saved query's Properties open the Query Properties dialog.
    Install(&CQueryDisplaySet::SetPropertiesDialog, &search::EditQueryProperties);
    // Pictures on printed pages are decoded as the picture code decodes every outside file; the
    // records' pictures are drawn on the pages, and the detail and picture panes print the shown
    // record on the printer or in the preview. The page engine reads the printer settings that
    // the print path publishes at each print.
    Install(&pagedevice::SetPictureFileDecoder, &imaging::LoadImageFile);
    m_pictures.Service().SetPage(&m_pagePictures);
    Install(&details::CDetailsHtmlView::GetPrinter, &details::CDetailsHtmlView::SetPrinter,
            &m_recordPrinting);
    Install(&CDibView::GetPrinter, &CDibView::SetPrinter, &m_recordPrinting);
    Install(&InstallPrinterDefaults, &m_printerDefaults);
    // The webcams are the machine's video devices.
    Install(&webcam::SetVideoDeviceSystem, &webcam::MachineVideoDevices());
}

CProgramServices::~CProgramServices() {
    // The picture service and its page and inputs are members, which go with the services.
    m_pictures.Service().SetInputs(nullptr);
    m_pictures.Service().SetPage(nullptr);
    m_restores.RunAll();
}
