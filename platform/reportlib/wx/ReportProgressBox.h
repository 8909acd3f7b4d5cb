#pragma once
// The progress box of a report print: the run's text, how far it is, the page it prints and the
// rows printed so far, and an Abort button. It stays open from the start of the print to its end;
// while it is open the other windows of the program take no input, and each step of the print
// lets the box answer its user, so that Abort reaches the print at its next step.
#include <memory>
#include <wx/dialog.h>

class wxButton;
class wxGauge;
class wxStaticText;
class wxWindowDisabler;

namespace reportwx {

class CReportProgressBox : public wxDialog {
public:
    CReportProgressBox(wxWindow* parent, const wxString& title);
    ~CReportProgressBox() override;

    // One step of the print: its text, its share done (0..100) and the page it is on. False once
    // the user has pressed Abort.
    bool Step(const wxString& text, int percent, int page);
    bool Aborted() const { return m_aborted; }
    // Gives the other windows their input back at once and lets the box go.
    void Dismiss();
    int Rows() const { return m_rows; }

    wxButton* AbortButton() const { return m_abort; }
    wxStaticText* PageText() const { return m_page; }

private:
    void ShowProgress();

    wxStaticText* m_text = nullptr;
    wxGauge* m_gauge = nullptr;
    wxStaticText* m_page = nullptr;
    wxButton* m_abort = nullptr;
    std::unique_ptr<wxWindowDisabler> m_disabler;
    bool m_aborted = false;
    int m_rows = 0;
};

} // namespace reportwx
