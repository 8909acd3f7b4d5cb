#pragma once
// CCollectDoc: the one document of the program. It keeps no data of its own and is never
// saved: it holds the wiring of the main window. For each navigation tab it knows the list
// view in the upper pane, the record set attached to that list and the node selected in the
// tab's tree; which list is active; the list kind of the View By list. Its view broadcast
// publishes the events of data/datafile/views/ViewEvents.h to every registered view; the commands on the
// selected rows go to the active list view directly. Commands on the whole data are carried
// out by the document itself, their update handlers asking the current user's rights. The
// document is what the code below it reaches of the windows (data/datafile/views/AppDocument.h): it
// installs itself in the application object's document slot, and as the listener of what the
// records and the data layer tell the windows (data/datafile/views/DataViews.h). It is handed the
// parts of its application object that it works with when it is made, and finds the document
// slot, the listener slot and the backup service in the table of parts of the core it was handed
// (core/AppParts.h).
#include "data/datafile/views/AppDocument.h"
#include "data/datafile/views/DataViews.h"
#include "document/doc/DocumentViews.h"
#include "domain/navigation/CoinCollObject.h"

#include "platform/ole/OleDateTime.h"
#include "resources/menus/CommandIds.h"

#include <memory>
#include <vector>
#include <wx/string.h>

class AppParts;
class CAppCore;
class CCollectApp;
class CColumnsApp;
class CDaoRecordset;
class CDataFileApp;
class CHeaderMgr;
class CItemApp;
class CLookupApp;
class CNavigationApp;

// The date column of a date-range statement of the report runs: the caption id of the field
// (683 is "Date Sold") and the column expression written into the statement.
struct ReportDateField {
    int captionId = 0;
    wxString column;
};

class CCollectDoc : public IAppDocument, public IDataViews {
public:
    // Command ids the document routes or carries out (resources/menus/CommandIds.h).
    using enum cmd::Id;

    // The parts of the application object that the document works with.
    struct Parts {
        CAppCore& core;
        CDataFileApp& dataFile;
        CItemApp& items;
        CLookupApp& lookups;
        CNavigationApp& navigation;
        CColumnsApp& columns;
    };
    CCollectDoc(CCollectApp& app, const Parts& parts);
    // The application object's class is above this library, so the parts are taken from it where
    // a document is made, which includes document/app/CollectApp.h: each part is a base of it.
    template <class App>
    explicit CCollectDoc(App& app) : CCollectDoc(app, Parts{app, app, app, app, app, app}) {}
    ~CCollectDoc() override;
    CCollectDoc(const CCollectDoc&) = delete;
    CCollectDoc& operator=(const CCollectDoc&) = delete;

    // The framework's side: a new document makes itself the application's (and the listener of
    // data/datafile/views/DataViews.h); closing saves the current location's name and lets go of the windows.
    // Closing the main window never asks about saving.
    bool OnNewDocument();
    void OnCloseDocument();
    bool CanCloseFrame() const { return true; }

    CCollectApp& GetApp() const { return m_app; }
    // The core and the data-file part, for the windows that know the document.
    CAppCore& Core() const { return m_parts.core; }
    CDataFileApp& DataFile() const { return m_parts.dataFile; }

    // The main window (not owned; null until it exists).
    void SetWindows(IDocumentWindows* windows) { m_pWindows = windows; }
    IDocumentWindows* GetWindows() const { return m_pWindows; }

    // The view broadcast. Views register while they exist (the document owns none).
    void AddView(IDocumentView* view);
    void RemoveView(IDocumentView* view);
    // Every registered view gets the event, in the order they registered; a view that leaves
    // meanwhile gets nothing more. UpdateAllViews(hint, record) is the same in hint numbers.
    void Publish(const ViewEvent& event) override;
    // The column manager's sort order of the selected node's list type (ascending while no
    // node is selected), and that node's kind.
    int GetSelectedListSortOrder() override;
    int GetSelectedNodeKind() override;
    // The node of the last list fill; before any fill, the Locations tree's selection.
    CCoinCollObject* GetSelectedNode() const override;

    // The list views register as they are created; a non-null view becomes the active one.
    // They also receive the broadcast.
    void SetItemListView(IListView* view);
    void SetOtherListView(IListView* view);
    void SetValueListView(IListView* view);
    IListView* GetActiveListView() const { return m_pActiveListView; }
    IListView* GetItemListView() const { return m_pItemListView; }
    IListView* GetOtherListView() const { return m_pOtherListView; }
    IListView* GetValueListView() const { return m_pValueListView; }
    void SetOtherListKind(int listKind);
    int GetOtherListKind() const { return m_nOtherListKind; }

    // The record set a list shows, which lives until the list is filled again.
    void AttachListRecordset(NavigationTab tab, std::unique_ptr<CDisplayRecord> recordset);
    CDisplayRecord* GetListRecordset(NavigationTab tab) const;

    // The node selected on each tab (the trees own them).
    void SetSelection(NavigationTab tab, CCoinCollObject* node);
    CCoinCollObject* GetSelection(NavigationTab tab) const;
    // The selection of the tab whose list is active; null when none is.
    CCoinCollObject* GetActiveSelection() const;

    bool IsLocationsViewActive() const;
    bool IsCategoriesViewActive() const;
    bool IsViewByActive() const override;
    // False while the View By list shows records that are not items.
    bool ShowsItemTotals() const;

    // Commands: OnCommand carries one out and answers whether the document handles it;
    // OnUpdateCommand answers the update request of a command the document decides on.
    bool OnCommand(int id);
    bool OnUpdateCommand(CCmdUI& commandUI);

    // The item list's SELECT of every item outside the deleted-items and disposed locations.
    wxString BuildItemListSQL() const;

    // ---- List statements (ListQueries.cpp) ----
    // The statement that selects the records of a node (none: every item outside the special
    // locations). The record set's class decides the SELECT; with `order` an ORDER BY follows,
    // `orderText` (none: the list type's sort column) when given; a `typeText` of "Disposals"
    // keeps the disposed items in.
    wxString BuildItemListSQL(CCoinCollObject* node, CDisplayRecord& recordset, bool order,
                              const wxString* orderText, bool columnsOnly, const wxString* typeText);
    // The WHERE part alone.
    wxString BuildItemWhereClause(CCoinCollObject* node);
    // Every record whose date column lies in a range (an invalid start: up to the end date,
    // empty dates included; both invalid: no date condition).
    wxString BuildDateRangeSQL(const ReportDateField& field, CDisplayRecord& recordset, const COleDateTime& start,
                               const COleDateTime& end, bool order, const wxString* orderText, bool columnsOnly,
                               const wxString* typeText);
    // A node's records in a date range.
    wxString BuildItemListDateRangeSQL(CCoinCollObject* node, const ReportDateField& field,
                                       CDisplayRecord& recordset, const COleDateTime& start,
                                       const COleDateTime& end, bool order, const wxString* orderText,
                                       bool columnsOnly, const wxString* typeText);
    // Opens a list's record set as a dynaset that sees changes. An asset-number sort whose
    // numeric value overflows (error 6) is opened once more in text order. Throws CDaoException.
    static void OpenListRecordset(CDaoRecordset& recordset, const wxString& sql);
    // The number of rows of a freshly opened set; it is back on its first row afterwards.
    static long CountRows(CDaoRecordset& recordset);

    // ---- List fills (ListFills.cpp) ----
    // Fill the Locations, Categories or View By list for a node; false when nothing was filled.
    bool ShowLocationItems(CCoinCollObject* node);
    bool ShowCategoryItems(CCoinCollObject* node);
    bool ShowViewByItems(CCoinCollObject* node);
    // The View By list shows the records of a lookup table or the notebook entries of the
    // current node (the list kind of the View By list decides which).
    bool ShowRecordList(int listKind);
    // The View By list of the saved-queries folder: one row per query definition.
    bool ShowSavedQueryRows();
    // The node of the last list fill (null after ReloadAll or before the first fill).
    CCoinCollObject* GetCurrentNode() const { return m_pCurrentNode; }
    // A node that is about to go: no tab's selection and no current node names it afterwards.
    void ForgetNode(const CCoinCollObject* node);
    // The document title and the caption bar.
    void SetListCaption(const wxString& text);
    const wxString& GetTitle() const { return m_strTitle; }
    // Tells the View By list that a lookup record was saved.
    void NotifyLookupSetChanged(CDisplayRecord& recordset);
    // The cached record of the active list's focused selected row, or null.
    CDisplayRecord* GetSelectedRowRecord();

    // The list record sets are released before the data file closes and everything is read
    // again after it was reopened.
    void ReleaseListRecordsets() override;
    void ReloadAll() override;
    // The active list, when it shows items, reads its rows again.
    void RequeryActiveList() override;
    void RefreshViewByTree() override;

    // ---- What the records and the data layer tell the windows (IDataViews) ----
    // Before the data file closes the list record sets go; once it is open again everything is
    // read again; after a failed operation the active list reads its rows again.
    void DataFileClosing() override { ReleaseListRecordsets(); }
    void DataFileReopened() override { ReloadAll(); }
    void OperationFailed() override { RequeryActiveList(); }
    void DeletedItemsEmptied() override;
    void RecordSaved(CDisplayRecord* shown) override;

    // Showing a record an operation made: through the active list and the main window.
    void ResortActiveList() override;
    bool SelectLocationOrCategoryNode(long locationId, long roomId, long categoryId) override;
    void SelectRecordInActiveList(long recordId) override;

    // Gives the selected rows of an item list the numbers prefix + counter + suffix in list
    // order, the counter running on across rows; with `verify`, numbers already in use are
    // skipped. A database error is reported and ends the walk; the rows numbered keep their
    // numbers (AssetNumberAssignment.cpp).
    void AssignAssetNumbersToSelection(IListView& list, const wxString& prefix, long startNumber,
                                       const wxString& suffix, bool verify);

    // The local ZIP backup through the backup subsystem; false when none is there or it failed.
    bool BackupToZip(bool askForFile, bool refreshViews, bool silent);
    // The restore from a backup file through the backup subsystem; false when none is there,
    // the user cancelled or it failed.
    bool RestoreFromZip(bool refreshViews);

private:
    // The other parts the document works with, and the application object's table of parts
    // (core/AppParts.h), where it finds its slot, the listener slot and the backup service.
    CItemApp& Items() const { return m_parts.items; }
    CLookupApp& Lookups() const { return m_parts.lookups; }
    CNavigationApp& Navigation() const { return m_parts.navigation; }
    CHeaderMgr& Headers() const;
    AppParts& TableOfParts() const;

    // The node selected in the application object's document (which need not be this one).
    static CCoinCollObject* SelectedNode();

    void SetListView(IListView*& slot, IListView* view);
    // The update of a row command: disabled without the right, else the active list decides.
    void UpdateRowCommand(CCmdUI& commandUI, bool allowed);
    void ToggleThumbnails();
    // The asset-number dialog for the active item list, then the numbers given to its selection.
    void GenerateAssetNumbers();
    void MoveDuplicateItems();
    // Opens a manual of the program folder with the desktop; a missing file gets a message.
    void OpenManual(const wxString& fileName);
    // Opens `recordset` on `sql` and shows it in `list`; with `firstRowsFirst` the view may
    // read a long list's first screen first and the rest of its keys in the background.
    bool FillList(IListView* list, std::unique_ptr<CDisplayRecord> recordset, const wxString& sql,
                  bool firstRowsFirst = false);
    wxString AppendOrderBy(wxString sql, int listType, CDisplayRecord& recordset, bool order,
                           const wxString* orderText);
    static int TabIndex(NavigationTab tab) { return static_cast<int>(tab); }

    CCollectApp& m_app;
    Parts m_parts;
    IDocumentWindows* m_pWindows = nullptr;
    std::vector<IDocumentView*> m_views;
    int m_nOtherListKind = 0;
    IListView* m_pItemListView = nullptr;
    IListView* m_pOtherListView = nullptr;
    IListView* m_pValueListView = nullptr;
    IListView* m_pActiveListView = nullptr;
    bool m_bClosed = false;
    IDataViews* m_pPreviousDataViews = nullptr;
    bool m_bListening = false;
    CCoinCollObject* m_pSelection[3] = {nullptr, nullptr, nullptr};
    CCoinCollObject* m_pCurrentNode = nullptr;
    wxString m_strTitle;
    std::unique_ptr<CDisplayRecord> m_pListRecordset[3];
};
