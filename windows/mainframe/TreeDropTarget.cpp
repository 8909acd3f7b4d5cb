/*
 * Finds the tree node under dragged rows, marks it and hands a drop to the payload's method for
 * that kind of node. OnDragOver, OnData and DropAt share NodeAt, so the node marked and the node
 * that takes the drop are chosen by the same rule. Move or copy is read from the keyboard at each
 * step.
 */
#include "windows/mainframe/TreeDropTarget.h"

#include "windows/lists/CoinRecDragItem.h"
#include "windows/mainframe/FolderTree.h"
#include "windows/mainframe/PendingCommands.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"

#include <wx/utils.h>

namespace {

// A drop copies while the Ctrl key is held and moves otherwise. The toolkit's own suggestion
// cannot tell the two apart: it proposes a copy for a plain drag as well.
wxDragResult EffectOfKeys() {
    return wxGetKeyState(WXK_CONTROL) ? wxDragCopy : wxDragMove;
}

} // namespace

CTreeDropTarget::CTreeDropTarget(COrvaneFolderTree& tree, CCollectDoc& document)
    : wxDropTarget(new wxCustomDataObject(CCoinRecDragItem::GetFormat())), m_tree(tree), m_document(document) {}

// Only a hit on an item's label or icon counts; the blank space beside it or its expand button
// gives null.
CCoinCollObject* CTreeDropTarget::NodeAt(const wxPoint& point) const {
    int flags = 0;
    const wxTreeItemId item = m_tree.HitTest(point, flags);
    if (!item.IsOk() || !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)))
        return nullptr;
    CCoinCollObject* node = m_tree.NodeOf(COrvaneFolderTree::Handle(item));
    if (auto* location = dynamic_cast<CLocation*>(node);
        location && location->IsDisposedLocation() && !pending_commands::kDropOnDisposedAssetsBuilt)
        return nullptr;
    if (dynamic_cast<CRoom*>(node) || dynamic_cast<CLocation*>(node) || dynamic_cast<CCategory*>(node))
        return node;
    return nullptr;
}

// The drop highlight marks the target apart from the caret, which shows the tree's own selection.
// Over anything that takes no drop the last mark is cleared, so no stale target stays visible.
wxDragResult CTreeDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def) {
    int flags = 0;
    const wxTreeItemId item = m_tree.HitTest(wxPoint(x, y), flags);
    if (!NodeAt(wxPoint(x, y))) {
        m_tree.ClearDropHighlight();
        return wxDragNone;
    }
    m_tree.SelectItem(COrvaneFolderTree::Handle(item), TVGN_DROPHILITE);
    return EffectOfKeys();
}

void CTreeDropTarget::OnLeave() {
    m_tree.ClearDropHighlight();
}

wxDragResult CTreeDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult) {
    m_tree.ClearDropHighlight();
    // The toolkit needs the data fetched before the drop can be accepted; when that fails, no rows
    // are touched. The Ctrl key counts as it stands at this moment.
    if (!GetData())
        return wxDragNone;
    return DropAt(wxPoint(x, y), EffectOfKeys());
}

wxDragResult CTreeDropTarget::DropAt(const wxPoint& point, wxDragResult effect) {
    CCoinCollObject* node = NodeAt(point);
    if (!node)
        return wxDragNone;
    const bool copy = effect == wxDragCopy;
    CCoinRecDragItem payload(m_document);
    bool done = false;
    if (auto* room = dynamic_cast<CRoom*>(node))
        done = payload.DropOnRoom(*room, copy);
    else if (auto* location = dynamic_cast<CLocation*>(node))
        done = payload.DropOnLocation(*location, copy);
    else if (auto* category = dynamic_cast<CCategory*>(node))
        done = payload.DropOnCategory(*category, copy);
    // A drop that did not run is reported as none, so the drag's source does not take it for a
    // finished move.
    if (!done)
        return wxDragNone;
    return copy ? wxDragCopy : wxDragMove;
}
