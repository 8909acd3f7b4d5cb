// Workbooks made to lie about their sizes (tests/fixtures/hostile, made by its script): each is
// refused with an error that names the file, within a bounded amount of memory, and nothing
// escapes the reader, neither to the import nor to the depreciation export that updates a workbook.
#include "data/worksheet/WorksheetFile.h"
#include "data/worksheet/XlsReader.h"
#include "data/worksheet/XlsxReader.h"
#include "platform/dao/DaoException.h"

#include "tests/support/FileBytes.h"
#include "tests/support/MemoryBound.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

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
