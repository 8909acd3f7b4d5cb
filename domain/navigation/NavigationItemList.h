#pragma once
// INavigationItemList: the item list whose selected rows the location, room and category nodes move, copy and
// dispose of, as those operations see it. The list view implements it; the operations take
// the selected items' IDs once, before they change anything, so that a refresh of the list in
// the middle of a run cannot make a row position name another item.
#include <vector>

class INavigationItemList {
public:
    virtual ~INavigationItemList() = default;

    // The IDs of the selected rows, in list order.
    virtual std::vector<long> GetSelectedItemIds() = 0;
    // True when the list's rows are item records: copies then take the items' notebook entries,
    // attachments and depreciation schedules along.
    virtual bool HoldsItemRecords() const { return true; }
    // The list's redrawing off and on.
    virtual void SetRedraw(bool on) {}
    // Reads the rows again with the list's current query.
    virtual void Requery() {}
};
