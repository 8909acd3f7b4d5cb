// The workbook writer: the sheet of an export written whole into a workbook, the workbook's
// other sheets kept, its header rules and its refusals; read back with the tests' own reader.
#include "data/worksheet/WorksheetFile.h"
#include "platform/dao/DaoException.h"
#include "tests/data/worksheet/WorksheetTestFiles.h"
#include "tests/support/ExportReaders.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OoxmlValidator.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace {

using testing_support::ReadFileBytes;
using testing_support::ReadXlsx;
using testing_support::SheetCells;
using testing_support::TempDir;
using worksheet_test::Cells;
using worksheet_test::Date;
using worksheet_test::MakeXlsx;

// The rows of a sheet as "<a><b>" lines.
std::vector<wxString> Rows(const SheetCells& sheet) {
    std::vector<wxString> rows;
    for (int r = 0; r < sheet.RowCount(); ++r) {
        wxString row;
        // Starting at -1 makes a row without cells come out as an empty string. Gaps before the
        // last filled column are still shown, so a lost or shifted cell changes the text.
        int last = -1;
        for (const auto& [at, text] : sheet.cells)
            if (at.first == r)
                last = std::max(last, at.second);
        for (int c = 0; c <= last; ++c)
            row += "<" + sheet.At(r, c) + ">";
        rows.push_back(row);
    }
    return rows;
}

class WorkbookWriter : public ::testing::Test {
protected:
    // The export's sequence of calls, as the depreciation schedule makes them.
    bool Export(const wxString& file, const wxString& sheet, const std::vector<wxArrayString>& rows) {
        // The result of DropSheet is ignored because a first export has no sheet to drop, and
        // DropSheet answers false then. The drop comes before StartBatch, so it is written to the
        // file at once, while the header and rows wait for WriteBatch. A CDaoException from either
        // call passes through to the test.
        CWorksheetFile writer(file, sheet, false);
        writer.DropSheet(sheet);
        writer.StartBatch();
        if (!writer.AddHeaderRow(Cells({"Year", "Start", "Depreciation", "End"}), false))
            return false;
        for (const wxArrayString& row : rows)
            if (!writer.PutRow(row, 0, false))
                return false;
        const bool written = writer.WriteBatch();
        // The text is taken on success as well as failure, but an early return above skips this
        // line. After a refused header or row, error therefore still holds what it held before the
        // call.
        error = writer.GetLastErrorText();
        return written;
    }

    TempDir dir;
    wxString error;
    testing_support::RecordingPrompts prompts;
};

TEST_F(WorkbookWriter, AnExportCreatesTheWorkbookWithItsSheet) {
    const wxString file = dir.File("schedule.xlsx");
    ASSERT_TRUE(Export(file, "Asset# 12 [Desk]",
                       {Cells({"2024", "1000", "200", "800"}), Cells({"2025", "800", "200", "600"})}))
        << error;
    const std::vector<SheetCells> sheets = ReadXlsx(file);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "Asset# 12 Desk") << "brackets are taken out of the name";
    EXPECT_EQ(Rows(sheets[0]), (std::vector<wxString>{"<Year><Start><Depreciation><End>",
                                                      "<2024><1000><200><800>", "<2025><800><200><600>"}));
    // The validator may give no answer at all, in which case this check is passed over. An empty
    // answer means it ran and had no complaints.
    if (const auto complaints = testing_support::OoxmlValidation(file))
        EXPECT_EQ(*complaints, "") << "the workbook keeps to the Office Open XML schemas";

    // A new workbook gets the usual mode of a new file, a rewritten one keeps its own.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // The mask can be read only by setting it, so it is changed and put back straight away. With a
    // mask of 022 the new file must have mode 0666 & ~022 = 0644.
    struct stat info;
    ASSERT_EQ(::stat(file.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    // 0640 differs from the 0644 that a new file gets under the common mask 022, so finding it
    // after the second export shows that the mode was carried over from the file being replaced.
    ASSERT_EQ(::chmod(file.fn_str(), 0640), 0);
    ASSERT_TRUE(Export(file, "Second", {})) << error;
    ASSERT_EQ(::stat(file.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(WorkbookWriter, TheOtherSheetsOfTheWorkbookStayAsTheyWere) {
    const wxString file = dir.File("book.xlsx");
    MakeXlsx(file, {{"Notes",
                     {{std::string("Room"), std::string("Count"), std::string("Bought")},
                      {std::string("Hall"), 3.0, Date{45306}}}},
                    {"Old", {{std::string("stale")}}},
                    {"Last", {{std::string("end")}}}});
    // Sheet names match without regard to case: "old" drops "Old". The new sheet then goes to the
    // end, which is why "Last" moves from index 2 to index 1 and the export is found at index 2.
    ASSERT_TRUE(Export(file, "old", {Cells({"2024", "O'Brien's \"lamp\"", "1,5", "x"})})) << error;
    const std::vector<SheetCells> sheets = ReadXlsx(file);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, "Notes");
    EXPECT_EQ(Rows(sheets[0]), (std::vector<wxString>{"<Room><Count><Bought>", "<Hall><3><45306>"}))
        << "numbers and dates stay numbers";
    EXPECT_EQ(sheets[1].name, "Last");
    EXPECT_EQ(sheets[2].name, "old") << "dropped, then written anew as the export names it";
    EXPECT_EQ(Rows(sheets[2]), (std::vector<wxString>{"<Year><Start><Depreciation><End>",
                                                      "<2024><O'Brien's \"lamp\"><1,5><x>"}))
        << "apostrophes and quotation marks are written as they are";

    // A second export of the same sheet replaces it again.
    ASSERT_TRUE(Export(file, "Old", {})) << error;
    // The count stays at three because "Old" again matches "old". Its data row is gone as well,
    // since this export passes a header and no rows.
    EXPECT_EQ(ReadXlsx(file).size(), 3u);
    EXPECT_EQ(Rows(ReadXlsx(file)[2]), (std::vector<wxString>{"<Year><Start><Depreciation><End>"}));

    // Without the drop, the sheet is replaced where it stands.
    CWorksheetFile writer(file, "notes", false);
    writer.StartBatch();
    ASSERT_TRUE(writer.AddHeaderRow(Cells({"N"}), false));
    ASSERT_TRUE(writer.WriteBatch());
    EXPECT_EQ(ReadXlsx(file)[0].name, "notes");
    EXPECT_EQ(Rows(ReadXlsx(file)[0]), (std::vector<wxString>{"<N>"}));
}

TEST_F(WorkbookWriter, FillerRowsAndOutsideBatchWrites) {
    const wxString file = dir.File("fill.xlsx");
    CWorksheetFile writer(file, "Rows", false);
    ASSERT_TRUE(writer.AddHeaderRow(Cells({"A", "B"}), false));
    EXPECT_TRUE(wxFileExists(file)) << "without batch mode each change is written";
    // Row number 0 appends after the last row, so these cells land in row 2, right below the
    // header.
    ASSERT_TRUE(writer.PutRow(Cells({"a2", "b2"}), 0, false));
    // Row numbers count from 1 with the header as row 1. Two rows exist, so a put into row 5 first
    // fills rows 3 and 4 with a single space in both columns. The short row itself is not padded,
    // and GetRowCount includes the header and the fillers, giving 5.
    ASSERT_TRUE(writer.PutRow(Cells({"a5"}), 5, false));
    EXPECT_EQ(writer.GetRowCount(), 5);
    EXPECT_EQ(Rows(ReadXlsx(file)[0]),
              (std::vector<wxString>{"<A><B>", "<a2><b2>", "< >< >", "< >< >", "<a5>"}));
}

TEST_F(WorkbookWriter, HeaderAndRowRules) {
    struct Case {
        const char* what;
        std::function<bool(CWorksheetFile&)> calls;
        const char* error; // null: the calls succeed
    };
    const Case cases[] = {
        {"equal names",
         [](CWorksheetFile& f) {
             // Both A and B occur twice, and the second B comes before the second A. The message
             // still names A alone, because A stands first in the header.
             return f.AddHeaderRow(Cells({"A", "B", "C", "B", "A"}), false);
         },
         "Duplicate header row field:A\n"},
        {"names differing in case",
         [](CWorksheetFile& f) {
             // Header names are compared with case, unlike sheet names, so these two can stand
             // side by side.
             return f.AddHeaderRow(Cells({"name", "Name"}), false);
         },
         nullptr},
        {"a row before the header", [](CWorksheetFile& f) { return f.PutRow(Cells({"x"}), 0, false); },
         "No header row. Add header row first\n"},
        {"more cells than names",
         [](CWorksheetFile& f) {
             // The header must succeed for the row to be tried. The expected text therefore
             // belongs to PutRow, which compares two cells with one name.
             return f.AddHeaderRow(Cells({"A"}), false) && f.PutRow(Cells({"1", "2"}), 0, false);
         },
         "Number of columns to be added cannot be greater than the number of fields\n"},
        {"a shorter header",
         [](CWorksheetFile& f) {
             // Row 1 is the header, so this put is judged by the header's rules: one name cannot
             // take the place of two.
             return f.AddHeaderRow(Cells({"A", "B"}), false) && f.PutRow(Cells({"A"}), 1, true);
         },
         "Number of columns in new header row cannot be less than the number of columns in previous header "
         "row"},
        {"an added name already there",
         [](CWorksheetFile& f) {
             // WriteBatch puts the first header in the file before the second call, so B is
             // checked against names already written and not just against those passed along with
             // it.
             return f.AddHeaderRow(Cells({"A", "B"}), false) && f.WriteBatch() &&
                    f.AddHeaderRow(Cells({"C", "B"}), false);
         },
         "Duplicate header row field:B\n"},
    };
    for (const Case& c : cases) {
        // A file of its own for each case means that no header from an earlier case can affect the
        // next.
        const wxString file = dir.File(wxString(c.what) + ".xlsx");
        CWorksheetFile writer(file, "S", false);
        writer.StartBatch();
        EXPECT_EQ(c.calls(writer), c.error == nullptr) << c.what;
        if (c.error) {
            EXPECT_EQ(writer.GetLastErrorText(), c.error) << c.what;
        }
    }

    // Names added to a written header widen it.
    const wxString file = dir.File("widened.xlsx");
    CWorksheetFile writer(file, "S", false);
    writer.StartBatch();
    ASSERT_TRUE(writer.AddHeaderRow(Cells({"A", "B"}), false));
    // WriteBatch also ends the batch. The header name and the row added below are written at once,
    // which is why the file can be read back without another WriteBatch.
    ASSERT_TRUE(writer.WriteBatch());
    ASSERT_TRUE(writer.AddHeaderRow(Cells({"C"}), false));
    EXPECT_EQ(writer.GetColumnCount(), 3);
    ASSERT_TRUE(writer.PutRow(Cells({"1", "2", "3"}), 0, false));
    EXPECT_EQ(Rows(ReadXlsx(file)[0]), (std::vector<wxString>{"<A><B><C>", "<1><2><3>"}));
}

TEST_F(WorkbookWriter, SheetNamesExcelCannotHoldAreRefusedAndNothingIsWritten) {
    // The first name has 32 characters, one over the limit. The next ones hold a colon, slashes,
    // an asterisk or a question mark, and 'quoted' has apostrophes at its ends. "[]" has nothing
    // left once its brackets are taken out.
    const char* const names[] = {
        "An asset title of more than 31 c", "Asset#: 12", "a/b", "a\\b", "a*b", "a?b", "'quoted'", "[]"};
    for (const char* name : names) {
        const wxString file = dir.File("refused.xlsx");
        // The header is accepted and the name is refused at WriteBatch, which is how the text
        // reaches error.
        EXPECT_FALSE(Export(file, name, {})) << name;
        EXPECT_TRUE(error.StartsWith("The sheet name \"")) << error;
        EXPECT_TRUE(error.EndsWith("\n")) << error;
        EXPECT_FALSE(wxFileExists(file)) << name;
    }
    // 31 characters are fine.
    EXPECT_TRUE(Export(dir.File("fits.xlsx"), "An asset title of exactly 31 ch", {})) << error;
}

TEST_F(WorkbookWriter, Excel97WorkbooksAreNotWritten) {
    const wxString file = dir.File("old.xls");
    // No such file exists yet, so the refusal rests on the .xls name and not on any content.
    EXPECT_FALSE(Export(file, "Sheet", {Cells({"1", "2", "3", "4"})}));
    EXPECT_EQ(error, "Excel 97 workbooks (.xls) can be read but not written; save as .xlsx.\n");
    EXPECT_FALSE(wxFileExists(file));
    CWorksheetFile writer(file, "Sheet", false);
    EXPECT_FALSE(writer.DropSheet("Sheet"));
    EXPECT_EQ(writer.GetLastErrorText(),
              "Excel 97 workbooks (.xls) can be read but not written; save as .xlsx.\n");
    // DropCurrentSheet leaves its own general text, replacing the reason that DropSheet gave just
    // before.
    EXPECT_FALSE(writer.DropCurrentSheet());
    EXPECT_EQ(writer.GetLastErrorText(), "Error deleting sheet\n");
}

TEST_F(WorkbookWriter, AFileThatIsNoWorkbookIsNotWrittenOver) {
    const wxString file = dir.File("letter.xlsx");
    worksheet_test::WriteBytes(file, "Dear reader,");
    CWorksheetFile writer(file, "Sheet", false);
    writer.StartBatch();
    // In batch mode the header is accepted without complaint about the file. The unreadable
    // content shows at WriteBatch, as an exception and not as a false result.
    ASSERT_TRUE(writer.AddHeaderRow(Cells({"A"}), false));
    EXPECT_THROW(writer.WriteBatch(), CDaoException);
    EXPECT_EQ(ReadFileBytes(file), "Dear reader,");
}

TEST_F(WorkbookWriter, AWorkbookHoldingMoreThanValuesIsNotWrittenOver) {
    // A formula and a bold cell: writing the workbook again from its values would lose both.
    struct Case {
        const char* name;
        void (*fill)(lxw_workbook*, lxw_worksheet*);
    };
    const Case cases[] = {
        {"formula",
         [](lxw_workbook*, lxw_worksheet* sheet) { worksheet_write_formula(sheet, 0, 0, "=1+2", nullptr); }},
        {"bold", [](lxw_workbook* book, lxw_worksheet* sheet) {
             lxw_format* bold = workbook_add_format(book);
             format_set_bold(bold);
             worksheet_write_string(sheet, 0, 0, "Total", bold);
         }}};
    for (const Case& c : cases) {
        const wxString file = dir.File(wxString(c.name) + ".xlsx");
        lxw_workbook* book = workbook_new(file.utf8_string().c_str());
        c.fill(book, workbook_add_worksheet(book, "Mine"));
        // libxlsxwriter creates the file in workbook_close, which also frees the workbook and its
        // formats, so the bytes can be read only after this call.
        ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
        const std::string before = ReadFileBytes(file);
        CWorksheetFile writer(file, "Schedule", false);
        // The workbook has no sheet named "Schedule", yet the answer is an exception and not
        // false: the content is judged before the missing name matters.
        EXPECT_THROW(writer.DropSheet("Schedule"), CDaoException) << c.name;
        writer.StartBatch();
        ASSERT_TRUE(writer.AddHeaderRow(Cells({"A"}), false));
        // The exception is caught by hand because its message is checked too: it has to tell the
        // user where the export can go instead.
        try {
            writer.WriteBatch();
            ADD_FAILURE() << c.name << " was written over";
        } catch (const CDaoException& refusal) {
            EXPECT_TRUE(refusal.GetErrorMessage().Contains("Export to a new workbook"))
                << refusal.GetErrorMessage();
        }
        EXPECT_EQ(ReadFileBytes(file), before) << c.name;
    }
}

TEST_F(WorkbookWriter, DropSheetRemovesOneSheetAndEmptiesTheLast) {
    const wxString file = dir.File("drop.xlsx");
    MakeXlsx(file, {{"One", {{std::string("1")}}}, {"Two", {{std::string("2")}}}});
    CWorksheetFile writer(file, "One", false);
    EXPECT_FALSE(writer.DropSheet("Three"));
    EXPECT_EQ(writer.GetLastErrorText(), "The workbook has no sheet named 'Three'.\n");
    // The name is cleaned and matched as in an export: "[one]" loses its brackets and then finds
    // "One" despite the case.
    ASSERT_TRUE(writer.DropSheet("[one]"));
    std::vector<SheetCells> sheets = ReadXlsx(file);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "Two");
    // Dropping the last sheet succeeds, but a sheet without rows remains in the file.
    ASSERT_TRUE(writer.DropSheet("Two"));
    sheets = ReadXlsx(file);
    ASSERT_EQ(sheets.size(), 1u) << "a workbook keeps one sheet";
    EXPECT_EQ(sheets[0].RowCount(), 0);

    CWorksheetFile missing(dir.File("missing.xlsx"), "Sheet", false);
    EXPECT_FALSE(missing.DropSheet("Sheet")) << "a missing workbook has no sheet to drop";
    EXPECT_FALSE(wxFileExists(dir.File("missing.xlsx")));
}

TEST_F(WorkbookWriter, CellsAWorkbookCannotHoldAreTakenOutOrRefused) {
    const wxString file = dir.File("odd.xlsx");
    // The control character 7 is taken out, while tab and line break stay. The two empty texts
    // leave no cells behind, so the row reads back with two cells instead of four.
    ASSERT_TRUE(Export(file, "Odd", {Cells({"bell\x07", "tab\tline\nbreak", "", ""})})) << error;
    EXPECT_EQ(Rows(ReadXlsx(file)[0])[1], "<bell><tab\tline\nbreak>");

    CWorksheetFile writer(file, "Long", false);
    writer.StartBatch();
    ASSERT_TRUE(writer.AddHeaderRow(Cells({"A"}), false));
    wxArrayString row;
    // This is one character more than the 32,767 a cell can hold. PutRow accepts it, and the
    // length is refused at WriteBatch, before the sheet "Long" reaches the file.
    row.push_back(wxString('x', 32768));
    ASSERT_TRUE(writer.PutRow(row, 0, false));
    EXPECT_FALSE(writer.WriteBatch());
    EXPECT_TRUE(writer.GetLastErrorText().Contains("32,767")) << writer.GetLastErrorText();
    EXPECT_EQ(ReadXlsx(file).size(), 1u) << "the workbook is unchanged";
}

} // namespace
