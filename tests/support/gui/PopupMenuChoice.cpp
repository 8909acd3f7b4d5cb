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

int PopupMenuChoice::DownPressesTo(wxMenu& menu, int toolkitId) {
    int presses = 0;
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled())
            continue;
        ++presses;
        if (item->GetId() == toolkitId)
            return presses;
    }
    return 0;
}

void PopupMenuChoice::OnOpen(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (m_seen || !menu || !menu->FindItem(m_id))
        return;
    m_seen = true;
    m_presses = DownPressesTo(*menu, m_id);
    // The menu runs a loop of its own: the keys go out from inside it, once it is drawn.
    wxTheApp->CallAfter([presses = m_presses, whenOpen = m_whenOpen] {
        wxMilliSleep(200);
        if (whenOpen)
            whenOpen();
        wxUIActionSimulator sim;
        for (int i = 0; i < presses; ++i)
            sim.Char(WXK_DOWN);
        sim.Char(presses > 0 ? WXK_RETURN : WXK_ESCAPE);
    });
}

} // namespace testing_support
