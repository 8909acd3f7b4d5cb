#pragma once
// The parameter dialogs of the date-based reports: "Report Between Dates..." asks for a date
// field, a range and a report; "Asset Audit Due..." asks how long ago the last audit may be and
// which report lists the items due. After OK the caller reads the members.
#include "document/doc/CollectDoc.h"
#include "platform/ole/OleDateTime.h"

#include <wx/dialog.h>

class CCollectApp;
class CCoinCollObject;
class wxComboBox;
class wxDatePickerCtrl;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CReportDateRangeDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_ASSET_REPORT = 1740,
        IDC_NOTEBOOK_REPORT = 1742,
        IDC_NOTEBOOK_TYPE = 1741,
        IDC_DATE_FIELD = 1720,
        IDC_SHOW_ALL = 1715,
        IDC_THIS_YEAR = 1716,
        IDC_THIS_MONTH = 1717,
        IDC_BETWEEN_DATES = 1718,
        IDC_START_DATE = 1360,
        IDC_END_DATE = 1361,
        IDC_REPORTS_BUTTON = 1722,
        IDC_REPORT = 1721,
        IDC_PROJECT = 1723,
    };

    CReportDateRangeDlg(CCollectApp& app, wxWindow* parent);

    // The handlers the controls reach (also called by the tests' clicks).
    void OnReportKind(int kind);
    void OnDateFieldChanged();
    void OnReportChanged();
    void OnNotebookTypeChanged();
    void OnReportsButton();
    void OnOK();

    wxComboBox* DateFieldCombo() const { return m_dateFields; }
    wxComboBox* ReportCombo() const { return m_reports; }
    wxComboBox* TypeCombo() const { return m_types; }

    COleDateTime m_startDate;
    COleDateTime m_endDate;
    int m_nRangeButton = IDC_SHOW_ALL;
    int m_nReportKind = IDC_ASSET_REPORT;
    wxString m_strProject;
    wxString m_strNotebookType;
    const ReportDateField* m_pDateField = nullptr;

private:
    void CreateControls();
    void FillDateFields(bool notebook, int kind);
    void FillReports(bool notebook);
    void UpdateOK();
    void ShowProject(const wxString& project);

    CCollectApp& m_app;
    wxRadioButton* m_assetKind = nullptr;
    wxRadioButton* m_notebookKind = nullptr;
    wxComboBox* m_types = nullptr;
    wxComboBox* m_dateFields = nullptr;
    wxRadioButton* m_ranges[4] = {};
    wxDatePickerCtrl* m_start = nullptr;
    wxDatePickerCtrl* m_end = nullptr;
    wxComboBox* m_reports = nullptr;
    wxStaticText* m_project = nullptr;
    wxWindow* m_ok = nullptr;
};

class CReportDueDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_DAYS = 1037,
        IDC_YEARS = 1744,
        IDC_BY_YEARS = 1748,
        IDC_BY_DAYS = 1749,
        IDC_PROJECT = 1745,
        IDC_REPORTS_BUTTON = 1746,
        IDC_REPORT = 1747,
    };

    // Without a node the dialog keeps its own caption. The reports to choose from are found
    // through the application.
    CReportDueDlg(CCollectApp& app, CCoinCollObject* node, wxWindow* parent = nullptr);

    void OnReportChanged();
    void OnReportsButton();
    void OnOK();

    wxComboBox* ReportCombo() const { return m_reports; }

    CCollectApp& m_app;
    CCoinCollObject* m_pNode;
    wxString m_strProject;
    COleDateTime m_startDate;
    COleDateTime m_endDate; // the moment of construction, the cut-off after OK
    int m_nDays = 90;
    int m_nYears = 1;
    const ReportDateField* m_pDateField = nullptr;

private:
    void CreateControls();
    void UpdateOK();

    wxTextCtrl* m_days = nullptr;
    wxTextCtrl* m_years = nullptr;
    wxRadioButton* m_byYears = nullptr;
    wxRadioButton* m_byDays = nullptr;
    wxComboBox* m_reports = nullptr;
    wxStaticText* m_project = nullptr;
    wxWindow* m_ok = nullptr;
};
