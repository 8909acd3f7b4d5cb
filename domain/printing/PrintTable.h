#pragma once
// A printed table: a header row of captions and a fixed number of data rows, framed and ruled,
// laid out from a description (PrintTableDesc) that the caller fills, prints once with
// CPage::PrintTable and then fills cell by cell with CPage::PrintTableCell.
#include <array>
#include <memory>
#include <wx/string.h>

class CPage;
class CPrintTable;
struct PrintState;

struct PrintColumnDesc {
    double Width = 0;
    wxString Caption;
    int Fill = 0;

    // The width, the caption from the string table and the fill of the column's cells.
    void Set(double width, unsigned int captionId, int fill);
    // The same with the caption as a text.
    void SetText(double width, const wxString& caption, int fill);
};

struct PrintTableDesc {
    static constexpr int kMaxColumns = 25;

    PrintTableDesc();
    ~PrintTableDesc();
    PrintTableDesc(const PrintTableDesc&) = delete;
    PrintTableDesc& operator=(const PrintTableDesc&) = delete;

    int RowLineStep = 0;
    int InInches = 0;
    int EqualWidths = 1;
    int HeaderFill = 0;
    int PointSize = 10;
    int LineWidth = 1;
    int Columns = 2;
    int Rows = 2;
    int Border = 1;
    int ColumnLines = 1;
    int RowLines = 1;
    int NoGrid = 0;
    int NoHeader = 0;
    int HeaderLines = 1;
    int LinesPerRow = 1;
    double Top = 0, Left = 0, Right = 0;
    double Bottom = 0;
    std::array<PrintColumnDesc, kMaxColumns> Column;
    // The table of the last CPage::PrintTable on this description.
    std::unique_ptr<CPrintTable> Table;
};

class CPrintTable {
public:
    CPrintTable(PrintTableDesc* desc, CPage* page);
    virtual void Print();
    virtual void PrintCell(const wxString& text, int row, int column, int pointSize, int flags);
    virtual void PrintFreeCell(const wxString& text, int row, int column, int pointSize, int flags);
    virtual void PrintHeader();
    // The column widths made to end at the table's right edge.
    void FitColumns();
    virtual void DrawBorder();
    virtual void DrawRowLines();
    virtual void DrawColumnLines();
    virtual void DrawCell(int row, int column);
    // 1: the height of a data row; 0: of one header line; in page units.
    virtual int RowHeight(int dataRow);
    // The header's height (0 without one).
    int HeaderHeight();
    // The x of a column's left edge.
    int ColumnX(int column) const;
    ~CPrintTable() = default;

private:
    // The columns that exist (1 to 25), so that no width is read beyond the description.
    int ColumnCount() const;
    void PrintInCell(const wxString& text, int row, int column, int pointSize, int flags, int inset);

    PrintState& m_state;
    PrintTableDesc* m_desc;
    CPage* m_page;
};
