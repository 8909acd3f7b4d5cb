#pragma once
// What a new item takes from the navigation node it was requested from. The sheet reads the
// node once, when it opens, and keeps only these values: the tree may be rebuilt (and its nodes
// freed) while the modeless sheet stays open.
#include <wx/string.h>

class CCoinCollObject;
class CDisplayRecord;

namespace itemeditor {

struct NodePreset {
    // The first matching node class decides, in this order.
    enum class Kind {
        None,
        Room,
        AssignedTo,
        Section,
        AccountCode,
        Invoice,
        Vehicle,
        Employee,
        AssignedToCustomer,
        Location,
        Category,
        Dealer,
        Manufacturer,
        Status,
        Customer,
        Set,
        Insurer,
        Color,
        Year,
        MadeOf,
    };
    Kind kind = Kind::None;
    long id = 0;
    wxString name;
    wxString description;
    long locationId = 0;  // a room's location
    long lifeInYears = 0; // a category's depreciation defaults
    long depMethod = 0;
};

NodePreset ReadNodePreset(const CCoinCollObject* node);
// A list row of a location, category or beneficiary presets what that record's node in the
// trees presets; any other row nothing (kind None).
NodePreset ReadRecordPreset(CDisplayRecord& record);

} // namespace itemeditor
