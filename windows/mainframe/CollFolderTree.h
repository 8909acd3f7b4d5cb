#pragma once
// CCollFolderTree: the Locations tab's tree. Its items show the location manager's nodes:
// locations at the top level, each location's rooms under it. Selecting a node shows the
// Locations tab's item list filled with the node's items; a label edit renames a location or
// room; the Delete key deletes the current node's row.
#include "windows/mainframe/FolderTree.h"

class INavigationHost;

class CCollFolderTree : public COrvaneFolderTree {
public:
    // The tree's control id.
    static constexpr int kTreeId = 1103;

    CCollFolderTree(CCollectApp& app, wxWindow* parent, INavigationHost& host);

    // (select last location, ignored, with rooms, with the deleted-items location).
    bool Build(int selectLast, int ignored, int withRooms, int withDeletedItems) override;
    void OnSelect(TreeItemHandle item) override;
    void OnNodeCommand(int command, CCmdUI* update) override;
    void SelectNode(long locationId, long roomId) override;

    // False for the deleted-items location and when there is no current node.
    bool IsCurrentNodeEditable() const;
    bool OnContextCommand(int command) override;
    // Gives the commands of the context menus their icons, in every menu that holds them (the
    // main window's menus too, when they are built after this).
    static void LoadContextMenus();
    // The open branches, kept in the settings for the next start (the window calls it when it
    // closes); the first build of the run opens them again.
    void SaveExpandedBranches();
    static constexpr const char* kExpandedSetting = "ExpandedLocations";

protected:
    bool IsContextCommandEnabled(int command) const override;

private:
    void OnItemMenu(wxTreeEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);

    // The main window's commands, which Add Room and New Location of the menus run through.
    class CMainFrameCommands* MainCommands() const;

    // Marks the locations the settings keep as open, once per run, before the first build opens
    // the marked nodes.
    void MarkStoredExpandedBranches();

    INavigationHost& m_host;
    bool m_storedBranchesRead = false;
};
