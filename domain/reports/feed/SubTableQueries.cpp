/*
 * Answers yes-or-no questions about the records that belong to one item, vehicle or other owner. A
 * question builds a SELECT text and hands it to HasRows, which opens it and only checks whether a
 * first row exists. Notebook statements are put together in a fixed order: a prefix that holds the
 * WHERE and the owner, then the optional type, then the optional date range. The later conditions
 * begin with AND, so they cannot stand without the prefix. A database error answers false, so
 * false does not prove that there are no records.
 */
#include "domain/reports/feed/SubTableQueries.h"

#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/ado/AdoException.h"
#include "platform/ado/AdoRecordset.h"
#include "platform/dao/DaoRecordset.h"

#include <new>

namespace feed {

namespace {

wxString Id(long id) {
    return wxString::Format("%ld", id);
}

// An Access date literal of the date part.
wxString DateLiteral(const COleDateTime& date) {
    // Access reads a date between # signs month first, whatever the regional settings, so 5 March
    // 2024 must become #03/05/2024#.
    return "#" + date.Format("%m/%d/%Y") + "#";
}

// A null or empty type means entries of any type and adds no condition.
wxString TypeCondition(const wxString* type) {
    if (!type || type->empty())
        return {};
    // Works on a copy, since Replace changes the text in place. A quote inside the type is
    // doubled, or it would end the SQL literal early: Driver's log becomes 'Driver''s log'.
    wxString quoted = *type;
    quoted.Replace("'", "''");
    return " AND [NotebookItems].Type = '" + quoted + "'";
}

// An entry belongs to an item when its parent type is 0 or missing. The brackets around the OR are
// needed: AND binds tighter, so without them entries with no parent type would match for any item.
wxString ItemPrefix(long itemId) {
    return "SELECT * FROM NotebookItems WHERE [NotebookItems].ParentItemID = " + Id(itemId) +
           " AND ([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL)";
}

// Compares the kind exactly, so entries with a NULL parent type are not found here, not even for
// kind 0. Items go through ItemPrefix for that reason.
wxString KindPrefix(long kind, long ownerId) {
    return "SELECT * FROM NotebookItems WHERE [NotebookItems].ParentItemID = " + Id(ownerId) +
           " AND [NotebookItems].ParentItemType = " + Id(kind);
}

// True when the statement gives a row; a database error is reported and answers false.
bool HasRows(CDaoDatabase* database, const wxString& sql) {
    // A null database stands for the application's data file. If that is not available either, the
    // answer is false without a query.
    if (!database) {
        CDataFileApp* app = AfxGetDataFileApp();
        database = app ? app->GetDatabase() : nullptr;
    }
    if (!database)
        return false;
    return db::ReadReported(false, [&] {
        CDaoRecordset set(database);
        // Forward-only and read-only is enough, because the rows are never walked or changed.
        set.Open(dbOpenForwardOnly, sql, dbReadOnly);
        const bool found = !set.IsEOF();
        set.Close();
        return found;
    });
}

// The ADO form stays silent: a database error or lack of memory gives false with no message,
// unlike the DAO form, which reports. Other exceptions pass to the caller.
bool HasRows(CADODatabase& connection, const wxString& sql) {
    try {
        CADORecordset set(&connection);
        set.Open(connection.GetActiveConnection(), sql, CADORecordset::openQuery);
        const bool found = !set.IsEOF();
        set.Close();
        return found;
    } catch (const CADOException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The semicolon closes the statement only when no type follows, so nothing may be appended to this
// result. The range form below uses a blank instead, because its date condition comes last.
wxString OwnerSelect(long ownerKind, long ownerId, const wxString* type) {
    const wxString condition = TypeCondition(type);
    return KindPrefix(ownerKind, ownerId) + (condition.empty() ? wxString(";") : condition);
}

wxString OwnerSelectInRange(long ownerKind, long ownerId, const wxString* type, const COleDateTime& from,
                            const COleDateTime& to, const wxString& column) {
    const wxString condition = TypeCondition(type);
    return KindPrefix(ownerKind, ownerId) + (condition.empty() ? wxString(" ") : condition) +
           NotebookRangeCondition(from, to, column);
}

} // namespace

// Bounds `column` on the sides whose date is above zero, both ends included. From 1 to 31 March
// 2024 on DueDate gives >= #03/01/2024# and <= #03/31/2024#; with a zero end date only the first
// part remains. The column name goes into the SQL as it is, so it must be a real column of
// NotebookItems.
wxString NotebookRangeCondition(const COleDateTime& from, const COleDateTime& to, const wxString& column) {
    // One date that is not valid drops the whole condition, even when the other could be used.
    if (from.GetStatus() != COleDateTime::valid || to.GetStatus() != COleDateTime::valid)
        return {};
    const wxString field = " AND [NotebookItems]." + column;
    if (double(from) > 0 && double(to) > 0)
        return field + " >= " + DateLiteral(from) + field + " <= " + DateLiteral(to);
    if (double(from) > 0 && double(to) == 0)
        return field + " >= " + DateLiteral(from);
    if (double(from) == 0 && double(to) > 0)
        return field + " <= " + DateLiteral(to);
    // Reached when both dates are zero or either is negative: the range then limits nothing.
    return {};
}

bool ItemHasNotebookItems(long itemId, const wxString* type, CDaoDatabase* database) {
    const wxString condition = TypeCondition(type);
    return HasRows(database, ItemPrefix(itemId) + (condition.empty() ? wxString(";") : condition));
}

bool ItemHasNotebookItemsInRange(long itemId, const wxString* type, const COleDateTime& from,
                                 const COleDateTime& to, const wxString& column, CDaoDatabase* database) {
    const wxString condition = TypeCondition(type);
    return HasRows(database, ItemPrefix(itemId) + (condition.empty() ? wxString(" ") : condition) +
                                 NotebookRangeCondition(from, to, column));
}

bool OwnerHasNotebookItems(long ownerKind, long ownerId, const wxString* type, CDaoDatabase* database) {
    return HasRows(database, OwnerSelect(ownerKind, ownerId, type));
}

bool OwnerHasNotebookItemsInRange(long ownerKind, long ownerId, const wxString* type,
                                  const COleDateTime& from, const COleDateTime& to, const wxString& column,
                                  CDaoDatabase* database) {
    return HasRows(database, OwnerSelectInRange(ownerKind, ownerId, type, from, to, column));
}

// Shares OwnerSelect with the DAO form, so both engines are asked the same statement.
bool OwnerHasNotebookItems(long ownerKind, long ownerId, const wxString* type, CADODatabase& connection) {
    return HasRows(connection, OwnerSelect(ownerKind, ownerId, type));
}

bool OwnerHasNotebookItemsInRange(long ownerKind, long ownerId, const wxString* type,
                                  const COleDateTime& from, const COleDateTime& to, const wxString& column,
                                  CADODatabase& connection) {
    return HasRows(connection, OwnerSelectInRange(ownerKind, ownerId, type, from, to, column));
}

bool ItemHasCompletedNotebookItems(long itemId, CDaoDatabase* database) {
    return HasRows(database, ItemPrefix(itemId) + " AND [NotebookItems].CompletionDate IS NOT NULL ");
}

// The range forms of completed entries and open reminders bound their date column as the other
// range forms do: a zero date leaves its side open, so that the zero dates the main window holds
// before any report set a period do not shut out every entry.
bool ItemHasCompletedNotebookItemsInRange(long itemId, const COleDateTime& from, const COleDateTime& to,
                                          CDaoDatabase* database) {
    return HasRows(database, ItemPrefix(itemId) + " AND [NotebookItems].CompletionDate IS NOT NULL " +
                                 NotebookRangeCondition(from, to, "CompletionDate"));
}

// Due means open with a due date set. The date is not compared with today, so reminders still in
// the future count as well.
bool ItemHasDueNotebookItems(long itemId, CDaoDatabase* database) {
    return HasRows(database, ItemPrefix(itemId) + " AND [NotebookItems].CompletionDate IS NULL " +
                                 " AND [NotebookItems].DueDate IS NOT NULL");
}

bool ItemHasDueNotebookItemsInRange(long itemId, const COleDateTime& from, const COleDateTime& to,
                                    CDaoDatabase* database) {
    return HasRows(database, ItemPrefix(itemId) + " AND [NotebookItems].CompletionDate IS NULL " +
                                 " AND [NotebookItems].DueDate IS NOT NULL" +
                                 NotebookRangeCondition(from, to, "DueDate"));
}

bool VehicleHasAssets(long vehicleId, CDaoDatabase* database) {
    return HasRows(database,
                   "SELECT * FROM Assets WHERE [Assets].AssignedToVehicle = " + Id(vehicleId) + ";");
}

bool EmployeeHasAssets(long employeeId, CDaoDatabase* database) {
    return HasRows(database,
                   "SELECT * FROM Assets WHERE [Assets].AssignedToEmployee = " + Id(employeeId) + ";");
}

bool ItemHasDepreciationRows(long itemId, CDaoDatabase* database) {
    return HasRows(database,
                   "SELECT * FROM DepreciationInfo WHERE [DepreciationInfo].AssetID = " + Id(itemId));
}

// The brackets keep both accepted attachment types tied to this item. A NULL type does not match,
// unlike the parent type in ItemPrefix.
bool ItemHasAttachments(long itemId, CDaoDatabase* database) {
    return HasRows(database,
                   "SELECT * FROM Attachments WHERE [Attachments].ParentItemID = " + Id(itemId) +
                       " AND (([Attachments].AttachmentType = 0) OR ([Attachments].AttachmentType = 22))");
}

} // namespace feed
