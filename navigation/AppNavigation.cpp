// The application's location manager and the IDs of the special locations.
#include "app/CollectApp.h"
#include "navigation/LocationMgr.h"
#include "navigation/NavigationSql.h"
#include "records/lookups/LookupCaches.h"

bool CCollectApp::CreateLocationMgr() {
    DeleteLocationMgr();
    m_pLocationMgr = std::make_shared<CLocationMgr>(*this);
    GetLookupCaches().locationNodes = &m_pLocationMgr->GetLookupNodes();
    return m_pLocationMgr->LoadLocations();
}

void CCollectApp::DeleteLocationMgr() {
    m_pLocationMgr.reset();
}

bool CCollectApp::ReloadLocations() {
    if (!m_pLocationMgr)
        return CreateLocationMgr();
    m_pLocationMgr->RemoveAllLocations();
    return m_pLocationMgr->LoadLocations();
}

void CCollectApp::SetDisposedLocationID(long id) {
    m_lDisposedLocationID = id;
}

void CCollectApp::SetNoLocationID(long id) {
    m_lNoLocationID = id;
}

wxString CCollectApp::GetSpecialLocationFilter() const {
    return nav_sql::NotInLocation(GetDeletedItemsLocationID()) +
           nav_sql::NotInLocation(GetDisposedLocationID());
}
