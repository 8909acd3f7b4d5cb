/*
 * Builds popup menus from a table compiled into the program, gives their entries icons and shows
 * them. The table is flat, and CreatePopup turns it into nested menus with a stack. Icons live in
 * one store shared by all menus and keyed by the program's command number, so an icon set through
 * one menu also appears in menus built later. Toolkit ids differ from command numbers and are
 * converted where entries are made, searched, visited or chosen.
 */
#include "widgets/controls/GlyphMenu.h"

#include "platform/ui/wx/CommandIds.h"
#include "resources/menus/CommandIds.h"

#include <vector>
#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace {

enum class Kind { Menu, Popup, End, Item, Separator };
struct Entry {
    Kind kind;
    int id;
    const char* text;
};
// The included menu files are written in these five macros, each of which expands to one table row
// with its trailing comma. They must be defined before the includes and are removed after them.
#define MENU(id) {Kind::Menu, id, nullptr},
#define POPUP(text) {Kind::Popup, 0, text},
#define END() {Kind::End, 0, nullptr},
#define ITEM(id, text) {Kind::Item, id, text},
#define SEPARATOR() {Kind::Separator, 0, nullptr},
const Entry kMenus[] = {
#include "resources/menus/ListMenus.inc"
#include "resources/menus/TreeMenus.inc"
#include "resources/menus/PictureMenus.inc"
};
#undef MENU
#undef POPUP
#undef END
#undef ITEM
#undef SEPARATOR

// The bitmap resources of the command icons, drawn by the desktop's icon theme.
struct ResourceArt {
    int bitmapId;
    const char* art;
};
const ResourceArt kResourceArt[] = {
    {431, wxART_NEW},           {433, wxART_EDIT},        {435, wxART_DELETE},
    {436, wxART_REDO},          {437, wxART_NEW_DIR},     {438, wxART_PRINT},
    {439, wxART_COPY},          {440, wxART_NORMAL_FILE}, {441, wxART_FILE_OPEN},
    {481, wxART_HELP_PAGE},     {484, wxART_LIST_VIEW},   {485, wxART_REPORT_VIEW},
    {517, wxART_GO_FORWARD},    {520, wxART_GO_BACK},
};

// The menu icons' size.
const wxSize kIconSize(16, 16);

GlyphMenu::Tracker& CurrentTracker() {
    // Made on first use and returned by reference, so that SetTracker can replace it in place.
    static GlyphMenu::Tracker tracker;
    return tracker;
}

// Every entry of a menu and its submenus that carries a command.
void CollectItems(wxMenu& menu, int toolkitId, std::vector<wxMenuItem*>& items) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        // An entry that opens a submenu is searched through but never collected itself, even if
        // its own id matches.
        if (wxMenu* sub = item->GetSubMenu())
            CollectItems(*sub, toolkitId, items);
        else if (item->GetId() == toolkitId)
            items.push_back(item);
    }
}

wxMenuItem* NewItem(wxMenu& menu, int id, const char* text) {
    auto* item = new wxMenuItem(&menu, command_ids::ToToolkit(id), wxString::FromUTF8(text));
    // An entry shows the icon its command already has in the shared store.
    const wxBitmapBundle icon = CCommandIconStore::Get().FindIcon(id);
    if (icon.IsOk())
        item->SetBitmap(icon);
    return item;
}

} // namespace

// ---- The shared icon store ----

CCommandIconStore& CCommandIconStore::Get() {
    static CCommandIconStore store;
    return store;
}

wxBitmapBundle CCommandIconStore::BitmapOfResource(int bitmapId) {
    for (const ResourceArt& art : kResourceArt)
        if (art.bitmapId == bitmapId)
            return wxArtProvider::GetBitmapBundle(art.art, wxART_MENU, kIconSize);
    return wxBitmapBundle();
}

void CCommandIconStore::SetIcon(int commandId, const wxBitmapBundle& icon) {
    // An icon that is not valid is ignored, so a command keeps the icon it had.
    if (icon.IsOk())
        m_icons[commandId] = icon;
}

wxBitmapBundle CCommandIconStore::FindIcon(int commandId) const {
    const auto found = m_icons.find(commandId);
    return found == m_icons.end() ? wxBitmapBundle() : found->second;
}

// ---- The menu ----

GlyphMenu::GlyphMenu() = default;
GlyphMenu::~GlyphMenu() = default;

void GlyphMenu::LoadCheckmarkBitmap(int normalBitmapId, int highlightedBitmapId) {
    m_nNormalCheckId = normalBitmapId;
    m_nHighlightedCheckId = highlightedBitmapId;
}

wxMenu* GlyphMenu::CreatePopup(int menuId) {
    // The open menus, outermost first. Each submenu also has its title in titles, which is
    // therefore always one shorter.
    std::vector<wxMenu*> open;
    wxMenu* root = nullptr;
    std::vector<wxString> titles;
    for (const Entry& entry : kMenus) {
        // Rows are passed over until the wanted menu's own row is found.
        if (!root) {
            if (entry.kind == Kind::Menu && entry.id == menuId) {
                root = new wxMenu;
                open.push_back(root);
            }
            continue;
        }
        // The reference is to the menu itself and not to the stack's slot, so pushing a submenu
        // below does not disturb it.
        wxMenu& current = *open.back();
        switch (entry.kind) {
        case Kind::Popup:
            open.push_back(new wxMenu);
            titles.push_back(wxString::FromUTF8(entry.text));
            break;
        case Kind::End:
            // An End with one menu open closes the root. For Menu, Popup, Item, End, End the first
            // End finds two open and joins the submenu to the root; the second returns the root,
            // which the caller then owns.
            if (open.size() == 1)
                return root;
            {
                wxMenu* sub = open.back();
                open.pop_back();
                // The submenu joins its parent when it is complete, and the parent owns it from
                // then on.
                open.back()->AppendSubMenu(sub, titles.back());
                titles.pop_back();
            }
            break;
        case Kind::Item:
            current.Append(NewItem(current, entry.id, entry.text));
            break;
        case Kind::Separator:
            current.AppendSeparator();
            break;
        case Kind::Menu:
            break;
        }
    }
    // Null when no row of the table starts the wanted menu.
    return root;
}

bool GlyphMenu::LoadMenu(int menuId) {
    std::unique_ptr<wxMenu> popup(CreatePopup(menuId));
    // The new menu is built first, so an unknown id leaves the menu loaded earlier in place.
    if (!popup)
        return false;
    m_popup = std::move(popup);
    return true;
}

bool GlyphMenu::SetCommandIcon(const wxString* text, int commandId, int bitmapId) {
    CCommandIconStore& store = CCommandIconStore::Get();
    // The icon is stored even when no menu is loaded, although the answer is then false. A
    // negative bitmap id leaves the store alone.
    if (bitmapId >= 0)
        store.SetIcon(commandId, CCommandIconStore::BitmapOfResource(bitmapId));
    if (!m_popup)
        return false;
    std::vector<wxMenuItem*> items;
    CollectItems(*m_popup, command_ids::ToToolkit(commandId), items);
    // The icon is read back from the store, so a call that brings no usable picture still applies
    // the one set earlier.
    const wxBitmapBundle icon = store.FindIcon(commandId);
    for (wxMenuItem* item : items) {
        if (text)
            item->SetItemLabel(*text);
        // A native entry takes its picture only before it is shown; these are not shown yet.
        if (icon.IsOk())
            item->SetBitmap(icon);
    }
    return !items.empty();
}

void GlyphMenu::ForEachCommand(wxMenu& menu,
                               const std::function<void(wxMenuItem& item, int command)>& visit) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (wxMenu* sub = item->GetSubMenu())
            ForEachCommand(*sub, visit);
        else if (!item->IsSeparator())
            visit(*item, command_ids::FromToolkit(item->GetId()));
    }
}

wxMenu* GlyphMenu::GetSubMenu(int position) const {
    // The loaded popup counts as the one submenu, at position 0; it stays owned by this object.
    return position == 0 ? m_popup.get() : nullptr;
}

int GlyphMenu::Track(wxWindow& owner, wxMenu& menu) {
    // A tracker that has been set takes the place of showing the menu, and its answer is returned
    // unchanged.
    if (CurrentTracker())
        return CurrentTracker()(owner, menu);
    const int chosen = owner.GetPopupMenuSelectionFromUser(menu);
    // A menu closed without a choice gives 0.
    return chosen == wxID_NONE ? 0 : command_ids::FromToolkit(chosen);
}

GlyphMenu::Tracker GlyphMenu::SetTracker(Tracker tracker) {
    Tracker previous = std::move(CurrentTracker());
    CurrentTracker() = std::move(tracker);
    // The former tracker is handed back so that the caller can put it in place again.
    return previous;
}
