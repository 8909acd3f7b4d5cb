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
// the notebook and date operations take the item IDs the dialog handed back. The numbers reach
// the statements through a temporary table of them, so a statement keeps its size however many
// items are chosen. Each operation runs in one transaction, and a check-out or check-in runs all
// of its operations in one: after a failure (reported) or a crash nothing of it stays, so every
// item has its status, assignment, entry and dates changed together or not at all. Numbers and
// texts reach the SQL only as text literals with their apostrophes doubled or as bound values;
// dates as "#m/d/yyyy h:nn:ss#" literals, which read the same in every locale.
#include "platform/ole/OleDateTime.h"

#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class CCollectApp;
class ILookupCombo;

namespace tracking {

// Status of every item with a listed number (one statement).
void SetStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status);
// Status of the children of each listed item.
void SetChildStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status);
// Status of the parent and of all its children, for each listed item that has a parent.
void SetGroupStatusByNumber(CCollectApp& app, const wxArrayString& numbers, const wxString& status);

// Employee, customer and PresentLocation of every item with a listed number. The assignee name
// is the employee's name, else the customer's, else the free text.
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
// and CheckOutDueDate (the due date, or NULL).
void LogCheckOut(CCollectApp& app, const std::vector<long>& ids, const CheckOutEntry& entry);
// The same for every child of each ID.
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
// that order, all in one transaction, then the views show the current record again. Nothing
// when no number was handed.
void CheckOutItems(CCollectApp& app, const CheckOutRequest& request);
// The check-in command after its dialog: status "Checked In", no assignee, check-in entries, all
// in one transaction.
void CheckInItems(CCollectApp& app, const wxArrayString& assetNumbers, const std::vector<long>& assetIds,
                  const wxString& note);

// The date-time of a check-out entry and the check-out columns as a date literal, the same in
// every locale.
wxString CheckOutDateLiteral(const COleDateTime& when);

} // namespace tracking
