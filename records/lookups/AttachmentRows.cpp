// The application's operations on attachment rows: files dropped on a record's page, rows
// inserted by the attachments page, deletes by owner and the web links of the product look-ups.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/jet/SqlQuoting.h"
#include "records/lookups/AppLookupSupport.h"
#include "records/lookups/AttachmentsSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupSet.h"

#include <wx/filename.h>

namespace {

wxString Decimal(long value) {
    return wxString::Format("%ld", value);
}

// Adds one row to an open attachments set and answers its key.
long AddAttachmentRow(CAttachmentsSet& set, const wxString& description, const wxString& path, long parentId,
                      long ownerType) {
    // The four fields are set between AddNew and Update, because AddNew clears the bound members
    // and Update writes them; the set must already be open.
    set.AddNew();
    set.m_Description = description;
    set.m_Path = path;
    set.m_ParentItemID = parentId;
    set.m_AttachmentType = ownerType;
    set.Update();
    // After Update a DAO set stands where it was before AddNew. Moving to the last modified row
    // loads the new row, and only then does m_ItemID hold the key the engine gave it.
    set.SetBookmark(set.GetLastModifiedBookmark());
    return set.m_ItemID;
}

// Adds one row of type 22 for a web address, with errors reported by RunReported; both public link
// methods below end here and differ only in the parent they pass.
bool AddLink(CDaoDatabase* database, const wxString& description, const wxString& url, long parentId,
             long& newId) {
    wxString cleaned = description;
    // Only the description loses its apostrophes and asterisks: "Bob's *new* saw" is stored as
    // "Bobs new saw", while the address is stored as given.
    cleaned.Replace("'", wxString());
    cleaned.Replace("*", wxString());
    return db::RunReported([&] {
        CAttachmentsSet set(database);
        set.Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        const long key = AddAttachmentRow(set, cleaned, url, parentId, ATTACHMENT_TYPE_LINK);
        set.Close();
        // Assigned last, so after an error in any earlier step the caller's newId keeps its old
        // value.
        newId = key;
    });
}

} // namespace

// Adds all the files through one open set inside a single reported operation, so an error at one
// path ends the loop and the later paths are not tried.
bool CLookupApp::AddDroppedFilesAsAttachments(const wxArrayString& paths, long parentId, long ownerType) {
    return db::RunReported([&] {
        CAttachmentsSet set(m_dataFile.GetDatabase());
        set.Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        for (const wxString& path : paths) {
            if (path.empty())
                continue;
            // The description is the file name with its extension and the path is kept whole:
            // "/docs/invoice.pdf" gets the description "invoice.pdf". The file itself is not
            // copied.
            AddAttachmentRow(set, wxFileName(path).GetFullName(), path, parentId, ownerType);
        }
        set.Close();
    });
}

// Three overloads insert the same five columns and differ in argument order. The position of the
// two numbers picks the overload, but description, path and notes are all texts, so swapping them
// compiles and fills the wrong columns. This one takes the description first and the parent
// fourth.
bool CLookupApp::InsertAttachment(const wxString& description, const wxString& path, const wxString& notes,
                                  long parentId, long ownerType) {
    const wxString sql =
        "INSERT INTO Attachments (ParentItemID, Description, Path, Notes, AttachmentType) VALUES (" +
        Decimal(parentId) + ", " + jet::QuoteSqlText(description) + ", " + jet::QuoteSqlText(path) + ", " +
        jet::QuoteSqlText(notes) + ", " + Decimal(ownerType) + ")";
    // The texts are quoted while the statement is put together above, since they become part of
    // the SQL; a new text column has to go through QuoteSqlText as well.
    return db::RunReported([&] { lookup_support::RunStatement(m_dataFile.GetDatabase(), sql); });
}

// Parent first, owner type last: the order of the texts is description, path, notes, although the
// statement lists Notes before Path.
bool CLookupApp::InsertAttachment(long parentId, const wxString& description, const wxString& path,
                                  const wxString& notes, long ownerType) {
    const wxString sql =
        "INSERT INTO Attachments (ParentItemID, Description, Notes, Path, AttachmentType) VALUES (" +
        Decimal(parentId) + ", " + jet::QuoteSqlText(description) + ", " + jet::QuoteSqlText(notes) + ", " +
        jet::QuoteSqlText(path) + ", " + Decimal(ownerType) + ")";
    return db::RunReported([&] { lookup_support::RunStatement(m_dataFile.GetDatabase(), sql); });
}

// Parent first, owner type fourth: here the path comes before the description, the reverse of the
// overload above, and the notes close the list.
bool CLookupApp::InsertAttachment(long parentId, const wxString& path, const wxString& description,
                                  long ownerType, const wxString& notes) {
    const wxString sql =
        "INSERT INTO Attachments (ParentItemID, Path, Description, AttachmentType, Notes) VALUES (" +
        Decimal(parentId) + ", " + jet::QuoteSqlText(path) + ", " + jet::QuoteSqlText(description) + ", " +
        Decimal(ownerType) + ", " + jet::QuoteSqlText(notes) + ")";
    return db::RunReported([&] { lookup_support::RunStatement(m_dataFile.GetDatabase(), sql); });
}

// Both conditions are needed because owners of different kinds have separate keys: customer 5 and
// item 5 can both exist, and the parent ID alone would delete the attachments of both.
bool CLookupApp::DeleteAttachmentsOfParent(long parentId, long ownerType) {
    const wxString sql =
        "DELETE * FROM [Attachments] WHERE [Attachments].[ParentItemID] = " + Decimal(parentId) +
        " AND [AttachmentType] = " + Decimal(ownerType) + ";";
    return db::RunReported([&] { lookup_support::RunStatement(m_dataFile.GetDatabase(), sql); });
}

bool CLookupApp::DeleteItemAttachments(long itemId) {
    // An item owns files (type 0) and links (type 22). The parentheses matter, as AND binds
    // tighter than OR: without them, deleting for item 7 would also delete the type 22 rows of
    // every other parent.
    const wxString sql = "DELETE * FROM [Attachments] WHERE [ParentItemID] = " + Decimal(itemId) +
                         " AND ([AttachmentType] = 0 OR [AttachmentType] = 22);";
    return db::RunReported([&] { lookup_support::RunStatement(m_dataFile.GetDatabase(), sql); });
}

bool CLookupApp::AddLinkAttachment(const wxString& description, const wxString& url, CDisplayRecord* item,
                                   long& newId) {
    // The record serves only as a condition. The link goes under NewRecordParentID and not under
    // the record's own key; without a record nothing is added and newId stays as it was.
    if (!item)
        return false;
    return AddLink(m_dataFile.GetDatabase(), description, url, NewRecordParentID, newId);
}

// Stores the link under the parent the caller names, still as type 22;
// CAttachmentBasic::SaveLinkAttachmentOfType comes through here once the item's key is known.
bool CLookupApp::AddLinkAttachmentToParent(const wxString& description, const wxString& url, long parentId,
                                           long& newId) {
    return AddLink(m_dataFile.GetDatabase(), description, url, parentId, newId);
}
