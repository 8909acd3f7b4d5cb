// The application's location manager and the IDs of the special locations.
#include "navigation/LocationMgr.h"
#include "navigation/NavigationApp.h"
#include "navigation/NavigationSql.h"
#include "records/lookups/LookupCaches.h"

bool CNavigationApp::CreateLocationMgr() {
    DeleteLocationMgr();
    m_pLocationMgr = std::make_shared<CLocationMgr>(*this);
    GetLookupCaches().locationNodes = &m_pLocationMgr->GetLookupNodes();
    return m_pLocationMgr->LoadLocations();
}

void CNavigationApp::DeleteLocationMgr() {
    m_pLocationMgr.reset();
}

bool CNavigationApp::ReloadLocations() {
    if (!m_pLocationMgr)
        return CreateLocationMgr();
    m_pLocationMgr->RemoveAllLocations();
    return m_pLocationMgr->LoadLocations();
}

wxString CNavigationApp::GetSpecialLocationFilter() const {
    return nav_sql::NotInLocation(GetDeletedItemsLocationID()) +
           nav_sql::NotInLocation(GetDisposedLocationID());
}
