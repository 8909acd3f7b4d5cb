#include "records/lookups/AttachmentsSet.h"

#include "app/CollectApp.h"
#include "db/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "records/lookups/LookupSet.h"

CAttachmentsSet::CAttachmentsSet(CDaoDatabase* database) : CDisplayRecord(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CAttachmentsSet::~CAttachmentsSet() = default;

void CAttachmentsSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ItemID]", m_ItemID);
    DFX_Text(pFX, "[Path]", m_Path);
    DFX_Text(pFX, "[Notes]", m_Notes);
    DFX_Text(pFX, "[Description]", m_Description);
    DFX_Long(pFX, "[ParentItemID]", m_ParentItemID);
    DFX_Long(pFX, "[AttachmentType]", m_AttachmentType);
}

wxString CAttachmentsSet::GetParentFilter(long parentId, const wxString& relation, const wxString&) {
    if (relation != "Asset")
        return wxString();
    return " [ParentItemID] = " + wxString::Format("%ld", parentId) + " AND (([AttachmentType] = " + "0" +
           ") OR ([AttachmentType] = " + "22" + "))";
}

void CAttachmentsSet::CopyColumnValues(const CAttachmentsSet& other) {
    m_ItemID = other.m_ItemID;
    m_Description = other.m_Description;
    m_ParentItemID = other.m_ParentItemID;
    m_Path = other.m_Path;
    m_Notes = other.m_Notes;
    m_AttachmentType = other.m_AttachmentType;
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
            if (!found)
                Close();
            return found;
        },
        [&] { db::CloseQuietly(*this); });
}

bool CAttachmentBasic::SaveLinkAttachmentOfType(long parentId) {
    m_lParentID = parentId;
    long newId = 0;
    CCollectApp* app = AfxGetApp();
    return app && app->AddLinkAttachmentToParent(m_strDescription, m_strURL, m_lParentID, newId);
}
