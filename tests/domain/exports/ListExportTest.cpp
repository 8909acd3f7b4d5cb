/*
 * Tests hand row sources to WriteExport, which writes them in the format asked for, and then read
 * the result back with helper readers, as raw bytes, or through SQLite. A row source is used up as
 * it is read, so a test builds a new one for another export unless the earlier attempt was refused
 * before its first row. Several tests also count the files in the folder and compare bytes before
 * and after, to show that a refused, cancelled or broken export leaves an earlier file alone and
 * drops no partial one.
 */
#include "domain/exports/ListExport.h"
#include "platform/dao/DaoRecordset.h"

#include "tests/support/ExportReaders.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

using namespace listexport;
using testing_support::ReadDelimited;
using testing_support::ReadXlsx;
using testing_support::TempDir;

namespace {

// Rows given as data; the source can be read once, as a list's record set is.
class TableRows : public IRowSource {
public:
    // Column types may be left out; ColumnTypes then returns an empty list instead of one entry
    // per column.
    TableRows(std::vector<wxString> captions, std::vector<std::vector<COleVariant>> rows,
              std::vector<short> types = {})
        : m_captions(std::move(captions)), m_rows(std::move(rows)), m_types(std::move(types)) {}
    std::vector<wxString> Captions() const override { return m_captions; }
    std::vector<short> ColumnTypes() const override { return m_types; }
    // At the end the caller's values are left as they were and the position stays put, so further
    // calls keep returning false.
    bool NextRow(std::vector<COleVariant>& values) override {
        if (m_next >= m_rows.size())
            return false;
        values = m_rows[m_next++];
        return true;
    }
    // The read position doubles as a count. Zero after a refusal proves that the export stopped
    // before touching the rows, and that the source can still be used.
    size_t RowsRead() const { return m_next; }

private:
    std::vector<wxString> m_captions;
    std::vector<std::vector<COleVariant>> m_rows;
    std::vector<short> m_types;
    size_t m_next = 0;
};

COleVariant Money(double amount) {
    COleVariant value;
    value.vt = VT_CY;
    value.cyVal = static_cast<int64_t>(amount * 10000);
    return value;
}

// Without an hour and minute the value is a whole day, which the text formats write without a
// time: 2021-03-05 as against 2020-12-31 14:30:00.
COleVariant Date(int year, int month, int day, int hour = 0, int minute = 0) {
    return COleVariant(COleDateTime(year, month, day, hour, minute, 0));
}

// Items as a list shows them: texts that need quoting, a count, money, dates, a flag, a gap.
TableRows SampleItems() {
    // Values and the types at the end line up with the captions by position. Notes is declared as
    // text, yet its three values are a null, a text and the number 2.5, so the writers also meet a
    // value whose type differs from its column's.
    return TableRows({"Description", "Quantity", "Amount Paid", "Date Purchased", "Want", "Notes"},
                     {
                         {COleVariant("Chair, oak"), COleVariant(2L), Money(125.5), Date(2021, 3, 5),
                          COleVariant::MakeBool(true), COleVariant::MakeNull()},
                         {COleVariant("Lamp \"Aurora\"\nsecond line"), COleVariant(1L), Money(-0.25),
                          Date(2020, 12, 31, 14, 30), COleVariant::MakeBool(false), COleVariant("<b>&</b>")},
                         {COleVariant(wxString::FromUTF8("Vase \xc3\xa9t\xc3\xa9")), COleVariant(0L),
                          Money(3), COleVariant::MakeNull(), COleVariant::MakeBool(false), COleVariant(2.5)},
                     },
                     {dbText, dbLong, dbCurrency, dbDate, dbBoolean, dbText});
}

// Without wxDIR_DIRS the search stays in this one folder. Hidden files are included so that a
// leftover temporary file with a leading dot is counted too.
size_t FilesIn(const wxString& folder) {
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

} // namespace

TEST(ListExportFormat, FollowsTheExtensionWithoutCase) {
    const struct {
        const char* path;
        ExportFormat format;
    } cases[] = {
        {"/x/list.xlsx", ExportFormat::Xlsx},
        {"/x/LIST.XLSX", ExportFormat::Xlsx},
        {"/x/list.csv", ExportFormat::CommaDelimited},
        {"/x/list.txt", ExportFormat::TabDelimited},
        {"/x/list.htm", ExportFormat::HtmlTable},
        {"/x/list.Html", ExportFormat::HtmlTable},
        {"/x/out.mdb", ExportFormat::DataFile},
        {"/x/out.Mdb", ExportFormat::DataFile},
        // The folder's name does not decide the target: only the file's extension does.
        {"/x/a.mdb/list.xls", ExportFormat::Unsupported},
        {"/x/list.db", ExportFormat::Unsupported},
        {"/x/list.wk3", ExportFormat::Unsupported},
        {"/x/list", ExportFormat::Unsupported},
    };
    // None of these paths is created first, so the format has to come from the text of the path.
    for (const auto& c : cases)
        EXPECT_EQ(FormatForPath(c.path), c.format) << c.path;
}

TEST(ListExportFormat, RefusalsNameTheFormatAndTheChoices) {
    wxString why;
    FormatForPath("/x/list.xls", &why);
    EXPECT_TRUE(why.Contains("Excel 97")) << why;
    EXPECT_TRUE(why.Contains("*.xlsx")) << why;
    FormatForPath("/x/list.db", &why);
    EXPECT_TRUE(why.Contains("Paradox")) << why;
    FormatForPath("/x/list.wk3", &why);
    EXPECT_TRUE(why.Contains("Lotus")) << why;
    // The text still holds the Lotus refusal from the call before, so this shows that an accepted
    // path clears it.
    FormatForPath("/x/list.csv", &why);
    EXPECT_TRUE(why.empty());

    TempDir dir;
    TableRows rows = SampleItems();
    // The caller passes Unsupported without a reason, and the message still names Paradox:
    // WriteExport works the reason out from the path itself.
    const ExportOutcome outcome =
        WriteExport(dir.File("list.db"), ExportFormat::Unsupported, {{"Items", &rows}});
    EXPECT_EQ(outcome.result, ExportResult::Failed);
    EXPECT_TRUE(outcome.message.Contains("Paradox"));
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}

TEST(ListExportXlsx, EveryCellReadsBackWithItsValue) {
    TempDir dir;
    TableRows kitchen = SampleItems();
    TableRows empty({"Description"}, {});
    const wxString path = dir.File("items.xlsx");
    // The brackets turn into underscores, after which the two names differ only in case, so the
    // second one gets " (2)". The second table has captions but no rows.
    const ExportOutcome outcome =
        WriteExport(path, ExportFormat::Xlsx, {{"Kitchen [main]", &kitchen}, {"kitchen [MAIN]", &empty}});
    ASSERT_EQ(outcome.result, ExportResult::Written) << outcome.message;
    // Caption rows are not counted: three items from the first table and none from the second.
    EXPECT_EQ(outcome.rowsWritten, 3);

    const auto sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2u);
    // Names lose the characters Excel refuses and stay unique without case.
    EXPECT_EQ(sheets[0].name, "Kitchen _main_");
    EXPECT_EQ(sheets[1].name, "kitchen _MAIN_ (2)");
    const auto& s = sheets[0];
    // Sheet row 0 holds the captions, so item n stands in sheet row n and three items make four
    // rows.
    EXPECT_EQ(s.RowCount(), 4);
    const char* header[] = {"Description", "Quantity", "Amount Paid", "Date Purchased", "Want", "Notes"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(s.At(0, c), header[c]);
    EXPECT_EQ(s.At(1, 0), "Chair, oak");
    EXPECT_EQ(s.At(1, 1), "2");
    EXPECT_EQ(s.At(1, 2), "125.5");
    EXPECT_EQ(s.At(1, 3), "44260"); // 5 March 2021 as a day number
    // A flag is stored as 1 or 0 here, while the data file test below expects -1 for true.
    EXPECT_EQ(s.At(1, 4), "1");
    // A null reads back as an empty cell, not as a word or a zero.
    EXPECT_EQ(s.At(1, 5), "");
    EXPECT_EQ(s.At(2, 0), "Lamp \"Aurora\"\nsecond line");
    EXPECT_EQ(s.At(2, 2), "-0.25");
    // 31 December 2020 is day 44196 and 14:30 is 14.5 / 24 = 0.604166... of a day. Comparing ten
    // characters keeps the check independent of how many digits are written.
    EXPECT_EQ(s.At(2, 3).Left(10), "44196.6041");
    EXPECT_EQ(s.At(2, 4), "0");
    EXPECT_EQ(s.At(2, 5), "<b>&</b>");
    EXPECT_EQ(s.At(3, 0), wxString::FromUTF8("Vase \xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(s.At(3, 3), "");
    EXPECT_EQ(s.At(3, 5), "2.5");
    // Money and dates carry number formats, the captions their bold one; plain numbers none.
    EXPECT_NE(s.styles.at({1, 2}), s.styles.at({1, 3}));
    EXPECT_GT(s.styles.at({1, 2}), 0);
    // A cell without a style has no entry in the map, so its absence is checked with count; at
    // would throw here, as it would above if money or a date had lost its style.
    EXPECT_EQ(s.styles.count({1, 1}), 0u);
    EXPECT_EQ(sheets[1].RowCount(), 1);
}

// Rows made as they are read, each holding its own number, until a row that fails (0: none).
class CountedRows : public IRowSource {
public:
    // The failing row counts from 1. The position is raised before it is compared, so the default
    // 0 never matches.
    CountedRows(int rows, int failingRow = 0) : m_rows(rows), m_failingRow(failingRow) {}
    std::vector<wxString> Captions() const override { return {"Text", "Number", "Money"}; }
    bool NextRow(std::vector<COleVariant>& values) override {
        if (++m_next > m_rows)
            return false;
        // The exception comes in place of the row: with 1700 as the failing row, 1699 rows have
        // been handed out before it.
        if (m_next == m_failingRow)
            throw CDaoException(3021L, "No current record.");
        // The three cells of a row derive from its number, so a misplaced row shows at once: row 3
        // is "row 3", 3 and 0.75. Quarters fit the four decimals of a money value exactly.
        values = {COleVariant(wxString::Format("row %d", m_next)), COleVariant(long(m_next)),
                  Money(m_next / 4.0)};
        return true;
    }

private:
    int m_rows, m_failingRow, m_next = 0;
};

TEST(ListExportXlsx, LongTablesKeepEveryRowInItsPlaceOnEverySheet) {
    TempDir dir;
    CountedRows first(1300), second(700);
    const wxString path = dir.File("long.xlsx");
    const ExportOutcome outcome =
        WriteExport(path, ExportFormat::Xlsx, {{"First", &first}, {"Second", &second}});
    ASSERT_EQ(outcome.result, ExportResult::Written) << outcome.message;
    // The count runs across all tables of one export: 1300 + 700.
    EXPECT_EQ(outcome.rowsWritten, 2000);
    const auto sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2u);
    // The pairs hold pointers, so the sheets are not copied into the list being looped over.
    for (const auto& [sheet, rows] : {std::pair{&sheets[0], 1300}, std::pair{&sheets[1], 700}}) {
        ASSERT_EQ(sheet->RowCount(), rows + 1) << sheet->name;
        for (int r = 1; r <= rows; ++r) {
            // ASSERT stops at the first wrong row; EXPECT could report thousands of failures for a
            // single shift.
            ASSERT_EQ(sheet->At(r, 0), wxString::Format("row %d", r)) << sheet->name;
            ASSERT_EQ(sheet->At(r, 1), wxString::Format("%d", r)) << sheet->name;
            // Compared as a number, so the check does not depend on how the cell spells the
            // amount; quarters are exact, so plain equality works.
            ASSERT_EQ(wxAtof(sheet->At(r, 2)), r / 4.0) << sheet->name << " " << r;
        }
    }
}

// An exception from the row source passes through WriteExport to the caller instead of becoming a
// Failed outcome. By then 1699 rows have been read, and still neither the target nor a temporary
// file may remain.
TEST(ListExportXlsx, ARowThatCannotBeReadEndsTheExportAndLeavesNoFile) {
    TempDir dir;
    CountedRows rows(3000, 1700);
    EXPECT_THROW(WriteExport(dir.File("broken.xlsx"), ExportFormat::Xlsx, {{"T", &rows}}), CDaoException);
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}

TEST(ListExportDelimited, CommaAndTabFilesReadBackFieldByField) {
    TempDir dir;
    for (const auto& [name, format, separator] : {std::tuple{"items.csv", ExportFormat::CommaDelimited, ','},
                                                  {"items.txt", ExportFormat::TabDelimited, '\t'}}) {
        // The sources are built inside the loop because the first format uses them up.
        TableRows first = SampleItems();
        // The blanks around the text must survive, since a reader could not tell trimmed data from
        // the original.
        TableRows second({"Description"}, {{COleVariant(" padded ")}});
        const wxString path = dir.File(name);
        const ExportOutcome outcome = WriteExport(path, format, {{"A", &first}, {"B", &second}});
        ASSERT_EQ(outcome.result, ExportResult::Written) << outcome.message;
        const auto records = ReadDelimited(path, separator);
        // One caption row, three items and one row of the second table; the second table's own
        // captions are not written.
        ASSERT_EQ(records.size(), 5u) << name;
        EXPECT_EQ(records[0], (std::vector<wxString>{"Description", "Quantity", "Amount Paid",
                                                     "Date Purchased", "Want", "Notes"}));
        // Money is written with two decimals, 125.50, whereas the plain number 2.5 in the third
        // item keeps its own form.
        EXPECT_EQ(records[1], (std::vector<wxString>{"Chair, oak", "2", "125.50", "2021-03-05", "TRUE", ""}));
        EXPECT_EQ(records[2], (std::vector<wxString>{"Lamp \"Aurora\"\nsecond line", "1", "-0.25",
                                                     "2020-12-31 14:30:00", "FALSE", "<b>&</b>"}));
        EXPECT_EQ(records[3], (std::vector<wxString>{wxString::FromUTF8("Vase \xc3\xa9t\xc3\xa9"), "0",
                                                     "3.00", "", "FALSE", "2.5"}));
        // A second table follows under the same heading row.
        EXPECT_EQ(records[4], (std::vector<wxString>{" padded "}));
    }
}

// The apostrophe depends on the type of the value as well as its first character: the text "-2+3"
// gets one, the number -5 and the amount -0.25 do not. A text that already starts with an
// apostrophe is not given a second one.
TEST(ListExportDelimited, TextsThatASpreadsheetWouldRunStartWithAnApostrophe) {
    TempDir dir;
    // A text that begins as a formula does, and what the file holds for it; numbers stay numbers.
    const std::pair<COleVariant, wxString> cells[] = {
        {COleVariant("=HYPERLINK(\"http://x\",\"y\")"), "'=HYPERLINK(\"http://x\",\"y\")"},
        {COleVariant("+1+cmd|' /C calc'!A0"), "'+1+cmd|' /C calc'!A0"},
        {COleVariant("-2+3"), "'-2+3"},
        {COleVariant("@SUM(A1:A2)"), "'@SUM(A1:A2)"},
        {COleVariant("\t=1"), "'\t=1"},
        {COleVariant("\r=1"), "'\r=1"},
        {COleVariant("a=1"), "a=1"},
        {COleVariant("'quoted"), "'quoted"},
        {COleVariant(-5L), "-5"},
        {Money(-0.25), "-0.25"},
    };
    std::vector<std::vector<COleVariant>> rows;
    for (const auto& cell : cells)
        rows.push_back({cell.first});
    for (const auto& [name, format, separator] : {std::tuple{"cells.csv", ExportFormat::CommaDelimited, ','},
                                                  {"cells.txt", ExportFormat::TabDelimited, '\t'}}) {
        // The rows are passed by copy, so the second format starts from the same data. The caption
        // begins with an equals sign to show that headings are treated like cells.
        TableRows table({"=Caption"}, rows);
        const wxString path = dir.File(name);
        ASSERT_EQ(WriteExport(path, format, {{"T", &table}}).result, ExportResult::Written);
        const auto records = ReadDelimited(path, separator);
        // One record more than there are cells, for the caption; cell i is therefore record i + 1.
        ASSERT_EQ(records.size(), std::size(cells) + 1) << name;
        EXPECT_EQ(records[0], std::vector<wxString>{"'=Caption"});
        for (size_t i = 0; i < std::size(cells); ++i)
            EXPECT_EQ(records[i + 1], std::vector<wxString>{cells[i].second}) << name << " " << i;
    }
}

TEST(ListExportHtml, TextsAreWrittenAsText) {
    TempDir dir;
    TableRows rows = SampleItems();
    const wxString path = dir.File("items.htm");
    ASSERT_EQ(WriteExport(path, ExportFormat::HtmlTable, {{"Kitchen & <Hall>", &rows}}).result,
              ExportResult::Written);
    const std::string page = testing_support::ReadFileBytes(path);
    EXPECT_NE(page.find("<TITLE>Kitchen &amp; &lt;Hall&gt;</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;b&gt;&amp;&lt;/b&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Amount Paid</th>"), std::string::npos);
    // This holds for the whole page, so it also fails if the page template itself ever starts to
    // use a bold tag of this form.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

namespace {

// Looks into an exported data file through a connection of its own, without the program's data
// layer, so the tests see what is really stored.
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const wxString& path) {
        // Read-only mode does not create a missing file, so looking at a target cannot bring it
        // into being.
        sqlite3_open_v2(path.utf8_string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Db() { sqlite3_close(db); }
    // The rows of a query, every value as text ("NULL" for none).
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        // A query that cannot be prepared gives no rows, the same as an empty result. Callers that
        // index straight into the result rely on the query being valid.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // SQLite converts the value to text, so a stored 125.5 compares as "125.5", and
                // gives a null pointer for NULL. The pointer lasts only until the next step, which
                // is why the text is copied into a string.
                const unsigned char* text = sqlite3_column_text(statement, c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(row);
        }
        // The statement must be finalized before the destructor runs, because sqlite3_close
        // refuses to close a connection with open statements.
        sqlite3_finalize(statement);
        return rows;
    }
};

} // namespace

TEST(ListExportDataFile, TablesAreAddedToTheFileAndAClashChangesNothing) {
    TempDir dir;
    const wxString path = dir.File("export.mdb");
    {
        TableRows kitchen = SampleItems();
        // The repeated caption is deliberate: a table cannot have two columns of one name, so the
        // second becomes "Description 2".
        TableRows hall({"Description", "Description"}, {{COleVariant("Coat"), COleVariant("Hook")}});
        ASSERT_EQ(WriteExport(path, ExportFormat::DataFile, {{"Kitchen", &kitchen}, {"Hall", &hall}}).result,
                  ExportResult::Written);
    }
    {
        // The block closes this connection before the file is written to again and its bytes are
        // compared.
        Db db(path);
        const auto rows =
            db.Rows("SELECT \"Description\", \"Quantity\", \"Amount Paid\", \"Date Purchased\", "
                    "\"Want\", typeof(\"Notes\") FROM \"Kitchen\" ORDER BY rowid");
        ASSERT_EQ(rows.size(), 3u);
        // A whole day is kept as a day number, as the data layer keeps dates.
        EXPECT_EQ(rows[0], (std::vector<std::string>{"Chair, oak", "2", "125.5", "44260", "-1", "null"}));
        // The number 2.5 is kept even though the Notes column is declared as text.
        EXPECT_EQ(db.Rows("SELECT \"Notes\" FROM \"Kitchen\" WHERE rowid = 3")[0][0], "2.5");
        // The columns carry the types the data layer reads dates, money and flags by.
        const auto schema = db.Rows("SELECT sql FROM sqlite_master WHERE name = 'Kitchen'");
        ASSERT_EQ(schema.size(), 1u);
        EXPECT_NE(schema[0][0].find("\"Date Purchased\" DATETIME"), std::string::npos) << schema[0][0];
        EXPECT_NE(schema[0][0].find("\"Amount Paid\" CURRENCY"), std::string::npos);
        EXPECT_NE(schema[0][0].find("\"Want\" YESNO"), std::string::npos);
        // Two columns of one caption get names of their own.
        EXPECT_EQ(db.Rows("SELECT \"Description\", \"Description 2\" FROM \"Hall\"")[0],
                  (std::vector<std::string>{"Coat", "Hook"}));
    }
    const std::string before = testing_support::ReadFileBytes(path);
    // The refused export does not read this source, so the same object can be written under
    // another name further down.
    TableRows again = SampleItems();
    TableRows garage({"Description"}, {{COleVariant("Rake")}});
    // The clash is in the second table and differs from the existing name only in case. Names are
    // checked before any row is read, so Garage, which would have fitted, is not added either.
    const ExportOutcome clash =
        WriteExport(path, ExportFormat::DataFile, {{"Garage", &garage}, {"KITCHEN", &again}});
    EXPECT_EQ(clash.result, ExportResult::TableExists);
    EXPECT_EQ(clash.clashingTable, "KITCHEN");
    EXPECT_EQ(garage.RowsRead(), 0u);
    EXPECT_EQ(testing_support::ReadFileBytes(path), before);
    // Under another name the table joins the others.
    ASSERT_EQ(WriteExport(path, ExportFormat::DataFile, {{"Kitchen 2", &again}}).result,
              ExportResult::Written);
    Db db(path);
    // Kitchen, Hall and Kitchen 2; a Garage left behind by the refused export would make it four.
    EXPECT_EQ(db.Rows("SELECT count(*) FROM sqlite_master WHERE type = 'table'")[0][0], "3");
    // Nothing but the data file remains, so no journal or temporary copy is left beside it.
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(ListExportDataFile, AnOpenDataFileIsNeverReplaced) {
    TempDir dir;
    const wxString path = dir.File("open.mdb");
    {
        TableRows earlier = SampleItems();
        ASSERT_EQ(WriteExport(path, ExportFormat::DataFile, {{"Earlier", &earlier}}).result,
                  ExportResult::Written);
    }
    // Open in WAL mode with a change still in the log, as the program keeps its own data file.
    sqlite3* open = nullptr;
    ASSERT_EQ(sqlite3_open(path.utf8_string().c_str(), &open), SQLITE_OK);
    // With automatic checkpoints off, the new table stays in the -wal file. Replacing the main
    // file now would lose it, which is the case the refusal has to catch.
    ASSERT_EQ(sqlite3_exec(open,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE Kept (Note TEXT); INSERT INTO Kept VALUES ('only in the log');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string before = testing_support::ReadFileBytes(path);
    TableRows rows = SampleItems();
    const ExportOutcome refused = WriteExport(path, ExportFormat::DataFile, {{"New", &rows}});
    EXPECT_EQ(refused.result, ExportResult::Failed);
    EXPECT_TRUE(refused.message.StartsWith(path + " is open in this program or in another one."))
        << refused.message;
    EXPECT_EQ(rows.RowsRead(), 0u);
    EXPECT_EQ(testing_support::ReadFileBytes(path), before);
    // The change is still there; the file goes back to a rollback journal.
    ASSERT_EQ(sqlite3_exec(open, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(open);
    {
        Db db(path);
        EXPECT_EQ(db.Rows("SELECT Note FROM Kept")[0][0], "only in the log");
    }

    // Without a log beside it (a data file in a network folder keeps a rollback journal, and
    // none while idle), the program's own data file is still refused; another file is not.
    ASSERT_FALSE(wxFileName::FileExists(path + "-wal"));
    // The second argument names the program's own data file; an empty text means that the target
    // may be written.
    EXPECT_FALSE(DataFileTargetRefusal(path, path).empty());
    // The same file spelled with "/./" is recognised, so the comparison is not one of plain text.
    EXPECT_FALSE(DataFileTargetRefusal(path, dir.Path() + "/./open.mdb").empty());
    EXPECT_TRUE(DataFileTargetRefusal(path, dir.File("other.mdb")).empty());
    EXPECT_TRUE(DataFileTargetRefusal(path).empty());
    // A target that does not exist yet is accepted even if it matches the program's own path,
    // since there is nothing to replace.
    EXPECT_TRUE(DataFileTargetRefusal(dir.File("new.mdb"), dir.File("new.mdb")).empty());
}

TEST(ListExportTarget, AFailedOrCancelledExportLeavesTheOldFileAndNoOther) {
    TempDir dir;
    for (ExportFormat format : {ExportFormat::Xlsx, ExportFormat::CommaDelimited, ExportFormat::DataFile}) {
        const wxString path = dir.File(format == ExportFormat::Xlsx       ? "old.xlsx"
                                       : format == ExportFormat::DataFile ? "old.mdb"
                                                                          : "old.csv");
        if (format == ExportFormat::DataFile) {
            TableRows earlier = SampleItems();
            ASSERT_EQ(WriteExport(path, format, {{"Earlier", &earlier}}).result, ExportResult::Written);
        } else {
            // Any bytes will do as the old file here, but an old data file must be a real one,
            // because a foreign file under that name is refused before any row is written. The
            // temporary wxFFile closes at the end of the statement, so the bytes are on disk when
            // they are read below.
            wxFFile(path, "wb").Write(wxString("the old file"));
        }
        const std::string before = testing_support::ReadFileBytes(path);
        std::vector<std::vector<COleVariant>> many(2000, {COleVariant("row"), COleVariant(1L)});
        TableRows rows({"Text", "Number"}, many);
        long seen = 0;
        // The callback receives the number of rows written so far and cancels by returning false.
        // With 2000 rows and a limit of 1000, the export stops half-way, with output already under
        // way.
        const ExportOutcome outcome = WriteExport(path, format, {{"T", &rows}}, [&](long written) {
            seen = written;
            return written < 1000;
        });
        EXPECT_EQ(outcome.result, ExportResult::Cancelled) << int(format) << outcome.message;
        // The last count seen is exactly 1000, so progress is reported at that row and not again
        // after the cancellation.
        EXPECT_EQ(seen, 1000);
        EXPECT_EQ(testing_support::ReadFileBytes(path), before);
        // With the old file removed, an empty folder proves that the cancelled export left no
        // partial file.
        wxRemoveFile(path);
        EXPECT_EQ(FilesIn(dir.Path()), 0u);
    }
    // A file of another kind under a data file's name is left alone, and the message says so.
    const wxString foreign = dir.File("foreign.mdb");
    wxFFile(foreign, "wb").Write(wxString("not a data file"));
    TableRows rows = SampleItems();
    const ExportOutcome refused = WriteExport(foreign, ExportFormat::DataFile, {{"T", &rows}});
    EXPECT_EQ(refused.result, ExportResult::Failed);
    EXPECT_TRUE(refused.message.StartsWith(foreign + ": this file is not a Stowly data file"))
        << refused.message;
    EXPECT_EQ(testing_support::ReadFileBytes(foreign), "not a data file");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);

    // A missing folder is reported as a Failed outcome, not created and not thrown as an
    // exception.
    const ExportOutcome missing =
        WriteExport(dir.File("no/such/folder/list.csv"), ExportFormat::CommaDelimited, {{"T", &rows}});
    EXPECT_EQ(missing.result, ExportResult::Failed);
    EXPECT_TRUE(missing.message.Contains("does not exist")) << missing.message;
}

TEST(ListExportText, ValuesAsTheListPagesShowThem) {
    EXPECT_EQ(DisplayText(COleVariant(42L)), "42");
    EXPECT_EQ(DisplayText(COleVariant(short(7))), "7");
    // Display text gives a double six decimals, unlike the delimited files, where 2.5 stays "2.5".
    EXPECT_EQ(DisplayText(COleVariant(1.5)), "1.500000");
    EXPECT_EQ(DisplayText(COleVariant::MakeBool(true)), "TRUE");
    EXPECT_EQ(DisplayText(COleVariant::MakeNull()), "");
    // Long texts are cut to 31999 characters, here from 40000.
    EXPECT_EQ(DisplayText(COleVariant(wxString(40000, 'x'))).length(), 31999u);
    // An empty name is replaced, and a long one is cut to 31 characters, the most Excel allows for
    // a sheet name.
    EXPECT_EQ(SafeTableName(""), "Sheet1");
    EXPECT_EQ(SafeTableName(wxString(40, 'a')).length(), 31u);
}
