#pragma once
// The modeless "Bar Code Lookup" dialog: a code scanned or typed into its edit is looked up on
// "Lookup" (also Enter, which a scanner sends after each code) in the column "Search In:" names;
// a match is shown or edited, a miss opens a new item with the code or creates one at once in
// the chosen location. The dialog stays open for the next scan; at most one is open.
#include "document/barcode/ScannedCodeLookup.h"

#include <memory>
#include <wx/dialog.h>

class CCollectApp;
class CLookupComboAdapter;
class wxButton;
class wxChoice;
class wxComboBox;
class wxRadioButton;
class wxTextCtrl;

namespace barcode {

class CBarCodeLookupDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_SCAN_CODE = 1445,
        IDC_SEARCH_IN = 1689,
        IDC_FOUND_DISPLAY = 1694,
        IDC_FOUND_EDIT = 1695,
        IDC_FOUND_NOTHING = 1696,
        IDC_CREATE_AND_EDIT = 1691,
        IDC_CREATE_SILENTLY = 1692,
        IDC_DO_NOTHING = 1693,
        IDC_LOCATION = 1697,
        IDC_DEPARTMENT = 1346,
    };
    static constexpr int kMaxCodeLength = 100;

    // Command 32845: raises the open dialog, else opens one owned by `parent` whose lookups
    // open items in `editor` (which must outlive the dialog).
    static CBarCodeLookupDlg* Open(CCollectApp& app, IScanLookupEditor& editor, wxWindow* parent);
    // The open dialog; null when none is open.
    static CBarCodeLookupDlg* GetOpen() { return s_open; }

    ~CBarCodeLookupDlg() override;

    wxTextCtrl* GetCodeEdit() const { return m_code; }
    wxChoice* GetSearchIn() const { return m_searchIn; }
    wxComboBox* GetLocationCombo() const { return m_location; }
    wxComboBox* GetDepartmentCombo() const { return m_department; }
    wxButton* GetLookupButton() const { return m_lookup; }
    wxRadioButton* GetRadio(int id) const;
    // The choices as the next lookup reads them.
    ScanLookupChoices GetChoices();
    ScanOutcome GetLastOutcome() const { return m_lastOutcome; }

    void OnBnClickedLookup();
    void OnBnClickedClose();

private:
    CBarCodeLookupDlg(CCollectApp& app, IScanLookupEditor& editor, wxWindow* parent);
    void CreateControls();
    void OnInitDialog();
    void PreselectFromNode();
    void OnEnChangeScanCode();
    void EnableNotFoundPlace(bool enable);
    void OnCbnSelchangeLocation();

    static CBarCodeLookupDlg* s_open;

    CCollectApp& m_app;
    IScanLookupEditor& m_editor;
    wxTextCtrl* m_code = nullptr;
    wxChoice* m_searchIn = nullptr;
    wxComboBox* m_location = nullptr;
    wxComboBox* m_department = nullptr;
    wxButton* m_lookup = nullptr;
    std::unique_ptr<CLookupComboAdapter> m_locationAdapter, m_departmentAdapter;
    ScanOutcome m_lastOutcome = ScanOutcome::NothingDone;
};

} // namespace barcode
