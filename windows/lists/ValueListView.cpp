/*
 * Connects the item list to its document, services and context menu. The constructor only sets the
 * font height; OnInitialUpdate then registers the view with the document, builds the columns and
 * loads the menu. View events are filtered here before the base list gets the rest.
 */
#include "windows/lists/ValueListView.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"

namespace {

constexpr int kCategoryListType = 3;

} // namespace

bool CValueListView::CanMoveOrCopySelected() const {
    return static_cast<bool>(Services().moveOrCopyItemsDialog);
}

void CValueListView::OnMoveOrCopyItems() {
    if (const ListServices::MoveOrCopyItemsDialog dialog = Services().moveOrCopyItemsDialog)
        dialog(*this);
}

CValueListView::CValueListView(wxWindow* parent, CCollectDoc& document) : CTesselListView(parent, document, 0) {
    SetListFontHeight(document.GetApp().GetFontHeight());
}

void CValueListView::OnInitialUpdate() {
    GetDocument().SetValueListView(this);
    SetupColumns(kCategoryListType);
    m_menu.LoadCheckmarkBitmap(kCheckmarkBitmapId, kCheckmarkHighlightedBitmapId);
    if (!m_menu.LoadMenu(kItemContextMenuId))
        return;
    m_menu.SetCommandIcon(nullptr, 32773, 431);
    m_menu.SetCommandIcon(nullptr, 32777, 433);
    m_menu.SetCommandIcon(nullptr, 32776, 435);
}

void CValueListView::OnViewEvent(const ViewEvent& event) {
    // The item columns stay whatever row is shown.
    if (std::holds_alternative<view_event::RecordShown>(event))
        return;
    // Refresh only marks the window for repainting, and Update paints it before the handler
    // returns. The base class does not get this event.
    if (std::holds_alternative<view_event::DetailsCleared>(event)) {
        Refresh();
        Update();
        return;
    }
    CTesselListView::OnViewEvent(event);
}
