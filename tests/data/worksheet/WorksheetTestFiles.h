#pragma once
// Files the worksheet tests start from, made without the program's code: UTF-16LE text files
// byte by byte, and workbooks through libxlsxwriter.
#include <string>
#include <variant>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

namespace worksheet_test {

// A list of cells from UTF-8 texts, and cells written as "<a><b>" for comparing.
wxArrayString Cells(std::initializer_list<const char*> texts);
wxString Joined(const wxArrayString& cells);

// The bytes of a text as UTF-16LE (characters of the basic plane only).
std::string Utf16Le(const wxString& text);
void WriteBytes(const wxString& path, const std::string& bytes);

// A cell of a test workbook: a text, a number or a date (day number, shown as a date).
struct Date {
    double serial;
};
using Cell = std::variant<std::string, double, Date>;
struct Sheet {
    std::string name;
    std::vector<std::vector<Cell>> rows;
};
void MakeXlsx(const wxString& path, const std::vector<Sheet>& sheets);

} // namespace worksheet_test

namespace worksheet_test {

// Converts a workbook to Excel 97 form with gnumeric's ssconvert; false when the tool is not
// installed or failed.
bool ConvertToXls(const wxString& from, const wxString& to);

} // namespace worksheet_test
