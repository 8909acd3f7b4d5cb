#include "windows/users/UserCommands.h"

#include "core/app/AppCore.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "data/users/SectorCipher.h"
#include "data/users/UserLogin.h"
#include "data/users/UserStore.h"
#include "windows/users/LoginDlg.h"
#include "windows/users/ManageUsersDlg.h"
#include "windows/users/ModifyPwdDlg.h"
#include "platform/secrets/Secrets.h"

#include <wx/filefn.h>
#include <wx/filename.h>

namespace users {

namespace {

constexpr unsigned int IDS_NOT_SAVED = 3162;
constexpr unsigned int IDS_READ_FAILED = 3149;

} // namespace

bool UserStoreHasUsers() {
    // Neither a store file that does not exist nor a temporary store never opened holds users.
    const wxString& file = GetStoreFileName();
    if (file.empty() ? !IsUserStoreOpen() : !wxFileName::FileExists(file))
        return false;
    return GetUserStore().GetCount() > 0;
}

bool CanManageUsers(const CAppCore& app) {
    return app.IsAdministrator();
}

void OnManageUsers(CAppCore& app, wxWindow* parent) {
    CManageUsersDlg dialog(app, parent);
    dialog.SetLoginFlag(app.GetUserManagementEnabled());
    dialog.DoModal();
}

bool CanChangePassword() {
    return UserStoreHasUsers();
}

void OnChangePassword(CAppCore& app, wxWindow* parent) {
    CUserStore& store = GetUserStore();
    const std::int64_t count = store.GetCount();
    for (std::int64_t id = 0; id < count; ++id) {
        CUserRecord record;
        if (!store.GetUserByIndex(id, record) || record.name != app.GetLoggedInUserName())
            continue;
        CModifyPwdDlg dialog(app, parent);
        dialog.SetUser(id, record);
        dialog.SetAskCurrentPassword(true);
        if (dialog.DoModal() != wxID_OK)
            AfxMessageBox(IDS_NOT_SAVED, MB_OK);
        return;
    }
    // No row is the current user's (the login is off, or the user was renamed or deleted).
    AfxMessageBox(IDS_READ_FAILED, MB_OK);
}

namespace {

unsigned int ProblemText(StoreProblem problem) {
    switch (problem) {
    case StoreProblem::Missing:
        return IDS_STORE_MISSING;
    case StoreProblem::Empty:
        return IDS_STORE_EMPTY;
    case StoreProblem::KeyMissing:
        return IDS_STORE_KEY_MISSING;
    case StoreProblem::Unreadable:
        return IDS_STORE_DAMAGED;
    default:
        return IDS_STORE_NO_ACCOUNTS;
    }
}

// Accounts were made, so nobody gets in without them: no right is granted, and the message says
// what is wrong and how an administrator gets back in. The store file stays as it is, so that
// putting its key back makes it readable again.
void RefuseEveryone(CAppCore& app, StoreProblem problem) {
    CloseUserStore();
    app.SetUserRights(true, 0);
    app.SetUseStoredRights(true);
    app.SetUserManagementEnabled(false);
    AfxMessageBox(FormatStringResource(IDS_ACCOUNTS_UNUSABLE, GetStoreFileName(),
                                       LoadStringResource(ProblemText(problem)),
                                       wxString::FromUTF8(secrets::SecretsPlace())),
                  MB_OK | MB_ICONSTOP);
}

} // namespace

bool RunLogin(CAppCore& app, wxWindow* parent) {
    if (app.HasUserAccountsMark()) {
        if (const StoreProblem problem = FindStoreProblem(); problem != StoreProblem::None) {
            RefuseEveryone(app, problem);
            return false;
        }
    }
    const wxString& file = GetStoreFileName();
    if (!file.empty() && wxFileName::FileExists(file) && !GetUserStore().IsReadable()) {
        // Without the mark, accounts that cannot be read (a damaged file, or the installation's
        // key is gone) are kept aside, and the program starts without accounts, as a new
        // installation.
        CloseUserStore();
        // An earlier file kept aside stays as it is.
        wxString aside = file + ".unreadable";
        for (int n = 2; wxFileName::Exists(aside); ++n)
            aside = wxString::Format("%s.unreadable-%d", file, n);
        wxRenameFile(file, aside, false);
        AfxMessageBox(FormatStringResource(IDS_STORE_UNREADABLE, file, aside), MB_OK | MB_ICONEXCLAMATION);
    }
    if (!UserStoreHasUsers()) {
        // No accounts yet: the login stays off, and whoever runs the program may add the first.
        app.SetUserManagementEnabled(app.IsAdministrator());
        return true;
    }
    // Accounts made before the settings kept the mark get it now.
    UpdateUserAccountsMark(app, GetUserStore());
    for (int attempt = 0; attempt < kLoginAttempts; ++attempt) {
        CLoginDlg dialog(parent);
        if (dialog.DoModal() != wxID_OK)
            return false;
        CUserRecord user;
        if (CheckLogin(GetUserStore(), dialog.m_strUserName, dialog.m_strPassword, user)) {
            ApplyLogin(app, user);
            return true;
        }
        AfxMessageBox(IDS_LOGIN_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

void CUsersSubsystem::InstallSectorEncryption() {
    ::InstallSectorEncryption();
}

bool CUsersSubsystem::LogIn() {
    CloseUserStore();
    if (const wxString& file = GetStoreFileName(); !file.empty())
        wxFileName::Mkdir(wxFileName(file).GetPath(), 0700, wxPATH_MKDIR_FULL);
    return RunLogin(m_app, nullptr);
}

void CUsersSubsystem::Close() {
    CloseUserStore();
}

} // namespace users
