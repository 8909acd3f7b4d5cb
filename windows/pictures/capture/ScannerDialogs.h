#pragma once
// The scanner's windows: the source selection, the scanner's own settings dialog (mode,
// resolution and document source, with Scan and Close), and the calls of the pictures page
// that select a scanner and scan into the open item sheet with the asking window disabled.
#include "records/pictures/ProgramScanner.h"

#include <wx/choice.h>
#include <wx/dialog.h>

class wxFlexGridSizer;

namespace capture {

class CScanSettingsDlg : public wxDialog {
public:
    CScanSettingsDlg(wxWindow* parent, scan::ScanDevice& device);
    // Writes the chosen mode, resolution and source to the device; false when it refused one
    // (after a message).
    bool ApplySettings();

    wxChoice& ModeChoice() { return *m_mode; }
    wxChoice& ResolutionChoice() { return *m_resolution; }
    wxChoice& SourceChoice() { return *m_source; }

private:
    wxChoice* AddChoice(wxFlexGridSizer& grid, const wxString& label, const std::vector<wxString>& texts,
                        const wxString& current);

    scan::ScanDevice& m_device;
    wxChoice* m_mode = nullptr;
    wxChoice* m_resolution = nullptr;
    wxChoice* m_source = nullptr;
};

// The resolutions offered for an option's choices: its own list, or the usual ones in its
// range; the current value is always among them.
std::vector<double> OfferedResolutions(const scan::ScanOptionChoices& choices, double current);

class CScanSourceDialogs : public imaging::IScanSourceDialogs {
public:
    void SetParent(wxWindow* parent) { m_parent = parent; }
    int ChooseSource(const std::vector<scan::ScanDeviceInfo>& devices, int current) override;
    imaging::SourceEvent RunSourceDialog(scan::ScanDevice& device) override;

private:
    wxWindow* m_parent = nullptr;
};

// "&Select...": the source selection over the program's scanner; true when one was chosen.
bool SelectTwainSource(wxWindow* parent);
// "Scan...": scans with the asking window disabled; the pages go to the scanner's receiver.
bool AcquireImage(wxWindow* window);
// The scanner connection's state (1 to 7).
int IsTwainReady();

} // namespace capture
