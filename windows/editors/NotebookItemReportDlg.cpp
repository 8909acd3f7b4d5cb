/*
 * Lets the user pick one of four date options and turns the choice into a start and an end date.
 * The two public dates serve both ways: Prepare loads them into the pickers, and OnOK replaces
 * them with the range that notebook_rules works out. Cancel leaves them and m_nOption as they
 * were.
 */
#include "windows/editors/NotebookItemReportDlg.h"

#include "widgets/controls/DateTimeCtrlEx.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

CNotebookItemReportDlg::CNotebookItemReportDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString()), m_startDate(COleDateTime::GetCurrentTime()),
      m_endDate(COleDateTime::GetCurrentTime()) {}

// The caption is also kept, because Prepare sets it again once the controls are built.
void CNotebookItemReportDlg::SetTitle(const wxString& title) {
    m_caption = title;
    wxDialog::SetTitle(title);
}

void CNotebookItemReportDlg::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const struct {
        int id;
        const char* label;
    } options[] = {{IDC_SHOW_ALL, "Show All"},
                   {IDC_THIS_YEAR, "This Year"},
                   {IDC_THIS_MONTH, "This Month"},
                   {IDC_BETWEEN_DATES, "Show Items using the following dates:"}};
    for (const auto& option : options) {
        auto* button = new wxRadioButton(this, option.id, option.label, wxDefaultPosition, wxDefaultSize,
                                         option.id == IDC_SHOW_ALL ? wxRB_GROUP : 0);
        outer->Add(button, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
    }
    auto* dates = new wxFlexGridSizer(2, FromDIP(6), FromDIP(8));
    m_start = new CDateTimeCtrlEx;
    m_start->Create(0, wxRect(wxDefaultPosition, wxDefaultSize), this, IDC_START_DATE);
    m_end = new CDateTimeCtrlEx;
    m_end->Create(0, wxRect(wxDefaultPosition, wxDefaultSize), this, IDC_END_DATE);
    dates->Add(new wxStaticText(this, wxID_ANY, "Start Date:"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(m_start, 0);
    dates->Add(new wxStaticText(this, wxID_ANY, "End Date:"), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(m_end, 0);
    outer->Add(dates, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(24));
    outer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(outer);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CNotebookItemReportDlg::Prepare() {
    CreateControls();
    if (auto* showAll = dynamic_cast<wxRadioButton*>(FindWindow(IDC_SHOW_ALL)))
        showAll->SetValue(true);
    m_start->SetDateTime(m_startDate);
    m_end->SetDateTime(m_endDate);
    wxDialog::SetTitle(m_caption);
    // The dialog borrows the icons of the top-level window it belongs to; without a parent it
    // keeps the default ones.
    if (wxWindow* top = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr)
        if (auto* frame = dynamic_cast<wxTopLevelWindow*>(top))
            SetIcons(frame->GetIcons());
}

int CNotebookItemReportDlg::DoModal() {
    Prepare();
    CentreOnParent();
    return ShowModal();
}

void CNotebookItemReportDlg::OnOK() {
    const COleDateTime start = m_start->GetDate();
    const COleDateTime end = m_end->GetDate();
    // Both pickers must hold a valid date whichever option is checked; otherwise the dialog stays
    // open and nothing is changed.
    if (!start.IsValid() || !end.IsValid())
        return;
    m_nOption = IDC_SHOW_ALL;
    for (int id : {IDC_SHOW_ALL, IDC_THIS_YEAR, IDC_THIS_MONTH, IDC_BETWEEN_DATES})
        if (auto* option = dynamic_cast<wxRadioButton*>(FindWindow(id)); option && option->GetValue())
            m_nOption = id;
    // The button ids are the option values of notebook_rules, so the checked id goes in unchanged.
    // With "This Year" checked, m_nOption is IDC_THIS_YEAR and the returned range replaces both
    // dates.
    const notebook_rules::DateRange range = notebook_rules::ReportRange(m_nOption, start, end);
    m_startDate = range.start;
    m_endDate = range.end;
    EndModal(wxID_OK);
}
