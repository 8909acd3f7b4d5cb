#pragma once
// COrvaneFolderTree: the base of the three navigation trees of the main window (Locations,
// Categories, View By). It is the wx tree control behind the core's INavigationTree: every item
// carries the navigation node it shows (or none, for a placeholder row). The base adds what the
// main frame and the panes ask of any tree: the lookup of nodes by ID and by name in tree order,
// the order of locations (special locations last), the removal of nodes, the node a context
// menu was opened on, and the reveal-and-select of a node found on request.
//
// The Locations tree shows the location manager's nodes; the View By and Categories trees own
// the nodes of their items, which die with the items. Whoever holds a pointer to a node that an
// item deletion destroys (the location manager, the document, the context node) forgets it first.
#include "domain/navigation/NavigationTree.h"

#include <optional>
#include <vector>
#include <wx/treectrl.h>

class CCmdUI;
class CCoinCollObject;
class CCollectApp;

class COrvaneFolderTree : public wxTreeCtrl, public INavigationTree {
public:
    // The tree works on the application that made its window: its nodes, rights and settings.
    COrvaneFolderTree(CCollectApp& app, wxWindow* parent, wxWindowID id, long style);
    ~COrvaneFolderTree() override;

    // ---- The trees' own operations ----
    // Fills the tree; the subclasses give the four flags their meaning.
    virtual bool Build(int flag1, int flag2, int flag3, int flag4) { return true; }
    // With an update object the command's enabled state is set; without one the command runs on
    // the current node.
    virtual void OnNodeCommand(int command, CCmdUI* update) {}
    // Makes the item's node current and fills the tab's list.
    virtual void OnSelect(TreeItemHandle item) {}
    // A command chosen in the tree's context menu.
    virtual bool OnContextCommand(int command) { return true; }
    virtual void SelectNode(long firstId, long secondId) {}
    // The item sheet of new items for the current node, as the main window opens it; the node
    // stays remembered while the window's hook runs.
    virtual void AddItemsToNode();
    // The report the user chooses, printed over the node's items (the registered report
    // runner's); then the context node is forgotten. True.
    bool RunReportForNode(CCoinCollObject* node);
    // A report of the "Run Report Using" submenu over the current node: the depreciation
    // report's dialog for it, or the registered runner's report; then the node is forgotten.
    void RunNodeReport(int command);

    // ---- INavigationTree ----
    TreeItemHandle InsertItem(const wxString& text, TreeItemHandle parent, TreeItemHandle insertAfter) override;
    TreeItemHandle InsertItem(unsigned mask, const wxString& text, int image, int selectedImage, unsigned state,
                              unsigned stateMask, CCoinCollObject* data, TreeItemHandle parent,
                              TreeItemHandle insertAfter) override;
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
    void SetRedraw(bool on) override;
    void Repaint() override;
    void SortChildrenByNodes(TreeItemHandle parent) override;
    TreeItemHandle GetChildItem(TreeItemHandle item) const override;
    TreeItemHandle GetNextSiblingItem(TreeItemHandle item) const override;
    bool IsItemExpanded(TreeItemHandle item) const override;
    CCoinCollObject* GetItemNode(TreeItemHandle item) const override { return NodeOf(item); }

    // ---- Lookups, in tree order ----
    // The node an item shows; null for a placeholder or no item.
    CCoinCollObject* NodeOf(TreeItemHandle item) const;
    // From the first child of `start` on, through the rest of the tree: the first item whose
    // node's name equals the text, ignoring case.
    TreeItemHandle FindNodeByName(TreeItemHandle start, const wxString& text) const;
    // From `start` (the first item when null) on: the first item whose node has the ID.
    TreeItemHandle FindNodeById(long id, TreeItemHandle start) const;
    // A room under the location; falls back to the location's item when the location ID is set.
    TreeItemHandle FindRoomNode(long locationId, long roomId) const;
    TreeItemHandle FindRoomNodeById(long roomId) const;
    TreeItemHandle FindLocationNode(long locationId) const;
    TreeItemHandle GetNextItemInOrder(TreeItemHandle item) const;
    TreeItemHandle GetPrevItemInOrder(TreeItemHandle item) const;
    TreeItemHandle GetLastItemInOrder(TreeItemHandle item) const;
    int GetItemDepth(TreeItemHandle item) const;
    TreeItemHandle GetSelectedHandle() const;

    // ---- The current node ----
    // The context node when one is set, else the selected item's node.
    CCoinCollObject* GetCurrentNodeObject(TreeItemHandle* item = nullptr) const;
    void SetContextNode(CCoinCollObject* node, TreeItemHandle item);
    // The node a context menu was opened on and not yet done with; null for none.
    CCoinCollObject* GetContextNode() const { return m_contextNode; }
    void ClearContextNode();
    void ClearDropHighlight();
    // The item that carries the drop-target mark; null for none.
    TreeItemHandle GetDropHighlightItem() const {
        return m_dropHighlight.IsOk() ? Handle(m_dropHighlight) : nullptr;
    }
    void SetSortEnabled(bool on) { m_sortEnabled = on; }

    // ---- Changes ----
    void DeleteChildren(TreeItemHandle item);
    void CollapseChildren(TreeItemHandle item);
    // Asks, then deletes the current node's row and item; false when nothing was deleted.
    bool DeleteCurrentNode();
    // Removes the item when its node's own delete succeeds (categories, rooms, locations and
    // disposal methods only).
    void DeleteNodeItem(TreeItemHandle item);
    // Scrolls the item into view, selects it (which fills the list) and, with `dropHighlight`,
    // marks it as the drop target.
    void RevealAndSelect(TreeItemHandle item, bool dropHighlight = true);

    static TreeItemHandle Handle(const wxTreeItemId& id) { return id.GetID(); }

    // The control's own calls on wx item ids stay reachable beside the core's.
    using wxTreeCtrl::DeleteChildren;
    using wxTreeCtrl::EnsureVisible;
    using wxTreeCtrl::Expand;
    using wxTreeCtrl::SelectItem;
    using wxTreeCtrl::SetItemImage;
    using wxTreeCtrl::SetItemText;
    using wxTreeCtrl::SortChildren;

protected:
    wxTreeItemId Id(TreeItemHandle item) const;
    // The tree item's wx id for the core's root marker.
    wxTreeItemId ParentId(TreeItemHandle parent) const;
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;
    // Selection without the selection handler: the core marks items selected while it builds.
    bool IsQuietSelection() const { return m_quietSelection > 0; }
    // Called before an item whose node is about to go is deleted.
    virtual void OnNodeGoing(CCoinCollObject* node);
    // Shows the context menu of the resource id for the item (null: empty space) with the item
    // as the context node, and runs the chosen command; the context node is forgotten after.
    void RunContextMenu(TreeItemHandle item, int menuId);
    // Whether a command of the tree's context menu can run on the context node now.
    virtual bool IsContextCommandEnabled(int command) const { return false; }
    // Properties of the current node: enabled for a node with an editor and the editing right;
    // running it opens the editor, then forgets the drop highlight and the context node.
    bool IsPropertiesEnabled() const;
    void EditCurrentNodeProperties();
    // The numbers of the open branches, kept in the program's settings from one run to the
    // next (each tree has its own setting); none before the setting was first written.
    void WriteKeptBranches(const char* setting, const std::vector<long>& branches);
    std::optional<std::vector<long>> ReadKeptBranches(const char* setting) const;

    CCollectApp& m_app;
    CCoinCollObject* m_contextNode = nullptr;
    TreeItemHandle m_contextItem = nullptr;

private:
    void OnDeleteItemEvent(wxTreeEvent& event);
    void OnSelChangedEvent(wxTreeEvent& event);
    void OnItemExpandedEvent(wxTreeEvent& event);

    bool m_sortEnabled = true;
    bool m_sortByNodes = false;
    int m_quietSelection = 0;
    int m_redrawOff = 0;
    wxTreeItemId m_dropHighlight;
};
