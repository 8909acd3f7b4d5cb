// The list view's selection, its current row and its side of the document's view broadcast.
#include "document/app/CollectApp.h"
#include "document/doc/CmdUI.h"
#include "document/doc/CollectDoc.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/ui/UserInterface.h"
#include "windows/lists/RecordsetPositionKeeper.h"
#include "windows/lists/TesselListView.h"
#include "domain/navigation/LocationNodes.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <wx/frame.h>
#include <wx/statusbr.h>

void CTesselListView::OnItemStateChanged(wxListEvent& event) {
    event.Skip();
    // The control tells focus and selection apart; the broadcast waits until both have settled,
    // and changes the view makes itself broadcast on their own.
    if (m_bChangingSelection)
        return;
    // The user's own choice wins over the record a sort was to select again.
    m_nKeepIdAfterKeys = -1;
    // One click can raise several focus and selection events, each queuing a call. The first call
    // to run sees the settled state and broadcasts; the later ones find the row unchanged and
    // return.
    CallAfter([this] { NotifyCurrentRow(); });
}

// Turns the control's state into one current row, the focused row if it is also selected and
// otherwise -1, and broadcasts only when that differs from m_nCurrentRow.
void CTesselListView::NotifyCurrentRow() {
    long row = GetFocusedItem();
    if (row >= 0 && !IsSelected(row))
        row = -1;
    if (row == m_nCurrentRow)
        return;
    CDisplayRecord* record = row >= 0 ? GetSelectedRecord() : nullptr;
    if (row < 0) {
        m_nCurrentRow = -1;
        m_rowCache.Pin(-1);
        m_document.Publish(view_event::DetailsCleared{});
        // Told after the broadcast, since this may delete a record kept aside that the other views
        // held until they were cleared.
        m_rowCache.SetShown(nullptr);
        return;
    }
    // Only the shown record keeps its pictures in memory.
    if (m_nCurrentRow >= 0)
        if (CDisplayRecord* previous = m_rowCache.Get(m_nCurrentRow); previous && previous != record)
            previous->ReleaseImages();
    // Set before the broadcast, so that a call coming back here for the same row meanwhile returns
    // at once.
    m_nCurrentRow = row;
    // The broadcast record stays in the cache while the other views show it.
    m_rowCache.Pin(row);
    if (record)
        record->m_nStoredKey = record->GetID();
    m_document.Publish(view_event::RecordShown{record});
    // The record shown before stays alive until the views have this one (a null record
    // changes nothing they show).
    if (record)
        m_rowCache.SetShown(record);
}

// Selects and focuses one row without deselecting others, and ignores a row out of range. The flag
// silences OnItemStateChanged, so the broadcast is made directly and is done before this returns.
void CTesselListView::SelectRow(long row) {
    if (row < 0 || row >= GetItemCount())
        return;
    m_bChangingSelection = true;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_bChangingSelection = false;
    NotifyCurrentRow();
    EnsureVisible(row);
}

// Looks the ID up in the recordset and uses the zero-based position found as the row number: a
// record found at position 7 selects row 7. The recordset stays on a record that is found and goes
// back to its earlier position when there is no match.
bool CTesselListView::SelectRecordById(long id, bool clearOld) {
    if (!m_pRecordSet || GetItemCount() == 0 || id == -1 || GetQueryDefRows())
        return false;
    FinishReadingKeys();
    long row = -1;
    {
        ListRedrawOff redrawOff(this);
        const wxString criterion = m_pRecordSet->GetColumnName(-1) + wxString::Format(" = %ld", id);
        db::RunReported(m_document.GetApp(), [&] {
            // A negative position means there was no current record, so there is nothing to go
            // back to.
            const long position = m_pRecordSet->GetAbsolutePosition();
            m_pRecordSet->MoveFirst();
            if (m_pRecordSet->FindFirst(criterion))
                row = m_pRecordSet->GetAbsolutePosition();
            else if (position >= 0)
                m_pRecordSet->SetAbsolutePosition(position);
        });
    }
    if (row < 0)
        return false;
    // DeselectAll also resets m_nCurrentRow, so SelectRow broadcasts again even if the same row is
    // found. Without clearOld, finding the current row again broadcasts nothing.
    if (clearOld)
        DeselectAll();
    SelectRow(row);
    return true;
}

// Clears the selection, the focus and the current row without a broadcast: the other views go on
// showing their record, which the row cache still keeps for them. A caller that wants them emptied
// has to publish that itself.
void CTesselListView::DeselectAll() {
    m_bChangingSelection = true;
    if (GetItemCount() > 0) {
        // Item -1 stands for all rows. The focus belongs to a single row, so it is taken off
        // separately below.
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        const long focused = GetFocusedItem();
        if (focused >= 0)
            SetItemState(focused, 0, wxLIST_STATE_FOCUSED);
    }
    m_bChangingSelection = false;
    m_nCurrentRow = -1;
    m_rowCache.Pin(-1);
}

void CTesselListView::SelectAll() {
    // Every row, not only the first screen's while the rest of the keys is being read.
    FinishReadingKeys();
    if (GetItemCount() == 0)
        return;
    // Neither the focus nor m_nCurrentRow changes here, and the events are silenced, so the other
    // views keep the record they show.
    m_bChangingSelection = true;
    SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_bChangingSelection = false;
}

// Searches downwards from each row found, starting before row 0, so the rows come in ascending
// order. Callers rely on this when they take the front as the topmost selected row and the back as
// the lowest.
std::vector<long> CTesselListView::GetSelectedRows() const {
    std::vector<long> rows;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

long CTesselListView::GetLastSelectedRow() const {
    const std::vector<long> rows = GetSelectedRows();
    return rows.empty() ? -1 : rows.back();
}

// Appends to `ids` without clearing it. An excludedId of 0 excludes nothing; with records 4, 7 and
// 9 selected, an excludedId of 7 adds 4 and 9.
void CTesselListView::GetSelectedIds(std::vector<long>& ids, long excludedId) {
    // Saved-query rows have no record IDs.
    if (!m_pRecordSet || GetQueryDefRows())
        return;
    ui::WaitCursor wait;
    ListRedrawOff redrawOff(this);
    // The loop below moves the list's own recordset from row to row, so the keeper has to exist
    // before the first move.
    RecordsetPositionKeeper keeper(m_pRecordSet.get());
    db::RunReported(m_document.GetApp(), [&] {
        for (long row : GetSelectedRows()) {
            m_pRecordSet->SetAbsolutePosition(row);
            const long id = m_pRecordSet->GetID();
            if (excludedId == 0 || id != excludedId)
                ids.push_back(id);
        }
    });
}

std::vector<long> CTesselListView::GetSelectedItemIds() {
    std::vector<long> ids;
    GetSelectedIds(ids, 0);
    return ids;
}

wxString CTesselListView::GetSelectedIdText(long excludedId) {
    std::vector<long> ids;
    GetSelectedIds(ids, excludedId);
    return items::JoinIdList(ids);
}

bool CTesselListView::IsIdSelected(long id) {
    if (!m_pRecordSet || GetQueryDefRows())
        return false;
    RecordsetPositionKeeper keeper(m_pRecordSet.get());
    bool found = false;
    db::RunReported(m_document.GetApp(), [&] {
        for (long row : GetSelectedRows()) {
            m_pRecordSet->SetAbsolutePosition(row);
            if (m_pRecordSet->GetID() == id) {
                found = true;
                // Leaves only the lambda and so ends the search at the first match; `found`
                // carries the answer out.
                return;
            }
        }
    });
    return found;
}

// For another list kind the array is left as it came, not emptied. Rows without an item record are
// passed over, so there can be fewer numbers than selected rows.
void CTesselListView::GetSelectedAssetNumbers(wxArrayString& assetNumbers) {
    if (m_nListKind != 0)
        return;
    assetNumbers.clear();
    for (long row : GetSelectedRows())
        if (auto* item = dynamic_cast<CItemsSet*>(GetRowRecord(row)))
            assetNumbers.push_back(item->m_AssetNum);
}

// Moves the recordset to the topmost selected row and leaves it there for the caller, which is why
// no position keeper is used here.
bool CTesselListView::PositionOnFirstSelected() {
    const std::vector<long> rows = GetSelectedRows();
    if (rows.empty() || !m_pRecordSet || GetQueryDefRows())
        return false;
    return db::RunReported(m_document.GetApp(), [&] { m_pRecordSet->SetAbsolutePosition(rows.front()); });
}

// Drops the record's cached icon and repaints. An id of -1 means the record the recordset stands
// on. The row repainted is the first selected one, whichever id is given.
void CTesselListView::RefreshRecordRow(long id) {
    std::map<long, int>& icons = GetIconCache();
    if (id != -1) {
        icons.erase(id);
    } else if (m_pRecordSet && m_pRecordSet->IsOpen()) {
        // If the ID can't be read, the icon entry stays and the row is still repainted.
        try {
            icons.erase(m_pRecordSet->GetID());
        } catch (const CDaoException&) {
        }
    }
    const std::vector<long> rows = GetSelectedRows();
    if (!rows.empty()) {
        RefreshItem(rows.front());
        Update();
    }
}

void CTesselListView::RefreshSelectedRecordRow() {
    CDisplayRecord* record = GetSelectedRecord();
    if (!record)
        return;
    // RefreshRecordRow drops only the cached icon, so the record's pictures are released here
    // first.
    record->ReleaseImages();
    RefreshRecordRow(record->GetID());
}

void CTesselListView::OnViewEvent(const ViewEvent& event) {
    if (std::holds_alternative<view_event::DeletedItemsEmptied>(event)) {
        // The list is read again only while the deleted items location is the selected node; for a
        // node of another type the cast gives null and nothing happens.
        auto* location = dynamic_cast<CLocation*>(m_document.GetApp().GetSelectedNode());
        if (location && location->IsDeletedItemsLocation()) {
            m_document.Publish(view_event::DetailsCleared{});
            RequeryRecordset();
        }
    } else if (std::holds_alternative<view_event::CurrentRecordChanged>(event)) {
        RefreshSelectedRows();
        Refresh();
        Update();
    }
}

// Brings the given rows up to date after their records changed. With rows 3, 8 and 12 and row 8
// pinned, 3 and 12 are forgotten, while 8 is updated in place and broadcast. A recordset that
// isn't a CItemsSet gets only the repaint.
void CTesselListView::RefreshChangedRows(const std::vector<long>& rows) {
    const long pinned = m_rowCache.GetPinned();
    CDisplayRecord* shown = nullptr;
    auto* items = dynamic_cast<CItemsSet*>(m_pRecordSet.get());
    if (items)
        db::RunReported(m_document.GetApp(), [&] {
            RecordsetPositionKeeper keep(items);
            for (long row : rows) {
                // Read again from the data file when the row is painted next.
                m_shownRows.Forget(row);
                if (row != pinned) {
                    m_rowCache.Forget(row);
                    continue;
                }
                // The current row's record is the one the other views show: it takes the new
                // values in place and is shown again.
                if (auto* record = dynamic_cast<CItemsSet*>(m_rowCache.Get(row))) {
                    items->SetAbsolutePosition(row);
                    record->CopyFrom(*items);
                    shown = record;
                }
            }
        });
    Refresh();
    Update();
    if (shown) {
        // Published directly because NotifyCurrentRow would return at once: the current row is the
        // same and only its values are new.
        m_document.Publish(view_event::RecordShown{shown});
        m_rowCache.SetShown(shown);
    }
}

// ---- Type-ahead ----

namespace {
// A pause longer than this starts a new type-ahead text.
constexpr long kTypeAheadPauseMs = 1000;
} // namespace

void CTesselListView::OnTypeAheadChar(wxKeyEvent& event) {
    const wxChar typed = event.GetUnicodeKey();
    // HasModifiers doesn't count Shift, so capitals still reach the search. Keys that are skipped
    // go on to the control's own handling.
    if (m_nListKind != 0 || typed == WXK_NONE || typed < ' ' || event.HasModifiers()) {
        event.Skip();
        return;
    }
    const wxLongLong now = wxGetLocalTimeMillis();
    // The pause is measured from the last key, not the first: keys at 0, 600 and 1500 ms form one
    // text, and a fourth at 2600 ms, 1100 ms later, starts a new one.
    if (now - m_lastTypeAheadAt > kTypeAheadPauseMs)
        m_typeAhead.clear();
    m_lastTypeAheadAt = now;
    m_typeAhead += typed;
    OnFindItem(m_typeAhead);
}

// Selects the record whose asset number equals the whole text and answers its row, or -1. A part
// of a number finds nothing, so while typing the selection moves only when the text so far is a
// complete number.
long CTesselListView::OnFindItem(const wxString& text) {
    if (m_nListKind != 0 || !m_pRecordSet)
        return -1;
    // The row found may lie past the first screen.
    FinishReadingKeys();
    if (auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(this)); frame && frame->GetStatusBar()) {
        frame->SetStatusText(text, 0);
        frame->GetStatusBar()->Update();
    }
    wxString quoted = text;
    // Doubling keeps an apostrophe inside the quoted value: O'Neil becomes 'O''Neil'.
    quoted.Replace("'", "''");
    const wxString criteria = "[AssetNum] = '" + quoted + "'";
    long found = -1;
    try {
        const long before = m_pRecordSet->GetAbsolutePosition();
        // Searches on from the current record and then from the start, so repeating a text steps
        // through records that share a number and wraps round.
        if (m_pRecordSet->FindNext(criteria) || m_pRecordSet->FindFirst(criteria)) {
            found = m_pRecordSet->GetAbsolutePosition();
            DeselectAll();
            SelectRow(found);
        } else if (before >= 0) {
            m_pRecordSet->SetAbsolutePosition(before);
        }
    } catch (const CDaoException& e) {
        e.ReportError();
        // The error may come after `found` was set, so it is reset to make every failure answer
        // -1.
        found = -1;
    } catch (const std::bad_alloc&) {
        db::ReportOutOfMemory();
        found = -1;
    }
    return found;
}
