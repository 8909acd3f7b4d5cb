/*
 * Implements a list that takes on one of many record kinds, driven by two tables keyed by list
 * kind: one gives the columns, print sets and context menu, the other the record class for copying
 * a row. SetListKind drops the old record set before the new columns come in and stores the new
 * number last; the menu, totals, print columns and row copies then follow that number. Change
 * events for the current kind refill the list, a shown record may swap the columns, and events of
 * other types go to the base class.
 */
#include "windows/lists/OtherListView.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "domain/navigation/CoinCollObject.h"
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

#include <functional>

namespace {

constexpr int kItemMenu = 138, kRecordMenu = 374, kNotebookMenu = 462, kLocationsMenu = 465, kEmployeesMenu = 466,
              kCategoriesMenu = 616;

// The values stand in the order of KindInfo's fields: kind 5 has screen columns 27, no repaint,
// print fields 24, print columns 35 and the record menu. The entry for kind 0 must stay first,
// because GetKindInfo falls back on it for a number without an entry, such as 9.
const COtherListView::KindInfo kKinds[] = {
    {0, 3, false, 10, 33, kItemMenu},         {1, 22, false, 24, 22, kRecordMenu},
    {2, 20, false, 24, 20, kRecordMenu},      {3, 21, false, 24, 21, kRecordMenu},
    {4, 23, false, 24, 23, kRecordMenu},      {5, 27, false, 24, 35, kRecordMenu},
    {6, 28, false, 24, 31, kRecordMenu},      {7, 18, true, 10, 37, kRecordMenu},
    {8, 19, true, 10, 38, kRecordMenu},       {11, 25, true, 24, 0, kRecordMenu},
    {12, 40, true, 10, 43, kRecordMenu},      {13, 41, true, 10, 44, kRecordMenu},
    {14, 42, false, 45, 42, kEmployeesMenu},  {15, 46, false, 47, 46, kNotebookMenu},
    {16, 11, true, 10, 13, kRecordMenu},      {17, 48, true, 10, 0, kRecordMenu},
    {18, 49, false, 45, 49, kRecordMenu},     {19, 51, false, 24, 0, kLocationsMenu},
    {20, 52, false, 24, 0, kCategoriesMenu},
};

// The record class of a copied row of the lookup kinds (the item kinds copy items; the saved
// queries and the depreciation list have no row records of their own).
template <typename Set> std::unique_ptr<CDisplayRecord> CopyRow(CDaoDatabase* database, CDisplayRecord& source) {
    auto row = std::make_unique<Set>(database);
    row->CopyColumnValues(source);
    return row;
}
struct RowClass {
    int listKind;
    std::unique_ptr<CDisplayRecord> (*copy)(CDaoDatabase*, CDisplayRecord&);
};
// Kinds 5 and 11 have no entry, so CloneCurrentRow returns null for them and callers must expect
// that.
const RowClass kRowClasses[] = {
    {1, &CopyRow<CCustomersSet>},      {2, &CopyRow<CDealersSet>},      {3, &CopyRow<CManufacturersSet>},
    {4, &CopyRow<CInsurersSet>},       {6, &CopyRow<CSetsSet>},         {14, &CopyRow<CEmployeesSet>},
    {15, &CopyRow<CNotebookItemSet>},  {18, &CopyRow<CVehicleSet>},     {19, &CopyRow<CLocationTableSet>},
    {20, &CopyRow<CCategoriesSet>},
};

} // namespace

const COtherListView::KindInfo& COtherListView::GetKindInfo(int listKind) {
    for (const KindInfo& info : kKinds)
        if (info.listKind == listKind)
            return info;
    return kKinds[0];
}

COtherListView::COtherListView(wxWindow* parent, CCollectDoc& document) : CTesselListView(parent, document, 0) {
    SetListFontHeight(document.GetApp().GetFontHeight());
}

void COtherListView::SetListKind(int listKind) {
    if (listKind == GetListKind())
        return;
    // The row count stays as it was, but cells come out empty while no set is attached.
    ReleaseRecordset();
    const KindInfo& info = GetKindInfo(listKind);
    SetupColumns(info.screenListType);
    // Refresh only marks the window for painting, so the paint itself runs after the new kind is
    // stored below.
    if (info.repaintColumns)
        Refresh();
    m_nListKind = listKind;
}

void COtherListView::OnInitialUpdate() {
    GetDocument().SetOtherListView(this);
    SetupColumns(GetKindInfo(0).screenListType);
}

int COtherListView::GetColumnListType() const {
    return GetKindInfo(GetListKind()).printColumnSet;
}

std::unique_ptr<CDisplayRecord> COtherListView::CloneCurrentRow() {
    if (!m_pRecordSet)
        return nullptr;
    // The item kinds are settled first, as none of them is in the table searched below.
    if (IsItemKind(GetListKind()))
        return CloneItemRow();
    for (const RowClass& rowClass : kRowClasses)
        if (rowClass.listKind == GetListKind())
            return rowClass.copy(GetDocument().GetApp().GetDatabase(), *m_pRecordSet);
    return nullptr;
}

bool COtherListView::UpdateTotals() {
    // Only the item list of the tab has money totals; the record lists count their own rows.
    if (GetListKind() != 0) {
        ClearTotals();
        return true;
    }
    return SumItemTotals();
}

GlyphMenu* COtherListView::GetContextMenu() {
    m_menu.LoadCheckmarkBitmap(kCheckmarkBitmapId, kCheckmarkHighlightedBitmapId);
    if (!m_menu.LoadMenu(GetKindInfo(GetListKind()).contextMenuId))
        return nullptr;
    m_menu.SetCommandIcon(nullptr, 32773, 431);
    m_menu.SetCommandIcon(nullptr, 32777, 433);
    m_menu.SetCommandIcon(nullptr, 32776, 435);
    return &m_menu;
}

void COtherListView::ShowAddedRecord(CDisplayRecord* record) {
    // The new count is the old one plus one, 12 rows becoming 13. The record is then looked up by
    // ID, since the list's order decides which row it gets.
    ReopenAdjustingCount(1);
    if (record)
        SelectRecordById(record->GetID(), true);
}

void COtherListView::RefillShowing(CDisplayRecord* record) {
    CCollectDoc& document = GetDocument();
    // The refill comes before the selection, because it replaces the rows that the record is to be
    // found among.
    document.ShowViewByItems(document.GetSelection(NavigationTab::ViewBy));
    if (record)
        SelectRecordById(record->GetID(), true);
}

void COtherListView::OnViewEvent(const ViewEvent& event) {
    if (const auto* change = std::get_if<view_event::ListChanged>(&event)) {
        // A change to records of another kind leaves this list untouched.
        if (change->listKind != GetListKind())
            return;
        if (change->recordAdded)
            ShowAddedRecord(change->record);
        else
            RefillShowing(change->record);
        return;
    }
    if (!std::holds_alternative<view_event::RecordShown>(event)) {
        CTesselListView::OnViewEvent(event);
        return;
    }
    // An all-records node shows the columns of its own kind.
    const CCoinCollObject* node = GetDocument().GetApp().GetSelectedNode();
    // The node's kind serves here directly as a column list type, without going through kKinds,
    // and the list kind stays as it is. Columns change only when they differ from those shown and
    // the header manager has an array for that type.
    const int kind = node ? node->GetKind() : -1;
    if (node && node->GetID() == NODE_ID_ALL && kind != GetColumnsListType() &&
        GetDocument().GetApp().GetHeaderMgr().GetColumnArray(kind)) {
        SetupColumns(kind);
        Refresh();
    }
}
