#pragma once
// What the item link operations need of the lists they work with: the two item lists of the
// item editor's Linked Assets page (the parent and the children) and the main window's item
// list, whose selection gives the items to link. The window layer implements them over its list
// controls; each row of a page list carries a detached copy of its item, or none for the row
// that reads "No Items Found".
#include "records/items/ItemsSet.h"

#include <memory>
#include <wx/string.h>

class IItemLinkList {
public:
    virtual ~IItemLinkList() = default;

    virtual void DeleteAllItems() = 0;
    // Appends a row showing the item; a null item gives the "No Items Found" row.
    virtual void AppendItem(std::unique_ptr<CItemsSet> item) = 0;
    // The IDs of the selected rows' items joined by ", " (rows without an item are left out).
    virtual wxString GetSelectedIdList() = 0;
    // The index of the first selected row, or -1 when none is selected.
    virtual int GetFirstSelectedRow() = 0;
    virtual void DeleteRow(int row) = 0;
};

class IItemSelection {
public:
    virtual ~IItemSelection() = default;

    // The IDs of the selected rows other than `excludedId`, joined by ", ".
    virtual wxString GetSelectedIdText(long excludedId) = 0;
    // The same IDs as a list.
    virtual void GetSelectedIds(long excludedId, ItemIdList& ids) = 0;
};
