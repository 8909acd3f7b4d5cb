#pragma once
// CTesselListView: the base of the list views of the main window's upper pane (the item list of
// the Locations tab, the View By list, the Categories list). It is a report-style list control
// with owner data: the control holds only a row count; the rows are the records of one record
// set that the document opens for the selected navigation node and hands over
// (ShowRecordset). Cells are answered from a cache of copied row records, filled in runs when
// the control announces which rows it is about to paint; what a cell shows is the row record's
// text for the column's field code, and the subclasses say what a row record is
// (CloneCurrentRow). The focused row's record is published to the other views of the document
// (a record shown), and the row commands (sort, refresh, delete, duplicate, audit mark) act on the
// selected rows and bring the list back in line with the data file.
#include "document/doc/DocumentViews.h"
#include "windows/lists/ListRowCache.h"
#include "windows/lists/ListShownRows.h"
#include "windows/lists/ListServices.h"
#include "domain/search/QueryDefRows.h"
#include "domain/navigation/NavigationItemList.h"
#include "platform/ole/OleCurrency.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <wx/arrstr.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

class CCollectDoc;
class CDisplayRecord;
class CListColumnControl;
class CListHeaderPainter;
class CListPaintedCells;
class CListRowPainter;
class CMyHeaderCtrl;
class GlyphMenu;
class wxMenu;

class CTesselListView : public wxListView, public IListView, public INavigationItemList {
public:
    // The list kinds whose rows are items.
    static bool IsItemKind(int listKind);
    // The column id that never gets a text from the view (the picture column).
    static constexpr int kImageColumnId = 122;
    // The icons of the lists: 36 x 36 pixels; an image list starts over after this many.
    static constexpr int kIconSize = 36;
    static constexpr int kIconCap = 2000;
    // The column whose text is drawn in blue while thumbnails are shown (the asset number).
    static constexpr int kAssetNumberColumnId = 61;
    // The context menu of the item lists and its check-mark bitmaps.
    static constexpr int kItemContextMenuId = 138;
    static constexpr int kCheckmarkBitmapId = 359, kCheckmarkHighlightedBitmapId = 141;

    CTesselListView(wxWindow* parent, CCollectDoc& document, int listKind, wxWindowID id = wxID_ANY);
    ~CTesselListView() override;
    CTesselListView(const CTesselListView&) = delete;
    CTesselListView& operator=(const CTesselListView&) = delete;

    // ---- The class's own virtual operations ----
    // The row count and currency totals for the status bar.
    virtual bool UpdateTotals() { return true; }
    // File > Export of the shown rows (ExportRows unless a list exports otherwise).
    virtual void Export() { ExportRows(); }
    // A new record object of the set's class holding a copy of the set's current row; null
    // when the list has no row records of its own.
    virtual std::unique_ptr<CDisplayRecord> CloneCurrentRow() { return nullptr; }
    // Properties: the editor of the selected record.
    virtual void EditSelected();
    // Re-opens the set sorted by the control column `column`; with `toggle` that column becomes
    // the sort column (or its order reverses); with `keepSelection` the selected record stays
    // selected. False for no column or after a reported failure.
    virtual bool SortByColumn(int column, bool toggle, bool keepSelection);
    // Sorts by the saved sort column of the selected node's kind; false without a node.
    virtual bool ApplySavedSort(bool keepSelection);
    // The list type whose column array the list shows.
    virtual int GetColumnListType() const { return 33; }
    // Delete: the selected items go to the deleted-items location (or, shown from there, are
    // deleted); the selected records of other kinds are deleted when nothing refers to them.
    virtual bool DeleteSelected(bool confirm);
    // Move/Copy Items: whether the list offers it (with a selection), and the command itself.
    virtual bool CanMoveOrCopySelected() const { return false; }
    virtual void MoveOrCopySelected() {}
    // Move/Copy over the selected rows as the menus offer it: the list's own dialog, a selection
    // and the edit right.
    bool MayMoveOrCopySelected() const;

    // The commands and dialogs of other parts that the list reaches (ListServices.h), given by
    // the window that makes the list; none at first, so their commands are greyed.
    void SetServices(ListServices services) { m_services = std::move(services); }
    const ListServices& Services() const { return m_services; }

    // Picture files dropped on a list start one new item with them (the services' opener;
    // without one a drop is refused).
    using PictureFilesDrop = ListServices::PictureFilesDrop;
    // What a drop of files does: the opener with the files, when the user may add records.
    bool DropFiles(const std::vector<wxString>& files);

    // "Add Item(s)" of the context menu runs the main window's own command (the entry is greyed
    // without one). "Add Item(s) to this Location..." and the other entries of command 32784 on
    // a record's row: the item sheet preset from the selected row's record (greyed without one).
    using AddItemsCommand = ListServices::AddItemsCommand;
    using AddItemsForRowCommand = ListServices::AddItemsForRowCommand;

    // "Dispose" (command 33095, and item rows dropped on "Disposed Assets") runs the disposal of
    // the selected items (greyed without one).
    using DisposeCommand = ListServices::DisposeCommand;
    // The disposal of the selected item rows; false when there is none to run or nothing to act on.
    bool DisposeSelected();
    bool CanDisposeSelected() const;

    // Check Out and Check In of the selected item rows (commands 32997 and 32998) and the
    // check-out to and check-in from the selected employee row (33139 and 33138) open the
    // dialogs of asset tracking (greyed without them).
    using CheckOutInCommand = ListServices::CheckOutInCommand;
    // Whether the selected item rows can be checked out (none is "Checked Out") or in (one row:
    // it is "Checked Out"; several: none is "Checked In"); only item lists answer true.
    bool CanCheckOutSelected();
    bool CanCheckInSelected();
    // The employee number of the selected row when it is an employee; false otherwise.
    bool GetSelectedEmployeeNumber(wxString& number);
    // Runs one of the four commands when its rule allows it; false when nothing ran.
    bool RunCheckOutInCommand(int commandId);
    // The report commands of the context menu ("Run Report Using" and the "Output ... Using"
    // entries) are the report runs' (greyed without them).
    using ReportCommands = ListServices::ReportCommands;

    // ---- The item editor's dialogs over the selected items (of the services) ----
    // "Properties" for several items and "Move or Copy Items" to a location or room.
    using SeveralItemsEditor = ListServices::SeveralItemsEditor;
    bool HasSeveralItemsEditor() const;
    using MoveItemsDialog = ListServices::MoveItemsDialog;
    bool HasMoveItemsDialog() const;
    // Properties of more than one selected item: the dialog's statement for the selected IDs,
    // then the list read again with the focused item still selected. Errors are reported.
    void EditSelectedItems();
    // The Move/Copy command of an item list: the move dialog over this list; after a move (not a
    // copy) the list reads its rows again.
    void MoveSelectedItemsWithDialog();
    // Properties is offered for one selected row, or for several items when the item editor
    // put its dialog in place.
    bool CanEditSelection() const;
    virtual bool CanEditCell(long row, int column) { return false; }
    // A column's caption for printing and exports.
    virtual wxString GetCaption(int column) { return wxString(); }
    virtual void SetCellText(long row, int column, const wxString& text) {}
    // The view's first update, once its window is in place: it registers with the document.
    virtual void OnInitialUpdate() {}
    // The icon menu of the right click (null: no menu); the views load theirs.
    virtual GlyphMenu* GetContextMenu() { return nullptr; }

    // ---- The record set ----
    // Takes over a set (the old one is closed and deleted); the stored SQL becomes the new
    // set's. The row cache, count and current row are left to the caller.
    void AttachRecordset(std::unique_ptr<CDisplayRecord> recordset);
    CDisplayRecord* GetRecordset() const override { return m_pRecordSet.get(); }
    // The attached record when the rows are the saved query definitions; null otherwise.
    IQueryDefRows* GetQueryDefRows() const { return dynamic_cast<IQueryDefRows*>(m_pRecordSet.get()); }
    const wxString& GetStoredSQL() const { return m_strStoredSQL; }
    // No rows; the set stays attached.
    void EmptyList() override;
    // The control's row count, without repainting every row.
    void SetVirtualCount(long count);
    // Deletes every cached row record.
    void ClearRowCache() override;
    // Re-opens the set with the stored SQL; false without a window. An error leaves 0 rows.
    bool RequeryRecordset();
    // Re-opens with the stored SQL and sets the count to the old count plus delta; false after
    // a reported failure (the count is then unchanged).
    bool ReopenAdjustingCount(long delta);
    // Fills the cache entry of a row from the set; false when it cannot be had.
    bool FetchRow(long row);
    // The texts the list shows for a row, read from the set when they are not held yet (or not
    // for every column shown now); null without them.
    const CListShownRows::Row* GetShownRow(long row);
    // Whether the row's texts are held for every column now shown.
    bool HoldsShownRow(long row) const;
    // The record of a row from the cache, fetched when it is not cached yet; null without one.
    CDisplayRecord* GetRowRecord(long row);
    // The cached record of the focused selected row, or null.
    CDisplayRecord* GetSelectedRecord() override;
    // Reads the rows again after a change of the selected records: the selection follows
    // them to their rows, and the other views get the current one as stored now.
    void RefreshSelectedRows();
    // The row of the record with that ID; -1 when the list has none.
    long FindRowOfId(long id);
    // A sort shows its first screen at once and reads the rest of its key list in the
    // background: the count the control holds is the first rows' until then.
    bool IsReadingKeys() const { return m_bReadingKeys; }
    // Waits (with the wait cursor) for the rest of the key list while it is being read and
    // gives the control the whole count.
    void FinishReadingKeys();
    void RefreshChangedRows(const std::vector<long>& rows) override;
    int GetListKind() const { return m_nListKind; }
    CCollectDoc& GetDocument() const { return m_document; }
    long GetCurrentRow() const override { return m_nCurrentRow; }
    const CListRowCache& GetRowCache() const { return m_rowCache; }
    const CListShownRows& GetShownRows() const { return m_shownRows; }

    // ---- Columns ----
    // The field code shown in a control column; -1 for none.
    int GetColumnFieldCode(int column) const;
    // The column manager's adapter of this control.
    CListColumnControl& GetColumnControl() { return *m_pColumnControl; }
    // The list type whose columns the control shows (-1 before the first set-up).
    int GetColumnsListType() const { return m_nColumnsListType; }

    // ---- Icons ----
    void CreateThumbnailImageLists() override;
    void RemoveThumbnails() override;
    // Adds the icon of a picture file (scaled into 36 x 36) to the kind's image list: its index,
    // or -1 when the file is missing or cannot be read.
    int MakeThumbnailIcon(const wxString& picturePath);
    wxImageList* GetIconImageList();
    std::map<long, int>& GetIconCache();

    // ---- Selection and the current row ----
    // Publishes the record of the focused selected row when it changed (a record shown; the
    // details cleared when no row is focused).
    void NotifyCurrentRow();
    // Type-ahead of an item list: the row whose asset number is the text, searched from the
    // set's current record on and then from the first, selected, focused, shown and
    // broadcast; -1 when none has it (the set's position is kept) and in the other lists.
    long OnFindItem(const wxString& text);
    // Selects, focuses, shows and broadcasts the row of a record; false when it is not listed.
    bool SelectRecordById(long id, bool clearOld);
    void SelectRecordById(long recordId) override { SelectRecordById(recordId, true); }
    void DeselectAll() override;
    void SelectAll();
    // Selects and focuses one row and broadcasts it.
    void SelectRow(long row);
    // The selected rows in row order.
    std::vector<long> GetSelectedRows() const override;
    // The IDs of the selected rows in row order, without `excludedId` (0: none excluded); the
    // set's position is kept.
    void GetSelectedIds(std::vector<long>& ids, long excludedId);
    wxString GetSelectedIdText(long excludedId);
    bool IsIdSelected(long id);
    long GetLastSelectedRow() const;
    // Item lists: the asset numbers of the selected rows' cached records, in row order.
    void GetSelectedAssetNumbers(wxArrayString& assetNumbers);
    // Moves the set to the first selected row; false when none is selected or on an error.
    bool PositionOnFirstSelected();
    // A record changed: its icon is worked out anew and its row repainted.
    void RefreshRecordRow(long id) override;
    void RefreshSelectedRecordRow() override;

    // ---- Drawing, context menu, drag (ListDrawing.cpp, ListMenus.cpp) ----
    // The list font at a height in pixels (the user's font height setting).
    void SetListFontHeight(int height);
    // The right click: the focused row is shown, then the view's menu is prepared, tracked and
    // its command run.
    void ShowContextMenu();
    // The enable rules of the item context menu: the row commands need a selection and the
    // user's rights; commands whose windows this build lacks stay greyed.
    virtual void EnableMenuCommands(wxMenu& menu);
    // The dispatcher of the context menus' commands (0: the menu was dismissed).
    void RunMenuCommand(int id);
    // Whether the dispatcher carries out a command in this build.
    static bool IsMenuCommandBuilt(int id);
    // Starts the drag of the selected item rows onto the navigation trees; after a move the
    // rows are read again.
    void BeginRowDrag();
    // The header drag that reorders the columns, attached to the control's header.
    CMyHeaderCtrl& GetHeaderCtrl() { return *m_pHeaderCtrl; }
    // The list's own painting of its rows and headings (switched off, the toolkit paints them).
    CListRowPainter& GetRowPainter() { return *m_pRowPainter; }
    CListHeaderPainter& GetHeaderPainter() { return *m_pHeaderPainter; }
    // A heading dragged from `source` to the boundary `target` (0 .. column count): the column
    // moves in the column manager's set of the selected node's kind and the control follows.
    void MoveColumn(int source, int target);
    // Whether this view is the document's active list (the main frame's current view).
    bool IsActiveView() const;

    // ---- Totals for the status bar ----
    // Cleared, the count is 0 and the amounts are null.
    struct Totals {
        long itemCount = 0;
        COleCurrency cost = COleCurrency::Null();
        COleCurrency value = COleCurrency::Null();
    };
    const Totals& GetTotals() const { return m_totals; }
    void ClearTotals() { m_totals = Totals(); }

    // ---- Totals of the item columns (ListExports.cpp) ----
    // Over every row of the set, or over the selected rows; null amounts add nothing, and the
    // amounts are null without a set. A database error is reported and ends the walk with
    // what was summed; the set's position is kept.
    long SumQuantity();
    COleCurrency SumAmountPaid();
    COleCurrency SumCurrentValue();
    COleCurrency SumReplacementCost();
    COleCurrency SumSoldFor();
    // Current Value times Quantity over every row (the status bar's value rule).
    COleCurrency SumValueTimesQuantity();
    long SumSelectedQuantity();
    COleCurrency SumSelectedAmountPaid();
    COleCurrency SumSelectedValueTimesQuantity();
    COleCurrency SumSelectedReplacementCost();
    COleCurrency SumSelectedSoldFor();

    // ---- Printing (ListPrintJob.cpp, ListMenus.cpp) ----
    // The list types of the print dialog: the fields it offers and the column set that prints.
    virtual void GetPrintListTypes(int& availableListType, int& printListType) const {
        availableListType = 10;
        printListType = 33;
    }
    // Print and Print Preview of the rows, with the print choices first.
    void PrintList(bool preview);

    // ---- Exports (ListExports.cpp) ----
    // File > Export to HTML: the page of the chosen columns in the export dialog's folder.
    void ExportToHtml();
    bool CanExportToHtml() const;
    // Writes the page of the chosen columns (with the dialog's picture and ZIP choices); false
    // after a reported failure. `shownPath` receives the page or the ZIP file written.
    bool WriteHtmlFile(const class CExportHTMLDlg& dialog, const wxString& path,
                       const std::vector<class CColumnInfo*>& columns, wxString& shownPath);
    // File > Export of the shown rows: a workbook, a data file table, delimited text or an HTML
    // table, as the chosen file's type says. Item lists export the items of the locations ticked
    // in the dialog, one worksheet or table each.
    void ExportRows();
    // The shown rows into a file; the tables each hold the rows of one statement. False after a
    // reported failure or a cancel.
    bool ExportStatementsTo(const wxString& path, const std::vector<std::pair<wxString, wxString>>& tables);
    // The list's columns as exports write them: field codes with their captions.
    std::vector<std::pair<int, wxString>> GetExportColumns();
    // The columns of an item workbook export, in order: the item's identity, purchase and sale
    // columns, then the user fields UD1 to UD100.
    static std::vector<wxString> ItemExportColumns();
    // Command 607: the depreciation schedule of each selected item, as a worksheet under its
    // display title, into one workbook the user chooses; items without depreciation data add
    // nothing. Offered for selected rows of an item list.
    void ExportDepreciationTables();
    bool CanExportDepreciationTables() const;

    // ---- Row commands ----
    // One copy of each selected item with a new asset number; the last copy is selected.
    void DuplicateSelected();
    // "Add an Image...": the user picks a picture file (through the services' chooser; the
    // entry is greyed without one) and every selected record takes it into
    // its first free picture slot, written as that slot's JPEG with its thumbnail; a record
    // whose 16 slots are taken gets none. More than 5 rows show a progress dialog whose Cancel
    // ends the walk between two records. The number of records that took the picture.
    using PictureFileChooser = ListServices::PictureFileChooser;
    // Both need the edit right: the pictures and attachments are part of the records.
    bool CanAddPictureToSelected() const;
    int AddPictureToSelected();
    // "Add an Attachment..." of the context menu: one attachment for the focused row's record.
    bool CanAddAttachmentToFocusedRecord();
    // "Add an Attachment..." of the main menu: the user enters one attachment (through the
    // services' dialog; the command is off without one) and every selected
    // record gets a row of it, filed under the record's key and this list's kind. A row that
    // fails is reported and the walk goes on; more than 5 rows show a progress dialog whose
    // Cancel ends the walk between two records. The number of rows stored.
    using AttachmentEntry = ListServices::AttachmentEntry;
    using AttachmentEntryDialog = ListServices::AttachmentEntryDialog;
    bool CanAddAttachmentToSelected() const;
    int AddAttachmentToSelected();
    // "View in Browser": each selected record's page written to its file and handed to the
    // desktop's default application; the number of pages opened.
    int OpenSelectedRecordsInBrowser();
    bool CanOpenSelectedInBrowser() const;
    // The audit date of the selected items.
    void MarkSelectedAudited();
    // After a move or a disposal the rows are read again.
    bool ReopenAfterMove();
    // After the rows were read again: the detail page shows the selected row as it is now, or
    // nothing when no row is selected.
    void ShowCurrentRowAnew();
    bool CanDuplicateSelected() const;
    // Walks every row (or the selected rows) of an item set with `add`; false after a reported
    // database error.
    bool ForEachItem(bool selectedOnly, const std::function<void(class CItemsSet&)>& add);

    // ---- The document's side (IListView, INavigationItemList) ----
    // The events the base reacts to: the deleted-items location emptied (the list reads its
    // rows again when it shows that location) and the current record changed (its rows are
    // painted anew). The subclasses react to theirs and pass the others on.
    void OnViewEvent(const ViewEvent& event) override;
    bool RunRowCommand(int commandId) override;
    bool UpdateRowCommand(CCmdUI& commandUI) override;
    int GetListType() const override { return m_nListKind; }
    long GetRowCount() const override { return GetItemCount(); }
    long GetSelectedCount() const override { return GetSelectedItemCount(); }
    // After a walk changed the selected items (a move, a disposal, a new category): the rows
    // anew, and the other views get the current row's record as it is stored now.
    void Requery() override {
        RequeryRecordset();
        NotifyCurrentRow();
    }
    void OnRecordsetReleased() override;
    void SetRedraw(bool redraw) override;
    void SetListKind(int listKind) override { m_nListKind = listKind; }
    void Resort() override { ApplySavedSort(false); }
    bool HasListWindow() const override { return GetHandle() != nullptr; }
    void SetupColumns(int listType) override;
    void ReleaseRecordset() override;
    void ShowRecordset(std::unique_ptr<CDisplayRecord> recordset, long rowCount) override;
    void ReadFirstRowsFirst(CDisplayRecord& recordset) override;
    std::vector<long> GetSelectedItemIds() override;
    bool HoldsItemRecords() const override { return IsItemKind(m_nListKind); }

protected:
    // Owner data.
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    int OnGetItemColumnImage(long item, long column) const override;
    wxItemAttr* OnGetItemColumnAttr(long item, long column) const override;
    // Fills the cache for the rows the control is about to paint.
    void OnCacheHint(wxListEvent& event);

    // Re-opens the set with a statement and sets the count; used by the requery and the sort.
    long ReopenWith(const wxString& sql);
    // A copy of the item set's current row; null when the set holds no items.
    std::unique_ptr<CDisplayRecord> CloneItemRow() const;
    // The totals of an item list: every row's Quantity into the count, its Amount Paid into the
    // cost and its Current Value times Quantity into the value (null amounts add nothing). An
    // empty list clears them. False, the totals kept, without a set or after a database error.
    bool SumItemTotals();
    // The list's row commands: with a command-update object the view only enables or disables
    // the command, without one it carries it out; true when the id was one of them.
    bool HandleRowCommand(int id, CCmdUI* commandUI);

    std::unique_ptr<CDisplayRecord> m_pRecordSet;
    wxString m_strStoredSQL;
    long m_nCurrentRow = -1;
    int m_nListKind = 0;

private:
    friend class CListColumnControl;

    void OnItemStateChanged(wxListEvent& event);
    // The rest of a sorted key list was read: the list takes it (a read of an older sort is
    // dropped).
    void OnKeysRead(wxThreadEvent& event);
    // Takes the keys read in the background into the list: its count, its rows when the first
    // ones changed meanwhile, and the record a sort keeps selected; `waited` when something
    // waits for them now (a move by key, a search).
    void TakeReadKeys(bool waited);
    // After the first rows moved while the rest was read: selects the rows that now hold the
    // items selected (and focused) before.
    void SelectKeptKeys(const std::vector<int64_t>& selectedKeys, int64_t focusedKey);
    // A move by key past the first screen waits for the rest of the keys.
    void OnNavigationKey(wxKeyEvent& event);
    // Asks the set to read the next open's key list past the first screen in the background.
    void ReadNextKeysInBackground();
    // How many keys a read in the background reads at once.
    long FirstKeysToRead() const;
    // Asks `recordset`, opened next, for that read; the list takes the rest when it is read.
    void AskForKeysInBackground(CDisplayRecord& recordset);
    void OnLeftUp(wxMouseEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnColumnEndDrag(wxListEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnBeginDrag(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    // Typed characters gather into the type-ahead text until the user pauses.
    void OnTypeAheadChar(wxKeyEvent& event);
    int IconForRow(long row);
    // The texts of the set's current row for the list's columns, from a copy of the row made
    // into the one record kept for it (its members' room is used again row after row).
    bool ReadShownRow(CListShownRows::Row& shown);
    // Forgets what the list holds of a row: its record and its texts.
    void ForgetRow(long row);
    // The item statement of the selected node with the current sort, from the document.
    wxString BuildSortedSQL();
    // Delete in the saved-query list: the selected rows' definitions go, the row of the first
    // one is selected again when it is still there (else the last row) and shown.
    bool DeleteSelectedQueries(IQueryDefRows& queries, long firstRow);
    // Runs one action statement on the data file; database errors are thrown.
    void ExecuteAction(const wxString& sql);

    CCollectDoc& m_document;
    ListServices m_services;
    CListRowCache m_rowCache;
    CListShownRows m_shownRows;
    std::unique_ptr<CDisplayRecord> m_pShownRowCopy;
    std::unique_ptr<CListColumnControl> m_pColumnControl;
    std::unique_ptr<CMyHeaderCtrl> m_pHeaderCtrl;
    std::unique_ptr<CListPaintedCells> m_pPaintedCells;
    std::unique_ptr<CListRowPainter> m_pRowPainter;
    std::unique_ptr<CListHeaderPainter> m_pHeaderPainter;
    Totals m_totals;
    mutable wxItemAttr m_assetNumberAttr;
    std::vector<int> m_columnFields; // control column -> field code
    std::unique_ptr<wxImageList> m_pImageList;
    std::unique_ptr<wxImageList> m_pQueryImageList;
    std::map<int, std::map<long, int>> m_iconCaches; // icon group -> record ID -> image index
    int m_nRedrawOff = 0;
    int m_nColumnsListType = -1;
    bool m_bChangingSelection = false;
    // The key list being read in the background: which read is the list's own, and the record a
    // sort keeps selected once its row is known (-1: none).
    bool m_bReadingKeys = false;
    long m_nKeyRead = 0;
    long m_nKeepIdAfterKeys = -1;
    wxString m_typeAhead;
    wxLongLong m_lastTypeAheadAt = 0;
};
