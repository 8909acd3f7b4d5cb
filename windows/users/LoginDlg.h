#pragma once
// The login dialog: it collects a user name and a password, exactly as typed; checking them is
// the caller's work.
#include <wx/dialog.h>

class wxButton;
class wxTextCtrl;

class CLoginDlg : public wxDialog {
public:
    enum ControlId {
        IDC_USER_NAME = 11000,
        IDC_PASSWORD = 11001,
        IDC_USER_NAME_LABEL = 11002,
        IDC_PASSWORD_LABEL = 11003,
        IDC_ICON = 11004,
    };
    static constexpr unsigned int IDS_CAPTION = 3135;
    static constexpr unsigned int IDS_USER_NAME_LABEL = 3136;
    static constexpr unsigned int IDS_PASSWORD_LABEL = 3137;
    static constexpr unsigned int IDS_OK = 3138;

    explicit CLoginDlg(wxWindow* parent = nullptr);
    int DoModal();

    // OK: enabled exactly when both entries are non-empty.
    void UpdateOkButton();
    void OnOK();

    // The entries, after OK.
    wxString m_strUserName;
    wxString m_strPassword;

private:
    void CreateControls();

    wxTextCtrl* m_userName = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxButton* m_ok = nullptr;
};
