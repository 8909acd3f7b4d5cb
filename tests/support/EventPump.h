#pragma once
// Runs the program's event loop from a GUI test: what the test did (a click handler called, a
// window shown or destroyed) has its effects once the pending events, the toolkit's own events
// and the idle handlers (which delete destroyed windows and lay out lists) have run.
#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace testing_support {

inline void Pump(int rounds = 5) {
    for (int i = 0; i < rounds && wxTheApp; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

// Waits (at most a quarter of a second) until the window is on the screen and painted.
inline void WaitShown(wxWindow& window) {
    for (int i = 0; i < 50 && !window.IsShownOnScreen(); ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    wxMilliSleep(80);
    Pump();
}

} // namespace testing_support
