#pragma once
// Takes the entry of a command in the next popup menu that a window opens, by the keys a user
// presses there: the highlight walked down onto it over the enabled entries (the toolkit steps
// over separators and greyed ones), then Return; Escape when the entry is missing or greyed.
#include <functional>

class wxMenu;
class wxMenuEvent;
class wxWindow;

namespace testing_support {

class PopupMenuChoice {
public:
    // `whenOpen` runs once the menu is drawn, before the keys (a screenshot of the open menu).
    PopupMenuChoice(wxWindow& owner, int toolkitId, std::function<void()> whenOpen = {});
    ~PopupMenuChoice();
    bool Seen() const { return m_seen; }
    // The key presses down to the entry: 0 when it was missing or greyed.
    int Presses() const { return m_presses; }

    // The Down presses from the top of the menu onto the entry; 0 when it is missing or greyed.
    static int DownPressesTo(wxMenu& menu, int toolkitId);

private:
    void OnOpen(wxMenuEvent& event);

    wxWindow& m_owner;
    int m_id;
    std::function<void()> m_whenOpen;
    bool m_seen = false;
    int m_presses = 0;
};

} // namespace testing_support
