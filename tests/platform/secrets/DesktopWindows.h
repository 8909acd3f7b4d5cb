#pragma once
// The windows the desktop's secret services show on the test's display (a keyring's unlock
// prompt, a wallet's dialogs), found by their window class.
#include <string>
#include <wx/gdicmn.h>

// Where the first shown top-level window of the class (of at least 100 pixels' width) is on the
// screen; empty when none is shown.
wxRect ShownWindowOfClass(const std::string& windowClass);
