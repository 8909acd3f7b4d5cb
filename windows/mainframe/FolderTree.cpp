/*
 * Puts handle-based calls over the toolkit's tree control and ties its items to navigation nodes
 * through their item data. A node is either borrowed or owned by its item; before an owned one is
 * destroyed, OnNodeGoing makes the context node, the location manager and the document forget it.
 * Selection events lead to OnSelect unless m_quietSelection is raised. Commands work on the
 * current node, which is the context node while one is set and the selected node otherwise, so a
 * command that has finished clears the context node.
 */
#include "windows/mainframe/FolderTree.h"

#include "widgets/controls/GlyphMenu.h"
#include "windows/depreciation/DepreciationReportDlg.h"
#include "windows/mainframe/NodeReportCommands.h"

#include "windows/mainframe/CommandIds.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/NodeEditors.h"
#include "windows/mainframe/TreeMenus.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "document/doc/NodeReportRunner.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/CoinCollObject.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/LookupNodes.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/ScreenReaders.h"

#include <memory>
#include <wx/menu.h>

namespace {

// The item data: the node an item shows, owned by the item when the tree adopted it.
class NodeData : public wxTreeItemData {
public:
    explicit NodeData(CCoinCollObject* node) : m_node(node) {}
    // Members are initialised in the order of their declaration, so m_node takes the pointer
    // before the move empties the argument. With the two fields swapped m_node would be null.
    explicit NodeData(std::unique_ptr<CCoinCollObject> owned) : m_node(owned.get()), m_owned(std::move(owned)) {}
    CCoinCollObject* Node() const { return m_node; }
    bool Owns() const { return m_owned != nullptr; }

private:
    CCoinCollObject* m_node = nullptr;
    std::unique_ptr<CCoinCollObject> m_owned;
};

} // namespace

COrvaneFolderTree::COrvaneFolderTree(CCollectApp& app, wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxTR_HIDE_ROOT), m_app(app) {
    // Top-level items need a parent in the toolkit's tree. This root is hidden by the style and
    // stands for an absent parent in the calls below.
    AddRoot(wxString());
    Bind(wxEVT_TREE_DELETE_ITEM, &COrvaneFolderTree::OnDeleteItemEvent, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &COrvaneFolderTree::OnSelChangedEvent, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &COrvaneFolderTree::OnItemExpandedEvent, this);
    ui::ExposeTreeToReaders(*this);
}

COrvaneFolderTree::~COrvaneFolderTree() {
    // The items go while this class still answers their deletion, so every holder of an owned
    // node forgets it before it is destroyed.
    ClearContextNode();
    DeleteAllItems();
}

// Only the TVI_ROOT marker means the hidden root here; a null handle gives an invalid id.
wxTreeItemId COrvaneFolderTree::Id(TreeItemHandle item) const {
    if (item == TVI_ROOT)
        return GetRootItem();
    return wxTreeItemId(item);
}

// Here null means the top level as well, unlike in Id.
wxTreeItemId COrvaneFolderTree::ParentId(TreeItemHandle parent) const {
    return parent && parent != TVI_ROOT ? wxTreeItemId(parent) : GetRootItem();
}

TreeItemHandle COrvaneFolderTree::InsertItem(const wxString& text, TreeItemHandle parent, TreeItemHandle insertAfter) {
    return InsertItem(TVIF_TEXT, text, -1, -1, 0, 0, nullptr, parent, insertAfter);
}

// The mask decides which arguments count: an image without its flag becomes -1, no image, and a
// node without TVIF_PARAM is not attached. An attached node is borrowed, so the caller keeps it
// alive; AdoptItemNode is the way to hand over ownership.
TreeItemHandle COrvaneFolderTree::InsertItem(unsigned mask, const wxString& text, int image, int selectedImage,
                                            unsigned state, unsigned stateMask, CCoinCollObject* data,
                                            TreeItemHandle parent, TreeItemHandle insertAfter) {
    const wxTreeItemId parentId = ParentId(parent);
    const int normal = (mask & TVIF_IMAGE) ? image : -1;
    const int selected = (mask & TVIF_SELECTEDIMAGE) ? selectedImage : -1;
    auto* itemData = (mask & TVIF_PARAM) && data ? new NodeData(data) : nullptr;
    wxTreeItemId item;
    if (insertAfter == TVI_FIRST)
        item = PrependItem(parentId, text, normal, selected, itemData);
    else if (!insertAfter || insertAfter == TVI_LAST)
        item = AppendItem(parentId, text, normal, selected, itemData);
    else
        item = wxTreeCtrl::InsertItem(parentId, wxTreeItemId(insertAfter), text, normal, selected, itemData);
    if (!item.IsOk())
        return nullptr;
    // Goes through SetItemState, so an item inserted as selected does not run OnSelect.
    if ((mask & TVIF_STATE) && (stateMask & TVIS_SELECTED) && (state & TVIS_SELECTED))
        SetItemState(Handle(item), TVIS_SELECTED, TVIS_SELECTED);
    return Handle(item);
}

bool COrvaneFolderTree::DeleteItem(TreeItemHandle item) {
    if (!item)
        return false;
    Delete(Id(item));
    return true;
}

bool COrvaneFolderTree::SetItemText(TreeItemHandle item, const wxString& text) {
    if (!item)
        return false;
    wxTreeCtrl::SetItemText(Id(item), text);
    return true;
}

bool COrvaneFolderTree::SetItemData(TreeItemHandle item, CCoinCollObject* node) {
    if (!item)
        return false;
    const wxTreeItemId id = Id(item);
    auto* old = static_cast<NodeData*>(GetItemData(id));
    // Returning early keeps an owned node with its owner. Going on would wrap it in new borrowing
    // data and then destroy it along with the old data.
    if (old && old->Node() == node)
        return true;
    // Told before the old data is deleted, while the holders can still compare against a living
    // node.
    if (old && old->Owns())
        OnNodeGoing(old->Node());
    wxTreeCtrl::SetItemData(id, node ? new NodeData(node) : nullptr);
    // The toolkit does not free the data it replaces, so it is deleted here, after the item has
    // its new data.
    delete old;
    return true;
}

// Makes the item the owner: the node then lives until the item is deleted or gets other data. With
// a null item the node is destroyed on return, since the argument already owns it.
void COrvaneFolderTree::AdoptItemNode(TreeItemHandle item, std::unique_ptr<CCoinCollObject> node) {
    if (!item || !node)
        return;
    const wxTreeItemId id = Id(item);
    auto* old = static_cast<NodeData*>(GetItemData(id));
    if (old && old->Owns() && old->Node() != node.get())
        OnNodeGoing(old->Node());
    wxTreeCtrl::SetItemData(id, new NodeData(std::move(node)));
    delete old;
}

bool COrvaneFolderTree::SetItemImage(TreeItemHandle item, int image, int selectedImage) {
    if (!item)
        return false;
    wxTreeCtrl::SetItemImage(Id(item), image, wxTreeItemIcon_Normal);
    wxTreeCtrl::SetItemImage(Id(item), selectedImage, wxTreeItemIcon_Selected);
    return true;
}

// Only setting the selected state has an effect. Other bits, and clearing the selection, are
// accepted without a change, and the result is still true for an item that is not null.
bool COrvaneFolderTree::SetItemState(TreeItemHandle item, unsigned state, unsigned stateMask) {
    if (!item)
        return false;
    // A single-selection tree has no selected state apart from the selection: the item is
    // selected without running the selection handler, as marking an item does not.
    if ((stateMask & TVIS_SELECTED) && (state & TVIS_SELECTED)) {
        // The toolkit sends the selection event from inside SelectItem, so the count has to stay
        // raised around the call. A count, unlike a flag, lets quiet selections nest without
        // ending one another.
        ++m_quietSelection;
        wxTreeCtrl::SelectItem(Id(item));
        --m_quietSelection;
    }
    return true;
}

// The code picks one of two separate marks: TVGN_DROPHILITE moves the highlight and leaves the
// selection alone, while other codes change the selection. Selecting an item is not quiet and
// leads to OnSelect; use SetItemState to avoid that.
bool COrvaneFolderTree::SelectItem(TreeItemHandle item, int code) {
    if (code == TVGN_DROPHILITE) {
        // The toolkit lets several items carry the highlight, so the old one is unmarked first to
        // keep a single mark.
        if (m_dropHighlight.IsOk())
            SetItemDropHighlight(m_dropHighlight, false);
        m_dropHighlight = item ? Id(item) : wxTreeItemId();
        if (m_dropHighlight.IsOk())
            SetItemDropHighlight(m_dropHighlight, true);
        return true;
    }
    // A null item clears the selection without telling OnSelect.
    if (!item) {
        ++m_quietSelection;
        UnselectAll();
        --m_quietSelection;
        return true;
    }
    wxTreeCtrl::SelectItem(Id(item));
    return true;
}

bool COrvaneFolderTree::EnsureVisible(TreeItemHandle item) {
    if (!item)
        return false;
    wxTreeCtrl::EnsureVisible(Id(item));
    return true;
}

bool COrvaneFolderTree::Expand(TreeItemHandle item, int code) {
    if (!item)
        return false;
    const wxTreeItemId id = Id(item);
    if (code == TVE_EXPAND)
        wxTreeCtrl::Expand(id);
    else if (code == TVE_COLLAPSE)
        Collapse(id);
    else if (code == TVE_TOGGLE)
        Toggle(id);
    return true;
}

// Orders by text alone; SortChildrenByNodes is the one that lets the nodes decide.
bool COrvaneFolderTree::SortChildren(TreeItemHandle item) {
    m_sortByNodes = false;
    wxTreeCtrl::SortChildren(ParentId(item));
    return true;
}

void COrvaneFolderTree::SortChildrenByNodes(TreeItemHandle parent) {
    if (!m_sortEnabled)
        return;
    // OnCompareItems reads this flag while the toolkit sorts. It is raised for this one sort, so
    // that it does not change how later sorts compare.
    m_sortByNodes = true;
    wxTreeCtrl::SortChildren(ParentId(parent));
    m_sortByNodes = false;
}

int COrvaneFolderTree::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) {
    // Nodes that the node order does not tell apart keep the order of their texts, so that a
    // sort never shuffles equal entries.
    if (m_sortByNodes)
        if (const int order = CompareTreeNodes(NodeOf(Handle(first)), NodeOf(Handle(second))); order != 0)
            return order;
    return GetItemText(first).CmpNoCase(GetItemText(second));
}

void COrvaneFolderTree::SetRedraw(bool on) {
    // Calls are counted: off, off, on, on freezes at the first and thaws at the last. An on
    // without an earlier off finds the count at 0 and does nothing.
    if (on) {
        if (m_redrawOff > 0 && --m_redrawOff == 0)
            Thaw();
    } else if (m_redrawOff++ == 0) {
        Freeze();
    }
}

void COrvaneFolderTree::Repaint() {
    Refresh();
}

CCoinCollObject* COrvaneFolderTree::NodeOf(TreeItemHandle item) const {
    // TVI_ROOT is a marker, not the handle of an item, so it must not be wrapped in an item id.
    if (!item || item == TVI_ROOT)
        return nullptr;
    auto* data = static_cast<NodeData*>(GetItemData(wxTreeItemId(item)));
    return data ? data->Node() : nullptr;
}

TreeItemHandle COrvaneFolderTree::GetChildItem(TreeItemHandle item) const {
    const wxTreeItemId parent = ParentId(item);
    if (!parent.IsOk())
        return nullptr;
    wxTreeItemIdValue cookie;
    const wxTreeItemId child = GetFirstChild(parent, cookie);
    return child.IsOk() ? Handle(child) : nullptr;
}

TreeItemHandle COrvaneFolderTree::GetNextSiblingItem(TreeItemHandle item) const {
    if (!item || item == TVI_ROOT)
        return nullptr;
    const wxTreeItemId next = GetNextSibling(wxTreeItemId(item));
    return next.IsOk() ? Handle(next) : nullptr;
}

bool COrvaneFolderTree::IsItemExpanded(TreeItemHandle item) const {
    return item && item != TVI_ROOT && IsExpanded(wxTreeItemId(item));
}

TreeItemHandle COrvaneFolderTree::GetSelectedHandle() const {
    const wxTreeItemId item = GetSelection();
    return item.IsOk() && item != GetRootItem() ? Handle(item) : nullptr;
}

// ---- Tree order ----

TreeItemHandle COrvaneFolderTree::GetNextItemInOrder(TreeItemHandle item) const {
    if (!item)
        return nullptr;
    // First the first child, then the next sibling, then the next sibling of the nearest ancestor
    // that has one. With A holding a1 and a2, followed by B, the order is A, a1, a2, B: from a2
    // the loop climbs to A and finds B, and from B it reaches the root and ends with null.
    wxTreeItemId id = Id(item);
    wxTreeItemIdValue cookie;
    const wxTreeItemId child = GetFirstChild(id, cookie);
    if (child.IsOk())
        return Handle(child);
    while (id.IsOk() && id != GetRootItem()) {
        const wxTreeItemId next = GetNextSibling(id);
        if (next.IsOk())
            return Handle(next);
        id = GetItemParent(id);
    }
    return nullptr;
}

// Goes down the last children to the deepest one: A with a1 and a2 gives a2, and an item without
// children gives itself. A null item means the whole tree, and an empty tree gives null.
TreeItemHandle COrvaneFolderTree::GetLastItemInOrder(TreeItemHandle item) const {
    wxTreeItemId id = item ? Id(item) : GetLastChild(GetRootItem());
    // ItemHasChildren can be true for an item that was merely given an expand button, so the count
    // is checked as well before its last child is asked for.
    while (id.IsOk() && ItemHasChildren(id) && GetChildrenCount(id, false) > 0)
        id = GetLastChild(id);
    return id.IsOk() && id != GetRootItem() ? Handle(id) : nullptr;
}

// The reverse of GetNextItemInOrder: the last item inside the previous sibling, else the parent.
// With A holding a1 and a2, followed by B, B leads to a2 and a1 to A; the first top-level item
// gives null.
TreeItemHandle COrvaneFolderTree::GetPrevItemInOrder(TreeItemHandle item) const {
    if (!item)
        return nullptr;
    const wxTreeItemId id = Id(item);
    const wxTreeItemId previous = GetPrevSibling(id);
    if (previous.IsOk())
        return GetLastItemInOrder(Handle(previous));
    const wxTreeItemId parent = GetItemParent(id);
    return parent.IsOk() && parent != GetRootItem() ? Handle(parent) : nullptr;
}

// Counts the ancestors below the hidden root: a location at the top level has depth 0, a room
// under it 1.
int COrvaneFolderTree::GetItemDepth(TreeItemHandle item) const {
    int depth = 0;
    for (wxTreeItemId id = GetItemParent(Id(item)); id.IsOk() && id != GetRootItem(); id = GetItemParent(id))
        ++depth;
    return depth;
}

// The start item only sets where the search begins, with its first child. The walk then follows
// the tree order to the end, so a match may lie outside that item's branch. Case is ignored.
TreeItemHandle COrvaneFolderTree::FindNodeByName(TreeItemHandle start, const wxString& text) const {
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = GetFirstChild(start ? Id(start) : GetRootItem(), cookie);
    for (TreeItemHandle item = first.IsOk() ? Handle(first) : nullptr; item; item = GetNextItemInOrder(item)) {
        const CCoinCollObject* node = NodeOf(item);
        if (node && node->GetName().CmpNoCase(text) == 0)
            return item;
    }
    return nullptr;
}

// The start item itself is tested first, and a null start means the first top-level item. Only the
// ID is compared, so the result can be a node of another kind with the same number, which is why
// the finders below check the type.
TreeItemHandle COrvaneFolderTree::FindNodeById(long id, TreeItemHandle start) const {
    TreeItemHandle item = start;
    if (!item) {
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = GetFirstChild(GetRootItem(), cookie);
        item = first.IsOk() ? Handle(first) : nullptr;
    }
    for (; item; item = GetNextItemInOrder(item)) {
        const CCoinCollObject* node = NodeOf(item);
        if (node && node->GetID() == id)
            return item;
    }
    return nullptr;
}

TreeItemHandle COrvaneFolderTree::FindLocationNode(long locationId) const {
    for (TreeItemHandle item = FindNodeById(locationId, nullptr); item;
         item = FindNodeById(locationId, GetNextItemInOrder(item)))
        if (dynamic_cast<CLocation*>(NodeOf(item)))
            return item;
    return nullptr;
}

TreeItemHandle COrvaneFolderTree::FindRoomNodeById(long roomId) const {
    for (TreeItemHandle item = FindNodeById(roomId, nullptr); item;
         item = FindNodeById(roomId, GetNextItemInOrder(item)))
        if (dynamic_cast<CRoom*>(NodeOf(item)))
            return item;
    return nullptr;
}

TreeItemHandle COrvaneFolderTree::FindRoomNode(long locationId, long roomId) const {
    for (TreeItemHandle item = FindNodeById(roomId, nullptr); item;
         item = FindNodeById(roomId, GetNextItemInOrder(item))) {
        if (!dynamic_cast<CRoom*>(NodeOf(item)))
            continue;
        const wxTreeItemId parent = GetItemParent(Id(item));
        const auto* location = parent.IsOk() ? dynamic_cast<CLocation*>(NodeOf(Handle(parent))) : nullptr;
        if (location && location->GetID() == locationId)
            return item;
    }
    // The location stands in for a room that was not found under it; with a location ID of 0 the
    // result is null.
    return locationId != 0 ? FindLocationNode(locationId) : nullptr;
}

// ---- The current node ----

CCoinCollObject* COrvaneFolderTree::GetCurrentNodeObject(TreeItemHandle* item) const {
    // Node and item are taken from the same source, so a caller that asks for both gets a matching
    // pair.
    if (m_contextNode) {
        if (item)
            *item = m_contextItem;
        return m_contextNode;
    }
    const TreeItemHandle selected = GetSelectedHandle();
    if (item)
        *item = selected;
    return NodeOf(selected);
}

void COrvaneFolderTree::SetContextNode(CCoinCollObject* node, TreeItemHandle item) {
    m_contextNode = node;
    m_contextItem = item;
}

void COrvaneFolderTree::ClearContextNode() {
    m_contextNode = nullptr;
    m_contextItem = nullptr;
}

void COrvaneFolderTree::ClearDropHighlight() {
    SelectItem(nullptr, TVGN_DROPHILITE);
}

// ---- Changes ----

void COrvaneFolderTree::DeleteChildren(TreeItemHandle item) {
    // A null handle stands for the hidden root here, so it empties the tree.
    wxTreeCtrl::DeleteChildren(ParentId(item));
}

void COrvaneFolderTree::CollapseChildren(TreeItemHandle item) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(ParentId(item), cookie); child.IsOk(); child = GetNextChild(ParentId(item), cookie))
        Collapse(child);
}

// The checks run from silent to visible: a missing node, a missing right or the last location ends
// it before the user is asked. The item is fetched together with the node because DeleteNodeItem
// works from the item.
bool COrvaneFolderTree::DeleteCurrentNode() {
    ui::WaitCursor wait;
    TreeItemHandle item = nullptr;
    CCoinCollObject* node = GetCurrentNodeObject(&item);
    if (!node || !item)
        return false;
    // Deleting a node deletes its row: the command is the delete right's, whatever enabled it.
    if (!m_app.CanDeleteRecords())
        return false;
    CLocationMgr* manager = m_app.GetLocationMgr();
    if (node->IsLocation() && manager && manager->IsLastLocation(node))
        return false;
    if (!m_app.ConfirmDelete(node->GetTitle()))
        return false;
    // The document's selections are dropped while the node still exists, since deleting its entry
    // can destroy it and IsOwnedBy could not be asked afterwards. That test also catches nodes
    // beneath it, such as a room of the deleted location.
    if (CCollectDoc* document = m_app.GetDocument()) {
        for (NavigationTab tab : {NavigationTab::Locations, NavigationTab::Categories, NavigationTab::ViewBy}) {
            CCoinCollObject* current = document->GetSelection(tab);
            if (current && (current == node || current->IsOwnedBy(node)))
                document->SetSelection(tab, nullptr);
        }
    }
    DeleteNodeItem(item);
    Refresh();
    ClearContextNode();
    return true;
}

void COrvaneFolderTree::DeleteNodeItem(TreeItemHandle item) {
    CCoinCollObject* node = NodeOf(item);
    if (!node)
        return;
    // The kind is read before DeleteEntry, because the node may not exist after it. The item stays
    // in the tree when the kind cannot be deleted or DeleteEntry fails.
    const bool isCategory = dynamic_cast<CCategory*>(node) != nullptr;
    const bool removable = isCategory || dynamic_cast<CDisposalMethod*>(node) || node->IsRoom() || node->IsLocation();
    if (!removable || !node->DeleteEntry())
        return;
    // A deleted location or room node is gone now: only the item is touched from here on.
    if (m_contextItem == item)
        ClearContextNode();
    wxTreeItemId id = Id(item);
    // Take C as the only child of B, and B with a sibling under A: the climb goes from C to B and
    // stops there, and deleting B takes C along. It never passes a top-level item, so the hidden
    // root stays.
    if (isCategory) {
        // The last category under its parent takes the parent item with it.
        while (id.IsOk() && id != GetRootItem() && !GetNextSibling(id).IsOk() && !GetPrevSibling(id).IsOk()) {
            const wxTreeItemId parent = GetItemParent(id);
            if (!parent.IsOk() || parent == GetRootItem())
                break;
            id = parent;
        }
    }
    Delete(id);
}

void COrvaneFolderTree::RevealAndSelect(TreeItemHandle item, bool dropHighlight) {
    if (!item)
        return;
    EnsureVisible(item);
    SelectItem(item, TVGN_CARET);
    if (dropHighlight)
        SelectItem(item, TVGN_DROPHILITE);
}

void COrvaneFolderTree::AddItemsToNode() {
    constexpr int kNewItems = 1;
    if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)))
        frame->OpenItemSheet(nullptr, kNewItems);
}

// The result is true even without a runner: it says that the command was dealt with, not that a
// report came out.
bool COrvaneFolderTree::RunReportForNode(CCoinCollObject* node) {
    if (INodeReportRunner* runner = node_reports::GetRunner())
        runner->OutputReportForNode(node);
    ClearContextNode();
    return true;
}

void COrvaneFolderTree::RunNodeReport(int command) {
    // Read first, since the context node is cleared at the end. The depreciation report has its
    // own dialog and does not need the runner that the other reports go through.
    CCoinCollObject* node = GetCurrentNodeObject();
    ClearDropHighlight();
    if (node && command == node_report_commands::kDepreciationReport)
        RunDepreciationReport(m_app, wxGetTopLevelParent(this), node);
    else if (INodeReportRunner* runner = node_reports::GetRunner();
             runner && node && node_report_commands::IsNodeReportCommand(command))
        runner->RunReportCommand(command, node);
    ClearContextNode();
}

// The highlight shows which item was clicked while the selection, and with it the list, stays put.
// The context node is set before the entries are enabled, because IsContextCommandEnabled judges
// the current node, and it is cleared only after the command has used it.
void COrvaneFolderTree::RunContextMenu(TreeItemHandle item, int menuId) {
    std::unique_ptr<wxMenu> menu(tree_menus::CreateMenu(menuId));
    if (!menu)
        return;
    if (item) {
        SelectItem(item, TVGN_DROPHILITE);
        SetContextNode(NodeOf(item), item);
    } else {
        ClearContextNode();
    }
    // The commands that cannot run on the node now are shown disabled, in the submenus too.
    GlyphMenu::ForEachCommand(*menu, [this](wxMenuItem& entry, int command) {
        entry.Enable(IsContextCommandEnabled(command));
    });
    const int command = tree_menus::Track(*this, *menu);
    // Zero means that the menu was closed without a choice. The command is checked again because
    // things may have changed while the menu was open.
    if (command != 0 && IsContextCommandEnabled(command))
        OnContextCommand(command);
    ClearContextNode();
}

// Must be called while the node is still alive. The callers in this class do so only for nodes
// their item owns; a borrowed node outlives its item, so its holders may keep it.
void COrvaneFolderTree::OnNodeGoing(CCoinCollObject* node) {
    if (!node)
        return;
    if (m_contextNode == node)
        ClearContextNode();
    if (CLocationMgr* manager = m_app.GetLocationMgr())
        manager->ForgetNode(node);
    if (CCollectDoc* document = m_app.GetDocument())
        document->ForgetNode(node);
}

void COrvaneFolderTree::OnDeleteItemEvent(wxTreeEvent& event) {
    const wxTreeItemId id = event.GetItem();
    // A kept id of a deleted item would be used by the next SelectItem, which takes the highlight
    // off the old item first.
    if (id == m_dropHighlight)
        m_dropHighlight = wxTreeItemId();
    if (Handle(id) == m_contextItem)
        ClearContextNode();
    // The item's data is still attached during this event, which is the last chance to announce an
    // owned node before it is destroyed with the item.
    if (auto* data = static_cast<NodeData*>(GetItemData(id)); data && data->Owns())
        OnNodeGoing(data->Node());
    event.Skip();
}

void COrvaneFolderTree::OnSelChangedEvent(wxTreeEvent& event) {
    // Skipped so that other handlers bound to the tree still get the event. One without a valid
    // item, as when the selection is cleared, does not reach OnSelect.
    event.Skip();
    if (IsQuietSelection() || !event.GetItem().IsOk())
        return;
    OnSelect(Handle(event.GetItem()));
}

void COrvaneFolderTree::OnItemExpandedEvent(wxTreeEvent& event) {
    event.Skip();
    const TreeItemHandle item = Handle(event.GetItem());
    // The rooms of a location are put in order each time it is opened; other items keep the order
    // they have.
    if (dynamic_cast<CLocation*>(NodeOf(item))) {
        ui::WaitCursor wait;
        SortChildrenByNodes(item);
    }
}

bool COrvaneFolderTree::IsPropertiesEnabled() const {
    return m_app.CanEditRecords() && node_editors::HasPropertiesEditor(GetCurrentNodeObject());
}

void COrvaneFolderTree::EditCurrentNodeProperties() {
    if (CCoinCollObject* node = GetCurrentNodeObject(); node && IsPropertiesEnabled())
        node_editors::EditNodeProperties(m_app, *node);
    // Done even when no editor ran, so that a refused command does not leave the clicked node as
    // the current one.
    ClearDropHighlight();
    ClearContextNode();
}

namespace {
constexpr const char* kKeptBranchesSection = "Settings";
// The setting's value before the tree's branches were first kept.
constexpr const char* kNothingKept = "-";
} // namespace

// Locations 3, 7 and 12 are written as "3,7,12"; the comma goes in only once there is text before
// it.
void COrvaneFolderTree::WriteKeptBranches(const char* setting, const std::vector<long>& branches) {
    wxString kept;
    for (long branch : branches)
        kept += (kept.empty() ? "" : ",") + wxString::Format("%ld", branch);
    m_app.WriteProfileString(kKeptBranchesSection, setting, kept);
}

std::optional<std::vector<long>> COrvaneFolderTree::ReadKeptBranches(const char* setting) const {
    const wxString kept = m_app.GetProfileString(kKeptBranchesSection, setting, kNothingKept);
    // The default comes back when the setting was never written. The caller can thus tell that
    // case, nullopt, from a list in which nothing is open.
    if (kept == kNothingKept)
        return std::nullopt;
    std::vector<long> branches;
    for (const wxString& text : wxSplit(kept, ',')) {
        long branch = 0;
        // Parts that are not whole numbers are passed over: "3,x,7" gives 3 and 7.
        if (text.ToLong(&branch))
            branches.push_back(branch);
    }
    return branches;
}
