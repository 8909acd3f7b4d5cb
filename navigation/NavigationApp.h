#pragma once
// The navigation's part of the application object (see app/AppCore.h): the location manager of
// the run. Its members are defined in navigation/AppNavigation.cpp.
#include "records/lookups/LookupApp.h"

class CLocationMgr;

class CNavigationApp : public CLookupApp {
public:
    // ---- Navigation: the location manager and the special locations (navigation/AppNavigation.cpp) ----
    // The manager is made after the data file is open and kept until the program ends; null
    // before. CreateLocationMgr makes it (replacing an earlier one), registers its nodes with the
    // lookup helpers and loads the locations: false after a reported database error.
    class CLocationMgr* GetLocationMgr() const { return m_pLocationMgr.get(); }
    bool CreateLocationMgr();
    void DeleteLocationMgr();
    // Empties the manager and loads every location again; false after a reported error.
    bool ReloadLocations();
    // " AND [Assets].[LocationID] <> " with the deleted-items ID, then with the disposed-assets ID.
    wxString GetSpecialLocationFilter() const;

private:
    // In the part above the lookups, so that it goes first, while the lookup caches it is
    // registered with exist.
    std::shared_ptr<class CLocationMgr> m_pLocationMgr;
};

// The running application object's navigation part; null without an application object.
CNavigationApp* AfxGetNavigationApp();
