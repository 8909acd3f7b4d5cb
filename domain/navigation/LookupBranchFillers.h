#pragma once
// The children of the View By branches that stand for a lookup table: one node per record of
// manufacturers, insurers, dealers, customers, vehicles, beneficiaries (employees) or disposal
// methods, and one per group (set) that an item outside the deleted-items location names. Each
// filler adds the children under the branch with the branch's images, selects the child of
// `selectId` (-1: none) and makes it the View By node, adds one placeholder row without a node
// when there is no record, and sorts the children by text. False after a reported failure, with
// the children added before it left as they are.
class CNavigationApp;
class CTreeItemRef;

namespace lookup_branches {

bool AddManufacturerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
bool AddInsurerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
bool AddDealerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
bool AddCustomerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
bool AddAssignedCustomerNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
bool AddVehicleNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
bool AddBeneficiaryNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
bool AddDisposalMethodNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);
// A group used by several items, or in several of an item's three set columns, is listed once.
bool AddSetNodes(CNavigationApp& app, const CTreeItemRef& branch, long selectId);

} // namespace lookup_branches
