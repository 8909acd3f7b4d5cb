#pragma once
// GlyphMenu: a context menu loaded from the program's menu resources by id, whose entries show
// the icons of their commands. A command's icon is kept in one store shared by every menu of
// the process (CCommandIconStore), so once an owner has given a command its icon, every menu
// loaded later that holds the command shows it too. The menus are the toolkit's native ones:
// the system draws and measures them, and its own check marks stand for the check-mark bitmaps.
// The menu's entries carry the toolkit's ids (platform/ui/wx/CommandIds.h); Track answers the
// chosen command's own id. Tests replace the tracker to choose a command themselves.
#include <functional>
#include <map>
#include <memory>
#include <wx/bmpbndl.h>
#include <wx/string.h>

class wxMenu;
class wxMenuItem;
class wxWindow;

// The icons of the commands, by command id, for every menu of the run.
class CCommandIconStore {
public:
    static CCommandIconStore& Get();
    // The picture of a bitmap resource id, empty for an id the program has no picture for.
    static wxBitmapBundle BitmapOfResource(int bitmapId);
    void SetIcon(int commandId, const wxBitmapBundle& icon);
    // The command's icon, empty when it has none.
    wxBitmapBundle FindIcon(int commandId) const;
    bool HasIcon(int commandId) const { return m_icons.count(commandId) != 0; }

private:
    std::map<int, wxBitmapBundle> m_icons;
};

class GlyphMenu {
public:
    GlyphMenu();
    ~GlyphMenu();
    GlyphMenu(const GlyphMenu&) = delete;
    GlyphMenu& operator=(const GlyphMenu&) = delete;

    // The check-mark pictures; the system's own check marks are drawn in their place, so the
    // ids are only kept.
    void LoadCheckmarkBitmap(int normalBitmapId, int highlightedBitmapId);
    // Builds the menu of a resource id (the old one goes); false for an id that has no menu.
    bool LoadMenu(int menuId);
    bool IsLoaded() const { return m_popup != nullptr; }
    // Gives a command its icon from a bitmap resource (below 0: only the shared store's icon),
    // in the shared store and on every entry of this menu that holds the command; a text
    // replaces the entries' text. False when no entry holds the command.
    bool SetCommandIcon(const wxString* text, int commandId, int bitmapId);
    // The popup at a position: 0 is the loaded menu itself; null when none is loaded.
    wxMenu* GetSubMenu(int position) const;

    // Visits every command entry of a menu and its submenus with the entry's command id.
    static void ForEachCommand(wxMenu& menu, const std::function<void(wxMenuItem& item, int command)>& visit);
    // A menu of the resources as a new popup (the caller owns it); null for an unknown id.
    static wxMenu* CreatePopup(int menuId);
    // Shows a popup at the mouse and answers the chosen command's id, 0 when dismissed.
    using Tracker = std::function<int(wxWindow& owner, wxMenu& menu)>;
    static int Track(wxWindow& owner, wxMenu& menu);
    // Replaces the tracker (an empty one restores the real popup); answers the one replaced.
    static Tracker SetTracker(Tracker tracker);

private:
    std::unique_ptr<wxMenu> m_popup;
    int m_nNormalCheckId = -1;
    int m_nHighlightedCheckId = -1;
};
