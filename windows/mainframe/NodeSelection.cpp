// The main frame's moves of the navigation to a record on request: find the node of a record ID
// or of a text in the right tree, switch the tab, reveal and select the node (the tree's
// selection then fills the list), and remove a deleted room's node.
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/ValueFolderTree.h"

// Id 0 stands for the branch entry itself, and switchTab is then not looked at. Any other id is
// searched among the children of that branch. The wrappers below differ only in the branch they
// name.
bool CMainFrame::SelectViewByChild(int branch, long id, bool switchTab) {
    const auto which = static_cast<COtherFolderTree::Branch>(branch);
    if (id == 0) {
        // The View menu has switched the tab already.
        m_viewByTree->RevealAndSelect(m_viewByTree->GetBranchItem(which));
        return m_viewByTree->GetBranchItem(which) != nullptr;
    }
    // The switch comes before the search, so the View By tab stays in front even when the id is
    // not found and the result is false.
    if (switchTab)
        ShowViewByView(true);
    const TreeItemHandle item = m_viewByTree->FindChildById(which, id);
    if (!item)
        return false;
    m_viewByTree->RevealAndSelect(item);
    return true;
}

// For branches whose children are found by their text instead of a record ID. An empty text is
// refused before the tab changes, so the user's view stays as it was.
bool CMainFrame::SelectViewByValue(int branch, const wxString& text) {
    if (text.empty())
        return false;
    ShowViewByView(true);
    const TreeItemHandle item = m_viewByTree->RefindChildByName(static_cast<COtherFolderTree::Branch>(branch), text);
    if (!item)
        return false;
    m_viewByTree->RevealAndSelect(item);
    return true;
}

bool CMainFrame::SelectCustomerNode(long id) {
    return SelectViewByChild(COtherFolderTree::kCustomers, id, true);
}
bool CMainFrame::SelectVendorNode(long id) {
    return SelectViewByChild(COtherFolderTree::kDealers, id, true);
}
bool CMainFrame::SelectManufacturerNode(long id) {
    return SelectViewByChild(COtherFolderTree::kManufacturers, id, true);
}
bool CMainFrame::SelectBeneficiaryNode(long id) {
    return SelectViewByChild(COtherFolderTree::kBeneficiaries, id, true);
}
bool CMainFrame::SelectInsurerNode(long id) {
    return SelectViewByChild(COtherFolderTree::kInsurers, id, true);
}
bool CMainFrame::SelectGroupNode(long id) {
    return SelectViewByChild(COtherFolderTree::kGroups, id, true);
}
bool CMainFrame::SelectVehicleNode(long id) {
    return SelectViewByChild(COtherFolderTree::kVehicles, id, true);
}
bool CMainFrame::SelectAllLocationsNode(long id) {
    return SelectViewByChild(COtherFolderTree::kAllLocations, id, true);
}
bool CMainFrame::SelectAllCategoriesNode(long id) {
    return SelectViewByChild(COtherFolderTree::kAllCategories, id, true);
}

// The ID is ignored: the tab is switched, and false tells the caller that no node was selected.
bool CMainFrame::SelectAssignedCustomerNode(long) {
    // The tree has no Assigned To Customer branch.
    ShowViewByView(true);
    return false;
}

bool CMainFrame::SelectSectionNode(const wxString& text) {
    return SelectViewByValue(COtherFolderTree::kSection, text);
}
bool CMainFrame::SelectAssignedToNode(const wxString& text) {
    return SelectViewByValue(COtherFolderTree::kAssignedTo, text);
}
bool CMainFrame::SelectInvoiceNode(const wxString& text) {
    return SelectViewByValue(COtherFolderTree::kInvoice, text);
}
bool CMainFrame::SelectStatusNode(const wxString& text) {
    return SelectViewByValue(COtherFolderTree::kStatus, text);
}

bool CMainFrame::SelectAccountCodeNode(const wxString& text) {
    // The tree has no Account Code branch.
    if (text.empty())
        return false;
    // Reached only with a text, so false can come back with the tab switched or, for an empty
    // text, unchanged.
    ShowViewByView(true);
    return false;
}

bool CMainFrame::SelectCategoryNode(long categoryId) {
    // Here 0 means no category, unlike in SelectViewByChild, where it selects the branch.
    if (categoryId == 0)
        return false;
    ShowCategoriesView(true);
    const TreeItemHandle item = m_categoriesTree->FindNodeById(categoryId, nullptr);
    if (!item)
        return false;
    m_categoriesTree->RevealAndSelect(item);
    return true;
}

// The active tab decides which ID counts when several are given. With location 5 and category 7,
// the Locations and View By tabs lead to location 5, while the Categories tab leads to category 7.
// Each tab but Locations falls back on the other kind of node when its preferred ID is 0.
bool CMainFrame::SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) {
    // A room ID alone is enough to count as a place.
    const bool place = locationId != 0 || roomId != 0;
    auto selectCategory = [&] {
        ShowCategoriesView(true);
        const TreeItemHandle item = m_categoriesTree->FindNodeById(categoryId, nullptr);
        if (!item)
            return false;
        m_categoriesTree->RevealAndSelect(item, false);
        return true;
    };
    auto selectPlace = [&](bool dropHighlight) {
        ShowLocationsView(true);
        // A room is more exact than its location, so it wins when both IDs are given; the location
        // node is used only when the room ID is 0.
        const TreeItemHandle item = roomId != 0 ? m_locationsTree->FindRoomNode(locationId, roomId)
                                                : m_locationsTree->FindLocationNode(locationId);
        if (!item)
            return false;
        m_locationsTree->RevealAndSelect(item, dropHighlight);
        return true;
    };
    // Categories with no category ID belongs here as well: location 5 with category 0 moves from
    // the Categories tab to location 5. With all IDs 0 it still shows the Locations tab, then
    // returns false.
    if ((IsLocationsViewActive() && place) || (IsCategoriesViewActive() && categoryId == 0)) {
        ShowLocationsView(true);
        if (place)
            return selectPlace(true);
        return categoryId != 0 && selectCategory();
    }
    if (IsCategoriesViewActive() && categoryId != 0)
        return selectCategory();
    // A place is preferred here too, but dropHighlight is false, where the branch for the other
    // tabs passes true.
    if (IsViewByActive()) {
        if (place)
            return selectPlace(false);
        return categoryId != 0 && selectCategory();
    }
    // Ends here when Locations is active and no place was given, even with a category ID; the tab
    // is not changed.
    return false;
}

bool CMainFrame::RemoveRoomNode(long roomId) {
    // With the Categories tab active nothing is removed and the tab stays.
    if (roomId == 0 || !(IsLocationsViewActive() || IsViewByActive()))
        return false;
    ShowLocationsView(true);
    // Searches by room ID alone, since the caller gives no location, whereas selectPlace passes
    // both IDs.
    const TreeItemHandle item = m_locationsTree->FindRoomNodeById(roomId);
    if (!item)
        return false;
    m_locationsTree->DeleteItem(item);
    return true;
}
