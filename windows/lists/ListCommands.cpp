// The row commands of the list views: properties, sort, delete, duplicate and the audit mark.
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/ReportedOperations.h"
#include "windows/lists/ListColumnControl.h"
#include "windows/lists/TesselListView.h"
#include "domain/navigation/ItemCopyMaker.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/SelectionWalk.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoSelectionTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <algorithm>

namespace {

constexpr int kSeeChanges = 512; // dbSeeChanges

} // namespace

void CTesselListView::ExecuteAction(const wxString& sql) {
    items::RunTemporaryStatement(m_document.GetApp().GetDatabase(), sql, kSeeChanges);
}

bool CTesselListView::HasSeveralItemsEditor() const {
    return static_cast<bool>(m_services.severalItemsEditor);
}

bool CTesselListView::HasMoveItemsDialog() const {
    return static_cast<bool>(m_services.moveItemsDialog);
}

bool CTesselListView::CanEditSelection() const {
    const long selected = GetSelectedItemCount();
    return selected == 1 || (selected > 1 && IsItemKind(m_nListKind) && HasSeveralItemsEditor());
}

void CTesselListView::EditSelectedItems() {
    CCollectApp& app = m_document.GetApp();
    const SeveralItemsEditor editor = m_services.severalItemsEditor;
    if (!editor || !m_pRecordSet || !app.CanEditRecords())
        return;
    const std::vector<long> ids = GetSelectedItemIds();
    if (ids.size() < 2)
        return;
    long focusedId = -1;
    if (CDisplayRecord* record = GetSelectedRecord())
        focusedId = record->GetID();
    ListRedrawOff redraw(this);
    const wxString update = editor(*this, static_cast<long>(ids.size()));
    if (update.empty())
        return;
    // One statement, so every item gets every value or none does.
    const bool done = db::RunReported(app, [&] {
        const CDaoSelectionTable selected(app.GetDatabase(), ids);
        ExecuteAction(update + "WHERE [ID] IN " + selected.Subquery() + ";");
    });
    // Rows the change took out of the node leave the list; the others show their new values.
    RequeryRecordset();
    if (done && focusedId != -1)
        SelectRecordById(focusedId, true);
    m_document.Publish(view_event::CurrentRecordChanged{});
}

void CTesselListView::MoveSelectedItemsWithDialog() {
    const MoveItemsDialog dialog = m_services.moveItemsDialog;
    if (!dialog || GetSelectedItemCount() == 0)
        return;
    bool copy = true;
    if (dialog(*this, copy) && !copy) {
        ReopenAfterMove();
        ShowCurrentRowAnew();
    }
}

void CTesselListView::EditSelected() {
    CCollectApp& app = m_document.GetApp();
    if (!app.CanEditRecords() || !m_pRecordSet)
        return;
    const std::vector<long> rows = GetSelectedRows();
    if (rows.size() > 1 && IsItemKind(m_nListKind)) {
        EditSelectedItems();
        return;
    }
    if (rows.size() != 1)
        return;
    ui::WaitCursor wait;
    // A saved-query row is no position of a record set: the record takes the row's query.
    IQueryDefRows* queries = GetQueryDefRows();
    if (db::RunReported(app, [&] {
            if (queries)
                queries->TakeQueryDefAt(rows.front());
            else
                m_pRecordSet->SetAbsolutePosition(rows.front());
        }))
        m_pRecordSet->EditRecord(0, 0);
    if (queries)
        Refresh();
}

wxString CTesselListView::BuildSortedSQL() {
    return m_document.BuildItemListSQL(m_document.GetApp().GetSelectedNode(), *m_pRecordSet, true, nullptr, false,
                                       nullptr);
}

bool CTesselListView::SortByColumn(int column, bool toggle, bool keepSelection) {
    if (column < 0 || !m_pRecordSet)
        return false;
    // The saved-query list leaves its order to its record, which keeps the rows as they are.
    if (IQueryDefRows* queries = GetQueryDefRows()) {
        queries->CompareQueryDefRows(*this, column, toggle ? 0 : 1);
        return true;
    }
    long keepId = -1;
    if (keepSelection)
        if (CDisplayRecord* record = GetSelectedRecord())
            keepId = record->GetID();
    if (toggle)
        m_document.GetApp().GetHeaderMgr().SetSortColumn(*m_pColumnControl, m_document.GetSelectedNodeKind(), column);
    const wxString sql = BuildSortedSQL();
    long count = 0;
    m_nKeepIdAfterKeys = -1;
    // The item lists show the first screen of the new order at once.
    if (IsItemKind(m_nListKind))
        ReadNextKeysInBackground();
    // An asset-number order whose numbers overflow opens again in text order.
    if (!db::RunReported(m_document.GetApp(), [&] { count = ReopenWith(sql); })) {
        // A request the failed open did not take would go to the next, unrelated one.
        m_pRecordSet->TakeKeyReadRequest();
        return false;
    }
    m_nCurrentRow = -1;
    ClearRowCache();
    SetVirtualCount(count);
    Refresh();
    Update();
    if (!keepSelection || count == 0 || keepId < 0)
        return true;
    if (!m_bReadingKeys) {
        SelectRecordById(keepId, true);
        return true;
    }
    // The kept record is selected now when it is among the first rows, else once its row is known.
    DeselectAll();
    if (const long row = m_pRecordSet->FindHeldKey(keepId); row >= 0)
        SelectRow(row);
    else
        m_nKeepIdAfterKeys = keepId;
    return true;
}

bool CTesselListView::ApplySavedSort(bool keepSelection) {
    const CCoinCollObject* node = m_document.GetApp().GetSelectedNode();
    if (!node)
        return false;
    const int index = std::max(0, m_document.GetApp().GetHeaderMgr().GetSortColumnIndex(node->GetKind()));
    SortByColumn(index, false, keepSelection);
    return true;
}

bool CTesselListView::DeleteSelected(bool confirm) {
    CCollectApp& app = m_document.GetApp();
    // Every path to the delete asks the right, not only the menu's enabling.
    if (!app.CanDeleteRecords() || !m_pRecordSet)
        return false;
    const std::vector<long> rows = GetSelectedRows();
    if (rows.empty())
        return false;
    if (confirm && !app.ConfirmDelete(wxString::Format("%zu Items", rows.size())))
        return false;
    ClearRowCache();
    const long firstRow = rows.front();
    if (IQueryDefRows* queries = GetQueryDefRows())
        return DeleteSelectedQueries(*queries, firstRow);
    SetRedraw(false);
    bool done = db::RunReported(app, [&] {
        std::vector<long> ids;
        for (long row : rows) {
            m_pRecordSet->SetAbsolutePosition(row);
            const long id = m_pRecordSet->GetID();
            m_pRecordSet->m_nStoredKey = id;
            ids.push_back(id);
        }
        if (!IsItemKind(m_nListKind)) {
            m_pRecordSet->DeleteUnused(items::JoinIdList(ids));
            return;
        }
        const long deletedItems = app.GetDeletedItemsLocationID();
        const auto* location = dynamic_cast<const CLocation*>(app.GetSelectedNode());
        if (location && location->GetID() == deletedItems) {
            // Deleted for good: the items' notebook entries, attachments, depreciation rows
            // and picture files go with them, so that nothing is left without its item. The
            // rows go in one transaction; the files, which no rollback brings back, after it.
            const ItemIdList itemIds(ids.begin(), ids.end());
            const bool removed = db::ChangeInTransaction(app, app.GetDatabase(), [&] {
                if (!app.CItemApp::DeleteItemNotebookEntries(itemIds) ||
                    !app.CItemApp::DeleteItemAttachments(itemIds) ||
                    !app.CItemApp::DeleteItemDepreciationRows(itemIds))
                    return false;
                const CDaoSelectionTable selected(app.GetDatabase(), itemIds);
                ExecuteAction("DELETE * FROM [Assets]  WHERE [Assets].[ID] In " + selected.Subquery() + ";");
                return true;
            });
            if (removed)
                app.CItemApp::DeleteItemPictureFiles(itemIds);
        } else {
            const CDaoSelectionTable selected(app.GetDatabase(), ids);
            ExecuteAction(wxString::Format("UPDATE [Assets] SET [LocationID] = %ld", deletedItems) +
                          " WHERE [Assets].[ID] In " + selected.Subquery() + ";");
        }
    });
    if (done)
        done = db::RunReported(app, [&] {
            const long count = ReopenWith(m_strStoredSQL);
            m_nCurrentRow = -1;
            SetVirtualCount(count);
            if (count > 0) {
                DeselectAll();
                SelectRow(firstRow < count ? firstRow : count - 1);
            } else {
                m_document.Publish(view_event::DetailsCleared{});
            }
        });
    Refresh();
    SetRedraw(true);
    return done;
}

bool CTesselListView::DeleteSelectedQueries(IQueryDefRows& queries, long firstRow) {
    const bool done = db::RunReported(m_document.GetApp(), [&] { queries.DeleteSelectedQueryDefs(*this); });
    m_nCurrentRow = -1;
    // The rows after the deleted ones moved up: the row of the first one shows the next query.
    DeselectAll();
    const long count = GetItemCount();
    if (count > 0) {
        const long row = firstRow < count ? firstRow : count - 1;
        m_bChangingSelection = true;
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_bChangingSelection = false;
    }
    Refresh();
    if (count > 0)
        NotifyCurrentRow();
    else
        m_document.Publish(view_event::DetailsCleared{});
    return done;
}

bool CTesselListView::CanDuplicateSelected() const {
    return m_document.GetApp().CanAddRecords() && GetSelectedItemCount() > 0 && m_nListKind == 0;
}

void CTesselListView::DuplicateSelected() {
    CCollectApp& app = m_document.GetApp();
    if (!CanDuplicateSelected() || !m_pRecordSet)
        return;
    const std::vector<long> rows = GetSelectedRows();
    const long firstRow = rows.front();
    long lastCopy = 0;
    nav_walk::WalkSettings settings;
    settings.captionId = 5; // "Copying Records..."
    nav_walk::WalkSelectedItems(app, *this, settings, [&](long itemId, nav_walk::AfterCommit& afterCommit) {
        CItemsSet source(app.GetDatabase());
        if (!source.OpenByID(itemId))
            return false;
        const long copyId = nav_copy::CopyItem(
            app, source, true,
            [](CItemsSet& copy) {
                copy.m_SerialNumber.clear();
                copy.m_LastModified.SetStatus(COleDateTime::null);
                copy.m_LastModifiedBy.clear();
            },
            afterCommit);
        source.Close();
        if (copyId == 0)
            return false;
        lastCopy = copyId;
        return true;
    });
    db::RunReported(app, [&] {
        const long count = ReopenWith(m_strStoredSQL);
        m_nCurrentRow = -1;
        ClearRowCache();
        SetVirtualCount(count);
        DeselectAll();
        if (count > 0)
            SelectRow(firstRow < count ? firstRow : count - 1);
    });
    Refresh();
    if (lastCopy != 0)
        SelectRecordById(lastCopy, true);
}

void CTesselListView::MarkSelectedAudited() {
    CCollectApp& app = m_document.GetApp();
    if (!app.CanAudit() || !dynamic_cast<CItemsSet*>(GetSelectedRecord()))
        return;
    wxArrayString assetNumbers;
    for (long row : GetSelectedRows())
        if (auto* item = dynamic_cast<CItemsSet*>(GetRowRecord(row)))
            if (assetNumbers.Index(item->m_AssetNum) == wxNOT_FOUND)
                assetNumbers.push_back(item->m_AssetNum);
    if (!assetNumbers.empty())
        app.MarkItemsAudited(assetNumbers);
    Refresh();
    Update();
}

void CTesselListView::ShowCurrentRowAnew() {
    // The page still shows the record as it was before the rows were read again: the selected
    // row is shown fresh, and with no row selected the page is cleared rather than left as it was.
    m_nCurrentRow = -1;
    NotifyCurrentRow();
    if (m_nCurrentRow < 0)
        m_document.Publish(view_event::DetailsCleared{});
}

bool CTesselListView::ReopenAfterMove() {
    RequeryRecordset();
    return true;
}

std::unique_ptr<CDisplayRecord> CTesselListView::CloneItemRow() const {
    auto* items = dynamic_cast<CItemsSet*>(m_pRecordSet.get());
    if (!items)
        return nullptr;
    auto row = std::make_unique<CItemsSet>(m_document.GetApp().GetDatabase());
    row->CopyFrom(*items);
    return row;
}

bool CTesselListView::SumItemTotals() {
    auto* items = dynamic_cast<CItemsSet*>(m_pRecordSet.get());
    if (!items)
        return false;
    if (GetItemCount() == 0) {
        ClearTotals();
        return true;
    }
    Totals totals;
    totals.cost = COleCurrency(0, 0);
    totals.value = COleCurrency(0, 0);
    const bool summed = db::RunReported(m_document.GetApp(), [&] {
        const long position = items->GetAbsolutePosition();
        for (items->MoveFirst(); !items->IsEOF(); items->MoveNext()) {
            const long quantity = items->m_Quantity == AFX_DAO_LONG_PSEUDO_NULL ? 0 : items->m_Quantity;
            totals.itemCount += quantity;
            if (items->m_AmountPaid.GetStatus() == COleCurrency::valid)
                totals.cost = totals.cost + items->m_AmountPaid;
            if (items->m_CurrentValue.GetStatus() == COleCurrency::valid)
                totals.value = totals.value + items->m_CurrentValue * quantity;
        }
        if (position >= 0)
            items->SetAbsolutePosition(position);
    });
    if (summed)
        m_totals = totals;
    return summed;
}
