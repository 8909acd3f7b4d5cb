/*
 * Lists or deletes the items that match an SQL condition on Assets, dependent rows included. A
 * caller that needs the IDs afterwards has to collect them before the delete, since the condition
 * finds nothing once the rows are gone.
 */
#include "records/lookups/ItemRowsRemoval.h"

#include "platform/dao/DaoRecordset.h"
#include "records/lookups/AppLookupSupport.h"

namespace item_rows_removal {

std::vector<std::uint32_t> CollectItemIds(CDaoDatabase* database, const wxString& condition) {
    std::vector<std::uint32_t> ids;
    CDaoRecordset set(database);
    set.Open(dbOpenSnapshot, "SELECT [ID] FROM [Assets] WHERE " + condition, dbReadOnly | dbForwardOnly);
    while (!set.IsEOF()) {
        ids.push_back(static_cast<std::uint32_t>(set.GetFieldValue(0).AsLong()));
        set.MoveNext();
    }
    set.Close();
    return ids;
}

void DeleteItemRowsWhere(CDaoDatabase* database, const wxString& condition) {
    // Each dependent delete finds its parents through this subquery, so the Assets rows must go
    // last; deleted earlier, they would leave the subquery empty and the dependent rows orphaned.
    // With "[LocationID] = 5" it selects the IDs of the items in location 5.
    const wxString items = "(SELECT [ID] FROM [Assets] WHERE " + condition + ")";
    lookup_support::RunStatement(database, "DELETE * FROM [NotebookItems] WHERE [ParentItemID] IN " + items +
                                               " AND ([ParentItemType] = 0 OR [ParentItemType] IS NULL);");
    lookup_support::RunStatement(database, "DELETE * FROM [Attachments] WHERE [ParentItemID] IN " + items +
                                               " AND ([AttachmentType] = 0 OR [AttachmentType] = 22);");
    lookup_support::RunStatement(database,
                                 "DELETE * FROM [DepreciationInfo] WHERE [AssetID] IN " + items + ";");
    lookup_support::RunStatement(database, "DELETE * FROM [Assets] WHERE " + condition + ";");
}

} // namespace item_rows_removal
