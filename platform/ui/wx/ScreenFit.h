#pragma once
// The size a window opens with: the size it wants, made no larger than the work area of the
// screen it opens on (the first screen when it has no window yet), so that its buttons and
// edges are in sight on a small screen.
#include <wx/display.h>
#include <wx/window.h>

inline wxSize FitToScreen(wxSize wanted, const wxWindow* near = nullptr) {
    if (wxDisplay::GetCount() == 0)
        return wanted;
    const int index = near ? wxDisplay::GetFromWindow(near) : wxNOT_FOUND;
    wanted.DecTo(wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea().GetSize());
    return wanted;
}
