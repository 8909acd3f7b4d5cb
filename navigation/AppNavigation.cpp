// The application's location manager and the IDs of the special locations.
#include "app/CollectApp.h"
#include "navigation/LocationMgr.h"
#include "navigation/NavigationSql.h"

CLocationMgr* CCollectApp::GetLocationMgr() const {
    return dynamic_cast<CLocationMgr*>(GetLocationManager());
}

bool CCollectApp::CreateLocationMgr() {
    std::unique_ptr<CLocationMgr> manager = CLocationMgr::CreateForApp(*this);
    CLocationMgr& made = *manager;
    SetLocationManager(std::move(manager));
    return made.LoadLocations();
}

bool CCollectApp::ReloadLocations() {
    CLocationMgr* manager = GetLocationMgr();
    if (!manager)
        return CreateLocationMgr();
    manager->RemoveAllLocations();
    return manager->LoadLocations();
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
