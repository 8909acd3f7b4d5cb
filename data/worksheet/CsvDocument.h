#pragma once
// CCsvDocument: a CSV file read whole. Fields are separated by commas (or by semicolons or tabs
// when the first line shows that separator instead), quoted fields may hold separators, line
// breaks and doubled quotation marks. The file is UTF-8 or UTF-16 with a byte-order mark,
// UTF-8 without one, or else Windows-1252.
#include <vector>
#include <wx/string.h>

class CCsvDocument {
public:
    // Whether the first line holds the column names (then not counted among the rows).
    void SetHasColumnNames(bool hasNames) { m_bHasColumnNames = hasNames; }
    bool GetHasColumnNames() const { return m_bHasColumnNames; }

    // False when the file cannot be read.
    bool LoadFile(const wxString& path);
    // Parses the text of a CSV document.
    void LoadText(const wxString& text);

    int GetNumRows() const;
    // The largest number of fields of any line, the names' line included.
    int GetNumColumns() const { return m_nColumns; }
    // Empty when there are no names or no such column.
    wxString GetColumnName(int index) const;
    // A cell by row and column from 0 (row 0 is the first line after the names); a missing
    // cell reads as empty.
    wxString GetCell(int row, int column) const;

private:
    const std::vector<wxString>* Record(int index) const;

    bool m_bHasColumnNames = false;
    std::vector<std::vector<wxString>> m_records;
    int m_nColumns = 0;
};
