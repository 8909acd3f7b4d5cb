#pragma once
// Takes the entry of a command in the next popup menu that a window opens, by the keys a user
// presses there: the highlight walked down onto it over the enabled entries (the toolkit steps
// over separators and greyed ones), then Return; Escape when the entry is missing or greyed. An
// entry of a submenu is reached the same way: the highlight walked onto the submenu, Right opens
// it (on its first entry), and the walk goes on there.
#include <functional>

class wxMenu;
class wxMenuEvent;
class wxMenuItem;
class wxWindow;

namespace testing_support {

class PopupMenuChoice {
public:
    // `whenOpen` runs once the menu that holds the entry is drawn, before the keys that choose
    // it (a screenshot of the open menu).
    PopupMenuChoice(wxWindow& owner, int toolkitId, std::function<void()> whenOpen = {});
    virtual ~PopupMenuChoice();
    bool Seen() const { return m_seen; }
    // The key presses down to the entry: 0 when it was missing or greyed.
    int Presses() const { return m_presses; }

    // The Down presses from the top of the menu onto the entry; 0 when it is missing or greyed.
    static int DownPressesTo(wxMenu& menu, int toolkitId);

protected:
    // Whether the walk starts on the menu's first entry (a menu of the menu bar, which Home
    // puts there) rather than above it.
    virtual bool StartsOnFirstEntry() const { return false; }

private:
    void OnOpen(wxMenuEvent& event);
    // The entry of `menu` itself that holds the command, or leads to the submenu that does.
    static wxMenuItem* EntryLeadingTo(wxMenu& menu, int toolkitId);

    wxWindow& m_owner;
    int m_id;
    std::function<void()> m_whenOpen;
    wxMenu* m_awaitedSubmenu = nullptr;
    bool m_seen = false;
    int m_presses = 0;
};

// The same for a menu of the window's menu bar: Alt and the menu's mnemonic open it (see
// OpenMenu), Home puts the highlight on its first entry, and the walk goes on from there.
class MenuBarChoice : public PopupMenuChoice {
public:
    using PopupMenuChoice::PopupMenuChoice;
    // Opens the menu bar's menu with that mnemonic letter by the keys.
    static void OpenMenu(char mnemonic);

protected:
    bool StartsOnFirstEntry() const override { return true; }
};

} // namespace testing_support
