// Moves, status and assignment changes and disposals of items and their related items, with the
// notebook entries that status, assignment and disposal changes record. A change of several
// statements runs in one transaction: after a failure nothing of it stays and no entry tells of
// a change that did not happen.
#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <unordered_set>

namespace {

using items::JoinIdList;

// These two are string-table ids: the text loaded for them, not the number, is stored in the
// entry's Type column.
constexpr unsigned int kStatusChangeTypeId = 35;
constexpr unsigned int kAssignmentChangeTypeId = 515;
// The two limits belong together: the kept length plus the three dots must not exceed the first
// limit. 251 + 3 gives exactly 254.
constexpr size_t kDisposalDescriptionLimit = 254;
constexpr size_t kDisposalDescriptionKept = 251;

// The flag VAR_DATEVALUEONLY gives the date alone, and 0 gives date and time. Both follow the
// locale, so this text suits entries but not date literals in SQL; DisposeOneItem formats its own.
wxString DateText(const COleDateTime& date, unsigned long flags) {
    return date.Format(flags);
}

// A text of 254 characters stays whole. One of 255 keeps its first 251 and gets "...", which makes
// 254 again.
wxString CutDisposalDescription(const wxString& description) {
    if (description.length() <= kDisposalDescriptionLimit)
        return description;
    return description.Left(kDisposalDescriptionKept) + "...";
}

// The leading blank separates the clause from the SET value before it, and the semicolon ends the
// statement, so nothing may follow. `idText` must not be empty, because "In ()" is no valid SQL;
// the callers return early when they have no IDs.
wxString InListTail(const wxString& idText) {
    return " WHERE [Assets].[ID] In (" + idText + ");";
}

// NULL reads as 0, which ReadParent takes as "no parent".
long ReadLong(const COleVariant& value) {
    return value.IsNull() ? 0 : value.AsLong();
}

} // namespace

// ---- Related items ----

namespace {

// A list of item IDs being collected, with a set of the IDs it holds, so that each ID is
// looked up in constant time however long the list grows.
class CollectedIds {
public:
    // Keeps a reference to the caller's list, which must outlive this object. IDs already in the
    // list are put in the set, so they are not added again. While this object is in use the list
    // must grow through Add alone, or the set no longer matches it.
    explicit CollectedIds(ItemIdList& ids) : ids_(ids), held_(ids.begin(), ids.end()) {}
    // IDs are held as unsigned 32-bit values, so the lookup has to convert in the same way as Add;
    // a negative ID would otherwise not be found.
    bool Holds(long id) const { return held_.count(static_cast<std::uint32_t>(id)) != 0; }
    // insert reports in `second` whether the ID was new, so one lookup serves both the test and
    // the insertion, and the list keeps the order of first arrival.
    void Add(long id) {
        if (held_.insert(static_cast<std::uint32_t>(id)).second)
            ids_.push_back(static_cast<std::uint32_t>(id));
    }

private:
    ItemIdList& ids_;
    std::unordered_set<std::uint32_t> held_;
};

// Appends the children of `parentId` (other than `itemId`) that the list lacks.
void AppendChildren(CDataFileApp& app, long parentId, long itemId, CollectedIds& ids) {
    db::RunReported(app, [&] {
        CDaoRecordset rs(app.GetDatabase());
        // The rows are read once from first to last, so a read-only, forward-only snapshot is
        // enough.
        rs.Open(dbOpenSnapshot,
                wxString::Format("SELECT ID FROM [Assets] WHERE [Assets].[ParentItem] = %ld", parentId),
                dbReadOnly | dbForwardOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = ReadLong(rs.GetFieldValue(0));
            // An item marked as a parent holds its own ID in ParentItem, so the query for its
            // children returns the item too. Item 5 with ParentItem 5 is skipped here.
            if (id != itemId)
                ids.Add(id);
        }
        rs.Close();
    });
}

// The item's parent, or 0 when it has none. A self-mark (the item's own ID, which makes it a
// parent) is no parent: the item is never one of its own related items.
long ReadParent(CDataFileApp& app, long itemId) {
    return db::ReadReported(app, 0L, [&] {
        CDaoRecordset rs(app.GetDatabase());
        rs.Open(dbOpenSnapshot,
                wxString::Format("SELECT ParentItem FROM [Assets] WHERE [Assets].[ID] = %ld", itemId),
                dbReadOnly | dbForwardOnly);
        // A missing item and an item whose ParentItem is NULL both come out as 0.
        const long parent = rs.IsEOF() ? 0 : ReadLong(rs.GetFieldValue(0));
        rs.Close();
        return parent == itemId ? 0 : parent;
    });
}

// Reads one level up: the parent goes in first, then the parent's other children.
void AppendParentAndSiblings(CDataFileApp& app, long itemId, CollectedIds& ids) {
    const long parent = ReadParent(app, itemId);
    if (parent == 0)
        return;
    ids.Add(parent);
    // A parent that marks itself comes back among its own children. It was added just above, so
    // the set drops the second one.
    AppendChildren(app, parent, itemId, ids);
}

} // namespace

// Adds the item's children, then its parent, then its siblings, and goes no level deeper or
// higher. If item 5 has the children 8 and 9 and shares the parent 3 with item 6, an empty list
// becomes 8, 9, 3, 6. The item itself is not added, so callers that want it must put it in
// themselves, as DisposeItems does.
void CItemApp::CollectRelatedItemIDs(long itemId, ItemIdList& ids) {
    CollectedIds collected(ids);
    AppendChildren(m_dataFile, itemId, itemId, collected);
    AppendParentAndSiblings(m_dataFile, itemId, collected);
}

// Two passes keep the order: the children of the listed items come before their parents and
// siblings. One CollectedIds serves both passes, so a relative shared by several items is added
// once. A listed item can still be added as a relative of another: for 5 and 6 under the parent 3,
// both without children, the result is 3, 6, 5.
void CItemApp::CollectChildItemIDs(const ItemIdList& items, ItemIdList& related) {
    CollectedIds collected(related);
    for (std::uint32_t id : items)
        AppendChildren(m_dataFile, static_cast<long>(id), static_cast<long>(id), collected);
    for (std::uint32_t id : items)
        AppendParentAndSiblings(m_dataFile, static_cast<long>(id), collected);
}

// ---- Bulk updates of the related items ----

bool CItemApp::RunItemStatements(const std::vector<wxString>& statements) {
    // The first statement that fails throws and so ends the loop, and the later ones do not run.
    // No transaction is opened here: a caller whose statements must succeed or fail together has
    // to wrap the call in ChangeInTransaction.
    return db::RunReported(m_dataFile, [&] {
        for (const wxString& sql : statements)
            items::RunTemporaryStatement(m_dataFile.GetDatabase(), sql, dbSeeChanges);
    });
}

// Moves the relatives of `itemId` but not the item itself. An item without relatives is a success
// with nothing to do.
bool CItemApp::MoveItemsToLocationAndRoom(long itemId, long locationId, long roomId) {
    ItemIdList related;
    CollectRelatedItemIDs(itemId, related);
    if (related.empty())
        return true;
    // The IDs are collected once, before the transaction, so both updates address the same rows.
    const wxString tail = InListTail(JoinIdList(related));
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        return RunItemStatements({wxString::Format("UPDATE [Assets] SET LocationID = %ld", locationId) + tail,
                                  wxString::Format("UPDATE [Assets] SET RoomID = %ld", roomId) + tail});
    });
}

// Leaves RoomID of the moved relatives as it is; MoveItemsToLocationAndRoom sets both.
bool CItemApp::MoveItemsToLocation(long itemId, long locationId) {
    ItemIdList related;
    CollectRelatedItemIDs(itemId, related);
    if (related.empty())
        return true;
    const wxString tail = InListTail(JoinIdList(related));
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        return RunItemStatements(
            {wxString::Format("UPDATE [Assets] SET LocationID = %ld", locationId) + tail});
    });
}

// Changes the relatives of `itemId`, not the item itself, and on request writes one entry per
// relative.
bool CItemApp::SetItemsStatus(long itemId, const wxString& status, bool writeEntries) {
    ItemIdList related;
    CollectRelatedItemIDs(itemId, related);
    if (related.empty())
        return true;
    const wxString tail = InListTail(JoinIdList(related));
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        if (!RunItemStatements({"UPDATE [Assets] SET Status = " + jet::QuoteSqlText(status) + tail}))
            return false;
        // The old status is passed as empty, so an entry shows the new status alone. An empty new
        // status equals it, and LogStatusChange then writes no entry. A false from here ends the
        // change as failed, together with the update above.
        if (writeEntries)
            for (std::uint32_t id : related)
                if (!LogStatusChange(static_cast<long>(id), wxString(), status))
                    return false;
        return true;
    });
}

// Gives the relatives of `itemId` a new assignee; the item itself is not touched.
bool CItemApp::SetItemsAssignment(long itemId, const wxString& assignee, long employeeId, long customerId,
                                  bool writeEntries) {
    ItemIdList related;
    CollectRelatedItemIDs(itemId, related);
    if (related.empty())
        return true;
    const wxString tail = InListTail(JoinIdList(related));
    std::vector<wxString> statements;
    // An employee is stored by ID and the free text is emptied. Without an employee, `assignee`
    // goes into PresentLocation and both IDs become 0. They have to, because
    // CItemsSet::GetAssignedToText looks at the IDs first and would go on showing an old employee
    // or customer instead of the text.
    if (employeeId != 0) {
        statements = {wxString::Format("UPDATE [Assets] SET AssignedToEmployee = %ld", employeeId) + tail,
                      "UPDATE [Assets] SET PresentLocation = '' " + tail,
                      wxString::Format("UPDATE [Assets] SET AssignedToCustomer = %ld", customerId) + tail};
    } else {
        statements = {"UPDATE [Assets] SET AssignedToEmployee = 0" + tail,
                      "UPDATE [Assets] SET PresentLocation = " + jet::QuoteSqlText(assignee) + tail,
                      "UPDATE [Assets] SET AssignedToCustomer = 0" + tail};
    }
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        if (!RunItemStatements(statements))
            return false;
        // The old assignee is passed as empty, so an entry is written for any assignee text that
        // is not empty, and none for an empty one.
        if (writeEntries)
            for (std::uint32_t id : related)
                if (!LogAssignmentChange(static_cast<long>(id), assignee, employeeId, customerId, wxString()))
                    return false;
        return true;
    });
}

// ---- Disposals ----

bool CItemApp::DisposeOneItem(long itemId, const COleDateTime& disposalDate, long methodId) {
    // Jet reads a literal between # signs as month, day, year whatever the locale is, so the
    // format is fixed here: the 4th of March starts with 03/04.
    const wxString dateText = disposalDate.Format(wxString("%m/%d/%Y"));
    // A date that formats to an empty text is stored as NULL, written without the # signs, and so
    // clears the column.
    const wxString dateValue = dateText.empty() ? wxString("NULL") : "#" + dateText + "#";
    // Disposal also moves the item to the data file's location for disposed items. The three
    // updates open no transaction of their own; both callers run this inside one.
    return RunItemStatements(
        {wxString::Format("UPDATE [Assets] SET [PlacedOutService] = %s WHERE [ID] = %ld;", dateValue, itemId),
         wxString::Format("UPDATE [Assets] SET [DisposalMethod] = %ld WHERE [ID] = %ld;", methodId, itemId),
         wxString::Format("UPDATE [Assets] SET [LocationID] = %ld WHERE [ID] = %ld;", m_dataFile.GetDisposedLocationID(),
                          itemId)});
}

// Copies the disposal date and method of `item` to the relatives of `itemId`. Unlike DisposeItems
// it leaves out the item itself and writes no notebook entries.
bool CItemApp::SetItemsDisposalDateAndMethod(long itemId, const CItemsSet& item) {
    ItemIdList related;
    CollectRelatedItemIDs(itemId, related);
    if (related.empty())
        return true;
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        for (std::uint32_t id : related)
            if (!DisposeOneItem(static_cast<long>(id), item.m_PlacedOutService, item.m_DisposalMethod))
                return false;
        return true;
    });
}

bool CItemApp::DisposeItems(const ItemIdList& ids, const COleDateTime& disposalDate, long methodId,
                            const wxString& reason) {
    // Each item is disposed of once in a call, however many listed items it is related to, so
    // that it gets one disposal entry.
    ItemIdList disposed;
    CollectedIds disposedSet(disposed);
    // Formatted once, so that the entries of one call show the same disposal date.
    const wxString dateText = DateText(disposalDate, COleDateTime::VAR_DATEVALUEONLY);
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        for (std::uint32_t listed : ids) {
            // An ID of 0 stands for no item and is passed over.
            if (listed == 0)
                continue;
            ItemIdList group;
            CollectRelatedItemIDs(static_cast<long>(listed), group);
            // CollectRelatedItemIDs leaves the listed item out, so adding it here makes no
            // duplicate. For the list 5, 6 with the common parent 3 and no children, the first
            // group is 3, 6, 5; the second holds the same IDs and is skipped whole, which leaves
            // three disposals and three entries.
            group.push_back(listed);
            for (std::uint32_t id : group) {
                if (disposedSet.Holds(static_cast<long>(id)))
                    continue;
                disposedSet.Add(static_cast<long>(id));
                // The entry is written only after the item's updates succeeded. A failure in
                // either ends the whole call, including the items handled before it.
                if (!DisposeOneItem(static_cast<long>(id), disposalDate, methodId) ||
                    !LogDisposedItem(static_cast<long>(id), dateText, methodId, reason))
                    return false;
            }
        }
        return true;
    });
}

// ---- Notebook entries ----

bool CItemApp::InsertNotebookEntry(const wxString& sql) {
    return RunItemStatements({sql});
}

bool CItemApp::LogStatusChange(long itemId, const wxString& oldStatus, const wxString& newStatus) {
    // An unchanged status is a success without an entry.
    if (oldStatus == newStatus)
        return true;
    wxString description = newStatus;
    // With an old status the text reads "new <--  old"; without one it is the new status alone.
    if (!oldStatus.empty())
        description += " <--  " + oldStatus;
    // Status and assignment entries carry the date alone, while disposal entries store date and
    // time.
    const wxString date = DateText(COleDateTime::GetCurrentTime(), COleDateTime::VAR_DATEVALUEONLY);
    // Status and user name are free text, so they pass through QuoteSqlText; an apostrophe in them
    // would otherwise end the SQL text early.
    return InsertNotebookEntry(wxString("INSERT INTO [NotebookItems]") +
                               " (ParentItemID, ItemDate, Description, Type, ChangedByUser) VALUES (" +
                               wxString::Format("%ld", itemId) + "," + jet::QuoteSqlText(date) + "," +
                               jet::QuoteSqlText(description) + "," +
                               jet::QuoteSqlText(LoadStringResource(kStatusChangeTypeId)) + ", " +
                               jet::QuoteSqlText(m_core.GetCurrentUserName()) + ");");
}

bool CItemApp::LogAssignmentChange(long itemId, const wxString& newAssignee, long employeeId, long customerId,
                                   const wxString& oldAssignee) {
    // Only the names are compared: the same name with another employee or customer ID writes no
    // entry.
    if (oldAssignee == newAssignee)
        return true;
    // The new assignee stands before "<<" and the old one after it; with no old assignee the text
    // ends after the arrows.
    const wxString description = newAssignee + " << " + oldAssignee;
    const wxString date = DateText(COleDateTime::GetCurrentTime(), COleDateTime::VAR_DATEVALUEONLY);
    return InsertNotebookEntry(
        wxString("INSERT INTO [NotebookItems]") +
        " (ParentItemID, ItemDate, Description, Type, AssignedTo, AssignedToEmployee, AssignedToCustomer, "
        "ChangedByUser) VALUES (" +
        wxString::Format("%ld", itemId) + "," + jet::QuoteSqlText(date) + "," +
        jet::QuoteSqlText(description) + "," +
        jet::QuoteSqlText(LoadStringResource(kAssignmentChangeTypeId)) + "," +
        jet::QuoteSqlText(newAssignee) + "," + wxString::Format("%ld,%ld", employeeId, customerId) + ", " +
        jet::QuoteSqlText(m_core.GetCurrentUserName()) + ")");
}

bool CItemApp::LogDisposedItem(long itemId, const wxString& dateText, long methodId, const wxString& reason) {
    // The item's modification stamp and the entry belong to one change, so a failed insert does
    // not leave a stamp alone.
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        if (!StampItemModified(itemId))
            return false;
        wxString methodName;
        // A method without a record leaves the name empty, and the description then starts with ":
        // ".
        GetDisposalMethodName(methodId, methodName);
        // The cut works on the finished text. The reason stands last, so a long reason is what
        // gets shortened, after the method and the date.
        const wxString description = CutDisposalDescription(methodName + ":  " + dateText + ". " + reason);
        const wxString now = DateText(COleDateTime::GetCurrentTime(), 0);
        return InsertNotebookEntry(wxString("INSERT INTO [NotebookItems]") +
                                   " (ParentItemID, ItemDate, Description, Type, ChangedByUser) VALUES (" +
                                   wxString::Format("%ld", itemId) + "," + jet::QuoteSqlText(now) + "," +
                                   jet::QuoteSqlText(description) + "," + "'Disposal', " +
                                   jet::QuoteSqlText(m_core.GetCurrentUserName()) + ")");
    });
}

bool CItemApp::LogDisposal(long itemId, const wxString& originLocation, const wxString& originRoom,
                           long methodId, const COleDateTime& disposalDate, const wxString& reason,
                           long quantity) {
    wxString methodName;
    GetDisposalMethodName(methodId, methodName);
    // kNoDisposalQuantity marks a disposal without a quantity, so 0 counts as a real quantity and
    // is written.
    const bool hasQuantity = quantity != kNoDisposalQuantity;
    wxString description = methodName;
    // With the method "Donated" and quantity 3 the text starts "Donated (3) "; without a quantity
    // it starts "Donated:  ". The date follows in both cases.
    description += hasQuantity ? wxString::Format(" (%ld) ", quantity) : wxString(":  ");
    description += DateText(disposalDate, COleDateTime::VAR_DATEVALUEONLY) + ". " + reason;
    // The origin goes last, so it is the first part lost when the description is cut. A room is
    // added after " / ", also when the location is empty.
    if (!originLocation.empty() || !originRoom.empty()) {
        description += " From: " + originLocation;
        if (!originRoom.empty())
            description += " / " + originRoom;
    }
    description = CutDisposalDescription(description);
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        if (!StampItemModified(itemId))
            return false;
        const wxString now = DateText(COleDateTime::GetCurrentTime(), 0);
        // Same insert as in LogDisposedItem with the Quantity column added. The quantity is
        // written between quotes, which stay empty when there is none.
        return InsertNotebookEntry(
            wxString("INSERT INTO [NotebookItems]") +
            " (ParentItemID, ItemDate, Description, Type, ChangedByUser, Quantity) VALUES (" +
            wxString::Format("%ld", itemId) + "," + jet::QuoteSqlText(now) + "," +
            jet::QuoteSqlText(description) + "," + "'Disposal', " + jet::QuoteSqlText(m_core.GetCurrentUserName()) +
            ", '" + (hasQuantity ? wxString::Format("%ld", quantity) : wxString()) + "')");
    });
}

bool CItemApp::StampItemModified(long itemId) {
    // Date and time are taken once, before the change starts. The stamp names the Windows user,
    // whereas notebook entries name the current user of the application core.
    const wxString now = DateText(COleDateTime::GetCurrentTime(), 0);
    return db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        return RunItemStatements({wxString("UPDATE [Assets]") +
                                      " SET [LastModifiedBy] = " + jet::QuoteSqlText(m_dataFile.GetWindowsUserName()) +
                                      wxString::Format(" WHERE ID = %ld", itemId),
                                  wxString("UPDATE [Assets]") + " SET [LastModified] = " +
                                      jet::QuoteSqlText(now) + wxString::Format(" WHERE ID = %ld", itemId)});
    });
}

bool CItemApp::GetDisposalMethodName(long methodId, wxString& name) {
    return db::RunReported(m_dataFile, [&] {
        CDaoRecordset rs(m_dataFile.GetDatabase());
        rs.Open(
            dbOpenSnapshot,
            wxString::Format("SELECT DisposalMethodName FROM [DisposalMethods] WHERE DisposalMethodID = %ld;",
                             methodId),
            dbReadOnly);
        // Without a matching record `name` keeps what the caller passed in, so callers hand over
        // an empty string. A record whose name is NULL empties it.
        if (!rs.IsEOF()) {
            const COleVariant value = rs.GetFieldValue(0);
            name = value.IsNull() ? wxString() : value.AsInvariantText();
        }
        rs.Close();
    });
}
