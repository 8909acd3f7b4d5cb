/*
 * Binds attachment rows to members through a single column table, which both the field exchange
 * and the copy between two sets walk. A new column therefore needs a member, a table entry and a
 * higher kFieldCount together. Link objects collected elsewhere are stored through the application
 * object, not through a set opened here.
 */
#include "records/lookups/AttachmentsSet.h"

#include "data/datafile/ReportedOperations.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupColumns.h"
#include "records/lookups/LookupSet.h"

namespace {

// The columns in the set's field order; the copy between two attachments takes them all.
using A = CAttachmentsSet;
const LookupColumn<CAttachmentsSet> kAttachmentColumns[] = {
    {"[ItemID]", &A::m_ItemID},
    {"[Path]", &A::m_Path},
    {"[Notes]", &A::m_Notes},
    {"[Description]", &A::m_Description},
    {"[ParentItemID]", &A::m_ParentItemID},
    {"[AttachmentType]", &A::m_AttachmentType},
};
static_assert(std::size(kAttachmentColumns) == CAttachmentsSet::kFieldCount, "one entry per bound column");

} // namespace

CAttachmentsSet::CAttachmentsSet(CDaoDatabase* database) : CDisplayRecord(database) {
    // DAO field exchange relies on this number matching the columns that DoFieldExchange binds;
    // the assertion above ties it to the table.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CAttachmentsSet::~CAttachmentsSet() = default;

void CAttachmentsSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, kAttachmentColumns);
}

wxString CAttachmentsSet::GetParentFilter(long parentId, const wxString& relation, const wxString&) {
    // The comparison is exact. For "Asset" and parent 7 the filter asks for [ParentItemID] = 7 and
    // a type of 0 or 22, with the two types in parentheses so that the parent condition applies to
    // both.
    if (relation != "Asset")
        return wxString();
    return " [ParentItemID] = " + wxString::Format("%ld", parentId) + " AND (([AttachmentType] = " + "0" +
           ") OR ([AttachmentType] = " + "22" + "))";
}

void CAttachmentsSet::CopyColumnValues(const CAttachmentsSet& other) {
    CopyLookupColumns(*this, other, kAttachmentColumns);
}

wxString CAttachmentsSet::GetColumnText(int columnId) const {
    switch (columnId) {
    case kColumnDescription:
        return m_Description;
    case kColumnPath:
        return m_Path;
    case kColumnNotes:
        return m_Notes;
    default:
        return wxString();
    }
}

bool CAttachmentsSet::OpenByID() {
    // Built before the set is opened, because opening loads the first row into the members and
    // would replace the wanted key in m_ItemID.
    const wxString filter = "[ItemID] = " + wxString::Format("%ld", m_ItemID);
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (!IsOpen()) {
                Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
                if (IsEOF()) {
                    Close();
                    return false;
                }
            }
            const bool found = FindFirst(filter);
            // A miss closes the set even if the caller had it open before the call, so it must be
            // opened again before further use.
            if (!found)
                Close();
            return found;
        },
        [&] { db::CloseQuietly(*this); });
}

bool CAttachmentBasic::SaveLinkAttachmentOfType(long parentId) {
    // The parent is remembered even when the link cannot be added. The new row's key is not passed
    // on, and without an application object the answer is false.
    m_lParentID = parentId;
    long newId = 0;
    CLookupApp* app = AfxGetLookupApp();
    return app && app->AddLinkAttachmentToParent(m_strDescription, m_strURL, m_lParentID, newId);
}
