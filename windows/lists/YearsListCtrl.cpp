/*
 * Shows the result of a query as a virtual list over one shared record set cursor. LoadItems keeps
 * the statement without its ordering, opens the set and gives the control its row count;
 * SortByColumn reopens the set from that statement with a new ordering and ReselectById finds the
 * selected item again. Cell reads and record copies both move the cursor through MoveToRow, which
 * relies on m_nRow. Whatever else moves the cursor must leave m_nRow at -1.
 */
#include "windows/lists/YearsListCtrl.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "domain/columns/HeaderMgr.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemsSet.h"

namespace {

// The longest text a cell takes.
constexpr size_t kCellTextSize = 260;

} // namespace

CYearsListCtrl::CYearsListCtrl(CCollectApp& app) : m_app(app) {}

CYearsListCtrl::~CYearsListCtrl() {
    ResetRows();
}

bool CYearsListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    if (!CItemLst::Create(parent, id, pos, size, style))
        return false;
    Bind(wxEVT_LIST_COL_CLICK, &CYearsListCtrl::OnColumnClick, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CYearsListCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CYearsListCtrl::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CYearsListCtrl::OnScroll, this);
    return true;
}

void CYearsListCtrl::SetupColumns() {
    m_app.GetHeaderMgr().SetupListColumnsFirstN(kListType, *this, true, -1);
}

void CYearsListCtrl::ResetRows() {
    m_nRow = -1;
    // Without a native window there is no row count to clear, as before Create.
    if (GetHandle())
        SetItemCount(0);
}

int CYearsListCtrl::LoadItems(const wxString& statement) {
    ui::WaitCursor wait;
    ResetRows();
    Freeze();
    m_pRecordSet = std::make_unique<CItemsSet>(m_app.GetDatabase());
    m_strStoredSQL = statement;
    const wxString sql = statement + m_app.GetHeaderMgr().GetOrderByClause(kListType, nullptr) + ";";
    long count = 0;
    if (!db::RunReported(m_app, [&] {
            m_pRecordSet->Open(dbOpenDynaset, sql, dbSeeChanges);
            count = CCollectDoc::CountRows(*m_pRecordSet);
        })) {
        // With no set, cells read as empty, a selected record comes back as null and sorting does
        // nothing until the next load.
        m_pRecordSet.reset();
        count = 0;
    }
    SetItemCount(count);
    Refresh();
    Thaw();
    return 0;
}

// Needs an open set. With m_nRow at 10, row 12 moves the cursor by 2, row 9 by -1, and row 10 not
// at all, so the cells of one row share a single move. An unknown row or a cursor at the end has
// no usable starting point, so the row is then placed absolutely.
void CYearsListCtrl::MoveToRow(long row) const {
    if (m_nRow == -1 || m_pRecordSet->IsEOF())
        m_pRecordSet->SetAbsolutePosition(row);
    else if (row != m_nRow)
        m_pRecordSet->Move(row - m_nRow);
    // Reached only when the move did not throw; callers that catch the exception set -1, because
    // the cursor's place is then uncertain.
    m_nRow = row;
}

wxString CYearsListCtrl::OnGetItemText(long item, long column) const {
    if (!m_pRecordSet || !m_pRecordSet->IsOpen() || item >= wxListCtrl::GetItemCount())
        return wxString();
    try {
        MoveToRow(item);
        const wxString field = m_app.GetHeaderMgr().GetFieldNameAt(kListType, static_cast<int>(column));
        if (field.empty())
            return wxString();
        wxString text;
        CCollectApp::VariantToDisplayText(text, kCellTextSize, m_pRecordSet->GetFieldValue(field));
        return text;
    } catch (const CDaoException&) {
        // The cell stays empty; the next cell positions the set afresh.
        m_nRow = -1;
        return wxString();
    }
}

std::unique_ptr<CItemsSet> CYearsListCtrl::GetSelectedRowRecord() {
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || !m_pRecordSet || !m_pRecordSet->IsOpen())
        return nullptr;
    auto copy = std::make_unique<CItemsSet>(m_app.GetDatabase());
    try {
        MoveToRow(row);
        copy->CopyFrom(*m_pRecordSet);
    } catch (const CDaoException&) {
        m_nRow = -1;
        return nullptr;
    }
    return copy;
}

void CYearsListCtrl::SortByColumn(int column) {
    if (!m_pRecordSet)
        return;
    ui::WaitCursor wait;
    long keepId = -1;
    // The id is read before the set is reopened, since the new order changes row numbers but not
    // ids. -1 means nothing was selected.
    if (std::unique_ptr<CItemsSet> selected = GetSelectedRowRecord())
        keepId = selected->GetID();
    CHeaderMgr& headers = m_app.GetHeaderMgr();
    headers.SetSortColumnByIndex(*this, kListType, column);
    const wxString sql = m_strStoredSQL + headers.GetOrderByClause(kListType, m_pRecordSet.get()) + ";";
    long count = 0;
    if (!db::RunReported(m_app, [&] {
            if (m_pRecordSet->IsOpen())
                m_pRecordSet->Close();
            m_pRecordSet->Open(dbOpenDynaset, sql, 0);
            count = CCollectDoc::CountRows(*m_pRecordSet);
        }))
        return;
    m_nRow = -1;
    SetItemCount(count);
    Refresh();
    if (keepId >= 0)
        ReselectById(keepId);
}

bool CYearsListCtrl::ReselectById(long id) {
    if (!m_pRecordSet)
        return false;
    Freeze();
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // FindFirst moves the cursor without MoveToRow, so the next cell read must place it
    // absolutely.
    m_nRow = -1;
    long found = -1;
    db::RunReported(m_app, [&] {
        // For id 42 the criterion ends in " = 42". The absolute position counts from 0, as list
        // rows do, so it serves directly as the row to select.
        if (m_pRecordSet->FindFirst(m_pRecordSet->GetColumnName(-1) + wxString::Format(" = %ld", id)))
            found = m_pRecordSet->GetAbsolutePosition();
    });
    if (found >= 0) {
        EnsureVisible(found);
        SetItemState(found, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    Thaw();
    return found >= 0;
}

void CYearsListCtrl::OnColumnClick(wxListEvent& event) {
    SortByColumn(event.GetColumn());
}

void CYearsListCtrl::OnScroll(wxScrollWinEvent& event) {
    if (!HasFocus())
        SetFocus();
    // Skipping passes the event on, so the control still does the scrolling itself.
    event.Skip();
}
