// The application's location manager and the IDs of the special locations.
#include "navigation/NavigationApp.h"
#include "navigation/LocationMgr.h"
#include "navigation/NavigationSql.h"

CLocationMgr* CNavigationApp::GetLocationMgr() const {
    return dynamic_cast<CLocationMgr*>(GetLocationManager());
}

bool CNavigationApp::CreateLocationMgr() {
    std::unique_ptr<CLocationMgr> manager = CLocationMgr::CreateForApp(*this);
    CLocationMgr& made = *manager;
    SetLocationManager(std::move(manager));
    return made.LoadLocations();
}

bool CNavigationApp::ReloadLocations() {
    CLocationMgr* manager = GetLocationMgr();
    if (!manager)
        return CreateLocationMgr();
    manager->RemoveAllLocations();
    return manager->LoadLocations();
}

wxString CNavigationApp::GetSpecialLocationFilter() const {
    return nav_sql::NotInLocation(GetDeletedItemsLocationID()) +
           nav_sql::NotInLocation(GetDisposedLocationID());
}
