/*
 * Forwards operations on one tree item to the tree that holds it. Without a tree, each operation
 * does nothing and answers false or an empty reference; only the tree pointer is tested, not the
 * item handle.
 */
#include "domain/navigation/TreeItemRef.h"

// The three public insert methods differ only in the position they pass here. The new reference
// carries the same tree, so children can be added to it in turn.
CTreeItemRef CTreeItemRef::Insert(const wxString& text, TreeItemHandle after, int image) const {
    if (!m_tree)
        return {};
    TreeItemHandle item = nullptr;
    if (image == -1)
        item = m_tree->InsertItem(text, m_item, after);
    else
        item = m_tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, image, 0, 0,
                                  nullptr, m_item, after);
    return item ? CTreeItemRef(item, m_tree) : CTreeItemRef();
}

CTreeItemRef CTreeItemRef::AddChild(const wxString& text, int image) const {
    return Insert(text, TVI_LAST, image);
}

CTreeItemRef CTreeItemRef::AddFirstChild(const wxString& text, int image) const {
    return Insert(text, TVI_FIRST, image);
}

CTreeItemRef CTreeItemRef::InsertChildAfter(const wxString& text, TreeItemHandle after, int image) const {
    return Insert(text, after, image);
}

bool CTreeItemRef::Select() const {
    return Select(TVGN_CARET);
}

// The code decides what selecting means: TVGN_CARET moves the selection, TVGN_DROPHILITE only
// marks a drop target.
bool CTreeItemRef::Select(int code) const {
    return m_tree && m_tree->SelectItem(m_item, code);
}

bool CTreeItemRef::SelectDropTarget() const {
    return Select(TVGN_DROPHILITE);
}

bool CTreeItemRef::EnsureVisible() const {
    return m_tree && m_tree->EnsureVisible(m_item);
}

bool CTreeItemRef::Expand(int code) const {
    return m_tree && m_tree->Expand(m_item, code);
}

bool CTreeItemRef::SetText(const wxString& text) const {
    return m_tree && m_tree->SetItemText(m_item, text);
}

bool CTreeItemRef::SetData(CCoinCollObject* node) const {
    return m_tree && m_tree->SetItemData(m_item, node);
}

bool CTreeItemRef::SetImage(int image, int selectedImage) const {
    return m_tree && m_tree->SetItemImage(m_item, image, selectedImage);
}

bool CTreeItemRef::SetState(unsigned state, unsigned mask) const {
    return m_tree && m_tree->SetItemState(m_item, state, mask);
}

bool CTreeItemRef::SortChildren() const {
    return m_tree && m_tree->SortChildren(m_item);
}
