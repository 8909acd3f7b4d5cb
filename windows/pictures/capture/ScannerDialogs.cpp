#include "windows/pictures/capture/ScannerDialogs.h"

#include "platform/ui/Prompt.h"

#include <algorithm>
#include <cmath>
#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace capture {

namespace {

CScanSourceDialogs& ProgramDialogs() {
    static CScanSourceDialogs dialogs;
    return dialogs;
}

wxString ResolutionText(double dpi) {
    return wxString::Format("%g dpi", dpi);
}

} // namespace

std::vector<double> OfferedResolutions(const scan::ScanOptionChoices& choices, double current) {
    std::vector<double> offered = choices.numbers;
    if (choices.isRange) {
        for (double dpi : {75.0, 100.0, 150.0, 200.0, 300.0, 600.0, 1200.0})
            if (dpi >= choices.min && dpi <= choices.max)
                offered.push_back(dpi);
    }
    if (current > 0 && std::find(offered.begin(), offered.end(), current) == offered.end())
        offered.push_back(current);
    std::sort(offered.begin(), offered.end());
    return offered;
}

// ---- The settings dialog ----

CScanSettingsDlg::CScanSettingsDlg(wxWindow* parent, scan::ScanDevice& device)
    : wxDialog(parent, wxID_ANY, "Scanner Settings"), m_device(device) {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* grid = new wxFlexGridSizer(2, gap, 2 * gap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Scanner:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, device.GetName()), 0, wxALIGN_CENTER_VERTICAL);

    wxString mode, source;
    device.GetStringOption("mode", mode);
    device.GetStringOption("source", source);
    m_mode = AddChoice(*grid, "&Mode:", device.GetChoices("mode").texts, mode);
    double dpi = 0;
    device.GetNumberOption("resolution", dpi);
    std::vector<wxString> resolutions;
    for (double value : OfferedResolutions(device.GetChoices("resolution"), dpi))
        resolutions.push_back(ResolutionText(value));
    m_resolution = AddChoice(*grid, "&Resolution:", resolutions, dpi > 0 ? ResolutionText(dpi) : wxString());
    m_source = AddChoice(*grid, "&Document source:", device.GetChoices("source").texts, source);

    auto* scan = new wxButton(this, wxID_OK, "&Scan");
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    scan->SetDefault();
    scan->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (ApplySettings())
            EndModal(wxID_OK);
    });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(scan, 0, wxRIGHT, gap);
    buttons->Add(close);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(grid, 1, wxEXPAND | wxALL, 2 * gap);
    all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * gap);
    SetSizerAndFit(all);
    SetMinSize(wxSize(ConvertDialogToPixels(wxSize(200, -1)).x, GetSize().y));
    Fit();
    CentreOnParent();
}

wxChoice* CScanSettingsDlg::AddChoice(wxFlexGridSizer& grid, const wxString& label,
                                      const std::vector<wxString>& texts, const wxString& current) {
    auto* choice = new wxChoice(this, wxID_ANY);
    for (const wxString& text : texts)
        choice->Append(text);
    choice->SetStringSelection(current);
    if (choice->GetSelection() == wxNOT_FOUND && choice->GetCount() > 0)
        choice->SetSelection(0);
    // A scanner without the option shows it disabled.
    choice->Enable(choice->GetCount() > 0);
    grid.Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid.Add(choice, 1, wxEXPAND);
    return choice;
}

bool CScanSettingsDlg::ApplySettings() {
    // The mode first: it decides which of the others the scanner offers.
    if (m_mode->IsEnabled() && !m_device.SetStringOption("mode", m_mode->GetStringSelection())) {
        AfxMessageBox("The scanner does not take the mode \"" + m_mode->GetStringSelection() + "\".",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    double dpi = 0;
    if (m_resolution->IsEnabled() && m_resolution->GetStringSelection().BeforeFirst(' ').ToCDouble(&dpi) &&
        !m_device.SetNumberOption("resolution", dpi)) {
        AfxMessageBox("The scanner does not take the resolution " + m_resolution->GetStringSelection() + ".",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_source->IsEnabled() && !m_device.SetStringOption("source", m_source->GetStringSelection())) {
        AfxMessageBox("The scanner does not take the document source \"" + m_source->GetStringSelection() +
                          "\".",
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// ---- The dialogs of the connection ----

int CScanSourceDialogs::ChooseSource(const std::vector<scan::ScanDeviceInfo>& devices, int current) {
    wxArrayString names;
    for (const scan::ScanDeviceInfo& device : devices)
        names.Add(device.DisplayName());
    wxSingleChoiceDialog dialog(m_parent, "Choose the scanner to use:", "Select Source", names);
    if (current >= 0)
        dialog.SetSelection(current);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

imaging::SourceEvent CScanSourceDialogs::RunSourceDialog(scan::ScanDevice& device) {
    CScanSettingsDlg dialog(m_parent, device);
    return dialog.ShowModal() == wxID_OK ? imaging::SourceEvent::TransferReady
                                         : imaging::SourceEvent::CloseRequest;
}

// ---- The pictures page's calls ----

bool SelectTwainSource(wxWindow* parent) {
    ProgramDialogs().SetParent(parent);
    imaging::CProgramScanner& scanner = imaging::GetProgramScanner();
    scanner.SetDialogs(&ProgramDialogs());
    return scanner.SelectSource();
}

bool AcquireImage(wxWindow* window) {
    ProgramDialogs().SetParent(window);
    imaging::CProgramScanner& scanner = imaging::GetProgramScanner();
    scanner.SetDialogs(&ProgramDialogs());
    // The asking window stays disabled while the scanner has the user's attention.
    const bool wasEnabled = window && window->IsEnabled();
    if (wasEnabled)
        window->Disable();
    scanner.Acquire();
    if (wasEnabled)
        window->Enable();
    return true;
}

int IsTwainReady() {
    return imaging::GetProgramScanner().GetState();
}

} // namespace capture
