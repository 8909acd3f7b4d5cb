/*
 * Runs the item list of a category: it sets up columns and the context menu once, answers view
 * hints, and passes the move-or-copy command to a handler installed from outside. That handler is
 * one static shared by every list of this class, and the command is available only while one is
 * set.
 */
#include "lists/ValueListView.h"

#include "app/CollectApp.h"
#include "app/ViewHint.h"
#include "app/document/CollectDoc.h"

namespace {

constexpr int kCategoryListType = 3;

CValueListView::MoveOrCopyItemsDialog& MoveOrCopyDialog() {
    static CValueListView::MoveOrCopyItemsDialog dialog;
    return dialog;
}

} // namespace

CValueListView::MoveOrCopyItemsDialog CValueListView::SetMoveOrCopyItemsDialog(MoveOrCopyItemsDialog dialog) {
    // The swap leaves the former handler in the parameter, which is returned so a caller can put
    // it back later.
    std::swap(MoveOrCopyDialog(), dialog);
    return dialog;
}

bool CValueListView::CanMoveOrCopySelected() const {
    return static_cast<bool>(MoveOrCopyDialog());
}

void CValueListView::OnMoveOrCopyItems() {
    // Works on a copy, so the handler may be replaced while it runs.
    if (const MoveOrCopyItemsDialog dialog = MoveOrCopyDialog())
        dialog(*this);
}

CValueListView::CValueListView(wxWindow* parent, CCollectDoc& document) : CTesselListView(parent, document, 0) {
    SetListFontHeight(document.GetApp().GetFontHeight());
}

void CValueListView::OnInitialUpdate() {
    GetDocument().SetValueListView(this);
    SetupColumns(kCategoryListType);
    m_menu.LoadCheckmarkBitmap(kCheckmarkBitmapId, kCheckmarkHighlightedBitmapId);
    // Without a menu there is nothing to give icons to, and GetContextMenu gives null.
    if (!m_menu.LoadMenu(kItemContextMenuId))
        return;
    m_menu.SetCommandIcon(nullptr, 32773, 431);
    m_menu.SetCommandIcon(nullptr, 32777, 433);
    m_menu.SetCommandIcon(nullptr, 32776, 435);
}

void CValueListView::OnUpdate(int hint, CDisplayRecord* record, CCmdUI* commandUI) {
    if (HandleRowCommandHint(hint, commandUI))
        return;
    switch (hint) {
    case view_hint::kShowRecord:
        // The item columns stay whatever row is shown.
        break;
    case view_hint::kClearDetails:
        Refresh();
        Update();
        break;
    default:
        CTesselListView::OnUpdate(hint, record, commandUI);
        break;
    }
}
