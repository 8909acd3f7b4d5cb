/*
 * Asks for the period and the project of a depreciation report and passes the choice to the
 * registered runner. The constructor builds the controls and fills the lists; the event handlers
 * then refill the report list when the period kind or variant changes and keep OK in step with
 * what is chosen. OnOK copies the control values into plain members and closes the dialog.
 * MakeRequest reads those members, not the controls, so it has a meaningful result only after OK.
 */
#include "windows/depreciation/DepreciationReportDlg.h"

#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "document/app/CollectApp.h"
#include "platform/ui/UserInterface.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

using namespace depreciation_runs;

CDepreciationReportDlg::CDepreciationReportDlg(CCollectApp& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Depreciation Report"), m_app(app) {
    // The controls come first because the fill methods use them: FillReportList also reads the
    // variant box. The list is filled for the yearly kind to match the radio button turned on
    // below. OK starts disabled since no date or report is selected yet.
    CreateControls();
    FillEndDateCombo(m_yearEnd, false);
    FillEndDateCombo(m_monthEnd, true);
    FillReportList(false);
    m_yearKind->SetValue(true);
    m_fromList->SetValue(true);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Disable();
    CentreOnParent();
}

void CDepreciationReportDlg::CreateControls() {
    const int gap = FromDIP(6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Depreciation Report Input ");
    wxWindow* panel = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);

    // wxRB_GROUP starts a new group here and again at m_fromList, so period kind and report source
    // are chosen independently. A radio button created without the flag joins the group before it,
    // which makes the order of creation matter.
    m_yearKind = new wxRadioButton(panel, IDC_YEAR_KIND, "For the &Year ending:", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    grid->Add(m_yearKind, 0, wxALIGN_CENTER_VERTICAL);
    m_yearEnd = new wxComboBox(panel, IDC_YEAR_END, wxString(), wxDefaultPosition, FromDIP(wxSize(160, -1)),
                               0, nullptr, wxCB_DROPDOWN);
    grid->Add(m_yearEnd, 0, wxEXPAND);
    m_monthKind = new wxRadioButton(panel, IDC_MONTH_KIND, "For the &Month ending:");
    grid->Add(m_monthKind, 0, wxALIGN_CENTER_VERTICAL);
    m_monthEnd = new wxComboBox(panel, IDC_MONTH_END, wxString(), wxDefaultPosition, FromDIP(wxSize(160, -1)),
                                0, nullptr, wxCB_READONLY);
    grid->Add(m_monthEnd, 0, wxEXPAND);

    m_fromList =
        new wxRadioButton(panel, IDC_FROM_LIST, "&Report:", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    grid->Add(m_fromList, 0, wxALIGN_CENTER_VERTICAL);
    m_reportList = new wxComboBox(panel, IDC_REPORT_LIST, wxString(), wxDefaultPosition,
                                  FromDIP(wxSize(300, -1)), 0, nullptr, wxCB_READONLY);
    grid->Add(m_reportList, 0, wxEXPAND);
    grid->AddSpacer(0);
    m_variantBox = new wxCheckBox(panel, IDC_VARIANT, "Use the \"-All\" &variant of the report");
    grid->Add(m_variantBox, 0);
    m_fromFile = new wxRadioButton(panel, IDC_FROM_FILE, "Report &file:");
    grid->Add(m_fromFile, 0, wxALIGN_CENTER_VERTICAL);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    m_chooseFile = new wxButton(panel, IDC_CHOOSE_FILE, "&Browse...");
    fileRow->Add(m_chooseFile, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_filePath = new wxStaticText(panel, IDC_FILE_PATH, wxString(), wxDefaultPosition,
                                  FromDIP(wxSize(220, -1)), wxST_ELLIPSIZE_MIDDLE);
    fileRow->Add(m_filePath, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(fileRow, 0, wxEXPAND);
    box->Add(grid, 0, wxEXPAND | wxALL, gap);
    m_useAllBox = new wxCheckBox(panel, IDC_USE_ALL_ITEMS, "&Use All Items in Report");
    box->Add(m_useAllBox, 0, wxALL, gap);
    top->Add(box, 1, wxEXPAND | wxALL, gap);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, gap);
    SetSizerAndFit(top);

    // Picking a date also picks its period kind. SetValue on a radio button sends no event, so the
    // report list and OK must be brought up to date here by hand.
    m_yearEnd->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        m_yearKind->SetValue(true);
        FillReportList(false);
        UpdateOkButton();
    });
    m_monthEnd->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        m_monthKind->SetValue(true);
        FillReportList(true);
        UpdateOkButton();
    });
    m_reportList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        m_fromList->SetValue(true);
        UpdateOkButton();
    });
    m_chooseFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseFile(); });
    m_variantBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnKindOrVariant(); });
    m_yearKind->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnKindOrVariant(); });
    m_monthKind->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnKindOrVariant(); });
    // A click on either source re-evaluates OK, so that OK never names a report that is not there.
    m_fromList->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateOkButton(); });
    m_fromFile->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateOkButton(); });
    // This handler does not skip the event, so the toolkit's own OK handling does not run and OnOK
    // closes the dialog itself.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CDepreciationReportDlg::FillEndDateCombo(wxComboBox* combo, bool monthly) {
    std::vector<wxString> dates;
    if (CDaoDatabase* database = m_app.GetDatabase())
        ReadDepreciationEndDates(database, monthly, dates);
    combo->Clear();
    for (const wxString& date : dates)
        combo->Append(date);
    // The message takes the place of a date in the combo, so the combo is disabled as well:
    // UpdateOkButton accepts a selection from an enabled combo only. No open database ends up here
    // too.
    if (dates.empty()) {
        combo->Append("No Assets w/ Depreciation Data");
        combo->Disable();
    }
}

// m_reportFiles is rebuilt together with the combo, so that one position names the title and its
// file. The old selection is kept by position, not by title: with position 2 selected, a new list
// of two entries leaves nothing selected, and the callers' UpdateOkButton then turns OK off.
void CDepreciationReportDlg::FillReportList(bool monthly) {
    const int selected = m_reportList->GetSelection();
    m_reportList->Clear();
    m_reportFiles.clear();
    for (const auto& [title, file] : DepreciationReportProjects(m_variantBox->GetValue(), monthly)) {
        m_reportList->Append(title);
        m_reportFiles.push_back(file);
    }
    if (selected >= 0 && selected < static_cast<int>(m_reportFiles.size()))
        m_reportList->SetSelection(selected);
}

void CDepreciationReportDlg::OnKindOrVariant() {
    m_variant = m_variantBox->GetValue();
    FillReportList(m_monthKind->GetValue());
    UpdateOkButton();
}

void CDepreciationReportDlg::UpdateOkButton() {
    bool on = false;
    // Only the combo of the chosen period kind counts: with "Month" on, a year picked earlier does
    // not enable OK. After that the chosen source needs a selected report or a file path.
    const bool periodChosen = m_yearKind->GetValue()
                                  ? (m_yearEnd->IsEnabled() && m_yearEnd->GetSelection() >= 0)
                                  : (m_monthEnd->IsEnabled() && m_monthEnd->GetSelection() >= 0);
    if (periodChosen)
        on = m_fromList->GetValue() ? m_reportList->GetSelection() >= 0 : !m_filePath->GetLabel().empty();
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(on);
}

void CDepreciationReportDlg::OnChooseFile() {
    ui::WaitCursor wait;
    ui::FileChoice choice;
    choice.open = true;
    choice.defaultName = "*.lst";
    choice.filter = "Stowly Report Files (*.lst)|*.lst";
    choice.overwritePrompt = false;
    choice.defaultFolder = m_app.GetReportsFolder();
    wxString path;
    if (!ui::UserInterface().ChooseFile(choice, path))
        return;
    // Reached only when a file was chosen; cancelling keeps the earlier path and source. The label
    // is where the path is stored, for UpdateOkButton and OnOK to read. Turning the radio button
    // on sends no event, hence the explicit update.
    m_filePath->SetLabel(path);
    m_fromFile->SetValue(true);
    UpdateOkButton();
}

void CDepreciationReportDlg::OnOK() {
    m_monthly = m_monthKind->GetValue();
    m_reportFileName.clear();
    // The position selected in the combo looks up the file name in m_reportFiles. Without a valid
    // position the name stays empty, as cleared above.
    if (m_fromList->GetValue()) {
        const int selected = m_reportList->GetSelection();
        if (selected >= 0 && selected < static_cast<int>(m_reportFiles.size()))
            m_reportFileName = m_reportFiles[selected];
    } else {
        // The project is printed by its name from the reports folder.
        m_reportFileName = wxFileName(m_filePath->GetLabel()).GetFullName();
    }
    // Both period texts are kept, whichever kind is chosen; MakeRequest parses the one that
    // m_monthly points to.
    m_yearEndText = m_yearEnd->GetValue();
    m_monthEndText = m_monthEnd->GetValue();
    m_useAll = m_useAllBox->GetValue();
    m_variant = m_variantBox->GetValue();
    EndModal(wxID_OK);
}

DepreciationReportRequest CDepreciationReportDlg::MakeRequest(CCoinCollObject* node) const {
    DepreciationReportRequest request;
    request.monthly = m_monthly;
    // One end date is set and the other keeps its default, so the runner has to look at `monthly`
    // before it reads either.
    if (m_monthly)
        request.monthEnd = ParsePeriodText(m_monthEndText);
    else
        request.yearEnd = ParsePeriodText(m_yearEndText);
    request.reportFile = m_reportFileName;
    request.useAllItems = m_useAll;
    // The node is dropped when the report covers all items, so that the request never carries both
    // choices at once.
    request.node = m_useAll ? nullptr : node;
    return request;
}

void RunDepreciationReport(CCollectApp& app, wxWindow* parent, CCoinCollObject* node) {
    // Tested before the dialog is built, so that the user is not asked for a report that nothing
    // could print.
    IDepreciationReportRunner* runner = GetDepreciationReportRunner();
    if (!runner)
        return;
    CDepreciationReportDlg dialog(app, parent);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog object outlives ShowModal, so the members that OnOK filled can still be read
    // here.
    runner->PrintDepreciationReport(dialog.MakeRequest(node));
}
