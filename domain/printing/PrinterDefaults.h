#pragma once
// The run's default printer settings as the page engine reads them: the printer's orientation
// and name. The print path publishes them into the source the program installed each time it
// prints; until a print has, and without a source, there are none.
#include <optional>
#include <wx/string.h>

struct PrinterDefaults {
    int orientation = 1; // 1 portrait, 2 landscape
    wxString deviceName;

    // The settings of the run; null while no printer is known.
    static PrinterDefaults* Get();
};

// Holds the printer settings the print path last published.
class CPrinterDefaultsSource {
public:
    // Null until the first print publishes them.
    PrinterDefaults* Current() { return m_published ? &*m_published : nullptr; }
    void Publish(const PrinterDefaults& defaults) { m_published = defaults; }

private:
    std::optional<PrinterDefaults> m_published;
};

// The source the program installed (not owned), or null.
CPrinterDefaultsSource* InstalledPrinterDefaults();
// Installs a source (null: none) and answers the one it replaces.
CPrinterDefaultsSource* InstallPrinterDefaults(CPrinterDefaultsSource* source);
