#pragma once
// The navigation's part of the application object (document/app/CollectApp.h): the location manager of
// the run and the View By branch fillers. Its members are defined in domain/navigation/AppNavigation.cpp
// and domain/navigation/BranchFillers.cpp.
#include <memory>
#include <wx/string.h>

class CDataFileApp;
class CItemApp;
class INodeLookups;
class CLocationMgr;
class ILocationManager;

class CNavigationApp {
public:
    CNavigationApp(CDataFileApp& dataFile, CItemApp& items, INodeLookups& lookups);
    ~CNavigationApp();
    CNavigationApp(const CNavigationApp&) = delete;
    CNavigationApp& operator=(const CNavigationApp&) = delete;

public:
    // ---- The location manager and the filter of the item lists (domain/navigation/AppNavigation.cpp) ----
    // The special locations' IDs that the filter leaves out are kept by the data-file part
    // (data/datafile/DataFileApp.h).
    // The location manager of the run (domain/navigation/LocationManager.h): made after the data file
    // is open and kept until shut-down; null before. SetLocationManager puts one in place,
    // replacing an earlier one, which goes first. The assembled object drops it before the
    // parts go, as the lookup caches its nodes are registered with must still exist.
    ILocationManager* GetLocationManager() const { return m_pLocationManager.get(); }
    void SetLocationManager(std::unique_ptr<ILocationManager> manager);
    void DeleteLocationManager();
    // The location manager as the navigation code sees it; null before it is made, or while the
    // manager in place is another kind. CreateLocationMgr puts a new CLocationMgr in place
    // (replacing an earlier manager) and loads the locations: false after a reported database
    // error.
    class CLocationMgr* GetLocationMgr() const;
    bool CreateLocationMgr();
    // Empties the manager and loads every location again; false after a reported error.
    bool ReloadLocations();
    // " AND [Assets].[LocationID] <> " with the deleted-items ID, then with the disposed-assets ID.
    wxString GetSpecialLocationFilter() const;

    // The View By branch fillers (domain/navigation/BranchFillers.cpp): one child node per distinct
    // value, month or date of the branch's column under the branch, else one placeholder child
    // without a node; the children end sorted by text. A child whose node has the ID
    // `selectId` (-1: none) is selected and becomes the current View By node. False (0) after
    // a reported failure, with the children read by then left unsorted.
    bool AddNotebookTypeNodes(const class CTreeItemRef& branch, long selectId);
    bool AddNotebookAssigneeNodes(const class CTreeItemRef& branch, long selectId);
    bool AddNotebookCompletedMonthNodes(const class CTreeItemRef& branch, long selectId);
    bool AddNotebookDueMonthNodes(const class CTreeItemRef& branch, long selectId);
    bool AddDepreciationEndDateNodes(const class CTreeItemRef& branch);
    bool AddPurchaseMonthNodes(const class CTreeItemRef& branch);
    bool AddAuditMonthNodes(const class CTreeItemRef& branch);
    bool AddSaleMonthNodes(const class CTreeItemRef& branch);
    bool AddDisposalMonthNodes(const class CTreeItemRef& branch);
    bool AddWarrantyMonthNodes(const class CTreeItemRef& branch);
    bool AddLeaseMonthNodes(const class CTreeItemRef& branch);
    int AddStatusValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddAuthorValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddConditionValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddAssignedToValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddYearMadeValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddColorValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddMadeOfValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddSectionValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddInvoiceValueNodes(const class CTreeItemRef& branch, long selectId);
    int AddAccountCodeValueNodes(const class CTreeItemRef& branch, long selectId);
    // Appends the application's Condition list to the combo in list order; always 1.
    int FillConditionCombo(class ILookupCombo& combo);

    // ---- Open branches (domain/navigation/TreeExpandState.cpp) ----
    // From `item` (null: the first root item) through its following siblings and, for each,
    // first its children's level: Save stores in each node whether its item is open, Restore
    // opens every item whose node was stored open. Both answer 0.
    int SaveTreeExpandState(class INavigationTree& tree, void* item);
    int RestoreTreeExpandState(class INavigationTree& tree, void* item);

    // The data file whose records the navigation shows, the item part that the moves, copies and
    // disposals of items keep their records with, and the look-ups of the nodes.
    CDataFileApp& DataFile() const { return m_dataFile; }
    CItemApp& Items() const { return m_items; }
    INodeLookups& Lookups() const { return m_lookups; }

private:
    CDataFileApp& m_dataFile;
    CItemApp& m_items;
    INodeLookups& m_lookups;
    std::unique_ptr<ILocationManager> m_pLocationManager;
};

// The running application object's navigation part; null without an application object.
CNavigationApp* AfxGetNavigationApp();
