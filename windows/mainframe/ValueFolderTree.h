#pragma once
// CValueFolderTree: the Categories tab's tree, one node per category, owned by its item.
// Selecting a category fills the Categories list with its items. The tree is also the
// Categories tree the lookup helpers keep in step when they add or delete a category.
#include "windows/mainframe/FolderTree.h"
#include "records/lookups/LookupCaches.h"

#include <map>

class INavigationHost;

class CValueFolderTree : public COrvaneFolderTree, public ICategoryTree {
public:
    static constexpr int kTreeId = 1;
    // The Categories tab's tree, or a tree in a dialog that only chooses a category: that one
    // has no menus, fills no list and is not the tree the lookup helpers keep in step.
    enum class Use { Navigation, TargetChooser };

    CValueFolderTree(CCollectApp& app, wxWindow* parent, INavigationHost& host, Use use = Use::Navigation,
                     wxWindowID id = kTreeId);
    ~CValueFolderTree() override;

    // Fills the tree from the Categories table; the flags are not used.
    bool Build(int flag1, int flag2, int flag3, int flag4) override;
    void OnSelect(TreeItemHandle item) override;
    void OnNodeCommand(int command, CCmdUI* update) override;
    // Selects the category's item (clears the selection when there is none).
    void SelectNode(long categoryId, long unused) override;

    // ---- ICategoryTree ----
    Item InsertCategory(const CachedCategory& category) override;
    void MapCategoryItem(long categoryId, Item item) override;
    void SortRoot() override;
    void RemoveCategoryNode(long categoryId) override;

    bool OnContextCommand(int command) override;

protected:
    bool IsContextCommandEnabled(int command) const override;

private:
    void OnItemMenu(wxTreeEvent& event);
    void OnDeleteItem(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);

    INavigationHost& m_host;
    Use m_use;
    std::map<long, TreeItemHandle> m_categoryItems;
};
