#pragma once
// The commands of the login feature and its part of start-up: Manage Users, Change Password,
// and the login, shown at start-up once the store holds a user.
#include "data/users/UserStoreSetup.h"
#include "resources/menus/CommandIds.h"

#include <wx/string.h>

class CAppCore;
class wxWindow;

namespace users {

using cmd::ID_CHANGE_PASSWORD;
using cmd::ID_MANAGE_USERS;
constexpr unsigned int IDS_LOGIN_FAILED = 3166;
constexpr unsigned int IDS_STORE_UNREADABLE = 3170;
constexpr unsigned int IDS_ACCOUNTS_UNUSABLE = 3171;
constexpr unsigned int IDS_STORE_MISSING = 3172;
constexpr unsigned int IDS_STORE_EMPTY = 3173;
constexpr unsigned int IDS_STORE_KEY_MISSING = 3174;
constexpr unsigned int IDS_STORE_DAMAGED = 3175;
constexpr unsigned int IDS_STORE_NO_ACCOUNTS = 3176;
// Wrong entries the login accepts before the program gives up.
constexpr int kLoginAttempts = 3;

// Manage Users: for an administrator.
bool CanManageUsers(const CAppCore& app);
void OnManageUsers(CAppCore& app, wxWindow* parent);

// Change Password: while the store holds a user. The current user's row gets the new password
// once the current one was typed.
bool CanChangePassword();
void OnChangePassword(CAppCore& app, wxWindow* parent);

// Whether the store holds at least one user; a store file that does not exist yet holds none and
// is not made by asking.
bool UserStoreHasUsers();

// The login of the run: with users in the store the login dialog is shown until a user name and
// its password are given (at most kLoginAttempts tries); that user's rights then hold for the
// run. False when the user cancelled or gave up: the program does not start. Once the settings
// mark that accounts exist, a store that cannot be read (missing, empty, damaged, foreign, or
// its key gone) lets nobody in: the message names the store and the way back, no right is
// granted, and the answer is false. Without the mark such a store is kept aside and the program
// starts without accounts, as a new installation.
bool RunLogin(CAppCore& app, wxWindow* parent);

// The login feature's part of start-up and shut-down, which the program hands start-up.
class CUsersSubsystem : public IUserStoreSetup {
public:
    explicit CUsersSubsystem(CAppCore& app) : m_app(app) {}
    void InstallSectorEncryption() override;
    // The login over the store the program named (SetStoreFileName), its folder made first.
    bool LogIn() override;
    void Close() override;

private:
    CAppCore& m_app;
};

} // namespace users
