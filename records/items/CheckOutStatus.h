#pragma once
// The Status texts of an item that is checked out and of one checked back in, as the check-out
// writes them into [Status] and the item lists compare them.
#include <wx/string.h>

namespace items {

// "Checked Out" (string 397) and "Checked In".
wxString CheckedOutStatus();
wxString CheckedInStatus();

} // namespace items
