// The rights accessors of the current user. While the login feature is off every right is
// granted; once a user has logged in, the rights of that user decide.
#include "core/UserRights.h"

namespace {

// Indexes into UserRights. The numbers must match the bit positions of LoginRights::UserRight,
// because SetUserRights copies bit n to element n; changing one side alone would grant the wrong
// rights.
enum RightNumber : int {
    kAdministrator = 0,
    kDeleteRecords = 1,
    kViewBeneficiaries = 2,
    kEditRecords = 3,
    kDispose = 4,
    kCheckIn = 5,
    kCheckOut = 6,
    kAddRecords = 7,
    kImportOrRestore = 8,
    kAudit = 9,
    kBackup = 10,
    kEditReports = 11,
};

} // namespace

void LoginRights::SetCurrentUser(const wxString& name, bool administrator, bool add, bool deleteRecords,
                                 bool viewBeneficiaries, bool edit, bool checkIn, bool checkOut, bool dispose,
                                 bool audit, bool importOrRestore, bool reports, bool backup) {
    // Each argument is stored through its named index. The arguments are all plain bools, so a
    // swapped pair in a call compiles without complaint.
    CurrentUserName = name;
    UserRights[kAdministrator] = administrator;
    UserRights[kDeleteRecords] = deleteRecords;
    UserRights[kViewBeneficiaries] = viewBeneficiaries;
    UserRights[kEditRecords] = edit;
    UserRights[kDispose] = dispose;
    UserRights[kCheckIn] = checkIn;
    UserRights[kCheckOut] = checkOut;
    UserRights[kAddRecords] = add;
    UserRights[kImportOrRestore] = importOrRestore;
    UserRights[kAudit] = audit;
    UserRights[kBackup] = backup;
    UserRights[kEditReports] = reports;
}

// Overwrites all the stored rights but leaves the user name alone. A rights value of 9 has bits 0
// and 3 set, so it grants kAdministrator and kEditRecords and clears the rest; bits from 12
// upwards are ignored.
void LoginRights::SetUserRights(bool loginActive, unsigned int rights) {
    LoginActive = loginActive;
    for (int number = 0; number < kUserRightCount; ++number)
        UserRights[number] = (rights & (1u << number)) != 0;
}

// This and the accessors below go through HasRight, which answers true while LoginActive is clear,
// whatever is stored. Each tests only its own element: the administrator right does not imply the
// others, so a login has to set them one by one.
bool LoginRights::IsAdministrator() const {
    return HasRight(kAdministrator);
}
bool LoginRights::CanDeleteRecords() const {
    return HasRight(kDeleteRecords);
}
bool LoginRights::CanViewBeneficiaries() const {
    return HasRight(kViewBeneficiaries);
}
bool LoginRights::CanEditRecords() const {
    return HasRight(kEditRecords);
}
bool LoginRights::CanDispose() const {
    return HasRight(kDispose);
}
bool LoginRights::CanCheckIn() const {
    return HasRight(kCheckIn);
}
bool LoginRights::CanCheckOut() const {
    return HasRight(kCheckOut);
}
bool LoginRights::CanAddRecords() const {
    return HasRight(kAddRecords);
}
bool LoginRights::CanImportOrRestore() const {
    return HasRight(kImportOrRestore);
}
bool LoginRights::CanAudit() const {
    return HasRight(kAudit);
}
bool LoginRights::CanBackup() const {
    return HasRight(kBackup);
}
bool LoginRights::CanEditReports() const {
    return HasRight(kEditReports);
}
