#pragma once
// COtherFolderTree: the View By tab's tree. Its top level holds 27 branches, each one way of
// grouping the items (status, condition, months of purchase, ...) or one lookup table
// (customers, dealers, ...). A branch's children are read from the data file each time the
// branch is opened. Selecting any node makes it the View By node and fills the View By list.
// The tree owns the nodes of its items. A right click opens the context menu of the node's
// class (OtherFolderTreeMenus.cpp).
#include "windows/mainframe/FolderTree.h"
#include "domain/navigation/TreeItemRef.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMainFrameCommands;
class GlyphMenu;
class INavigationHost;
class wxMenu;

class COtherFolderTree : public COrvaneFolderTree {
public:
    static constexpr int kTreeId = 1;
    // The branches, in display order.
    enum Branch {
        kStatus, kCondition, kAssignedTo, kVehicles, kAllLocations, kAllCategories, kBeneficiaries,
        kNotebookTypes, kNotebookAssignees, kNotebookCompleted, kNotebookDue, kPurchases, kQueries, kGroups,
        kWarranties, kLeases, kSales, kInvoice, kSection, kManufacturers, kDealers, kCustomers, kAuthor,
        kInsurers, kColor, kYearMade, kMadeOf, kBranchCount
    };

    COtherFolderTree(CCollectApp& app, wxWindow* parent, INavigationHost& host);
    ~COtherFolderTree() override;

    // Inserts the branches again, all collapsed but, at the first build of the run, those that
    // were open when the program last closed; the flags are not used.
    bool Build(int flag1, int flag2, int flag3, int flag4) override;
    // The open branches, kept in the settings for the next start (the window calls it when it
    // closes).
    void SaveExpandedBranches();
    static constexpr const char* kExpandedSetting = "ExpandedViewBy";
    void OnSelect(TreeItemHandle item) override;
    // The main window's Properties, Delete and Run Report commands while this tree has the
    // focus (with an update object: their states), and the report commands of the context menus.
    void OnNodeCommand(int command, CCmdUI* update) override;

    TreeItemHandle GetBranchItem(Branch branch) const;
    // Deletes the branch's children and reads them again from the data file.
    void RefillBranch(Branch branch);
    // Refills the open value and lookup branches and selects the node that was selected again.
    bool RefreshValueBranches(bool select);

    // ---- Finding nodes on request ----
    // Opens the branch when it is closed, then the first child of the ID.
    TreeItemHandle FindChildById(Branch branch, long id);
    // Refills the branch, then the first child whose name is the text (letter case aside).
    TreeItemHandle RefindChildByName(Branch branch, const wxString& text);
    // Reads the Queries branch again and selects the saved query of that name (which runs it);
    // nothing is selected when there is none.
    void SelectQueryNode(const wxString& name);

    // ---- Context menus (OtherFolderTreeMenus.cpp) ----
    // Loads the menus of the node classes, once, with their command icons.
    void LoadContextMenus();
    // The menu resource a right click on the node shows; 0 for none. `own` tells that the id is
    // the node's own (shown through the spare menu).
    static int ChooseContextMenu(const CCoinCollObject* node, bool* own = nullptr);
    // A command chosen in a context menu, carried out on the current node (the right-clicked
    // one, else the selected one). The result is not used.
    bool OnContextCommand(int command) override;
    // The branches named by field captions take the captions again.
    void RetitleCaptionBranches();

private:
    struct BranchSpec {
        std::function<wxString()> text;
        std::function<std::unique_ptr<CCoinCollObject>()> make;
        int image;
        int selectedImage;
        // Null for the two branches without children.
        std::function<void(const CTreeItemRef&)> fill;
    };
    std::vector<BranchSpec> MakeBranchSpecs() const;
    int BranchOfItem(TreeItemHandle item) const;
    void OnItemExpanding(wxTreeEvent& event);

    void OnRightClick(wxTreeEvent& event);
    GlyphMenu* MenuFor(const CCoinCollObject* node);
    // Greys or enables the entries of the menu for the node.
    void PrepareMenu(wxMenu& menu, const CCoinCollObject* node);
    // Whether the command can run on the node now: its window or runner exists and the user has
    // the right.
    bool CanRunContextCommand(int command, const CCoinCollObject* node) const;
    bool CanDeleteNode(const CCoinCollObject* node) const;
    void DeleteContextNode();
    // Add Customer, Dealer, Insurer, Manufacturer or Group on a node of that class: its dialog,
    // then the branch shows the stored row when it is open.
    void AddLookupRecord(int command, const CCoinCollObject* node);
    // A command of the main window's own, run through its rules.
    bool RunFrameCommand(int command);
    CMainFrameCommands* FrameCommands() const;
    void FinishContextCommand();

    INavigationHost& m_host;
    std::vector<BranchSpec> m_specs;
    TreeItemHandle m_branches[kBranchCount] = {};
    std::map<int, std::unique_ptr<GlyphMenu>> m_menus;
    // Loaded again with a node's own menu id at each right click that uses one.
    std::unique_ptr<GlyphMenu> m_spareMenu;
    bool m_storedBranchesOpened = false;
};
