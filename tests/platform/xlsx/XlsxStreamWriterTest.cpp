#include "platform/xlsx/XlsxStreamWriter.h"

#include "tests/support/ExportReaders.h"
#include "tests/support/OoxmlValidator.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

using testing_support::ReadDelimited;
using testing_support::ReadXlsx;
using testing_support::TempDir;
using xlsx::CXlsxStreamWriter;

namespace {

using Style = CXlsxStreamWriter::Style;

// Excel's "_xHHHH_" escapes of cell texts, undone the way a reader of the format does.
wxString Unescaped(const wxString& text) {
    wxString out;
    for (size_t i = 0; i < text.length(); ++i) {
        unsigned long code = 0;
        if (text[i] == '_' && i + 6 < text.length() && text[i + 1] == 'x' && text[i + 6] == '_' &&
            text.Mid(i + 2, 4).ToULong(&code, 16)) {
            out += wxUniChar(code);
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Converts a workbook to CSV with gnumeric's ssconvert, a reader that shares nothing with ours;
// false when the tool is not there.
bool ConvertToCsv(const wxString& from, const wxString& to) {
    const wxString tool = "/usr/bin/ssconvert";
    if (!wxFileExists(tool))
        return false;
    const wxString args[] = {tool, "--export-type=Gnumeric_stf:stf_assistant",
                             "--export-options=format=preserve", from, to};
    const wchar_t* const argv[] = {args[0].wc_str(), args[1].wc_str(), args[2].wc_str(),
                                   args[3].wc_str(), args[4].wc_str(), nullptr};
    return wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE) == 0 && wxFileExists(to);
}

// The text of one member of a ZIP archive; empty when it is not there.
std::string ZipMemberText(const wxString& archive, const wxString& member) {
    wxFFileInputStream file(archive);
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        if (entry->GetName(wxPATH_UNIX) != member)
            continue;
        std::string text;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            text.append(buffer, zip.LastRead());
        return text;
    }
    return std::string();
}

size_t FilesIn(const wxString& folder) {
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return files.size();
}

} // namespace

TEST(XlsxStreamWriter, TextsReadBackAsTyped) {
    // Each text in its own row; what XML cannot carry or would change goes through escapes.
    const std::string texts[] = {
        "a & b <c> \"d\"",
        "  padded  ",
        "line\r\nbreak\ttab",
        std::string("bell\x01 and nul-free\x1f"),
        "_x0041_ stays as typed",
        "ends in _x00",
        "non-character \xef\xbf\xbe here",
        "\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
    };
    TempDir dir;
    const wxString path = dir.File("texts.xlsx");
    CXlsxStreamWriter workbook(path.utf8_string());
    ASSERT_TRUE(workbook.AddSheet("Texts"));
    for (size_t r = 0; r < std::size(texts); ++r)
        workbook.Text(std::uint32_t(r), 0, texts[r]);
    ASSERT_TRUE(workbook.Close()) << workbook.Error();

    const auto sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 1u);
    for (size_t r = 0; r < std::size(texts); ++r)
        EXPECT_EQ(Unescaped(sheets[0].At(int(r), 0)), wxString::FromUTF8(texts[r])) << r;
    // Only the worksheet's XML was left beside the file while writing, and it is gone.
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(XlsxStreamWriter, CellsLandInTheirColumnsAndSheetsKeepTheirNames) {
    TempDir dir;
    const wxString path = dir.File("cells.xlsx");
    CXlsxStreamWriter workbook(path.utf8_string());
    ASSERT_TRUE(workbook.AddSheet("Tom & \"Jerry\" <1>"));
    // Column names past Z and up to Excel's last column, XFD.
    const std::uint16_t columns[] = {0, 25, 26, 51, 52, 701, 702, 16383};
    for (std::uint16_t c : columns)
        workbook.Number(0, c, c);
    const double numbers[] = {0.1, -123456789.125, 1e-300, 6.02214076e23, 44260};
    for (size_t n = 0; n < std::size(numbers); ++n)
        workbook.Number(1, std::uint16_t(n), numbers[n], n == 4 ? Style::Date : Style::Money);
    // A worksheet has no infinities or NaN: those cells stay empty, the row goes on.
    workbook.Number(2, 0, std::numeric_limits<double>::infinity());
    workbook.Number(2, 1, std::nan(""));
    workbook.Boolean(2, 2, true);
    workbook.Text(2, 3, "Caption", Style::Bold);
    workbook.Number(1048575, 0, 7); // the last row Excel has
    ASSERT_TRUE(workbook.AddSheet("Empty"));
    ASSERT_TRUE(workbook.Close()) << workbook.Error();

    const auto sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2u);
    const auto& s = sheets[0];
    EXPECT_EQ(s.name, "Tom & \"Jerry\" <1>");
    for (std::uint16_t c : columns)
        EXPECT_EQ(s.At(0, c), wxString::Format("%d", c)) << c;
    for (size_t n = 0; n < std::size(numbers); ++n)
        EXPECT_EQ(wxAtof(s.At(1, int(n))), numbers[n]) << n;
    EXPECT_EQ(s.At(2, 0), "");
    EXPECT_EQ(s.At(2, 1), "");
    EXPECT_EQ(s.At(2, 2), "1");
    EXPECT_EQ(s.At(2, 3), "Caption");
    EXPECT_EQ(s.At(1048575, 0), "7");
    EXPECT_NE(s.styles.at({1, 0}), s.styles.at({1, 4}));
    EXPECT_EQ(s.styles.count({0, 0}), 0u);
    EXPECT_EQ(sheets[1].name, "Empty");
    EXPECT_EQ(sheets[1].RowCount(), 0);
}

TEST(XlsxStreamWriter, AnotherSpreadsheetProgramReadsTheWorkbookWithItsFormats) {
    TempDir dir;
    const wxString path = dir.File("items.xlsx");
    {
        CXlsxStreamWriter workbook(path.utf8_string());
        ASSERT_TRUE(workbook.AddSheet("Items"));
        workbook.Text(0, 0, "Description", Style::Bold);
        workbook.Text(0, 1, "Paid", Style::Bold);
        workbook.Text(0, 2, "Bought", Style::Bold);
        workbook.Text(0, 3, "Want", Style::Bold);
        workbook.Text(1, 0, "Chair, oak");
        workbook.Number(1, 1, 1234.5, Style::Money);
        workbook.Number(1, 2, 44260, Style::Date); // 5 March 2021
        workbook.Boolean(1, 3, false);
        workbook.Text(2, 0, "Lamp");
        workbook.Number(2, 2, 44196.75, Style::DateTime);
        ASSERT_TRUE(workbook.Close()) << workbook.Error();
    }
    const wxString csv = dir.File("items.csv");
    if (!ConvertToCsv(path, csv))
        GTEST_SKIP() << "ssconvert (gnumeric) is needed to read the workbook independently";
    const auto rows = ReadDelimited(csv, ',');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<wxString>{"Description", "Paid", "Bought", "Want"}));
    EXPECT_EQ(rows[1], (std::vector<wxString>{"Chair, oak", "1,234.50", "2021-03-05", "FALSE"}));
    EXPECT_EQ(rows[2][0], "Lamp");
    EXPECT_EQ(rows[2][2], "2020-12-31 18:00:00");
}

TEST(XlsxStreamWriter, AWorkbookWithoutSheetsGetsOneAndFailuresSaySoAndLeaveNothing) {
    TempDir dir;
    {
        const wxString path = dir.File("none.xlsx");
        CXlsxStreamWriter workbook(path.utf8_string());
        ASSERT_TRUE(workbook.Close()) << workbook.Error();
        const auto sheets = ReadXlsx(path);
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0].name, "Sheet1");
    }
    {
        // A folder that is not there: the worksheet cannot even be started.
        CXlsxStreamWriter workbook(dir.File("missing/book.xlsx").utf8_string());
        EXPECT_FALSE(workbook.AddSheet("Items"));
        EXPECT_NE(workbook.Error().find("Items"), std::string::npos) << workbook.Error();
        EXPECT_FALSE(workbook.Close());
    }
    {
        // The workbook's own name is taken by a folder: the rows are written, the package is not.
        const wxString path = dir.File("taken.xlsx");
        ASSERT_TRUE(wxMkdir(path));
        CXlsxStreamWriter workbook(path.utf8_string());
        ASSERT_TRUE(workbook.AddSheet("Items"));
        workbook.Text(0, 0, "row");
        EXPECT_FALSE(workbook.Close());
        EXPECT_NE(workbook.Error().find("taken.xlsx cannot be written"), std::string::npos)
            << workbook.Error();
    }
    // No worksheet's temporary file stays behind.
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, "*.sheet-*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(files.empty());
}

TEST(XlsxStreamWriter, EveryPartKeepsToTheSchemaAndColumnsKeepTheirWidths) {
    // Every kind of cell and style, column widths, an escaped sheet name and an empty sheet: what
    // a list export, a sheet of the import's writer and a report export put in a workbook.
    TempDir dir;
    const wxString path = dir.File("all.xlsx");
    {
        CXlsxStreamWriter workbook(path.utf8_string());
        ASSERT_TRUE(workbook.AddSheet("Tom & \"Jerry\" <1>"));
        workbook.ColumnWidth(3, 40);
        workbook.ColumnWidth(0, 12.5);
        workbook.ColumnWidth(0, 14); // the last width of a column holds
        workbook.Text(0, 0, "Description", Style::Bold);
        workbook.Text(0, 1, "  padded\r\nbell\x01", Style::None);
        workbook.Number(1, 0, 1234.5, Style::Money);
        workbook.Number(1, 1, 44260, Style::Date);
        workbook.Number(1, 2, 44196.75, Style::DateTime);
        workbook.Boolean(1, 3, true);
        workbook.ColumnWidth(5, 10); // after the first cell: no longer taken
        workbook.Number(1048575, 16383, 7);
        ASSERT_TRUE(workbook.AddSheet("Empty"));
        workbook.ColumnWidth(1, 20);
        ASSERT_TRUE(workbook.Close()) << workbook.Error();
    }
    const auto sheets = ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].At(1048575, 16383), "7");
    const std::string first = ZipMemberText(path, "xl/worksheets/sheet1.xml");
    EXPECT_NE(first.find("<cols><col min=\"1\" max=\"1\" width=\"14\" customWidth=\"1\"/>"
                         "<col min=\"4\" max=\"4\" width=\"40\" customWidth=\"1\"/></cols><sheetData>"),
              std::string::npos)
        << first.substr(0, 400);
    EXPECT_EQ(first.find("min=\"6\""), std::string::npos);
    EXPECT_NE(ZipMemberText(path, "xl/worksheets/sheet2.xml").find("<cols><col min=\"2\""), std::string::npos);

    const std::optional<wxString> complaints = testing_support::OoxmlValidation(path);
    if (!complaints)
        GTEST_SKIP() << "the Office Open XML validator is needed (scripts/deps.sh --tests installs it)";
    EXPECT_EQ(*complaints, "");
}
