#pragma once
// The printers of the desktop's print system, as its print dialog lists them: GTK's print
// backends give the CUPS queues and the virtual printers (the one that prints to a file). A
// print without the dialog reaches only a printer that is not virtual, so a printer is checked
// here before a job is sent to it. Main thread only: the backends answer through its event loop.
#include <vector>
#include <wx/cmndata.h>
#include <wx/string.h>

namespace printing {

struct DesktopPrinter {
    wxString name;
    bool isDefault = false;
    bool isVirtual = false; // prints to a file (or elsewhere) through the print dialog only
};

// Every printer the print system offers now, waiting until each backend has listed its own.
std::vector<DesktopPrinter> ListDesktopPrinters();

// The printer a print on `name` goes to: that printer, or for an empty name the default printer
// (else the first that is not virtual); null when there is none such.
const DesktopPrinter* FindDesktopPrinter(const std::vector<DesktopPrinter>& printers, const wxString& name);

// The file the print data's file printer writes (the print dialog's output file), and its
// format ("pdf" when none is named); an empty path when no file was chosen.
struct PrintToFile {
    wxString path;
    wxString format;
};
PrintToFile PrintToFileOf(const wxPrintData& data);

} // namespace printing
