#pragma once
// The asset audit without windows: the code list of a barcode list, the three selections that
// compare it with the items' asset numbers (found, not found, found in the wrong location), and
// the Finish chain that applies the actions chosen on the result pages.
//
// A selection is a statement (the item SELECT of the audit scope with the selection's condition,
// without ORDER BY) and its condition text, which identifies the listed items inside the scope;
// the pages list the statement's rows and hand the condition back at Finish. Codes reach the SQL
// only as text literals made by the quoting helper.
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class CCollectApp;
class CCoinCollObject;
class ILookupCombo;

namespace tracking {

// The codes of a barcode list, one per line in line order, each as it stands (neither trimmed
// nor case-folded; a code that occurs twice stays twice). Empty lines give no code, so a blank
// line never matches the items that have no asset number. Lines end at "\n", "\r\n" or "\r".
wxArrayString SplitAuditCodeList(const wxString& text);

// The codes as SQL text literals (apostrophes doubled) joined by ","; "NULL" for no code, so
// that "IN (...)" stays valid and matches nothing.
wxString QuoteAuditCodeList(const wxArrayString& codes);

// True when the scope is one location: the audit then has the wrong-location page.
bool IsLocationAudit(const CCoinCollObject* scope);

enum class AuditPageKind { Found, NotFound, WrongLocation };

struct AuditSelection {
    // The items of the page; empty when the page does not apply (the wrong-location page of an
    // audit that is not of a location).
    wxString statement;
    // The condition that identifies the listed items inside the statement's scope.
    wxString condition;
    // The statement's scope: the audit node for the found and not-found pages, none (all items
    // outside the special locations) for the wrong-location page.
    CCoinCollObject* scope = nullptr;
};

// The selection of a page for the audit scope (null: all data) and the code list:
// - found: the items of the scope whose asset number is one of the codes;
// - not found: the items of the scope whose asset number is none of them;
// - wrong location: the items outside the audited location whose asset number is one of them.
// Items of the deleted-items and disposed-assets locations are in none of them.
AuditSelection BuildAuditSelection(CCollectApp& app, CCoinCollObject* scope, AuditPageKind kind,
                                   const wxArrayString& codes);

// The IDs of the items a selection lists, in ID order, each once. False after a reported failure.
bool ReadAuditItemIds(CCollectApp& app, const AuditSelection& selection, std::vector<long>& ids);

// Which kind of assignee the assignee combo holds.
enum class AssigneeChoice { Beneficiary, Customer, Other };

// What one result page hands to the Finish chain: its selection and count from its last
// activation and the values of its controls. The combos are the page's own; find-or-add adds
// new locations and rooms to them, and new statuses and assignee texts go to the application's
// lists when their combo does not list them.
struct AuditPageActions {
    AuditPageKind kind = AuditPageKind::Found;
    AuditSelection selection;
    int count = 0;
    wxString locationText;
    wxString roomText;
    wxString statusText;
    wxString assigneeText;
    // The item data of the assignee combo's selected entry; 0 when none is selected.
    long assigneeData = 0;
    AssigneeChoice choice = AssigneeChoice::Beneficiary;
    ILookupCombo* locationCombo = nullptr;
    ILookupCombo* roomCombo = nullptr;
    ILookupCombo* statusCombo = nullptr;
    ILookupCombo* assigneeCombo = nullptr;
};

// Today as the date literal that the last-audited column is set to: "#m/d/yyyy#", the same in
// every locale.
wxString AuditDateLiteral();

// The employee recorded as the auditor: the one whose name ("First Last" or "Last, First") or
// employee number equals the current user's name (the login user, else the system account);
// 0 when none does.
long FindAuditorEmployeeID(CCollectApp& app);

// Applies the pages in the order given (found, not found, wrong location): for each page with
// listed items, the moves, assignments and status changes of its listed items with their
// notebook entries, then one batch update of the listed items that also stamps LastAudited
// (and the auditor) on the found and wrong-location items. Everything runs in one transaction:
// true when all of it was committed; after a failure (reported, or described in `message`)
// nothing of it stays in the data file, so the same Finish can run again.
bool FinishAssetAudit(CCollectApp& app, CCoinCollObject* auditNode, std::vector<AuditPageActions>& pages,
                      wxString& message);

} // namespace tracking
