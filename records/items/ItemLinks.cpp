// Parent and child links of items. ParentItem holds 0 (or Null) for an item that is not linked,
// the item's own ID for a parent, another item's ID for that item's child. Linking marks the
// parent with its own ID; unlinking never clears that mark. An item being created has no ID yet:
// the children chosen for it wait in its ID list until the save writes them.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemLinkLists.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <cstdlib>
#include <new>

namespace {

// A new record reads its ID as pseudo-null. No SQL can refer to it yet, so the link methods that
// add children test this first and keep the IDs in memory instead.
bool HasNoId(const CItemsSet& record) {
    return record.m_ID == AFX_DAO_LONG_PSEUDO_NULL;
}

// Runs the statements in order in one transaction; false after a reported failure.
bool RunLinkStatements(CDataFileApp& app, std::initializer_list<wxString> statements) {
    // One transaction keeps the children's links and the parent's mark together: either both are
    // stored or neither is. The option dbSeeChanges is what DAO requires for editing linked SQL
    // Server tables with an identity column.
    return db::ChangeInTransaction(app, app.GetDatabase(), [&] {
        for (const wxString& sql : statements)
            items::RunTemporaryStatement(app.GetDatabase(), sql, dbSeeChanges);
    });
}

// For item 7 this sets ParentItem to 7 in row 7. It replaces whatever stood there, so an item that
// was another item's child stops being one.
wxString MarkAsParentStatement(long itemId) {
    return wxString("UPDATE [Assets]") + wxString::Format(" SET ParentItem= %ld", itemId) +
           wxString::Format(" WHERE [Assets].[ID] =%ld;", itemId);
}

// A detached copy of the record's current item, for a list row.
std::unique_ptr<CItemsSet> CopyOfItem(const CItemsSet& source) {
    // The list rows outlive the query, whose record changes with every MoveNext, so each row needs
    // its own copy. The copy runs over the member table and takes in every member listed there.
    auto copy = std::make_unique<CItemsSet>(source.m_pDatabase, source.GetServices());
    for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m)
        m->Copy(*copy, source);
    return copy;
}

// The item SELECT that leaves out the deleted-items and disposed locations, with `condition`.
wxString LinkedItemsSQL(CDataFileApp& app, CItemsSet& set, const wxString& condition) {
    // In SQL a Null LocationID satisfies neither of these two tests, so an item with no location
    // would be left out too.
    wxString sql = set.GetSelectSQL(false) + " WHERE [Assets].[LocationID] <> " +
                   wxString::Format("%ld", app.GetDeletedItemsLocationID()) +
                   " AND [Assets].[LocationID] <> " + wxString::Format("%ld", app.GetDisposedLocationID());
    if (sql.Contains(" WHERE "))
        sql += " AND ";
    return sql + condition;
}

// Appends a row per item of the query; answers the number of rows appended.
int AppendItems(CDataFileApp& app, const wxString& condition, IItemLinkList& list) {
    // The count lives outside the reported block, so rows appended before a failure stay in the
    // list and are still counted.
    int appended = 0;
    db::RunReported(app, [&] {
        CItemsSet set(app.GetDatabase());
        set.Open(dbOpenDynaset, LinkedItemsSQL(app, set, condition), dbSeeChanges);
        for (; !set.IsEOF(); set.MoveNext()) {
            // Declared outside the try block: if memory runs out, the pointer stays null and, once
            // the report returns, a row without an item is appended and counted.
            std::unique_ptr<CItemsSet> copy;
            try {
                copy = CopyOfItem(set);
            } catch (const std::bad_alloc&) {
                db::ReportOutOfMemory();
            }
            list.AppendItem(std::move(copy));
            ++appended;
        }
    });
    return appended;
}

// The first selected row is asked for anew after each deletion because the rows below move up. The
// loop ends only if a deleted row also leaves the selection.
void DeleteSelectedRows(IItemLinkList& list) {
    for (int row = list.GetFirstSelectedRow(); row >= 0; row = list.GetFirstSelectedRow())
        list.DeleteRow(row);
}

void ShowNotFound(const wxString& assetNumber) {
    AfxMessageBox("Asset Number: " + assetNumber + " Not Found", MB_OK);
}

} // namespace

bool CItemApp::MarkItemAsParent(long itemId) {
    return RunLinkStatements(m_dataFile, {MarkAsParentStatement(itemId)});
}

// Must run after the new item has been stored, when its ID is known. With ID 12 and waiting
// children 5 and 9, rows 5 and 9 get ParentItem 12. The item's own mark as a parent is not written
// here.
bool CItemApp::SaveChildLinks(CItemsSet& record) {
    // No waiting children is a success; going on would give an empty In list, which is not valid
    // SQL.
    if (record.m_IDList.empty())
        return true;
    const wxString idText = "(" + items::JoinIdList(record.m_IDList) + ")";
    return RunLinkStatements(m_dataFile, {wxString("UPDATE [Assets]") +
                                     wxString::Format(" SET ParentItem=%ld", record.m_ID) +
                                     " WHERE [Assets].[ID] In " + idText + ";"});
}

// An item without a parent, or one that is itself a parent, leaves the list with no rows at all.
// The "No Items Found" row is kept for a parent ID that yields no item.
void CItemApp::FillParentItemList(CItemsSet* record, IItemLinkList& list) {
    list.DeleteAllItems();
    if (!record || record->m_ParentItem == 0 || record->m_ParentItem == AFX_DAO_LONG_PSEUDO_NULL ||
        record->m_ParentItem == record->m_ID)
        return;
    if (AppendItems(m_dataFile, wxString::Format(" [Assets].[ID] = %ld", record->m_ParentItem), list) == 0)
        list.AppendItem(nullptr); // the parent is deleted, disposed or gone
}

// The item's own row is excluded because a parent carries its own ID in ParentItem and would
// otherwise be listed as its own child. Children still waiting in the ID list of a new item do not
// appear.
void CItemApp::FillChildItemList(CItemsSet* record, IItemLinkList& list) {
    list.DeleteAllItems();
    if (!record || HasNoId(*record))
        return;
    AppendItems(
        m_dataFile,
        wxString::Format(" [Assets].[ParentItem] = %ld AND [Assets].[ID] <> %ld", record->m_ID, record->m_ID),
        list);
}

void CItemApp::LinkChildItems(IItemSelection& mainList, CItemsSet* record) {
    if (!record)
        return;
    const wxString idText = mainList.GetSelectedIdText(record->m_ID);
    // The text is empty when the record is the only row selected and also when nothing is
    // selected. Stopping here keeps an empty In list out of the statement.
    if (idText.empty()) {
        AfxMessageBox("Cannot link an asset as a child of itself.", MB_OK);
        return;
    }
    if (HasNoId(*record)) {
        mainList.GetSelectedIds(record->m_ID, record->m_IDList);
        return;
    }
    // A chosen item that had another parent is moved to this one, since its ParentItem is simply
    // overwritten.
    RunLinkStatements(m_dataFile,
                      {wxString("UPDATE [Assets]") + wxString::Format(" SET ParentItem=%ld", record->m_ID) +
                           " WHERE [Assets].[ID] In (" + idText + ");",
                       MarkAsParentStatement(record->m_ID)});
}

wxString CItemApp::PickParentItem(IItemSelection& mainList, CItemsSet* record) {
    if (!record)
        return wxString();
    const wxString idText = mainList.GetSelectedIdText(record->m_ID);
    // The conversion stops at the first character that is not a digit, so a selection of "14, 22"
    // makes 14 the parent, while the returned text still holds both IDs. The record's own link
    // changes only in memory here, but the parent's mark is written at once.
    record->m_ParentItem = std::atol(idText.utf8_string().c_str());
    MarkItemAsParent(record->m_ParentItem);
    return idText;
}

void CItemApp::LinkToParentByAssetNumber(const wxString& assetNumber, CItemsSet* record) {
    long parentId = 0;
    if (!FindItemIdByAssetNumber(assetNumber, parentId)) {
        ShowNotFound(assetNumber);
        return;
    }
    // Without a record the found item is still marked as a parent.
    if (record)
        record->m_ParentItem = parentId;
    MarkItemAsParent(parentId);
}

void CItemApp::AddChildByAssetNumber(const wxString& assetNumber, CItemsSet* record) {
    long childId = 0;
    if (!FindItemIdByAssetNumber(assetNumber, childId)) {
        ShowNotFound(assetNumber);
        return;
    }
    if (!record)
        return;
    if (HasNoId(*record)) {
        // The same number may be entered twice before the save, so an ID already waiting is not
        // added again.
        if (!items::ListHoldsId(record->m_IDList, childId))
            record->m_IDList.push_back(static_cast<std::uint32_t>(childId));
        return;
    }
    RunLinkStatements(m_dataFile,
                      {wxString("UPDATE [Assets]") + wxString::Format(" SET ParentItem = %ld", record->m_ID) +
                           wxString::Format(" WHERE [Assets].[ID] = %ld;", childId),
                       MarkAsParentStatement(record->m_ID)});
}

void CItemApp::UnlinkFromParent(CItemsSet* record, IItemLinkList& parentList) {
    if (!record)
        return;
    // The link is cleared in the data file first; if that fails, the row stays in the list, so the
    // page keeps showing what is stored.
    if (!RunLinkStatements(m_dataFile, {wxString("UPDATE [Assets]") + " SET ParentItem=0" +
                                   wxString::Format(" WHERE [Assets].[ID] =%ld;", record->m_ID)}))
        return;
    DeleteSelectedRows(parentList);
}

void CItemApp::UnlinkSelectedChildren(IItemLinkList& childList) {
    // Rows without an item add no ID, so selecting just the "No Items Found" row ends here and
    // leaves it in place.
    const wxString idText = childList.GetSelectedIdList();
    if (idText.empty())
        return;
    if (!RunLinkStatements(m_dataFile, {wxString("UPDATE [Assets]") + " SET ParentItem=0" +
                                   " WHERE [Assets].[ID] IN (" + idText + ");"}))
        return;
    DeleteSelectedRows(childList);
}
