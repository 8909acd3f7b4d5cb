/*
 * Stores in each navigation node whether its tree item is expanded, and expands the items again
 * from that stored state. Both directions share one recursive walk.
 */
#include "domain/navigation/CoinCollObject.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NavigationTree.h"

namespace {

// Visits every item of a level and, before each item, the levels below it.
template <typename Visit> void WalkLevel(INavigationTree& tree, TreeItemHandle first, Visit& visit) {
    // The next sibling is read after the visit, so a visit must not delete its item.
    for (TreeItemHandle item = first; item; item = tree.GetNextSiblingItem(item)) {
        if (TreeItemHandle child = tree.GetChildItem(item))
            WalkLevel(tree, child, visit);
        visit(item);
    }
}

// A null item means the top level; otherwise the walk also covers the item's following siblings.
TreeItemHandle FirstOfLevel(INavigationTree& tree, TreeItemHandle item) {
    return item ? item : tree.GetChildItem(nullptr);
}

} // namespace

int CNavigationApp::SaveTreeExpandState(INavigationTree& tree, void* item) {
    auto save = [&tree](TreeItemHandle visited) {
        if (CCoinCollObject* node = tree.GetItemNode(visited))
            node->SetState(tree.IsItemExpanded(visited) ? 1 : 0);
    };
    WalkLevel(tree, FirstOfLevel(tree, item), save);
    return 0;
}

int CNavigationApp::RestoreTreeExpandState(INavigationTree& tree, void* item) {
    auto restore = [&tree](TreeItemHandle visited) {
        // Items without a node are skipped, and nothing is collapsed.
        if (const CCoinCollObject* node = tree.GetItemNode(visited); node && node->GetState() != 0)
            tree.Expand(visited, TVE_EXPAND);
    };
    WalkLevel(tree, FirstOfLevel(tree, item), restore);
    return 0;
}
