/*
 * Fills the View By tree from one table of branch specs, each holding a caption, a node factory,
 * two image numbers and an optional filler. The branch number ties everything together: it indexes
 * m_specs, m_branches and the numbers kept in the settings. Build inserts the top level only; a
 * branch with a filler gets its children when it expands, through OnItemExpanding and
 * RefillBranch. Because a refill replaces the child nodes, node pointers and item handles from
 * below a branch must not be kept across one. The refresh and find methods therefore look nodes up
 * again by ID or name.
 */
#include "windows/mainframe/OtherFolderTree.h"

#include "data/datafile/DataFileApp.h"
#include "document/app/CollectApp.h"
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LookupBranchFillers.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/NavigationApp.h"
#include "domain/navigation/NotebookNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "domain/navigation/ValueNodes.h"
#include "domain/search/SavedQueries.h"
#include "platform/ui/StringTable.h"
#include "widgets/controls/GlyphMenu.h"
#include "windows/mainframe/NavigationHost.h"

namespace {

template <typename Node> std::function<std::unique_ptr<CCoinCollObject>()> Make() {
    return [] { return std::make_unique<Node>(); };
}

// For node classes that also stand for single records: the branch's own node is built with
// NODE_ID_ALL, the ID by which the menu and delete rules tell a branch from a record.
template <typename Node> std::function<std::unique_ptr<CCoinCollObject>()> MakeAll() {
    return [] { return std::make_unique<Node>(NODE_ID_ALL); };
}

// The text is looked up at every call, not when the spec is made, so Build and
// RetitleCaptionBranches pick up a changed field caption. An empty caption falls back to the
// string resource of the same number: with no caption for 749, string 749 is shown. The lambda
// keeps the application's address, so the application must outlive the specs.
std::function<wxString()> Caption(CDataFileApp& app, long captionId) {
    return [app = &app, captionId] {
        wxString text;
        app->GetFieldCaption(text, captionId);
        return text.empty() ? LoadStringResource(static_cast<unsigned int>(captionId)) : text;
    };
}

std::function<wxString()> String(unsigned int id) {
    return [id] { return LoadStringResource(id); };
}

using Fill = std::function<void(const CTreeItemRef&)>;

// A filler of the navigation's own (a member of the application's navigation part).
template <typename Result>
Fill Value(CNavigationApp& app, Result (CNavigationApp::*filler)(const CTreeItemRef&, long)) {
    return [app = &app, filler](const CTreeItemRef& branch) { (app->*filler)(branch, -1); };
}

// Like Value, for fillers that take the branch alone. Result is a template parameter so that
// fillers of differing return types fit; whatever they return is dropped.
template <typename Result>
Fill Months(CNavigationApp& app, Result (CNavigationApp::*filler)(const CTreeItemRef&)) {
    return [app = &app, filler](const CTreeItemRef& branch) { (app->*filler)(branch); };
}

// Lookup fillers are free functions, so the application is passed as an argument instead of being
// the object called on. Their bool result is dropped.
Fill Lookup(CNavigationApp& app, bool (*filler)(CNavigationApp&, const CTreeItemRef&, long)) {
    return [app = &app, filler](const CTreeItemRef& branch) { filler(*app, branch, -1); };
}

} // namespace

// MakeBranchSpecs runs in the initializer list, before the constructor body. That works because it
// reads only m_app, which the base class has already set; it must not come to depend on members
// declared after m_specs. The branches themselves appear only with the first Build.
COtherFolderTree::COtherFolderTree(CCollectApp& app, wxWindow* parent, INavigationHost& host)
    : COrvaneFolderTree(app, parent, kTreeId, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE),
      m_host(host), m_specs(MakeBranchSpecs()) {
    Bind(wxEVT_TREE_ITEM_EXPANDING, &COtherFolderTree::OnItemExpanding, this);
    Bind(wxEVT_TREE_ITEM_MENU, &COtherFolderTree::OnRightClick, this);
    LoadContextMenus();
}

// The context node is one of the nodes owned by the items, so it is forgotten before the items
// take their nodes with them.
COtherFolderTree::~COtherFolderTree() {
    ClearContextNode();
    DeleteAllItems();
}

std::vector<COtherFolderTree::BranchSpec> COtherFolderTree::MakeBranchSpecs() const {
    using A = CNavigationApp;
    CNavigationApp& navigation = m_app;
    CDataFileApp& dataFile = m_app;
    // The rows must stand in the order of the Branch enum, since nothing but position links them:
    // kQueries is 12, so the row at index 12 has to be the saved queries. A new branch needs its
    // enum value and its row at the same place. A null filler means no expand button and no
    // refill.
    return {
        {Caption(dataFile, 749), Make<CViewStatus>(), 16, 17, Value(navigation, &A::AddStatusValueNodes)},
        {Caption(dataFile, 707), Make<CViewCondition>(), 64, 65,
         Value(navigation, &A::AddConditionValueNodes)},
        {String(356), Make<CViewAssignedTo>(), 36, 37, Value(navigation, &A::AddAssignedToValueNodes)},
        {String(471), MakeAll<CVehicle>(), 58, 59, Lookup(navigation, &lookup_branches::AddVehicleNodes)},
        {String(57686), Make<CAllLocations>(), 62, 63, nullptr},
        {String(343), Make<CAllCategories>(), 60, 61, nullptr},
        {String(472), MakeAll<CEmployee>(), 34, 35,
         Lookup(navigation, &lookup_branches::AddBeneficiaryNodes)},
        {String(447), Make<CViewNotebookType>(), 38, 39, Value(navigation, &A::AddNotebookTypeNodes)},
        {String(448), Make<CViewNotebookAssignee>(), 40, 41, Value(navigation, &A::AddNotebookAssigneeNodes)},
        {String(450), Make<CViewNotebookCompletedDate>(), 42, 43,
         Value(navigation, &A::AddNotebookCompletedMonthNodes)},
        {String(451), Make<CViewNotebookDueDate>(), 44, 45, Value(navigation, &A::AddNotebookDueMonthNodes)},
        {String(347), Make<CViewPurchases>(), 26, 27, Months(navigation, &A::AddPurchaseMonthNodes)},
        {String(452), Make<CQuery>(), 8, 9,
         [app = &navigation](const CTreeItemRef& branch) { search::AddSavedQueryNodes(*app, branch); }},
        {String(457), MakeAll<CSet>(), 12, 13, Lookup(navigation, &lookup_branches::AddSetNodes)},
        {Caption(dataFile, 706), Make<CExpireWarranties>(), 30, 31,
         Months(navigation, &A::AddWarrantyMonthNodes)},
        {String(345), Make<CExpireLeases>(), 32, 33, Months(navigation, &A::AddLeaseMonthNodes)},
        {String(57683), Make<CViewSales>(), 24, 25, Months(navigation, &A::AddSaleMonthNodes)},
        {String(372), Make<CViewInvoice>(), 54, 55, Value(navigation, &A::AddInvoiceValueNodes)},
        {Caption(dataFile, 30), Make<CViewSection>(), 50, 51, Value(navigation, &A::AddSectionValueNodes)},
        {Caption(dataFile, 723), MakeAll<CManufacturer>(), 4, 5,
         Lookup(navigation, &lookup_branches::AddManufacturerNodes)},
        {String(458), MakeAll<CDealer>(), 2, 3, Lookup(navigation, &lookup_branches::AddDealerNodes)},
        {String(456), MakeAll<CCustomer>(), 6, 7, Lookup(navigation, &lookup_branches::AddCustomerNodes)},
        {Caption(dataFile, 989), Make<CAuthor>(), 66, 67, Value(navigation, &A::AddAuthorValueNodes)},
        {String(455), MakeAll<CInsurer>(), 0, 1, Lookup(navigation, &lookup_branches::AddInsurerNodes)},
        {Caption(dataFile, 724), Make<CViewColor>(), 20, 21, Value(navigation, &A::AddColorValueNodes)},
        {Caption(dataFile, 728), Make<CViewYear>(), 14, 15, Value(navigation, &A::AddYearMadeValueNodes)},
        {Caption(dataFile, 725), Make<CViewMadeOf>(), 18, 19, Value(navigation, &A::AddMadeOfValueNodes)},
    };
}

// Every branch is inserted anew, so handles from an earlier Build are void afterwards. The context
// node is dropped first because deleting the old items deletes the nodes too.
bool COtherFolderTree::Build(int, int, int, int) {
    ClearContextNode();
    DeleteChildren(TVI_ROOT);
    SetRedraw(false);
    for (int branch = 0; branch < kBranchCount; ++branch) {
        const BranchSpec& spec = m_specs[branch];
        const TreeItemHandle item =
            InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, spec.text(), spec.image,
                       spec.selectedImage, 0, 0, nullptr, TVI_ROOT, TVI_LAST);
        m_branches[branch] = item;
        // A failed insertion leaves a null handle in m_branches, which the other methods check
        // for. The node is made only after this test, so none is created without an item to own
        // it.
        if (!item)
            continue;
        AdoptItemNode(item, spec.make());
        // The branch is still empty here. Marking it as having children gives it the expand
        // button, and opening it then triggers the first fill.
        if (spec.fill)
            SetItemHasChildren(Id(item), true);
    }
    SetRedraw(true);
    // Later builds skip this step, so they leave all branches collapsed. Kept numbers are checked
    // before use: from 0, 4, 11 and 40, Status (0) and Purchases (11) open, while 4 (All
    // Locations) has no filler and 40 is out of range.
    if (!m_storedBranchesOpened) {
        m_storedBranchesOpened = true;
        // Opening a branch reads its children from the data file.
        if (const std::optional<std::vector<long>> kept = ReadKeptBranches(kExpandedSetting))
            for (long branch : *kept)
                if (branch >= 0 && branch < kBranchCount && m_branches[branch] && m_specs[branch].fill)
                    Expand(m_branches[branch], TVE_EXPAND);
    }
    return true;
}

// With Status and Purchases open, the stored list is 0, 11. As these are positions, inserting or
// moving a branch changes what lists already saved refer to.
void COtherFolderTree::SaveExpandedBranches() {
    m_app.SaveTreeExpandState(*this, nullptr);
    // The branches by their place in the tree, which is the same in every run.
    std::vector<long> open;
    for (int branch = 0; branch < kBranchCount; ++branch)
        if (m_branches[branch] && IsExpanded(Id(m_branches[branch])))
            open.push_back(branch);
    WriteKeptBranches(kExpandedSetting, open);
}

// Null for a value outside the enum's branches, kBranchCount included, and also before the first
// Build or when the branch's insertion failed.
TreeItemHandle COtherFolderTree::GetBranchItem(Branch branch) const {
    return branch >= 0 && branch < kBranchCount ? m_branches[branch] : nullptr;
}

// Gives -1 for anything that is not a top-level branch. The null test matters: without it, a null
// item would match a branch whose own handle is null.
int COtherFolderTree::BranchOfItem(TreeItemHandle item) const {
    for (int branch = 0; branch < kBranchCount; ++branch)
        if (item && m_branches[branch] == item)
            return branch;
    return -1;
}

// Does nothing for a branch without an item or a filler. The old children go first, as the filler
// would otherwise add a second set beside them. Their nodes go with them, so callers must copy
// what they need from a child beforehand.
void COtherFolderTree::RefillBranch(Branch branch) {
    const TreeItemHandle item = GetBranchItem(branch);
    if (!item || !m_specs[branch].fill)
        return;
    DeleteChildren(item);
    m_specs[branch].fill(CTreeItemRef(item, this));
    // A branch keeps its expand button while it has no children yet.
    SetItemHasChildren(Id(item), true);
}

void COtherFolderTree::OnItemExpanding(wxTreeEvent& event) {
    event.Skip();
    const int branch = BranchOfItem(Handle(event.GetItem()));
    // Expanding a node below a branch, or a branch without a filler, needs no reading here.
    if (branch < 0 || !m_specs[branch].fill)
        return;
    // The children are read fresh at every opening.
    GetParent()->Freeze();
    RefillBranch(static_cast<Branch>(branch));
    GetParent()->Thaw();
    // Sorting comes after the refill because the refill has just replaced all the children.
    SortChildrenByNodes(Handle(event.GetItem()));
}

// Dropping the context node makes the selected node the current one again for commands, in place
// of a node right-clicked earlier.
void COtherFolderTree::OnSelect(TreeItemHandle item) {
    ClearDropHighlight();
    ClearContextNode();
    CCoinCollObject* node = NodeOf(item);
    if (!node)
        return;
    if (CLocationMgr* manager = m_app.GetLocationMgr())
        manager->SetViewByNode(node);
    m_host.FillListForNode(NavigationTab::ViewBy, node);
}

bool COtherFolderTree::RefreshValueBranches(bool select) {
    // Branches outside this list, such as Sales and Invoice, keep their present children here.
    static constexpr Branch kRefilled[] = {kStatus,   kCondition,  kBeneficiaries, kVehicles,      kCustomers,
                                           kGroups,   kDealers,    kInsurers,      kManufacturers, kQueries,
                                           kYearMade, kPurchases,  kWarranties,    kLeases,        kSection,
                                           kColor,    kAssignedTo, kMadeOf};
    const TreeItemHandle selected = GetSelectedHandle();
    const CCoinCollObject* old = NodeOf(selected);
    // ID and name are copied now because the refill below may delete the node that old points to.
    const long oldId = old ? old->GetID() : NODE_ID_ALL;
    const wxString oldName = old ? old->GetName() : wxString();
    const bool wasBranch = BranchOfItem(selected) >= 0;
    int oldBranch = -1;
    // Climbs from the selected node to the branch above it, at whatever depth. A selected branch
    // is left out: its item survives a refill, so it need not be found again.
    if (old && !wasBranch)
        for (wxTreeItemId parent = GetItemParent(Id(selected)); parent.IsOk(); parent = GetItemParent(parent))
            if ((oldBranch = BranchOfItem(Handle(parent))) >= 0)
                break;
    Freeze();
    // Closed branches are skipped, since opening one reads its children anyway.
    for (Branch branch : kRefilled)
        if (GetBranchItem(branch) && IsExpanded(Id(GetBranchItem(branch))))
            RefillBranch(branch);
    TreeItemHandle found = nullptr;
    if (oldBranch >= 0) {
        const TreeItemHandle branchItem = m_branches[oldBranch];
        // The value nodes of a branch share one ID: they are found again by their value.
        found = oldId == 0 ? FindNodeByName(branchItem, oldName) : FindNodeById(oldId, branchItem);
    }
    // For a customer with ID 12, oldBranch is 21 (kCustomers) and the new node is the one with ID
    // 12 below that branch. If the record is gone, nothing is selected here.
    if (found && select) {
        ClearDropHighlight();
        ClearContextNode();
        SelectItem(found, TVGN_CARET);
    }
    Thaw();
    Refresh();
    return true;
}

TreeItemHandle COtherFolderTree::FindChildById(Branch branch, long id) {
    const TreeItemHandle item = GetBranchItem(branch);
    if (!item)
        return nullptr;
    if (!IsExpanded(Id(item)))
        Expand(item, TVE_EXPAND);
    // The search begins at the branch item itself, whose node can carry the wanted ID, as with
    // NODE_ID_ALL under Customers. In that case it is repeated from the item after the branch.
    const TreeItemHandle found = FindNodeById(id, item);
    return found != item ? found : FindNodeById(id, GetNextItemInOrder(item));
}

void COtherFolderTree::SelectQueryNode(const wxString& name) {
    const TreeItemHandle branch = GetBranchItem(kQueries);
    if (!branch)
        return;
    // Closed first, so that RefindChildByName opens the branch anew.
    wxTreeCtrl::Collapse(Id(branch));
    if (const TreeItemHandle node = RefindChildByName(kQueries, name))
        SelectItem(node, TVGN_CARET);
}

TreeItemHandle COtherFolderTree::RefindChildByName(Branch branch, const wxString& text) {
    const TreeItemHandle item = GetBranchItem(branch);
    if (!item)
        return nullptr;
    SetFocus();
    // The selection is dropped before the children are replaced, so it does not rest on an item
    // about to be deleted.
    SelectItem(nullptr, TVGN_CARET);
    Expand(item, TVE_EXPAND);
    // Expanding an already open branch reads nothing, so the refill is asked for explicitly; a row
    // stored a moment ago is then among the children searched.
    RefillBranch(branch);
    return FindNodeByName(item, text);
}
