#pragma once
// A workbook as the worksheet file reads and writes it: its sheets in order, each a grid of
// cells that hold a text, a number, a date (a day number as Excel counts them), a boolean or
// nothing. Formats, formulas and other parts of a workbook are not kept.
#include <vector>
#include <wx/string.h>

namespace worksheet {

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Date, Boolean };
    Kind kind = Kind::Empty;
    wxString text;     // Text
    double number = 0; // Number, Date (days since 30 December 1899), Boolean (0 or 1)

    static WorkbookCell Text(const wxString& value) { return {Kind::Text, value, 0}; }
    static WorkbookCell Number(double value) { return {Kind::Number, wxString(), value}; }
    static WorkbookCell Date(double value) { return {Kind::Date, wxString(), value}; }
    static WorkbookCell Boolean(bool value) { return {Kind::Boolean, wxString(), value ? 1.0 : 0.0}; }
    bool IsEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.empty()); }
};

struct WorkbookSheet {
    wxString name;
    // rows[r][c], both from 0; rows may differ in length.
    std::vector<std::vector<WorkbookCell>> rows;

    const WorkbookCell* At(size_t row, size_t column) const;
    // The number of columns up to the last non-empty cell of any row.
    size_t UsedColumnCount() const;
    // The number of rows up to the last one with a non-empty cell.
    size_t UsedRowCount() const;
};

struct Workbook {
    std::vector<WorkbookSheet> sheets;
    // What the file holds beyond cell values (formulas, formatting, charts, merged cells, macros
    // …) and a rewrite from these sheets would lose; empty when it holds values only.
    wxString unkeptContent;
    // The sheet of that name, compared without case as Excel does; null when none.
    WorkbookSheet* Find(const wxString& name);
};

// What a reader keeps of one file at most, whatever sizes the file claims: the cells of its
// sheets' grids (rows times their columns up to the last value; a cell takes some 64 bytes) and
// the characters of their texts. A larger file is refused rather than read into all memory.
constexpr size_t kMaxWorkbookCells = 4'000'000;
constexpr size_t kMaxWorkbookCharacters = 32'000'000;

// A cell as text, the way a table reader shows a value: texts as they are, numbers in their
// shortest form with a point ("12", "0.5"), dates as "yyyy-mm-dd" with " hh:mm:ss" when they
// have a time (a time alone as "hh:mm:ss"), booleans as "1" and "0".
wxString CellText(const WorkbookCell& cell);

} // namespace worksheet
