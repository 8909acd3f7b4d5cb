/*
 * Serves pages that list a record's rows. A page binds its list once through BindRows; selection
 * events then end in UpdateButtons, which derives the button states from the list itself. The
 * record set on the page wins over the one its sheet edits.
 */
#include "windows/editors/OwnerRowsPage.h"

#include "windows/editors/OrvanePropertySheet.h"

#include <wx/listctrl.h>

bool COwnerRowsPage::OnApply() {
    SetModified(false);
    UpdateButtons();
    return true;
}

COrvanePropertySheet* COwnerRowsPage::OwningSheet() const {
    return dynamic_cast<COrvanePropertySheet*>(GetSheet());
}

CDisplayRecord* COwnerRowsPage::OwnerRecord() const {
    if (m_pOwner)
        return m_pOwner;
    COrvanePropertySheet* sheet = OwningSheet();
    return sheet ? sheet->GetEditedRecord() : nullptr;
}

void COwnerRowsPage::BindRows(wxListCtrl& rows, std::initializer_list<int> selectionButtons,
                              std::function<void()> activated) {
    m_rows = &rows;
    m_selectionButtons = selectionButtons;
    const auto selectionChanged = [this](wxListEvent& event) {
        UpdateButtons();
        // Skip passes the event on, so other handlers of the list still get it.
        event.Skip();
    };
    rows.Bind(wxEVT_LIST_ITEM_SELECTED, selectionChanged);
    rows.Bind(wxEVT_LIST_ITEM_DESELECTED, selectionChanged);
    rows.Bind(wxEVT_LIST_ITEM_ACTIVATED, [activated = std::move(activated)](wxListEvent&) { activated(); });
}

void COwnerRowsPage::UpdateButtons() {
    // GetNextItem answers -1 when no row is selected.
    const bool selected = m_rows && m_rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) >= 0;
    for (int id : m_selectionButtons)
        if (wxWindow* button = FindWindow(id))
            button->Enable(selected);
}
