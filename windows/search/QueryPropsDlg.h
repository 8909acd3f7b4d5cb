#pragma once
// CQueryPropsDlg: "Query Properties", the name and the SQL text of one saved query. OK can be
// pressed only while a name is entered; the name holds at most 50 characters. The caller reads
// the two texts back after OK; the dialog writes nothing to the data file.
#include <wx/dialog.h>

class CDataExchange;
class CQuery;
class wxItemContainer;

class CQueryPropsDlg : public wxDialog {
public:
    static constexpr int IDD = 447;
    enum : int { IDC_NAME = 1234, IDC_SQL = 1423 };
    static constexpr int kNameChars = 50;

    CQueryPropsDlg(const wxString& name, const wxString& sql, wxWindow* parent);

    // Builds the controls and fills them (DoModal runs it first).
    bool OnInitDialog();
    int DoModal();
    void DoDataExchange(CDataExchange* pDX);
    // What the buttons and the typing reach.
    void OnOK();
    void OnChangeName();

    const wxString& GetQueryName() const { return m_strName; }
    const wxString& GetQuerySQL() const { return m_strSQL; }

private:
    void CreateControls();

    wxString m_strName;
    wxString m_strSQL;
    bool m_initialised = false;
};

namespace search {

// The saved queries into a combo box: each one's name as text and a query node (name, SQL,
// ID) as its data, which the box deletes with the entry; no placeholder. False after a reported
// error.
bool FillSavedQueryCombo(wxItemContainer& combo);
// The query node of a combo entry filled so; null for another entry.
const CQuery* GetComboQueryNode(const wxItemContainer& combo, unsigned int index);

// The saved-query record's properties dialog (CQueryDisplaySet::PropertiesDialog): the dialog
// over the name and the SQL text, under the program's top window; after OK both hold what the
// user entered. False when the user cancelled.
bool EditQueryProperties(wxString& name, wxString& sql);

} // namespace search
