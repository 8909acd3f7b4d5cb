/*
 * Passes the column manager's calls on to the list view and keeps the view's m_columnFields in
 * step with the control's columns. Entry n of that map is the field code shown by column n, so
 * inserting and deleting must change both. The header's sort flags are translated to and from the
 * control's sort indicator.
 */
#include "windows/lists/ListColumnControl.h"

#include "windows/lists/TesselListView.h"

bool CListColumnControl::HasWindow() const {
    return m_list.GetHandle() != nullptr;
}

void CListColumnControl::SetRedraw(bool redraw) {
    m_list.SetRedraw(redraw);
}

int CListColumnControl::GetColumnCount() const {
    return m_list.GetColumnCount();
}

bool CListColumnControl::DeleteColumn(int position) {
    if (position < 0 || position >= static_cast<int>(m_list.m_columnFields.size()))
        return false;
    // The control goes first: if it refuses, the map stays untouched and still matches.
    if (!m_list.wxListCtrl::DeleteColumn(position))
        return false;
    m_list.m_columnFields.erase(m_list.m_columnFields.begin() + position);
    return true;
}

bool CListColumnControl::InsertColumn(int position, const wxString& text, int width, int subItem) {
    const int count = static_cast<int>(m_list.m_columnFields.size());
    // A position out of range appends: with three columns, both -1 and 9 become 3.
    if (position < 0 || position > count)
        position = count;
    if (m_list.wxListCtrl::InsertColumn(position, text, wxLIST_FORMAT_LEFT, width) < 0)
        return false;
    m_list.m_columnFields.insert(m_list.m_columnFields.begin() + position, subItem);
    return true;
}

bool CListColumnControl::GetColumnWidth(int position, int& width) const {
    if (position < 0 || position >= GetColumnCount())
        return false;
    width = m_list.wxListCtrl::GetColumnWidth(position);
    return true;
}

int CListColumnControl::GetItemCount() const {
    return m_list.GetItemCount();
}

void CListColumnControl::RedrawItems(int first, int last) {
    // The last row is capped at the end of the list: rows 5 to 20 of a list of 10 redraw 5 to 9.
    if (m_list.GetItemCount() > 0 && first <= last)
        m_list.wxListCtrl::RefreshItems(first, std::min<long>(last, m_list.GetItemCount() - 1));
}

void CListColumnControl::UpdateWindow() {
    m_list.Update();
}

unsigned CListColumnControl::GetHeaderFormat(int index) const {
    unsigned format = HDF_STRING;
    if (m_list.GetSortIndicator() == index)
        format |= m_list.IsAscendingSortIndicator() ? HDF_SORTUP : HDF_SORTDOWN;
    return format;
}

// HDF_SORTUP wins if both flags are set. With neither, the arrow goes only if this column holds
// it, so clearing column 0 leaves an arrow on column 2 alone.
void CListColumnControl::SetHeaderFormat(int index, unsigned format) {
    if (format & HDF_SORTUP)
        m_list.ShowSortIndicator(index, true);
    else if (format & HDF_SORTDOWN)
        m_list.ShowSortIndicator(index, false);
    else if (m_list.GetSortIndicator() == index)
        m_list.RemoveSortIndicator();
}

void CListColumnControl::RedrawHeader() {
    m_list.Refresh();
}
