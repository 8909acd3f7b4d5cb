#include "controls/ItemLst.h"

#include "db/DisplayRecord.h"

#include <algorithm>
#include <wx/menu.h>

namespace {

IRecordPageOpener* g_pageOpener = nullptr;

} // namespace

void CItemLst::SetRecordPageOpener(IRecordPageOpener* opener) {
    g_pageOpener = opener;
}

bool CItemLst::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL))
        return false;
    Bind(wxEVT_CONTEXT_MENU, &CItemLst::OnContextMenu, this);
    return true;
}

int CItemLst::InsertRecord(int index, CDisplayRecord* record) {
    index = std::clamp(index, 0, static_cast<int>(m_rows.size()));
    m_rows.insert(m_rows.begin() + index, record);
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
    return index;
}

CDisplayRecord* CItemLst::GetRecord(int row) const {
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[row] : nullptr;
}

std::vector<CDisplayRecord*> CItemLst::SelectedRecords() const {
    std::vector<CDisplayRecord*> records;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (CDisplayRecord* record = GetRecord(static_cast<int>(row)))
            records.push_back(record);
    return records;
}

wxString CItemLst::GetSelectedIdList() const {
    // Joined over the rows that have a record, so a selected "No Items Found" row leaves no
    // dangling separator in the IN (...) list the owners build from it.
    wxString list;
    for (CDisplayRecord* record : SelectedRecords()) {
        if (!list.empty())
            list += ", ";
        list << record->GetID();
    }
    return list;
}

void CItemLst::RedrawItems(int first, int last) {
    // The column manager asks for the rows up to the count; the control knows rows below it.
    const int count = static_cast<int>(wxListCtrl::GetItemCount());
    if (count > 0 && first <= last && first < count)
        wxListCtrl::RefreshItems(std::max(first, 0), std::min(last, count - 1));
}

int CItemLst::GetColumnSubItem(int column) const {
    return column >= 0 && column < static_cast<int>(m_subItems.size()) ? m_subItems[column] : 0;
}

void CItemLst::SortRows(const std::function<bool(CDisplayRecord*, CDisplayRecord*)>& before) {
    std::stable_sort(m_rows.begin(), m_rows.end(), before);
    Refresh();
}

CDisplayRecord* CItemLst::RemoveRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    CDisplayRecord* record = m_rows[row];
    m_rows.erase(m_rows.begin() + row);
    // The selection stays with the rows that follow, which move up by one.
    DeleteItem(row);
    return record;
}

void CItemLst::DeleteAllItemsAndData() {
    for (CDisplayRecord* record : m_rows)
        delete record;
    m_rows.clear();
    SetItemCount(0);
    Refresh();
}

void CItemLst::DeleteRecordRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    delete m_rows[row];
    m_rows.erase(m_rows.begin() + row);
    // The selection of a virtual list is by row number: the rows that moved up are not selected.
    SetItemState(row, 0, wxLIST_STATE_SELECTED);
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
}

wxString CItemLst::OnGetItemText(long item, long column) const {
    CDisplayRecord* record = GetRecord(static_cast<int>(item));
    if (!record)
        return column == 0 ? wxString("No Items Found") : wxString();
    if (column < 0 || column >= static_cast<long>(m_subItems.size()))
        return wxString();
    return record->GetFieldText(m_subItems[column]);
}

void CItemLst::OpenSelectedRowPagesInBrowser() {
    const std::vector<CDisplayRecord*> records = SelectedRecords();
    if (g_pageOpener && !records.empty())
        g_pageOpener->OpenRecordPagesInBrowser(records);
}

void CItemLst::OnContextMenu(wxContextMenuEvent& event) {
    wxMenu menu;
    menu.Append(kViewInBrowserCommand, "&View in Browser...");
    // Without rows, or before the detail page has installed the page writer, there is nothing
    // to open.
    menu.Enable(kViewInBrowserCommand, !m_rows.empty() && g_pageOpener);
    const int command = m_menuTracker ? m_menuTracker(menu) : GetPopupMenuSelectionFromUser(menu);
    if (command == kViewInBrowserCommand)
        OpenSelectedRowPagesInBrowser();
    event.Skip();
}

// ---- the column manager's view of the list ----

void CItemLst::SetRedraw(bool redraw) {
    if (redraw && IsFrozen())
        Thaw();
    else if (!redraw && !IsFrozen())
        Freeze();
}

bool CItemLst::DeleteColumn(int position) {
    if (!wxListCtrl::DeleteColumn(position))
        return false;
    m_subItems.erase(m_subItems.begin() + position);
    m_headerFormats.erase(m_headerFormats.begin() + position);
    return true;
}

bool CItemLst::InsertColumn(int position, const wxString& text, int width, int subItem) {
    position = std::clamp(position, 0, static_cast<int>(m_subItems.size()));
    if (wxListCtrl::InsertColumn(position, text, wxLIST_FORMAT_LEFT, width) < 0)
        return false;
    m_subItems.insert(m_subItems.begin() + position, subItem);
    m_headerFormats.insert(m_headerFormats.begin() + position, HDF_STRING);
    return true;
}

bool CItemLst::GetColumnWidth(int position, int& width) const {
    if (position < 0 || position >= GetColumnCount())
        return false;
    width = wxListCtrl::GetColumnWidth(position);
    return true;
}

int CItemLst::OrderToIndex(int displayPosition) const {
    return static_cast<int>(GetColumnIndexFromOrder(displayPosition));
}

unsigned CItemLst::GetHeaderFormat(int index) const {
    return index >= 0 && index < static_cast<int>(m_headerFormats.size()) ? m_headerFormats[index] : 0u;
}

void CItemLst::SetHeaderFormat(int index, unsigned format) {
    if (index < 0 || index >= static_cast<int>(m_headerFormats.size()))
        return;
    m_headerFormats[index] = format;
    // The sort mark of the list type's sort column.
    if (format & (HDF_SORTUP | HDF_SORTDOWN))
        ShowSortIndicator(index, (format & HDF_SORTUP) != 0);
    else if (GetSortIndicator() == index)
        RemoveSortIndicator();
}
