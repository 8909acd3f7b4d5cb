// Keeping rooms and categories in step with the items (their deletes move the items to the
// deleted-items location first), and filling the lists of the shared notebook and attachments
// pages of the editors.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupCaches.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/RecordRowList.h"
#include "records/lookups/RoomsSet.h"

#include <algorithm>

namespace {

// Gives plain digits without grouping, 1234 as "1234", so the text can stand unquoted in SQL.
wxString Decimal(long value) {
    return wxString::Format("%ld", value);
}

// Copies every row of `sql` into the list, one detached record per row.
template <class Set, class Copy>
void CopyRowsIntoList(CDaoDatabase* database, const wxString& sql, IRecordRowList& list, Copy copy) {
    Set set(database);
    set.Open(dbOpenDynaset, sql, dbSeeChanges);
    while (!set.IsEOF()) {
        // Each row needs a record of its own, because MoveNext loads the next row into the members
        // of the one open set. The new record is never opened here; it only carries the copied
        // values, and the list takes over its ownership.
        auto row = std::make_unique<Set>(database);
        copy(*row, set);
        list.AppendRow(std::move(row));
        set.MoveNext();
    }
    set.Close();
}

} // namespace

// Moves only items that have both this room and this location, and they keep their RoomID. The
// room row itself is deleted by RoomID alone. The Locations tree is not touched here, unlike in
// DeleteRoomByID.
bool CLookupApp::DeleteRoom(long locationId, long roomId) {
    CDaoDatabase* database = m_dataFile.GetDatabase();
    return db::ChangeInTransaction(database, [&] {
        lookup_support::RunStatement(
            database, "UPDATE [Assets] SET [LocationID] = " + Decimal(m_dataFile.GetDeletedItemsLocationID()) +
                          " WHERE [RoomID] = " + Decimal(roomId) +
                          " AND [LocationID] = " + Decimal(locationId) + ";");
        lookup_support::RunStatement(database, "DELETE * FROM [Rooms] WHERE [RoomID] = " + Decimal(roomId));
    });
}

bool CLookupApp::DeleteCategory(long categoryId) {
    CDaoDatabase* database = m_dataFile.GetDatabase();
    const wxString ofCategory = " WHERE [CategoryID] = " + Decimal(categoryId) + ";";
    const bool deleted = db::ChangeInTransaction(database, [&] {
        // This must run before the next statement. Both pick the items by CategoryID, and once
        // that is set to 0 the condition would find none of them to move.
        lookup_support::RunStatement(database, "UPDATE [Assets] SET [LocationID] = " +
                                                   Decimal(m_dataFile.GetDeletedItemsLocationID()) + ofCategory);
        lookup_support::RunStatement(database, "UPDATE [Assets] SET [CategoryID] = 0" + ofCategory);
        lookup_support::RunStatement(
            database, "DELETE * FROM Categories WHERE CategoryID = " + Decimal(categoryId) + ";");
    });
    // Cache and tree change only after the data file did, so after a failed delete they still show
    // the category.
    if (!deleted)
        return false;
    LookupCaches& caches = GetLookupCaches();
    auto& list = caches.categories;
    const auto entry =
        std::find_if(list.begin(), list.end(), [&](const CachedCategory& c) { return c.id == categoryId; });
    // The category may be absent from the cached list; erasing the end iterator would be
    // undefined.
    if (entry != list.end())
        list.erase(entry);
    if (caches.categoryTree)
        caches.categoryTree->RemoveCategoryNode(categoryId);
    return true;
}

// Issues no item update of its own, unlike DeleteRoom, which first moves the room's items.
bool CLookupApp::DeleteRoomByID(long roomId) {
    CRoomsSet rooms(m_dataFile.GetDatabase());
    if (!rooms.DeleteByID(roomId))
        return false;
    // The tree loses the room's node only once the row is gone, so the two stay alike.
    if (ILocationNodes* nodes = GetLookupCaches().locationNodes)
        nodes->RemoveRoomNode(roomId);
    return true;
}

bool CLookupApp::FillNotebookList(long parentId, IRecordRowList& list, long parentKind) {
    wxString sql = "SELECT * FROM NotebookItems WHERE [NotebookItems].ParentItemID = " + Decimal(parentId);
    // Kind 0 also takes rows whose type is NULL, which "= 0" alone never matches in SQL. The
    // parentheses matter: AND binds tighter than OR, so without them the NULL rows of every parent
    // would come in.
    if (parentKind == 0)
        sql += " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL);";
    else
        sql += " AND [NotebookItems].ParentItemType = " + Decimal(parentKind) + ";";
    // Emptied before the query runs, so a failure leaves the list empty or partly filled, never
    // with the previous parent's rows.
    list.DeleteAllRows();
    return db::RunReported([&] {
        CopyRowsIntoList<CNotebookItemSet>(
            m_dataFile.GetDatabase(), sql, list,
            [](CNotebookItemSet& row, CNotebookItemSet& set) { row.CopyValuesFrom(set); });
    });
}

bool CLookupApp::FillAttachmentsList(long parentId, IRecordRowList& list, long ownerType) {
    wxString sql = "SELECT * FROM Attachments WHERE [Attachments].ParentItemID = " + Decimal(parentId);
    // A nonzero type selects just that type, while 0 takes both 0 and 22. Either way the rows come
    // sorted by Description, an order the notebook list does not ask for.
    if (ownerType != 0)
        sql += " AND [Attachments].AttachmentType = " + Decimal(ownerType) + " ORDER BY Description;";
    else
        sql += " AND ([Attachments].AttachmentType = 0 OR [Attachments].AttachmentType = 22) ORDER BY "
               "Description;";
    list.DeleteAllRows();
    // Passes its own handler, which has the DAO exception report itself.
    return db::RunReportedTo(
        [](const CDaoException& e) { e.ReportError(); },
        [&] {
            CopyRowsIntoList<CAttachmentsSet>(
                m_dataFile.GetDatabase(), sql, list,
                [](CAttachmentsSet& row, CAttachmentsSet& set) { row.CopyColumnValues(set); });
        });
}
