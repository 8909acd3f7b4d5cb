/*
 * Lays out a ruled table in whole page units and draws it through the page. Print first makes the
 * column widths fill the table, then draws the header, frame, lines and cell boxes, which all take
 * their positions from the same row heights and column sums. Cell texts come afterwards, because
 * the filled boxes would cover them and the widths are final only then. Texts are handed over in
 * the page's shared drawing state, which Print saves and restores but the cell methods leave
 * changed.
 */
#include "domain/printing/PrintTable.h"

#include "platform/ui/StringTable.h"
#include "domain/printing/Page.h"

#include <algorithm>

void PrintColumnDesc::Set(double width, unsigned int captionId, int fill) {
    SetText(width, LoadStringResource(captionId), fill);
}

void PrintColumnDesc::SetText(double width, const wxString& caption, int fill) {
    Width = width;
    Caption = caption;
    Fill = fill;
}

PrintTableDesc::PrintTableDesc() = default;
PrintTableDesc::~PrintTableDesc() = default;

// The state is held by reference, so the page and the description must both outlive the table.
CPrintTable::CPrintTable(PrintTableDesc* desc, CPage* page)
    : m_state(page->State()), m_desc(desc), m_page(page) {}

int CPrintTable::ColumnCount() const {
    return std::clamp(m_desc->Columns, 1, PrintTableDesc::kMaxColumns);
}

// One line is the point size itself in the scaled mapping mode, otherwise the size in device dots:
// 10 points at 600 dots per inch give 83.3. A data line or a single header line gets one and a
// half times that, 125; the lines of a taller header are packed at 83 each. Truncating before the
// multiplication makes a row of several lines an exact multiple.
int CPrintTable::RowHeight(int dataRow) {
    const bool scaled = m_state.DC && m_state.DC->GetMapMode() == CPrintDC::MM_ANISOTROPIC;
    const double line = scaled ? double(m_desc->PointSize)
                               : m_desc->PointSize / 72.0 * (m_state.DC ? m_state.DC->GetLogPixelsY() : 600);
    if (dataRow)
        return int(1.5 * line) * m_desc->LinesPerRow;
    return m_desc->HeaderLines == 1 ? int(1.5 * line) : int(1.0 * line);
}

int CPrintTable::HeaderHeight() {
    return m_desc->NoHeader ? 0 : RowHeight(0) * m_desc->HeaderLines;
}

// Adds widths truncated one by one, as FitColumns does, so that the last column ends on the
// table's edge without rounding drift.
int CPrintTable::ColumnX(int column) const {
    int x = int(m_desc->Left);
    for (int c = 0; c < column && c < PrintTableDesc::kMaxColumns; ++c)
        x += int(m_desc->Column[c].Width);
    return x;
}

void CPrintTable::Print() {
    m_page->SaveState();
    const int columns = ColumnCount();
    if (m_desc->EqualWidths == 1) {
        const int width = (int(m_desc->Right) - int(m_desc->Left)) / columns;
        for (int c = 0; c < columns; ++c)
            m_desc->Column[c].Width = width;
    }
    FitColumns();
    PrintHeader();
    DrawBorder();
    DrawRowLines();
    DrawColumnLines();
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < m_desc->Rows; ++r)
            DrawCell(r, c);
    m_page->RestoreState();
}

void CPrintTable::FitColumns() {
    // The widths end exactly at the right edge: the last column takes up the difference. Widths
    // that overrun the table by the last column's width or more all shrink in proportion
    // instead, so that no cell lies outside the table's frame.
    const int columns = ColumnCount();
    const int width = int(m_desc->Right) - int(m_desc->Left);
    int sum = 0;
    for (int c = 0; c < columns; ++c)
        sum += int(m_desc->Column[c].Width);
    const int last = int(m_desc->Column[columns - 1].Width);
    // In a table 100 wide, columns of 50, 40 and 30 overrun by 20, less than the last, which
    // simply shrinks to 10. Columns of 60, 60 and 20 overrun by 40, so they scale to 42, 42 and
    // 14, and the last then takes the missing 2 and becomes 16.
    if (sum - width >= last && sum > 0) {
        const double scale = double(width) / sum;
        sum = 0;
        for (int c = 0; c < columns; ++c) {
            m_desc->Column[c].Width = int(int(m_desc->Column[c].Width) * scale);
            sum += int(m_desc->Column[c].Width);
        }
    }
    m_desc->Column[columns - 1].Width = int(m_desc->Column[columns - 1].Width) + (width - sum);
}

void CPrintTable::PrintHeader() {
    if (m_desc->NoHeader)
        return;
    const int top = int(m_desc->Top), left = int(m_desc->Left), right = int(m_desc->Right);
    const int height = HeaderHeight();
    m_state.PointSize = m_desc->PointSize;
    m_page->Box(top, left, top + height, right, m_desc->LineWidth, 0, 0);

    const int columns = ColumnCount();
    CPrintDC* dc = m_state.DC;
    const int bkMode = dc ? dc->GetBkMode() : CPrintDC::OPAQUE;
    const PrintColour colour = dc ? dc->GetTextColor() : 0;
    // Dark gray (4) and black (8) need white text. The box above has to be drawn before this
    // change, since frames take the text colour too; the old colour returns at the end for the
    // lines that follow.
    if (dc && m_desc->HeaderFill > 2)
        dc->SetTextColor(MakePrintColour(255, 255, 255));
    // In opaque mode DrawText would paint a white patch behind the caption on a gray header.
    if (dc && m_desc->HeaderFill != 0)
        dc->SetBkMode(CPrintDC::TRANSPARENT);
    int x = left;
    for (int c = 0; c < columns; ++c) {
        const int width = int(m_desc->Column[c].Width);
        const wxString& caption = m_desc->Column[c].Caption;
        m_state.Text = caption.empty() ? wxString::Format("Col %d", c + 1) : caption;
        m_state.Flags = TEXT_BOLD | TEXT_SHADED | TEXT_CENTER | TEXT_VCENTER;
        m_state.Fill = m_desc->HeaderFill;
        m_state.Left = x;
        m_state.Right = x + width;
        m_state.Top = top;
        m_state.Bottom = top + height;
        m_page->Printer().DrawText(m_state, m_page->GetLineSpacing());
        m_page->SetNextColumn(m_state.LastRight);
        x += width;
    }
    if (dc) {
        dc->SetBkMode(bkMode);
        dc->SetTextColor(colour);
    }
}

void CPrintTable::DrawBorder() {
    const int top = int(m_desc->Top);
    const int bottom = top + HeaderHeight() + RowHeight(1) * m_desc->Rows;
    // Set whether or not a frame is drawn: a table at 100 with a header of 15 and two rows of 15
    // ends at 145.
    m_desc->Bottom = bottom;
    if (m_desc->Border && !m_desc->NoGrid)
        m_page->Box(top, int(m_desc->Left), bottom, int(m_desc->Right), m_desc->LineWidth, 0, 0);
}

void CPrintTable::DrawRowLines() {
    if (!m_desc->RowLines || m_desc->NoGrid)
        return;
    const int header = HeaderHeight(), row = RowHeight(1);
    int y = int(m_desc->Top) + (header > 0 ? header : row);
    for (int line = 1; line <= m_desc->Rows; ++line, y += row) {
        if (m_desc->RowLineStep > 0 && line % m_desc->RowLineStep != 0)
            continue;
        m_page->Line(y, int(m_desc->Left), y, int(m_desc->Right), m_desc->LineWidth, UNCHANGED);
    }
}

void CPrintTable::DrawColumnLines() {
    if (!m_desc->ColumnLines || m_desc->NoGrid)
        return;
    const int top = int(m_desc->Top) + HeaderHeight();
    const int bottom = top + RowHeight(1) * m_desc->Rows;
    for (int c = 0; c + 1 < ColumnCount(); ++c) {
        const int x = ColumnX(c + 1);
        m_page->Line(top, x, bottom, x, m_desc->LineWidth, UNCHANGED);
    }
}

void CPrintTable::DrawCell(int row, int column) {
    // Tables ruled in steps get no cell boxes, and so no column fill from here, as the boxes would
    // put a line at every row.
    if (m_desc->RowLineStep > 0)
        return;
    const int x = ColumnX(column), width = int(m_desc->Column[column].Width);
    const int top = int(m_desc->Top) + HeaderHeight() + RowHeight(1) * row;
    m_page->Box(top, x, top + RowHeight(1), x + width, 1, m_desc->Column[column].Fill, UNCHANGED);
}

void CPrintTable::PrintInCell(const wxString& text, int row, int column, int pointSize, int flags,
                              int inset) {
    const int x = ColumnX(column), width = int(m_desc->Column[column].Width);
    const int rowHeight = RowHeight(1);
    m_state.Text = text;
    m_state.PointSize = pointSize;
    m_state.Left = x + inset;
    m_state.Right = x + width - inset;
    m_state.Top = int(m_desc->Top) + HeaderHeight() + rowHeight * row + inset;
    m_state.Bottom = m_state.Top + rowHeight - 2 * inset;
    // Unless the flags ask for shading this paints nothing; it only picks the text colour and
    // background mode that suit the column's fill.
    m_state.Fill = m_desc->Column[column].Fill;
    m_state.Flags = flags;
    CPrintDC* dc = m_state.DC;
    const int bkMode = dc ? dc->GetBkMode() : CPrintDC::OPAQUE;
    const PrintColour colour = dc ? dc->GetTextColor() : 0;
    if (dc && m_state.Fill > 2)
        dc->SetTextColor(MakePrintColour(255, 255, 255));
    if (dc && m_state.Fill > 0)
        dc->SetBkMode(CPrintDC::TRANSPARENT);
    m_page->Printer().DrawText(m_state, m_page->GetLineSpacing());
    m_page->SetNextColumn(m_state.LastRight);
    if (dc) {
        dc->SetBkMode(bkMode);
        dc->SetTextColor(colour);
    }
}

void CPrintTable::PrintCell(const wxString& text, int row, int column, int pointSize, int flags) {
    if (row < 0 || row >= m_desc->Rows || column < 0 || column >= ColumnCount())
        return;
    // A size below 1 asks for the table's own. Larger sizes are cut back to it only when the table
    // has row lines, as row heights follow the table's size.
    if (pointSize < 1)
        pointSize = m_desc->PointSize;
    else if (pointSize > m_desc->PointSize && m_desc->RowLines == 1 && m_desc->NoGrid == 0)
        pointSize = m_desc->PointSize;
    if (m_desc->LinesPerRow == 1)
        flags |= TEXT_SINGLELINE | TEXT_VCENTER;
    PrintInCell(text, row, column, pointSize, flags, 2);
}

// Unlike PrintCell it accepts rows past the last, so text can stand below the table in line with
// its columns, and it does not cap the font size.
void CPrintTable::PrintFreeCell(const wxString& text, int row, int column, int pointSize, int flags) {
    if (row < 0 || column < 0 || column >= ColumnCount())
        return;
    if (pointSize < 1)
        pointSize = m_desc->PointSize;
    PrintInCell(text, row, column, pointSize, flags, 1);
}
