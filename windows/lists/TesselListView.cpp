// The list view base: the record set, the row cache and the owner data of the control.
#include "windows/lists/TesselListView.h"

#include "data/datafile/ReportedOperations.h"
#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/ScreenReaders.h"
#include "records/items/ItemsSet.h"
#include "records/pictures/RecordImage.h"
#include "windows/lists/ListColumnControl.h"
#include "windows/lists/ListHeaderPainter.h"
#include "windows/lists/ListPaintedCells.h"
#include "windows/lists/ListRowPainter.h"
#include "windows/lists/MyHeaderCtrl.h"

#include <wx/bitmap.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <utility>

namespace {

constexpr int kItemIconGroup = 0;
// The event of a key list read in the background; its number names the read.
constexpr int kKeysReadEventId = 1;
constexpr int kQueryListKind = 5;

// The kinds whose icons follow the item rule (thumbnail of picture 1, display mode).
bool TakesItemIcons(int listKind) {
    return listKind == 0 || listKind == 7 || listKind == 8 || listKind == 17;
}

// The kinds that share the item icon cache.
bool SharesItemIconCache(int listKind) {
    switch (listKind) {
    case 0: case 7: case 8: case 11: case 12: case 13: case 16: case 17:
        return true;
    default:
        return false;
    }
}

// The default picture at index 0 of every icon image list: a framed light square.
wxBitmap DefaultIcon() {
    wxImage image(CTesselListView::kIconSize, CTesselListView::kIconSize);
    image.SetRGB(wxRect(0, 0, CTesselListView::kIconSize, CTesselListView::kIconSize), 0xA0, 0xA0, 0xA0);
    image.SetRGB(wxRect(2, 2, CTesselListView::kIconSize - 4, CTesselListView::kIconSize - 4), 0xF0, 0xF0, 0xF0);
    return wxBitmap(image);
}

std::unique_ptr<wxImageList> NewIconList() {
    auto list = std::make_unique<wxImageList>(CTesselListView::kIconSize, CTesselListView::kIconSize, false, 10);
    list->Add(DefaultIcon());
    return list;
}

} // namespace

bool CTesselListView::IsItemKind(int listKind) {
    switch (listKind) {
    case 0: case 7: case 8: case 12: case 13: case 16: case 17:
        return true;
    default:
        return false;
    }
}

namespace {

// Files dropped on a list: their names in the order of the drop go to the list.
class ListFileDrop : public wxFileDropTarget {
public:
    explicit ListFileDrop(CTesselListView& list) : m_list(list) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
        std::vector<wxString> files;
        for (const wxString& name : names)
            if (!name.empty())
                files.push_back(name);
        return m_list.DropFiles(files);
    }

private:
    CTesselListView& m_list;
};

} // namespace

CTesselListView::CTesselListView(wxWindow* parent, CCollectDoc& document, int listKind, wxWindowID id)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL),
      m_nListKind(listKind), m_document(document),
      m_pColumnControl(std::make_unique<CListColumnControl>(*this)),
      m_pHeaderCtrl(std::make_unique<CMyHeaderCtrl>()),
      m_pPaintedCells(std::make_unique<CListPaintedCells>(*this)),
      m_pRowPainter(std::make_unique<CListRowPainter>(
          *this,
          CListRowPainter::Cells{[this](long row, long column) { return OnGetItemText(row, column); },
                                 [this](long row, long column) { return OnGetItemColumnImage(row, column); },
                                 [this](long row) { return OnGetItemAttr(row); },
                                 [this](long column) { return m_pPaintedCells->FitsColumn(column); }})),
      m_pHeaderPainter(std::make_unique<CListHeaderPainter>(*this)) {
    Bind(wxEVT_LIST_CACHE_HINT, &CTesselListView::OnCacheHint, this);
    Bind(wxEVT_CONTEXT_MENU, &CTesselListView::OnContextMenu, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &CTesselListView::OnBeginDrag, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CTesselListView::OnActivated, this);
    // A heading dragged to another place moves its column; a heading clicked sorts by it.
    m_pHeaderCtrl->SetOwner([this](int source, int target) { MoveColumn(source, target); },
                            [this](int column) {
                                ui::WaitCursor wait;
                                SortByColumn(column, true, true);
                            });
    m_pHeaderCtrl->Attach(*this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &CTesselListView::OnItemStateChanged, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &CTesselListView::OnItemStateChanged, this);
    Bind(wxEVT_LIST_ITEM_FOCUSED, &CTesselListView::OnItemStateChanged, this);
    Bind(wxEVT_LIST_COL_CLICK, &CTesselListView::OnColumnClick, this);
    Bind(wxEVT_LIST_COL_END_DRAG, &CTesselListView::OnColumnEndDrag, this);
    Bind(wxEVT_CHAR, &CTesselListView::OnTypeAheadChar, this);
    Bind(wxEVT_KEY_DOWN, &CTesselListView::OnNavigationKey, this);
    Bind(wxEVT_THREAD, &CTesselListView::OnKeysRead, this, kKeysReadEventId);
    SetDropTarget(new ListFileDrop(*this));
    if (m_document.GetApp().GetThumbnailMode(m_nListKind) == 1)
        CreateThumbnailImageLists();
    m_document.AddView(this);
    ui::ExposeListToReaders(*this);
}

CTesselListView::~CTesselListView() {
    // The control clears its rows while the window itself is destroyed, after this part of the
    // object is gone; its selection events must not reach this view's handler then.
    Unbind(wxEVT_LIST_ITEM_SELECTED, &CTesselListView::OnItemStateChanged, this);
    Unbind(wxEVT_LIST_ITEM_DESELECTED, &CTesselListView::OnItemStateChanged, this);
    Unbind(wxEVT_LIST_ITEM_FOCUSED, &CTesselListView::OnItemStateChanged, this);
    // Nor may a screen reader ask this view for the texts of its rows.
    ui::HideFromReaders(*this);
    // The row window drops its handlers before it goes, with the rest of this control.
    m_pPaintedCells->Detach();
    m_pRowPainter->Detach();
    m_pHeaderPainter->Detach();
    // The document must never reach a view that is gone, nor the other views a record that
    // went with it.
    m_document.RemoveView(this);
    if (m_rowCache.GetShown())
        m_document.Publish(view_event::DetailsCleared{});
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    ReleaseRecordset();
}

// ---- The record set ----

void CTesselListView::AttachRecordset(std::unique_ptr<CDisplayRecord> recordset) {
    if (m_pRecordSet && m_pRecordSet->IsOpen()) {
        try {
            m_pRecordSet->Close();
        } catch (const CDaoException&) {
            // The set is deleted either way.
        }
    }
    m_pRecordSet = std::move(recordset);
    // The copy the shown texts are read through belongs to the old set's data file.
    m_pShownRowCopy.reset();
    m_bReadingKeys = false;
    // A record kept for the end of an earlier set's key read is not this set's to select.
    m_nKeepIdAfterKeys = -1;
    // The saved-query list has no statement of its own.
    if (m_pRecordSet && !GetQueryDefRows())
        m_strStoredSQL = m_pRecordSet->GetSQL();
}

void CTesselListView::ReleaseRecordset() {
    AttachRecordset(nullptr);
    m_nCurrentRow = -1;
}

void CTesselListView::OnRecordsetReleased() {
    ClearRowCache();
    ReleaseRecordset();
    EmptyList();
}

void CTesselListView::EmptyList() {
    m_nCurrentRow = -1;
    m_rowCache.Pin(-1);
    SetItemCount(0);
    Refresh();
}

void CTesselListView::SetVirtualCount(long count) {
    SetItemCount(count);
    ui::ReaderRowsChanged(*this);
}

void CTesselListView::ClearRowCache() {
    m_rowCache.Pin(-1);
    m_rowCache.Clear();
    m_shownRows.Clear();
}

void CTesselListView::ForgetRow(long row) {
    m_rowCache.Forget(row);
    m_shownRows.Forget(row);
}

void CTesselListView::ShowRecordset(std::unique_ptr<CDisplayRecord> recordset, long rowCount) {
    m_nCurrentRow = -1;
    ClearRowCache();
    AttachRecordset(std::move(recordset));
    // A set opened with its first rows first: the count is theirs until the rest is read.
    m_bReadingKeys = m_pRecordSet && m_pRecordSet->IsOpen() && m_pRecordSet->IsReadingKeys();
    SetVirtualCount(m_pRecordSet ? rowCount : 0);
    DeselectAll();
    Refresh();
    Update();
    if (m_pRecordSet && rowCount > 0)
        SelectRow(0);
}

long CTesselListView::ReopenWith(const wxString& sql) {
    if (m_pRecordSet->IsOpen())
        m_pRecordSet->Close();
    m_bReadingKeys = false;
    CCollectDoc::OpenListRecordset(*m_pRecordSet, sql);
    m_bReadingKeys = m_pRecordSet->IsReadingKeys();
    return CCollectDoc::CountRows(*m_pRecordSet);
}

void CTesselListView::ReadNextKeysInBackground() {
    // The rows of a new order are the rows listed now: a short list is read at once.
    if (!m_bReadingKeys && GetItemCount() <= FirstKeysToRead())
        return;
    AskForKeysInBackground(*m_pRecordSet);
}

void CTesselListView::ReadFirstRowsFirst(CDisplayRecord& recordset) {
    if (IsItemKind(m_nListKind))
        AskForKeysInBackground(recordset);
}

long CTesselListView::FirstKeysToRead() const {
    // The first screen and a row more, so that a screen of rows is there whatever the scroll.
    return std::max(40, GetCountPerPage() + 1);
}

void CTesselListView::AskForKeysInBackground(CDisplayRecord& recordset) {
    const long read = ++m_nKeyRead;
    recordset.ReadKeysInBackground(FirstKeysToRead(), [this, read] {
        auto* event = new wxThreadEvent(wxEVT_THREAD, kKeysReadEventId);
        event->SetExtraLong(read);
        wxQueueEvent(this, event);
    });
}

void CTesselListView::OnKeysRead(wxThreadEvent& event) {
    if (event.GetExtraLong() == m_nKeyRead && m_bReadingKeys)
        TakeReadKeys(false);
}

void CTesselListView::FinishReadingKeys() {
    if (!m_bReadingKeys)
        return;
    ui::WaitCursor wait;
    TakeReadKeys(true);
}

void CTesselListView::TakeReadKeys(bool waited) {
    m_bReadingKeys = false;
    if (!m_pRecordSet || !m_pRecordSet->IsOpen())
        return;
    // The items selected among the first rows, by key: they may stand elsewhere in the whole list.
    const int64_t focusedKey = m_pRecordSet->HeldKeyAt(GetFocusedItem());
    std::vector<int64_t> selectedKeys;
    for (long row : GetSelectedRows())
        selectedKeys.push_back(m_pRecordSet->HeldKeyAt(row));
    bool moved = false;
    if (!db::RunReported(m_document.GetApp(), [&] { moved = m_pRecordSet->FinishReadingKeys(); }))
        return;
    const long count = m_pRecordSet->GetKeyCount();
    const bool counted = count != GetItemCount();
    if (moved) {
        // Rows of the first screen that another statement changed meanwhile stand elsewhere now.
        ClearRowCache();
        SetVirtualCount(count);
        SelectKeptKeys(selectedKeys, focusedKey);
        Refresh();
    } else if (counted) {
        // The rows shown stay as painted; the control sets its scroll range for the new count
        // when it is next idle.
        SetVirtualCount(count);
    }
    // After a wait the scroll range follows the count at once, so that the move that waited for
    // these rows can bring the one it lands on into sight.
    if (waited && (moved || counted))
        Update();
    if (const long id = std::exchange(m_nKeepIdAfterKeys, -1); id >= 0)
        SelectRecordById(id, true);
}

void CTesselListView::SelectKeptKeys(const std::vector<int64_t>& selectedKeys, int64_t focusedKey) {
    DeselectAll();
    m_bChangingSelection = true;
    for (int64_t key : selectedKeys)
        if (const long row = m_pRecordSet->FindHeldKey(key); row >= 0)
            SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (const long row = focusedKey >= 0 ? m_pRecordSet->FindHeldKey(focusedKey) : -1; row >= 0)
        SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    m_bChangingSelection = false;
    // The details follow the focused item to its new row, or are cleared when it went.
    ShowCurrentRowAnew();
}

void CTesselListView::OnNavigationKey(wxKeyEvent& event) {
    event.Skip();
    if (!m_bReadingKeys)
        return;
    // A move waits for the rest of the keys only when it may land past the first rows.
    const long focused = GetFocusedItem();
    long reach = 0;
    switch (event.GetKeyCode()) {
    case WXK_END:
    case WXK_NUMPAD_END:
        reach = GetItemCount();
        break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        reach = focused + std::max(1, GetCountPerPage());
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        reach = focused + 1;
        break;
    default:
        return;
    }
    if (reach >= GetItemCount())
        FinishReadingKeys();
}

bool CTesselListView::RequeryRecordset() {
    if (!HasListWindow())
        return false;
    ClearRowCache();
    m_nCurrentRow = -1;
    long count = 0;
    if (IQueryDefRows* queries = GetQueryDefRows()) {
        try {
            count = queries->CountQueryDefs();
        } catch (const CDaoException&) {
            count = 0;
        }
    } else if (m_pRecordSet) {
        // A failure here is not reported: the reporter itself requeries the list after every
        // error it showed, and the list then shows no rows.
        try {
            count = ReopenWith(m_strStoredSQL);
        } catch (const CDaoException&) {
            count = 0;
        } catch (const std::bad_alloc&) {
            count = 0;
        }
    }
    SetVirtualCount(count);
    if (count == 0)
        m_document.Publish(view_event::DetailsCleared{});
    Refresh();
    Update();
    return true;
}

bool CTesselListView::ReopenAdjustingCount(long delta) {
    m_nCurrentRow = -1;
    // The rows may stand in other places after the reopen: no cached row may answer for them.
    ClearRowCache();
    const long oldCount = GetItemCount();
    if (m_pRecordSet && !db::RunReported(m_document.GetApp(), [&] { ReopenWith(m_strStoredSQL); }))
        return false;
    SetVirtualCount(std::max(0L, oldCount + delta));
    Refresh();
    if (GetItemCount() == 0)
        m_document.Publish(view_event::DetailsCleared{});
    Update();
    return true;
}

bool CTesselListView::FetchRow(long row) {
    if (!m_pRecordSet || row < 0 || GetQueryDefRows())
        return false;
    try {
        m_pRecordSet->SetAbsolutePosition(row);
        if (std::unique_ptr<CDisplayRecord> record = CloneCurrentRow())
            m_rowCache.Put(row, std::move(record));
        // Rows fetched one by one outside a cache hint may not pile up either.
        if (m_rowCache.Size() > 2 * m_rowCache.Capacity())
            m_rowCache.TrimAround(row, row);
        return true;
    } catch (const CDaoException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

CDisplayRecord* CTesselListView::GetRowRecord(long row) {
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    if (CDisplayRecord* record = m_rowCache.Get(row))
        return record;
    FetchRow(row);
    return m_rowCache.Get(row);
}

bool CTesselListView::ReadShownRow(CListShownRows::Row& shown) {
    auto* items = dynamic_cast<CItemsSet*>(m_pRecordSet.get());
    if (auto* copy = dynamic_cast<CItemsSet*>(m_pShownRowCopy.get()); items && copy)
        copy->CopyFrom(*items);
    else
        m_pShownRowCopy = CloneCurrentRow();
    if (!m_pShownRowCopy)
        return false;
    shown.id = m_pShownRowCopy->GetID();
    shown.thumbnail = m_pImageList ? m_pShownRowCopy->GetThumbnailPath(1) : wxString();
    shown.texts.clear();
    shown.texts.reserve(m_columnFields.size());
    for (const int code : m_columnFields)
        if (code >= 0 && code != kImageColumnId)
            shown.texts.emplace_back(code, m_pShownRowCopy->GetFieldText(code));
    return true;
}

bool CTesselListView::HoldsShownRow(long row) const {
    // A row read before a column was added lacks that column's text and is read again.
    const CListShownRows::Row* shown = m_shownRows.Get(row);
    if (!shown)
        return false;
    for (const int code : m_columnFields)
        if (code >= 0 && code != kImageColumnId && !shown->TextOf(code))
            return false;
    return true;
}

const CListShownRows::Row* CTesselListView::GetShownRow(long row) {
    if (row < 0 || row >= GetItemCount() || !m_pRecordSet || GetQueryDefRows())
        return nullptr;
    if (HoldsShownRow(row))
        return m_shownRows.Get(row);
    try {
        m_pRecordSet->SetAbsolutePosition(row);
        CListShownRows::Row shown;
        if (!ReadShownRow(shown))
            return nullptr;
        m_shownRows.Put(row, std::move(shown));
        // Rows read one by one outside a cache hint may not pile up either.
        if (m_shownRows.Size() > 2 * m_shownRows.Capacity())
            m_shownRows.TrimAround(row, row);
    } catch (const CDaoException&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return m_shownRows.Get(row);
}

void CTesselListView::OnCacheHint(wxListEvent& event) {
    const long from = std::max(0L, event.GetCacheFrom());
    const long to = std::min(event.GetCacheTo(), static_cast<long>(GetItemCount()) - 1);
    // The saved-query rows are read cell by cell: they have no record set to step through.
    if (!m_pRecordSet || from > to || GetQueryDefRows())
        return;
    long first = from;
    while (first <= to && HoldsShownRow(first))
        ++first;
    try {
        // One positioning for the run, then one step per row.
        if (first <= to)
            m_pRecordSet->SetAbsolutePosition(first);
        for (long row = first; row <= to; ++row) {
            if (!HoldsShownRow(row)) {
                CListShownRows::Row shown;
                if (ReadShownRow(shown))
                    m_shownRows.Put(row, std::move(shown));
            }
            if (row < to)
                m_pRecordSet->MoveNext();
        }
    } catch (const CDaoException&) {
        // The rows not read show empty cells and are asked for again at the next paint.
    } catch (const std::bad_alloc&) {
    }
    m_shownRows.TrimAround(from, to);
    m_rowCache.TrimAround(from, to);
}

CDisplayRecord* CTesselListView::GetSelectedRecord() {
    const long row = GetFocusedItem();
    if (row < 0 || !IsSelected(row))
        return nullptr;
    // The saved-query list's one record stands for the query of the focused row.
    if (IQueryDefRows* queries = GetQueryDefRows()) {
        try {
            queries->TakeQueryDefAt(row);
        } catch (const CDaoException&) {
            return nullptr;
        }
        return m_pRecordSet.get();
    }
    return GetRowRecord(row);
}

long CTesselListView::FindRowOfId(long id) {
    FinishReadingKeys();
    long row = -1;
    const wxString criterion = m_pRecordSet->GetColumnName(-1) + wxString::Format(" = %ld", id);
    db::RunReported(m_document.GetApp(), [&] {
        m_pRecordSet->MoveFirst();
        if (m_pRecordSet->FindFirst(criterion))
            row = m_pRecordSet->GetAbsolutePosition();
    });
    return row;
}

void CTesselListView::RefreshSelectedRows() {
    if (!m_pRecordSet || GetQueryDefRows() || GetItemCount() == 0)
        return;
    // The selected records by ID: the change may have put them on other rows (the list's
    // order) or taken them out of the list.
    long currentId = -1;
    if (CDisplayRecord* record = GetSelectedRecord())
        currentId = record->GetID();
    const std::vector<long> ids = GetSelectedItemIds();
    const long currentRow = m_nCurrentRow;
    long count = 0;
    m_bReadingKeys = false;
    if (!db::RunReported(m_document.GetApp(), [&] {
            m_pRecordSet->Requery();
            count = CCollectDoc::CountRows(*m_pRecordSet);
        }))
        return;
    // Every cached row may stand for another record now; the shown one stays alive until the
    // views have its successor.
    ClearRowCache();
    SetVirtualCount(count);
    DeselectAll();
    if (count == 0) {
        m_document.Publish(view_event::DetailsCleared{});
        m_rowCache.SetShown(nullptr);
        Refresh();
        return;
    }
    m_bChangingSelection = true;
    for (long id : ids)
        if (id != currentId)
            if (const long row = FindRowOfId(id); row >= 0)
                SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_bChangingSelection = false;
    // The current record as stored now goes to the other views; one that left the list gives
    // its row to the record after it.
    long row = currentId != -1 ? FindRowOfId(currentId) : -1;
    if (row < 0)
        row = std::min(std::max(currentRow, 0L), count - 1);
    SelectRow(row);
    Refresh();
}

wxString CTesselListView::OnGetItemText(long item, long column) const {
    auto* self = const_cast<CTesselListView*>(this);
    // No cell reads the data file while it is being compacted or copied.
    if (!m_pRecordSet || m_document.GetApp().IsCompacting())
        return wxString();
    const int code = GetColumnFieldCode(static_cast<int>(column));
    if (code < 0 || code == kImageColumnId || !m_pPaintedCells->ColumnShown(column))
        return wxString();
    if (IQueryDefRows* queries = GetQueryDefRows()) {
        wxString text;
        try {
            queries->GetQueryDefColumnText(text, item, code);
        } catch (const CDaoException&) {
            text.clear(); // a definition deleted meanwhile shows an empty cell until the count follows
        }
        return m_pPaintedCells->CellText(column, text);
    }
    // A row held without this column's text (a column added since) is read again.
    const CListShownRows::Row* shown = m_shownRows.Get(item);
    const wxString* text = shown ? shown->TextOf(code) : nullptr;
    if (!text) {
        shown = self->GetShownRow(item);
        text = shown ? shown->TextOf(code) : nullptr;
    }
    return text ? m_pPaintedCells->CellText(column, *text) : wxString();
}

int CTesselListView::OnGetItemImage(long item) const {
    if (!m_pImageList || !m_pRecordSet)
        return -1;
    return const_cast<CTesselListView*>(this)->IconForRow(item);
}

int CTesselListView::OnGetItemColumnImage(long item, long column) const {
    return column == 0 ? OnGetItemImage(item) : -1;
}

// ---- Columns ----

int CTesselListView::GetColumnFieldCode(int column) const {
    if (column < 0 || column >= static_cast<int>(m_columnFields.size()))
        return -1;
    return m_columnFields[column];
}

void CTesselListView::SetupColumns(int listType) {
    m_nColumnsListType = listType;
    m_document.GetApp().GetHeaderMgr().SetupListColumns(listType, *m_pColumnControl, true);
}

void CTesselListView::OnColumnClick(wxListEvent& event) {
    ui::WaitCursor wait;
    SortByColumn(event.GetColumn(), true, true);
}

void CTesselListView::OnColumnEndDrag(wxListEvent& event) {
    event.Skip();
    const int kind = m_document.GetSelectedNodeKind();
    if (kind >= 0)
        m_document.GetApp().GetHeaderMgr().StoreColumnWidths(kind, *m_pColumnControl);
}

// ---- Icons ----

void CTesselListView::CreateThumbnailImageLists() {
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    m_pImageList = NewIconList();
    m_pQueryImageList = NewIconList();
    // Indices of the old lists mean nothing in the new ones; the rows read without icons are
    // read again with their thumbnails.
    m_iconCaches.clear();
    m_shownRows.Clear();
    SetImageList(m_pImageList.get(), wxIMAGE_LIST_SMALL);
}

void CTesselListView::RemoveThumbnails() {
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    m_pImageList.reset();
    m_pQueryImageList.reset();
    m_iconCaches.clear();
    Refresh();
}

wxImageList* CTesselListView::GetIconImageList() {
    return m_nListKind == kQueryListKind ? m_pQueryImageList.get() : m_pImageList.get();
}

std::map<long, int>& CTesselListView::GetIconCache() {
    return m_iconCaches[SharesItemIconCache(m_nListKind) ? kItemIconGroup : m_nListKind];
}

int CTesselListView::MakeThumbnailIcon(const wxString& picturePath) {
    wxImageList* list = GetIconImageList();
    if (!list || picturePath.empty() || !wxFileName::FileExists(picturePath))
        return -1;
    // A picture that cannot be read (or is refused) only goes without its icon.
    wxImage picture = imaging::LoadImageFile(picturePath);
    if (!picture.IsOk() || picture.GetHeight() == 0)
        return -1;
    const double ratio = static_cast<double>(picture.GetWidth()) / picture.GetHeight();
    int width = kIconSize;
    int height = kIconSize;
    if (ratio > 1)
        height = std::max(1, static_cast<int>(kIconSize / ratio));
    else
        width = std::max(1, static_cast<int>(kIconSize * ratio));
    picture.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    wxImage icon(kIconSize, kIconSize);
    icon.SetRGB(wxRect(0, 0, kIconSize, kIconSize), 0xFF, 0xFF, 0xFF);
    icon.Paste(picture, (kIconSize - width) / 2, (kIconSize - height) / 2);
    if (list->GetImageCount() > kIconCap) {
        // The list starts over with the default picture at index 0.
        list->RemoveAll();
        GetIconCache().clear();
        list->Add(DefaultIcon());
    }
    return list->Add(wxBitmap(icon));
}

int CTesselListView::IconForRow(long row) {
    const CListShownRows::Row* shown = m_shownRows.Get(row);
    if (!shown)
        return -1;
    const long id = shown->id;
    std::map<long, int>& cache = GetIconCache();
    if (const auto found = cache.find(id); found != cache.end())
        return found->second;
    // Icons are made from the thumbnail files, never by decoding the full pictures.
    const wxString& thumbnail = shown->thumbnail;
    int image = 0;
    if (TakesItemIcons(m_nListKind)) {
        const bool showPictures = m_document.GetApp().GetListDisplayMode(0) != 0;
        if (!thumbnail.empty() && showPictures)
            image = MakeThumbnailIcon(thumbnail);
    } else if (!thumbnail.empty() && wxFileName::FileExists(thumbnail)) {
        image = MakeThumbnailIcon(thumbnail);
    }
    cache[id] = image;
    return image;
}

// ---- Redrawing ----

void CTesselListView::SetRedraw(bool redraw) {
    if (!redraw) {
        if (m_nRedrawOff++ == 0)
            Freeze();
    } else if (m_nRedrawOff > 0 && --m_nRedrawOff == 0) {
        Thaw();
    }
}
