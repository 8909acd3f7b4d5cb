/*
 * Lets the user choose a report's destination, printer, copies, pages and output file, starting
 * from the choices passed in. The constructor fills the controls; changes of target, printer or
 * page range lead to UpdateControls, which enables what the chosen target uses and keeps the
 * file's extension in step with it. Whether a file is needed is worked out from the current
 * selections, not stored. OnOk checks the file before it closes the dialog, and Choices reads the
 * controls on top of the initial choices.
 */
#include "platform/reportlib/wx/PrintOptionsDlg.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace reportwx {

const std::vector<PrintTarget>& PrintTargets() {
    static const std::vector<PrintTarget> targets = {
        {"PRN", "Printer"}, {"PRV", "Preview"}, {"PDF", "PDF file"}, {"PICTURE_PNG", "Picture files (PNG)"}};
    return targets;
}

namespace {

// The extension and the file dialog's filter of a file target.
struct FileKind {
    const char* extension;
    const char* filter;
};
// Anything but PDF is treated as a picture, so callers must pass PDF themselves for a printer that
// writes a file, whose target code is PRN.
FileKind FileKindOf(const wxString& target) {
    if (target == "PDF")
        return {"pdf", "PDF files (*.pdf)|*.pdf;*.PDF"};
    return {"png", "PNG pictures (*.png)|*.png;*.PNG"};
}

} // namespace

CPrintOptionsDlg::CPrintOptionsDlg(wxWindow* parent, const wxString& title,
                                   const reportlib::PrintChoices& choices,
                                   const std::vector<DesktopPrinterName>& printers, const wxString& defaultFile,
                                   bool printOnly)
    : wxDialog(parent, wxID_ANY, title.empty() ? wxString("Print Options") : title), m_initial(choices),
      m_printers(printers) {
    // m_targets gets the entries in the same order as the choice control below, so a selection
    // index serves for both even when the preview is left out.
    for (const PrintTarget& target : PrintTargets())
        if (!(printOnly && wxString(target.code) == "PRV"))
            m_targets.push_back(target);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    grid->AddGrowableCol(1);

    grid->Add(new wxStaticText(this, wxID_ANY, "Print &to:"), 0, wxALIGN_CENTER_VERTICAL);
    m_target = new wxChoice(this, wxID_ANY);
    // A target that is not offered, such as PRV with printOnly, falls back to the first entry, the
    // printer.
    int selected = 0;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        m_target->Append(m_targets[i].label);
        if (choices.target == m_targets[i].code)
            selected = int(i);
    }
    m_target->SetSelection(selected);
    grid->Add(m_target, 1, wxEXPAND);

    grid->Add(new wxStaticText(this, wxID_ANY, "P&rinter:"), 0, wxALIGN_CENTER_VERTICAL);
    m_printer = new wxChoice(this, wxID_ANY);
    m_hasPrinters = !printers.empty();
    if (m_hasPrinters) {
        int printer = 0;
        for (size_t i = 0; i < printers.size(); ++i) {
            m_printer->Append(printers[i].name);
            if (printers[i].name == choices.printer)
                printer = int(i);
        }
        m_printer->SetSelection(printer);
    } else {
        // This placeholder takes index 0 although m_printers is empty; m_hasPrinters keeps it from
        // being used as an index or returned as a printer name.
        m_printer->Append("No printer is set up");
        m_printer->SetSelection(0);
    }
    grid->Add(m_printer, 1, wxEXPAND);

    grid->Add(new wxStaticText(this, wxID_ANY, "&Copies:"), 0, wxALIGN_CENTER_VERTICAL);
    m_copies = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 1, 999, std::max(1, choices.copies));
    grid->Add(m_copies, 0);

    grid->Add(new wxStaticText(this, wxID_ANY, "Pages:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* pages = new wxBoxSizer(wxHORIZONTAL);
    m_allPages = new wxRadioButton(this, wxID_ANY, "&All", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_upTo = new wxRadioButton(this, wxID_ANY, "&From 1 to");
    // A last page of 0 or less stands for all pages; the spin control then starts at 1, its lowest
    // value.
    m_lastPage = new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 1, 99999, choices.lastPage > 0 ? choices.lastPage : 1);
    (choices.lastPage > 0 ? m_upTo : m_allPages)->SetValue(true);
    pages->Add(m_allPages, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    pages->Add(m_upTo, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    pages->Add(m_lastPage, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(pages, 0);

    grid->Add(new wxStaticText(this, wxID_ANY, "&Output file:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    m_file = new wxTextCtrl(this, wxID_ANY, choices.file.empty() ? defaultFile : choices.file,
                            wxDefaultPosition, wxSize(320, -1));
    m_browse = new wxButton(this, wxID_ANY, "&Browse...");
    fileRow->Add(m_file, 1, wxEXPAND | wxRIGHT, 4);
    fileRow->Add(m_browse, 0);
    grid->Add(fileRow, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 12);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(top);
    CentreOnParent();

    m_target->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateControls(); });
    m_printer->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        OfferFileOfChosenPrinter();
        UpdateControls();
    });
    m_allPages->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
    m_upTo->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
    m_browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    // The printer's own file must be in the box before UpdateControls runs, because that call
    // adjusts the extension of whatever is there.
    OfferFileOfChosenPrinter();
    UpdateControls();
}

// PrintsToChosenFile has already checked the selection against m_printers, so the index is valid
// in the rest of the condition. ChangeValue replaces the text without sending a text event.
void CPrintOptionsDlg::OfferFileOfChosenPrinter() {
    const int selection = m_printer->GetSelection();
    if (PrintsToChosenFile() && !m_printers[size_t(selection)].outputFile.empty())
        m_file->ChangeValue(m_printers[size_t(selection)].outputFile);
}

// Without a valid selection the target counts as the printer.
wxString CPrintOptionsDlg::TargetCode() const {
    const int selection = m_target->GetSelection();
    return selection >= 0 && size_t(selection) < m_targets.size()
               ? wxString(m_targets[size_t(selection)].code)
               : wxString("PRN");
}

bool CPrintOptionsDlg::IsFileTarget() const {
    const wxString target = TargetCode();
    return target == "PDF" || target.StartsWith("PICTURE_");
}

bool CPrintOptionsDlg::PrintsToChosenFile() const {
    const int selection = m_printer->GetSelection();
    return TargetCode() == "PRN" && m_hasPrinters && selection >= 0 && size_t(selection) < m_printers.size() &&
           m_printers[size_t(selection)].printsToFile;
}

void CPrintOptionsDlg::UpdateControls() {
    const bool printer = TargetCode() == "PRN";
    m_printer->Enable(printer && m_hasPrinters);
    m_copies->Enable(printer);
    m_lastPage->Enable(m_upTo->GetValue());
    m_file->Enable(TakesOutputFile());
    m_browse->Enable(TakesOutputFile());
    if (TakesOutputFile()) {
        // The offered file takes the extension of the chosen format (a file printer writes PDF).
        wxFileName file(m_file->GetValue());
        const wxString extension = FileKindOf(PrintsToChosenFile() ? wxString("PDF") : TargetCode()).extension;
        // The comparison ignores case, so REPORT.PDF is kept for a PDF, while report.pdf becomes
        // report.png when the target changes to pictures. A box without a file name is left alone
        // for OnOk to reject.
        if (file.HasName() && file.GetExt().Lower() != extension) {
            file.SetExt(extension);
            m_file->ChangeValue(file.GetFullPath());
        }
    }
}

void CPrintOptionsDlg::OnBrowse() {
    ui::FileChoice choice;
    choice.open = false;
    choice.title = "Print to File";
    const wxFileName current(m_file->GetValue());
    choice.defaultFolder = current.GetPath();
    choice.defaultName = current.GetFullName();
    choice.filter = FileKindOf(PrintsToChosenFile() ? wxString("PDF") : TargetCode()).filter;
    choice.mustExist = false;
    wxString path;
    // When ChooseFile returns false, the box keeps its text.
    if (ui::UserInterface().ChooseFile(choice, path))
        m_file->ChangeValue(path);
}

// Handles the OK button in place of wxDialog's own handler: returning without EndModal keeps the
// dialog open with the focus on the file box. A bare name such as report.pdf has an empty path and
// skips the folder check.
void CPrintOptionsDlg::OnOk() {
    if (TakesOutputFile()) {
        const wxFileName file(m_file->GetValue().Strip(wxString::both));
        if (!file.HasName()) {
            ui::UserInterface().MessageBox("Choose the file the report is printed to.", GetTitle(),
                                           MB_OK | MB_ICONEXCLAMATION);
            m_file->SetFocus();
            return;
        }
        if (!file.GetPath().empty() && !wxFileName::DirExists(file.GetPath())) {
            ui::UserInterface().MessageBox("The folder " + file.GetPath() + " does not exist.", GetTitle(),
                                           MB_OK | MB_ICONEXCLAMATION);
            m_file->SetFocus();
            return;
        }
    }
    EndModal(wxID_OK);
}

// Starts from the initial choices so that settings without a control here pass through, and so
// that the printer or file keeps its earlier value when the chosen target does not use it. With
// All selected, lastPage becomes 0 whatever the spin control shows; From 1 to 5 gives 5.
reportlib::PrintChoices CPrintOptionsDlg::Choices() const {
    reportlib::PrintChoices choices = m_initial;
    choices.target = TargetCode();
    if (choices.target == "PRN" && m_hasPrinters)
        choices.printer = m_printer->GetStringSelection();
    choices.copies = m_copies->GetValue();
    choices.lastPage = m_upTo->GetValue() ? m_lastPage->GetValue() : 0;
    if (TakesOutputFile())
        choices.file = m_file->GetValue().Strip(wxString::both);
    return choices;
}

} // namespace reportwx
