/*
 * Checks items out and in by running SQL statements on the item table and its notebook. Status and
 * assignment are changed by asset number, for the items themselves and also for their children and
 * their parent's group; the notebook entries and check-out dates are written by item ID. The
 * helpers whose names end in Of do the work, throw on failure and expect an open transaction. The
 * public functions wrap one helper each in a transaction, while CheckOutItems and CheckInItems run
 * the whole chain in a single one and then tell the views.
 */
#include "document/tracking/CheckOut.h"

#include "document/app/CollectApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoSelectionTable.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/StringTable.h"
#include "records/items/CheckOutStatus.h"
#include "records/items/ItemStatements.h"
#include "records/lookups/LookupCombo.h"

namespace tracking {

namespace {

constexpr unsigned kStatusChangeTypeId = 35;  // "Status Change"
constexpr unsigned kCheckOutLabelId = 43161;  // how a check-out entry's description begins
constexpr unsigned kCheckInLabelId = 43162;   // how a check-in entry's description begins

// The changes to [Assets] and [NotebookItems] in the steps below go through here, so a failed
// statement throws out of the step and ends the transaction around it.
void Execute(CCollectApp& app, const wxString& sql) {
    items::RunTemporaryStatement(app.GetDatabase(), sql, dbSeeChanges);
}

// Null and DAO's pseudo-null both become 0, which the steps below take as "no item" or "no
// parent".
long ReadLong(const COleVariant& value) {
    if (value.IsNull())
        return 0;
    const long number = value.AsLong();
    return number == AFX_DAO_LONG_PSEUDO_NULL ? 0 : number;
}

// "[Assets].[AssetNum] In (SELECT ...);": every item whose number the selection table holds,
// after `lead`. The numbers are compared without regard to case, as the column is.
wxString NumberCondition(const CDaoSelectionTable& numbers, const wxString& lead = wxString()) {
    // The semicolon ends the statement, so nothing can be appended after this text.
    return lead + "[Assets].[AssetNum] In " + numbers.Subquery() + ";";
}

// The first item of a number: its ID and parent; false when no item carries it. Throws
// CDaoException.
bool ReadListedItem(CCollectApp& app, const wxString& number, long& id, long& parent) {
    CDaoRecordset rs(app.GetDatabase());
    rs.Open(dbOpenSnapshot,
            "SELECT ID, ParentItem FROM [Assets] WHERE [Assets].[AssetNum] = " + jet::QuoteSqlText(number),
            dbReadOnly | dbForwardOnly);
    // When no row is found, id and parent keep the values the caller gave them.
    const bool found = !rs.IsEOF();
    if (found) {
        id = ReadLong(rs.GetFieldValue(0));
        parent = ReadLong(rs.GetFieldValue(1));
    }
    rs.Close();
    return found;
}

// A parent of 0 means that the item stands on its own.
struct ListedItem {
    long id = 0;
    long parent = 0;
};

// The listed item of each number in the order given, numbers that no item carries left out.
// The operations change neither numbers nor parents, so one reading serves all of them. Throws
// CDaoException.
std::vector<ListedItem> ReadListedItems(CCollectApp& app, const wxArrayString& numbers) {
    std::vector<ListedItem> listed;
    listed.reserve(numbers.size());
    for (const wxString& number : numbers) {
        // A number given twice is listed twice; the statements built from it then run again with
        // the same values. If several items carry one number, just the first is listed, whereas
        // the selection table reaches them all.
        ListedItem item;
        if (ReadListedItem(app, number, item.id, item.parent))
            listed.push_back(item);
    }
    return listed;
}

// The children of an item, in the order the data file gives them. Throws CDaoException.
std::vector<long> ReadChildren(CCollectApp& app, long id) {
    std::vector<long> children;
    CDaoRecordset rs(app.GetDatabase());
    rs.Open(dbOpenSnapshot, wxString::Format("SELECT ID FROM [Assets] WHERE [Assets].[ParentItem] = %ld", id),
            dbReadOnly | dbForwardOnly);
    // The IDs are collected and the set is closed before the caller writes to the same table.
    // Children of children are not read.
    for (; !rs.IsEOF(); rs.MoveNext())
        children.push_back(ReadLong(rs.GetFieldValue(0)));
    rs.Close();
    return children;
}

wxString AssigneeName(CCollectApp& app, long employeeId, long customerId, const wxString& assignedTo) {
    // The employee goes before the customer and both go before the text: employee 7 with customer
    // 3 gives the name of employee 7, and 0 with 0 gives the text as it stands.
    if (employeeId != 0)
        return app.GetEmployeeName(employeeId);
    if (customerId != 0)
        return app.GetCustomerName(customerId);
    return assignedTo;
}

wxString Description(unsigned labelId, const wxString& note) {
    const wxString label = LoadStringResource(labelId);
    // The note "For repair" gives the label followed by " - For repair"; without a note there is
    // no dangling dash.
    return note.empty() ? label : label + " - " + note;
}

wxString DueLiteral(const CheckOutEntry& entry) {
    if (!entry.dueDate.IsValid())
        return "NULL";
    // The day comes from one field and the time from the other, with the seconds set to 0: 5 March
    // and 14:30 give 14:30:00 on that day. A pair that makes no valid date becomes NULL, like a
    // missing date.
    const COleDateTime due(entry.dueDate.GetYear(), entry.dueDate.GetMonth(), entry.dueDate.GetDay(),
                           entry.dueTime.GetHour(), entry.dueTime.GetMinute(), 0);
    return due.IsValid() ? CheckOutDateLiteral(due) : wxString("NULL");
}

wxString DateOnlyLiteral(const COleDateTime& when) {
    // Without a time the value is stored as midnight of that day.
    return wxString::Format("#%d/%d/%d#", when.GetMonth(), when.GetDay(), when.GetYear());
}

// Steps of one check-out entry of an item. Throws CDaoException.
void WriteCheckOut(CCollectApp& app, long id, const CheckOutEntry& entry) {
    // Taken once, so the notebook entry and the item's CheckOutDate hold the same moment.
    const wxString now = CheckOutDateLiteral(COleDateTime::GetCurrentTime());
    const wxString due = DueLiteral(entry);
    // The values must stay in the order of the column list. The keys, dates and NULL go in bare;
    // the texts go through the quoting helper because notes and names may contain apostrophes.
    Execute(app,
            "INSERT INTO [NotebookItems]  (ParentItemID, ItemDate, Description, Type, AssignedToEmployee, "
            "DueDate, AssignedToCustomer, AssignedTo, ChangedByUser) VALUES (" +
                wxString::Format("%ld,", id) + now + "," +
                jet::QuoteSqlText(Description(kCheckOutLabelId, entry.note)) + "," +
                jet::QuoteSqlText(LoadStringResource(kStatusChangeTypeId)) + "," +
                wxString::Format("%ld,", entry.employeeId) + due + "," +
                wxString::Format("%ld,", entry.customerId) + jet::QuoteSqlText(entry.assignedTo) + ", " +
                jet::QuoteSqlText(app.GetCurrentUserName()) + ");");
    Execute(app, "UPDATE [Assets] SET CheckOutDate = " + now + wxString::Format(" WHERE ID = %ld", id));
    // Without a due date this writes NULL and so removes the due date of an earlier check-out.
    Execute(app, "UPDATE [Assets] SET CheckOutDueDate = " + due + wxString::Format(" WHERE ID = %ld", id));
}

// Steps of one check-in entry of an item, dated `date`. Throws CDaoException.
void WriteCheckIn(CCollectApp& app, long id, const wxString& note, const wxString& date) {
    // A check-in entry names no assignee: the employee is 0, the due date is NULL, and the
    // customer and text columns are not in the list.
    Execute(app,
            "INSERT INTO [NotebookItems]  (ParentItemID, ItemDate, Description, Type, AssignedToEmployee, "
            "DueDate, ChangedByUser) VALUES (" +
                wxString::Format("%ld,", id) + date + "," +
                jet::QuoteSqlText(Description(kCheckInLabelId, note)) + "," +
                jet::QuoteSqlText(LoadStringResource(kStatusChangeTypeId)) + ",0,NULL," +
                jet::QuoteSqlText(app.GetCurrentUserName()) + ");");
    // Both dates are cleared, so the item shows no trace of the check-out outside its notebook.
    Execute(app, "UPDATE [Assets] SET CheckOutDate = NULL" + wxString::Format(" WHERE ID = %ld", id));
    Execute(app, "UPDATE [Assets] SET CheckOutDueDate = NULL" + wxString::Format(" WHERE ID = %ld", id));
}

// The three assignment statements over the rows a WHERE text selects.
void Assign(CCollectApp& app, const wxString& where, long employeeId, long customerId, const wxString& name) {
    // The WHERE texts test the asset number or the parent, which none of the three statements
    // changes, so each one selects the same rows. The text comes last because it may already end
    // in a semicolon.
    Execute(app, wxString::Format("UPDATE [Assets] SET AssignedToEmployee = %ld WHERE ", employeeId) + where);
    Execute(app, "UPDATE [Assets] SET PresentLocation = " + jet::QuoteSqlText(name) + " WHERE " + where);
    Execute(app, wxString::Format("UPDATE [Assets] SET AssignedToCustomer = %ld WHERE ", customerId) + where);
}

// The steps of the operations below, each throwing CDaoException; the caller holds the
// transaction and reports.

void SetStatusOf(CCollectApp& app, const CDaoSelectionTable& numbers, const wxString& status) {
    Execute(app, "UPDATE [Assets] SET Status = " + jet::QuoteSqlText(status) + " WHERE " +
                     NumberCondition(numbers));
}

// Reaches the direct children of the listed items, not the listed items themselves.
void SetChildStatusOf(CCollectApp& app, const std::vector<ListedItem>& listed, const wxString& status) {
    for (const ListedItem& item : listed)
        Execute(app, "UPDATE [Assets] SET Status = " + jet::QuoteSqlText(status) +
                         wxString::Format(" WHERE ParentItem = %ld", item.id));
}

void SetGroupStatusOf(CCollectApp& app, const std::vector<ListedItem>& listed, const wxString& status) {
    // Parent 40 gives "ParentItem = 40 OR ID = 40": the parent, the listed item and its siblings.
    // Items without a parent are skipped, because "ParentItem = 0" would select the unrelated
    // items stored with parent 0.
    for (const ListedItem& item : listed)
        if (item.parent != 0)
            Execute(app,
                    "UPDATE [Assets] SET Status = " + jet::QuoteSqlText(status) +
                        wxString::Format(" WHERE ParentItem = %ld OR ID = %ld", item.parent, item.parent));
}

void AssignAssetsOf(CCollectApp& app, const CDaoSelectionTable& numbers, long employeeId, long customerId,
                    const wxString& assignedTo) {
    // The leading blank only separates the condition from the WHERE before it.
    Assign(app, NumberCondition(numbers, " "), employeeId, customerId,
           AssigneeName(app, employeeId, customerId, assignedTo));
}

void AssignChildAssetsOf(CCollectApp& app, const std::vector<ListedItem>& listed, long employeeId,
                         long customerId) {
    // Children take over the employee and customer keys but get an empty PresentLocation, not the
    // assignee's name.
    for (const ListedItem& item : listed)
        Assign(app, wxString::Format(" ParentItem = %ld", item.id), employeeId, customerId, wxString());
}

void AssignSiblingAssetsOf(CCollectApp& app, const std::vector<ListedItem>& listed, long employeeId,
                           long customerId, const wxString& assignedTo) {
    // Covers the children of the parent, the listed item among them, but not the parent itself,
    // unlike SetGroupStatusOf. Parent 0 is skipped for the same reason as there.
    for (const ListedItem& item : listed)
        if (item.parent != 0)
            Assign(app, wxString::Format(" ParentItem = %ld", item.parent), employeeId, customerId,
                   AssigneeName(app, employeeId, customerId, assignedTo));
}

void LogCheckOutOf(CCollectApp& app, const std::vector<long>& ids, const CheckOutEntry& entry) {
    for (long id : ids)
        WriteCheckOut(app, id, entry);
}

void LogChildCheckOutOf(CCollectApp& app, const std::vector<long>& ids, const CheckOutEntry& entry) {
    for (long id : ids) {
        // An ID of 0 stands for no item; looking for its children would find the items stored with
        // parent 0.
        if (id == 0)
            continue;
        for (long child : ReadChildren(app, id))
            if (child != 0)
                WriteCheckOut(app, child, entry);
    }
}

void LogCheckInOf(CCollectApp& app, const std::vector<long>& ids, const wxString& note) {
    // The time is read anew for each item, so the entries of a long list can differ by seconds.
    for (long id : ids)
        WriteCheckIn(app, id, note, CheckOutDateLiteral(COleDateTime::GetCurrentTime()));
}

void LogChildCheckInOf(CCollectApp& app, const std::vector<long>& ids, const wxString& note) {
    for (long id : ids) {
        if (id == 0)
            continue;
        // The entries of children carry the date without a time, while those of the items
        // themselves carry both.
        for (long child : ReadChildren(app, id))
            if (child != 0)
                WriteCheckIn(app, child, note, DateOnlyLiteral(COleDateTime::GetCurrentTime()));
    }
}

// Runs the steps of one operation in a transaction of their own: after a reported failure
// nothing of them stays.
template <typename Steps> void RunWhole(CCollectApp& app, Steps&& steps) {
    // The outcome is not handed on, so the functions below give their callers no sign of a
    // failure. Steps that return nothing can fail only by throwing.
    db::ChangeInTransaction(app, app.GetDatabase(), std::forward<Steps>(steps));
}

// The status and assignment steps of a check-out or check-in: each by-number operation in turn
// over the same numbers.
void ChangeStatusAndAssignment(CCollectApp& app, const wxArrayString& numbers, const wxString& status,
                               long employeeId, long customerId, const wxString& assignedTo) {
    // Filled once and used by both steps that work on the numbers themselves.
    const CDaoSelectionTable selected(app.GetDatabase(), numbers);
    const std::vector<ListedItem> listed = ReadListedItems(app, numbers);
    SetStatusOf(app, selected, status);
    SetChildStatusOf(app, listed, status);
    SetGroupStatusOf(app, listed, status);
    AssignAssetsOf(app, selected, employeeId, customerId, assignedTo);
    // The order of the assignments matters. If a parent and its child are both listed, the first
    // step names both, this one empties the child's PresentLocation, and the sibling step, reached
    // through the child, writes the name again for the parent's children.
    AssignChildAssetsOf(app, listed, employeeId, customerId);
    AssignSiblingAssetsOf(app, listed, employeeId, customerId, assignedTo);
}

} // namespace

wxString CheckOutDateLiteral(const COleDateTime& when) {
    // Month first, as Jet expects, with a 24-hour time whose minutes and seconds have two digits:
    // five past nine in the evening ends in 21:05:00#.
    return wxString::Format("#%d/%d/%d %d:%02d:%02d#", when.GetMonth(), when.GetDay(), when.GetYear(),
                            when.GetHour(), when.GetMinute(), when.GetSecond());
}

void SetStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status) {
    // Returns before a selection table is made for nothing. The functions that loop over the
    // listed items need no such test, since an empty list gives them no statement to run.
    if (numbers.empty())
        return;
    // The selection table is a temporary inside the lambda: it is made within the transaction and
    // lives until the step that reads it has returned.
    RunWhole(app, [&] { SetStatusOf(app, CDaoSelectionTable(app.GetDatabase(), numbers), status); });
}

void SetChildStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status) {
    // The items are read inside the transaction too, so a failed read is reported in the same way
    // as a failed write.
    RunWhole(app, [&] { SetChildStatusOf(app, ReadListedItems(app, numbers), status); });
}

void SetGroupStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status) {
    RunWhole(app, [&] { SetGroupStatusOf(app, ReadListedItems(app, numbers), status); });
}

void AssignAssetsByNumber(CCollectApp& app, const wxArrayString& numbers, long employeeId, long customerId,
                          const wxString& assignedTo) {
    if (numbers.empty())
        return;
    RunWhole(app, [&] {
        AssignAssetsOf(app, CDaoSelectionTable(app.GetDatabase(), numbers), employeeId, customerId,
                       assignedTo);
    });
}

void AssignChildAssetsByNumber(CCollectApp& app, const wxArrayString& numbers, long employeeId,
                               long customerId) {
    RunWhole(app, [&] { AssignChildAssetsOf(app, ReadListedItems(app, numbers), employeeId, customerId); });
}

void AssignSiblingAssetsByNumber(CCollectApp& app, const wxArrayString& numbers, long employeeId,
                                 long customerId, const wxString& assignedTo) {
    RunWhole(app, [&] {
        AssignSiblingAssetsOf(app, ReadListedItems(app, numbers), employeeId, customerId, assignedTo);
    });
}

void LogCheckOut(CCollectApp& app, const std::vector<long>& ids, const CheckOutEntry& entry) {
    RunWhole(app, [&] { LogCheckOutOf(app, ids, entry); });
}

void LogChildCheckOut(CCollectApp& app, const std::vector<long>& ids, const CheckOutEntry& entry) {
    RunWhole(app, [&] { LogChildCheckOutOf(app, ids, entry); });
}

void LogCheckIn(CCollectApp& app, const std::vector<long>& ids, const wxString& note) {
    RunWhole(app, [&] { LogCheckInOf(app, ids, note); });
}

void LogChildCheckIn(CCollectApp& app, const std::vector<long>& ids, const wxString& note) {
    RunWhole(app, [&] { LogChildCheckInOf(app, ids, note); });
}

long FindAssetIDByNumber(CCollectApp& app, const wxString& number) {
    return db::ReadReported(app, 0L, [&] {
        long id = 0, parent = 0;
        // 0 is the answer for a number that no item carries. If several items carry it, the first
        // row read decides.
        return ReadListedItem(app, number, id, parent) ? id : 0L;
    });
}

void SelectEmployeeByNumber(CCollectApp& app, ILookupCombo& combo, const wxString& number) {
    if (number.empty())
        return;
    db::RunReported(app, [&] {
        CDaoRecordset rs(app.GetDatabase());
        rs.Open(dbOpenDynaset,
                "SELECT EmployeeID FROM Employees WHERE [EmployeeNumber] = " + jet::QuoteSqlText(number), 0);
        // An unknown number leaves the combo's selection as it was.
        if (!rs.IsEOF()) {
            const long id = ReadLong(rs.GetFieldValue(0));
            // An ID of -1 is passed on as index -1, without a search through the entries.
            if (id == -1) {
                combo.SetCurSel(-1);
            } else {
                // The first entry with the employee's ID is selected; if the combo does not list
                // it, the selection does not change.
                for (int i = 0; i < combo.GetCount(); ++i)
                    if (combo.GetItemData(i) == id) {
                        combo.SetCurSel(i);
                        break;
                    }
            }
        }
        rs.Close();
    });
}

void CheckOutItems(CCollectApp& app, const CheckOutRequest& request) {
    // The numbers decide whether anything happens: without them, IDs in the request are ignored.
    // The status and assignment steps go by the numbers and the entries by the IDs, so both lists
    // must name the same items.
    if (request.assetNumbers.empty())
        return;
    CheckOutEntry entry;
    entry.note = request.note;
    entry.customerId = request.customerId;
    entry.employeeId = request.employeeId;
    entry.dueDate = request.dueDate;
    entry.dueTime = request.dueTime;
    entry.assignedTo = request.assignedTo;
    // One transaction for the whole chain, so an item cannot end up checked out without its
    // notebook entry or the other way round.
    RunWhole(app, [&] {
        ChangeStatusAndAssignment(app, request.assetNumbers, items::CheckedOutStatus(), request.employeeId,
                                  request.customerId, request.assignedTo);
        LogCheckOutOf(app, request.assetIds, entry);
        LogChildCheckOutOf(app, request.assetIds, entry);
    });
    // Sent after the transaction has ended, so views that read again see the final state. It is
    // sent after a reported failure as well.
    app.GetAppDocument().Publish(view_event::CurrentRecordChanged{});
}

void CheckInItems(CCollectApp& app, const wxArrayString& assetNumbers, const std::vector<long>& assetIds,
                  const wxString& note) {
    if (assetNumbers.empty())
        return;
    RunWhole(app, [&] {
        // With both keys 0 and an empty name, AssigneeName returns the empty text, so the same
        // steps that assign at check-out clear both keys and PresentLocation here.
        ChangeStatusAndAssignment(app, assetNumbers, items::CheckedInStatus(), 0, 0, wxString());
        LogCheckInOf(app, assetIds, note);
        LogChildCheckInOf(app, assetIds, note);
    });
    app.GetAppDocument().Publish(view_event::CurrentRecordChanged{});
}

} // namespace tracking
