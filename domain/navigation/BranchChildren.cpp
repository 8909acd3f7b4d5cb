/*
 * Adds rows under a branch item and gives a real row's node to the tree, while a placeholder row
 * gets null data, by which the two can be told apart.
 */
#include "domain/navigation/BranchChildren.h"

#include "domain/navigation/CoinCollObject.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/TreeItemRef.h"

namespace {
constexpr int kPlaceholderImage = 10;
}

bool AddBranchChild(CNavigationApp& app, const CTreeItemRef& branch, std::unique_ptr<CCoinCollObject> node,
                    const wxString& text, int image, int selectedImage, long selectId) {
    const CTreeItemRef child = branch.AddChild(text, image);
    if (!child.IsSet())
        return false;
    child.SetImage(image, selectedImage);
    // Taken while the pointer still owns the node, because the move below leaves it empty.
    CCoinCollObject* shown = node.get();
    shown->SetTreeItem(child);
    child.GetTree()->AdoptItemNode(child.GetItem(), std::move(node));
    // Selection waits until the item has its images and its node, so whatever reacts to it finds
    // the row complete.
    if (selectId != -1 && selectId == shown->GetID()) {
        child.Select();
        if (CLocationMgr* manager = app.GetLocationMgr())
            manager->SetViewByNode(shown);
    }
    return true;
}

void AddBranchPlaceholder(const CTreeItemRef& branch, const wxString& text) {
    const CTreeItemRef placeholder = branch.AddChild(text, 0);
    placeholder.SetData(nullptr);
    placeholder.SetImage(kPlaceholderImage, kPlaceholderImage);
}
