/*
 * Ties one NotebookItems row to the members of an object and turns those members into display
 * texts, sort lists, owner filters and detail pages. One column table drives both the exchange
 * with the database and the copying between entries, so both work on the same columns. Texts come
 * from the members, and the names of employees, dealers and customers are asked of the
 * application's lookup part by key. An entry owned by an item also keeps that item's record, made
 * for the first detail page and then reused; EditRecord and GetShownParentItem have nothing to
 * work with until that page was built.
 */
#include "records/lookups/NotebookItemSet.h"

#include "core/Formatters.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoSelectionTable.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupColumns.h"
#include "records/lookups/LookupItems.h"
#include "records/lookups/LookupSet.h"

#include <typeinfo>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace {

// The columns in the set's field order (every text column with the exchange's 255-character
// buffer, whatever its width).
using N = CNotebookItemSet;
const LookupColumn<CNotebookItemSet> kNotebookColumns[] = {
    {"[ItemID]", &N::m_ItemID},
    {"[ItemDate]", &N::m_ItemDate},
    {"[Description]", &N::m_Description},
    {"[Type]", &N::m_Type},
    {"[Cost]", &N::m_Cost},
    {"[ParentItemID]", &N::m_ParentItemID},
    {"[AssignedToEmployee]", &N::m_AssignedToEmployee},
    {"[AssignedToCustomer]", &N::m_AssignedToCustomer},
    {"[DueDate]", &N::m_DueDate},
    {"[CompletionDate]", &N::m_CompletionDate},
    {"[AssignedTo]", &N::m_AssignedTo},
    {"[InvoiceDate]", &N::m_InvoiceDate},
    {"[Invoice]", &N::m_Invoice},
    {"[Quantity]", &N::m_Quantity},
    {"[Odometer]", &N::m_Odometer},
    {"[Vendor]", &N::m_Vendor},
    {"[ChangedByUser]", &N::m_ChangedByUser},
    {"[ParentItemType]", &N::m_ParentItemType},
};
// The constructor reports the same kFieldCount as m_nFields, so a column added to the table
// without raising the constant stops the build here instead of giving the exchange a wrong field
// count.
static_assert(std::size(kNotebookColumns) == CNotebookItemSet::kFieldCount, "one entry per bound column");

wxString IdText(long id) {
    return wxString::Format("%ld", id);
}

// Flags of 0 give date and time, VAR_DATEVALUEONLY the date alone. A null date becomes an empty
// text before any formatting.
wxString DateText(const COleDateTime& date, unsigned long flags) {
    if (date.GetStatus() == COleDateTime::null)
        return wxString();
    return date.Format(flags);
}

} // namespace

CNotebookItemSet::CNotebookItemSet(CDaoDatabase* database) : CDisplayRecord(database) {
    m_nFields = kFieldCount;
    // FindByItemID opens with the default type, so this choice decides what it searches; FindFirst
    // needs a dynaset or snapshot, not a table-type set.
    m_nDefaultType = dbOpenDynaset;
}

CNotebookItemSet::~CNotebookItemSet() {
    m_pParentItem.reset();
}

void CNotebookItemSet::CopyValuesFrom(const CNotebookItemSet& other) {
    CopyLookupColumns(*this, other, kNotebookColumns);
}

// Only column values move: the target keeps its own parent item record, so assigning another entry
// does not change which item that record stands on.
CNotebookItemSet& CNotebookItemSet::operator=(const CNotebookItemSet& other) {
    if (this != &other)
        CopyValuesFrom(other);
    return *this;
}

// The exact type is compared, so a record of another kind is ignored without an error and the cast
// below can't be wrong.
void CNotebookItemSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) == typeid(*this))
        CopyValuesFrom(static_cast<const CNotebookItemSet&>(other));
}

void CNotebookItemSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    // Must come before the column calls, because the exchange treats the fields that follow
    // according to the type set last.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, kNotebookColumns);
}

void CNotebookItemSet::SetImportedField(FieldCode code, const wxString& text, int maxLength) {
    wxString value = text;
    // A negative maxLength means no cut. The cut also applies to date texts, before they are
    // parsed: with a limit of 5, "Maintenance" is stored as "Maint", and with 0 a text field is
    // emptied while a date keeps its old value.
    if (maxLength >= 0 && value.length() > static_cast<size_t>(maxLength))
        value.Truncate(static_cast<size_t>(maxLength));
    switch (code) {
    case kFieldItemDate:
        if (!value.empty())
            m_ItemDate.ParseDateTime(value);
        break;
    case kFieldDescription:
        m_Description = value;
        break;
    case kFieldType:
        m_Type = value;
        break;
    case kFieldDueDate:
        if (!value.empty())
            m_DueDate.ParseDateTime(value, COleDateTime::VAR_DATEVALUEONLY);
        break;
    case kFieldCompletionDate:
        if (!value.empty())
            m_CompletionDate.ParseDateTime(value, COleDateTime::VAR_DATEVALUEONLY);
        break;
    case kFieldChangedByUser:
        m_ChangedByUser = value;
        break;
    default:
        break;
    }
}

bool CNotebookItemSet::FindByItemID() {
    // The ID is taken before the open: opening fetches the first row into the members, which
    // would otherwise make the search find that row instead of this entry.
    const long wanted = m_ItemID;
    // The first argument is the answer given when a database error was reported.
    return db::ReadReported(false, [&] {
        // A set that is already open is searched as it stands, so repeated finds on one object
        // don't open the table again.
        if (!IsOpen())
            Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        if (FindFirst("[ItemID] = " + IdText(wanted)))
            return true;
        Close();
        // Opening replaced m_ItemID with the first row's key. If 12 was wanted and the first row
        // is 3, the object would name entry 3 after a miss unless the ID were put back.
        m_ItemID = wanted;
        return false;
    });
}

FieldCode CNotebookItemSet::GetFieldCode(const wxString& columnName) {
    struct Entry {
        const char* name;
        FieldCode code;
    };
    static const Entry kCodes[] = {
        {"AssignedTo", kFieldAssignedTo},
        {"ItemDate", kFieldItemDate},
        {"ChangedByUser", kFieldChangedByUser},
        {"Description", kFieldDescription},
        {"Cost", kFieldCost},
        {"Type", kFieldType},
        {"Vendor", kFieldVendor},
        {"Invoice", kFieldInvoice},
        {"InvoiceDate", kFieldInvoiceDate},
        {"Quantity", kFieldQuantity},
        {"Odometer", kFieldOdometer},
    };
    for (const Entry& entry : kCodes)
        if (columnName == entry.name)
            return entry.code;
    // No field code of this class is 0, so 0 tells the caller that the column has none here.
    return 0;
}

wxString CNotebookItemSet::BuildOrderBy(const wxString& sortKeys) {
    struct Entry {
        const char* key;
        const char* term;
    };
    static const Entry kTerms[] = {
        {"NotebookItem.Type", "[Type]"},
        {"NotebookItem.Cost", "[Cost]"},
        {"NotebookItem.ItemDate DESC", "[ItemDate] DESC"},
        {"NotebookItem.ItemDate ASC", "[ItemDate] ASC"},
        {"NotebookItem.DueDate DESC", "[DueDate] DESC"},
        {"NotebookItem.DueDate ASC", "[DueDate] ASC"},
        {"NotebookItem.InvoiceDate DESC", "[InvoiceDate] DESC"},
        {"NotebookItem.InvoiceDate ASC", "[InvoiceDate] ASC"},
        {"NotebookItem.CompletionDate DESC", "[CompletionDate] DESC"},
        {"NotebookItem.CompletionDate ASC", "[CompletionDate] ASC"},
    };
    wxString orderBy;
    // The STRTOK mode skips empty tokens, so doubled or trailing tabs add nothing.
    wxStringTokenizer keys(sortKeys, "\t", wxTOKEN_STRTOK);
    while (keys.HasMoreTokens()) {
        const wxString key = keys.GetNextToken();
        // Only the fixed terms of the table reach the SQL; a key that is not listed is dropped.
        // "NotebookItem.Type", a tab and "NotebookItem.DueDate DESC" give "[Type], [DueDate] DESC,
        // " before the trim below.
        for (const Entry& entry : kTerms)
            if (key == entry.key)
                orderBy += wxString(entry.term) + ", ";
    }
    // A comma left at the end would break the ORDER BY clause. With no known key the text is empty
    // and stays so.
    if (orderBy.EndsWith(", "))
        orderBy.RemoveLast(2);
    return orderBy;
}

wxString CNotebookItemSet::GetParentFilter(long parentId, const wxString& relation, const wxString&) {
    const wxString owner = " [ParentItemID] = " + IdText(parentId);
    // In SQL a Null kind never equals 0, so it needs its own test. The parentheses matter: without
    // them the OR would let in the Null-kind entries of every parent.
    if (relation == "Asset")
        return owner + " AND ([ParentItemType] = 0 OR [ParentItemType] IS NULL)";
    // The start value is -1 because 0 is a real kind, the item's. Parent 7 with "Vehicle" ends as
    // " [ParentItemID] = 7 AND [ParentItemType] = 49".
    long kind = -1;
    if (relation == "Location")
        kind = kRecordKindLocation;
    else if (relation == "Category")
        kind = kRecordKindCategory;
    else if (relation == "Employee" || relation == "Beneficiary")
        kind = kRecordKindEmployee;
    else if (relation == "Vehicle")
        kind = kRecordKindVehicle;
    if (kind < 0)
        return wxString();
    return owner + " AND [ParentItemType] = " + IdText(kind);
}

wxString CNotebookItemSet::GetFieldText(FieldCode code) {
    CLookupApp* app = AfxGetLookupApp();
    switch (code) {
    case kFieldAssignedTo:
        // A name written in the entry wins over the linked employee, whose name is looked up only
        // when the text is empty.
        if (!m_AssignedTo.empty())
            return m_AssignedTo;
        if (m_AssignedToEmployee != 0 && app)
            return app->GetEmployeeName(m_AssignedToEmployee);
        return wxString();
    case kFieldItemDate:
        return DateText(m_ItemDate, 0);
    case kFieldDescription:
        return m_Description;
    case kFieldCost: {
        wxString text;
        // A cost that is null or invalid shows as an empty text, not as a zero amount.
        if (m_Cost.GetStatus() == COleCurrency::valid)
            formatters::FormatCurrency(m_Cost, text, 1);
        return text;
    }
    case kFieldType:
        return m_Type;
    case kFieldDueDate:
        return DateText(m_DueDate, COleDateTime::VAR_DATEVALUEONLY);
    case kFieldCompletionDate:
        return DateText(m_CompletionDate, COleDateTime::VAR_DATEVALUEONLY);
    case kFieldInvoiceDate:
        return DateText(m_InvoiceDate, COleDateTime::VAR_DATEVALUEONLY);
    case kFieldVendor:
        return app ? app->GetDealerName(m_Vendor) : wxString();
    case kFieldInvoice:
        return m_Invoice;
    case kFieldQuantity:
        return m_Quantity;
    case kFieldOdometer:
        return m_Odometer;
    case kFieldCustomer:
        return m_AssignedToCustomer != 0 && app ? app->GetCustomerName(m_AssignedToCustomer) : wxString();
    case kFieldChangedByUser:
        return m_ChangedByUser;
    default:
        return wxString();
    }
}

wxString CNotebookItemSet::GetColumnName(FieldCode code) {
    if (code == kFieldAssignedTo)
        return "AssignedTo";
    if (code == -1 || code == -2)
        return "ItemID";
    return wxString();
}

bool CNotebookItemSet::IsItemEntry() const {
    // The pseudo null is the number the field exchange puts into a long member for a Null column.
    // Without this test, entries stored with no kind would not count as an item's.
    return m_ParentItemType == kRecordKindItem || m_ParentItemType == AFX_DAO_LONG_PSEUDO_NULL;
}

// Both arguments are ignored. The sheet opens for the row the parent record stands on, so
// BuildDetailPage must have run for this entry first.
void CNotebookItemSet::EditRecord(int, long) {
    if (m_pParentItem)
        m_pParentItem->EditRecord(kItemSheetNotebookPage, m_ItemID);
}

bool CNotebookItemSet::DeleteUnused(const wxString& idList) {
    // Only whole numbers reach the statement, as in the other record sets' deletes.
    std::vector<long> keys;
    if (!CLookupSet::ParseKeyList(idList, keys))
        return false;
    return db::RunReported([&] {
        // Has to stay in scope until Execute is done, since the statement reads the keys through
        // its subquery.
        const CDaoSelectionTable listed(m_pDatabase, keys);
        const wxString sql =
            wxString("DELETE * FROM [NotebookItems]") + " WHERE [ItemID] In " + listed.Subquery() + ";";
        wxLogTrace("stowly-lookups", "%s", sql);
        CDaoQueryDef query(m_pDatabase);
        // An empty name makes a temporary query that is not saved in the data file.
        query.Create(wxString(), sql);
        query.Execute(dbSeeChanges);
        query.Close();
    });
}

CDisplayRecord* CNotebookItemSet::GetShownParentItem() const {
    // The kind is tested first because the members may since have taken another owner's entry
    // while the parent record still holds the earlier item. The EOF test covers an entry whose
    // item no longer exists.
    if (!IsItemEntry() || !m_pParentItem || !m_pParentItem->IsOpen() || m_pParentItem->IsEOF())
        return nullptr;
    return m_pParentItem.get();
}

void CNotebookItemSet::BuildDetailPage(CDetailsView* view) {
    // Only an item's entry names an item by its ParentItemID; for the other kinds the number is
    // a location's, category's, room's, employee's or vehicle's key and would show an unrelated
    // item.
    if (!IsItemEntry())
        return;
    CLookupApp* app = AfxGetLookupApp();
    // The application is needed only to make the record; once that exists, pages can be built
    // without it.
    if (!m_pParentItem && !app)
        return;
    db::RunReported([&] {
        if (!m_pParentItem)
            m_pParentItem = app->GetLookupItems().MakeItemRecord(m_pDatabase);
        // The WHERE clause is appended here, so the item record's SELECT text must not end in one
        // of its own.
        const wxString sql =
            m_pParentItem->GetSelectSQL(false) + "  WHERE\t[Assets].[ID] = " + IdText(m_ParentItemID) + ";";
        // The one record object serves entry after entry, and an open set must be closed before it
        // can take a new query.
        if (m_pParentItem->IsOpen())
            m_pParentItem->Close();
        m_pParentItem->Open(dbOpenDynaset, sql, dbSeeChanges);
        // No item has this ID: the view is left alone, and the record stays open at its end, which
        // GetShownParentItem answers with null.
        if (m_pParentItem->IsEOF())
            return;
        m_pParentItem->MoveFirst();
        m_pParentItem->ReleaseImages();
        m_pParentItem->BuildDetailPage(view);
    });
}
