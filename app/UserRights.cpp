// The rights accessors of the current user. While the login feature is off every right is
// granted; once a user has logged in, the rights of that user decide.
#include "app/AppCore.h"

void CAppCore::SetUserRights(bool loginActive, unsigned int rights) {
    m_bLoginActive = loginActive;
    m_nUserRights = rights;
}

bool CAppCore::IsAdministrator() const {
    return HasRight(kRightAdministrator);
}
bool CAppCore::CanDeleteRecords() const {
    return HasRight(kRightDeleteRecords);
}
bool CAppCore::CanViewBeneficiaries() const {
    return HasRight(kRightViewBeneficiaries);
}
bool CAppCore::CanEditRecords() const {
    return HasRight(kRightEditRecords);
}
bool CAppCore::CanDispose() const {
    return HasRight(kRightDispose);
}
bool CAppCore::CanCheckIn() const {
    return HasRight(kRightCheckIn);
}
bool CAppCore::CanCheckOut() const {
    return HasRight(kRightCheckOut);
}
bool CAppCore::CanAddRecords() const {
    return HasRight(kRightAddRecords);
}
bool CAppCore::CanImportOrRestore() const {
    return HasRight(kRightImportOrRestore);
}
bool CAppCore::CanAudit() const {
    return HasRight(kRightAudit);
}
bool CAppCore::CanBackup() const {
    return HasRight(kRightBackup);
}
bool CAppCore::CanEditReports() const {
    return HasRight(kRightEditReports);
}
