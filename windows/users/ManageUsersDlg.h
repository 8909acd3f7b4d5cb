#pragma once
// The user list: the users of the store (name, stored rights, root), each row read from the
// store when the list draws it, with Add, Edit, Delete and Password. The buttons that change
// users work only when user management is enabled for the current user; a double-click on a
// row does what Edit does, when Edit is enabled.
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <cstdint>

class CAppCore;
class wxButton;

class CManageUsersDlg : public wxDialog {
public:
    enum ControlId {
        IDC_EDIT = 11007,
        IDC_DELETE = 11008,
        IDC_ADD = 11009,
        IDC_PASSWORD = 11020,
        IDC_USER_LIST = 11006,
    };
    static constexpr unsigned int IDS_CAPTION = 3167;
    static constexpr unsigned int IDS_NAME_HEADING = 3139;
    static constexpr unsigned int IDS_RIGHTS_HEADING = 3140;
    static constexpr unsigned int IDS_ROOT_HEADING = 3141;
    static constexpr unsigned int IDS_ROOT_YES = 3142;
    static constexpr unsigned int IDS_ROOT_NO = 3143;
    static constexpr unsigned int IDS_DELETE_FAILED = 3144;
    static constexpr unsigned int IDS_READ_FAILED = 3149;
    static constexpr unsigned int IDS_ADD = 3150;
    static constexpr unsigned int IDS_EDIT = 3151;
    static constexpr unsigned int IDS_DELETE = 3152;
    static constexpr unsigned int IDS_PASSWORD = 3160;
    static constexpr unsigned int IDS_NOT_SAVED = 3162;
    static constexpr unsigned int IDS_CONFIRM_DELETE = 3163;
    static constexpr unsigned int IDS_CLOSE = 3168;

    // The accounts of the application's user store; its login mark follows them.
    explicit CManageUsersDlg(CAppCore& app, wxWindow* parent = nullptr);

    // Whether Add, Edit, Delete and Password may be used (before DoModal).
    void SetLoginFlag(bool enabled) { m_bUserManagement = enabled; }
    int DoModal();

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnPassword();
    wxListCtrl* GetList() const { return m_list; }
    // Edit, Delete and Password: exactly one row selected and user management enabled.
    bool RowCommandsEnabled() const;

private:
    class CUserList;
    CAppCore& m_app;
    void CreateControls();
    void UpdateButtons();
    void Reload();
    std::int64_t SelectedRow() const;

    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_password = nullptr;
    wxListCtrl* m_list = nullptr;
    bool m_bUserManagement = false;
};
