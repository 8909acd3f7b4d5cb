#pragma once
// The two kinds of child that the View By branch fillers add under a branch: a node, and the one
// row without a node that says the branch has nothing to show.
#include <memory>
#include <wx/string.h>

class CCoinCollObject;
class CNavigationApp;
class CTreeItemRef;

// Adds the node as the branch's last child with the given images; the tree takes the node. The
// child of `selectId` (-1: none) is selected and becomes the View By node. False when the tree
// made no child (the node is then gone).
bool AddBranchChild(CNavigationApp& app, const CTreeItemRef& branch, std::unique_ptr<CCoinCollObject> node,
                    const wxString& text, int image, int selectedImage, long selectId);

// Adds the placeholder row: no node, the placeholder image.
void AddBranchPlaceholder(const CTreeItemRef& branch, const wxString& text);
