/*
 * Turns small descriptions in a test's source into files on disk. Text goes through Utf16Le and
 * WriteBytes, while sheets of typed cells go through MakeXlsx, whose workbook ConvertToXls can
 * then turn into the older format. The functions share no state and hand results on by path. A
 * failed ASSERT in the void helpers ends just the helper, so the calling test runs on unless it
 * checks for that.
 */
#include "tests/data/worksheet/WorksheetTestFiles.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <xlsxwriter.h>

namespace worksheet_test {

wxArrayString Cells(std::initializer_list<const char*> texts) {
    wxArrayString cells;
    for (const char* text : texts)
        cells.push_back(wxString::FromUTF8(text));
    return cells;
}

wxString Joined(const wxArrayString& cells) {
    wxString text;
    for (const wxString& cell : cells)
        text += "<" + cell + ">";
    return text;
}

std::string Utf16Le(const wxString& text) {
    std::string bytes;
    // The low byte goes first: U+20AC becomes AC 20. No byte order mark is added, so a caller that
    // needs one has to put it in the text.
    for (wxUniChar c : text) {
        const wxUint32 code = c.GetValue();
        bytes.push_back(char(code & 0xFF));
        bytes.push_back(char((code >> 8) & 0xFF));
    }
    return bytes;
}

void WriteBytes(const wxString& path, const std::string& bytes) {
    wxFile file(path, wxFile::write);
    ASSERT_TRUE(file.IsOpened()) << path;
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

void MakeXlsx(const wxString& path, const std::vector<Sheet>& sheets) {
    lxw_workbook* book = workbook_new(path.utf8_string().c_str());
    ASSERT_NE(book, nullptr);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
        for (size_t r = 0; r < sheet.rows.size(); ++r)
            for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const Cell& cell = sheet.rows[r][c];
                if (const auto* text = std::get_if<std::string>(&cell)) {
                    // An empty text writes no cell, which leaves a gap in the sheet.
                    if (!text->empty())
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text->c_str(), nullptr);
                } else if (const auto* number = std::get_if<double>(&cell)) {
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), *number, nullptr);
                } else {
                    // A date is stored as a plain number, and the format alone makes it a date.
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), std::get<Date>(cell).serial, date);
                }
            }
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

} // namespace worksheet_test

#include <wx/filefn.h>
#include <wx/utils.h>

namespace worksheet_test {

bool ConvertToXls(const wxString& from, const wxString& to) {
    const wxString tool = "/usr/bin/ssconvert";
    if (!wxFileExists(tool))
        return false;
    const wxString args[] = {tool, "--export-type=Gnumeric_Excel:excel_biff8", from, to};
    // The pointers refer to the strings in args, which must outlive the call. Separate arguments
    // keep paths with spaces whole, and the null ends the list.
    const wchar_t* const argv[] = {args[0].wc_str(), args[1].wc_str(), args[2].wc_str(), args[3].wc_str(),
                                   nullptr};
    return wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE) == 0 && wxFileExists(to);
}

} // namespace worksheet_test
