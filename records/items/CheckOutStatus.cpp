/*
 * Supplies both status texts from one place; the first comes from the string table, the second is
 * literal.
 */
#include "records/items/CheckOutStatus.h"

#include "platform/ui/StringTable.h"

namespace items {

namespace {
constexpr unsigned kCheckedOutStatusId = 397; // "Checked Out"
} // namespace

wxString CheckedOutStatus() {
    return LoadStringResource(kCheckedOutStatusId);
}

wxString CheckedInStatus() {
    return "Checked In";
}

} // namespace items
