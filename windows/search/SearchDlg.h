#pragma once
// CSearchDlg: "Search for Text", the modeless search of the items by a line of text in the
// search language, over all text fields or the checked columns of the scope list. It lists the
// found items (copies, owned by the result list), sorts them by a column, goes to one of them
// in the main window, prints the list as it stands and runs a list report or labels over all
// of them. At most one exists: the
// main window's Find command makes it or raises it, and it deletes itself when it closes.
#include <functional>
#include <wx/dialog.h>

class CCollectApp;
class CItemLst;
class wxButton;
class wxCheckListBox;
class wxComboBox;
class wxListEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// The report runs that "Run..." hands the result list to, each with the chosen project file.
struct SearchResultReports {
    // A list project over every row of the results.
    std::function<void(const wxString& project, CItemLst& results)> runReportOnItems;
    // A label project (".lbl") over every row of the results.
    std::function<void(const wxString& project, CItemLst& results)> printLabels;
};

class CSearchDlg : public wxDialog {
public:
    static constexpr int IDD = 5003;
    enum : int {
        IDC_FIND = 1267,
        IDC_FIND_TEXT = 1268,
        IDC_RESULTS = 1269,
        IDC_GOTO_RECORD = 1117,
        IDC_RUN = 1118,
        IDC_PRINT = 1116,
        IDC_SCOPE = 1238,
        IDC_ALL_FIELDS = 1420,
        IDC_CHECKED_COLUMNS = 1422,
        IDC_REPORT_COMBO = 1644,
        IDC_COUNT = 1763,
    };
    // The list type whose columns and sort state the result list shows.
    static constexpr int kListType = 8;

    // `onClosed` runs when the dialog goes (the main window forgets it).
    CSearchDlg(CCollectApp& app, wxWindow* owner, std::function<void()> onClosed,
               SearchResultReports reports = {});
    ~CSearchDlg() override;

    void OnFind();
    void OnChangeFindText();
    void OnSelChangeScopeList();
    void OnGoToRecord();
    void OnRun();
    // The result list, its columns as on screen, to the printer the user chooses.
    void OnPrint();
    void SortResults(int column, bool makeSortColumn);
    void UpdateResultButtons();

    CItemLst& GetResultList() const;

private:
    void CreateControls();
    void FillScopeList();
    void FillReportCombo();
    // Saves the placement, tells the main window and goes.
    void CloseDialog();

    CCollectApp& m_app;
    std::function<void()> m_onClosed;
    SearchResultReports m_reportRuns;
    wxTextCtrl* m_findText = nullptr;
    wxButton* m_find = nullptr;
    wxRadioButton* m_allFields = nullptr;
    wxRadioButton* m_checkedColumns = nullptr;
    wxCheckListBox* m_scope = nullptr;
    wxStaticText* m_count = nullptr;
    CItemLst* m_results = nullptr;
    wxButton* m_goToRecord = nullptr;
    wxButton* m_run = nullptr;
    wxButton* m_print = nullptr;
    wxComboBox* m_reports = nullptr;
    // The scope table's row of each scope list entry.
    std::vector<size_t> m_scopeRows;
};
