#pragma once
// The display-free rules of the attachments list and its dialog: under which parent an owner's
// attachments are filed, how two rows order by a column, when the dialog's OK may be pressed
// and what a browsed or dropped file is described as.
#include <wx/string.h>

class CAttachmentsSet;

namespace attachment_rules {

// The parent ID under which an owner's attachments are filed: its key, or the placeholder of
// records being created while the owner has none yet (a new owner's key reads as 0 or as the
// Null marker).
long AttachmentParentID(bool existingRecord, long ownerId);

// The list's sort parameter, order × 65536 + column ID, as the column manager's sort orders
// give it (1 ascending, 2 descending).
long SortParameter(int order, int columnId);
// The order of two rows for a sort parameter: negative when `a` goes first. Description, path
// and notes compare their texts without regard to letter case; a missing row or any other
// column gives 0, which leaves the rows where they are.
int CompareAttachments(const CAttachmentsSet* a, const CAttachmentsSet* b, long sortParameter);

// OK of the attachment dialog: a description and a file name or address are both needed.
bool CanStore(const wxString& description, const wxString& path);
// What an attachment of a file is called at first: the file's name with its extension.
wxString DescriptionOfFile(const wxString& path);

} // namespace attachment_rules
