#pragma once
// CYearsListCtrl: an owner-data report list of one item record set, for the pages that list
// the assets an audit found or missed. The control holds only a row count: each cell is read
// from the record set when the control draws it, the set being moved from the row read last
// by the difference, so scrolling line by line costs one move per row. The columns are the
// item columns of list type 8; a click on a heading sorts by that column (a second click
// reverses the order) and the selected item stays selected wherever it moved.
#include "windows/lists/itemlist/ItemLst.h"

#include <memory>
#include <wx/string.h>

class CCollectApp;
class CItemsSet;

class CYearsListCtrl : public CItemLst {
public:
    static constexpr int kListType = 8;

    explicit CYearsListCtrl(CCollectApp& app);
    ~CYearsListCtrl() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The columns of list type 8, all of them, without a picture column.
    void SetupColumns();
    // Fills the control with the items of a statement (without its ORDER BY, which the sort
    // column gives). Always 0; a statement that fails leaves no rows after its error report.
    int LoadItems(const wxString& statement);
    // No rows, the set forgotten as the row read last.
    void ResetRows();
    // After someone else moved the set (a report walked it): the next row read is placed anew.
    void ForgetReadRow() { m_nRow = -1; }
    // Sorts by a control column as a heading click does.
    void SortByColumn(int column);
    // Selects and shows the row of an item; false when it is not listed.
    bool ReselectById(long id);
    // A copy of the first selected row's record; null when none is selected.
    std::unique_ptr<CItemsSet> GetSelectedRowRecord();
    CItemsSet* GetRecordset() const { return m_pRecordSet.get(); }
    const wxString& GetStoredSQL() const { return m_strStoredSQL; }

    // IColumnListControl: the rows are the set's, not records held by the list.
    int GetItemCount() const override { return static_cast<int>(wxListCtrl::GetItemCount()); }

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void OnColumnClick(wxListEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    // Positions the set on a row, by a relative move from the row read last when there is one.
    void MoveToRow(long row) const;

    CCollectApp& m_app;
    std::unique_ptr<CItemsSet> m_pRecordSet;
    mutable long m_nRow = -1;
    wxString m_strStoredSQL;
};
