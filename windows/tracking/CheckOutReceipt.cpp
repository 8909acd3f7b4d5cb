#include "windows/tracking/CheckOutReceipt.h"

#include <utility>

namespace tracking {

namespace {
ReceiptPrinter& Slot() {
    static ReceiptPrinter printer;
    return printer;
}
} // namespace

ReceiptPrinter SetCheckOutReceiptPrinter(ReceiptPrinter printer) {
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

} // namespace tracking
