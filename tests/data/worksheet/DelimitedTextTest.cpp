// The delimited text kind: UTF-16LE lines read into row texts, the cells split as stored, rows
// put, filled and written back.
#include "data/worksheet/WorksheetFile.h"
#include "tests/data/worksheet/WorksheetTestFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using worksheet_test::Cells;
using worksheet_test::Joined;
using worksheet_test::Utf16Le;
using worksheet_test::WriteBytes;

// Each test gets its own folder, file name and recorder, so the counts of recorded progress start
// at zero.
class DelimitedText : public ::testing::Test {
protected:
    // A text file of these bytes, opened with a comma as separator.
    std::unique_ptr<CWorksheetFile> Open(const std::string& bytes, bool backup = false) {
        // The bytes must be in place before the open, which reads the lines at once. A second call
        // in one test overwrites the same path.
        WriteBytes(path, bytes);
        auto file = std::make_unique<CWorksheetFile>(path, ",", backup);
        // EXPECT and not ASSERT, since the ASSERT macros can only be used in functions that return
        // void.
        EXPECT_TRUE(file->OpenSource(false));
        return file;
    }

    TempDir dir;
    wxString path = dir.File("rows.txt");
    testing_support::RecordingPrompts prompts;
};

TEST_F(DelimitedText, CellsAreSplitAtSeparatorsOutsideQuotationMarks) {
    struct Case {
        const char* line;
        const char* cells;
    };
    const Case cases[] = {
        {"plain", "<plain>"},                        // no separator: one cell
        {"\"a\",\"b\"", "<a><b>"},                   // the stored form
        {"\"a,b\",\"c\"", "<a,b><c>"},               // a quoted separator stays in its cell
        {"\"only\"", "<only>"},                      // one quoted cell
        {"\"open", "<\"open>"},                      // not enclosed: kept as it is
        {"\"", "<\">"},                              // a lone quotation mark is text
        {"a,,b", "<a><><b>"},                        // empty cells between separators
        {"\"say \"\"hi\"\"\",x", "<say \"hi\"><x>"}, // doubled inner quotation marks stand for one
        {"", "<>"},                                  // an empty line is one empty cell
    };
    // All cases go into one file, a line each, so case i is row i + 1.
    std::string bytes;
    for (const Case& c : cases)
        bytes += Utf16Le(wxString::FromUTF8(c.line) + "\r\n");
    auto file = Open(bytes);
    // The count also shows that the last case, an empty line with its CR LF, is a row, and that
    // nothing follows the final line break.
    ASSERT_EQ(file->GetRowCount(), int(std::size(cases)));
    wxArrayString cells;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Stored rows count from 1; 0 would mean the current row.
        ASSERT_TRUE(file->FetchRow(cells, int(i + 1)));
        EXPECT_EQ(Joined(cells), wxString::FromUTF8(cases[i].cells)) << cases[i].line;
    }
}

TEST_F(DelimitedText, LinesEndAtLineFeedsCarriageReturnsOrBoth) {
    struct Case {
        const char* text;
        int rows;
        const char* last;
    };
    // CR LF must count as one end, or "a\r\nb\r\n" would show empty rows between its lines. In
    // "a\rXb" the X must survive: a reader that skipped one character after every carriage return
    // would give "<b>".
    const Case cases[] = {
        {"a\r\nb\r\n", 2, "<b>"},
        {"a\nb", 2, "<b>"},
        {"a\rXb", 2, "<Xb>"}, // a carriage return alone ends a line and takes nothing with it
    };
    for (const Case& c : cases) {
        auto file = Open(Utf16Le(wxString::FromUTF8(c.text)));
        wxArrayString cells;
        ASSERT_EQ(file->GetRowCount(), c.rows) << c.text;
        ASSERT_TRUE(file->FetchRow(cells, c.rows));
        EXPECT_EQ(Joined(cells), wxString::FromUTF8(c.last)) << c.text;
    }
    // A byte-order mark at the start is not part of the first name.
    auto file = Open("\xFF\xFE" + Utf16Le("\"Name\",\"Serial\"\r\n"));
    wxArrayString names;
    // The names are split like any row, so their quotation marks are gone.
    file->CopyFieldNames(names);
    EXPECT_EQ(Joined(names), "<Name><Serial>");
}

TEST_F(DelimitedText, FieldNamesAreTheFirstLineAndTheColumnCountTheWidestLine) {
    // The lines have 3, 5 and 1 cells, so the widest is neither the first nor the last.
    auto file = Open(Utf16Le("a,b,c\r\n1,2,3,4,5\r\nx\r\n"));
    EXPECT_EQ(file->GetColumnCount(), 5);
    // The first line gives the names and still counts as a row, unlike in a CSV file opened with
    // names.
    EXPECT_EQ(file->GetRowCount(), 3);
    wxArrayString names;
    file->CopyFieldNames(names);
    EXPECT_EQ(Joined(names), "<a><b><c>") << "the first line names the columns even without the header flag";
    EXPECT_FALSE(file->IsWorkbook());
    EXPECT_FALSE(file->IsCsvFile());
    // One progress display covers the whole read, with the number of lines as its upper bound.
    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].caption, "Reading Rows...");
    EXPECT_EQ(prompts.progress[0].upper, 3);
    EXPECT_EQ(prompts.progress[0].statuses.back(), "Reading row 3 of 3");
}

TEST_F(DelimitedText, FetchRowMovesTheCurrentRowAndFetchCellLeavesIt) {
    auto file = Open(Utf16Le("h1,h2\r\na1,a2\r\nb1,b2\r\nc1,c2\r\n"));
    wxArrayString cells;
    // Reading row 2 leaves row 3 as the current one.
    ASSERT_TRUE(file->FetchRow(cells, 2));
    wxString cell;
    // FetchCell takes the column first, and both numbers count from 1 in this kind of file. Row 4
    // is read here, yet the current row stays 3, as the next call shows.
    ASSERT_TRUE(file->FetchCell(cell, 2, 4));
    EXPECT_EQ(cell, "c2");
    ASSERT_TRUE(file->FetchCell(cell, 1, 0)) << "row 0 is the current row";
    EXPECT_EQ(cell, "b1");
    // Row 0 reads the current row and then moves on: this call reads row 3, the next one row 4,
    // and the third finds no row 5.
    ASSERT_TRUE(file->FetchRow(cells, 0));
    EXPECT_EQ(Joined(cells), "<b1><b2>");
    ASSERT_TRUE(file->FetchRow(cells, 0));
    EXPECT_EQ(Joined(cells), "<c1><c2>");
    // A loop over FetchRow(cells, 0) ends this way: false with an empty error text. Asking for a
    // row by too high a number does leave a message, as the next test shows.
    EXPECT_FALSE(file->FetchRow(cells, 0)) << "past the last row";
    EXPECT_EQ(file->GetLastErrorText(), "") << "without a message";
}

TEST_F(DelimitedText, ReadFailuresLeaveTheirTexts) {
    // Two rows, the first with two cells and the second with one.
    auto file = Open(Utf16Le("a,b\r\nc\r\n"));
    wxArrayString cells;
    wxString cell = "untouched";
    struct Case {
        std::function<bool()> call;
        const char* error;
    };
    // Each call fails for its own reason: row 3 of 2, column 0 where columns count from 1, and a
    // cell whose row cannot be read. Each text replaces the one before.
    const Case cases[] = {
        {[&] { return file->FetchRow(cells, 3); },
         "Desired row is greater than total number of rows in spreadsheet\n"},
        {[&] { return file->FetchCell(cell, 0, 1); }, "Column cannot be zero\n"},
        {[&] { return file->FetchCell(cell, 1, 9); }, "Error reading row\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.call());
        EXPECT_EQ(file->GetLastErrorText(), c.error);
    }
    EXPECT_FALSE(file->FetchRow(cells, -1)) << "no row has a negative number";
    EXPECT_FALSE(file->FetchCell(cell, 2, 2)) << "row 2 has one cell";
    // A cell the row does not have is a failure here and empties the text; in a CSV file the same
    // gap is read with success.
    EXPECT_EQ(cell, "");

    CWorksheetFile missing(dir.File("none.txt"), ",", false);
    EXPECT_FALSE(missing.OpenSource(true));
    EXPECT_EQ(missing.GetLastErrorText(), "Error in opening file\n");
}

TEST_F(DelimitedText, RowsArePutFilledAndWrittenAsUtf16Lines) {
    // No file exists at this path and none is opened: rows can be put into a new object straight
    // away.
    CWorksheetFile file(path, "\t", false);
    // From here until WriteBatch the changes stay in memory.
    file.StartBatch();
    ASSERT_TRUE(file.AddHeaderRow(Cells({"Name", "Name"}), false)) << "equal names are fine in text files";
    EXPECT_EQ(file.GetRowCount(), 1);
    // Row 0 with no replacing adds the row at the end, here as row 2.
    ASSERT_TRUE(file.PutRow(Cells({"lamp", "1"}), 0, false));
    EXPECT_EQ(file.GetRowCount(), 2);
    // Row 5 lies past the end at 2, so rows 3 and 4 are made as fillers and the count goes to 5.
    ASSERT_TRUE(file.PutRow(Cells({"desk", "2", "extra"}), 5, false));
    EXPECT_EQ(file.GetRowCount(), 5);
    EXPECT_EQ(file.GetColumnCount(), 3);
    ASSERT_TRUE(file.PutRow(Cells({"chair"}), 2, false)) << "inserted before row 2";
    // The last argument true replaces row 1 instead of inserting before it, so the count stays at
    // 6.
    ASSERT_TRUE(file.PutRow(Cells({"Item", "No"}), 1, true));
    EXPECT_FALSE(wxFileExists(path)) << "nothing is written in batch mode";
    ASSERT_TRUE(file.WriteBatch());

    // Rows 3 and 4 (now 4 and 5) are fillers as wide as the row that made them.
    const wxString expected = "\"Item\"\t\"No\"\r\n"
                              "\"chair\"\r\n"
                              "\"lamp\"\t\"1\"\r\n"
                              "\"\"\t\"\"\t\"\"\r\n"
                              "\"\"\t\"\"\t\"\"\r\n"
                              "\"desk\"\t\"2\"\t\"extra\"\r\n";
    // Every cell is written in quotation marks, empty ones too, and each row keeps its own width:
    // "chair" gets no separator to match its neighbours.
    EXPECT_EQ(ReadFileBytes(path), Utf16Le(expected)) << "no byte-order mark, CR LF after every row";

    // Outside batch mode every change is written at once.
    ASSERT_TRUE(file.PutRow(Cells({"bed"}), 0, false));
    // WriteBatch has ended the batch, so this one row reached the file without a further call.
    EXPECT_EQ(ReadFileBytes(path), Utf16Le(expected + "\"bed\"\r\n"));
    // Dropping empties the rows in memory and, outside a batch, the file as well.
    ASSERT_TRUE(file.DropCurrentSheet());
    EXPECT_EQ(file.GetRowCount(), 0);
    EXPECT_EQ(ReadFileBytes(path), "");
}

TEST_F(DelimitedText, WriteFailuresAndTheBackupCopy) {
    CWorksheetFile nowhere(dir.File("no/such/folder.txt"), ",", false);
    nowhere.StartBatch();
    // The row goes into memory, so the missing folder is not noticed until WriteBatch.
    ASSERT_TRUE(nowhere.AddHeaderRow(Cells({"a"}), false));
    EXPECT_FALSE(nowhere.WriteBatch());
    EXPECT_EQ(nowhere.GetLastErrorText(), "Error writing file\n");

    const std::string bytes = Utf16Le("one,two\r\n1,2\r\n");
    auto file = Open(bytes, true);
    // The bytes match although the cells have no quotation marks: lines are kept as read and split
    // only when fetched, so copying them adds no quoting.
    EXPECT_EQ(ReadFileBytes(path + ".bak"), bytes) << "the backup holds the lines as read";
    EXPECT_EQ(ReadFileBytes(path), bytes) << "the source stays as it was";
}

// The kind is known from the name as soon as the object is made; nothing is opened. Upper and
// lower case are equal, and the dot is needed: "/tmp/xls" is delimited text, the kind for which
// all three answers are false.
TEST(WorksheetKinds, TheNameEndingChoosesTheKind) {
    struct Case {
        const char* name;
        bool workbook, access, csv;
    };
    const Case cases[] = {
        {"/tmp/a.xls", true, false, false},  {"/tmp/a.XLSX", true, false, false},
        {"/tmp/a.mdb", false, true, false},  {"/tmp/a.CSV", false, false, true},
        {"/tmp/a.txt", false, false, false}, {"/tmp/xls", false, false, false},
    };
    for (const Case& c : cases) {
        CWorksheetFile file(c.name, "Sheet1", false);
        EXPECT_EQ(file.IsWorkbook(), c.workbook) << c.name;
        EXPECT_EQ(file.IsAccessTable(), c.access) << c.name;
        EXPECT_EQ(file.IsCsvFile(), c.csv) << c.name;
    }
}

} // namespace
