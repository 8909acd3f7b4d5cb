/*
 * Each override records its call in the shared list and returns the answer preset in a member, so
 * no editor opens and no row is deleted. The recorded set pointer is not owned and is valid only
 * while the caller's set lives.
 */
#include "tests/records/lookups/PlaceRecordServices.h"

#include "records/lookups/CategoriesSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/VehicleSet.h"

namespace testing_support {

int RecordingPlaceServices::RunVehicleEditor(const wxString& caption, CVehicleSet& set) {
    calls.push_back({"editor", caption, set.GetID(), &set});
    return editorAnswer;
}

int RecordingPlaceServices::RunCategoryEditor(const wxString& caption, CCategoriesSet& set) {
    calls.push_back({"editor", caption, set.GetID(), &set});
    return editorAnswer;
}

int RecordingPlaceServices::RunLocationEditor(const wxString& caption, CLocationTableSet& set) {
    calls.push_back({"editor", caption, set.GetID(), &set});
    return editorAnswer;
}

bool RecordingPlaceServices::DeleteVehicleIfUnused(long id, const wxString& caption) {
    calls.push_back({"delete", caption, id, nullptr});
    return deleteAnswer;
}

} // namespace testing_support
