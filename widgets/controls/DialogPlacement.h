#pragma once
// The placement of a resizable dialog kept under its own section of the settings: the binary
// value "WP", a 44-byte window placement (length, flags, show state, the minimised and
// maximised positions, and the normal rectangle as left, top, right, bottom; 32-bit numbers).
#include <wx/string.h>

class wxTopLevelWindow;

namespace controls {

// Gives the window the stored placement; false (the window as it was) when the value is
// missing, of another length, or outside every display.
bool RestoreDialogPlacement(wxTopLevelWindow& window, const wxString& section);
// Stores the window's placement; nothing when the window has none.
void SaveDialogPlacement(const wxTopLevelWindow& window, const wxString& section);

} // namespace controls
