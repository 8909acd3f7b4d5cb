// The worksheet file on the largest sheets its queries read: a workbook sheet of 65,536 rows of
// 20 columns read whole into row texts (the first query's range), the same sheet written back
// beside another sheet, and a delimited text file of 65,536 lines read and written. Prints the
// seconds of each.
//   bench_worksheet [row count]
#include "data/worksheet/WorksheetFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <xlsxwriter.h>

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a run cannot distort the seconds.
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kColumns = 20;

// Row 0 gets the column names; below it, even columns get text and odd ones numbers, so both cell
// kinds are measured. For example, row 2 holds "item 2" in column 0 and 2 * 1.25 + 3 = 5.5 in
// column 3. The header counts as one of the rows, so 65,536 rows carry 65,535 items.
void MakeWorkbook(const wxString& path, int rows) {
    lxw_workbook* book = workbook_new(path.utf8_string().c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Items");
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (r == 0)
                worksheet_write_string(sheet, 0, lxw_col_t(c), ("Column " + std::to_string(c + 1)).c_str(),
                                       nullptr);
            else if (c % 2)
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), r * 1.25 + c, nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                       ("item " + std::to_string(r)).c_str(), nullptr);
        }
    // Closing writes the file and frees the workbook together with its sheet, so neither pointer
    // may be used afterwards.
    workbook_close(book);
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer;
    const int rows = argc > 1 ? std::atoi(argv[1]) : 65536;
    const wxString folder = wxFileName::CreateTempFileName("worksheet-bench");
    // CreateTempFileName leaves an empty file under the name it returns, which has to go before a
    // folder can take that name.
    wxRemoveFile(folder);
    wxMkdir(folder);
    const wxString book = folder + "/items.xlsx";

    auto start = Clock::now();
    MakeWorkbook(book, rows);
    std::printf("made the workbook of %d rows x %d columns: %.2f s\n", rows, kColumns, Since(start));

    start = Clock::now();
    CWorksheetFile reader(book, "Items", false);
    if (!reader.OpenSource(true))
        return 1;
    std::printf("read the sheet into %d row texts: %.2f s\n", reader.GetRowCount(), Since(start));

    start = Clock::now();
    // The writer gets the same path as the reader but another sheet name, so the copy lands in the
    // workbook that already holds "Items".
    CWorksheetFile writer(book, "Copy", false);
    writer.StartBatch();
    wxArrayString names;
    reader.CopyFieldNames(names);
    writer.AddHeaderRow(names, false);
    wxArrayString cells;
    // The names went in through AddHeaderRow, so the copying starts at row 2 and does not repeat
    // the header as data. The time printed covers fetching each row from the reader as well as
    // writing it.
    for (int row = 2; row <= reader.GetRowCount(); ++row) {
        reader.FetchRow(cells, row);
        writer.PutRow(cells, 0, false);
    }
    if (!writer.WriteBatch())
        return 1;
    std::printf("wrote a copy of the sheet beside it: %.2f s\n", Since(start));

    const wxString text = folder + "/items.txt";
    start = Clock::now();
    // For a text file the second argument is the delimiter, here a tab, where the workbook calls
    // pass a sheet name.
    CWorksheetFile textWriter(text, "\t", false);
    textWriter.StartBatch();
    textWriter.AddHeaderRow(names, false);
    for (int row = 2; row <= reader.GetRowCount(); ++row) {
        reader.FetchRow(cells, row);
        textWriter.PutRow(cells, 0, false);
    }
    if (!textWriter.WriteBatch())
        return 1;
    std::printf("wrote a delimited text file of the sheet: %.2f s\n", Since(start));

    start = Clock::now();
    CWorksheetFile textReader(text, "\t", false);
    if (!textReader.OpenSource(true))
        return 1;
    std::printf("read the delimited text file (%d rows): %.2f s\n", textReader.GetRowCount(), Since(start));

    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
