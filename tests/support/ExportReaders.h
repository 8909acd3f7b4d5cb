#pragma once
// Readers of exported files that share no code with the program's writers: workbooks (.xlsx)
// through wx's ZIP reader and libxml2, delimited text by the usual quoting rules.
#include "tests/support/FileBytes.h"

#include <map>
#include <string>
#include <vector>
#include <wx/string.h>

namespace testing_support {

// The cells of one worksheet as text, by row and column from 0 (a cell's shared or inline
// string, or its stored value for a number or a boolean).
struct SheetCells {
    wxString name;
    std::map<std::pair<int, int>, wxString> cells;
    // The cell's text; empty when the cell is missing.
    wxString At(int row, int column) const;
    // The style index of a cell (its "s" attribute), -1 when none.
    std::map<std::pair<int, int>, int> styles;
    int RowCount() const;
};

// Every worksheet of a workbook in its order; empty when the file is not a readable workbook.
std::vector<SheetCells> ReadXlsx(const wxString& path);

// The records of a delimited text file in UTF-8 (quotes doubled inside quoted fields, line
// breaks allowed there, records ending in "\r\n" or "\n").
std::vector<std::vector<wxString>> ReadDelimited(const wxString& path, char separator);

} // namespace testing_support
