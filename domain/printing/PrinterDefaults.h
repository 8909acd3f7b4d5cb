#pragma once
// The application's default printer settings as the page engine reads them: the printer's
// orientation and name. The window layer keeps them from the print set-up and the print dialog;
// without a printer there are none.
#include <wx/string.h>

struct PrinterDefaults {
    int orientation = 1; // 1 portrait, 2 landscape
    wxString deviceName;

    // The settings of the run; null while no printer is known.
    static PrinterDefaults* Get();
    // Installs settings (null removes them); the caller keeps ownership.
    static void Set(PrinterDefaults* defaults);
};
