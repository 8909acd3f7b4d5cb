#include "widgets/controls/RecordListCtrl.h"

#include "data/datafile/DisplayRecord.h"
#include "data/datafile/RecordKinds.h"
#include "data/datafile/RecordPageFiles.h"
#include "platform/ui/UserInterface.h"

#include <algorithm>
#include <wx/menu.h>

bool CRecordListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL))
        return false;
    Bind(wxEVT_CONTEXT_MENU, &CRecordListCtrl::OnContextMenu, this);
    return true;
}

int CRecordListCtrl::InsertRecord(int index, CDisplayRecord* record) {
    index = std::clamp(index, 0, static_cast<int>(m_rows.size()));
    m_rows.insert(m_rows.begin() + index, record);
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
    return index;
}

CDisplayRecord* CRecordListCtrl::GetRecord(int row) const {
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[row] : nullptr;
}

std::vector<CDisplayRecord*> CRecordListCtrl::SelectedRecords() const {
    std::vector<CDisplayRecord*> records;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (CDisplayRecord* record = GetRecord(static_cast<int>(row)))
            records.push_back(record);
    return records;
}

wxString CRecordListCtrl::GetSelectedIdList() const {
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

void CRecordListCtrl::SortRows(const std::function<bool(CDisplayRecord*, CDisplayRecord*)>& before) {
    std::stable_sort(m_rows.begin(), m_rows.end(), before);
    Refresh();
}

CDisplayRecord* CRecordListCtrl::RemoveRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    CDisplayRecord* record = m_rows[row];
    m_rows.erase(m_rows.begin() + row);
    // The selection stays with the rows that follow, which move up by one.
    DeleteItem(row);
    return record;
}

void CRecordListCtrl::DeleteAllItemsAndData() {
    for (CDisplayRecord* record : m_rows)
        delete record;
    m_rows.clear();
    SetItemCount(0);
    Refresh();
}

void CRecordListCtrl::DeleteRecordRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    delete m_rows[row];
    m_rows.erase(m_rows.begin() + row);
    // The selection of a virtual list is by row number: the rows that moved up are not selected.
    SetItemState(row, 0, wxLIST_STATE_SELECTED);
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
}

wxString CRecordListCtrl::OnGetItemText(long item, long column) const {
    CDisplayRecord* record = GetRecord(static_cast<int>(item));
    if (!record)
        return column == 0 ? wxString("No Items Found") : wxString();
    return GetRecordCellText(*record, column);
}

std::vector<CDisplayRecord*> CRecordListCtrl::SelectedRecordsWithPages() const {
    std::vector<CDisplayRecord*> records = SelectedRecords();
    std::erase_if(records, [](CDisplayRecord* record) {
        return !RecordKinds().Page(record->GetListKind()).HasPageFile();
    });
    return records;
}

void CRecordListCtrl::OpenSelectedRowPagesInBrowser() {
    const std::vector<CDisplayRecord*> records = SelectedRecordsWithPages();
    if (records.empty())
        return;
    ui::WaitCursor wait;
    for (CDisplayRecord* record : records)
        OpenRecordPageInBrowser(*record);
}

void CRecordListCtrl::OnContextMenu(wxContextMenuEvent& event) {
    wxMenu menu;
    menu.Append(kViewInBrowserCommand, "&View in Browser...");
    // Only the pages of record kinds that write a page file can be opened (none before the
    // detail page has put its services into the table of record kinds).
    menu.Enable(kViewInBrowserCommand, !SelectedRecordsWithPages().empty());
    const int command = m_menuTracker ? m_menuTracker(menu) : GetPopupMenuSelectionFromUser(menu);
    if (command == kViewInBrowserCommand)
        OpenSelectedRowPagesInBrowser();
    event.Skip();
}
