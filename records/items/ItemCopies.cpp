// The copies of an item: the member copies behind the lists' row copies, the duplicate command
// and the editor's save, and the copies of an item's picture files, notebook entries and
// attachments that a duplicate takes along.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/jet/SqlQuoting.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemRecordServices.h"

#include <initializer_list>
#include <string_view>
#include <wx/filefn.h>

namespace {

// Members no copy carries: values that belong to the row they were stored in.
constexpr std::string_view kNeverCopied[] = {
    "TaxSection",        "UseDisposal", "ImportOldID",      "LabelLastPrinted", "NumLabelsToPrint",
    "DisposalAccumDepr", "DisposalBV",  "DisposalGainLoss", "Level3ID",
};

// The comparison is exact and case-sensitive, so a listed name must be spelled as in the member
// table; a misspelled one would let its member be copied. An empty list matches nothing.
bool IsListed(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view listed : names)
        if (listed == name)
            return true;
    return false;
}

bool IsNeverCopied(std::string_view name) {
    for (std::string_view listed : kNeverCopied)
        if (listed == name)
            return true;
    return false;
}

// Copies every member but those never copied and those `leftAlone` names.
void CopyMembers(CItemsSet& target, const CItemsSet& source,
                 std::initializer_list<std::string_view> leftAlone) {
    // Walks the member table, so a member added to the table is copied by all three callers unless
    // a list names it. Skipped members keep the value the target already had.
    for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m)
        if (!IsNeverCopied(m->name) && !IsListed(m->name, leftAlone))
            m->Copy(target, source);
}

// A date of a copied row: its date part as an ISO text in apostrophes, or NULL.
wxString SqlDate(const COleVariant& value) {
    // An empty value and an invalid date both become an unquoted NULL, so neither ends up as a
    // text in the statement. The year-month-day order does not depend on the user's regional
    // settings, and a time such as 14:30 is dropped.
    if (value.IsNullOrEmpty())
        return " NULL ";
    const COleDateTime date = value.AsDate();
    if (!date.IsValid())
        return " NULL ";
    return "'" + date.Format("%Y-%m-%d") + "'";
}

wxString SqlLong(const COleVariant& value) {
    // A missing number stays NULL instead of turning into 0: 42 gives 42, an empty value gives
    // NULL.
    return value.IsNullOrEmpty() ? wxString("NULL") : wxString::Format("%ld", value.AsLong());
}

// The empty name makes a temporary query that is not stored in the database. Exceptions are not
// caught here, so a failed insert leaves the copy loop and reaches the transaction call around it.
void Execute(CDaoDatabase* database, const wxString& sql) {
    CDaoQueryDef query(database);
    query.Create(wxString(), sql);
    query.Execute(dbSeeChanges);
    query.Close();
}

wxString WindowsUserName() {
    CItemApp* app = AfxGetItemApp();
    // Without an application object the name is empty, and the notebook copy goes on with that.
    return app ? app->DataFile().GetWindowsUserName() : wxString();
}

} // namespace

// The fullest of the three member copies: with an empty list, the asset number and the looked-up
// names are taken over too. The depreciation calculation is not part of the member walk and is
// loaded from the source separately.
void CItemsSet::CopyFrom(const CItemsSet& source) {
    CopyMembers(*this, source, {});
    LoadFromItem(m_DepreciationCalc, source);
}

void CItemsSet::CopyColumnValues(const CDisplayRecord& other) {
    const auto* source = dynamic_cast<const CItemsSet*>(&other);
    if (!source)
        return;
    // The target keeps its own asset number, its looked-up names, and its auditor and disposal
    // method. A source that is not an item record has already returned above without changing
    // anything.
    CopyMembers(*this, *source,
                {"LocationName", "DealerName", "CustomerName", "CategoryName", "InsurerName", "DeptName",
                 "CompanyName", "AssetNum", "LastAuditedByEmployee", "DisposalMethod"});
    LoadFromItem(m_DepreciationCalc, *source);
}

void CItemsSet::CopyFromSheetData(const CItemsSet& workingCopy) {
    // Unlike CopyColumnValues, this list lets LastAuditedByEmployee and DisposalMethod through.
    // The lookups below must follow this call, because they read the IDs it has just copied.
    CopyMembers(*this, workingCopy,
                {"LocationName", "DealerName", "CustomerName", "CategoryName", "InsurerName", "DeptName",
                 "CompanyName", "AssetNum"});
    // The editor changes IDs only; the names the list shows follow them.
    m_DealerName = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Dealer, m_DealerId);
    m_CompanyName = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Manufacturer, m_CompanyID);
    m_InsurerName = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Insurer, m_InsurerID);
    m_CustomerName = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Customer, m_CustomerID);
    // The department name is looked up by the room ID, with the Room kind.
    m_DeptName = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Room, m_RoomID);
    m_CategoryName = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Category, m_CategoryID);
}

// Each picture goes to the same slot number of this record, with slots counted from 1 up to and
// including kPictureSlots. A file already at the target path is overwritten; where the source has
// no picture, the target's file stays.
void CItemsSet::CopyImagesFrom(CItemsSet& source) {
    for (int n = 1; n <= kPictureSlots; ++n) {
        const wxString from = source.GetImagePath(n);
        // A slot without a picture is passed over, so a gap does not lose the later pictures.
        if (wxFileExists(from))
            wxCopyFile(from, GetImagePath(n), true);
    }
}

// Works as CopyImagesFrom does, but tests each thumbnail by itself, so one is copied even when its
// full picture is absent.
void CItemsSet::CopyThumbnailsFrom(CItemsSet& source) {
    for (int n = 1; n <= kPictureSlots; ++n) {
        const wxString from = source.GetThumbnailPath(n);
        if (wxFileExists(from))
            wxCopyFile(from, GetThumbnailPath(n), true);
    }
}

// Reads the entries of this record's m_ID and writes them under newParentId, so it is called on
// the source item once the new row has its ID. Parent type 0 and NULL both count as an item;
// entries with another type are left out.
bool CItemsSet::CopyNotebookItemsTo(long newParentId) {
    const wxString select =
        wxString::Format("SELECT * FROM NotebookItems WHERE [NotebookItems].ParentItemID = %ld AND "
                         "([NotebookItems].ParentItemType = 0 OR [NotebookItems].ParentItemType IS NULL);",
                         m_ID);
    // All inserts share one transaction, so a failure at the third entry does not leave the first
    // two behind.
    return db::ChangeInTransaction(m_pDatabase, [&] {
        CDaoRecordset entries(m_pDatabase);
        entries.Open(dbOpenDynaset, select, dbSeeChanges);
        while (!entries.IsEOF()) {
            // ChangedByUser receives the current Windows user, not the user named in the source
            // entry. ParentItemType is not in the column list, so the table's default applies to
            // the copy.
            const wxString sql =
                "INSERT INTO [NotebookItems] "
                " (ParentItemID, ItemDate, Description, Type, AssignedToEmployee, AssignedTo, DueDate, "
                "CompletionDate, ChangedByUser, Quantity) VALUES (" +
                wxString::Format("%ld", newParentId) + "," + SqlDate(entries.GetFieldValue("ItemDate")) +
                "," + jet::QuoteSqlText(entries.GetFieldValue("Description").AsInvariantText()) + "," +
                jet::QuoteSqlText(entries.GetFieldValue("Type").AsInvariantText()) + "," +
                SqlLong(entries.GetFieldValue("AssignedToEmployee")) + "," +
                jet::QuoteSqlText(entries.GetFieldValue("AssignedTo").AsInvariantText()) + "," +
                SqlDate(entries.GetFieldValue("DueDate")) + "," +
                SqlDate(entries.GetFieldValue("CompletionDate")) + ", " +
                jet::QuoteSqlText(WindowsUserName()) + ", " +
                jet::QuoteSqlText(entries.GetFieldValue("Quantity").AsInvariantText()) + ");";
            Execute(m_pDatabase, sql);
            // The inserts run through their own query, so only this call advances the set; without
            // it the same entry would be inserted endlessly.
            entries.MoveNext();
        }
        entries.Close();
    });
}

// Copies the attachment rows only: Path is taken over as it stands and no file is duplicated, so
// the source's row and the copy name the same file.
bool CItemsSet::CopyAttachmentsTo(long newParentId) {
    const wxString select =
        wxString::Format("SELECT * FROM Attachments WHERE [Attachments].ParentItemID = %ld AND "
                         "([Attachments].AttachmentType = 0 OR [Attachments].AttachmentType IS NULL);",
                         m_ID);
    return db::ChangeInTransaction(m_pDatabase, [&] {
        CDaoRecordset attachments(m_pDatabase);
        attachments.Open(dbOpenDynaset, select, dbSeeChanges);
        while (!attachments.IsEOF()) {
            // The select admits type 0 or NULL, and NULL is written as 0, so each copied row
            // carries an explicit type 0.
            const COleVariant type = attachments.GetFieldValue("AttachmentType");
            const wxString sql =
                "INSERT INTO [Attachments] "
                " (ParentItemID, Path, Description, AttachmentType, Notes) VALUES (" +
                wxString::Format("%ld", newParentId) + "," +
                jet::QuoteSqlText(attachments.GetFieldValue("Path").AsInvariantText()) + "," +
                jet::QuoteSqlText(attachments.GetFieldValue("Description").AsInvariantText()) + "," +
                wxString::Format("%ld", type.IsNullOrEmpty() ? 0L : type.AsLong()) + "," +
                jet::QuoteSqlText(attachments.GetFieldValue("Notes").AsInvariantText()) + ");";
            Execute(m_pDatabase, sql);
            attachments.MoveNext();
        }
        attachments.Close();
    });
}
