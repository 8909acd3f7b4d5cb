#pragma once
// CAttachmentsSet: the record set of the Attachments table, the files and web links attached to
// items and to the other records. An attachment names its owner by ID (ParentItemID) and by
// owner type (AttachmentType: the ListKind of the owner's record set, and 22 for a web link of
// an item), so an item's attachments are the rows of types 0 and 22.
#include "data/datafile/DisplayRecord.h"

#include <wx/string.h>

enum AttachmentOwnerType : long {
    kAttachmentOwnerItem = 0,
    kAttachmentOwnerCustomer = 1,
    kAttachmentOwnerDealer = 2,
    kAttachmentOwnerManufacturer = 3,
    kAttachmentOwnerInsurer = 4,
    kAttachmentOwnerSavedQuery = 5,
    kAttachmentOwnerSet = 6,
    kAttachmentOwnerEmployee = 14,
    kAttachmentOwnerVehicle = 18,
    kAttachmentOwnerLocation = 19,
    kAttachmentOwnerCategory = 20,
    kAttachmentOwnerRoom = 21,
    ATTACHMENT_TYPE_LINK = 22,
};

// The parent ID of attachments and notebook entries of a record that is still being created.
constexpr long NewRecordParentID = 9999999;

class CAttachmentsSet : public CDisplayRecord {
public:
    static constexpr int kFieldCount = 6;
    // Column IDs of the column manager that GetColumnText answers.
    enum : int { kColumnDescription = 23, kColumnPath = 63, kColumnNotes = 113 };

    explicit CAttachmentsSet(CDaoDatabase* database);
    ~CAttachmentsSet() override;

    wxString GetDefaultSQL() override { return "[Attachments]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    wxString GetSelectSQL(bool flag = false) override { return "SELECT * FROM Attachments"; }
    // For the parent kind "Asset": the item's files and links; any other kind: empty.
    wxString GetParentFilter(long parentId, const wxString& relation, const wxString& childTable) override;
    long GetID() override { return m_ItemID; }
    wxString GetFieldText(FieldCode) override { return wxString(); }
    wxString GetDisplayTitle() override { return wxString(); }

    // Copies the six bound values of another attachment.
    void CopyColumnValues(const CAttachmentsSet& other);
    // 23 Description, 63 Path, 113 Notes; any other ID an empty text.
    wxString GetColumnText(int columnId) const;
    // Makes the row with this record's own ItemID current, opening the whole table when the set
    // is closed. False (the set closed) when no row has it, or after a reported error.
    bool OpenByID();

    long m_ItemID = 0;
    wxString m_Path;
    wxString m_Notes;
    wxString m_Description;
    long m_ParentItemID = 0;
    long m_AttachmentType = 0;
};

// A web link that a product look-up collected for an item that does not have its ID yet.
struct CAttachmentBasic {
    wxString m_strDescription;
    wxString m_strURL;
    long m_lParentID = 0;

    // Stores the parent ID and adds the link to that parent; the answer of
    // CLookupApp::AddLinkAttachmentToParent.
    bool SaveLinkAttachmentOfType(long parentId);
};
