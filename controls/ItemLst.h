#pragma once
// The report list of the dialogs and pages that show a set of records (check-in and check-out,
// disposal, the assets pages, links, search, warranty, the audit's misplaced items). Each row
// carries a record object and every cell is that record's text of the column's field, so the
// list keeps no texts of its own; a row without a record shows "No Items Found". The owner
// inserts the columns of a list type through the column manager and frees the records with
// DeleteAllItemsAndData. A right click offers "&View in Browser..." for the selected rows.
#include "columns/ColumnControls.h"

#include <functional>
#include <vector>
#include <wx/listctrl.h>

class CDisplayRecord;
class wxMenu;

// Writes the record pages of some records and opens them in the browser; the item detail page
// installs it.
class IRecordPageOpener {
public:
    virtual ~IRecordPageOpener() = default;
    virtual void OpenRecordPagesInBrowser(const std::vector<CDisplayRecord*>& records) = 0;
};

class CItemLst : public wxListCtrl, public IColumnListControl {
public:
    static constexpr int kViewInBrowserCommand = 450;

    CItemLst() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Rows: the record (null for the "No Items Found" row) stays the owner's.
    int InsertRecord(int index, CDisplayRecord* record);
    CDisplayRecord* GetRecord(int row) const;
    // The IDs of the selected rows' records in row order, joined by ", ".
    wxString GetSelectedIdList() const;
    // Deletes every row's record, then the rows.
    void DeleteAllItemsAndData();
    // Deletes one row and its record; the rows after it move up.
    void DeleteRecordRow(int row);
    int GetListType() const { return m_listType; }
    // The list type whose column set and sort marks the header shows.
    void SetListType(int listType) { m_listType = listType; }

    // The browser command on the selected rows.
    void OpenSelectedRowPagesInBrowser();
    static void SetRecordPageOpener(IRecordPageOpener* opener);
    // How the context menu is shown; answers the chosen command (tests choose without a popup).
    void SetMenuTracker(std::function<int(wxMenu&)> tracker) { m_menuTracker = std::move(tracker); }

    // IColumnListControl
    bool HasWindow() const override { return GetHandle() != nullptr; }
    void SetRedraw(bool redraw) override;
    int GetColumnCount() const override { return wxListCtrl::GetColumnCount(); }
    bool DeleteColumn(int position) override;
    bool InsertColumn(int position, const wxString& text, int width, int subItem) override;
    bool GetColumnWidth(int position, int& width) const override;
    int GetItemCount() const override { return static_cast<int>(m_rows.size()); }
    void RedrawItems(int first, int last) override;
    void UpdateWindow() override { Update(); }
    bool HasHeader() const override { return true; }
    int GetHeaderItemCount() const override { return GetColumnCount(); }
    int OrderToIndex(int displayPosition) const override;
    unsigned GetHeaderFormat(int index) const override;
    void SetHeaderFormat(int index, unsigned format) override;
    void RedrawHeader() override { Refresh(); }

protected:
    wxString OnGetItemText(long item, long column) const override;
    // The field code a column shows; 0 for no such column.
    int GetColumnSubItem(int column) const;
    // Orders the rows by `before` (rows it keeps equal stay in their order) and repaints.
    void SortRows(const std::function<bool(CDisplayRecord*, CDisplayRecord*)>& before);
    // Takes the row out without deleting its record, which the caller gets back.
    CDisplayRecord* RemoveRow(int row);

private:
    void OnContextMenu(wxContextMenuEvent& event);
    std::vector<CDisplayRecord*> SelectedRecords() const;

    // The list type whose column set and sort marks the header shows.
    int m_listType = 8;
    std::vector<CDisplayRecord*> m_rows;
    std::vector<int> m_subItems;
    std::vector<unsigned> m_headerFormats;
    std::function<int(wxMenu&)> m_menuTracker;
};
