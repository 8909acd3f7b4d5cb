/*
 * Holds one receipt printer for the whole program and lets it print a check-out list when one is
 * installed; also builds the receipt's title and fills the rows' check-out fields.
 */
#include "windows/tracking/CheckOutReceipt.h"

#include "records/items/CheckOutStatus.h"
#include "records/items/ItemsSet.h"

#include <utility>

namespace tracking {

namespace {
ReceiptPrinter& Slot() {
    static ReceiptPrinter printer;
    return printer;
}
} // namespace

ReceiptPrinter SetCheckOutReceiptPrinter(ReceiptPrinter printer) {
    // After the swap the parameter holds the previous printer, so the caller can put it back
    // later.
    std::swap(Slot(), printer);
    return printer;
}

bool HasCheckOutReceiptPrinter() {
    return static_cast<bool>(Slot());
}

void PrintCheckOutReceipt(const wxString& assignee, const wxString& note, CItemLst& rows) {
    if (const ReceiptPrinter& printer = Slot())
        printer(assignee, note, rows);
}

wxString CheckOutReceiptTitle(const wxString& assignee, const wxString& note) {
    // With neither assignee nor note the title is "Checked out"; with the note alone it is
    // "Checked out: for the fair".
    wxString title = assignee.empty() ? wxString("Checked out") : "Checked out to " + assignee;
    if (!note.empty())
        title += ": " + note;
    return title;
}

void MarkReceiptRow(CItemsSet& item, long employeeId, long customerId, const wxString& assignedTo,
                    const COleDateTime& now, const COleDateTime& due) {
    item.m_Status = items::CheckedOutStatus();
    item.m_AssignedToEmployee = employeeId;
    item.m_AssignedToCustomer = customerId;
    item.m_PresentLocation = assignedTo;
    item.m_CheckOutDate = now;
    item.m_CheckOutDueDate = due;
}

} // namespace tracking
