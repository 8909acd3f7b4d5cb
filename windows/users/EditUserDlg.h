#pragma once
// The user editor: the name, the root box and the eleven right boxes of one user. A new user
// is saved through the password dialog (a user never exists without a password); an existing
// one is written to its row with its stored hash.
#include "data/users/UserLogin.h"
#include "data/users/UserStore.h"

#include <wx/dialog.h>

class CAppCore;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

class CEditUserDlg : public wxDialog {
public:
    enum ControlId {
        IDC_NAME = 11011,
        IDC_RIGHTS_TEXT = 11012,
        IDC_ROOT = 11014,
        IDC_NAME_LABEL = 11016,
        IDC_RIGHTS_LABEL = 11017,
    };
    // The right boxes, by letter position of the rights text, and the strings that label them.
    static constexpr int kRightBoxIds[kRightLetterCount] = {11015, 11020, 11019, 11018, 11022, 11021,
                                                            11023, 11024, 11025, 11026, 11027};
    static constexpr unsigned int kRightLabelIds[kRightLetterCount] = {635,   638, 637, 636, 617, 639,
                                                                       59395, 640, 641, 642, 643};
    static constexpr unsigned int IDS_CAPTION_EXISTING = 3145;
    static constexpr unsigned int IDS_CAPTION_NEW = 3146;
    static constexpr unsigned int IDS_OK = 3153;
    static constexpr unsigned int IDS_NAME_LABEL = 3154;
    static constexpr unsigned int IDS_RIGHTS_LABEL = 3155;
    static constexpr unsigned int IDS_ROOT = 3158;
    static constexpr unsigned int IDS_SAVE_FAILED = 3148;
    static constexpr unsigned int IDS_NOT_SAVED = 3162;

    // `firstUser`: the store has no user yet; the first user is always root.
    // A new user's rights start as the application's login setting says.
    CEditUserDlg(CAppCore& app, bool firstUser, wxWindow* parent = nullptr);

    // Reads row `id` into the editor; false when no row has that id.
    bool LoadUser(std::int64_t id);
    int DoModal();

    void OnNameChanged();
    void OnRootClicked();
    void OnOK();
    const CUserRecord& GetRecord() const { return m_record; }

private:
    void CreateControls();
    void ShowRecord();

    wxButton* m_ok = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_rightsText = nullptr;
    wxCheckBox* m_root = nullptr;
    wxCheckBox* m_rights[kRightLetterCount] = {};
    CUserRecord m_record;
    CAppCore& m_app;
    std::int64_t m_id = -1;
    bool m_firstUser = false;
};
