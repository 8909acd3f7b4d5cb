#pragma once
// Where and how large a window opens. The size a window opens with: the size it wants, made no
// larger than the work area of the screen it opens on (the first screen when it has no window
// yet), so that its buttons and edges are in sight on a small screen.
#include <wx/app.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>
#include <optional>

inline wxSize FitToScreen(wxSize wanted, const wxWindow* near = nullptr) {
    if (wxDisplay::GetCount() == 0)
        return wanted;
    const int index = near ? wxDisplay::GetFromWindow(near) : wxNOT_FOUND;
    wanted.DecTo(wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea().GetSize());
    return wanted;
}

// A window manager may put a window it maps for the first time where it likes, whatever place
// the program asked for before the window was shown (and, on a busy machine, it does), and the
// toolkit takes the size a frame was given before the window manager framed it for the size
// inside the frame. Once the window is first active (placed, mapped, framed and focused), it
// goes back to the place it had when this was called, and to `size` when one is given, once.
inline void KeepPlaceWhenFirstActive(wxTopLevelWindow& window, std::optional<wxSize> size = std::nullopt) {
    const wxPoint wanted = window.GetPosition();
    auto kept = std::make_shared<bool>(false);
    window.Bind(wxEVT_ACTIVATE, [&window, wanted, size, kept](wxActivateEvent& event) {
        event.Skip();
        if (*kept || !event.GetActive())
            return;
        *kept = true;
        if (window.IsMaximized() || window.IsIconized())
            return;
        if (size && window.GetRect() != wxRect(wanted, *size))
            window.SetSize(wxRect(wanted, *size));
        else if (!size && window.GetPosition() != wanted)
            window.Move(wanted);
    });
}

// Places a top-level window over the middle of the window it belongs to (its parent, else the
// program's main window), kept inside that screen's work area; on the screen's middle when
// there is neither.
inline void CentreOverOwner(wxTopLevelWindow& window) {
    wxWindow* owner = window.GetParent();
    if (!owner && wxTheApp && wxTheApp->GetTopWindow() != &window)
        owner = wxTheApp->GetTopWindow();
    if (!owner || !owner->IsShown()) {
        window.CentreOnScreen();
        return;
    }
    const wxRect over = owner->GetScreenRect();
    const int index = wxDisplay::GetFromWindow(owner);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxSize size = window.GetSize();
    wxPoint place = over.GetPosition() + (over.GetSize() - size) / 2;
    place.x = std::max(area.x, std::min(place.x, area.GetRight() + 1 - size.x));
    place.y = std::max(area.y, std::min(place.y, area.GetBottom() + 1 - size.y));
    window.Move(place);
    KeepPlaceWhenFirstActive(window);
}
