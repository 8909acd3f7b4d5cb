#pragma once
// The depreciation report dialog: the period (a fiscal year or a month ending on a date for
// which schedules are stored), the report project (a built-in one in one of two variants, or a
// project file of the user's choice) and whether the report covers all items or the selected
// node's. On OK the caller hands the choice to the report runs.
#include "domain/depreciation/DepreciationReportRun.h"

#include <wx/dialog.h>

class CCoinCollObject;
class CCollectApp;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxStaticText;

class CDepreciationReportDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_YEAR_END = 1122,
        IDC_MONTH_END = 1123,
        IDC_REPORT_LIST = 1162,
        IDC_USE_ALL_ITEMS = 1525,
        IDC_YEAR_KIND = 1579,
        IDC_MONTH_KIND = 1580,
        IDC_FROM_LIST = 1659,
        IDC_FROM_FILE = 1660,
        IDC_CHOOSE_FILE = 1661,
        IDC_FILE_PATH = 1662,
        IDC_VARIANT = 1666,
    };

    // The end dates are read from the application's data file; the file chooser starts in its
    // reports folder.
    CDepreciationReportDlg(CCollectApp& app, wxWindow* parent);

    // ---- The choice, after OK ----
    const wxString& GetYearEndText() const { return m_yearEndText; }
    const wxString& GetMonthEndText() const { return m_monthEndText; }
    bool IsMonthly() const { return m_monthly; }
    const wxString& GetReportFileName() const { return m_reportFileName; }
    bool UseAllItems() const { return m_useAll; }
    bool IsVariant() const { return m_variant; }
    // The request for the report runs: the period parsed from its fixed "mm/dd/yyyy" text.
    depreciation_runs::DepreciationReportRequest MakeRequest(CCoinCollObject* node) const;

    // The controls, for the tests.
    wxComboBox* GetYearCombo() const { return m_yearEnd; }
    wxComboBox* GetMonthCombo() const { return m_monthEnd; }
    wxComboBox* GetReportList() const { return m_reportList; }
    wxCheckBox* GetVariantBox() const { return m_variantBox; }
    wxRadioButton* GetMonthKind() const { return m_monthKind; }
    wxRadioButton* GetFromFile() const { return m_fromFile; }
    wxButton* GetChooseFileButton() const { return m_chooseFile; }
    wxStaticText* GetFilePath() const { return m_filePath; }

private:
    CCollectApp& m_app;
    void CreateControls();
    // Fills a period combo with the stored end dates, or "No Assets w/ Depreciation Data"
    // (and disables it) when there are none.
    void FillEndDateCombo(wxComboBox* combo, bool monthly);
    // Refills the report list for the variant and the period kind, keeping the selected position.
    void FillReportList(bool monthly);
    void UpdateOkButton();
    void OnChooseFile();
    void OnKindOrVariant();
    void OnOK();

    wxString m_yearEndText, m_monthEndText, m_reportFileName;
    bool m_monthly = false, m_useAll = false, m_variant = false;
    std::vector<wxString> m_reportFiles; // item data of the report list, by position

    wxComboBox* m_yearEnd = nullptr;
    wxComboBox* m_monthEnd = nullptr;
    wxRadioButton* m_yearKind = nullptr;
    wxRadioButton* m_monthKind = nullptr;
    wxComboBox* m_reportList = nullptr;
    wxCheckBox* m_variantBox = nullptr;
    wxRadioButton* m_fromList = nullptr;
    wxRadioButton* m_fromFile = nullptr;
    wxButton* m_chooseFile = nullptr;
    wxStaticText* m_filePath = nullptr;
    wxCheckBox* m_useAllBox = nullptr;
};

// Menu command 32835 "&Reporting > &Depreciation Report Using...": the dialog, and on OK the
// chosen report printed by the registered runner over all items or over `node`. Nothing to run
// while no runner is registered (the command is then greyed).
void RunDepreciationReport(CCollectApp& app, wxWindow* parent, CCoinCollObject* node);
