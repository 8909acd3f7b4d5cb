#include "windows/lists/CoinListView.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "domain/navigation/CoinCollObject.h"

namespace {

constexpr int kRoomListType = 4;
constexpr int kLocationListType = 1;

// The commands of the item menu and their icons; the icons of commands the menu does not hold
// go into the shared store for the other menus that do.
struct CommandIcon {
    int command;
    int bitmap;
};
constexpr CommandIcon kCommandIcons[] = {
    {32998, 520}, {32997, 517}, {32773, 431}, {32771, 437}, {32777, 433}, {32776, 435}, {32836, 436},
    {57607, 438}, {406, 439},   {422, 440},   {414, 441},   {465, 485},   {32859, 484}, {32862, 481},
};

} // namespace

CCoinListView::CCoinListView(wxWindow* parent, CCollectDoc& document) : CTesselListView(parent, document, 0) {
    SetListFontHeight(document.GetApp().GetFontHeight());
}

void CCoinListView::OnInitialUpdate() {
    CCollectDoc& document = GetDocument();
    document.SetItemListView(this);
    // The columns of the current node's kind; the tree's selection then fills the rows.
    const CCoinCollObject* node = document.GetApp().GetSelectedNode();
    SetupColumns(node && node->GetKind() == kRoomListType ? kRoomListType : kLocationListType);
    m_menu.LoadCheckmarkBitmap(kCheckmarkBitmapId, kCheckmarkHighlightedBitmapId);
    if (!m_menu.LoadMenu(kItemContextMenuId))
        return;
    for (const CommandIcon& icon : kCommandIcons)
        m_menu.SetCommandIcon(nullptr, icon.command, icon.bitmap);
}

void CCoinListView::OnViewEvent(const ViewEvent& event) {
    if (!std::holds_alternative<view_event::RecordShown>(event)) {
        CTesselListView::OnViewEvent(event);
        return;
    }
    // The columns follow the kind of the selected node (a room shows other columns than a
    // location); they are put in anew only when that kind changed.
    const int kind = GetDocument().GetSelectedNodeKind();
    if (kind >= 0 && kind != GetColumnsListType() && GetDocument().GetApp().GetHeaderMgr().GetColumnArray(kind)) {
        SetupColumns(kind);
        Refresh();
    }
}

bool CCoinListView::UpdateTotals() {
    return SumItemTotals();
}
