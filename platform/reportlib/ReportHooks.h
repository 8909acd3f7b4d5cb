#pragma once
// What the report engine needs of windows and printers, installed by the layers that have them:
// the report windows (print options, preview, designer, project file choice) and the printing
// subsystem (a page device for a printer). Without them the engine still prints to files and to
// the preview store; the window calls then answer kErrNoUi and the printer target kErrNoPrinter.
#include "platform/pagedevice/PageDevice.h"
#include "platform/pagedevice/RecordingPageDevice.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/string.h>

namespace reportlib {

using PreviewPages = std::vector<pagedevice::RecordedPage>;

// The choices of the print-options dialog that the engine keeps on the job.
struct PrintChoices {
    wxString target;  // "PRN", "PRV", "PDF", "PICTURE_PNG"
    wxString printer; // name, for the printer target
    wxString port;
    wxString file;  // output file of an export target
    wxString paper; // the sheet to print on ("Letter"); empty: the project's own paper
    int lastPage = 0;
    int copies = 1;
};

class IReportUi {
public:
    virtual ~IReportUi() = default;
    // Answers 0 with the choices changed as the user set them, or a negative code on cancel.
    virtual int PrintOptionsDialog(int job, void* window, const wxString& title, PrintChoices& choices) = 0;
    virtual int ShowPreview(int job, const wxString& projectPath, const PreviewPages& pages,
                            void* window) = 0;
    virtual int RunDesigner(int job, void* window, const wxString& title, int type, const wxString& path) = 0;
    // Fills the chosen path; 0 when chosen, kErrUserAbort when cancelled.
    virtual int SelectProjectFile(int job, void* window, const wxString& title, int type, wxString& path) = 0;
    // The progress box of a print that shows one: opened when the print starts (with the title
    // start-print was given), advanced by set-progress, closed when the print ends or its job
    // closes. Progress answers false when the user pressed Abort.
    virtual void BeginProgress(int job, const wxString& title, void* window) {}
    virtual bool Progress(int job, const wxString& text, int percent) { return true; }
    virtual void EndProgress(int job) {}
};

// Installs the windows (null removes them). The object must outlive every job.
void SetReportUi(IReportUi* ui);
IReportUi* GetReportUi();

// What a print on the printer target asks of the printer: the printer the print-options dialog
// chose (empty: the default printer), the copies, and the name of the job in the printer's queue.
// The paper is that of the pages: the project's, or the sheet chosen for the print.
struct PrinterRequest {
    wxString printer;
    int copies = 1;
    wxString documentName;
    // For a printer that prints to a file: the file the user chose for it (empty: the one the
    // printer's own settings name).
    wxString outputFile;
};

// A page device that prints on the requested printer when it is finished, or null with a
// message (an unknown printer, none set up).
using PrinterDeviceFactory =
    std::function<std::unique_ptr<pagedevice::PageDevice>(const PrinterRequest& request, wxString& error)>;
// Installs a factory (none: no printer) and answers the one it replaces.
PrinterDeviceFactory SetPrinterDeviceFactory(PrinterDeviceFactory factory);

// A device of the installed printer factory (a preview's Print); null with a message when none
// is installed or the printer cannot be had.
std::unique_ptr<pagedevice::PageDevice> OpenPrinterDevice(const PrinterRequest& request, wxString& error);

// Replays recorded pages onto another device (the preview window, a printer, a PDF file).
bool ReplayPages(const PreviewPages& pages, pagedevice::PageDevice& device);

} // namespace reportlib
