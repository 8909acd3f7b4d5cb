#pragma once
// The print services of the window layer: the printer dialog, printing through the toolkit's
// printer with the job's pages drawn by the page device over the printer's context, the status
// window and the print preview. Registered once by the program (InstallWxPrintServices).
#include "domain/printing/jobs/PrinterJob.h"

class wxPrintDialogData;

class CWxPrintServices : public printing::IPrintServices {
public:
    bool ChoosePrinter(printing::CPrintInfo& info, wxWindow* parent) override;
    bool ChooseDefaultPrinter(printing::CPrintInfo& info) override;
    std::unique_ptr<printing::IPrintOutput> OpenPrinterOutput(const printing::CPrintInfo& info,
                                                              wxWindow* parent) override;
    bool GetStartingPaper(const printing::CPrintInfo& info, pagedevice::Rect& printable, double& paperWidthMm,
                          double& paperHeightMm, bool& landscape) override;
    std::unique_ptr<printing::IPrintStatus> CreateStatus(wxWindow* parent) override;
    void EnableMainWindow(bool enable) override;
    bool ShowPreview(std::unique_ptr<printing::CPrinterJob> job, printing::IPrintOutput::Pages& pages,
                     wxWindow* parent) override;

protected:
    // The desktop's printer dialog, modal on `data` (its printer settings, copies and page
    // range), which it leaves as the user chose; false when cancelled.
    virtual bool RunPrinterDialog(wxPrintDialogData& data, wxWindow* parent);
};

// The services of the run (one object for the whole run).
CWxPrintServices& WxPrintServices();

// The page range chosen in the printer dialog is the job's own (it numbers and counts the pages
// it prints), so the printer is handed all the job's pages, without a range of its own (in the
// dialog data or the print system's settings) that would pick pages a second time.
void HandAllPagesToPrinter(wxPrintDialogData& data);
