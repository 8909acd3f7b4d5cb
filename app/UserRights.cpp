// The rights accessors of the current user. While the login feature is off every right is
// granted; once a user has logged in, the rights of that user decide.
#include "app/CollectApp.h"

void CCollectApp::SetUserRights(bool loginActive, unsigned int rights) {
    m_bLoginActive = loginActive;
    m_nUserRights = rights;
}

bool CCollectApp::IsAdministrator() const {
    return HasRight(kRightAdministrator);
}
bool CCollectApp::CanDeleteRecords() const {
    return HasRight(kRightDeleteRecords);
}
bool CCollectApp::CanViewBeneficiaries() const {
    return HasRight(kRightViewBeneficiaries);
}
bool CCollectApp::CanEditRecords() const {
    return HasRight(kRightEditRecords);
}
bool CCollectApp::CanDispose() const {
    return HasRight(kRightDispose);
}
bool CCollectApp::CanCheckIn() const {
    return HasRight(kRightCheckIn);
}
bool CCollectApp::CanCheckOut() const {
    return HasRight(kRightCheckOut);
}
bool CCollectApp::CanAddRecords() const {
    return HasRight(kRightAddRecords);
}
bool CCollectApp::CanImportOrRestore() const {
    return HasRight(kRightImportOrRestore);
}
bool CCollectApp::CanAudit() const {
    return HasRight(kRightAudit);
}
bool CCollectApp::CanBackup() const {
    return HasRight(kRightBackup);
}
bool CCollectApp::CanEditReports() const {
    return HasRight(kRightEditReports);
}
