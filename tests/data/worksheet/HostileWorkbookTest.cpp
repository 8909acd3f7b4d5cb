// Workbooks made to lie about their sizes (tests/fixtures/hostile, made by its script): each is
// refused with an error that names the file, within a bounded amount of memory, and nothing
// escapes the reader, neither to the import nor to the depreciation export that updates a workbook.
#include "data/worksheet/TextImportBounds.h"
#include "data/worksheet/WorksheetFile.h"
#include "data/worksheet/XlsReader.h"
#include "data/worksheet/XlsxReader.h"
#include "platform/dao/DaoException.h"

#include "tests/support/FileBytes.h"
#include "tests/support/MemoryBound.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <zip.h>

namespace {

wxString Fixture(const char* name) {
    return wxString(STOWLY_HOSTILE_FIXTURES) + "/" + name;
}

// "ok <sheets> <rows>" or "error <text>", from a child that may use 1.5 GB of address space.
testing_support::BoundedRun ReadBounded(const wxString& path) {
    return testing_support::RunWithinMemory(size_t(1536) << 20, [&] {
        worksheet::Workbook workbook;
        wxString error;
        if (worksheet::ReadXlsxWorkbook(path, workbook, error))
            return "ok " + std::to_string(workbook.sheets.size()) + " " +
                   std::to_string(workbook.sheets.empty() ? 0 : workbook.sheets[0].rows.size());
        return "error " + error.utf8_string();
    });
}

} // namespace

TEST(HostileWorkbooks, SizesThatLieAreRefusedWithinAMemoryBound) {
    const struct {
        const char* file;
        const char* reason; // nullptr: read
    } cases[] = {
        {"one-cell.xlsx", nullptr},
        {"size-lie.xlsx", "its part xl/worksheets/sheet1.xml is larger than 256 MB"},
        {"zip64-size-lie.xlsx", "its part xl/worksheets/sheet1.xml is larger than 256 MB"},
        {"size-short.xlsx", "its part xl/worksheets/sheet1.xml holds more than the archive says"},
        {"sparse.xlsx", "its sheets hold more than 4,000,000 cells"},
        {"shared-strings.xlsx", "its cells hold more than 32,000,000 characters"},
    };
    for (const auto& c : cases) {
        const wxString path = Fixture(c.file);
        const testing_support::BoundedRun run = ReadBounded(path);
        ASSERT_TRUE(run.finished) << c.file << ": the reader did not come back";
        if (!c.reason) {
            EXPECT_EQ(run.answer, "ok 1 1") << c.file;
            continue;
        }
        EXPECT_EQ(run.answer, "error " + (path + " cannot be read: ").utf8_string() + c.reason + ".")
            << c.file;
    }
}

TEST(HostileWorkbooks, AnExcel97FileThatIsNoneIsRefused) {
    worksheet::Workbook workbook;
    wxString error;
    EXPECT_FALSE(worksheet::ReadXlsWorkbook(Fixture("size-lie.xlsx"), workbook, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(workbook.sheets.empty());
}

TEST(HostileWorkbooks, TheDepreciationExportRefusesAWorkbookThatLiesAndLeavesIt) {
    // The export updates the workbook it is given: one whose size lies is an error of the
    // export, and the file stays as it was.
    testing_support::TempDir dir;
    testing_support::RecordingPrompts prompts;
    const wxString file = dir.File("schedule.xlsx");
    ASSERT_TRUE(wxCopyFile(Fixture("zip64-size-lie.xlsx"), file));
    const std::string before = testing_support::ReadFileBytes(file);
    try {
        CWorksheetFile writer(file, "Depreciation", false);
        writer.DropSheet("Depreciation");
        writer.StartBatch();
        wxArrayString header;
        header.Add("Year");
        writer.AddHeaderRow(header, false);
        writer.WriteBatch();
        ADD_FAILURE() << "the workbook was written";
    } catch (const CDaoException& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be read: its part"), std::string::npos) << e.what();
    }
    EXPECT_EQ(testing_support::ReadFileBytes(file), before);
}

namespace {

// A workbook of `sheets` sheets that all name one sheet part, which holds `sheetXml`.
void MakeWorkbookOfOnePart(const wxString& path, int sheets, const std::string& sheetXml) {
    std::string book = "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    for (int i = 1; i <= sheets; ++i)
        book += "<sheet name=\"S" + std::to_string(i) + "\" sheetId=\"" + std::to_string(i) + "\" r:id=\"rId1\"/>";
    book += "</sheets></workbook>";
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>";
    int code = 0;
    zip_t* archive = zip_open(path.utf8_string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    const std::pair<const char*, const std::string*> members[] = {
        {"xl/workbook.xml", &book}, {"xl/_rels/workbook.xml.rels", &rels}, {"xl/worksheets/sheet1.xml", &sheetXml}};
    for (const auto& [name, bytes] : members)
        ASSERT_GE(zip_file_add(archive, name, zip_source_buffer(archive, bytes->data(), bytes->size(), 0), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

std::string SheetOf(const std::string& cells) {
    return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">" +
           cells + "</row></sheetData></worksheet>";
}

std::string Repeated(const std::string& text, size_t count) {
    std::string out;
    out.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

} // namespace

// Workbooks of a few hundred kilobytes that would unpack to gigabytes of parsed XML are refused
// before the parsing, within a memory bound, with a reason; a workbook of many small sheets is read.
TEST(HostileWorkbooks, WorkbooksThatWouldTakeTheMemoryAndTimeAreRefusedFirst) {
    testing_support::TempDir dir;
    const std::string empties = SheetOf(Repeated("<c/>", 13'000'000));
    const std::string twoMegabytes = SheetOf(Repeated("<c/>", 500'000));
    const std::string small = SheetOf(Repeated("<c/>", 250));
    const struct {
        const char* what;
        int sheets;
        const std::string* sheet;
        const char* answer;
    } cases[] = {
        {"one part of 13,000,000 empty cells", 1, &empties, "its part xl/worksheets/sheet1.xml holds more than 12,000,000 elements"},
        {"200 sheets over one part of 2 MB", 200, &twoMegabytes, "its sheets unpack to more than 256 MB"},
        {"200 sheets over one part of 1 KB", 200, &small, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File("hostile.xlsx");
        MakeWorkbookOfOnePart(path, c.sheets, *c.sheet);
        EXPECT_LT(wxFileName::GetSize(path).ToULong(), 200'000u) << "a small file";
        const testing_support::BoundedRun run = ReadBounded(path);
        ASSERT_TRUE(run.finished) << "the reader did not come back";
        if (c.answer)
            EXPECT_EQ(run.answer, "error " + (path + " cannot be read: ").utf8_string() + c.answer + ".");
        else
            EXPECT_EQ(run.answer, "ok " + std::to_string(c.sheets) + " 0");
    }
}

// A text file of 100 MB of commas, or of more lines or longer lines than a spreadsheet holds, is
// refused by the import with its reason before it is parsed; a file just within them is read.
TEST(HostileTextFiles, FilesBeyondWhatASpreadsheetHoldsAreRefusedBeforeTheParse) {
    testing_support::TempDir dir;
    using Bounds = worksheet::TextImportBounds;
    const struct {
        const char* what;
        const char* name;
        std::function<std::string()> bytes;
        const char* reason; // nullptr: read
    } cases[] = {
        {"100 MB of commas", "commas.csv", [] { return std::string(100u << 20, ','); },
         "a line of more than 16384 fields"},
        {"more lines than a sheet has", "lines.csv",
         [] { return std::string(Bounds::kMaxLines + 1, '\n'); }, "more than 1048576 lines"},
        {"more fields than an import keeps", "fields.txt",
         [] { return Repeated(std::string(999, ';') + "\n", Bounds::kMaxFields / 1000 + 1); },
         "more than 10000000 fields"},
        {"a line at the bound", "wide.csv", [] { return "a" + std::string(Bounds::kMaxLineFields - 1, ',') + "\n1\n"; },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(c.name);
        testing_support::WriteFileBytes(path, c.bytes());
        const testing_support::BoundedRun run = testing_support::RunWithinMemory(size_t(1536) << 20, [&] {
            CWorksheetFile file(path, ";", false);
            if (file.OpenSource(true))
                return "ok " + std::to_string(file.GetColumnCount());
            return "error " + file.GetLastErrorText().utf8_string();
        });
        ASSERT_TRUE(run.finished);
        if (!c.reason) {
            EXPECT_EQ(run.answer, "ok " + std::to_string(Bounds::kMaxLineFields));
            continue;
        }
        EXPECT_EQ(run.answer, "error " + (path + " cannot be imported: it holds ").utf8_string() + c.reason +
                                  ". Split it into smaller files.");
    }
}
