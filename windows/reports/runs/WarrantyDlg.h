#pragma once
// CWarrantyDlg: the items whose warranty or service agreement (WarrantyExpire) ends between two
// dates, both included, in every location. The list sorts by any column, goes to an item in the
// main window, prints itself, and runs a report project over its rows.
#include "platform/ole/OleDateTime.h"
#include "document/reports/runs/ListReportRuns.h"

#include <functional>
#include <wx/dialog.h>

class CCollectApp;
class CWarrantyRows;
class wxButton;
class wxDatePickerCtrl;

class CWarrantyDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_CHECK = 1259,
        IDC_RESULTS = 1238,
        IDC_BEGIN_DATE = 1360,
        IDC_END_DATE = 1361,
        IDC_GOTO_RECORD = 1438,
        IDC_RUN_REPORT = 1439,
        IDC_PRINT = 1116,
    };
    static constexpr int kListType = 5;
    static constexpr const char* kPlacementSection = "WarrantyDlg";

    // The report over the listed items (the main window's run of a chosen list project).
    using ReportRunner = std::function<void(IReportItemRows& rows, const wxString& title)>;
    CWarrantyDlg(CCollectApp& app, wxWindow* parent, ReportRunner runReport);
    ~CWarrantyDlg() override;

    void OnCheck();
    void OnGoToRecord();
    void OnRunReport();
    void OnPrint();
    void OnClose();
    void SortByColumn(int column);
    // "Go to record" and "Run Report using Results..." follow the rows and the selection.
    void UpdateButtons();

    // The result rows with their item copies (a row without one is "No Items Found").
    IReportItemRows& Results();
    // The date literal of the statement: "#month/day/year#" without leading zeros.
    static wxString DateLiteral(const COleDateTime& date);
    // The statement of the check between two dates.
    static wxString CheckSQL(CCollectApp& app, const COleDateTime& begin, const COleDateTime& end);

private:
    void CreateControls();
    COleDateTime Picked(const wxDatePickerCtrl& picker) const;

    CCollectApp& m_app;
    ReportRunner m_runReport;
    CWarrantyRows* m_results = nullptr;
    wxDatePickerCtrl* m_begin = nullptr;
    wxDatePickerCtrl* m_end = nullptr;
    wxButton* m_goTo = nullptr;
    wxButton* m_runReportButton = nullptr;
};

// Tools > Check Svc. Agreements/Warranties: the dialog, modal.
void ShowWarrantyDialog(CCollectApp& app, wxWindow* parent, CWarrantyDlg::ReportRunner runReport);
