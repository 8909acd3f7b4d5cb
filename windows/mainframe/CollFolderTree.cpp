/*
 * Fills a tree with locations and rooms and turns clicks, keys and label edits on it into actions
 * on a node. Selecting an item makes its node current in the location manager and then has the
 * host fill the list. A right click goes through the base class's RunContextMenu, which asks
 * IsContextCommandEnabled about the entries and passes the chosen command to OnContextCommand;
 * meanwhile the clicked node, not the selected one, is the current node. Build and
 * SaveExpandedBranches share one setting with the open locations, which a tree object reads once.
 */
#include "windows/mainframe/CollFolderTree.h"

#include <algorithm>
#include <vector>

#include "data/datafile/views/AppDocument.h"
#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/NodeReportRunner.h"
#include "domain/depreciation/DepreciationReportRun.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "resources/menus/CommandIds.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "windows/mainframe/NavigationHost.h"
#include "windows/mainframe/NodeReportCommands.h"
#include "windows/tracking/AssetAuditWizard.h"

namespace {
// The context menus: the deleted-items location, another location, a room, empty space.
constexpr int kDeletedItemsMenu = 375, kLocationMenu = 145, kRoomMenu = 417, kNewLocationMenu = 418;
} // namespace

CCollFolderTree::CCollFolderTree(CCollectApp& app, wxWindow* parent, INavigationHost& host)
    : COrvaneFolderTree(app, parent, kTreeId,
                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_SINGLE),
      m_host(host) {
    Bind(wxEVT_TREE_END_LABEL_EDIT, &CCollFolderTree::OnEndLabelEdit, this);
    Bind(wxEVT_TREE_KEY_DOWN, &CCollFolderTree::OnKeyDown, this);
    Bind(wxEVT_TREE_ITEM_MENU, &CCollFolderTree::OnItemMenu, this);
    // The toolkit's tree sends no item menu for a click below the last item.
    Bind(wxEVT_RIGHT_DOWN, &CCollFolderTree::OnRightDown, this);
    LoadContextMenus();
}

void CCollFolderTree::LoadContextMenus() {
    // The command icons of the context menus, kept for every menu that holds the commands.
    struct CommandIcon {
        int command;
        int bitmap;
    };
    static constexpr CommandIcon kIcons[] = {
        {cmd::ID_ADD_ITEMS_FOR_NODE, 431},
        {cmd::ID_PROPERTIES, 433},
        {cmd::ID_EDIT_DELETE, 435},
        {cmd::ID_FIND, 460},
        {cmd::ID_OUTPUT_REPORT_USING, 485},
        {cmd::ID_OUTPUT_LABELS_USING, 484},
        {cmd::ID_OUTPUT_FILE_CARDS_USING, 481},
        {cmd::ID_NEW_LOCATION, 437},
    };
    GlyphMenu icons;
    for (const CommandIcon& icon : kIcons)
        icons.SetCommandIcon(nullptr, icon.command, icon.bitmap);
}

// A click on an item is skipped, so that the toolkit goes on to send the item menu event for
// OnItemMenu; handling it here would leave items without their menu. Only empty space opens the
// menu directly, with no item.
void CCollFolderTree::OnRightDown(wxMouseEvent& event) {
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (item.IsOk() && !(flags & wxTREE_HITTEST_NOWHERE)) {
        event.Skip();
        return;
    }
    RunContextMenu(nullptr, kNewLocationMenu);
}

// The menu follows the kind of node. An item without a node keeps the empty-space menu and is
// passed on as null, so RunContextMenu sets no context node for it.
void CCollFolderTree::OnItemMenu(wxTreeEvent& event) {
    const TreeItemHandle item = event.GetItem().IsOk() ? Handle(event.GetItem()) : nullptr;
    CCoinCollObject* node = NodeOf(item);
    int menu = kNewLocationMenu;
    if (const auto* location = dynamic_cast<CLocation*>(node))
        menu = location->IsDeletedItemsLocation() ? kDeletedItemsMenu : kLocationMenu;
    else if (node && node->IsRoom())
        menu = kRoomMenu;
    RunContextMenu(node ? item : nullptr, menu);
}

// RunContextMenu calls this for the entries' looks and again before it runs the choice, so it must
// only read state. The context node is already set by then, which makes GetCurrentNodeObject the
// clicked node.
bool CCollFolderTree::IsContextCommandEnabled(int command) const {
    switch (command) {
    case cmd::ID_EDIT_DELETE:
        return m_app.CanDeleteRecords() && IsCurrentNodeEditable();
    case cmd::ID_EMPTY_DELETED_ITEMS:
        return m_app.CanDeleteRecords();
    case cmd::ID_PROPERTIES:
        return IsPropertiesEnabled();
    // A room has to go under a location; a zero from RoomLocationOf is taken to mean that the
    // current node offers none.
    case cmd::ID_ADD_ROOM:
        return m_app.CanAddRecords() && MainCommands() &&
               MainCommands()->RoomLocationOf(GetCurrentNodeObject()) != 0;
    case cmd::ID_NEW_LOCATION:
        return m_app.CanAddRecords() && MainCommands();
    case cmd::ID_ADD_ITEMS_FOR_NODE:
        return m_app.CanAddRecords() && GetCurrentNodeObject() && IsCurrentNodeEditable();
    case cmd::ID_OUTPUT_REPORT_USING:
    case cmd::ID_OUTPUT_LABELS_USING:
    case cmd::ID_OUTPUT_FILE_CARDS_USING:
        // The reports of the right-clicked location or room, once the report runs are there.
        return node_reports::GetRunner() && GetCurrentNodeObject();
    case cmd::ID_AUDIT_LOCATION: {
        // Not for the disposed-assets location.
        const auto* location = dynamic_cast<const CLocation*>(GetCurrentNodeObject());
        return m_app.CanAudit() && location && !location->IsDisposedLocation();
    }
    case node_report_commands::kDepreciationReport:
        return depreciation_runs::GetDepreciationReportRunner() && GetCurrentNodeObject();
    default:
        // The reports of the "Run Report Using" submenu, over the node's items.
        return node_report_commands::IsNodeReportCommand(command) && node_reports::GetRunner() &&
               GetCurrentNodeObject();
    }
}

// Returns true in each branch, also for a command it does not know: that one falls to
// RunNodeReport, which runs nothing for it but still clears the highlight and the context node.
bool CCollFolderTree::OnContextCommand(int command) {
    switch (command) {
    case cmd::ID_EDIT_DELETE:
        DeleteCurrentNode();
        return true;
    case cmd::ID_EMPTY_DELETED_ITEMS:
        // The right is tested here too, as nothing else stands between this call and the emptying.
        // The active list is queried again afterwards because its rows may have come from that
        // location.
        if (m_app.CanDeleteRecords()) {
            m_app.EmptyDeletedItemsLocation();
            m_app.GetAppDocument().RequeryActiveList();
        }
        return true;
    case cmd::ID_PROPERTIES:
        EditCurrentNodeProperties();
        return true;
    case cmd::ID_ADD_ITEMS_FOR_NODE: {
        // The right-clicked node's presets go to a sheet of its own.
        const CCoinCollObject* node = GetCurrentNodeObject();
        ClearDropHighlight();
        ClearContextNode();
        itemeditor::OpenAddItemSheetForNode(m_app, node, this);
        return true;
    }
    case cmd::ID_OUTPUT_REPORT_USING:
    case cmd::ID_OUTPUT_LABELS_USING:
    case cmd::ID_OUTPUT_FILE_CARDS_USING: {
        CCoinCollObject* node = GetCurrentNodeObject();
        ClearDropHighlight();
        // RunReportForNode clears the context node itself and returns true, so this path needs
        // none of the lines below.
        if (command == cmd::ID_OUTPUT_REPORT_USING)
            return RunReportForNode(node);
        if (INodeReportRunner* runner = node_reports::GetRunner())
            runner->RunReportCommand(command, node);
        ClearContextNode();
        return true;
    }
    case cmd::ID_ADD_ROOM:
        // The right-clicked node receives the room, not the selected one.
        if (CMainFrameCommands* commands = MainCommands()) {
            const CCoinCollObject* node = GetCurrentNodeObject();
            ClearDropHighlight();
            ClearContextNode();
            commands->AddRoomTo(node);
        }
        return true;
    case cmd::ID_NEW_LOCATION:
        if (CMainFrameCommands* commands = MainCommands())
            commands->Execute(cmd::ID_NEW_LOCATION);
        return true;
    case cmd::ID_AUDIT_LOCATION:
        tracking::RunAssetAuditWizard(m_app, this, GetCurrentNodeObject());
        return true;
    default:
        RunNodeReport(command);
        return true;
    }
}

// The order matters. The selection and the context node go before the items they refer to; the
// kept states are marked before RestoreTreeExpandState works from the nodes' states; the item maps
// are rebuilt once the tree is full. Without a location manager the tree stays empty and the
// result is still true.
bool CCollFolderTree::Build(int selectLast, int ignored, int withRooms, int withDeletedItems) {
    // Clearing the selection is quiet, so OnSelect does not run. With an item still selected,
    // deleting the items could make the toolkit move the selection and refill the list on the way.
    SelectItem(nullptr, TVGN_CARET);
    ClearContextNode();
    DeleteChildren(TVI_ROOT);
    CLocationMgr* manager = m_app.GetLocationMgr();
    if (!manager)
        return true;
    manager->FillCollectionTree(*this, true, withDeletedItems != 0);
    MarkStoredExpandedBranches();
    // Nodes that were stored open (a room's state also comes with a dragged node) open again.
    m_app.RestoreTreeExpandState(*this, nullptr);
    if (selectLast)
        manager->SelectLastLocation();
    RebuildItemMaps();
    return true;
}

// Only the top level is walked, so rooms are not written to this setting. The open mark is read
// from the nodes, not from the items, after the application has saved the tree's state. With no
// location open an empty list is still written.
void CCollFolderTree::SaveExpandedBranches() {
    m_app.SaveTreeExpandState(*this, nullptr);
    // The open locations by their IDs, which stay the same from one run to the next.
    std::vector<long> open;
    for (TreeItemHandle item = GetChildItem(nullptr); item; item = GetNextSiblingItem(item))
        if (const CCoinCollObject* node = NodeOf(item); node && node->IsLocation() && node->GetState() != 0)
            open.push_back(node->GetID());
    WriteKeptBranches(kExpandedSetting, open);
}

void CCollFolderTree::MarkStoredExpandedBranches() {
    // Only the first build applies the setting. A later rebuild must keep what the user has opened
    // or closed since, which the nodes carry in their states.
    if (m_storedBranchesRead)
        return;
    m_storedBranchesRead = true;
    // Before the first close nothing is kept: the tree opens as it fills.
    const std::optional<std::vector<long>> kept = ReadKeptBranches(kExpandedSetting);
    if (!kept)
        return;
    const std::vector<long>& open = *kept;
    // The kept open locations open; the others close, though the fill opened them.
    for (TreeItemHandle item = GetChildItem(nullptr); item; item = GetNextSiblingItem(item)) {
        CCoinCollObject* node = NodeOf(item);
        if (!node || !node->IsLocation())
            continue;
        // With 3 and 7 kept, location 3 gets state 1 and is left for RestoreTreeExpandState in
        // Build, while location 5 gets state 0 and is collapsed at once.
        const bool opens = std::find(open.begin(), open.end(), node->GetID()) != open.end();
        node->SetState(opens ? 1 : 0);
        if (!opens)
            Expand(item, TVE_COLLAPSE);
    }
}

// The highlight and the view change even for an item without a node; the rest needs one. The
// manager learns the current location and node before the list is filled, so that code reached by
// the filling finds them up to date. For a room the current location is the room's own; a node
// that is neither room nor location sets it to null.
void CCollFolderTree::OnSelect(TreeItemHandle item) {
    CCoinCollObject* node = NodeOf(item);
    SelectItem(item, TVGN_DROPHILITE);
    m_host.ShowLocationsView(true);
    if (!node)
        return;
    if (CLocationMgr* manager = m_app.GetLocationMgr()) {
        CLocation* location = dynamic_cast<CLocation*>(node);
        if (auto* room = dynamic_cast<CRoom*>(node))
            location = room->GetLocation();
        manager->SetCurrentLocation(location);
        manager->SetCollectionNode(node);
    }
    m_host.FillListForNode(NavigationTab::Locations, node);
}

bool CCollFolderTree::IsCurrentNodeEditable() const {
    const auto* location = dynamic_cast<CLocation*>(GetCurrentNodeObject());
    if (location)
        return !location->IsDeletedItemsLocation();
    return GetCurrentNodeObject() != nullptr;
}

// Serves both the question and the act: with an update object it only sets the enabled state,
// without one it runs the command. Commands other than Properties and Delete leave the update
// object untouched.
void CCollFolderTree::OnNodeCommand(int command, CCmdUI* update) {
    if (command == cmd::ID_PROPERTIES) {
        if (update)
            update->Enable(IsPropertiesEnabled());
        else
            EditCurrentNodeProperties();
        return;
    }
    if (command != cmd::ID_EDIT_DELETE)
        return;
    if (update) {
        update->Enable(m_app.CanDeleteRecords() && IsCurrentNodeEditable());
        return;
    }
    DeleteCurrentNode();
}

// A room ID of 0 asks for the location itself. The caret selection is not a quiet one, so it leads
// on to OnSelect and the list follows; when no item is found the selection stays as it is.
void CCollFolderTree::SelectNode(long locationId, long roomId) {
    const TreeItemHandle item = roomId != 0 ? FindRoomNode(locationId, roomId) : FindLocationNode(locationId);
    if (item) {
        EnsureVisible(item);
        SelectItem(item, TVGN_CARET);
    }
}

// The condition below ends with RenameFromLabelEdit on purpose: it carries out the rename, so a
// cancelled edit, a missing right or another kind of node must stop the evaluation before it.
void CCollFolderTree::OnEndLabelEdit(wxTreeEvent& event) {
    CCoinCollObject* node = NodeOf(Handle(event.GetItem()));
    // A rename writes the row: it is the editing right's.
    if (event.IsEditCancelled() || !node || !m_app.CanEditRecords() ||
        !(node->IsLocation() || node->IsRoom()) || !RenameFromLabelEdit(*node, event.GetLabel())) {
        event.Veto();
        return;
    }
    // The node has set the item's text; the control must not put the raw edit back.
    event.Veto();
}

void CCollFolderTree::OnKeyDown(wxTreeEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
        // The key asks the same question as the menu command, so it does nothing on the
        // deleted-items location. Other keys are skipped to leave the tree its own keyboard
        // handling.
        CCmdUI update(cmd::ID_EDIT_DELETE);
        OnNodeCommand(cmd::ID_EDIT_DELETE, &update);
        if (update.m_bEnabled)
            DeleteCurrentNode();
        return;
    }
    event.Skip();
}

CMainFrameCommands* CCollFolderTree::MainCommands() const {
    // The cast is needed because the toolkit's function takes a non-const window. The result is
    // null when the tree stands in a window other than the main frame; Add Room and New Location
    // are then disabled.
    auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(const_cast<CCollFolderTree*>(this)));
    return frame ? &frame->GetCommands() : nullptr;
}
