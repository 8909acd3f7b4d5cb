// The workbook reader: sheets listed and their names cleaned, a sheet read into row texts by
// the first query or its narrower fallback, the record-by-record walk, the backup sheet, and
// Excel 97 workbooks.
#include "data/worksheet/Tables.h"
#include "data/worksheet/WorksheetFile.h"
#include "data/worksheet/XlsReader.h"
#include "platform/dao/DaoException.h"
#include "tests/data/worksheet/WorksheetTestFiles.h"
#include "tests/support/ExportReaders.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using testing_support::TempDir;
using worksheet_test::Cell;
using worksheet_test::Date;
using worksheet_test::Joined;
using worksheet_test::MakeXlsx;
using worksheet_test::Sheet;

// The stored rows of a file as "<a><b>" lines, one after the other.
std::string StoredRows(CWorksheetFile& file) {
    wxString rows;
    wxArrayString cells;
    // Counts from 1, since row 0 would mean the current row. The walk moves the file's current row
    // to the end, so a later FetchRow(cells, 0) finds nothing.
    for (int row = 1; row <= file.GetRowCount(); ++row) {
        EXPECT_TRUE(file.FetchRow(cells, row));
        rows += Joined(cells) + "\n";
    }
    return rows.utf8_string();
}

// A header and two records that exercise the turning of values into text: a whole number and a
// fraction, a day number alone (45322 is 2024-01-31) and one with a time (.75 is 18:00), and an
// apostrophe. The fourth column has no name, so the reader must make one up.
Sheet Inventory(const std::string& name) {
    return {name,
            {{std::string("Name"), std::string("Count"), std::string("Bought"), std::string("")},
             {std::string("lamp"), 3.0, Date{45322}, std::string("")},
             {std::string("O'Brien's desk"), 2.5, Date{45322.75}, std::string("note")}}};
}

// A sheet of `columns` columns and `rows` rows (the header included), each cell naming itself.
Sheet Grid(const std::string& name, int columns, int rows) {
    Sheet sheet{name, {}};
    for (int r = 0; r < rows; ++r) {
        // The reference stays valid because no further row is added to the sheet while this one is
        // being filled.
        std::vector<Cell>& row = sheet.rows.emplace_back();
        for (int c = 0; c < columns; ++c)
            row.push_back(r == 0 ? "C" + std::to_string(c + 1) : "r" + std::to_string(r + 1));
    }
    return sheet;
}

// The recorder catches the messages that a failed read shows, so that tests can count them.
class WorkbookReader : public ::testing::Test {
protected:
    TempDir dir;
    wxString path = dir.File("book.xlsx");
    testing_support::RecordingPrompts prompts;
};

TEST(CatalogNames, AreCleanedStepByStep) {
    struct Case {
        const char* listed;
        const char* name;
    };
    // A "$" goes only together with a quotation mark or an underscore: "Sheet1$_" and "'x$'" lose
    // it, "Sheet1$" keeps it. That is why plain sheets are listed with their "$" and quoted ones
    // without.
    const Case cases[] = {
        {"'My Sheet$'", "My Sheet"}, // a quoted sheet
        {"'My Sheet'$_", "My Sheet"},
        {"'My Sheet$'_", "My Sheet"},
        {"Sheet1$", "Sheet1$"}, // a lone "$" stays
        {"Sheet1$_", "Sheet1"},
        {"Data_", "Data"},
        {"'quoted'", "quoted"},
        {"'a'", "a"},
        {"''", "''"}, // too short to unquote
        {"'x$'", "x"},
        {"Plain", "Plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(worksheet::CleanCatalogName(c.listed), c.name) << c.listed;
    EXPECT_EQ(worksheet::CatalogNameOfSheet("Sheet1"), "Sheet1$");
    // A name with a space is put in quotation marks, with the "$" inside them; cleaning it gives
    // "My Sheet" again.
    EXPECT_EQ(worksheet::CatalogNameOfSheet("My Sheet"), "'My Sheet$'");
    // All brackets go, including the one that has no partner.
    EXPECT_EQ(worksheet::WithoutBrackets("[a]b]"), "ab");
    // "%" stands for any run of characters and "_" for exactly one; upper and lower case are
    // equal.
    EXPECT_TRUE(worksheet::MatchesCatalogPattern("Sheet1$", "sheet%"));
    EXPECT_TRUE(worksheet::MatchesCatalogPattern("ab", "a_"));
    EXPECT_FALSE(worksheet::MatchesCatalogPattern("abc", "a_"));
}

TEST_F(WorkbookReader, ListsTheSheetsOnceAndLeavesPrintAreasOut) {
    MakeXlsx(path,
             {Inventory("Sheet1"), Inventory("My Sheet"), Inventory("Old Print_Area"), Inventory("Last_")});
    CWorksheetFile file(path, "My Sheet", false);
    ASSERT_TRUE(file.OpenSource(true));
    // Three of the four sheets remain. "Last_" is listed as "Last_$", so its underscore is not at
    // the end and is not cleaned away.
    EXPECT_EQ(Joined(file.GetTableNames()), "<Sheet1$><My Sheet><Last_$>");
    ASSERT_TRUE(file.SelectSheet("Sheet1$"));
    EXPECT_EQ(file.GetTableNames().size(), 3u) << "a second listing adds nothing";
}

TEST_F(WorkbookReader, ReadsTheNamedSheetIntoRowTextsWithValuesAsText) {
    MakeXlsx(path, {Inventory("Other"), Inventory("My Sheet")});
    CWorksheetFile file(path, "My Sheet", false);
    ASSERT_TRUE(file.OpenSource(true));
    EXPECT_TRUE(file.IsWorkbook());
    // Three stored rows: the header and two records. A CSV file opened with names would leave the
    // header out of its count.
    EXPECT_EQ(file.GetRowCount(), 3) << "the header row counts";
    EXPECT_EQ(file.GetColumnCount(), 4);
    wxArrayString names;
    file.CopyFieldNames(names);
    EXPECT_EQ(Joined(names), "<Name><Count><Bought><F4>") << "a column without a name is named by its number";
    // 3.0 becomes "3" without a fraction, and a date shows its time only when it has one: 45322
    // gives the day alone, 45322.75 the day and 18:00:00.
    EXPECT_EQ(StoredRows(file), "<Name><Count><Bought><F4>\n<lamp><3><2024-01-31><>\n"
                                "<O'Brien's desk><2.5><2024-01-31 18:00:00><note>\n");

    // Without the header flag row 1 is a record too.
    CWorksheetFile plain(path, "My Sheet", false);
    // The made-up names F1 to F4 take stored row 1 and the sheet's own three rows follow, which
    // makes 4.
    ASSERT_TRUE(plain.OpenSource(false));
    EXPECT_EQ(plain.GetRowCount(), 4);
    plain.CopyFieldNames(names);
    EXPECT_EQ(Joined(names), "<F1><F2><F3><F4>");
}

TEST_F(WorkbookReader, ListedNamesWithADollarAndNoNameAreReadThroughTheNarrowerFallback) {
    // 53 columns and 15,002 rows: the first query reads all, the fallback 52 columns and 15,000 rows.
    MakeXlsx(path, {Grid("Big", 53, 15002), Inventory("Second")});
    struct Case {
        const char* sheet;
        int rows;
        int columns;
    };
    // The sheet is one column and two rows larger than the fallback's range, so the counts tell
    // which query read it. Column AZ is 26 + 26 = 52, and the 15,000 rows include the header; IV
    // is 9 * 26 + 22 = 256, wide enough for all 53.
    const Case cases[] = {
        {"Big", 15002, 53},  // the name without "$": A1:IV65536
        {"Big$", 15000, 52}, // as listed: "Big$$A1:..." fails, "Big$A1:AZ15000" reads
        {"", 15000, 52},     // no name: the first listed sheet through the fallback
    };
    for (const Case& c : cases) {
        CWorksheetFile file(path, c.sheet, false);
        ASSERT_TRUE(file.OpenSource(true)) << c.sheet;
        EXPECT_EQ(file.GetRowCount(), c.rows) << c.sheet;
        EXPECT_EQ(file.GetColumnCount(), c.columns) << c.sheet;
    }
    // For "Big$" the first query fails and the second succeeds; that first failure must not be
    // shown to the user.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(WorkbookReader, EmptySheetsMissingSheetsAndUnreadableFiles) {
    MakeXlsx(path, {{"Empty", {}}, Inventory("Full")});
    CWorksheetFile empty(path, "Empty", false);
    // A sheet without cells is no failure: it opens with no rows and no columns.
    ASSERT_TRUE(empty.OpenSource(true));
    EXPECT_EQ(empty.GetRowCount(), 0);
    EXPECT_EQ(empty.GetColumnCount(), 0);

    CWorksheetFile missing(path, "Gone", false);
    // Both queries fail, and the open answers false.
    EXPECT_FALSE(missing.OpenSource(true));
    ASSERT_EQ(prompts.messages.size(), 1u) << "the second failure is shown";
    // The range in the text is the fallback's, so the message comes from the second query. That
    // query adds no "$" of its own: it suits listed names such as "Big$", which bring theirs.
    EXPECT_TRUE(prompts.messages[0].text.Contains("GoneA1:AZ15000")) << prompts.messages[0].text;

    CWorksheetFile absent(dir.File("absent.xlsx"), "Sheet1", false);
    // A workbook that is absent or is no workbook throws, while a sheet missing from a good one
    // returns false; callers must handle both.
    EXPECT_THROW(absent.OpenSource(true), CDaoException);
    worksheet_test::WriteBytes(dir.File("junk.xlsx"), "not a workbook");
    CWorksheetFile junk(dir.File("junk.xlsx"), "Sheet1", false);
    EXPECT_THROW(junk.OpenSource(true), CDaoException);
}

TEST_F(WorkbookReader, TheSheetIsWalkedRecordByRecord) {
    MakeXlsx(path, {Inventory("Items")});
    CWorksheetFile file(path, "Items", false);
    ASSERT_TRUE(file.OpenSource(true));
    // The walk starts at the first record below the header, as the first name collected is "lamp".
    ASSERT_TRUE(file.StartSheetRead());
    std::vector<wxString> records;
    for (; !file.IsSheetAtEnd(); file.NextSheetRecord()) {
        wxString name, count;
        // Fields count from 0 here, whereas FetchCell counts the columns of delimited text from 1.
        ASSERT_TRUE(file.FetchSheetField(name, 0));
        ASSERT_TRUE(file.FetchSheetField(count, 1));
        records.push_back(name + "|" + count);
    }
    EXPECT_TRUE(file.EndSheetRead());
    EXPECT_EQ(records, (std::vector<wxString>{"lamp|3", "O'Brien's desk|2.5"}));
    // A workbook's sample has only the rows there are; it is not filled up to twenty as for a CSV
    // file.
    EXPECT_EQ(file.ReadSampleRows().size(), 2u);

    // The other kinds have no sheet walk.
    worksheet_test::WriteBytes(dir.File("a.txt"), worksheet_test::Utf16Le("a\r\n"));
    CWorksheetFile text(dir.File("a.txt"), ",", false);
    ASSERT_TRUE(text.OpenSource(true));
    wxString value = "kept";
    EXPECT_FALSE(text.FetchSheetField(value, 0));
    EXPECT_EQ(value, "kept");
    // The answer is false although there is nothing to walk, so on this kind of file it cannot
    // serve as the end of a loop like the one above.
    EXPECT_FALSE(text.IsSheetAtEnd());
    EXPECT_TRUE(text.ReadSampleRows().empty());
}

TEST_F(WorkbookReader, TheBackupCopyIsASheetOfTheSameWorkbook) {
    MakeXlsx(path, {Inventory("Items")});
    // The last argument asks for the backup, which is made during OpenSource.
    CWorksheetFile file(path, "Items", true);
    ASSERT_TRUE(file.OpenSource(true));
    // The workbook is read again from disk by the tests' own reader, so this checks what was
    // really saved.
    const std::vector<testing_support::SheetCells> sheets = testing_support::ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].name, "CSpreadSheetBackup");
    // At takes the row and then the column, both from 0, with the header as row 0.
    EXPECT_EQ(sheets[1].At(2, 0), "O'Brien's desk");
    // The date was stored as a number and is now the text the reader made of it.
    EXPECT_EQ(sheets[1].At(1, 2), "2024-01-31") << "the copy holds the values as read";
    EXPECT_EQ(file.GetRowCount(), 3) << "the file still shows its own sheet";
    wxArrayString cells;
    // Making the backup leaves the current row at the first, so row 0 still reads the header.
    ASSERT_TRUE(file.FetchRow(cells, 0));
    EXPECT_EQ(Joined(cells), "<Name><Count><Bought><F4>");
}

TEST_F(WorkbookReader, Excel97WorkbooksAreReadWithTheirSheets) {
    const wxString xls = dir.File("old.xls");
    MakeXlsx(path, {Inventory("First"), Inventory("Second Sheet")});
    // Skipping also leaves the test, so nothing below runs without the converted file.
    if (!worksheet_test::ConvertToXls(path, xls))
        GTEST_SKIP() << "ssconvert (gnumeric) is needed to make an Excel 97 workbook";
    // Taken before the open, because the file is opened with the backup asked for and must still
    // come out unchanged.
    const std::string bytes = testing_support::ReadFileBytes(xls);
    CWorksheetFile file(xls, "Second Sheet", true);
    ASSERT_TRUE(file.OpenSource(true));
    EXPECT_EQ(Joined(file.GetTableNames()), "<First$><Second Sheet>");
    // An Excel 97 date shows what its format shows: here the day without the time.
    EXPECT_EQ(StoredRows(file), "<Name><Count><Bought><F4>\n<lamp><3><2024-01-31><>\n"
                                "<O'Brien's desk><2.5><2024-01-31><note>\n");
    EXPECT_EQ(testing_support::ReadFileBytes(xls), bytes) << "no backup sheet goes into an Excel 97 file";
}

// The Excel 97 reader runs in a child: when it crashes, loops or runs out of memory there, the file
// could not be read and this process goes on; the next file is read as before.
TEST_F(WorkbookReader, AnExcel97ReaderThatCrashesHangsOrRunsOutOfMemoryCostsOnlyItsChild) {
    const wxString xls = dir.File("old.xls");
    MakeXlsx(path, {Inventory("First")});
    if (!worksheet_test::ConvertToXls(path, xls))
        GTEST_SKIP() << "ssconvert (gnumeric) is needed to make an Excel 97 workbook";
    // None of the three functions returns, so the library's reader behind them is never reached.
    // The volatile flag keeps the endless loop in place: without it the compiler may assume that a
    // loop with no effect ends. The memory case gets 30 seconds, so that the memory limit is met
    // before the time limit.
    const struct {
        const char* what;
        std::function<void()> inChild;
        int seconds;
        const char* reason;
    } cases[] = {
        {"a crash", [] { std::raise(SIGSEGV); }, 2, "the file made its reader fail"},
        {"an endless loop", [] { for (volatile bool forever = true; forever;) {} }, 2,
         "reading it took longer than 2 seconds"},
        {"a memory that runs out",
         [] {
             std::vector<std::unique_ptr<char[]>> blocks;
             for (;;) {
                 blocks.emplace_back(new char[64 << 20]);
                 // Writing to each block makes its pages really used. With 512 MB of address space
                 // and 64 MB a block, fewer than 8 fit beside what the child already holds; then
                 // new throws.
                 std::memset(blocks.back().get(), 1, 64 << 20);
             }
         },
         30, "it needs more memory than there is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        worksheet::XlsReading reading;
        // This reader runs in the child, so what it does to its memory or its process does not
        // reach the test. It holds c by reference, which is fine as the call below ends within the
        // same pass.
        reading.reader = [&c](const wxString& path, worksheet::Workbook& workbook, wxString& error) {
            c.inChild();
            return worksheet::ReadXlsWithLibrary(path, workbook, error);
        };
        reading.limits.seconds = c.seconds;
        reading.limits.addressSpaceBytes = std::uint64_t(512) << 20;
        worksheet::Workbook workbook;
        wxString error;
        EXPECT_FALSE(worksheet::ReadXlsWorkbook(xls, workbook, error, reading));
        // A failed read leaves no half-filled workbook behind.
        EXPECT_TRUE(workbook.sheets.empty());
        EXPECT_TRUE(error.StartsWith(xls + " c")) << error;
        EXPECT_TRUE(error.Contains(c.reason)) << error;
    }
    // The bounds hold for the library's own reader: a child whose memory is used up before it
    // starts reads nothing, and says which file.
    {
        // No reader is set here, so the default one runs under the limit.
        worksheet::XlsReading starved;
        // One byte is less than any process already uses, so the child can get no further memory.
        starved.limits.addressSpaceBytes = 1;
        worksheet::Workbook workbook;
        wxString error;
        EXPECT_FALSE(worksheet::ReadXlsWorkbook(xls, workbook, error, starved));
        EXPECT_TRUE(workbook.sheets.empty());
        EXPECT_TRUE(error.StartsWith(xls + " ")) << error;
    }
    // The import shows the reader's reason and opens nothing.
    {
        const wxString damaged = dir.File("damaged.xls");
        // Cut to its first 600 bytes, the file keeps its beginning but not its sheets.
        testing_support::WriteFileBytes(damaged, testing_support::ReadFileBytes(xls).substr(0, 600));
        worksheet::Workbook workbook;
        wxString error;
        // The reason given here is the one the import must pass on below.
        EXPECT_FALSE(worksheet::ReadXlsWorkbook(damaged, workbook, error));
        CWorksheetFile file(damaged, "First", false);
        // The open may answer false or throw; if it throws, its message must contain the reader's
        // own reason.
        try {
            EXPECT_FALSE(file.OpenSource(true));
        } catch (const CDaoException& e) {
            EXPECT_TRUE(wxString(e.GetErrorMessage()).Contains(error))
                << e.GetErrorMessage() << " / " << error;
        }
    }
    worksheet::Workbook workbook;
    wxString error;
    // The undamaged file is read in the same process after all these failures, which shows that
    // none of them left anything behind.
    ASSERT_TRUE(worksheet::ReadXlsWorkbook(xls, workbook, error)) << error;
    ASSERT_EQ(workbook.sheets.size(), 1u);
    EXPECT_EQ(workbook.sheets[0].name, "First");
    // At gives a pointer that can be null, so it is checked before its text is read. Row 1 is the
    // first record below the header.
    ASSERT_NE(workbook.sheets[0].At(1, 0), nullptr);
    EXPECT_EQ(workbook.sheets[0].At(1, 0)->text, "lamp");
}

} // namespace
