#pragma once
// The navigation trees as the node code sees them: the tree control of the three navigation
// trees with the insertions and item calls the nodes make, the fields the node builders read
// or write, and the collection tree's room maps. The main window adapts its wxTreeCtrl to this
// interface; the nodes and their tests work on any implementation, also without a display.
#include <cstdint>
#include <memory>
#include <wx/string.h>

class CCoinCollObject;
class CRoom;
class CTreeItemRef;

// A tree item; nullptr is no item. The three positions below are the tree's own markers.
using TreeItemHandle = void*;
inline TreeItemHandle const TVI_ROOT = reinterpret_cast<TreeItemHandle>(~std::uintptr_t(0xFFFF));
inline TreeItemHandle const TVI_FIRST = reinterpret_cast<TreeItemHandle>(~std::uintptr_t(0xFFFE));
inline TreeItemHandle const TVI_LAST = reinterpret_cast<TreeItemHandle>(~std::uintptr_t(0xFFFD));

// Item masks, states, selection and expand codes, as the tree control numbers them.
enum : unsigned {
    TVIF_TEXT = 0x1,
    TVIF_IMAGE = 0x2,
    TVIF_PARAM = 0x4,
    TVIF_STATE = 0x8,
    TVIF_SELECTEDIMAGE = 0x20
};
enum : unsigned { TVIS_SELECTED = 0x2, TVIS_STATEIMAGEMASK = 0xF000 };
enum : int { TVGN_DROPHILITE = 0x8, TVGN_CARET = 0x9 };
enum : int { TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3 };

class INavigationTree {
public:
    virtual ~INavigationTree() = default;

    // ---- The tree control ----
    // Each insertion answers the new item, nullptr when the control refuses.
    virtual TreeItemHandle InsertItem(const wxString& text, TreeItemHandle parent,
                                      TreeItemHandle insertAfter) = 0;
    virtual TreeItemHandle InsertItem(unsigned mask, const wxString& text, int image, int selectedImage,
                                      unsigned state, unsigned stateMask, CCoinCollObject* data,
                                      TreeItemHandle parent, TreeItemHandle insertAfter) = 0;
    virtual bool DeleteItem(TreeItemHandle item) = 0;
    virtual bool SetItemText(TreeItemHandle item, const wxString& text) = 0;
    virtual bool SetItemData(TreeItemHandle item, CCoinCollObject* node) = 0;
    // Makes the node the item's data and hands it to the tree, which destroys it with the item
    // (the View By and Categories trees own the nodes of their items).
    virtual void AdoptItemNode(TreeItemHandle item, std::unique_ptr<CCoinCollObject> node) = 0;
    virtual bool SetItemImage(TreeItemHandle item, int image, int selectedImage) = 0;
    virtual bool SetItemState(TreeItemHandle item, unsigned state, unsigned stateMask) = 0;
    virtual bool SelectItem(TreeItemHandle item, int code) = 0;
    virtual bool EnsureVisible(TreeItemHandle item) = 0;
    virtual bool Expand(TreeItemHandle item, int code) = 0;
    // Sorts the children of the item (TVI_ROOT: the top level) alphabetically by text.
    virtual bool SortChildren(TreeItemHandle item) = 0;
    // Redrawing off and on, and an immediate repaint.
    virtual void SetRedraw(bool on) {}
    virtual void Repaint() {}

    // ---- The navigation tree base ----
    // Sorts the children of the item (TVI_ROOT: the top level) with CompareTreeNodes when the
    // tree's sorting is on.
    virtual void SortChildrenByNodes(TreeItemHandle parent) = 0;
    virtual bool HasStateImageList() const { return false; }
    // The ID to select after building (-1 when none), and the item a builder found for it.
    virtual long GetIdToSelect() const { return -1; }
    virtual void SetItemToSelect(CTreeItemRef* item) {}

    // ---- The collection tree ----
    // Records a room node and its item in the maps by which the tree finds room items.
    virtual void MapRoomItem(CRoom* room, TreeItemHandle item) {}
    // Forgets the ID maps and adds every location and room item again.
    virtual void RebuildItemMaps() {}

    // ---- Reading the tree (the open-branch walk) ----
    // The first child of an item; of null or TVI_ROOT, the first item of the root level.
    virtual TreeItemHandle GetChildItem(TreeItemHandle item) const { return nullptr; }
    virtual TreeItemHandle GetNextSiblingItem(TreeItemHandle item) const { return nullptr; }
    virtual bool IsItemExpanded(TreeItemHandle item) const { return false; }
    // The node an item shows; null for a placeholder row.
    virtual CCoinCollObject* GetItemNode(TreeItemHandle item) const { return nullptr; }
};

// The navigation trees' order of two sibling nodes: the deleted-items location after every other
// node, before it the disposed-assets location, before that the no-location location; any two
// other nodes by the first node's Compare with the second. 0 when either node is missing.
int CompareTreeNodes(CCoinCollObject* first, CCoinCollObject* second);
