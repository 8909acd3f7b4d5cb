#pragma once
// CRecordListCtrl: a report list whose rows are record objects. The list keeps no texts of its
// own: a derived list says what each cell of a record shows, and a row without a record shows
// "No Items Found". The records stay the owner's until DeleteAllItemsAndData or DeleteRecordRow
// frees them. A right click offers "&View in Browser..." for the selected rows: each record's
// page file, written by the page service of its kind, is handed to the browser.
#include "resources/menus/CommandIds.h"

#include <functional>
#include <vector>
#include <wx/listctrl.h>

class CDisplayRecord;
class wxMenu;

class CRecordListCtrl : public wxListCtrl {
public:
    static constexpr int kViewInBrowserCommand = cmd::ID_VIEW_IN_BROWSER;

    CRecordListCtrl() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Rows: the record (null for the "No Items Found" row) stays the owner's.
    int InsertRecord(int index, CDisplayRecord* record);
    CDisplayRecord* GetRecord(int row) const;
    // The field code whose text of the row's record a column shows (its sub-item number); -1
    // for a column that shows no one field.
    virtual int GetColumnFieldCode(int column) const { return -1; }
    // The text a cell shows, as the list answers it for that one cell (the control's own
    // GetItemText asks a row of an owner-data list for every column's text to give one).
    wxString GetCellText(long row, long column) const { return OnGetItemText(row, column); }
    // The IDs of the selected rows' records in row order, joined by ", ".
    wxString GetSelectedIdList() const;
    // Deletes every row's record, then the rows.
    void DeleteAllItemsAndData();
    // Deletes one row and its record; the rows after it move up.
    void DeleteRecordRow(int row);

    // The browser command: writes the page file of each selected row's record whose kind has
    // one and asks the user-interface services to open it in the browser.
    void OpenSelectedRowPagesInBrowser();
    // How the context menu is shown; answers the chosen command (tests choose without a popup).
    void SetMenuTracker(std::function<int(wxMenu&)> tracker) { m_menuTracker = std::move(tracker); }

protected:
    // The rows the list holds, with the "No Items Found" row.
    int GetRecordCount() const { return static_cast<int>(m_rows.size()); }
    // What a record shows in a column of the list.
    virtual wxString GetRecordCellText(CDisplayRecord& record, long column) const = 0;
    wxString OnGetItemText(long item, long column) const override;
    // Orders the rows by `before` (rows it keeps equal stay in their order) and repaints.
    void SortRows(const std::function<bool(CDisplayRecord*, CDisplayRecord*)>& before);
    // Takes the row out without deleting its record, which the caller gets back.
    CDisplayRecord* RemoveRow(int row);

private:
    void OnContextMenu(wxContextMenuEvent& event);
    std::vector<CDisplayRecord*> SelectedRecords() const;
    // The selected rows' records whose kind writes a page file.
    std::vector<CDisplayRecord*> SelectedRecordsWithPages() const;

    std::vector<CDisplayRecord*> m_rows;
    std::function<int(wxMenu&)> m_menuTracker;
};
