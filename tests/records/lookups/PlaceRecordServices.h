#pragma once
// Recording stand-ins for the editors and the delete of the vehicles, categories and locations
// sets, on top of the lookup fixture's services; installed for its lifetime.
#include "tests/records/lookups/LookupsDataFile.h"

namespace testing_support {

class RecordingPlaceServices : public RecordingLookupServices {
public:
    int RunVehicleEditor(const wxString& caption, CVehicleSet& set) override;
    int RunCategoryEditor(const wxString& caption, CCategoriesSet& set) override;
    int RunLocationEditor(const wxString& caption, CLocationTableSet& set) override;
    bool DeleteVehicleIfUnused(long id, const wxString& caption) override;
};

} // namespace testing_support
