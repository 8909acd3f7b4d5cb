/*
 * Adapts the report control to the interface through which the column manager handles columns. Two
 * vectors run parallel to the control's columns: the field code each one shows and its header
 * format. Inserting and deleting change the control first and the vectors only on success, so an
 * index means the same column in all three.
 */
#include "windows/lists/itemlist/ItemLst.h"

#include "data/datafile/DisplayRecord.h"

#include <algorithm>

void CItemLst::RedrawItems(int first, int last) {
    // The column manager asks for the rows up to the count; the control knows rows below it.
    const int count = static_cast<int>(wxListCtrl::GetItemCount());
    // With 10 rows, a request for 0 to 10 refreshes 0 to 9; an empty list refreshes nothing.
    if (count > 0 && first <= last && first < count)
        wxListCtrl::RefreshItems(std::max(first, 0), std::min(last, count - 1));
}

int CItemLst::GetColumnSubItem(int column) const {
    return column >= 0 && column < static_cast<int>(m_subItems.size()) ? m_subItems[column] : 0;
}

int CItemLst::GetColumnFieldCode(int column) const {
    return column >= 0 && column < static_cast<int>(m_subItems.size()) ? m_subItems[column] : -1;
}

wxString CItemLst::GetRecordCellText(CDisplayRecord& record, long column) const {
    if (column < 0 || column >= static_cast<long>(m_subItems.size()))
        return wxString();
    return record.GetFieldText(m_subItems[column]);
}

// ---- the column manager's view of the list ----

void CItemLst::SetRedraw(bool redraw) {
    // Freeze calls nest in wxWidgets, so the IsFrozen tests keep repeated requests for the same
    // state from piling up.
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
    // A position past the end appends. Inserting code 7 at position 1 into codes 5, 9 gives 5, 7,
    // 9.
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

// The control has one sort indicator, so clearing a column's format removes it only when that
// column holds it; a mark on another column stays.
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
