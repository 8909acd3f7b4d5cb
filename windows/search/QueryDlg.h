#pragma once
// CQueryDlg: "Create a Query", up to eight criteria rows (field, operator, value) joined by the
// match mode, stored in the data file as a named query. Create stores it; Create and Execute
// stores it and shows its items in the View By list with its node selected. A name in use keeps
// the dialog open with the name selected.
#include <array>
#include <functional>
#include <wx/dialog.h>

class CDataFileApp;
class CValixMaskedEdit;
class wxButton;
class wxChoice;
class wxTextCtrl;

class CQueryDlg : public wxDialog {
public:
    static constexpr int IDD = 373;
    static constexpr int kRowCount = 8;
    enum : int { IDC_NAME = 1234, IDC_MATCH = 1122, IDC_CREATE = 1243, IDC_CREATE_AND_EXECUTE = 1116 };
    static constexpr std::array<int, kRowCount> kFieldIds = {1236, 1238, 1240, 1242, 1244, 1246, 1248, 1251};
    static constexpr std::array<int, kRowCount> kOperatorIds = {1253, 1254, 1256, 1255,
                                                                1237, 1257, 1258, 1259};
    static constexpr std::array<int, kRowCount> kValueIds = {1241, 1038, 1037, 1039, 1040, 1042, 1041, 1043};

    // What the main window does after a query was stored: show the View By view, and with
    // `execute` select the stored query's node (which runs it).
    using ShowStoredQuery = std::function<void(const wxString& name, bool execute)>;

    CQueryDlg(CDataFileApp& app, wxWindow* parent, ShowStoredQuery show);

    int DoModal() { return ShowModal(); }
    void OnSelChangeField(int row);
    void UpdateCreateButtons();
    wxString BuildQuerySQL() const;
    void OnCreate(bool execute);

private:
    void CreateControls();
    void FillFieldCombo(wxChoice& combo);
    void FillOperators(int row, bool text);
    struct Row {
        wxChoice* field = nullptr;
        wxChoice* op = nullptr;
        CValixMaskedEdit* value = nullptr;
    };

    CDataFileApp& m_app;
    ShowStoredQuery m_show;
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_match = nullptr;
    std::array<Row, kRowCount> m_rows;
    wxButton* m_create = nullptr;
    wxButton* m_createAndExecute = nullptr;
};
