#pragma once
// "Add an Attachment..." on the record a view shows: the user enters the attachment in the
// attachment editor of the table of record kinds (data/datafile/RecordKinds.h), which the record editors
// fill (the records have no windows).
class CDisplayRecord;

namespace lookup_attachments {

// Whether a record of this kind can be given an attachment now: an attachment editor is in
// place and the record set has an owner kind of its own.
bool CanAddAttachmentTo(const CDisplayRecord* record);
// Lets the user add an attachment to the record; false without a record or an editor, when the
// user cancels, or after a reported failure.
bool AddAttachmentToRecord(CDisplayRecord* record);

} // namespace lookup_attachments
