#pragma once
// The column manager's view of a list view's control: columns are inserted with the field code
// they show (kept in the view's column map, since the control keeps no sub-item numbers), and
// the sort column's header shows its arrow.
#include "domain/columns/ColumnControls.h"

class CTesselListView;

class CListColumnControl : public IColumnListControl {
public:
    explicit CListColumnControl(CTesselListView& list) : m_list(list) {}

    bool HasWindow() const override;
    void SetRedraw(bool redraw) override;
    int GetColumnCount() const override;
    bool DeleteColumn(int position) override;
    bool InsertColumn(int position, const wxString& text, int width, int subItem) override;
    bool GetColumnWidth(int position, int& width) const override;
    int GetItemCount() const override;
    void RedrawItems(int first, int last) override;
    void UpdateWindow() override;
    bool HasHeader() const override { return true; }
    int GetHeaderItemCount() const override { return GetColumnCount(); }
    int OrderToIndex(int displayPosition) const override { return displayPosition; }
    unsigned GetHeaderFormat(int index) const override;
    void SetHeaderFormat(int index, unsigned format) override;
    void RedrawHeader() override;

private:
    CTesselListView& m_list;
};
