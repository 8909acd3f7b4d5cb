#pragma once
// The location manager's list as the data layer and the records reach it: a start-up repair
// that makes a location row gives the row its node, and an item made without a location goes
// to the default one. The assembled application object hands the parts the list of its
// location manager; while there is no manager nothing is inserted and the default is 0.
#include <wx/string.h>

class ILocationList {
public:
    virtual ~ILocationList() = default;
    // Puts a new location node first in the manager's list, which owns it from then on.
    virtual void InsertLocation(const wxString& name, const wxString& description, long type,
                                const wxString& text1, const wxString& text2, long locationId) = 0;
    // The current location's ID, else the first location's; 0 when there is none.
    virtual long GetDefaultLocationID() const = 0;
};
