#include "records/lookups/AttachmentToRecord.h"

#include "db/DisplayRecord.h"

namespace lookup_attachments {

namespace {

AttachmentAdder& Adder() {
    static AttachmentAdder adder;
    return adder;
}

} // namespace

void SetAttachmentAdder(AttachmentAdder adder) {
    Adder() = std::move(adder);
}

bool CanAddAttachmentTo(const CDisplayRecord* record) {
    return record && Adder() && record->GetListKind() != CDisplayRecord::kNoListKind;
}

bool AddAttachmentToRecord(CDisplayRecord* record) {
    if (!CanAddAttachmentTo(record))
        return false;
    return Adder()(*record);
}

} // namespace lookup_attachments
