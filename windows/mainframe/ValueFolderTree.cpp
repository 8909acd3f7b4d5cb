/*
 * Builds the category tree, turns a selection into a filled list and carries out the commands on a
 * category. Each item owns its node, while m_categoryItems leads from a category id to its item;
 * OnDeleteItem keeps that map in line with the tree. The Delete key and the menu's delete and
 * properties entries meet in OnNodeCommand, which works on the current node. A tree used as a
 * chooser shares the building code but has no key or menu handlers.
 */
#include "windows/mainframe/ValueFolderTree.h"

#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/NodeReportRunner.h"
#include "domain/depreciation/DepreciationReportRun.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/NavigationApp.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/LookupApp.h"
#include "resources/menus/CommandIds.h"
#include "windows/itemeditor/ItemEditorInstall.h"
#include "windows/mainframe/NavigationHost.h"
#include "windows/mainframe/NodeEditors.h"
#include "windows/mainframe/NodeReportCommands.h"

namespace {
constexpr unsigned int IDS_DELETE_CATEGORY = 153;
constexpr int kCategoryMenu = 146;
} // namespace

CValueFolderTree::CValueFolderTree(CCollectApp& app, wxWindow* parent, INavigationHost& host, Use use,
                                   wxWindowID id)
    : COrvaneFolderTree(app, parent, id, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE), m_host(host),
      m_use(use) {
    // Bound before the chooser returns, since the id map needs its upkeep in both uses. Everything
    // after the return is for the navigation tree alone, including its registration with the
    // lookup caches.
    Bind(wxEVT_TREE_DELETE_ITEM, &CValueFolderTree::OnDeleteItem, this);
    if (m_use == Use::TargetChooser)
        return;
    Bind(wxEVT_TREE_KEY_DOWN, &CValueFolderTree::OnKeyDown, this);
    Bind(wxEVT_TREE_ITEM_MENU, &CValueFolderTree::OnItemMenu, this);
    m_app.GetLookupCaches().categoryTree = this;
}

// The registration is withdrawn only if it still names this tree, so that another tree registered
// since keeps its place. The items are deleted here, while the map that OnDeleteItem works on
// still exists.
CValueFolderTree::~CValueFolderTree() {
    if (m_app.GetLookupCaches().categoryTree == this)
        m_app.GetLookupCaches().categoryTree = nullptr;
    ClearContextNode();
    DeleteAllItems();
}

bool CValueFolderTree::Build(int, int, int, int) {
    SetRedraw(false);
    // The caret and the context node are let go before the items, so that neither refers to a node
    // that is being deleted.
    SelectItem(nullptr, TVGN_CARET);
    ClearContextNode();
    DeleteChildren(TVI_ROOT);
    m_categoryItems.clear();
    m_app.LoadCategoryTree(*this);
    SortRoot();
    SetRedraw(true);
    return true;
}

// The node is created first because it makes its own item. With an item the tree takes ownership
// of the node; without one the node is freed on return and the caller gets null. The id map is
// left to MapCategoryItem.
ICategoryTree::Item CValueFolderTree::InsertCategory(const CachedCategory& category) {
    auto node = std::make_unique<CCategory>(category);
    node->InsertIntoTree(*this);
    const TreeItemHandle item = node->GetTreeItem().GetItem();
    if (item)
        AdoptItemNode(item, std::move(node));
    return item;
}

// A null item is ignored, and a second call for the same id replaces the earlier item.
void CValueFolderTree::MapCategoryItem(long categoryId, Item item) {
    if (item)
        m_categoryItems[categoryId] = item;
}

void CValueFolderTree::SortRoot() {
    SortChildrenByNodes(TVI_ROOT);
}

// Only the item is deleted here; its map entry goes in OnDeleteItem. An id that is not in the map
// changes nothing.
void CValueFolderTree::RemoveCategoryNode(long categoryId) {
    const auto it = m_categoryItems.find(categoryId);
    if (it != m_categoryItems.end())
        DeleteItem(it->second);
}

void CValueFolderTree::OnDeleteItem(wxTreeEvent& event) {
    event.Skip();
    const TreeItemHandle item = Handle(event.GetItem());
    // The event names the item and not the id, so the map is searched by value. The loop must end
    // after the erase, which invalidates the iterator.
    for (auto it = m_categoryItems.begin(); it != m_categoryItems.end(); ++it)
        if (it->second == item) {
            m_categoryItems.erase(it);
            break;
        }
}

void CValueFolderTree::OnSelect(TreeItemHandle item) {
    ClearDropHighlight();
    // Only the Categories tab's own list is filled from here.
    if (m_use == Use::TargetChooser || !m_host.IsCategoriesViewActive())
        return;
    auto* category = dynamic_cast<CCategory*>(NodeOf(item));
    if (!category)
        return;
    // The manager learns the category before the list is filled for it.
    if (CLocationMgr* manager = m_app.GetLocationMgr())
        manager->SetCategoriesNode(category);
    m_host.FillListForNode(NavigationTab::Categories, category);
}

// Works in two modes: with `update` it only sets whether the command is enabled, and without it
// the command runs.
void CValueFolderTree::OnNodeCommand(int command, CCmdUI* update) {
    if (command == cmd::ID_PROPERTIES) {
        if (update)
            update->Enable(IsPropertiesEnabled());
        else
            EditCurrentNodeProperties();
        return;
    }
    if (command != cmd::ID_EDIT_DELETE)
        return;
    auto* category = dynamic_cast<CCategory*>(GetCurrentNodeObject());
    if (update) {
        update->Enable(m_app.CanDeleteRecords() && category);
        return;
    }
    // The Delete key arrives here without an update step before it, so the right to delete and the
    // category are tested again.
    if (!category || !m_app.CanDeleteRecords())
        return;
    if (AfxMessageBox(FormatStringResource(IDS_DELETE_CATEGORY, category->GetName()), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // The category's items go to the deleted items; the helper removes the node through this tree.
    m_app.DeleteCategory(category->GetID());
    ClearContextNode();
}

void CValueFolderTree::OnItemMenu(wxTreeEvent& event) {
    // Only a category has a menu.
    const TreeItemHandle item = event.GetItem().IsOk() ? Handle(event.GetItem()) : nullptr;
    if (dynamic_cast<CCategory*>(NodeOf(item)))
        RunContextMenu(item, kCategoryMenu);
}

// Adding a category needs only the right to add records; the other cases here, properties apart,
// also need a category as the current node.
bool CValueFolderTree::IsContextCommandEnabled(int command) const {
    switch (command) {
    case cmd::ID_EDIT_DELETE:
        return m_app.CanDeleteRecords() && dynamic_cast<CCategory*>(GetCurrentNodeObject());
    case cmd::ID_PROPERTIES:
        return IsPropertiesEnabled();
    case cmd::ID_ADD_CATEGORY:
        return m_app.CanAddRecords();
    case cmd::ID_ADD_ITEMS_FOR_NODE:
        return m_app.CanAddRecords() && dynamic_cast<CCategory*>(GetCurrentNodeObject());
    case cmd::ID_OUTPUT_REPORT_USING:
        return node_reports::GetRunner() && dynamic_cast<CCategory*>(GetCurrentNodeObject());
    // This report has a runner of its own, so it is answered apart from the reports in the default
    // case.
    case node_report_commands::kDepreciationReport:
        return depreciation_runs::GetDepreciationReportRunner() && dynamic_cast<CCategory*>(GetCurrentNodeObject());
    default:
        // The reports of the "Run Report Using" submenu, over the category's items.
        return node_report_commands::IsNodeReportCommand(command) && node_reports::GetRunner() &&
               dynamic_cast<CCategory*>(GetCurrentNodeObject());
    }
}

// Answers true whatever the command; one without a case of its own goes to RunNodeReport.
bool CValueFolderTree::OnContextCommand(int command) {
    switch (command) {
    case cmd::ID_EDIT_DELETE:
    case cmd::ID_PROPERTIES:
        OnNodeCommand(command, nullptr);
        break;
    case cmd::ID_ADD_CATEGORY:
        node_editors::AddCategory(m_app, this);
        ClearDropHighlight();
        ClearContextNode();
        break;
    case cmd::ID_ADD_ITEMS_FOR_NODE: {
        // Read before the context node is cleared, because the current node can be a different one
        // afterwards.
        const CCoinCollObject* node = GetCurrentNodeObject();
        ClearDropHighlight();
        ClearContextNode();
        itemeditor::OpenAddItemSheetForNode(m_app, node, this);
        break;
    }
    case cmd::ID_OUTPUT_REPORT_USING:
        ClearDropHighlight();
        RunReportForNode(GetCurrentNodeObject());
        break;
    default:
        RunNodeReport(command);
        break;
    }
    return true;
}

void CValueFolderTree::SelectNode(long categoryId, long) {
    const TreeItemHandle item = FindNodeById(categoryId, nullptr);
    if (!item) {
        SelectItem(nullptr, TVGN_CARET);
        return;
    }
    EnsureVisible(item);
    SelectItem(item, TVGN_CARET);
}

// The Delete key is used up here; other keys are skipped on to the tree's usual handling, such as
// moving the selection.
void CValueFolderTree::OnKeyDown(wxTreeEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
        OnNodeCommand(cmd::ID_EDIT_DELETE, nullptr);
        return;
    }
    event.Skip();
}
