#pragma once
// CTreeItemRef: the tree item that shows a navigation node, with the tree that holds it. A plain
// value: copying copies both parts, and neither copying nor destroying it touches the tree.
#include "domain/navigation/NavigationTree.h"

class CTreeItemRef {
public:
    CTreeItemRef() = default;
    CTreeItemRef(TreeItemHandle item, INavigationTree* tree) : m_item(item), m_tree(tree) {}

    TreeItemHandle GetItem() const { return m_item; }
    INavigationTree* GetTree() const { return m_tree; }
    // Both parts are set.
    bool IsSet() const { return m_item && m_tree; }

    // Children of the item, at the end, first, or after a sibling; image -1 keeps the tree's
    // default image. The new item's reference, empty when the tree refused.
    CTreeItemRef AddChild(const wxString& text, int image = -1) const;
    CTreeItemRef AddFirstChild(const wxString& text, int image = -1) const;
    CTreeItemRef InsertChildAfter(const wxString& text, TreeItemHandle after, int image = -1) const;

    bool Select() const;
    bool Select(int code) const;
    bool SelectDropTarget() const;
    bool EnsureVisible() const;
    bool Expand(int code) const;
    bool SetText(const wxString& text) const;
    bool SetData(CCoinCollObject* node) const;
    bool SetImage(int image, int selectedImage) const;
    bool SetState(unsigned state, unsigned mask) const;
    bool SortChildren() const;

private:
    CTreeItemRef Insert(const wxString& text, TreeItemHandle after, int image) const;

    TreeItemHandle m_item = nullptr;
    INavigationTree* m_tree = nullptr;
};
