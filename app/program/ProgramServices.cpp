#include "app/program/ProgramServices.h"

#include "app/CollectApp.h"
#include "printing/wx/ReportPrinterDevice.h"
#include "printing/wx/WxPrintServices.h"

CProgramServices::CProgramServices() {
    InstallWxPrintServices();
    // Reports print on the printers and start on the paper of the run's printer settings.
    printing::InstallReportPrinting();
    SetLabelFieldDefiner(&m_labelFields);
    m_pictures.Service().SetInputs(&m_pictureInputs);
}

CProgramServices::~CProgramServices() {
    SetLabelFieldDefiner(nullptr);
    m_pictures.Service().SetInputs(nullptr);
}

void CProgramServices::Attach(CCollectApp& app) {
    app.GetSubsystems().printFont = &m_printFont;
}
