/*
 * Passes the building and showing of the trees' context menus straight to GlyphMenu.
 */
#include "windows/mainframe/TreeMenus.h"

#include "widgets/controls/GlyphMenu.h"

namespace tree_menus {

wxMenu* CreateMenu(int menuId) {
    return GlyphMenu::CreatePopup(menuId);
}

int Track(wxWindow& owner, wxMenu& menu) {
    return GlyphMenu::Track(owner, menu);
}

} // namespace tree_menus
