#pragma once
// Check-out and check-in of items on the data file. An item does not move alone: its children
// (the items whose ParentItem is its ID) and, when it has a parent, that parent and the parent's
// other children follow it, each group of columns in its own way:
//
//   columns                                  item   children   parent   parent's children
//   Status                                   yes    yes        yes      yes
//   AssignedToEmployee, AssignedToCustomer   yes    yes        no       yes
//   PresentLocation                          name   emptied    no       name
//   notebook entry, CheckOutDate, DueDate    yes    yes        no       no
//
// The by-number operations select items by their asset numbers (every item that carries a
// number changes; the child, group and sibling operations follow the first item of a number);
// the notebook and date operations take the item IDs the dialog handed back. Each statement runs
// on its own, as a temporary query definition: a failure is reported and ends what the
// operation says below, and what already ran stays. Numbers and texts reach the SQL only as
// text literals with their apostrophes doubled; dates as "#m/d/yyyy h:nn:ss#" literals, which
// read the same in every locale.
#include "platform/ole/OleDateTime.h"

#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class CCollectApp;
class ILookupCombo;

namespace tracking {

// Status of every item with a listed number (one statement).
void SetStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status);
// Status of the children of each listed item; a failure ends the walk.
void SetChildStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status);
// Status of the parent and of all its children, for each listed item that has a parent.
void SetGroupStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status);

// Employee, customer and PresentLocation of every item with a listed number. The assignee name
// is the employee's name, else the customer's, else the free text. The first failing of the
// three statements ends the operation.
void AssignAssetsByNumber(CCollectApp& app, const wxArrayString& numbers, long employeeId, long customerId,
                          const wxString& assignedTo);
// Employee and customer of the children of each listed item; their PresentLocation is emptied.
void AssignChildAssetsByNumber(CCollectApp& app, const wxArrayString& numbers, long employeeId,
                               long customerId);
// The assignment of every child of the parent of each listed item that has one (the listed item
// included); the parent keeps its own.
void AssignSiblingAssetsByNumber(CCollectApp& app, const wxArrayString& numbers, long employeeId,
                                 long customerId, const wxString& assignedTo);

// What a check-out hands to the notebook and date operations.
struct CheckOutEntry {
    wxString note;
    long customerId = 0;
    long employeeId = 0;
    // Null: no due date. Only the day of dueDate and the hour and minute of dueTime count.
    COleDateTime dueDate = COleDateTime::Null();
    COleDateTime dueTime;
    wxString assignedTo;
};

// Per ID a "Status Change" notebook entry of the check-out, and the item's CheckOutDate (now)
// and CheckOutDueDate (the due date, or NULL). A failure ends that ID's statements; the next ID
// is done.
void LogCheckOut(CCollectApp& app, const std::vector<long>& ids, const CheckOutEntry& entry);
// The same for every child of each ID; the first failure ends the operation.
void LogChildCheckOut(CCollectApp& app, const std::vector<long>& ids, const CheckOutEntry& entry);
// Per ID a check-in entry (dated now) and both check-out dates emptied.
void LogCheckIn(CCollectApp& app, const std::vector<long>& ids, const wxString& note);
// The same for every child of each ID, the entry dated today without a time of day.
void LogChildCheckIn(CCollectApp& app, const std::vector<long>& ids, const wxString& note);

// The ID of the first item with the number; 0 when there is none or after a database error.
long FindAssetIDByNumber(CCollectApp& app, const wxString& number);
// Selects in the combo the employee whose EmployeeNumber is the number (the first such row);
// an empty number, a number of no employee or an ID no entry carries leave the combo as it is.
void SelectEmployeeByNumber(CCollectApp& app, ILookupCombo& combo, const wxString& number);

// What a check-out dialog hands back.
struct CheckOutRequest {
    wxArrayString assetNumbers;
    std::vector<long> assetIds;
    long employeeId = 0;
    long customerId = 0;
    wxString assignedTo;
    wxString note;
    COleDateTime dueDate = COleDateTime::Null();
    COleDateTime dueTime;
};

// The check-out command after its dialog: the status, assignment and notebook operations in
// that order, then the views show the current record again. Nothing when no number was handed.
void CheckOutItems(CCollectApp& app, const CheckOutRequest& request);
// The check-in command after its dialog: status "Checked In", no assignee, check-in entries.
void CheckInItems(CCollectApp& app, const wxArrayString& assetNumbers, const std::vector<long>& assetIds,
                  const wxString& note);

// The date-time of a check-out entry and the check-out columns as a date literal, the same in
// every locale.
wxString CheckOutDateLiteral(const COleDateTime& when);

} // namespace tracking
