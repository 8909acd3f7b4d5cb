/*
 * Collects a title, layout choices and a field list, builds a report project from them and hands
 * it to the caller's print function or to the designer. OnPrint and OnDesign both go through
 * OpenJobAndBuildProject, which reads the controls, replaces the report job and builds on the new
 * one. The job in m_nJob is shared between these steps: 0 means that none is open, and a job stays
 * open after printing until the next build or the end of the dialog closes it.
 */
#include "windows/reports/generators/NewPrintDlg.h"

#include "core/app/AppCore.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/ui/Prompt.h"
#include "domain/reports/jobs/ReportJob.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
constexpr unsigned kErrorCreatingProject = 129;
constexpr int kListProject = 2;
} // namespace

CNewPrintDlg::CNewPrintDlg(const CAppCore& core, CColumnsApp& columns, int availableListType,
                           int chosenListType, const wxString& title, Printer printer, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Output Options", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strTitle(title), m_fields(columns, availableListType, chosenListType), m_printer(std::move(printer)) {
    // The file name is fixed, so successive builds from this dialog use the same path.
    m_strProjectPath = reportruns::GetReportPath(core.GetReportsFolder(), generators::kLastPrintReportFile);
    CreateControls();
}

// Covers a dialog destroyed without OnClose. After OnClose the job number is already 0 and nothing
// is closed twice.
CNewPrintDlg::~CNewPrintDlg() {
    CloseJob();
}

void CNewPrintDlg::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;

    auto* orientation = new wxStaticBoxSizer(wxVERTICAL, this, "Paper Orientation");
    wxWindow* box = orientation->GetStaticBox();
    auto* portrait =
        new wxRadioButton(box, IDC_PORTRAIT, "Portrait", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_pLandscape = new wxRadioButton(box, IDC_LANDSCAPE, "Landscape");
    orientation->Add(portrait, 0, wxALL, gap / 2);
    orientation->Add(m_pLandscape, 0, wxALL, gap / 2);
    portrait->SetValue(true);
    // A box is as wide as its contents, not its label: room for the label too.
    orientation->SetMinSize(wxSize(box->GetTextExtent("Paper Orientation").x + 4 * gap, -1));

    auto* options = new wxBoxSizer(wxVERTICAL);
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(new wxStaticText(this, wxID_ANY, "&Title:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    auto* title = new wxTextCtrl(this, IDC_TITLE, m_strTitle);
    titleRow->Add(title, 1, wxEXPAND);
    options->Add(titleRow, 0, wxEXPAND | wxBOTTOM, gap);
    options->Add(new wxCheckBox(this, IDC_SHOW_TOTALS, "Show &Totals"), 0, wxBOTTOM, gap);
    options->Add(new wxCheckBox(this, IDC_PRINT_SELECTED_ONLY, "Print Selected Items Onl&y"), 0, wxBOTTOM,
                 gap);
    options->Add(new wxCheckBox(this, IDC_SHOW_IMAGE, "Show Asset &Image"), 0, wxBOTTOM, gap);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(orientation, 0, wxEXPAND | wxRIGHT, gap * 2);
    top->Add(options, 1, wxEXPAND);

    auto* print = new wxButton(this, IDC_PRINT, "Print, Preview, etc..");
    print->SetDefault();
    print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
    auto* design = new wxButton(this, IDC_DESIGN, "Design...");
    design->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDesign(); });
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); });
    // The window's own close box takes the same path as the Close button, so the chosen fields are
    // stored and the job is closed either way.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->AddStretchSpacer();
    for (wxButton* button : {print, design, close})
        bar->Add(button, 0, wxLEFT, gap);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, gap * 2);
    column->Add(m_fields.Create(this), 1, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    column->Add(bar, 0, wxEXPAND | wxALL, gap * 2);
    SetSizerAndFit(column);
    // Fill writes into the lists that m_fields.Create made above, so it cannot move before that
    // call.
    m_fields.Fill();
    CentreOnParent();
    title->SetFocus();
}

// Takes the title and the check boxes into the members. The orientation is not among them:
// BuildProject reads its radio button directly.
void CNewPrintDlg::PullValues() {
    m_strTitle = static_cast<wxTextCtrl*>(FindWindow(IDC_TITLE))->GetValue();
    const auto checked = [this](int id) {
        return static_cast<wxCheckBox*>(FindWindow(id))->GetValue() ? 1 : 0;
    };
    m_bShowTotals = checked(IDC_SHOW_TOTALS);
    m_bPrintSelectedOnly = checked(IDC_PRINT_SELECTED_ONLY);
    m_bShowImage = checked(IDC_SHOW_IMAGE);
}

// Resetting the number to 0 makes a repeated call harmless, which OnClose followed by the
// destructor relies on.
void CNewPrintDlg::CloseJob() {
    if (m_nJob > 0)
        reportlib::CloseJob(m_nJob);
    m_nJob = 0;
}

int CNewPrintDlg::OpenJobAndBuildProject() {
    PullValues();
    // Each build runs on a job of its own; the one of the last build is done with.
    CloseJob();
    int job = 0;
    // Callers test for a result below 0, so a failure that left no negative code in `job` is
    // turned into -1. m_nJob stays 0 in that case, as the earlier job has just been closed.
    if (!reportruns::OpenReportJob(job))
        return job < 0 ? job : -1;
    m_nJob = job;
    return BuildProject();
}

// Needs an open job in m_nJob and uses the title and check box values of the last PullValues,
// while the orientation and the fields are taken from the controls as they stand now.
int CNewPrintDlg::BuildProject() {
    generators::NewPrintChoices choices;
    choices.title = m_strTitle;
    choices.landscape = m_pLandscape->GetValue();
    choices.showTotals = m_bShowTotals != 0;
    choices.showImage = m_bShowImage != 0;
    choices.sortOrder = m_strSortOrder;
    return generators::BuildLastPrintReport(m_nJob, m_strProjectPath, choices, m_fields.ChosenFields());
}

void CNewPrintDlg::OnPrint() {
    ui::WaitCursor wait;
    if (OpenJobAndBuildProject() < 0) {
        AfxMessageBox(kErrorCreatingProject, MB_ICONEXCLAMATION);
        return;
    }
    // Calling an empty std::function would throw, so a dialog made without a printer just builds
    // the project.
    if (m_printer)
        m_printer(m_nJob, m_bPrintSelectedOnly != 0);
}

void CNewPrintDlg::OnDesign() {
    if (OpenJobAndBuildProject() < 0)
        return;
    if (reportlib::RunDesigner(m_nJob, this, "Designer", kListProject, m_strProjectPath) < 0)
        AfxMessageBox("Error by calling LlDefineLayout", MB_ICONEXCLAMATION);
}

// Closing keeps the field choice although the dialog ends with wxID_CANCEL. EndModal is valid only
// while the dialog runs modally; otherwise the window is hidden and the object lives on.
void CNewPrintDlg::OnClose() {
    m_fields.StoreChosenFields();
    CloseJob();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
