// The application's location manager and the IDs of the special locations.
#include "data/datafile/DataFileApp.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationSql.h"

// The constructor stores references only, so the data file, the item part and the lookups must
// outlive this object. No location manager exists until one is set or created.
CNavigationApp::CNavigationApp(CDataFileApp& dataFile, CItemApp& items, INodeLookups& lookups)
    : m_dataFile(dataFile), m_items(items), m_lookups(lookups) {}

CNavigationApp::~CNavigationApp() = default;

void CNavigationApp::SetLocationManager(std::unique_ptr<ILocationManager> manager) {
    // The earlier manager goes first: its nodes must not outlive it in any tree or list.
    m_pLocationManager.reset();
    m_pLocationManager = std::move(manager);
}

void CNavigationApp::DeleteLocationManager() {
    m_pLocationManager.reset();
}

CLocationMgr* CNavigationApp::GetLocationMgr() const {
    // Null both when no manager is held and when the held one is some other kind of
    // ILocationManager, so callers test the result.
    return dynamic_cast<CLocationMgr*>(m_pLocationManager.get());
}

bool CNavigationApp::CreateLocationMgr() {
    std::unique_ptr<CLocationMgr> manager = CLocationMgr::CreateForApp(m_dataFile, m_lookups);
    // The reference is taken before the move empties the pointer. The manager is installed before
    // it loads, and it stays installed when loading fails.
    CLocationMgr& made = *manager;
    SetLocationManager(std::move(manager));
    return made.LoadLocations();
}

bool CNavigationApp::ReloadLocations() {
    CLocationMgr* manager = GetLocationMgr();
    if (!manager)
        return CreateLocationMgr();
    // An existing manager is emptied and loaded again rather than replaced, so pointers to it stay
    // valid.
    manager->RemoveAllLocations();
    return manager->LoadLocations();
}

wxString CNavigationApp::GetSpecialLocationFilter() const {
    return nav_sql::NotInLocation(m_dataFile.GetDeletedItemsLocationID()) +
           nav_sql::NotInLocation(m_dataFile.GetDisposedLocationID());
}
