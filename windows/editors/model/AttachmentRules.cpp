/*
 * Settles without any window where attachments are filed, how their list sorts and what their
 * dialog accepts, with SortParameter packing order and column into one number that
 * CompareAttachments takes apart by the same factor.
 */
#include "windows/editors/model/AttachmentRules.h"

#include "platform/dao/DaoConstants.h"
#include "records/lookups/AttachmentsSet.h"

#include <wx/filename.h>

namespace attachment_rules {

namespace {

constexpr long kOrderFactor = 65536;
constexpr int kAscending = 1;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

long AttachmentParentID(bool existingRecord, long ownerId) {
    if (!existingRecord || ownerId == 0 || ownerId == AFX_DAO_LONG_PSEUDO_NULL)
        return NewRecordParentID;
    return ownerId;
}

// Column IDs must stay within 0 to 65535, or they spill into the order: order 2 and column 3 give
// 131075, which divides back into 2 with remainder 3.
long SortParameter(int order, int columnId) {
    return order * kOrderFactor + columnId;
}

int CompareAttachments(const CAttachmentsSet* a, const CAttachmentsSet* b, long sortParameter) {
    if (!a || !b)
        return 0;
    const int columnId = static_cast<int>(sortParameter % kOrderFactor);
    const int order = static_cast<int>(sortParameter / kOrderFactor);
    int result = 0;
    switch (columnId) {
    case CAttachmentsSet::kColumnDescription:
        result = a->m_Description.CmpNoCase(b->m_Description);
        break;
    case CAttachmentsSet::kColumnPath:
        result = a->m_Path.CmpNoCase(b->m_Path);
        break;
    case CAttachmentsSet::kColumnNotes:
        result = a->m_Notes.CmpNoCase(b->m_Notes);
        break;
    default:
        return 0;
    }
    // Any order other than kAscending sorts descending; ties stay 0 both ways.
    return order == kAscending ? Sign(result) : -Sign(result);
}

bool CanStore(const wxString& description, const wxString& path) {
    return !description.empty() && !path.empty();
}

wxString DescriptionOfFile(const wxString& path) {
    return wxFileName(path).GetFullName();
}

} // namespace attachment_rules
