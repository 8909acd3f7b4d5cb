#pragma once
// CNotebookItemReportDlg: asks for the date range of a report on notebook entries: everything,
// this year, this month, or the picked dates. After OK the start and end dates hold the range
// of the checked option.
#include "windows/editors/model/NotebookEntryRules.h"
#include "platform/ole/OleDateTime.h"

#include <wx/dialog.h>

class CDateTimeCtrlEx;

class CNotebookItemReportDlg : public wxDialog {
public:
    enum : int {
        IDC_SHOW_ALL = notebook_rules::kShowAll,
        IDC_THIS_YEAR = notebook_rules::kThisYear,
        IDC_THIS_MONTH = notebook_rules::kThisMonth,
        IDC_BETWEEN_DATES = notebook_rules::kBetweenDates,
        IDC_START_DATE = 1360,
        IDC_END_DATE = 1361,
    };
    // The captions the report commands pass.
    static constexpr unsigned int IDS_NOTEBOOK_REPORT = 460;
    static constexpr unsigned int IDS_UNCOMPLETED_TASKS = 314;
    static constexpr unsigned int IDS_COMPLETED_TASKS = 315;
    static constexpr unsigned int IDS_STATUS_CHANGES = 485;

    // Both dates start as now.
    explicit CNotebookItemReportDlg(wxWindow* parent = nullptr);

    // The caption; empty unless set.
    void SetTitle(const wxString& title) override;
    // Builds the controls ("Show All" checked); DoModal runs it first.
    void Prepare();
    int DoModal();
    void OnOK();

    COleDateTime m_startDate;
    COleDateTime m_endDate;
    // The checked option's id after OK, 0 before.
    int m_nOption = 0;

private:
    void CreateControls();

    wxString m_caption;
    CDateTimeCtrlEx* m_start = nullptr;
    CDateTimeCtrlEx* m_end = nullptr;
};
