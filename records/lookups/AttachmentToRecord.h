#pragma once
// "Add an Attachment..." on the record a view shows: the user enters the attachment in the
// attachment dialog, which the record editors install here (the records have no windows).
#include <functional>

class CDisplayRecord;

namespace lookup_attachments {

// Runs the dialog for the record and stores what the user entered; true when a row was added.
using AttachmentAdder = std::function<bool(CDisplayRecord& record)>;

// Installs the dialog (an empty one removes it).
void SetAttachmentAdder(AttachmentAdder adder);
// Whether a record of this kind can be given an attachment now: a dialog is installed and the
// record set has an owner kind of its own.
bool CanAddAttachmentTo(const CDisplayRecord* record);
// Lets the user add an attachment to the record; false without a record or a dialog, when the
// user cancels, or after a reported failure.
bool AddAttachmentToRecord(CDisplayRecord* record);

} // namespace lookup_attachments
