#pragma once
// The report engine's windows, installed at start-up for every run: the print-options dialog,
// the progress box with its Abort, the preview (with its drill-down frames) and the choice of a
// project file. Windows are opened only on the main thread: a print on a worker thread is silent,
// and a window call reaching one from there answers kErrNoUi without waiting for the main thread.
#include "platform/reportlib/ReportHooks.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxWindow;

namespace reportwx {

class CReportProgressBox;
class CReportPreviewFrame;

// A printer of the desktop by its name; one that prints to a file writes the file the print
// options name.
struct DesktopPrinterName {
    wxString name;
    bool printsToFile = false;
    // The file its own print settings name, offered when the printer is chosen (may be empty).
    wxString outputFile;
};
// The desktop's printers, the default printer first, as the installed lister gives them (the
// print system's printers in the program); none without a lister.
using PrinterLister = std::function<std::vector<DesktopPrinterName>()>;
// Installs a lister (none: no printers) and answers the one it replaces.
PrinterLister SetPrinterLister(PrinterLister lister);
std::vector<DesktopPrinterName> DesktopPrinterNames();

class CReportWindows : public reportlib::IReportUi {
public:
    CReportWindows();
    ~CReportWindows() override;

    int PrintOptionsDialog(int job, void* window, const wxString& title,
                           reportlib::PrintChoices& choices) override;
    int ShowPreview(int job, const wxString& projectPath, const reportlib::PreviewPages& pages,
                    void* window) override;
    // The designer window, on the main thread only.
    int RunDesigner(int job, void* window, const wxString& title, int type, const wxString& path) override;
    int SelectProjectFile(int job, void* window, const wxString& title, int type, wxString& path) override;
    void BeginProgress(int job, const wxString& title, void* window) override;
    bool Progress(int job, const wxString& text, int percent) override;
    void EndProgress(int job) override;

    // The progress box of a job's print while it is open, else null.
    CReportProgressBox* ProgressBoxOf(int job) const;
    // Called with each preview frame once it is shown, before the user works with it (tests).
    std::function<void(CReportPreviewFrame&)> onPreviewShown;

private:
    std::map<int, std::unique_ptr<CReportProgressBox, void (*)(CReportProgressBox*)>> m_boxes;
};

// The windows of the run's report prints (one object for the whole run), which the program gives
// the report engine (reportlib::SetReportUi) with the printer lister (SetPrinterLister).
CReportWindows& ReportWindows();

} // namespace reportwx
