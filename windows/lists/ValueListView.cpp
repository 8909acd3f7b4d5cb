#include "windows/lists/ValueListView.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"

namespace {

constexpr int kCategoryListType = 3;

CValueListView::MoveOrCopyItemsDialog& MoveOrCopyDialog() {
    static CValueListView::MoveOrCopyItemsDialog dialog;
    return dialog;
}

} // namespace

CValueListView::MoveOrCopyItemsDialog CValueListView::SetMoveOrCopyItemsDialog(MoveOrCopyItemsDialog dialog) {
    std::swap(MoveOrCopyDialog(), dialog);
    return dialog;
}

bool CValueListView::CanMoveOrCopySelected() const {
    return static_cast<bool>(MoveOrCopyDialog());
}

void CValueListView::OnMoveOrCopyItems() {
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
    if (std::holds_alternative<view_event::DetailsCleared>(event)) {
        Refresh();
        Update();
        return;
    }
    CTesselListView::OnViewEvent(event);
}
