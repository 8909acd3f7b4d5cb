/*
 * Keeps the tree as a map from handle to item, plus ordered lists of handles, one in each item and
 * one for the top level. Insertion and deletion change the map and the lists together, and the
 * lists alone decide the order that Children and Texts report. Operations on a single item check
 * the handle first and answer false when it is unknown. A node handed to AdoptItemNode lives until
 * its item is deleted, another node is adopted in its place or the tree goes away.
 */
#include "tests/domain/navigation/FakeNavigationTree.h"

#include "domain/navigation/CoinCollObject.h"

#include <algorithm>

namespace testing_support {

// Null and TVI_ROOT both mean the top level. For an unknown parent at() throws, so InsertItem
// checks the handle before it gets here.
std::vector<TreeItemHandle>& FakeNavigationTree::ChildList(TreeItemHandle parent) {
    return parent == nullptr || parent == TVI_ROOT ? roots : items.at(parent).children;
}

const std::vector<TreeItemHandle>& FakeNavigationTree::Children(TreeItemHandle parent) const {
    return parent == nullptr || parent == TVI_ROOT ? roots : items.at(parent).children;
}

TreeItemHandle FakeNavigationTree::InsertItem(const wxString& text, TreeItemHandle parent,
                                              TreeItemHandle insertAfter) {
    // With TVIF_TEXT as the whole mask, the image, state and data arguments are ignored and the
    // item keeps its defaults.
    return InsertItem(TVIF_TEXT, text, -1, -1, 0, 0, nullptr, parent, insertAfter);
}

TreeItemHandle FakeNavigationTree::InsertItem(unsigned mask, const wxString& text, int image,
                                              int selectedImage, unsigned state, unsigned stateMask,
                                              CCoinCollObject* data, TreeItemHandle parent,
                                              TreeItemHandle insertAfter) {
    if (parent != nullptr && parent != TVI_ROOT && !Exists(parent))
        return nullptr;
    // Counting from 1 keeps null free for "no item". Numbers are not reused, so the handle of a
    // deleted item stays unknown to Exists.
    const auto handle = reinterpret_cast<TreeItemHandle>(next_++);
    Item item;
    item.text = text;
    // Top-level items store null even when TVI_ROOT was passed, so the sibling walk needs to test
    // for one value only.
    item.parent = parent == TVI_ROOT ? nullptr : parent;
    if (mask & TVIF_IMAGE)
        item.image = image;
    if (mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = selectedImage;
    if (mask & TVIF_STATE)
        item.state = state & stateMask;
    if (mask & TVIF_PARAM)
        item.data = data;
    items[handle] = item;
    std::vector<TreeItemHandle>& list = ChildList(item.parent);
    // A null insertAfter counts as last. Otherwise it names a child of the same parent: inserting
    // after 1 in the list 1, 2 gives 1, new, 2.
    if (insertAfter == TVI_FIRST)
        list.insert(list.begin(), handle);
    else if (insertAfter == TVI_LAST || insertAfter == nullptr)
        list.push_back(handle);
    else
        list.insert(std::find(list.begin(), list.end(), insertAfter) + 1, handle);
    return handle;
}

bool FakeNavigationTree::DeleteItem(TreeItemHandle item) {
    if (!Exists(item))
        return false;
    // Loops over a copy, because each recursive call erases the child from the live list and would
    // invalidate the iterators.
    for (TreeItemHandle child : std::vector<TreeItemHandle>(items.at(item).children))
        DeleteItem(child);
    // The item is unlinked while its map entry still exists, since the parent is read from that
    // entry.
    std::vector<TreeItemHandle>& list = ChildList(items.at(item).parent);
    list.erase(std::find(list.begin(), list.end(), item));
    items.erase(item);
    roomMap.erase(item);
    ownedNodes.erase(item);
    return true;
}

// When the item is unknown, the node is destroyed on return, because the parameter owns it.
void FakeNavigationTree::AdoptItemNode(TreeItemHandle item, std::unique_ptr<CCoinCollObject> node) {
    if (!Exists(item))
        return;
    // The plain pointer is taken before the move on the next line leaves the parameter empty.
    items.at(item).data = node.get();
    ownedNodes[item] = std::move(node);
}

bool FakeNavigationTree::SetItemText(TreeItemHandle item, const wxString& text) {
    if (!Exists(item))
        return false;
    items.at(item).text = text;
    return true;
}

bool FakeNavigationTree::SetItemData(TreeItemHandle item, CCoinCollObject* node) {
    if (!Exists(item))
        return false;
    items.at(item).data = node;
    return true;
}

bool FakeNavigationTree::SetItemImage(TreeItemHandle item, int image, int selectedImage) {
    if (!Exists(item))
        return false;
    items.at(item).image = image;
    items.at(item).selectedImage = selectedImage;
    return true;
}

bool FakeNavigationTree::SetItemState(TreeItemHandle item, unsigned state, unsigned stateMask) {
    if (!Exists(item))
        return false;
    Item& it = items.at(item);
    // Bits outside the mask survive: 0x1002 set to 0x2000 with mask 0xF000 becomes 0x2002.
    it.state = (it.state & ~stateMask) | (state & stateMask);
    return true;
}

bool FakeNavigationTree::SelectItem(TreeItemHandle item, int code) {
    if (!Exists(item))
        return false;
    (code == TVGN_DROPHILITE ? dropTarget : caret) = item;
    return true;
}

bool FakeNavigationTree::EnsureVisible(TreeItemHandle item) {
    // Recorded before the check, so even an unknown handle can be seen by a test.
    visible = item;
    return Exists(item);
}

bool FakeNavigationTree::Expand(TreeItemHandle item, int code) {
    if (!Exists(item))
        return false;
    items.at(item).expanded = code == TVE_EXPAND || (code == TVE_TOGGLE && !items.at(item).expanded);
    return true;
}

bool FakeNavigationTree::SortChildren(TreeItemHandle item) {
    std::vector<TreeItemHandle>& list = ChildList(item == TVI_ROOT ? nullptr : item);
    // The sort ignores case and is stable, so b, B, a becomes a, b, B.
    std::stable_sort(list.begin(), list.end(), [&](TreeItemHandle a, TreeItemHandle b) {
        return items.at(a).text.CmpNoCase(items.at(b).text) < 0;
    });
    return true;
}

void FakeNavigationTree::SortChildrenByNodes(TreeItemHandle parent) {
    std::vector<TreeItemHandle>& list = ChildList(parent == TVI_ROOT ? nullptr : parent);
    std::stable_sort(list.begin(), list.end(), [&](TreeItemHandle a, TreeItemHandle b) {
        return CompareTreeNodes(items.at(a).data, items.at(b).data) < 0;
    });
}

std::vector<wxString> FakeNavigationTree::Texts(TreeItemHandle parent) const {
    std::vector<wxString> texts;
    for (TreeItemHandle item : Children(parent))
        texts.push_back(items.at(item).text);
    return texts;
}

} // namespace testing_support
