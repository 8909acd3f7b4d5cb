#pragma once
// COtherFolderTree: the View By tab's tree. Its top level holds 27 branches, each one way of
// grouping the items (status, condition, months of purchase, ...) or one lookup table
// (customers, dealers, ...). A branch's children are read from the data file each time the
// branch is opened. Selecting any node makes it the View By node and fills the View By list.
// The tree owns the nodes of its items.
#include "mainframe/FolderTree.h"
#include "navigation/TreeItemRef.h"

#include <functional>
#include <vector>

class INavigationHost;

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

    COtherFolderTree(wxWindow* parent, INavigationHost& host);
    ~COtherFolderTree() override;

    // Inserts the branches again, all collapsed; the flags are not used.
    bool Build(int flag1, int flag2, int flag3, int flag4) override;
    void OnSelect(TreeItemHandle item) override;
    // Properties of a customer, dealer, insurer or manufacturer node (the main window's command
    // while this tree has the focus).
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

    INavigationHost& m_host;
    std::vector<BranchSpec> m_specs;
    TreeItemHandle m_branches[kBranchCount] = {};
};
