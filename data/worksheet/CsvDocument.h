#pragma once
// CCsvDocument: a CSV file read record by record. Fields are separated by commas (or by
// semicolons or tabs when the first line shows that separator instead), quoted fields may hold
// separators, line breaks and doubled quotation marks. The file is UTF-8 or UTF-16 with a
// byte-order mark, UTF-8 without one, or else Windows-1252.
//
// Loading walks the file once to find where each record starts and how wide the widest is;
// a cell is read from the file when its record is asked for, so that a file of a million rows
// takes the memory of its record starts and of one record, not of its text.
#include <cstdint>
#include <string>
#include <vector>
#include <wx/file.h>
#include <wx/string.h>

class CCsvDocument {
public:
    // Whether the first line holds the column names (then not counted among the rows).
    void SetHasColumnNames(bool hasNames) { m_bHasColumnNames = hasNames; }
    bool GetHasColumnNames() const { return m_bHasColumnNames; }

    // False when the file cannot be read. The file stays open for the records until the
    // document is loaded again or goes.
    bool LoadFile(const wxString& path);
    // Parses the text of a CSV document.
    void LoadText(const wxString& text);

    int GetNumRows() const;
    // The largest number of fields of any line, the names' line included.
    int GetNumColumns() const { return m_nColumns; }
    // Empty when there are no names or no such column.
    wxString GetColumnName(int index) const;
    // A cell by row and column from 0 (row 0 is the first line after the names); a missing
    // cell reads as empty. Walking the rows in order reads the file once.
    wxString GetCell(int row, int column) const;

    // How the bytes of the document stand for its characters.
    enum class Encoding { Utf8, Windows1252, Utf16Le, Utf16Be };

private:
    class UnitReader;
    bool Index(std::uint64_t begin);
    const std::vector<wxString>* Record(int index) const;
    // The bytes [begin, end) of the document; fewer when a file got shorter since it was loaded.
    bool ReadBytes(std::uint64_t begin, std::uint64_t end, std::string& bytes) const;
    wxString Decode(const std::string& bytes) const;

    bool m_bHasColumnNames = false;
    int m_nColumns = 0;
    Encoding m_encoding = Encoding::Utf8;
    wxUniChar m_separator = ',';
    // The byte offset where each record starts, and after them the end of the last one.
    std::vector<std::uint64_t> m_recordStarts;
    // The document's bytes when it was given as text; else the file, read through a window.
    std::string m_text;
    bool m_fromFile = false;
    mutable wxFile m_file;
    mutable std::string m_window;
    mutable std::uint64_t m_windowStart = 0;
    // The record read last, with its fields.
    mutable int m_recordIndex = -1;
    mutable std::vector<wxString> m_record;
};
