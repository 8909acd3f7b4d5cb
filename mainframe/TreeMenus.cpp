/*
 * Builds popup menus from a flat table and shows them. CreateMenu turns the entries between a Menu
 * entry and its End into a wxMenu, converting command IDs to the toolkit's; Track shows a menu and
 * converts the chosen ID back. A tracker set through SetTracker takes the place of the real popup.
 */
#include "mainframe/TreeMenus.h"

#include "mainframe/CommandIds.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace tree_menus {

namespace {

enum class Kind { Menu, End, Item, Separator };
struct Entry {
    Kind kind;
    int id;
    const char* text;
};
// The included file is a list of these macros, each expanding to one Entry with its comma; they
// are undefined again below the table.
#define MENU(id) {Kind::Menu, id, nullptr},
#define END() {Kind::End, 0, nullptr},
#define ITEM(id, text) {Kind::Item, id, text},
#define SEPARATOR() {Kind::Separator, 0, nullptr},
const Entry kMenus[] = {
#include "resources/menus/TreeMenus.inc"
};
#undef MENU
#undef END
#undef ITEM
#undef SEPARATOR

// A static inside a function is made on first use, so the tracker can be set at any point of the
// start-up.
Tracker& CurrentTracker() {
    static Tracker tracker;
    return tracker;
}

} // namespace

// Null when the table has no menu of that ID; otherwise the caller owns the new menu.
wxMenu* CreateMenu(int menuId) {
    wxMenu* menu = nullptr;
    for (const Entry& entry : kMenus) {
        // Entries are skipped until the wanted Menu entry turns up; from then on they are added
        // until the first End.
        if (!menu) {
            if (entry.kind == Kind::Menu && entry.id == menuId)
                menu = new wxMenu;
            continue;
        }
        if (entry.kind == Kind::End)
            break;
        if (entry.kind == Kind::Item)
            menu->Append(command_ids::ToToolkit(entry.id), wxString::FromUTF8(entry.text));
        else if (entry.kind == Kind::Separator)
            menu->AppendSeparator();
    }
    return menu;
}

int Track(wxWindow& owner, wxMenu& menu) {
    if (CurrentTracker())
        return CurrentTracker()(owner, menu);
    const int chosen = owner.GetPopupMenuSelectionFromUser(menu);
    // 0 stands for a menu closed without a choice.
    return chosen == wxID_NONE ? 0 : command_ids::FromToolkit(chosen);
}

// Hands back the earlier tracker so that the caller can restore it; setting an empty one brings
// the real popup back.
Tracker SetTracker(Tracker tracker) {
    Tracker previous = std::move(CurrentTracker());
    CurrentTracker() = std::move(tracker);
    return previous;
}

} // namespace tree_menus
