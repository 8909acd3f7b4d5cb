#pragma once
// The check-out receipt: the report project "CheckOutReceipt.lst" printed over the rows of a
// check-out list. The main window prints it through its report runs, and the program installs
// that printer while the window is open; without one the receipt box of the check-out dialogs
// stays greyed.
#include <functional>
#include <wx/string.h>

class CItemLst;
class CItemsSet;
class COleDateTime;

namespace tracking {

inline constexpr const char* kCheckOutReceiptProject = "CheckOutReceipt.lst";

// Prints the receipt of the assignee text and the note over the list's rows.
using ReceiptPrinter = std::function<void(const wxString& assignee, const wxString& note, CItemLst& rows)>;
// Installs the printer (none: no receipts) and answers the one it replaces.
ReceiptPrinter SetCheckOutReceiptPrinter(ReceiptPrinter printer);
bool HasCheckOutReceiptPrinter();
void PrintCheckOutReceipt(const wxString& assignee, const wxString& note, CItemLst& rows);

// The title the receipt prints: to whom the items go, and the note ("Checked out to Berg, Anna:
// for the fair").
wxString CheckOutReceiptTitle(const wxString& assignee, const wxString& note);

// What the check-out will store, given to a row's item copy before the receipt prints it: the
// assignee, the checked-out status, the moment of the check-out and the due date.
void MarkReceiptRow(CItemsSet& item, long employeeId, long customerId, const wxString& assignedTo,
                    const COleDateTime& now, const COleDateTime& due);

} // namespace tracking
