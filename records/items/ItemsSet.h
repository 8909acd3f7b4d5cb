#pragma once
// CItemsSet: the item record, a record set over the Assets table with one member per column and
// the eight names that the item SELECT joins in from the lookup tables. Lists keep open item
// sets and detached copies of them (item sets that are never opened and only hold values); the
// detail page, the item editor, reports, imports, tracking and depreciation read their values
// from its members.
//
// The members are made from the column list in AssetsColumns.inc: "m_" followed by the column
// name without blanks (m_ID, m_DatePurchased, m_SerialNumber, m_UD83, m_Image7Caption, ...).
// Kinds: text wxString, long `long` (the pseudo-null AFX_DAO_LONG_PSEUDO_NULL for a Null column),
// boolean `int` holding 0 or 1, date-time COleDateTime, currency COleCurrency, double `double`.
#include "data/datafile/DisplayRecord.h"
#include "data/depreciation/DepreciationCalc.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "records/items/ItemRecordServices.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

class wxComboBox;

// The record's list of item IDs, which callers fill for the operations that take an ID list.
using ItemIdList = std::vector<std::uint32_t>;

// The item SELECT: every Assets column and the eight names joined in from the lookup tables.
wxString ItemsSelectSQL();

class CItemsSet : public CDisplayRecord {
public:
    static constexpr int kListKind = 0;
    static constexpr int kFieldCount = 228;

    // The set reads lookup names, finds or makes lookup rows and takes field captions through
    // `services`, which must outlive it.
    explicit CItemsSet(CDaoDatabase* database, ItemRecordServices& services = DefaultItemRecordServices());
    ~CItemsSet() override;
    ItemRecordServices& GetServices() const { return m_services; }

    // ---- Record-set operations ----
    wxString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // A new item starts with what the start-up repairs would store in it, so that none of them
    // has to rewrite it later.
    void AddNew() override;

    // ---- Operations of the record base ----
    void SetImageCaption(int pictureNumber, const wxString& caption) override;
    wxString GetImageCaption(int pictureNumber) override;
    int GetPrintPageCount() override;
    // The item SELECT with its eight lookup joins, without WHERE or ORDER BY; callers append
    // their own clauses. The arguments do not change it.
    wxString GetSelectSQL(bool flag = false) override;
    wxString GetParentFilter(long parentId, const wxString& relation, const wxString& childTable) override;
    // The ORDER BY list of a report's tab-separated sort keys (records/items/ItemSortMap.cpp).
    wxString BuildOrderBy(const wxString& sortKeys) override;
    long GetID() override { return m_ID; }
    wxString GetFieldText(FieldCode code) override;
    wxString GetDisplayTitle() override;
    // Opens the set again, as a dynaset on the item SELECT, on its own row (by ID); false after
    // a reported error.
    bool ReloadCurrent() override;

    // ---- Opening on chosen items ----
    // Each opens the set (unless it is open already) as a dynaset on the item SELECT with a
    // WHERE clause and answers true when it stands on a row; with no row the set is closed
    // again. A database error is reported and answers false with the set closed.
    bool OpenByID(long id);
    bool OpenByIDList(const ItemIdList& ids);
    bool OpenByAssetNum(const wxString& assetNumber);

    // ---- Small item tests ----
    // True when ParentItem holds a parent's ID (neither 0 nor the pseudo-null).
    bool HasParentItem() const;
    // True when the item carries what a depreciation schedule needs: valid cost and salvage with
    // cost above salvage, a valid in-service date, a life of at least a year, business use 1..100.
    bool HasDepreciationData() const;
    // The number of the item's notebook entries; 0 after a reported error.
    long CountNotebookEntries();

    // ---- Field codes, record operations, copies and texts (records/items/Item*.cpp) ----
    // Field text, sorting and import by item field code (ItemFieldCodes.h). The comparison is
    // a strict weak order for every code and direction, so any sort over it is well defined.
    // Direction 1 ascending, 0 (a list without a sort order) ascending, any other descending.
    int CompareField(CDisplayRecord& other, FieldCode code, int direction) override;
    // Sets the member of an import code from a text cut to `maxLength` characters; names of
    // lookup rows become their IDs, the rows made when they are new. An empty text changes nothing.
    void SetFieldFromText(FieldCode code, const wxString& text, int maxLength);
    wxString GetQualifiedColumnName(FieldCode code) override;
    wxString GetColumnName(FieldCode code) override;
    // The item SELECT joins other tables, so its sort keys are the qualified column names.
    wxString GetSortColumnName(FieldCode code) override { return GetQualifiedColumnName(code); }

    // Small tests and operations (ItemRecordOps.cpp).
    bool HasWarranty() const;
    bool HasLease() const;
    bool HasInsurance() const;
    // Quantity minus n, in memory and in the data file; false after a reported error (the
    // in-memory quantity stays reduced).
    bool ReduceQuantity(long n);
    // "(5, 9, 12)" for the ID list, empty for an empty list.
    wxString GetIDListText() const;
    // "Asset#: " + AssetNum + " ", or empty without an asset number.
    wxString GetAssetNumberHeader() const;
    // The calculator's stored schedule and computation for this item.
    void SaveDepreciationSchedule();
    void ComputeDepreciation(bool store, bool allowPercentWithoutLife);
    // The end dates of the item's fiscal years in the combo box of its depreciation page.
    void FillFiscalYearCombo(wxComboBox* combo) { m_DepreciationCalc.FillFiscalYearCombo(combo); }
    // Writes the yearly schedule into the worksheet `sheetName` of a workbook (empty: the
    // item's display title), keeping the workbook's other sheets; a failure's text goes to
    // `failure`, or without one is shown.
    CDepreciationCalc::SheetExport WriteDepreciationTable(const wxString& filePath, const wxString& sheetName,
                                                          wxString* failure = nullptr);
    // The detail view's export: the save dialog (platform/ui/DepreciationExportPrompt.h) with
    // the proposed worksheet name, the schedule written, and the file opened afterwards when
    // asked. Nothing without depreciation data or when the user cancels.
    void ExportDepreciationTable();
    void EditRecord(int startPage, long entryId) override;
    // The page, the page file and the printouts (the card of the detail print, its notebook
    // page, the pictures page, the details block of a list print and the catalog text) are the
    // services of the item kind (data/datafile/RecordKinds.h), reached through the record base.
    // The "Depreciation Data" block of the printout from `row` inches; the first argument is
    // not used.
    void PrintDepreciationData(int spare, double row, CPage* page, CPrintInfo* info);
    // The calculator's lookups of one period of the yearly (monthly) schedule, for the reports.
    bool GetPeriodDepreciation(const COleDateTime& periodEnd, wxString& methodText,
                               COleCurrency& depreciation, COleCurrency& accumulated,
                               COleCurrency& bookValue) {
        return m_DepreciationCalc.GetPeriodDepreciation(periodEnd, methodText, depreciation, accumulated,
                                                        bookValue);
    }
    bool GetPeriodDepreciationMonthly(const COleDateTime& periodEnd, wxString& methodText,
                                      COleCurrency& depreciation, COleCurrency& accumulated,
                                      COleCurrency& bookValue) {
        return m_DepreciationCalc.GetPeriodDepreciationMonthly(periodEnd, methodText, depreciation,
                                                               accumulated, bookValue);
    }
    // The thumbnail links of the pictures held in the cache (the list export's picture column).
    wxString BuildImagesHtml(int width, int cellsFlag, int spare, int bareNamesFlag) override;
    // The picture folder, "Asset", the ID, "(", n and ").jpg" (")THUMB.jpg"); n is not checked.
    wxString GetImagePath(int pictureNumber) override;
    wxString GetThumbnailPath(int pictureNumber) override;
    // Brings the picture folder in line with the picture cache (ItemPictureFiles.cpp): the
    // pictures marked changed are written with fresh thumbnails, and the files of slots marked
    // changed that are now empty are deleted (a slot that was never loaded keeps its files).
    // False when a picture or a thumbnail could not be written.
    bool SaveImageFiles();
    bool SaveThumbnailFiles();
    // Marks every slot changed, deletes all 16 pictures' files and writes the cached pictures
    // again under the item's ID.
    bool RewriteAllImageFiles();

    // Copies (ItemCopies.cpp). CopyFrom copies every member the lists need; CopyColumnValues
    // leaves the ID's neighbours a new row keeps (asset number, joined names); CopyFromSheetData
    // takes the item editor's saved working copy and looks the joined names up again.
    void CopyFrom(const CItemsSet& source);
    void CopyColumnValues(const CDisplayRecord& other) override;
    void CopyFromSheetData(const CItemsSet& workingCopy);
    // Copies the source's picture (thumbnail) files to this item's names; missing pictures are
    // skipped.
    void CopyImagesFrom(CItemsSet& source);
    void CopyThumbnailsFrom(CItemsSet& source);
    // Copy this item's notebook entries (attachments) under another item, all or none; false
    // after a reported error.
    bool CopyNotebookItemsTo(long newParentId);
    bool CopyAttachmentsTo(long newParentId);

    // Summary texts (ItemSummaryTexts.cpp).
    wxString BuildPurchaseSentence();
    wxString BuildSaleSentence();
    wxString BuildSummaryText();
    wxString GetAssignedToText();
    bool IsDisposed() const;
    virtual bool HasUserFields() { return false; }
    wxString GetUserFieldsText();

    // Information sections of the item page (ItemInfoSections.cpp); `found` tells whether the
    // section holds a row worth showing.
    wxString BuildPurchasingInfoHtml(int& found);
    wxString BuildSellingInfoHtml(int& found);
    wxString BuildDepreciationInfoHtml(int& found);

    // ---- Members ----
    CDepreciationCalc m_DepreciationCalc;
    ItemIdList m_IDList;

    // The member type of each column kind.
    using ItemsSetMember_Text = wxString;
    using ItemsSetMember_Long = long;
    using ItemsSetMember_Bool = int;
    using ItemsSetMember_DateTime = COleDateTime;
    using ItemsSetMember_Currency = COleCurrency;
    using ItemsSetMember_Double = double;
#define ASSETS_JOINED(member, name, table) wxString m_##member;
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial) ItemsSetMember_##kind m_##member;
#include "data/datafile/AssetsColumns.inc"
#undef ASSETS_COLUMN
#undef ASSETS_JOINED

private:
    // Opens on the item SELECT followed by `where` unless open; the common tail of the opens.
    bool OpenWhere(const wxString& where);
    // Sets every member to the value a new record starts with.
    void InitialiseMembers();
    // The caption member of picture n, or null outside 1..16.
    wxString* ImageCaptionMember(int pictureNumber);

    ItemRecordServices& m_services;
};

// Hands the item's depreciation columns to the calculator, which knows nothing of the record set.
void LoadFromItem(CDepreciationCalc& calc, const CItemsSet& item);
