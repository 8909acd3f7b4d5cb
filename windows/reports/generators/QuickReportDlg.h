#pragma once
// CQuickReportDlg, "Create Items Report": the quick report of the Reporting menu. The user names
// a new list project and picks its fields, a sort order or a grouping, the orientation, totals,
// group totals, a table of contents and pictures. "Create Report and Close" builds the project in
// the report folder; "Create Report and Design..." builds it and opens it in the designer, whose
// real-data preview and drill-downs print on the dialog's own job and threads.
#include "document/reports/generators/QuickReportJob.h"
#include "windows/reports/generators/PrintFieldPicker.h"

#include <memory>
#include <wx/dialog.h>

class CColumnsApp;
class CDataFileApp;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxTextCtrl;

class CQuickReportDlg : public wxDialog {
public:
    enum ControlId {
        IDC_SORT_BY = 1670,
        IDC_GROUP_BY = 1162,
        IDC_SELECTED_ONLY = 1246,
        IDC_DESIGN = 1313,
        IDC_PORTRAIT = 1314,
        IDC_LANDSCAPE = 1315,
        IDC_GROUP_TOTALS = 1316,
        IDC_TABLE_OF_CONTENTS = 1317,
        IDC_CREATE_AND_CLOSE = 1323,
        IDC_REPORT_NAME = 1669,
        IDC_SHOW_TOTALS = 2139,
        IDC_SHOW_IMAGE = 2141,
    };

    CQuickReportDlg(CDataFileApp& app, CColumnsApp& columns, int availableListType, int chosenListType,
                    wxWindow* parent);
    // Aborts and joins the threads of the preview and the drill-downs, and closes the job.
    ~CQuickReportDlg() override;

    // Opens the job and builds the project of the name; the build's result (< 0 failure).
    int OpenJobAndBuildProject();

    // The handlers, as a click reaches them.
    void OnNameChanged();
    void OnGroupChanged();
    void OnCreateAndClose();
    void OnCreateAndDesign();
    void OnClose();

    CPrintFieldPicker& Fields() { return m_fields; }
    generators::CQuickReportJob& ReportJob() { return *m_job; }
    // The project file of the name in the report folder.
    wxString ProjectPath() const;
    const generators::QuickReportExpressions& Expressions() const { return m_expressions; }

    // The choices, pulled from the controls before each build.
    wxString m_strReportName;
    generators::QuickReportChoices m_choices;

private:
    void CreateControls();
    void PullValues();
    // False when the name cannot be used or the user keeps an existing project of that name.
    bool ConfirmName();
    void EndDialog();

    CDataFileApp& m_app;
    CPrintFieldPicker m_fields;
    generators::QuickReportExpressions m_expressions;
    std::vector<generators::QuickReportEntry> m_sortEntries, m_groupEntries;
    std::unique_ptr<generators::CQuickReportJob> m_job;
    wxTextCtrl* m_pName = nullptr;
    wxComboBox* m_pSort = nullptr;
    wxComboBox* m_pGroup = nullptr;
    wxRadioButton* m_pLandscape = nullptr;
};
