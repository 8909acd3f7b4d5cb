// The list fills of the navigation tabs: a node becomes a statement, the statement a record set
// that the tab's list view takes over, and the list's first row is shown.
#include "core/app/AppCore.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/ViewHint.h"
#include "document/doc/CollectDoc.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/DateNodes.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/LookupNodes.h"
#include "domain/navigation/NotebookNodes.h"
#include "domain/navigation/QueryNodes.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/lookups/SetsSet.h"
#include "records/lookups/VehicleSet.h"
#include "domain/search/QueryDisplaySet.h"

#include <functional>

namespace {

// Column layouts for SetupColumns, numbered apart from the list kinds below: 4 means rooms here,
// while list kind 4 is the insurers.
constexpr int kRoomListType = 4;
constexpr int kLocationListType = 1;
constexpr int kCategoryListType = 3;
constexpr int kViewByListType = 12;
constexpr int kRoomCaptionId = 127; // " %1", the room's location before " -> "
constexpr int kSavedQueryListKind = 5;

// False for a null node, because dynamic_cast of null gives null. A class derived from T matches
// as well, so the order of tests can matter.
template <typename T> bool Is(const CCoinCollObject* node) {
    return dynamic_cast<const T*>(node) != nullptr;
}

// What the View By list shows for a node: the list kind and, for the record lists, none of
// the item statement.
struct ViewByChoice {
    bool (*matches)(const CCoinCollObject*);
    int listKind;
    // True when the rows are items picked by the node's WHERE clause; false sends the fill to
    // ShowRecordList or ShowSavedQueryRows.
    bool itemQuery;
};

bool IsNotebookNode(const CCoinCollObject* node) {
    return Is<CViewNotebookType>(node) || Is<CViewNotebookAssignee>(node) || Is<CViewNotebookCompletedDate>(node) ||
           Is<CViewNotebookDueDate>(node);
}

bool IsDisposalNode(const CCoinCollObject* node) {
    return Is<CViewDisposals>(node) || Is<CDisposalMethod>(node);
}

// First match wins.
const ViewByChoice kViewByChoices[] = {
    {&Is<CSet>, 6, false},
    {&Is<CManufacturer>, 3, false},
    {&IsNotebookNode, 15, false},
    {&Is<CDealer>, 2, false},
    {&Is<CCustomer>, 1, false},
    {&Is<CAllCategories>, 20, false},
    {&Is<CAllLocations>, 19, false},
    {&Is<CEmployee>, 14, false},
    {&Is<CVehicle>, 18, false},
    {&Is<CQuery>, 5, false},
    {&Is<CViewLastAudited>, 17, true},
    {&Is<CViewPurchases>, 7, true},
    {&Is<CViewDepreciation>, 11, false},
    {&Is<CExpireWarranties>, 13, true},
    {&Is<CExpireLeases>, 12, true},
    {&Is<CViewSales>, 8, true},
    {&IsDisposalNode, 16, true},
    {&Is<CInsurer>, 4, false},
};

// Nodes whose class decides the View By list even when they stand for one record.
bool IsDateOrNotebookNode(const CCoinCollObject* node) {
    // These nodes go through kViewByChoices whatever their id. Other nodes get there only with
    // NODE_ID_ALL, so the node of one dealer keeps list kind 0 and lists items.
    return Is<CViewPurchases>(node) || Is<CViewLastAudited>(node) || Is<CViewDepreciation>(node) ||
           IsNotebookNode(node) || Is<CExpireLeases>(node) || Is<CExpireWarranties>(node) ||
           IsDisposalNode(node) || Is<CViewSales>(node);
}

// The record lists of the View By tab: the record set of each list kind, and whether the list
// stops redrawing while it is filled.
struct RecordList {
    int listKind;
    // A factory rather than an object: no record set exists until a list kind has been chosen and
    // the database is known.
    std::function<std::unique_ptr<CDisplayRecord>(CDaoDatabase*)> create;
    bool suspendRedraw;
};

template <typename Set> std::unique_ptr<CDisplayRecord> Make(CDaoDatabase* database) {
    return std::make_unique<Set>(database);
}

// Each kind may stand here only once: ShowViewByItems stops at the first match, while
// ShowRecordList keeps the last.
const RecordList kRecordLists[] = {
    {15, &Make<CNotebookItemSet>, false}, {3, &Make<CManufacturersSet>, false},
    {2, &Make<CDealersSet>, false},       {4, &Make<CInsurersSet>, false},
    {1, &Make<CCustomersSet>, false},     {14, &Make<CEmployeesSet>, true},
    {18, &Make<CVehicleSet>, true},       {6, &Make<CSetsSet>, true},
    {19, &Make<CLocationTableSet>, true}, {20, &Make<CCategoriesSet>, true},
};


} // namespace

// Defined here because the header only forward-declares CDisplayRecord, and destroying the
// unique_ptr parameter needs the complete class. A view that doesn't override this drops the
// record set it is given.
void IListView::ShowRecordset(std::unique_ptr<CDisplayRecord> recordset, long rowCount) {}

// Shared last step of the item fills: opens and counts the set, then hands it to the list. The
// caller builds `sql` beforehand, while it still owns the record set.
bool CCollectDoc::FillList(IListView* list, std::unique_ptr<CDisplayRecord> recordset, const wxString& sql,
                           bool firstRowsFirst) {
    long count = 0;
    // Must come before the open, since it sets how many keys the open reads; the count below is
    // then that of the first keys only.
    if (firstRowsFirst)
        list->ReadFirstRowsFirst(*recordset);
    // If opening or counting fails, the function leaves before any handover: the new set dies with
    // its pointer, and neither list's record set has been touched here.
    const bool opened = db::RunReported(DataFile(), [&] {
        OpenListRecordset(*recordset, sql);
        count = CountRows(*recordset);
    });
    if (!opened)
        return false;
    // Another list that was active gives up its record set only now that the new one is open, so a
    // failed fill doesn't cost it its rows.
    if (m_pActiveListView && m_pActiveListView != list && m_pActiveListView->HasListWindow())
        m_pActiveListView->ReleaseRecordset();
    list->ShowRecordset(std::move(recordset), count);
    // With rows, ShowRecordset broadcasts row 0. An empty list broadcasts no row, so the views are
    // told to clear the details of the previous record.
    if (count == 0)
        Publish(view_event::DetailsCleared{});
    return true;
}

// A null node is allowed: it lists every item outside the special locations, under an empty
// caption and with the columns left as they are.
bool CCollectDoc::ShowLocationItems(CCoinCollObject* node) {
    ui::WaitCursor wait;
    IListView* list = m_pItemListView;
    if (!list || !list->HasListWindow())
        return false;
    list->ClearRowCache();
    // Set before the fill, so that a view asking for the selected node while row 0 is broadcast
    // gets the new one. It stays set if the fill fails.
    m_pCurrentNode = node;
    auto items = std::make_unique<CItemsSet>(DataFile().GetDatabase());
    const wxString sql = BuildItemListSQL(node, *items, true, nullptr, false, nullptr);
    if (Is<CRoom>(node))
        list->SetupColumns(kRoomListType);
    else if (Is<CLocation>(node))
        list->SetupColumns(kLocationListType);
    else if (Is<CCategory>(node))
        list->SetupColumns(kCategoryListType);
    if (!FillList(list, std::move(items), sql, true))
        return false;
    wxString caption = node ? node->GetTitle() : wxString();
    // A room owned by "House" and titled "Kitchen" is captioned " House -> Kitchen". A room
    // without an owner, or owning itself, keeps its plain title.
    if (auto* room = dynamic_cast<CRoom*>(node); room && room->GetOwner() && room->GetOwner() != room) {
        wxString location = LoadStringResource(kRoomCaptionId);
        // Without the placeholder, Replace would find nothing and the location's name would be
        // lost.
        if (location.empty())
            location = " %1";
        location.Replace("%1", room->GetOwner()->GetTitle());
        caption = location + " -> " + room->GetTitle();
    }
    SetListCaption(caption);
    return true;
}

bool CCollectDoc::ShowCategoryItems(CCoinCollObject* node) {
    ui::WaitCursor wait;
    // Set ahead of the checks, so even a refused call changes the current node, to null if that
    // was passed.
    m_pCurrentNode = node;
    IListView* list = m_pValueListView;
    if (!node || !list || !list->HasListWindow())
        return false;
    list->ClearRowCache();
    m_pSelection[TabIndex(NavigationTab::Categories)] = node;
    auto items = std::make_unique<CItemsSet>(DataFile().GetDatabase());
    wxString sql = items->GetSelectSQL(false) + node->GetWhereClause(0);
    // A blank clause has to open the WHERE itself. With location ids 7 and 8 it becomes " WHERE
    // [Assets].[LocationID] <> 7 AND [Assets].[LocationID] <> 8"; after a non-blank clause the
    // same conditions start with " AND ".
    sql += wxString::Format("%s[Assets].[LocationID] <> %ld AND [Assets].[LocationID] <> %ld",
                            node->GetWhereClause(0).Strip(wxString::both).empty() ? " WHERE " : " AND ",
                            DataFile().GetDeletedItemsLocationID(), DataFile().GetDisposedLocationID());
    // The ORDER BY has to follow the last condition, so further conditions belong above this line.
    sql += Headers().GetOrderByClause(kCategoryListType, items.get()) + ";";
    list->SetupColumns(kCategoryListType);
    if (!FillList(list, std::move(items), sql))
        return false;
    SetListCaption(node->GetTitle());
    return true;
}

// Takes one of three routes: rows of a lookup table or notebook, saved-query definitions, or
// items. The list kind and `itemQuery` decide which.
bool CCollectDoc::ShowViewByItems(CCoinCollObject* node) {
    IListView* list = m_pOtherListView;
    if (list) {
        // Emptied before the route is chosen, so the early returns below don't leave the previous
        // node's rows on show. EmptyList keeps the record set.
        list->ClearRowCache();
        list->EmptyList();
    }
    m_pSelection[TabIndex(NavigationTab::ViewBy)] = node;
    m_pCurrentNode = node;

    // These defaults hold for a node that stands for one record and for a null node: kind 0,
    // filled by an item statement.
    int listKind = 0;
    bool itemQuery = true;
    if (node && (node->GetID() == NODE_ID_ALL || IsDateOrNotebookNode(node))) {
        SetListCaption(node->GetTitle());
        for (const ViewByChoice& choice : kViewByChoices)
            if (choice.matches(node)) {
                listKind = choice.listKind;
                itemQuery = choice.itemQuery;
                break;
            }
    }
    // The list switches its columns and icons before it is filled.
    SetOtherListKind(listKind);
    if (!itemQuery) {
        // Without the right to view beneficiaries the employee list stays empty, and the call
        // still counts as done.
        if (listKind == 14 && !Core().CanViewBeneficiaries())
            return true;
        if (listKind == kSavedQueryListKind)
            return ShowSavedQueryRows();
        // Kind 11 has no entry in kRecordLists, so no rows are read for it here and the result is
        // true.
        for (const RecordList& recordList : kRecordLists)
            if (recordList.listKind == listKind)
                return ShowRecordList(listKind);
        return true;
    }
    if (!list || !list->HasListWindow() || !node)
        return false;

    auto items = std::make_unique<CItemsSet>(DataFile().GetDatabase());
    wxString sql;
    if (auto* query = dynamic_cast<CQuery*>(node)) {
        // The stored statement is run as it stands, but only when it reads: a saved text that
        // changes data (from another program's file or a hand edit) is never run by a click.
        sql = query->GetListStatement();
        // A query's text gets no location conditions and no ORDER BY from here, unlike the
        // statement built in the other branch.
        if (sql.empty()) {
            AfxMessageBox("The saved query '" + query->GetName() +
                              "' is not one SELECT statement, so it lists no items.",
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    } else {
        const wxString where = node->GetWhereClause(0);
        bool hasWhere = !where.Strip(wxString::both).empty();
        sql = items->GetSelectSQL(false) + where;
        sql += wxString::Format("%s[Assets].[LocationID] <> %ld", hasWhere ? " AND " : " WHERE ",
                                DataFile().GetDeletedItemsLocationID());
        // Disposed items stay in the lists of disposals, customers and sales. With deleted
        // location 7 and disposed location 8, a customer's list excludes only 7, a manufacturer's
        // both.
        const bool keepsDisposed = IsDisposalNode(node) || Is<CCustomer>(node) || Is<CViewSales>(node);
        if (!keepsDisposed)
            sql += wxString::Format(" AND [Assets].[LocationID] <> %ld", DataFile().GetDisposedLocationID());
        // The sort follows the kind of the selected node, which is the node of the last fill, so
        // m_pCurrentNode must be set before this.
        sql += Headers().GetOrderByClause(GetSelectedNodeKind(), items.get()) + ";";
    }
    if (sql.empty())
        return false;
    ui::WaitCursor wait;
    // The date lists got their columns from SetOtherListKind above; the general View By columns
    // would replace them.
    const bool dateList = Is<CViewPurchases>(node) || Is<CExpireLeases>(node) || Is<CViewLastAudited>(node) ||
                          IsDisposalNode(node) || Is<CExpireWarranties>(node) || Is<CViewSales>(node);
    if (!dateList)
        list->SetupColumns(kViewByListType);
    // The rows were emptied at the top but the old record set was kept, so Requery can read it
    // again after a failure.
    if (!FillList(list, std::move(items), sql)) {
        list->Requery();
        return false;
    }
    SetListCaption(node->GetTitle());
    return true;
}

// Selects for m_pCurrentNode, not for an argument, so the node must be set before the call, as
// ShowViewByItems does.
bool CCollectDoc::ShowRecordList(int listKind) {
    IListView* list = m_pOtherListView;
    if (!list || !list->HasListWindow())
        return false;
    const RecordList* recordList = nullptr;
    for (const RecordList& candidate : kRecordLists)
        if (candidate.listKind == listKind)
            recordList = &candidate;
    if (!recordList)
        return false;
    ui::WaitCursor wait;
    // The guard turns redrawing on again at every return, the one after a failed open included.
    ListRedrawOff redrawOff(recordList->suspendRedraw ? list : nullptr);
    std::unique_ptr<CDisplayRecord> recordset = recordList->create(DataFile().GetDatabase());
    long count = 0;
    // The statement is built inside the guarded call too, because BuildItemListSQL needs the
    // record set and may fail like the open.
    const bool opened = db::RunReported(DataFile(), [&] {
        const wxString sql = BuildItemListSQL(m_pCurrentNode, *recordset, true, nullptr, false, nullptr);
        OpenListRecordset(*recordset, sql);
        count = CountRows(*recordset);
    });
    if (!opened)
        return false;
    // An empty notebook list keeps no record set.
    if (count == 0 && listKind == 15)
        recordset.reset();
    // The record set can be null here, with a count of 0, for an empty notebook list; the view has
    // to accept that.
    list->ShowRecordset(std::move(recordset), count);
    if (count == 0)
        Publish(view_event::DetailsCleared{});
    return true;
}

bool CCollectDoc::ShowSavedQueryRows() {
    IListView* list = m_pOtherListView;
    if (!list || !list->HasListWindow())
        return false;
    ui::WaitCursor wait;
    // The rows are the data file's query definitions by position; the record is never opened.
    auto queries = std::make_unique<CQueryDisplaySet>(DataFile().GetDatabase());
    long count = 0;
    // CountRows needs an opened set, so the count is taken from the query definitions instead.
    if (!db::RunReported(DataFile(), [&] { count = queries->CountQueryDefs(); }))
        return false;
    list->ShowRecordset(std::move(queries), count);
    if (count == 0)
        Publish(view_event::DetailsCleared{});
    return true;
}

// The title keeps the plain text; only the caption bar gets the user's name and the doubled
// ampersands.
void CCollectDoc::SetListCaption(const wxString& text) {
    m_strTitle = text;
    // While a user is logged in the caption names them.
    wxString caption = text;
    if (const wxString& user = Core().GetLoggedInUserName(); Core().IsLoginActive() && !user.empty())
        caption += " : " + user;
    // A single "&" would be taken as a mnemonic mark, so "Coins & Stamps" is passed as "Coins &&
    // Stamps". Done last, so that the user's name is covered too.
    caption.Replace("&", "&&");
    if (m_pWindows)
        m_pWindows->SetCaptionText(caption);
}

void CCollectDoc::NotifyLookupSetChanged(CDisplayRecord& recordset) {
    if (!IsViewByActive())
        return;
    struct Notice {
        bool matches;
        int hint;
    };
    // The casts test the record's class at run time. A set of a class not listed, such as
    // CCategoriesSet, matches nothing and nothing is broadcast.
    const Notice notices[] = {
        {dynamic_cast<CDealersSet*>(&recordset) != nullptr, view_hint::kDealerAdded},
        {dynamic_cast<CCustomersSet*>(&recordset) != nullptr, view_hint::kCustomerAdded},
        {dynamic_cast<CSetsSet*>(&recordset) != nullptr, view_hint::kSetAdded},
        {dynamic_cast<CInsurersSet*>(&recordset) != nullptr, view_hint::kInsurerAdded},
        {dynamic_cast<CEmployeesSet*>(&recordset) != nullptr, view_hint::kBeneficiariesChanged},
        {dynamic_cast<CVehicleSet*>(&recordset) != nullptr, view_hint::kVehiclesChanged},
        {dynamic_cast<CManufacturersSet*>(&recordset) != nullptr, view_hint::kManufacturerAdded},
    };
    for (const Notice& notice : notices)
        if (notice.matches)
            UpdateAllViews(notice.hint, &recordset);
}

// The record belongs to the view's row cache, which ClearRowCache deletes, so the pointer must not
// be kept across a list fill.
CDisplayRecord* CCollectDoc::GetSelectedRowRecord() {
    return m_pActiveListView ? m_pActiveListView->GetSelectedRecord() : nullptr;
}
