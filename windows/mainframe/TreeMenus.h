#pragma once
// The context menus of the navigation trees, built from the menu resource by id, and the
// tracker that shows one and answers the chosen command. Tests put in a tracker of their own
// (GlyphMenu::SetTracker).
#include <functional>

class wxMenu;
class wxWindow;

namespace tree_menus {

// The menu of the resource id (375, 145, 417, 418, 146); null for an unknown id.
wxMenu* CreateMenu(int menuId);

// Shows the menu at the mouse and answers the chosen command, 0 when dismissed. The menu's
// entries carry the toolkit's ids (windows/mainframe/CommandIds.h); the answer is the command's own.
using Tracker = std::function<int(wxWindow& owner, wxMenu& menu)>;
int Track(wxWindow& owner, wxMenu& menu);

} // namespace tree_menus
