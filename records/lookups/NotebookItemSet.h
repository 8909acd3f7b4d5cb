#pragma once
// CNotebookItemSet: the record set of NotebookItems, the dated history and plan lines of a
// record (maintenance, costs, tasks, status, location and assignment changes, check-in and
// check-out). An entry's owner is named by its ID (ParentItemID) and its record kind
// (ParentItemType). One object mostly stands for one entry: the notebook lists keep a detached
// copy per row (never open, values only) and position it with FindByItemID before an edit or a
// delete.
#include "data/datafile/DisplayRecord.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <memory>
#include <wx/string.h>

// The owner's kind as ParentItemType stores it; a Null value also means an item.
enum RecordKind : long {
    kRecordKindItem = 0,
    kRecordKindLocation = 1,
    kRecordKindCategory = 3,
    kRecordKindRoom = 4,
    kRecordKindEmployee = 42,
    kRecordKindVehicle = 49,
};

class CNotebookItemSet : public CDisplayRecord {
public:
    static constexpr int kFieldCount = 18;
    // Field codes of the notebook columns.
    enum : FieldCode {
        kFieldAssignedTo = 19,
        kFieldItemDate = 34,
        kFieldDescription = 35,
        kFieldCost = 36,
        kFieldType = 62,
        kFieldDueDate = 77,
        kFieldCompletionDate = 78,
        kFieldVendor = 123,
        kFieldInvoice = 124,
        kFieldInvoiceDate = 125,
        kFieldQuantity = 126,
        kFieldOdometer = 127,
        kFieldCustomer = 223,
        kFieldChangedByUser = 239,
    };
    // The item sheet's page that lists notebook entries.
    static constexpr int kItemSheetNotebookPage = 3;

    explicit CNotebookItemSet(CDaoDatabase* database);
    ~CNotebookItemSet() override;

    // Copies the 18 column values of another entry (not its parent item record).
    void CopyValuesFrom(const CNotebookItemSet& other);
    CNotebookItemSet& operator=(const CNotebookItemSet& other);

    // An imported text by field code, cut to maxLength first: 34 the entry date (date and
    // time in the user's locale), 35 Description, 62 Type, 77 and 78 the due and completion
    // dates (date only), 239 ChangedByUser. Empty date texts and other codes change nothing.
    void SetImportedField(FieldCode code, const wxString& text, int maxLength);
    // Makes the row of this object's ItemID current, opening the whole table first when the
    // set is closed. False (the set closed) when no row has that ID, or after a reported error.
    bool FindByItemID();

    // ---- Record-set and record operations ----
    wxString GetDefaultSQL() override { return "[NotebookItems]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    void CopyColumnValues(const CDisplayRecord& other) override;
    FieldCode GetFieldCode(const wxString& columnName) override;
    wxString GetSelectSQL(bool flag = false) override {
        return "SELECT * FROM NotebookItems";
    }
    // Tab-separated report sort keys ("NotebookItem.ItemDate DESC") to an ORDER BY list.
    wxString BuildOrderBy(const wxString& sortKeys) override;
    // The condition (with a leading blank, no WHERE) that selects the entries of one owner by
    // the report's relation name ("Asset", "Location", "Category", "Employee" or
    // "Beneficiary", "Vehicle"); empty for any other name.
    wxString GetParentFilter(long parentId, const wxString& relation, const wxString& childTable) override;
    long GetID() override { return m_ItemID; }
    wxString GetFieldText(FieldCode code) override;
    wxString GetDisplayTitle() override { return m_Description; }
    wxString GetColumnName(FieldCode code) override;
    // Opens the item sheet of the parent item on its notebook page with this entry selected;
    // nothing before the entry's page was built.
    void EditRecord(int startPage = 0, long entryId = 0) override;
    // Deletes the listed entries without asking; false after a reported error.
    bool DeleteUnused(const wxString& idList) override;
    // The page of an entry is its owner item's page. Entries of other record kinds show
    // nothing here: their ParentItemID is not an item's ID.
    void BuildDetailPage(CDetailsView* view) override;

    // True for an entry owned by an item (kind 0 or Null).
    bool IsItemEntry() const;
    // The parent item record, once a detail page has been built.
    CDisplayRecord* GetParentItemRecord() const { return m_pParentItem.get(); }
    // The parent item whose page the last BuildDetailPage showed: the record the other views
    // follow. Null when that page showed no item.
    CDisplayRecord* GetShownParentItem() const;

    long m_ItemID = 0;
    COleDateTime m_ItemDate;
    wxString m_Description;
    wxString m_Type;
    COleCurrency m_Cost;
    long m_ParentItemID = 0;
    long m_AssignedToEmployee = 0;
    long m_AssignedToCustomer = 0;
    COleDateTime m_DueDate;
    COleDateTime m_CompletionDate;
    wxString m_AssignedTo;
    COleDateTime m_InvoiceDate;
    wxString m_Invoice;
    wxString m_Quantity;
    wxString m_Odometer;
    long m_Vendor = 0;
    wxString m_ChangedByUser;
    long m_ParentItemType = kRecordKindItem;

private:
    // Made by the item part (records/lookups/LookupItems.h) for the first detail page.
    std::unique_ptr<CDisplayRecord> m_pParentItem;
};
