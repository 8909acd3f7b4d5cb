#pragma once
// The check-out receipt: the report project "CheckOutReceipt.lst" printed over the rows of a
// check-out list. The main window prints it through its report runs and installs the printer;
// without one the receipt box of the check-out dialogs stays greyed.
#include <functional>
#include <wx/string.h>

class CItemLst;

namespace tracking {

inline constexpr const char* kCheckOutReceiptProject = "CheckOutReceipt.lst";

// Prints the receipt of the assignee text and the note over the list's rows.
using ReceiptPrinter = std::function<void(const wxString& assignee, const wxString& note, CItemLst& rows)>;
// Installs the printer (none: no receipts) and answers the one it replaces.
ReceiptPrinter SetCheckOutReceiptPrinter(ReceiptPrinter printer);
bool HasCheckOutReceiptPrinter();
void PrintCheckOutReceipt(const wxString& assignee, const wxString& note, CItemLst& rows);

} // namespace tracking
