/*
 * Gathers a report name, layout choices, sorting, grouping and a field list, and has a report
 * project built from them under the chosen name. The two create buttons follow the same order:
 * PullValues copies the controls into m_strReportName and m_choices, ConfirmName checks the name
 * and any existing file, the chosen fields are stored, and m_job does the building or designing.
 * ProjectPath depends on the pulled name, so PullValues has to come first. The ways out of the
 * dialog meet in EndDialog, which closes the job before the window goes.
 */
#include "windows/reports/generators/QuickReportDlg.h"

#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "platform/ui/Prompt.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const wxColour kNameBackground(255, 250, 205);
const wxSize kSmallestWindow(465, 565);

// The entries into the combo box, each carrying its index into the table (the box sorts them).
void FillCombo(wxComboBox& combo, const std::vector<generators::QuickReportEntry>& entries) {
    // The carried value is the index plus one, so entry 0 carries 1 and a null pointer can stand
    // for no entry.
    for (size_t i = 0; i < entries.size(); ++i)
        combo.Append(entries[i].display, reinterpret_cast<void*>(i + 1));
}

// Finds the table entry behind the selected line. The box is sorted, so its position says nothing
// about the table: if the table holds "Name" then "Date", the box shows "Date" at position 0
// carrying 2, which leads to entries[1]. The result is null when nothing is selected or the
// carried value is out of range. It points into the vector and is valid only as long as that is
// unchanged.
const generators::QuickReportEntry* SelectedEntry(const wxComboBox& combo,
                                                  const std::vector<generators::QuickReportEntry>& entries) {
    const int selection = combo.GetSelection();
    if (selection == wxNOT_FOUND)
        return nullptr;
    const auto index = reinterpret_cast<size_t>(combo.GetClientData(unsigned(selection)));
    return index >= 1 && index <= entries.size() ? &entries[index - 1] : nullptr;
}

} // namespace

CQuickReportDlg::CQuickReportDlg(CDataFileApp& app, CColumnsApp& columns, int availableListType,
                                 int chosenListType, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Create Items Report", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_app(app), m_fields(columns, availableListType, chosenListType),
      m_job(std::make_unique<generators::CQuickReportJob>(app)) {
    // The sort and group tables are made from the expressions, and CreateControls fills the combo
    // boxes from those tables, so these four steps must keep their order.
    m_expressions = generators::QuickReportExpressions::FromCaptions(&app);
    m_sortEntries = generators::QuickReportSortEntries(m_expressions);
    m_groupEntries = generators::QuickReportGroupEntries(m_expressions);
    CreateControls();
}

CQuickReportDlg::~CQuickReportDlg() = default;

void CQuickReportDlg::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, "Save As Report:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT,
                 gap);
    m_pName = new wxTextCtrl(this, IDC_REPORT_NAME);
    m_pName->SetBackgroundColour(kNameBackground);
    m_pName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnNameChanged(); });
    nameRow->Add(m_pName, 1, wxEXPAND);
    nameRow->Add(new wxStaticText(this, wxID_ANY, ".lst    (Mandatory Field)"), 0,
                 wxALIGN_CENTRE_VERTICAL | wxLEFT, gap);

    auto* orientation = new wxStaticBoxSizer(wxVERTICAL, this, "Paper Orientation");
    wxWindow* orientationBox = orientation->GetStaticBox();
    auto* portrait = new wxRadioButton(orientationBox, IDC_PORTRAIT, "Portrait", wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    m_pLandscape = new wxRadioButton(orientationBox, IDC_LANDSCAPE, "Landscape");
    orientation->Add(portrait, 0, wxALL, gap / 2);
    orientation->Add(m_pLandscape, 0, wxALL, gap / 2);
    portrait->SetValue(true);
    // A box is as wide as its contents, not its label: room for the label too.
    orientation->SetMinSize(wxSize(orientationBox->GetTextExtent("Paper Orientation").x + 4 * gap, -1));

    auto* checks = new wxBoxSizer(wxVERTICAL);
    checks->Add(new wxCheckBox(this, IDC_SHOW_TOTALS, "Show &Totals Summary"), 0, wxBOTTOM, gap);
    checks->Add(new wxCheckBox(this, IDC_SHOW_IMAGE, "Show Item &Image"), 0, wxBOTTOM, gap);
    // Read with the others, never used by the build: it stays hidden.
    auto* selectedOnly = new wxCheckBox(this, IDC_SELECTED_ONLY, "Selected Items Onl&y");
    selectedOnly->Hide();
    checks->Add(selectedOnly);

    auto* grouping = new wxStaticBoxSizer(wxVERTICAL, this, "Grouping and Sorting Options");
    wxWindow* groupBox = grouping->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, gap, gap * 2);
    grid->AddGrowableCol(1);
    // Read-only boxes allow no typed text, so a selection comes from the table entries. The
    // sorting is why FillCombo attaches an index to each line.
    const long comboStyle = wxCB_DROPDOWN | wxCB_READONLY | wxCB_SORT;
    m_pSort = new wxComboBox(groupBox, IDC_SORT_BY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             comboStyle);
    m_pGroup = new wxComboBox(groupBox, IDC_GROUP_BY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                              nullptr, comboStyle);
    FillCombo(*m_pSort, m_sortEntries);
    FillCombo(*m_pGroup, m_groupEntries);
    m_pGroup->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnGroupChanged(); });
    grid->Add(new wxStaticText(groupBox, wxID_ANY, "Sort By:"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(m_pSort, 1, wxEXPAND);
    grid->Add(new wxCheckBox(groupBox, IDC_GROUP_TOTALS, "Show Group Totals"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(new wxStaticText(groupBox, wxID_ANY, "Group By:"), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(m_pGroup, 1, wxEXPAND);
    grid->Add(new wxCheckBox(groupBox, IDC_TABLE_OF_CONTENTS, "Table Of Contents"), 0,
              wxALIGN_CENTRE_VERTICAL);
    grouping->Add(grid, 0, wxEXPAND | wxALL, gap);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(orientation, 0, wxEXPAND | wxRIGHT, gap * 2);
    top->Add(checks, 1, wxALIGN_CENTRE_VERTICAL);

    auto* design = new wxButton(this, IDC_DESIGN, "Create Report and Design...");
    design->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreateAndDesign(); });
    auto* create = new wxButton(this, IDC_CREATE_AND_CLOSE, "Create Report and Close");
    create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreateAndClose(); });
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->AddStretchSpacer();
    for (wxButton* button : {design, create, close})
        bar->Add(button, 0, wxLEFT, gap);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(nameRow, 0, wxEXPAND | wxALL, gap * 2);
    column->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    column->Add(grouping, 0, wxEXPAND | wxALL, gap * 2);
    column->Add(m_fields.Create(this), 1, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    column->Add(bar, 0, wxEXPAND | wxALL, gap * 2);
    SetSizerAndFit(column);
    // The larger value wins separately for width and height: a fitted size of 500 by 400 becomes
    // 500 by 565. The result is both the opening size and the smallest one the user can drag to.
    SetMinSize(wxSize(std::max(GetSize().x, kSmallestWindow.x), std::max(GetSize().y, kSmallestWindow.y)));
    SetSize(GetMinSize());
    m_fields.Fill();
    // These two calls set the opening states of the buttons, the group check boxes and the sort
    // list. They look controls up with FindWindow, which gives null for a control not yet created,
    // so they stay after all the creation above.
    OnGroupChanged();
    OnNameChanged();
    CentreOnParent();
    m_pName->SetFocus();
}

// Uses the name from the last PullValues, not the text now in the control.
wxString CQuickReportDlg::ProjectPath() const {
    return generators::QuickReportPath(m_app.Core().GetReportsFolder(), m_strReportName);
}

// Tests only that some text is there, to switch the two create buttons. Whether the name is
// acceptable is decided in ConfirmName, when one of them is pressed.
void CQuickReportDlg::OnNameChanged() {
    const bool named = !m_pName->GetValue().empty();
    FindWindow(IDC_DESIGN)->Enable(named);
    FindWindow(IDC_CREATE_AND_CLOSE)->Enable(named);
}

// Adjusts the controls that depend on the grouping. An entry with an empty display text counts as
// no grouping, the same as no selection. The two group check boxes keep their ticks while
// disabled, and PullValues ignores them in that state.
void CQuickReportDlg::OnGroupChanged() {
    const generators::QuickReportEntry* group = SelectedEntry(*m_pGroup, m_groupEntries);
    const bool grouped = group && !group->display.empty();
    FindWindow(IDC_GROUP_TOTALS)->Enable(grouped);
    FindWindow(IDC_TABLE_OF_CONTENTS)->Enable(grouped);
    if (!grouped) {
        m_pSort->Enable(true);
        return;
    }
    // The sort list follows the group when it has the same entry; otherwise the build sorts by
    // the group anyway and the list stays free.
    const int sortEntry = m_pSort->FindString(group->display, true);
    if (sortEntry != wxNOT_FOUND) {
        // The sort list is set to the group's entry and locked there. PullValues still reads it,
        // as SelectedEntry does not look at the enabled state.
        m_pSort->SetSelection(sortEntry);
        m_pSort->Enable(false);
    }
}

void CQuickReportDlg::PullValues() {
    m_strReportName = m_pName->GetValue();
    // A disabled check box reads as not ticked, so group totals and a table of contents are not
    // requested for a report without grouping.
    const auto checked = [this](int id) {
        const auto* check = static_cast<wxCheckBox*>(FindWindow(id));
        return check->IsEnabled() && check->GetValue();
    };
    // Starting from empty choices matters because the dialog stays open after designing: a sort or
    // group that is no longer selected must not survive from the earlier click.
    m_choices = {};
    m_choices.landscape = m_pLandscape->GetValue();
    m_choices.showTotals = checked(IDC_SHOW_TOTALS);
    m_choices.showImage = checked(IDC_SHOW_IMAGE);
    m_choices.groupTotals = checked(IDC_GROUP_TOTALS);
    m_choices.tableOfContents = checked(IDC_TABLE_OF_CONTENTS);
    if (const generators::QuickReportEntry* sort = SelectedEntry(*m_pSort, m_sortEntries))
        m_choices.sortOrder = sort->text;
    if (const generators::QuickReportEntry* group = SelectedEntry(*m_pGroup, m_groupEntries)) {
        m_choices.groupBy = group->text;
        m_choices.groupSortOrder = group->sortOrder;
    }
}

// Answers whether the build may go ahead with the pulled name. A refused name is reported and ends
// the check before the disk is looked at; for an existing file the user has to agree to the
// replacement, and any answer but Yes returns false.
bool CQuickReportDlg::ConfirmName() {
    const wxString refusal = generators::CheckReportName(m_strReportName);
    if (!refusal.empty()) {
        AfxMessageBox(refusal, MB_ICONEXCLAMATION);
        return false;
    }
    if (wxFileName::FileExists(ProjectPath()) &&
        AfxMessageBox("The report \"" + m_strReportName +
                          ".lst\" already exists.\nDo you want to replace it?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return true;
}

// Pulls the values itself so that it also works when called on its own. OnCreateAndClose has
// pulled them before, because ConfirmName needs the name earlier.
int CQuickReportDlg::OpenJobAndBuildProject() {
    PullValues();
    return m_job->OpenJobAndBuildProject(ProjectPath(), m_choices, m_fields.ChosenFields());
}

void CQuickReportDlg::OnCreateAndClose() {
    ui::WaitCursor wait;
    PullValues();
    // A refused name or a declined replacement leaves the dialog open, with nothing stored or
    // built, so that the user can enter another name.
    if (!ConfirmName())
        return;
    m_fields.StoreChosenFields();
    // The build shows its own messages; the dialog closes whatever its result.
    OpenJobAndBuildProject();
    EndDialog();
}

// Goes through the same checks as OnCreateAndClose but leaves the dialog open after the designer
// call, so the choices can be changed and used again.
void CQuickReportDlg::OnCreateAndDesign() {
    ui::WaitCursor wait;
    PullValues();
    if (!ConfirmName())
        return;
    m_fields.StoreChosenFields();
    m_job->Design(this, ProjectPath(), m_choices, m_fields.ChosenFields());
}

// Unlike the create buttons, this does not call StoreChosenFields, so the rows are not written
// back to the column set here.
void CQuickReportDlg::OnClose() {
    EndDialog();
}

// A modal run ends with wxID_CANCEL even after a report was created, so the caller cannot tell the
// two cases apart by the result. A dialog that is not modal is hidden and its object remains.
void CQuickReportDlg::EndDialog() {
    // The threads of the designer's preview and of its drill-downs end before the dialog does.
    m_job->Close();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}
