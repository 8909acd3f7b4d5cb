#pragma once
// The report list of the dialogs and pages that show a set of records (check-in and check-out,
// disposal, the assets pages, links, search, warranty, the audit's misplaced items), bound to
// the columns of a list type: the owner inserts the columns through the column manager, each
// column shows one field code of the rows' records, and the header carries the list type's sort
// marks.
#include "domain/columns/ColumnControls.h"
#include "widgets/controls/RecordListCtrl.h"

#include <vector>

class CItemLst : public CRecordListCtrl, public IColumnListControl {
public:
    CItemLst() = default;

    int GetListType() const { return m_listType; }
    // The list type whose column set and sort marks the header shows.
    void SetListType(int listType) { m_listType = listType; }

    // IColumnListControl
    bool HasWindow() const override { return GetHandle() != nullptr; }
    void SetRedraw(bool redraw) override;
    int GetColumnCount() const override { return wxListCtrl::GetColumnCount(); }
    bool DeleteColumn(int position) override;
    bool InsertColumn(int position, const wxString& text, int width, int subItem) override;
    bool GetColumnWidth(int position, int& width) const override;
    int GetItemCount() const override { return GetRecordCount(); }
    void RedrawItems(int first, int last) override;
    void UpdateWindow() override { Update(); }
    bool HasHeader() const override { return true; }
    int GetHeaderItemCount() const override { return GetColumnCount(); }
    int OrderToIndex(int displayPosition) const override;
    unsigned GetHeaderFormat(int index) const override;
    void SetHeaderFormat(int index, unsigned format) override;
    void RedrawHeader() override { Refresh(); }

    int GetColumnFieldCode(int column) const override;

protected:
    // The field code a column shows; 0 for no such column.
    int GetColumnSubItem(int column) const;
    wxString GetRecordCellText(CDisplayRecord& record, long column) const override;

private:
    // The list type whose column set and sort marks the header shows.
    int m_listType = 8;
    std::vector<int> m_subItems;
    std::vector<unsigned> m_headerFormats;
};
