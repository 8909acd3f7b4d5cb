// The CSV kind: cells answered from the document, counted from 0, the names' line not a row;
// the sample always 20 rows; nothing written over a CSV file.
#include "data/worksheet/CsvDocument.h"
#include "data/worksheet/WorksheetFile.h"
#include "platform/dao/DaoException.h"
#include "tests/data/worksheet/WorksheetTestFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;
using worksheet_test::WriteBytes;

// Walks the document by its own row and column counts, so the result shows those counts as well as
// the texts: "a,b\n1,2\n" gives "<a><b>\n<1><2>\n". The line of names is row 0 here. Cells are not
// escaped, so a line break inside a cell shows as one in the result.
std::string Cells(const CCsvDocument& csv) {
    wxString text;
    for (int r = 0; r < csv.GetNumRows(); ++r) {
        for (int c = 0; c < csv.GetNumColumns(); ++c)
            text += "<" + csv.GetCell(r, c) + ">";
        text += "\n";
    }
    return text.utf8_string();
}

TEST(CsvDocument, ParsesQuotesSeparatorsAndLineBreaks) {
    struct Case {
        const char* text;
        const char* cells;
    };
    // The expected texts also fix the number of rows: a final line break adds no empty row, and a
    // last line without one still counts. In the semicolon case the comma of "2,5" stays in its
    // cell, since one file has one separator.
    const Case cases[] = {
        {"a,b\n1,2\n", "<a><b>\n<1><2>\n"},
        {"a,b\r\n\"x, y\",\"say \"\"hi\"\"\"\r\n", "<a><b>\n<x, y><say \"hi\">\n"},
        {"a,b\n\"two\nlines\",z", "<a><b>\n<two\nlines><z>\n"}, // a line break inside quotes; no final break
        {"a;b;c\n1;2,5;3\n", "<a><b><c>\n<1><2,5><3>\n"},       // semicolons when the first line has them
        {"a\tb\n1\t2\n", "<a><b>\n<1><2>\n"},
        {"a,b,c\n1\n", "<a><b><c>\n<1><><>\n"}, // a missing cell reads as empty
    };
    for (const Case& c : cases) {
        // A new document for each case, so no separator or row carries over from the case before.
        CCsvDocument csv;
        csv.LoadText(wxString::FromUTF8(c.text));
        EXPECT_EQ(Cells(csv), c.cells) << c.text;
    }
}

TEST(CsvDocument, TheEncodingIsToldByItsMarkOrItsBytes) {
    TempDir dir;
    struct Case {
        std::string bytes;
        const char* first;
    };
    // The literal with the mark is written in two pieces because a hex escape takes every hex
    // digit that follows: in one piece, "\xBF" would swallow the "caf" after it. The lone \xE9
    // before a line break is not valid UTF-8, which is what tells that case from the first.
    const Case cases[] = {
        {"caf\xC3\xA9\n", "café"}, // UTF-8
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9\n",
         "café"},              // UTF-8 with its mark
        {"caf\xE9\n", "café"}, // Windows-1252
        {"\xFF\xFE" + worksheet_test::Utf16Le(wxString::FromUTF8("café\n")), "café"},
    };
    for (const Case& c : cases) {
        // The bytes do not print well, so a failure is traced by the index of its case.
        SCOPED_TRACE(&c - cases);
        // Each pass overwrites the same file; the document is made afterwards and ends with the
        // pass, so it never outlives the bytes it was loaded from.
        WriteBytes(dir.File("enc.csv"), c.bytes);
        CCsvDocument csv;
        ASSERT_TRUE(csv.LoadFile(dir.File("enc.csv")));
        EXPECT_EQ(csv.GetCell(0, 0).utf8_string(), c.first);
    }
    CCsvDocument missing;
    EXPECT_FALSE(missing.LoadFile(dir.File("none.csv")));
}

// The file is read a window at a time: records that cross a window's edge, a quoted line break
// or a CR LF split by it, a record wider than a window, a Windows-1252 byte far past the first
// window, and UTF-16 read the same from the file as from the text, in any order of rows.
TEST(CsvDocument, AFileReadRecordByRecordGivesTheCellsOfItsText) {
    TempDir dir;
    const std::string wide(300000, 'w');
    std::string many = "Name,Note\r\n";
    // Each record holds a quoted line break, a quoted comma and a CR LF. Its length grows with the
    // number, from 19 bytes for record 0 to 27 for record 19999, so fixed window edges fall at
    // differing places within the records.
    for (int i = 0; i < 20000; ++i)
        many += "n" + std::to_string(i) + ",\"two\nlines, " + std::to_string(i) + "\"\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        wxString text; // what the bytes hold
    };
    // In the Windows-1252 case every byte before the last record is plain ASCII, so nothing
    // earlier in the file tells its encoding.
    const Case cases[] = {
        {"many records across windows", many, wxString::FromUTF8(many)},
        {"a record wider than a window", "a,b\n1," + wide + "\n2,\"" + wide + "\"\n",
         wxString::FromUTF8("a,b\n1," + wide + "\n2,\"" + wide + "\"\n")},
        {"Windows-1252 past the first window", many + "caf\xE9,x\n",
         wxString::FromUTF8(many + "caf\xC3\xA9,x\n")},
        {"UTF-16", "\xFF\xFE" + worksheet_test::Utf16Le(wxString::FromUTF8(many)), wxString::FromUTF8(many)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir.File("big.csv"), c.bytes);
        // The document loaded from text is the yardstick; the one loaded from the file must agree
        // with it in counts and cells.
        CCsvDocument fromFile, fromText;
        ASSERT_TRUE(fromFile.LoadFile(dir.File("big.csv")));
        fromText.LoadText(c.text);
        ASSERT_EQ(fromFile.GetNumRows(), fromText.GetNumRows());
        ASSERT_EQ(fromFile.GetNumColumns(), fromText.GetNumColumns());
        const int rows = fromText.GetNumRows();
        // The order jumps from the last row to the first, then to the middle, so the reader must
        // go back as well as forward. The smallest case has 3 rows and gives 2, 0, 1, 1, 1, all
        // within range.
        for (const int row : {rows - 1, 0, rows / 2, 1, rows - 2})
            for (int column = 0; column < fromText.GetNumColumns(); ++column)
                ASSERT_EQ(fromFile.GetCell(row, column), fromText.GetCell(row, column))
                    << row << " " << column;
        // Then every row in order, in the column that holds the quoted line breaks.
        for (int row = 0; row < rows; ++row)
            ASSERT_EQ(fromFile.GetCell(row, 1), fromText.GetCell(row, 1)) << row;
    }
    // A document with nothing loaded answers an empty text for a cell it does not have.
    EXPECT_EQ(CCsvDocument().GetCell(0, 0), "");
}

// A file of three lines: the names, a full row, and a row with a quoted comma that lacks its third
// cell.
class CsvFile : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(path, "Name,Serial,Cost\nlamp,S1,10\n\"desk, oak\",S2\n"); }
    TempDir dir;
    // Built from dir, which must therefore stay declared before it.
    wxString path = dir.File("items.csv");
};

TEST_F(CsvFile, WithNamesTheFirstLineNamesTheColumnsAndIsNoRow) {
    CWorksheetFile file(path, "ignored", false);
    ASSERT_TRUE(file.IsCsvFile());
    ASSERT_TRUE(file.OpenSource(true));
    EXPECT_EQ(file.GetRowCount(), 2);
    EXPECT_EQ(file.GetColumnCount(), 3);
    wxArrayString names;
    file.CopyFieldNames(names);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2], "Cost");
    wxString cell;
    // The column comes first here, then the row, both counted from 0; CCsvDocument::GetCell takes
    // the row first.
    ASSERT_TRUE(file.FetchCell(cell, 0, 1));
    EXPECT_EQ(cell, "desk, oak") << "row 0 is the first data row";
    // The row "desk, oak",S2 has two cells; the third is still fetched with success and reads as
    // empty.
    ASSERT_TRUE(file.FetchCell(cell, 2, 1));
    EXPECT_EQ(cell, "");
    wxArrayString cells;
    EXPECT_FALSE(file.FetchRow(cells, 1)) << "a CSV file has no stored rows";

    CWorksheetFile plain(path, "", false);
    ASSERT_TRUE(plain.OpenSource(false));
    EXPECT_EQ(plain.GetRowCount(), 3);
    // The array still holds the three names of the first file, so this also shows that the call
    // empties it.
    plain.CopyFieldNames(names);
    EXPECT_TRUE(names.empty());
    ASSERT_TRUE(plain.FetchCell(cell, 0, 0));
    EXPECT_EQ(cell, "Name");
}

TEST_F(CsvFile, TheSampleHasAlwaysTwentyRows) {
    CWorksheetFile file(path, "", false);
    ASSERT_TRUE(file.OpenSource(true));
    const std::vector<std::vector<wxString>> rows = file.ReadSampleRows();
    // Asserted, because the lines below index up to row 19.
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0], (std::vector<wxString>{"lamp", "S1", "10"}));
    EXPECT_EQ(rows[1], (std::vector<wxString>{"desk, oak", "S2", ""}));
    // The two data rows are followed by 18 empty ones, each as wide as the file's three columns.
    EXPECT_EQ(rows[19], (std::vector<wxString>{"", "", ""}));
}

TEST_F(CsvFile, NothingIsWrittenOverACsvFileAndAMissingOneDoesNotOpen) {
    const std::string bytes = testing_support::ReadFileBytes(path);
    CWorksheetFile file(path, "", false);
    ASSERT_TRUE(file.OpenSource(true));
    // Dropping reports success although the file keeps its bytes; the refusal and its text come
    // from WriteBatch.
    EXPECT_TRUE(file.DropCurrentSheet());
    EXPECT_FALSE(file.WriteBatch());
    EXPECT_EQ(file.GetLastErrorText(), "Access tables and CSV files can be read but not written.\n");
    EXPECT_EQ(testing_support::ReadFileBytes(path), bytes);

    CWorksheetFile missing(dir.File("none.csv"), "", false);
    // The caller has only the return value to go by, unlike a missing delimited text file, which
    // leaves a message.
    EXPECT_FALSE(missing.OpenSource(true));
    EXPECT_EQ(missing.GetLastErrorText(), "") << "without a text";
}

} // namespace

namespace {

// No Debian tool writes Access files, so only the ways an Access source fails are tested here.
TEST(AccessTable, AMissingOrUnreadableFileRaisesTheDataLayersErrorAndNothingIsWritten) {
    TempDir dir;
    CWorksheetFile absent(dir.File("absent.mdb"), "", false);
    ASSERT_TRUE(absent.IsAccessTable());
    // An Access source that cannot be opened throws, where a missing CSV file returns false;
    // callers must handle both.
    EXPECT_THROW(absent.OpenSource(true), CDaoException);

    const wxString junk = dir.File("junk.mdb");
    WriteBytes(junk, std::string(4096, 'x'));
    CWorksheetFile file(junk, "", false);
    EXPECT_THROW(file.OpenSource(true), CDaoException);
    // The object can still be used after its open threw: in batch mode the header row is taken in
    // memory, and only WriteBatch refuses.
    file.StartBatch();
    wxArrayString header;
    header.push_back("A");
    EXPECT_TRUE(file.AddHeaderRow(header, false));
    EXPECT_FALSE(file.WriteBatch());
    EXPECT_EQ(file.GetLastErrorText(), "Access tables and CSV files can be read but not written.\n");
    EXPECT_EQ(testing_support::ReadFileBytes(junk), std::string(4096, 'x'));
}

} // namespace
