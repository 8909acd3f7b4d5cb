/*
 * Compares the codes of a barcode list with the items' asset numbers in SQL and writes the outcome
 * of the audit to the data file. BuildAuditSelection turns the codes into a statement that lists a
 * page's items and a condition that can be joined to other SQL on the item table. FinishAssetAudit
 * takes the pages in turn inside one transaction: ResolveActions changes the control values into
 * keys and column values, then ApplyPage walks the listed items and closes with one UPDATE. A
 * selection holds SQL text, not rows, so a page's items are looked up when its turn comes and
 * reflect what earlier pages wrote.
 */
#include "document/tracking/AssetAudit.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "data/datafile/ReportedOperations.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/LookupCombo.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace tracking {

namespace {

// The item SELECT of a node as the document builds it for a list, without ORDER BY.
wxString ScopeSelect(CCollectApp& app, CCoinCollObject* node) {
    CItemsSet probe(app.GetDatabase());
    if (CCollectDoc* document = app.GetDocument())
        return document->BuildItemListSQL(node, probe, false, nullptr, false, nullptr);
    // An application without a document still gets its SELECT: a document made for this call
    // builds it and is gone on return.
    CCollectDoc standalone(app);
    return standalone.BuildItemListSQL(node, probe, false, nullptr, false, nullptr);
}

// The WHERE clause of a node's filter on the item table alone ("" for no node).
wxString ScopeWhere(CCollectApp& app, CCoinCollObject* node) {
    if (CCollectDoc* document = app.GetDocument())
        return document->BuildItemWhereClause(node);
    CCollectDoc standalone(app);
    return standalone.BuildItemWhereClause(node);
}

// The scope SELECT followed by the condition: after " AND " when the SELECT has its WHERE
// already, else after " WHERE ".
wxString WithCondition(const wxString& select, const wxString& condition) {
    // Upper-casing serves the test alone; the returned text keeps its case, and with it the case
    // of its literals.
    return select + (select.Upper().Contains(" WHERE ") ? " AND " : " WHERE ") + condition;
}

// The terms begin with " AND ", so they can only follow a condition. With deleted items in
// location 5, disposed assets in 9 and an audited location 12, the text excludes 5, 12 and 9 in
// that order; without an audited location it excludes 5 and 9.
wxString LocationTerms(CCollectApp& app, const std::optional<long>& auditedLocation) {
    wxString terms = wxString::Format(" AND [Assets].LocationID <> %ld", app.GetDeletedItemsLocationID());
    if (auditedLocation)
        terms += wxString::Format(" AND [Assets].LocationID <> %ld", *auditedLocation);
    terms += wxString::Format(" AND [Assets].LocationID <> %ld", app.GetDisposedLocationID());
    return terms;
}

// DAO's pseudo-null marks a Null column in a long field and is itself not zero, so testing for
// zero alone would take a Null for a set flag or key.
bool IsTrue(long flag) {
    return flag != 0 && flag != AFX_DAO_LONG_PSEUDO_NULL;
}

long KeyOrZero(long key) {
    return key == AFX_DAO_LONG_PSEUDO_NULL ? 0 : key;
}

// What the controls of one page ask for, resolved at Finish.
struct ResolvedActions {
    // In the order in which they were added, which is also their order in the SET list. The values
    // go into the SQL as they stand, so text must be quoted before it is added.
    std::vector<std::pair<wxString, wxString>> columns; // column name, SQL value
    // Stays -1 when the page names no location; the code below takes only values above 0 as a key.
    long locationId = -1;
    bool madeLocation = false; // a location that no entry of the combo listed
    // Set from the page's texts, not from the keys found: a room text without a location still
    // counts as a move.
    bool moves = false;
    bool assigns = false;
    long employeeId = 0;
    long customerId = 0;
};

// Steps 2 to 6 of a page's Finish: find or make the location and room, note new statuses and
// assignee texts, and list the columns of the batch update.
ResolvedActions ResolveActions(CCollectApp& app, AuditPageActions& page) {
    ResolvedActions resolved;
    // Find-or-add works on a copy, so page.locationText keeps the user's choice for the comparison
    // with the items in ApplyPage.
    wxString location = page.locationText;
    if (!location.empty() && page.locationCombo) {
        // Must be asked before find-or-add, which adds a new location to the combo; afterwards the
        // text would be found and the tree would not be reloaded when the transaction is undone.
        resolved.madeLocation = page.locationCombo->FindStringExact(location) == -1;
        resolved.locationId = app.FindOrAddLocationFromCombo(location, *page.locationCombo, false);
        if (resolved.locationId > 0)
            resolved.columns.emplace_back("[LocationID]", wxString::Format("%ld", resolved.locationId));
        wxString room = page.roomText;
        // A room belongs to a location, so its key is looked up only once the location has one.
        if (!room.empty() && page.roomCombo && resolved.locationId > 0) {
            const long roomId = app.FindOrAddRoomFromCombo(room, *page.roomCombo, resolved.locationId);
            if (roomId > 0) {
                app.GetAppDocument().SelectLocationOrCategoryNode(resolved.locationId, roomId, 0);
                resolved.columns.emplace_back("[RoomID]", wxString::Format("%ld", roomId));
            }
        }
    }
    resolved.moves = !page.locationText.empty() || !page.roomText.empty();

    if (page.statusCombo)
        app.AddStatusIfNew(page.statusText, *page.statusCombo);
    // An empty text leaves the column out of the update, so the items keep their status.
    if (!page.statusText.empty())
        resolved.columns.emplace_back("[Status]", jet::QuoteSqlText(page.statusText));

    // Item data of 0 means that the text matches no selected entry, so it may be new to the
    // application's list.
    if (page.assigneeData == 0 && page.assigneeCombo)
        app.AddAssignedToIfNew(page.assigneeText, *page.assigneeCombo);
    if (!page.assigneeText.empty())
        resolved.columns.emplace_back("[PresentLocation]", jet::QuoteSqlText(page.assigneeText));
    // Item data 17 gives [AssignedToCustomer] = 17 for the Customer choice and
    // [AssignedToEmployee] = 17 for both other choices.
    if (page.assigneeData != 0) {
        if (page.choice == AssigneeChoice::Customer) {
            resolved.customerId = page.assigneeData;
            resolved.columns.emplace_back("[AssignedToCustomer]", wxString::Format("%ld", page.assigneeData));
        } else {
            resolved.employeeId = page.assigneeData;
            resolved.columns.emplace_back("[AssignedToEmployee]", wxString::Format("%ld", page.assigneeData));
        }
    } else if (!page.assigneeText.empty()) {
        // Free text names no employee record, so the key of an earlier employee is cleared.
        resolved.columns.emplace_back("[AssignedToEmployee]", "0");
    }
    resolved.assigns = !page.assigneeText.empty() || page.assigneeData != 0;

    // Items that were not found get no audit stamp. A not-found page without choices therefore has
    // no columns and ApplyPage leaves at once, while the other two kinds have at least the date to
    // write.
    if (page.kind != AuditPageKind::NotFound) {
        resolved.columns.emplace_back("[LastAudited]", AuditDateLiteral());
        if (const long auditor = FindAuditorEmployeeID(app); auditor > 0)
            resolved.columns.emplace_back("[LastAuditedByEmployee]", wxString::Format("%ld", auditor));
    }
    return resolved;
}

// The walk over the listed items (each read when the walk reaches it, so a change that an
// earlier item's operation made to it is seen), then the batch update. False when an operation
// failed; it has reported why.
bool ApplyPage(CCollectApp& app, AuditPageActions& page, const ResolvedActions& resolved) {
    // Nothing chosen on the not-found page: nothing to walk or write.
    if (resolved.columns.empty())
        return true;
    CItemsSet item(app.GetDatabase());
    item.Open(dbOpenDynaset, page.selection.statement, dbSeeChanges);
    bool ok = true;
    // The first failed operation sets ok to false, which ends the walk and keeps the batch update
    // from running.
    for (; ok && !item.IsEOF(); item.MoveNext()) {
        const long id = item.m_ID;
        const bool tracks = IsTrue(item.m_TrackStatus);
        if (resolved.assigns) {
            // The notebook entry names the previous assignee: the employee if the key is set, then
            // the customer, else the item's own text. The not-found page goes from the employee
            // straight to the text.
            if (tracks) {
                wxString oldAssignee;
                if (IsTrue(item.m_AssignedToEmployee))
                    oldAssignee = app.GetEmployeeName(item.m_AssignedToEmployee);
                else if (page.kind != AuditPageKind::NotFound && IsTrue(item.m_AssignedToCustomer))
                    oldAssignee = app.GetCustomerName(item.m_AssignedToCustomer);
                else
                    oldAssignee = item.m_PresentLocation;
                // The entry is logged first, and a failed entry keeps the assignment from being
                // made.
                ok = app.LogAssignmentChange(id, page.assigneeText, resolved.employeeId, resolved.customerId,
                                             oldAssignee) &&
                     app.SetItemsAssignment(id, page.assigneeText, resolved.employeeId, resolved.customerId,
                                            true);
            } else {
                ok = app.SetItemsAssignment(id, page.assigneeText, resolved.employeeId, resolved.customerId,
                                            false);
            }
        }
        // Items that already have the chosen status are passed over and get no notebook entry.
        if (ok && !page.statusText.empty() && page.statusText != item.m_Status) {
            if (tracks)
                ok = app.LogStatusChange(id, item.m_Status, page.statusText) &&
                     app.SetItemsStatus(id, page.statusText, true);
            else
                ok = app.SetItemsStatus(id, page.statusText, false);
        }
        // A difference in either name is enough: for "Office" and "Room 2" an item in "Office",
        // "Room 1" is moved. Without a resolved location the item's own location key is passed, 0
        // if it is Null.
        if (ok && resolved.moves &&
            (page.locationText != item.m_LocationName || page.roomText != item.m_DeptName))
            ok = app.MoveItemsToLocation(id, resolved.locationId > 0 ? resolved.locationId
                                                                     : KeyOrZero(item.m_LocationID));
    }
    item.Close();
    if (!ok)
        return false;

    // Two columns give, for example, "[LocationID] = 12, [Status] = 'Sold'".
    wxString set;
    for (const auto& [column, value] : resolved.columns)
        set += (set.empty() ? "" : ", ") + column + " = " + value;
    // The listed items: the scope's filter on the item table and the condition.
    const wxString batch = WithCondition("UPDATE [Assets] SET " + set + ScopeWhere(app, page.selection.scope),
                                         page.selection.condition);
    // dbFailOnError makes a row that cannot be written an error instead of a silent skip. The
    // exception leaves ApplyPage uncaught and reaches the transaction in FinishAssetAudit.
    app.GetDatabase()->Execute(batch, dbFailOnError | dbSeeChanges);
    return true;
}

} // namespace

wxArrayString SplitAuditCodeList(const wxString& text) {
    wxArrayString codes;
    wxString line;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\r' || c == '\n') {
            // Takes "\r\n" as one line end: "A1\r\nB2" gives A1 and B2.
            if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
                ++i;
            if (!line.empty())
                codes.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // The last code may have no line end after it.
    if (!line.empty())
        codes.push_back(line);
    return codes;
}

wxString QuoteAuditCodeList(const wxArrayString& codes) {
    if (codes.empty())
        return "NULL";
    wxString list;
    size_t length = 0;
    // Two quotes and a comma for each code. Doubled apostrophes are not counted; the sum is a size
    // hint, not a limit.
    for (const wxString& code : codes)
        length += code.length() + 3;
    list.reserve(length);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            list += ",";
        list += jet::QuoteSqlText(codes[i]);
    }
    return list;
}

// A null scope means all data; the cast gives null for it, so it is no location audit.
bool IsLocationAudit(const CCoinCollObject* scope) {
    return dynamic_cast<const CLocation*>(scope) != nullptr;
}

AuditSelection BuildAuditSelection(CCollectApp& app, CCoinCollObject* scope, AuditPageKind kind,
                                   const wxArrayString& codes) {
    AuditSelection selection;
    const wxString quoted = QuoteAuditCodeList(codes);
    switch (kind) {
    case AuditPageKind::Found:
    case AuditPageKind::NotFound:
        selection.scope = scope;
        // The comparison goes through the IDs of the matching items because of Null. An item
        // without an asset number is missing from the inner SELECT and so counts as not found,
        // whereas [AssetNum] NOT IN (...) would be Null for it and drop it. With no codes the
        // inner SELECT is empty, and NOT IN then lists the whole scope.
        selection.condition = wxString("  [Assets].[ID] ") +
                              (kind == AuditPageKind::NotFound ? "NOT IN" : "IN") +
                              " (SELECT [Assets].[ID] FROM [Assets] WHERE ([Assets].[AssetNum] IN (" +
                              quoted + ")))" + LocationTerms(app, std::nullopt);
        break;
    case AuditPageKind::WrongLocation:
        // Leaves the statement empty, which ReadAuditItemIds and FinishAssetAudit take as a page
        // without items. The test also rules out a null scope before GetID is called on it below.
        if (!IsLocationAudit(scope))
            return selection;
        // The search covers all data, since the items looked for lie outside the audited location.
        selection.scope = nullptr;
        selection.condition =
            "  ([Assets].[AssetNum] IN (" + quoted + "))" + LocationTerms(app, scope->GetID());
        break;
    }
    selection.statement = WithCondition(ScopeSelect(app, selection.scope), selection.condition);
    return selection;
}

bool ReadAuditItemIds(CCollectApp& app, const AuditSelection& selection, std::vector<long>& ids) {
    ids.clear();
    if (selection.statement.empty())
        return true;
    // Keeps the statement from its first " FROM " on and puts the ID column in place of its column
    // list, so that list must not contain " FROM " itself.
    const wxString& statement = selection.statement;
    const wxString sql =
        "SELECT [Assets].[ID]" + statement.Mid(statement.Find(" FROM ")) + " ORDER BY [Assets].[ID]";
    // After a failure, IDs read up to that point stay in ids, so callers must go by the return
    // value.
    return db::RunReported(app, [&] {
        CDaoRecordset set(app.GetDatabase());
        set.Open(dbOpenSnapshot, sql, dbForwardOnly);
        for (; !set.IsEOF(); set.MoveNext())
            ids.push_back(set.GetFieldValue(0).AsLong());
        set.Close();
    });
}

// Jet reads a # literal month first whatever the locale, so 5 March is written as #3/5/ and the
// year.
wxString AuditDateLiteral() {
    const COleDateTime today = COleDateTime::GetCurrentTime();
    return wxString::Format("#%d/%d/%d#", today.GetMonth(), today.GetDay(), today.GetYear());
}

long FindAuditorEmployeeID(CCollectApp& app) {
    const wxString user = app.GetCurrentUserName();
    if (user.empty())
        return 0;
    const wxString quoted = jet::QuoteSqlText(user);
    long id = 0;
    db::RunReported(app, [&] {
        CDaoRecordset set(app.GetDatabase());
        // If several employees match, the lowest EmployeeID wins. After a reported failure the
        // result stays 0 and the auditor column is left out.
        set.Open(dbOpenSnapshot,
                 "SELECT EmployeeID FROM Employees WHERE EmployeeNumber = " + quoted +
                     " OR [FirstName] & ' ' & " + "[LastName] = " + quoted +
                     " OR [LastName] & ', ' & [FirstName] = " + quoted + " ORDER BY EmployeeID",
                 dbForwardOnly);
        if (!set.IsEOF())
            id = set.GetFieldValue(0).AsLong();
        set.Close();
    });
    return id;
}

bool FinishAssetAudit(CCollectApp& app, CCoinCollObject* auditNode, std::vector<AuditPageActions>& pages,
                      wxString& message) {
    message.clear();
    ui::WaitCursor wait;
    // Tells the two messages apart: set when an operation returned false, still false when an
    // exception or the commit ended the transaction.
    bool failedInside = false;
    bool madeLocation = false;
    const bool committed = db::ChangeInTransaction(app, app.GetDatabase(), [&] {
        for (AuditPageActions& page : pages) {
            // Skipped before ResolveActions, so a page without items does not create a location,
            // status or assignee.
            if (page.count <= 0 || page.selection.statement.empty())
                continue;
            const ResolvedActions resolved = ResolveActions(app, page);
            // Noted before the page is applied, because a failure in ApplyPage leaves the lambda
            // at once and the reload below depends on it.
            madeLocation = madeLocation || resolved.madeLocation;
            if (!ApplyPage(app, page, resolved)) {
                failedInside = true;
                return false;
            }
        }
        return true;
    });
    // A location made during the undone Finish went into the navigation tree too.
    if (!committed && madeLocation)
        app.GetAppDocument().ReloadAll();
    if (!committed)
        message = failedInside ? "The audit could not be applied; the data file is unchanged."
                               : "The audit could not be written; the data file is unchanged.";
    return committed;
}

} // namespace tracking
