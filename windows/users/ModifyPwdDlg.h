#pragma once
// The password dialog: a new password typed twice. Saving hashes it into the user's record and
// appends the user (a new user, row id -1) or writes its row. Asked to, it first wants the
// user's current password (a user changing their own).
#include "data/users/UserStore.h"

#include <wx/dialog.h>

class CAppCore;
class wxButton;
class wxTextCtrl;

class CModifyPwdDlg : public wxDialog {
public:
    enum ControlId {
        IDC_PASSWORD_LABEL = 11018,
        IDC_CONFIRM_LABEL = 11019,
        IDC_PASSWORD = 11013,
        IDC_CONFIRM = 11015,
        IDC_SAVE = 11022,
        IDC_CURRENT_LABEL = 11025,
        IDC_CURRENT = 11024,
    };
    static constexpr unsigned int IDS_CAPTION = 3161;
    static constexpr unsigned int IDS_PASSWORD_LABEL = 3156;
    static constexpr unsigned int IDS_CONFIRM_LABEL = 3157;
    static constexpr unsigned int IDS_CURRENT_LABEL = 3164;
    static constexpr unsigned int IDS_SAVE_FAILED = 3148;
    static constexpr unsigned int IDS_WRONG_CURRENT_PASSWORD = 3165;
    static constexpr unsigned int IDS_SAVE = 3169;

    // The first account switches the application's login on.
    explicit CModifyPwdDlg(CAppCore& app, wxWindow* parent = nullptr);

    // The row id (-1: a new user, appended on save) and a copy of the user's record.
    void SetUser(std::int64_t id, const CUserRecord& record);
    // The user's current password must be typed before a new one is saved.
    void SetAskCurrentPassword(bool ask) { m_askCurrent = ask; }
    int DoModal();

    const CUserRecord& GetRecord() const { return m_record; }
    // The save button: enabled exactly when both entries are non-empty and equal.
    void UpdateSaveButton();
    void OnSave();

private:
    void CreateControls();
    bool EntriesMatch() const;

    wxTextCtrl* m_current = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxTextCtrl* m_confirm = nullptr;
    wxButton* m_save = nullptr;
    CUserRecord m_record;
    CAppCore& m_app;
    std::int64_t m_id = -1;
    bool m_askCurrent = false;
};
