// The View By tree's context menus: the menu of each node class, its enable rules, and the
// commands chosen in it. The report entries go to the registered report runner; the commands
// whose windows belong to the main window (the item sheet, the employee and vehicle sheets, the
// category sheet) run through the main window's own rules, so they are enabled exactly when
// the main window would run them.
#include "windows/mainframe/OtherFolderTree.h"

#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "document/doc/NodeReportRunner.h"
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "resources/menus/CommandIds.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/editors/EditorOpeners.h"
#include "windows/mainframe/CommandIds.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/MainFrameCommands.h"
#include "windows/mainframe/NodeEditors.h"
#include "windows/mainframe/NodeReportCommands.h"
#include "windows/mainframe/TreeMenus.h"

#include <algorithm>
#include <wx/menu.h>

namespace {

using node_report_commands::IsNodeReportCommand;

template <class... Nodes> bool IsA(const CCoinCollObject* node) {
    return ((dynamic_cast<const Nodes*>(node) != nullptr) || ...);
}

// The node classes whose menus offer a record's commands.
bool IsRecordClass(const CCoinCollObject* node) {
    return IsA<CQuery, CSet, CInsurer, CManufacturer, CDisposalMethod, CDealer, CEmployee, CCustomer>(node);
}

// The menu of each node class, in the order of the tests. The ids 467 to 470 have no menu
// resource, so their nodes show none.
struct ClassMenu {
    bool (*matches)(const CCoinCollObject*);
    int menuId;
};
const ClassMenu kClassMenus[] = {
    {IsA<CCustomer>, 376},
    {IsA<CVehicle>, 536},
    {IsA<CAllLocations>, 465},
    {IsA<CAllCategories>, 616},
    {IsA<CEmployee>, 461},
    {IsA<CInsurer>, 378},
    {IsA<CDealer>, 377},
    {IsA<CManufacturer>, 379},
    {IsA<CViewStatus>, 388},
    {IsA<CAuthor>, 0},
    {IsA<CViewPurchases>, 460},
    {IsA<CViewSales, CExpireLeases, CExpireWarranties>, 459},
    {IsA<CViewAssignedTo, CViewAssignedToCustomer>, 419},
    {IsA<CSet>, 383},
    {IsA<CViewColor>, 385},
    {IsA<CViewMadeOf>, 387},
    {IsA<CViewYear>, 386},
    {IsA<CViewSection>, 465},
    {IsA<CQuery>, 382},
    {IsA<CViewLastAudited>, 467},
    {IsA<CViewInvoice>, 468},
    {IsA<CViewAccountCode>, 469},
    {IsA<CViewDisposals, CDisposalMethod>, 470},
};

// The add commands of the lookup records, each on a node of its class: the contact dialogs by
// their record kind, the group dialog (kind 0 here).
struct AddRecordCommand {
    int command;
    bool (*matches)(const CCoinCollObject*);
    int contactKind;
};
const AddRecordCommand kAddRecordCommands[] = {
    {cmd::ID_ADD_CUSTOMER, IsA<CCustomer>, 1},
    {cmd::ID_ADD_DEALER, IsA<CDealer>, 2},
    {cmd::ID_ADD_MANUFACTURER, IsA<CManufacturer>, 3},
    {cmd::ID_ADD_INSURER, IsA<CInsurer>, 4},
    {cmd::ID_ADD_SET, IsA<CSet>, 0},
};

const AddRecordCommand* AddRecordCommandOf(int command) {
    for (const AddRecordCommand& add : kAddRecordCommands)
        if (add.command == command)
            return &add;
    return nullptr;
}

// The command icons of each menu: Add Item(s), Properties and Delete, or a part of them.
struct MenuIcons {
    int menuId;
    bool addItems, properties, remove, runReport;
};
const MenuIcons kMenuIcons[] = {
    {376, true, true, true, false},  {461, true, true, true, false},  {378, true, true, true, false},
    {377, true, true, true, false},  {383, true, true, true, false},  {388, true, true, false, false},
    {460, true, true, false, false}, {459, true, true, false, false}, {419, true, true, false, false},
    {385, true, true, false, false}, {387, true, true, false, false}, {386, true, true, false, false},
    {382, false, false, true, true},
};
constexpr int kAddItemsBitmap = 431, kPropertiesBitmap = 433, kDeleteBitmap = 435, kReportBitmap = 485;

// Whether the main window runs the command now, by its own rules.
bool FrameEnables(CMainFrameCommands* commands, int command) {
    if (!commands || !commands->Handles(command))
        return false;
    CCmdUI state(command);
    commands->Update(state);
    return state.m_bEnabled;
}

} // namespace

void COtherFolderTree::LoadContextMenus() {
    m_menus.clear();
    for (const ClassMenu& choice : kClassMenus) {
        auto menu = std::make_unique<GlyphMenu>();
        if (choice.menuId != 0 && !m_menus.count(choice.menuId) && menu->LoadMenu(choice.menuId))
            m_menus[choice.menuId] = std::move(menu);
    }
    for (const MenuIcons& icons : kMenuIcons) {
        const auto found = m_menus.find(icons.menuId);
        if (found == m_menus.end())
            continue;
        GlyphMenu& menu = *found->second;
        if (icons.addItems)
            menu.SetCommandIcon(nullptr, cmd::ID_ADD_ITEMS_FOR_NODE, kAddItemsBitmap);
        if (icons.properties)
            menu.SetCommandIcon(nullptr, cmd::ID_PROPERTIES, kPropertiesBitmap);
        if (icons.remove)
            menu.SetCommandIcon(nullptr, cmd::ID_EDIT_DELETE, kDeleteBitmap);
        if (icons.runReport)
            menu.SetCommandIcon(nullptr, cmd::ID_OUTPUT_REPORT_USING, kReportBitmap);
    }
    m_spareMenu = std::make_unique<GlyphMenu>();
}

int COtherFolderTree::ChooseContextMenu(const CCoinCollObject* node, bool* own) {
    if (own)
        *own = false;
    if (!node)
        return 0;
    for (const ClassMenu& choice : kClassMenus)
        if (choice.matches(node))
            return choice.menuId;
    if (own)
        *own = true;
    return node->GetContextMenuId();
}

GlyphMenu* COtherFolderTree::MenuFor(const CCoinCollObject* node) {
    bool own = false;
    const int menuId = ChooseContextMenu(node, &own);
    if (menuId == 0)
        return nullptr;
    if (own) {
        if (!m_spareMenu->LoadMenu(menuId))
            return nullptr;
        m_spareMenu->SetCommandIcon(nullptr, cmd::ID_ADD_ITEMS, kAddItemsBitmap);
        m_spareMenu->SetCommandIcon(nullptr, cmd::ID_PROPERTIES, kPropertiesBitmap);
        m_spareMenu->SetCommandIcon(nullptr, cmd::ID_EDIT_DELETE, kDeleteBitmap);
        return m_spareMenu.get();
    }
    const auto found = m_menus.find(menuId);
    return found != m_menus.end() && found->second->IsLoaded() ? found->second.get() : nullptr;
}

void COtherFolderTree::OnRightClick(wxTreeEvent& event) {
    if (!event.GetItem().IsOk())
        return;
    const TreeItemHandle item = Handle(event.GetItem());
    CCoinCollObject* node = NodeOf(item);
    GlyphMenu* menu = MenuFor(node);
    wxMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (!popup)
        return;
    // The mark shows which node the menu is for; the selection stays where it was.
    SelectItem(item, TVGN_DROPHILITE);
    SetContextNode(node, item);
    PrepareMenu(*popup, node);
    const int command = tree_menus::Track(*this, *popup);
    // A greyed entry is never run, whoever chose it. A dismissed menu keeps the mark and the
    // node until the next command or selection.
    const wxMenuItem* entry = command != 0 ? popup->FindItem(command_ids::ToToolkit(command)) : nullptr;
    if (entry && entry->IsEnabled())
        OnContextCommand(command);
}

void COtherFolderTree::PrepareMenu(wxMenu& menu, const CCoinCollObject* node) {
    // A branch stands for all records of its kind: no record of its own to edit, delete or add
    // items to, and a record class's branch runs no chosen report.
    const bool branch = node->GetID() == NODE_ID_ALL;
    const bool recordClass = IsRecordClass(node);
    GlyphMenu::ForEachCommand(menu, [&](wxMenuItem& item, int command) {
        bool on = true;
        if (branch &&
            (command == cmd::ID_PROPERTIES || command == cmd::ID_ADD_ITEMS_FOR_NODE ||
             command == cmd::ID_EDIT_DELETE || (recordClass && command == cmd::ID_OUTPUT_REPORT_USING)))
            on = false;
        item.Enable(on && CanRunContextCommand(command, node));
    });
}

bool COtherFolderTree::CanDeleteNode(const CCoinCollObject* node) const {
    // Only the nodes of a record delete one; a value node stands for no row.
    return m_app.CanDeleteRecords() && node && node->GetID() != NODE_ID_ALL &&
           IsA<CCustomer, CDealer, CInsurer, CManufacturer, CEmployee, CVehicle, CSet, CQuery>(node);
}

bool COtherFolderTree::CanRunContextCommand(int command, const CCoinCollObject* node) const {
    if (!node)
        return false;
    if (command == cmd::ID_OUTPUT_REPORT_USING || IsNodeReportCommand(command))
        return node_reports::GetRunner() != nullptr;
    if (const AddRecordCommand* add = AddRecordCommandOf(command))
        return m_app.CanAddRecords() && add->matches(node);
    switch (command) {
    case cmd::ID_PROPERTIES:
        return m_app.CanEditRecords() && node_editors::HasPropertiesEditor(node);
    case cmd::ID_EDIT_DELETE:
        return CanDeleteNode(node);
    case cmd::ID_ADD_ITEMS_FOR_NODE:
        return FrameEnables(FrameCommands(), cmd::ID_ADD_ITEMS);
    case cmd::ID_ADD_BENEFICIARY:
        return IsA<CEmployee>(node) && FrameEnables(FrameCommands(), command);
    case cmd::ID_ADD_VEHICLE:
        return IsA<CVehicle>(node) && FrameEnables(FrameCommands(), command);
    case cmd::ID_ADD_ITEMS:
    case cmd::ID_ADD_CATEGORY:
    case cmd::ID_ADD_QUERY:
        return FrameEnables(FrameCommands(), command);
    default:
        // Attachments, labels and cards of a node are not part of this build: their entries
        // stay greyed.
        return false;
    }
}

bool COtherFolderTree::OnContextCommand(int command) {
    CCoinCollObject* node = GetCurrentNodeObject();
    switch (command) {
    case cmd::ID_OUTPUT_REPORT_USING:
        OnNodeCommand(cmd::ID_OUTPUT_REPORT_USING, nullptr);
        FinishContextCommand();
        break;
    case cmd::ID_EDIT_DELETE:
        DeleteContextNode();
        break;
    case cmd::ID_PROPERTIES:
        EditCurrentNodeProperties();
        break;
    case cmd::ID_ADD_ITEMS_FOR_NODE:
        if (CanRunContextCommand(command, node))
            AddItemsToNode();
        FinishContextCommand();
        break;
    case cmd::ID_ADD_SET:
    case cmd::ID_ADD_CUSTOMER:
    case cmd::ID_ADD_DEALER:
    case cmd::ID_ADD_INSURER:
    case cmd::ID_ADD_MANUFACTURER:
        AddLookupRecord(command, node);
        break;
    case cmd::ID_ADD_BENEFICIARY:
    case cmd::ID_ADD_VEHICLE:
        if (!(command == cmd::ID_ADD_BENEFICIARY ? IsA<CEmployee>(node) : IsA<CVehicle>(node)))
            break;
        FinishContextCommand();
        if (RunFrameCommand(command))
            RefreshValueBranches(true);
        break;
    case cmd::ID_ADD_ITEMS:
    case cmd::ID_ADD_CATEGORY:
    case cmd::ID_ADD_QUERY:
        FinishContextCommand();
        RunFrameCommand(command);
        break;
    default:
        if (IsNodeReportCommand(command)) {
            OnNodeCommand(command, nullptr);
            FinishContextCommand();
        }
        break;
    }
    return true;
}

void COtherFolderTree::OnNodeCommand(int command, CCmdUI* update) {
    CCoinCollObject* node = GetCurrentNodeObject();
    INodeReportRunner* runner = node_reports::GetRunner();
    if (update) {
        switch (command) {
        case cmd::ID_PROPERTIES:
            update->Enable(IsPropertiesEnabled());
            break;
        case cmd::ID_EDIT_DELETE:
            update->Enable(CanDeleteNode(node));
            break;
        case cmd::ID_OUTPUT_REPORT_USING:
            update->Enable(runner && node && node->GetID() != NODE_ID_ALL);
            break;
        default:
            update->Enable(false);
            break;
        }
        return;
    }
    if (command == cmd::ID_PROPERTIES)
        EditCurrentNodeProperties();
    else if (command == cmd::ID_EDIT_DELETE)
        DeleteContextNode();
    else if (command == cmd::ID_OUTPUT_REPORT_USING && node)
        RunReportForNode(node);
    else if (IsNodeReportCommand(command) && runner)
        runner->RunReportCommand(command, node);
    else if (command == cmd::ID_RETITLE_CAPTION_BRANCHES)
        RetitleCaptionBranches();
}

void COtherFolderTree::DeleteContextNode() {
    TreeItemHandle item = nullptr;
    CCoinCollObject* node = GetCurrentNodeObject(&item);
    // The node's delete asks the user and refuses a row that items still refer to.
    if (!node || !item || !CanDeleteNode(node) || !node->DeleteEntry())
        return;
    ClearContextNode();
    // The item takes its node with it; whoever held the node forgets it first.
    DeleteItem(item);
    if (CLocationMgr* manager = m_app.GetLocationMgr())
        manager->SetViewByNode(nullptr);
    if (CCollectDoc* document = m_app.GetDocument())
        document->SetSelection(NavigationTab::ViewBy, nullptr);
}

void COtherFolderTree::AddLookupRecord(int command, const CCoinCollObject* node) {
    const AddRecordCommand* add = AddRecordCommandOf(command);
    bool stored = false;
    if (add && CanRunContextCommand(command, node))
        stored = add->contactKind != 0 ? editors::AddContactRecord(add->contactKind, this)
                                       : editors::AddSetRecord(this);
    FinishContextCommand();
    // An open branch shows the new row at once.
    if (stored)
        RefreshValueBranches(true);
}

CMainFrameCommands* COtherFolderTree::FrameCommands() const {
    auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(const_cast<COtherFolderTree*>(this)));
    return frame ? &frame->GetCommands() : nullptr;
}

bool COtherFolderTree::RunFrameCommand(int command) {
    CMainFrameCommands* commands = FrameCommands();
    return commands && commands->Handles(command) && commands->Execute(command);
}

void COtherFolderTree::FinishContextCommand() {
    ClearDropHighlight();
    ClearContextNode();
}

void COtherFolderTree::RetitleCaptionBranches() {
    // Condition and Author keep their texts.
    for (Branch branch : {kManufacturers, kStatus, kWarranties, kColor, kYearMade, kMadeOf, kSection})
        if (const TreeItemHandle item = GetBranchItem(branch))
            SetItemText(item, m_specs[branch].text());
}
