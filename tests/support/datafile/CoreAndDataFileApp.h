#pragma once
// The core and the data-file part of the application object side by side, as the assembled
// object holds them, for the tests of the data layer, which are built without the parts above
// (so without a location manager: the repairs' new location rows get no node).
#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/LocationList.h"

namespace testing_support {

class CoreAndDataFileApp : public CAppCore, public CDataFileApp {
public:
    // Attaches the data-file part to the core's table of parts (CoreAndDataFileApp.cpp).
    CoreAndDataFileApp();

private:
    class NoLocations : public ILocationList {
    public:
        void InsertLocation(const wxString&, const wxString&, long, const wxString&, const wxString&, long) override {}
        long GetDefaultLocationID() const override { return 0; }
    };
    NoLocations m_noLocations;
};

} // namespace testing_support
