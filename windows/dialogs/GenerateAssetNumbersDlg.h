#pragma once
// Assign Asset Numbers: the prefix, starting number and suffix of the numbers the selected
// items get in list order, and whether each number is first checked to be unused.
#include <wx/dialog.h>

class CDataExchange;

class CGenerateAssetNumbersDlg : public wxDialog {
public:
    enum ControlId {
        IDC_PREFIX = 1538,
        IDC_START_NUMBER = 1037,
        IDC_SUFFIX = 1123,
        IDC_SELECTED_COUNT = 1539,
        IDC_VERIFY = 1540,
    };
    static constexpr int kMaxAffixLength = 100;

    explicit CGenerateAssetNumbersDlg(wxWindow* parent = nullptr);

    // Shows the dialog; wxID_OK when the user confirmed valid values (the members hold them).
    int DoModal();
    void DoDataExchange(CDataExchange* pDX);
    // The OK button: saves and validates the fields; a field that fails keeps the dialog open.
    void OnOK();

    wxString m_strPrefix;
    int m_nStartNumber = 1;
    wxString m_strSuffix;
    int m_nSelectedCount = 0;
    int m_bVerify = 1;

private:
    void CreateControls();
    bool m_bCreated = false;
};
