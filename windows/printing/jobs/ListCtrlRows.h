#pragma once
// A report-style list control as the list prints read it: its columns, the text of each cell as
// the list shows it, and the icons of its headings and rows from the list's small-icon images.
#include "domain/printing/jobs/ListCtrlPrint.h"

class wxListCtrl;

class CListCtrlRows : public printing::IPrintedList {
public:
    explicit CListCtrlRows(const wxListCtrl& list) : m_list(list) {}
    int GetRowCount() const override;
    int GetColumnCount() const override;
    bool GetColumn(int column, int& width, Alignment& alignment, wxString& heading) const override;
    wxString GetCellText(int row, int column) const override;
    Icon GetHeadingIcon(int column) const override;
    Icon GetRowIcon(int row) const override;

private:
    // The small-icon image of that index, over white; none for an index of 0 or below, as the
    // print leaves out the first image of the list.
    Icon IconOf(int image) const;

    const wxListCtrl& m_list;
};
