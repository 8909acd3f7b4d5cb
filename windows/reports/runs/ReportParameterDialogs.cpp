/*
 * Asks which report project to print and for which dates, in two dialogs: one for a chosen date
 * field and range, one for audits that are due. The constructors build and fill the controls, and
 * the change handlers then keep the project, its label and the OK button in step with the boxes.
 * The project comes from the report box or from a file chooser; whichever acted last sets
 * m_strProject. OnOK turns the controls into the start date, end date and date field that the
 * caller reads after the dialog closes.
 */
#include "windows/reports/runs/ReportParameterDialogs.h"

#include "document/app/CollectApp.h"
#include "domain/navigation/CoinCollObject.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DialogIcons.h"
#include "document/reports/runs/ReportDateFields.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

using namespace report_dates;

// COleDateTime counts months from 1 and wxDateTime::Month from 0, so March goes from 3 to 2. The
// time of day is dropped. An invalid date becomes the current moment, so the picker gets a date it
// can show.
wxDateTime ToWx(const COleDateTime& date) {
    if (!date.IsValid())
        return wxDateTime::Now();
    return wxDateTime(wxDateTime::wxDateTime_t(date.GetDay()), wxDateTime::Month(date.GetMonth() - 1),
                      date.GetYear());
}

// The reverse of ToWx: month 2 becomes 3 for March, and the time is set to midnight. The date has
// to be valid, which OnOK checks before calling.
COleDateTime FromWx(const wxDateTime& date) {
    return COleDateTime(date.GetYear(), int(date.GetMonth()) + 1, date.GetDay(), 0, 0, 0);
}

// A combo of entries whose client data is a descriptor or a project file; the project texts
// live as long as the combo (they are kept in the dialog's own list).
void FillProjects(wxComboBox& combo, const std::vector<ReportEntry>& entries) {
    // Clear also deletes the client data objects of the old entries, because the control owns
    // them.
    combo.Clear();
    // The project is attached to the entry and not looked up by position: the boxes are sorted, so
    // an index in the box need not match one in entries.
    for (const ReportEntry& entry : entries)
        combo.Append(entry.first, new wxStringClientData(entry.second));
}

// The entry a box's text names (in any case); wxNOT_FOUND for a text that names none.
int NamedEntry(const wxComboBox& combo) {
    // Goes by the text and not by GetSelection, since the user may have typed over the chosen
    // entry.
    return combo.FindString(combo.GetValue(), false);
}

// The boxes take typed text too: a text that names an entry chooses it.
void ChooseTypedEntry(wxComboBox& combo) {
    // Selecting replaces the typed text with the entry's own spelling. An entry that is already
    // selected is left alone, so the text is not set again for nothing.
    const int named = NamedEntry(combo);
    if (named != wxNOT_FOUND && named != combo.GetSelection())
        combo.SetSelection(named);
}

// Gives an empty string when the text names no entry, which the change handlers store as "no
// project".
wxString ProjectOf(const wxComboBox& combo) {
    const int selection = NamedEntry(combo);
    if (selection == wxNOT_FOUND)
        return {};
    auto* data = dynamic_cast<wxStringClientData*>(combo.GetClientObject(unsigned(selection)));
    return data ? data->GetData() : wxString();
}

// "Reports...": a list project, or empty. One of the report folder is kept by its name (as the
// report combo's entries are); one chosen elsewhere keeps its folder, so that the run prints the
// chosen file and not a same-named one of the report folder.
wxString ChooseProjectFile(CCollectApp& app) {
    ui::FileChoice choice;
    choice.open = true;
    choice.defaultFolder = app.GetReportsFolder();
    choice.defaultName = "*.lst";
    choice.filter = "Stowly Report Files (*.lst)|*.lst";
    wxString path;
    // Cancelling gives an empty result, which the callers take as "keep the present project".
    if (!ui::UserInterface().ChooseFile(choice, path) || path.empty())
        return {};
    // Both paths are made absolute so that a relative report folder still compares equal. With the
    // report folder C:\Reports, C:\Reports\Audit.lst is returned as Audit.lst, while
    // D:\Old\Audit.lst and C:\Reports\Old\Audit.lst keep their full paths.
    wxFileName chosen(path);
    chosen.MakeAbsolute();
    // DirName reads the whole string as a folder; the plain constructor would take its last part
    // for a file name.
    wxFileName folder = wxFileName::DirName(app.GetReportsFolder());
    folder.MakeAbsolute();
    if (chosen.GetPath() == folder.GetPath())
        return chosen.GetFullName();
    return chosen.GetFullPath();
}

} // namespace

// ---- Report Between Dates ----

CReportDateRangeDlg::CReportDateRangeDlg(CCollectApp& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Run Report using selected Date Field and Date Range"),
      m_startDate(COleDateTime::GetCurrentTime()), m_endDate(double(COleDateTime::GetCurrentTime()) + 30),
      m_app(app) {
    // The date pickers are created from m_startDate and m_endDate, so both are set in the
    // initializer list first. A COleDateTime counts in days as a double, so + 30 opens the range
    // from 1 March to 31 March, for example.
    CreateControls();
    // Opening: an item report over all dates; the notebook types wait for their kind.
    m_assetKind->SetValue(true);
    m_ranges[0]->SetValue(true);
    std::vector<wxString> types;
    NotebookTypes(m_app.GetDatabase(), types);
    for (const wxString& type : types)
        m_types->Append(type);
    // Setting a radio button from code sends no event, so the first filling of the lists and the
    // disabling of the type box are done by this direct call.
    OnReportKind(IDC_ASSET_REPORT);
    ui::TakeParentIcons(*this);
}

void CReportDateRangeDlg::CreateControls() {
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;

    auto* kind = new wxStaticBoxSizer(wxVERTICAL, this, "Report Type");
    // wxRB_GROUP begins a new group, which the Notebook Items button below joins by being created
    // without the flag.
    m_assetKind = new wxRadioButton(kind->GetStaticBox(), IDC_ASSET_REPORT, "Asset Report", wxDefaultPosition,
                                    wxDefaultSize, wxRB_GROUP);
    kind->Add(m_assetKind, 0, wxALL, gap / 2);
    auto* notebookRow = new wxBoxSizer(wxHORIZONTAL);
    m_notebookKind = new wxRadioButton(kind->GetStaticBox(), IDC_NOTEBOOK_REPORT, "Notebook Items");
    notebookRow->Add(m_notebookKind, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    notebookRow->Add(new wxStaticText(kind->GetStaticBox(), wxID_ANY, "Type:"), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, gap / 2);
    m_types = new wxComboBox(kind->GetStaticBox(), IDC_NOTEBOOK_TYPE, wxString(), wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(79, -1)), 0, nullptr,
                             wxCB_DROPDOWN | wxCB_SORT);
    notebookRow->Add(m_types, 1, wxALIGN_CENTER_VERTICAL);
    kind->Add(notebookRow, 0, wxEXPAND | wxALL, gap / 2);
    left->Add(kind, 0, wxEXPAND | wxALL, gap);

    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    fieldRow->Add(new wxStaticText(this, wxID_ANY, "Date Field:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    m_dateFields = new wxComboBox(this, IDC_DATE_FIELD, wxString(), wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(89, -1)), 0, nullptr,
                                  wxCB_DROPDOWN | wxCB_SORT);
    fieldRow->Add(m_dateFields, 1);
    left->Add(fieldRow, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);

    const char* rangeTexts[] = {"Show All", "This Year", "This Month",
                                "Show Items using the following dates:"};
    // The ids run on from IDC_SHOW_ALL in the order of the texts, so "This Month" (i = 2) is
    // IDC_SHOW_ALL + 2. OnOK calculates the chosen id the same way, so texts and ids have to stay
    // in step. The first button begins a group of its own; without that, choosing a range would
    // clear the report type.
    for (int i = 0; i < 4; ++i) {
        m_ranges[i] = new wxRadioButton(this, IDC_SHOW_ALL + i, rangeTexts[i], wxDefaultPosition,
                                        wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        left->Add(m_ranges[i], 0, wxLEFT | wxTOP, gap * 2);
    }
    // The grid fills row by row: the two headings go in first, then the pickers beneath them.
    auto* dates = new wxFlexGridSizer(2, 2, gap / 2, gap * 2);
    dates->Add(new wxStaticText(this, wxID_ANY, "Start Date:"));
    dates->Add(new wxStaticText(this, wxID_ANY, "End Date:"));
    m_start = new wxDatePickerCtrl(this, IDC_START_DATE, ToWx(m_startDate), wxDefaultPosition, wxDefaultSize,
                                   wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    m_end = new wxDatePickerCtrl(this, IDC_END_DATE, ToWx(m_endDate), wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    dates->Add(m_start);
    dates->Add(m_end);
    left->Add(dates, 0, wxLEFT | wxTOP, gap * 4);

    auto* output = new wxStaticBoxSizer(wxVERTICAL, this, "Output Using Report");
    auto* reportRow = new wxBoxSizer(wxHORIZONTAL);
    auto* browse = new wxButton(output->GetStaticBox(), IDC_REPORTS_BUTTON, "Reports...");
    reportRow->Add(browse, 0, wxRIGHT, gap);
    m_reports = new wxComboBox(output->GetStaticBox(), IDC_REPORT, wxString(), wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(118, -1)), 0, nullptr,
                               wxCB_DROPDOWN | wxCB_SORT);
    reportRow->Add(m_reports, 1);
    output->Add(reportRow, 0, wxEXPAND | wxALL, gap / 2);
    // wxST_NO_AUTORESIZE keeps the sunken field at its size when ShowProject puts in a shorter or
    // longer name.
    m_project =
        new wxStaticText(output->GetStaticBox(), IDC_PROJECT, wxString(), wxDefaultPosition,
                         ConvertDialogToPixels(wxSize(169, 12)), wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    output->Add(m_project, 0, wxEXPAND | wxALL, gap / 2);
    left->Add(output, 0, wxEXPAND | wxALL, gap * 2);
    outer->Add(left, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    m_ok = ok;
    buttons->Add(ok, 0, wxBOTTOM, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    outer->Add(buttons, 0, wxALL, gap * 2);
    SetSizerAndFit(outer);

    // The handlers are bound after the last control is built, because they reach across to others:
    // a change of report type refills the fields and reports and sets the state of m_ok.
    m_assetKind->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnReportKind(IDC_ASSET_REPORT); });
    m_notebookKind->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnReportKind(IDC_NOTEBOOK_REPORT); });
    m_dateFields->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnDateFieldChanged(); });
    m_reports->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnReportChanged(); });
    m_types->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnNotebookTypeChanged(); });
    // Typed text: the type is taken as typed; a field or report is chosen by its name.
    m_types->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_strNotebookType = m_types->GetValue(); });
    m_dateFields->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // The entry is selected first, so that the handler after it sees the box in its final
        // state.
        ChooseTypedEntry(*m_dateFields);
        OnDateFieldChanged();
    });
    m_reports->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        ChooseTypedEntry(*m_reports);
        OnReportChanged();
    });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReportsButton(); });
    // The handler does not call Skip, so wxDialog does not close by itself and OnOK can keep the
    // dialog open.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

// The kind matters only for notebook fields. The box stores bare pointers to the descriptors and
// does not own them, so they have to outlive the dialog, whose caller still reads m_pDateField.
// The const_cast is needed because client data is a plain void*; OnOK restores the const.
void CReportDateRangeDlg::FillDateFields(bool notebook, int kind) {
    m_dateFields->Clear();
    const std::vector<DateFieldEntry> entries =
        notebook ? NotebookDateFieldEntries(kind) : AssetDateFieldEntries(m_app);
    for (const DateFieldEntry& entry : entries)
        m_dateFields->Append(entry.text, const_cast<ReportDateField*>(entry.field));
}

void CReportDateRangeDlg::FillReports(bool notebook) {
    FillProjects(*m_reports, notebook ? HistoryReportEntries() : AssetReportEntries());
}

// Refilling both lists drops the earlier field and report, so OK goes off until both are chosen
// again. Notebook fields are listed for kind 0 until a notebook type is picked.
void CReportDateRangeDlg::OnReportKind(int kind) {
    const bool notebook = kind == IDC_NOTEBOOK_REPORT;
    m_nReportKind = kind;
    FillDateFields(notebook, 0);
    FillReports(notebook);
    m_types->Enable(notebook);
    UpdateOK();
}

// Tests the texts and not the selections, so a half-typed name turns OK off and completing it
// turns OK on again.
void CReportDateRangeDlg::UpdateOK() {
    m_ok->Enable(NamedEntry(*m_dateFields) != wxNOT_FOUND && NamedEntry(*m_reports) != wxNOT_FOUND);
}

// The member keeps the folder, if there is one, for the run; the label shows just the file name.
// D:\Old\Audit.lst is displayed as Audit.lst.
void CReportDateRangeDlg::ShowProject(const wxString& project) {
    m_strProject = project;
    m_project->SetLabel(wxFileName(project).GetFullName());
}

void CReportDateRangeDlg::OnDateFieldChanged() {
    UpdateOK();
}

// A text that names no report empties the project and its label as well.
void CReportDateRangeDlg::OnReportChanged() {
    ShowProject(ProjectOf(*m_reports));
    UpdateOK();
}

// Picks the report and the date fields that go with the notebook type. The fields are refilled
// even if the report stays as it is.
void CReportDateRangeDlg::OnNotebookTypeChanged() {
    m_strNotebookType = m_types->GetValue();
    const NotebookTypeChoice choice = ChoiceForNotebookType(m_strNotebookType);
    // The report changes only when one was chosen before.
    if (NamedEntry(*m_reports) != wxNOT_FOUND) {
        // Searches by title, in any case, because the box is sorted and gives no fixed position.
        // If the title is not listed, the present report stays.
        for (unsigned i = 0; i < m_reports->GetCount(); ++i)
            if (m_reports->GetString(i).IsSameAs(choice.reportTitle, false)) {
                m_reports->SetSelection(int(i));
                // SetSelection sends no event, so the project is brought up to date by hand.
                OnReportChanged();
                break;
            }
    }
    FillDateFields(true, choice.kind);
    // Index 0 is the first field in sorted order, not the first one NotebookDateFieldEntries
    // returned.
    if (choice.selectFirstField && m_dateFields->GetCount() > 0)
        m_dateFields->SetSelection(0);
    // The refilled field list may have lost its choice since OnReportChanged last set the button,
    // so it is set again.
    UpdateOK();
}

void CReportDateRangeDlg::OnReportsButton() {
    const wxString name = ChooseProjectFile(m_app);
    if (name.empty())
        return;
    // The report box keeps its text; the next change in that box replaces the project chosen here.
    ShowProject(name);
    UpdateOK();
}

void CReportDateRangeDlg::OnOK() {
    // A picker without a valid date keeps the dialog open, since FromWx needs a valid one.
    if (!m_start->GetValue().IsValid() || !m_end->GetValue().IsValid())
        return;
    m_startDate = FromWx(m_start->GetValue());
    m_endDate = FromWx(m_end->GetValue());
    // The four buttons are one radio group, so at most one of them sets the id.
    for (int i = 0; i < 4; ++i)
        if (m_ranges[i]->GetValue())
            m_nRangeButton = IDC_SHOW_ALL + i;
    // Comes after the pickers are read: it works on the two members together with the chosen
    // range, and reading the pickers later would overwrite them.
    ApplyRangeButton(m_nRangeButton, m_startDate, m_endDate);
    const int field = NamedEntry(*m_dateFields);
    if (field != wxNOT_FOUND)
        m_pDateField = static_cast<const ReportDateField*>(m_dateFields->GetClientData(unsigned(field)));
    EndModal(wxID_OK);
}

// ---- Asset Audit Due ----

CReportDueDlg::CReportDueDlg(CCollectApp& app, CCoinCollObject* node, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Asset Audit Due"), m_app(app), m_pNode(node),
      m_startDate(COleDateTime::GetCurrentTime()), m_endDate(COleDateTime::GetCurrentTime()) {
    // The controls come first: the day and year boxes take their opening numbers from the members,
    // and the lines below use the finished boxes.
    CreateControls();
    m_byDays->SetValue(true);
    FillProjects(*m_reports, AuditReportEntries());
    // Without a node the plain title given to wxDialog stays.
    if (m_pNode)
        SetTitle(FormatStringResource(2317, m_pNode->GetTitle()));
    // The first entry in sorted order is preselected. Selecting it sends no event, so
    // OnReportChanged is called to set the project and the label.
    if (m_reports->GetCount() > 0) {
        m_reports->SetSelection(0);
        OnReportChanged();
    }
    UpdateOK();
    m_days->SetFocus();
    ui::TakeParentIcons(*this);
}

void CReportDueDlg::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(new wxStaticText(this, wxID_ANY, "List the items whose last audit is older than:"), 0, wxALL,
               gap * 2);
    auto* grid = new wxFlexGridSizer(2, 3, gap, gap);
    // Begins the radio group that "By years" joins. Both number boxes stay enabled whichever
    // button is set.
    m_byDays = new wxRadioButton(this, IDC_BY_DAYS, "By days:", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_days = new wxTextCtrl(this, IDC_DAYS, wxString::Format("%d", m_nDays), wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(40, -1)));
    m_byYears = new wxRadioButton(this, IDC_BY_YEARS, "By years:");
    m_years = new wxTextCtrl(this, IDC_YEARS, wxString::Format("%d", m_nYears), wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(40, -1)));
    grid->Add(m_byDays, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_days);
    grid->Add(new wxStaticText(this, wxID_ANY, "days"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_byYears, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_years);
    grid->Add(new wxStaticText(this, wxID_ANY, "years"), 0, wxALIGN_CENTER_VERTICAL);
    outer->Add(grid, 0, wxLEFT | wxRIGHT, gap * 3);

    auto* output = new wxStaticBoxSizer(wxVERTICAL, this, "Output Using Report");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* browse = new wxButton(output->GetStaticBox(), IDC_REPORTS_BUTTON, "Reports...");
    row->Add(browse, 0, wxRIGHT, gap);
    m_reports = new wxComboBox(output->GetStaticBox(), IDC_REPORT, wxString(), wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(118, -1)), 0, nullptr,
                               wxCB_DROPDOWN | wxCB_SORT);
    row->Add(m_reports, 1);
    output->Add(row, 0, wxEXPAND | wxALL, gap / 2);
    m_project =
        new wxStaticText(output->GetStaticBox(), IDC_PROJECT, wxString(), wxDefaultPosition,
                         ConvertDialogToPixels(wxSize(169, 12)), wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    output->Add(m_project, 0, wxEXPAND | wxALL, gap / 2);
    outer->Add(output, 0, wxEXPAND | wxALL, gap * 2);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    m_ok = ok;
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    outer->Add(buttons, 0, wxEXPAND | wxALL, gap * 2);
    SetSizerAndFit(outer);

    // Bound after m_project and m_ok exist, since OnReportChanged writes to both of them.
    m_reports->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnReportChanged(); });
    m_reports->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        ChooseTypedEntry(*m_reports);
        OnReportChanged();
    });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReportsButton(); });
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

void CReportDueDlg::UpdateOK() {
    m_ok->Enable(NamedEntry(*m_reports) != wxNOT_FOUND);
}

// Typing a name that is not listed empties the project and turns OK off in the same step.
void CReportDueDlg::OnReportChanged() {
    m_strProject = ProjectOf(*m_reports);
    m_project->SetLabel(m_strProject);
    UpdateOK();
}

void CReportDueDlg::OnReportsButton() {
    const wxString name = ChooseProjectFile(m_app);
    // Cancelling the chooser leaves the project and its label as they were.
    if (name.empty())
        return;
    m_strProject = name;
    m_project->SetLabel(wxFileName(name).GetFullName());
}

void CReportDueDlg::OnOK() {
    long days = 0, years = 0;
    // Both boxes have to hold a whole number, even the one whose radio button is off. Spaces at
    // either end are trimmed first, so " 30 " is read as 30, while an empty box or "30d" fails,
    // sounds the bell and keeps the dialog open with no member changed.
    if (!m_days->GetValue().Trim().Trim(false).ToLong(&days) ||
        !m_years->GetValue().Trim().Trim(false).ToLong(&years)) {
        wxBell();
        return;
    }
    m_nDays = int(days);
    m_nYears = int(years);
    // The start is a null date because the question is "older than": the one limit worked out here
    // is the cut-off in m_endDate, from the days or the years as the radio button says.
    m_startDate = COleDateTime::Null();
    // m_endDate still holds the moment the dialog was made.
    m_endDate = AuditDueCutOff(m_endDate, m_byYears->GetValue(), m_nYears, m_nDays);
    // This dialog has no box for the date field; the audit date is set here so that callers find
    // the field in m_pDateField, as with the date range dialog.
    m_pDateField = &AuditDueDateField();
    EndModal(wxID_OK);
}
