/*
 * Lets navigation nodes be inserted, changed and inspected in tests with no window. Handles are
 * keys into one map, where an item names its parent and lists its children; the walks through
 * first child and next sibling rely on both links agreeing. Node pointers in the items are
 * borrowed, unless AdoptItemNode also stored the node in ownedNodes. Tests read the public members
 * directly and set stateImages before inserting nodes that should get check marks.
 */
#pragma once
// A navigation tree without a display: it keeps its items in memory, in order, with their texts,
// images, states and node data, and records the selections and sorts it was asked for.
#include "domain/navigation/CoinCollObject.h"
#include "domain/navigation/NavigationTree.h"

#include <map>
#include <vector>
#include <wx/string.h>

namespace testing_support {

class FakeNavigationTree : public INavigationTree {
public:
    struct Item {
        wxString text;
        TreeItemHandle parent = nullptr; // nullptr: a top-level item
        std::vector<TreeItemHandle> children;
        CCoinCollObject* data = nullptr;
        // Stays -1 when the item was inserted without an image in the mask, which tells "not
        // given" from image 0.
        int image = -1, selectedImage = -1;
        unsigned state = 0;
        bool expanded = false;
    };

    TreeItemHandle InsertItem(const wxString& text, TreeItemHandle parent,
                              TreeItemHandle insertAfter) override;
    TreeItemHandle InsertItem(unsigned mask, const wxString& text, int image, int selectedImage,
                              unsigned state, unsigned stateMask, CCoinCollObject* data,
                              TreeItemHandle parent, TreeItemHandle insertAfter) override;
    bool DeleteItem(TreeItemHandle item) override;
    bool SetItemText(TreeItemHandle item, const wxString& text) override;
    bool SetItemData(TreeItemHandle item, CCoinCollObject* node) override;
    void AdoptItemNode(TreeItemHandle item, std::unique_ptr<CCoinCollObject> node) override;
    bool SetItemImage(TreeItemHandle item, int image, int selectedImage) override;
    bool SetItemState(TreeItemHandle item, unsigned state, unsigned stateMask) override;
    bool SelectItem(TreeItemHandle item, int code) override;
    bool EnsureVisible(TreeItemHandle item) override;
    bool Expand(TreeItemHandle item, int code) override;
    bool SortChildren(TreeItemHandle item) override;
    void SortChildrenByNodes(TreeItemHandle parent) override;
    bool HasStateImageList() const override { return stateImages; }
    // Keyed by the item and not by the room, so DeleteItem can drop the entry by handle.
    void MapRoomItem(CRoom* room, TreeItemHandle item) override { roomMap[item] = room; }
    // Only counts the calls; there are no maps to rebuild here.
    void RebuildItemMaps() override { ++mapRebuilds; }
    TreeItemHandle GetChildItem(TreeItemHandle item) const override {
        const std::vector<TreeItemHandle>& list = item && item != TVI_ROOT ? At(item).children : roots;
        return list.empty() ? nullptr : list.front();
    }
    TreeItemHandle GetNextSiblingItem(TreeItemHandle item) const override {
        const TreeItemHandle parent = At(item).parent;
        const std::vector<TreeItemHandle>& list = parent ? At(parent).children : roots;
        // Stops before the last child, which has no next sibling and falls through to null.
        // Writing i + 1 < size() also holds for an empty list, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < list.size(); ++i)
            if (list[i] == item)
                return list[i + 1];
        return nullptr;
    }
    bool IsItemExpanded(TreeItemHandle item) const override { return At(item).expanded; }
    CCoinCollObject* GetItemNode(TreeItemHandle item) const override { return At(item).data; }

    // Throws for an unknown or deleted handle, so a wrong handle shows up at once and is not read
    // as an empty item.
    const Item& At(TreeItemHandle item) const { return items.at(item); }
    // The texts of the children of an item (nullptr: the top level), in order.
    std::vector<wxString> Texts(TreeItemHandle parent = nullptr) const;
    const std::vector<TreeItemHandle>& Children(TreeItemHandle parent) const;
    bool Exists(TreeItemHandle item) const { return items.count(item) != 0; }

    std::map<TreeItemHandle, Item> items;
    std::vector<TreeItemHandle> roots;
    std::map<TreeItemHandle, CRoom*> roomMap;
    // The nodes the tree owns, destroyed with their items.
    std::map<TreeItemHandle, std::unique_ptr<CCoinCollObject>> ownedNodes;
    TreeItemHandle caret = nullptr;
    TreeItemHandle dropTarget = nullptr;
    TreeItemHandle visible = nullptr;
    bool stateImages = false;
    int mapRebuilds = 0;

private:
    std::vector<TreeItemHandle>& ChildList(TreeItemHandle parent);
    // The value of the next handle; it only grows.
    std::uintptr_t next_ = 1;
};

} // namespace testing_support
