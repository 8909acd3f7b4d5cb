/*
 * Offers and runs the attachment editor registered for a record's list kind; adding repeats the
 * check first, so a null record or a kind without an editor gives false.
 */
#include "records/lookups/AttachmentToRecord.h"

#include "data/datafile/DisplayRecord.h"
#include "data/datafile/RecordKinds.h"

namespace lookup_attachments {

bool CanAddAttachmentTo(const CDisplayRecord* record) {
    return record && record->GetListKind() != CDisplayRecord::kNoListKind &&
           RecordKinds().HasAttachmentEditor(record->GetListKind());
}

bool AddAttachmentToRecord(CDisplayRecord* record) {
    if (!CanAddAttachmentTo(record))
        return false;
    return RecordKinds().RunAttachmentEditor(*record);
}

} // namespace lookup_attachments
