// The application's location manager and the IDs of the special locations.
#include "app/AppCore.h"
#include "db/DataFileApp.h"
#include "navigation/LocationMgr.h"
#include "navigation/NavigationApp.h"
#include "navigation/NavigationSql.h"

// Null when the core holds no manager or one of another class.
CLocationMgr* CNavigationApp::GetLocationMgr() const {
    return dynamic_cast<CLocationMgr*>(m_core.GetLocationManager());
}

bool CNavigationApp::CreateLocationMgr() {
    std::unique_ptr<CLocationMgr> manager = CLocationMgr::CreateForApp(m_dataFile, m_lookups);
    // The reference is taken before the move, because the core owns the manager afterwards and the
    // local pointer must not be used. A failed load does not take the manager out again.
    CLocationMgr& made = *manager;
    m_core.SetLocationManager(std::move(manager));
    return made.LoadLocations();
}

bool CNavigationApp::ReloadLocations() {
    CLocationMgr* manager = GetLocationMgr();
    if (!manager)
        return CreateLocationMgr();
    // The same manager is emptied and refilled, not replaced. The old locations are already gone
    // if the load then fails.
    manager->RemoveAllLocations();
    return manager->LoadLocations();
}

// Both conditions start with AND, so the text can only follow an existing condition. The IDs are
// read from the data file object on each call.
wxString CNavigationApp::GetSpecialLocationFilter() const {
    return nav_sql::NotInLocation(m_dataFile.GetDeletedItemsLocationID()) +
           nav_sql::NotInLocation(m_dataFile.GetDisposedLocationID());
}
