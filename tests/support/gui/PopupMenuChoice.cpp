#include "tests/support/gui/PopupMenuChoice.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace testing_support {

PopupMenuChoice::PopupMenuChoice(wxWindow& owner, int toolkitId, std::function<void()> whenOpen)
    : m_owner(owner), m_id(toolkitId), m_whenOpen(std::move(whenOpen)) {
    m_owner.Bind(wxEVT_MENU_OPEN, &PopupMenuChoice::OnOpen, this);
}

PopupMenuChoice::~PopupMenuChoice() {
    m_owner.Unbind(wxEVT_MENU_OPEN, &PopupMenuChoice::OnOpen, this);
}

namespace {

// The Down presses from above the first entry onto `target`, over the enabled entries; 0 when
// it is missing or greyed.
int PressesToEntry(wxMenu& menu, const wxMenuItem* target) {
    int presses = 0;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled())
            continue;
        ++presses;
        if (item == target)
            return presses;
    }
    return 0;
}

} // namespace

int PopupMenuChoice::DownPressesTo(wxMenu& menu, int toolkitId) {
    for (wxMenuItem* item : menu.GetMenuItems())
        if (!item->GetSubMenu() && item->GetId() == toolkitId)
            return PressesToEntry(menu, item);
    return 0;
}

wxMenuItem* PopupMenuChoice::EntryLeadingTo(wxMenu& menu, int toolkitId) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (wxMenu* sub = item->GetSubMenu()) {
            if (sub->FindItem(toolkitId))
                return item;
        } else if (item->GetId() == toolkitId) {
            return item;
        }
    }
    return nullptr;
}

void PopupMenuChoice::OnOpen(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (!menu || !menu->FindItem(m_id))
        return;
    const bool submenu = m_awaitedSubmenu != nullptr;
    if (m_seen && menu != m_awaitedSubmenu)
        return;
    m_seen = true;
    m_awaitedSubmenu = nullptr;
    wxMenuItem* entry = EntryLeadingTo(*menu, m_id);
    const int presses = entry ? PressesToEntry(*menu, entry) : 0;
    const bool opensSubmenu = presses > 0 && entry->GetSubMenu() != nullptr;
    if (opensSubmenu)
        m_awaitedSubmenu = entry->GetSubMenu();
    else
        m_presses = presses;
    // A submenu opened by Right, and a menu bar's menu after Home, start on their first entry.
    const bool onFirst = submenu || StartsOnFirstEntry();
    const bool home = !submenu && StartsOnFirstEntry();
    // The menu runs a loop of its own: the keys go out from inside it, once it is drawn.
    std::function<void()> whenOpen = opensSubmenu ? std::function<void()>() : m_whenOpen;
    wxTheApp->CallAfter([presses, onFirst, home, opensSubmenu, submenu, whenOpen] {
        wxMilliSleep(200);
        if (whenOpen)
            whenOpen();
        wxUIActionSimulator sim;
        if (presses == 0) {
            // A submenu closes, then the menu it belongs to.
            sim.Char(WXK_ESCAPE);
            if (submenu)
                sim.Char(WXK_ESCAPE);
            return;
        }
        if (home)
            sim.Char(WXK_HOME);
        for (int i = onFirst ? 1 : 0; i < presses; ++i)
            sim.Char(WXK_DOWN);
        sim.Char(opensSubmenu ? WXK_RIGHT : WXK_RETURN);
    });
}

void MenuBarChoice::OpenMenu(char mnemonic) {
    wxUIActionSimulator sim;
    sim.Char(mnemonic, wxMOD_ALT);
}

} // namespace testing_support
