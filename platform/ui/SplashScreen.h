#pragma once
// The splash picture of the start as the program's code reaches it: start-up shows it, and the
// data file's opening takes it down before a prompt or a message that must not sit behind it.
// The window layer implements it (widgets/controls/SplashWindow.h); without one nothing shows.
#include <wx/string.h>

class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;
    // Shows the splash with a text; it closes itself after `milliseconds` (0: never).
    virtual void ShowSplashScreen(const wxString& text, int milliseconds) = 0;
    // Takes the splash down; harmless when none is shown.
    virtual void HideSplashScreen() = 0;
};
