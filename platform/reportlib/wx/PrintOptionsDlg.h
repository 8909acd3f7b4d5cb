#pragma once
// The print-options dialog of a report: where the report goes (a printer of the desktop, the
// preview, a PDF file or picture files), which pages, how many copies, and the output file of
// the file targets. OK leaves the choices as the user set them.
#include "platform/reportlib/ReportHooks.h"
#include "platform/reportlib/wx/ReportWindows.h"

#include <vector>
#include <wx/dialog.h>

class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;
class wxButton;

namespace reportwx {

// The targets the dialog offers, in its order.
struct PrintTarget {
    const char* code; // the engine's target text
    const char* label;
};
const std::vector<PrintTarget>& PrintTargets();

class CPrintOptionsDlg : public wxDialog {
public:
    // `printers`: the desktop's printers, the default one first; `defaultFile`: the output file
    // offered when the choices name none. With `printOnly` the preview is not offered (the
    // preview's own Print). A printer that prints to a file takes the output file too.
    CPrintOptionsDlg(wxWindow* parent, const wxString& title, const reportlib::PrintChoices& choices,
                     const std::vector<DesktopPrinterName>& printers, const wxString& defaultFile,
                     bool printOnly = false);

    // The choices as the dialog shows them now.
    reportlib::PrintChoices Choices() const;

    wxChoice* TargetChoice() const { return m_target; }
    wxChoice* PrinterChoice() const { return m_printer; }
    wxTextCtrl* FileText() const { return m_file; }
    wxRadioButton* AllPages() const { return m_allPages; }
    wxRadioButton* UpToPage() const { return m_upTo; }
    wxSpinCtrl* LastPageSpin() const { return m_lastPage; }
    wxSpinCtrl* CopiesSpin() const { return m_copies; }

private:
    wxString TargetCode() const;
    bool IsFileTarget() const;
    // The printer target on a printer that writes a file: the output file is asked for as well.
    bool PrintsToChosenFile() const;
    // A file is printed to (a file target, or a printer that writes one).
    bool TakesOutputFile() const { return IsFileTarget() || PrintsToChosenFile(); }
    // A file printer's own output file goes into the file box when the printer is chosen.
    void OfferFileOfChosenPrinter();
    void UpdateControls();
    void OnBrowse();
    void OnOk();

    reportlib::PrintChoices m_initial;
    std::vector<PrintTarget> m_targets;
    std::vector<DesktopPrinterName> m_printers;
    bool m_hasPrinters = false;
    wxChoice* m_target = nullptr;
    wxChoice* m_printer = nullptr;
    wxSpinCtrl* m_copies = nullptr;
    wxRadioButton* m_allPages = nullptr;
    wxRadioButton* m_upTo = nullptr;
    wxSpinCtrl* m_lastPage = nullptr;
    wxTextCtrl* m_file = nullptr;
    wxButton* m_browse = nullptr;
};

} // namespace reportwx
