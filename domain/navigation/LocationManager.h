#pragma once
// The location manager as start-up, shut-down and the document call it: made once the data
// file is open, kept by the navigation part until shut-down (domain/navigation/NavigationApp.h).
// CLocationMgr (domain/navigation/LocationMgr.h) is the program's; tests put others in its place.
#include "data/datafile/LocationList.h"

#include <functional>
#include <memory>
#include <wx/string.h>

class ILocationManager : public ILocationList {
public:
    // One node per location row; false ends start-up (the manager reports its own errors).
    virtual bool LoadLocations() = 0;
    // The category and room name lists; false ends start-up.
    virtual bool LoadCategoryAndRoomNames() = 0;
    // Remembers the current location's name in the settings (when the document closes).
    virtual void SaveLastLocation() = 0;
    // Asks for a new location in its sheet and adds it on OK.
    virtual void AddNewLocation() = 0;
};

// Makes a location manager; start-up makes the run's once the data file is open.
using LocationManagerFactory = std::function<std::unique_ptr<ILocationManager>()>;
