#pragma once
// LoginRights: the login state of the run and the rights of the current user (core/UserRights.cpp).
#include <wx/string.h>

class LoginRights {
public:
    // Twelve rights, numbered as UserRights holds them. While the login is off (LoginActive
    // clear, as at start) every accessor grants; once a login has set the current user and
    // switched the login on, the stored rights decide.
    static constexpr int kUserRightCount = 12;
    // The rights as bits (bit n = right n), for SetUserRights.
    enum UserRight : unsigned int {
        kRightAdministrator = 1u << 0,
        kRightDeleteRecords = 1u << 1,
        kRightViewBeneficiaries = 1u << 2,
        kRightEditRecords = 1u << 3,
        kRightDispose = 1u << 4,
        kRightCheckIn = 1u << 5,
        kRightCheckOut = 1u << 6,
        kRightAddRecords = 1u << 7,
        kRightImportOrRestore = 1u << 8,
        kRightAudit = 1u << 9,
        kRightBackup = 1u << 10,
        kRightEditReports = 1u << 11,
    };
    // Copies the name and the twelve rights; the argument order is not the rights' numbering.
    // The login state (LoginActive) stays as it is.
    void SetCurrentUser(const wxString& name, bool administrator, bool add, bool deleteRecords,
                        bool viewBeneficiaries, bool edit, bool checkIn, bool checkOut, bool dispose,
                        bool audit, bool importOrRestore, bool reports, bool backup);
    // Sets the login state and every right at once from a set of UserRight bits.
    void SetUserRights(bool loginActive, unsigned int rights);
    // The one name the program writes as the user of a change (notebook entries, created items):
    // the logged-in user's when a login set one, else the system account's.
    wxString GetCurrentUserName() const { return CurrentUserName.empty() ? SystemUserName : CurrentUserName; }
    // The name a login set; empty while nobody is logged in.
    const wxString& GetLoggedInUserName() const { return CurrentUserName; }
    // The system account's name, taken when the data file is opened.
    void SetSystemUserName(const wxString& name) { SystemUserName = name; }
    bool IsLoginActive() const { return LoginActive; }
    void SetLoginActive(bool active) { LoginActive = active; }
    // Whether the user editor shows the stored rights of a user.
    bool GetUseStoredRights() const { return UseStoredRights; }
    void SetUseStoredRights(bool use) { UseStoredRights = use; }
    // Whether the user list enables its Add, Edit, Delete and Password buttons.
    bool GetUserManagementEnabled() const { return UserManagementEnabled; }
    void SetUserManagementEnabled(bool enabled) { UserManagementEnabled = enabled; }
    bool IsAdministrator() const;
    bool CanDeleteRecords() const;
    bool CanViewBeneficiaries() const;
    bool CanEditRecords() const;
    bool CanDispose() const;
    bool CanCheckIn() const;
    bool CanCheckOut() const;
    bool CanAddRecords() const;
    bool CanImportOrRestore() const;
    bool CanAudit() const;
    bool CanBackup() const;
    bool CanEditReports() const;

private:
    // Right `number` of the current user; granted while the login is off.
    bool HasRight(int number) const { return !LoginActive || UserRights[number]; }

    // The login state of the run.
    wxString CurrentUserName;
    wxString SystemUserName;
    bool UserRights[kUserRightCount] = {};
    bool UserManagementEnabled = false;
    bool LoginActive = false;
    bool UseStoredRights = false;
};
