// An item's depreciation schedule exported into a workbook on a real data file: the workbook is
// read back by the tests' own reader and compared with the yearly schedule; the save dialog is
// scripted, the message boxes and the files handed to the desktop are recorded.
#include "records/items/ItemsSet.h"
#include "tests/support/ExportReaders.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/datafile/ProgramDataFileTest.h"
#include "tests/support/datafile/ScriptedDepreciationExport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

using namespace testing_support;

class ScheduleExportTest : public ProgramDataFileTest {
protected:
    // A straight-line item: cost 1000.00, salvage 100.00, three years from 10 April 2021.
    long AddDepreciatedItem(const wxString& name, const wxString& assetNumber, int method = 1) {
        const double inService = double(COleDateTime(2021, 4, 10, 0, 0, 0));
        Run(wxString::Format("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, [Amount Paid], "
                             "SalvageValue, LifeInYears, BusinessUsePct, DepMethod, PlacedIntoService) "
                             "VALUES ('%s', '%s', %ld, 1000, 100, 3, 100, %d, %s)",
                             name, assetNumber, ordinaryLocation, method, wxString::FromCDouble(inService)));
        return Scalar("SELECT MAX(ID) FROM Assets");
    }
    std::unique_ptr<CItemsSet> Open(long id) {
        auto item = std::make_unique<CItemsSet>(Db());
        EXPECT_TRUE(item->OpenByID(id)) << Messages();
        return item;
    }
    // The sheet of that name in the workbook; fails the test when there is none.
    static SheetCells Sheet(const wxString& path, const wxString& name) {
        for (const SheetCells& sheet : ReadXlsx(path))
            if (sheet.name == name)
                return sheet;
        ADD_FAILURE() << "no sheet " << name << " in " << path;
        return SheetCells();
    }
    static std::vector<wxString> SheetNames(const wxString& path) {
        std::vector<wxString> names;
        for (const SheetCells& sheet : ReadXlsx(path))
            names.push_back(sheet.name);
        return names;
    }
    // The sheet holds the header and the rows of the yearly list, cell by cell.
    static void ExpectSchedule(const SheetCells& sheet, CItemsSet& item) {
        const std::vector<wxString> header{"Year Ending", "Depreciation", "Total Depreciation", "Book Value"};
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(sheet.At(0, c), header[size_t(c)]);
        const auto rows = item.m_DepreciationCalc.ListAnnualPeriods();
        ASSERT_EQ(rows.size(), 4u);
        ASSERT_EQ(sheet.RowCount(), 5);
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = int(r) + 1;
            EXPECT_EQ(sheet.At(row, 0), rows[r].endDate);
            EXPECT_EQ(sheet.At(row, 1), rows[r].depreciation);
            EXPECT_EQ(sheet.At(row, 2), rows[r].totalDepreciation);
            EXPECT_EQ(sheet.At(row, 3), rows[r].bookValue);
        }
        EXPECT_EQ(sheet.At(1, 0),
                  COleDateTime(2021, 12, 31, 0, 0, 0).Format(COleDateTime::VAR_DATEVALUEONLY));
        EXPECT_TRUE(sheet.At(4, 3).Contains("100.00")) << sheet.At(4, 3);
    }

    LocaleScope locale{"en_US.UTF-8"};
    ScriptedDepreciationExport dialog;
};

TEST_F(ScheduleExportTest, TheScheduleIsWrittenUnderTheEditedNameAndOpenedWhenAsked) {
    auto item = Open(AddDepreciatedItem("Drill", "A-9"));
    const wxString path = dir.File("schedules.xlsx");
    dialog.answer = DepreciationExportChoice{path, "Drill schedule", true};
    item->ExportDepreciationTable();

    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].worksheetName, "Asset#: A-9 " + item->GetDisplayTitle());
    EXPECT_EQ(dialog.asked[0].caption, "Export Asset#: A-9 " + item->GetDisplayTitle() + " to");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(SheetNames(path), std::vector<wxString>{"Drill schedule"});
    ExpectSchedule(Sheet(path, "Drill schedule"), *item);
    EXPECT_EQ(prompts.launched, std::vector<wxString>{path});

    // The proposed name as it stands: a sheet name cannot hold its colon, which goes.
    dialog.Confirm(path);
    item->ExportDepreciationTable();
    EXPECT_EQ(SheetNames(path), (std::vector<wxString>{"Drill schedule", "Asset# A-9 Drill"}));
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ScheduleExportTest, ACancelledDialogWritesNothingAndAnItemWithoutDataAsksNothing) {
    auto item = Open(AddDepreciatedItem("Lamp", ""));
    item->ExportDepreciationTable(); // no answer scripted: the user cancels
    ASSERT_EQ(dialog.asked.size(), 1u);
    // Without an asset number the proposed name is the display title alone.
    EXPECT_EQ(dialog.asked[0].worksheetName, item->GetDisplayTitle());
    wxArrayString workbooks;
    EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &workbooks, "*.xlsx"), 0u);

    Run("INSERT INTO Assets (DescriptiveName, LocationID) VALUES ('Vase', " +
        wxString::Format("%ld", ordinaryLocation) + ")");
    auto plain = Open(Scalar("SELECT MAX(ID) FROM Assets"));
    dialog.Confirm(dir.File("vase.xlsx"), true);
    plain->ExportDepreciationTable();
    EXPECT_EQ(dialog.asked.size(), 1u) << "no depreciation data: no dialog";
    EXPECT_FALSE(wxFileName::FileExists(dir.File("vase.xlsx")));
    EXPECT_TRUE(prompts.launched.empty());
}

TEST_F(ScheduleExportTest, ASecondExportReplacesItsOwnSheetAndKeepsTheOthers) {
    auto drill = Open(AddDepreciatedItem("Drill", "A-1"));
    auto saw = Open(AddDepreciatedItem("Saw", "A-2"));
    const wxString path = dir.File("tools.xlsx");
    ASSERT_EQ(drill->WriteDepreciationTable(path, "Tools"), CDepreciationCalc::SheetExport::Written)
        << Messages();
    ASSERT_EQ(saw->WriteDepreciationTable(path, wxString()), CDepreciationCalc::SheetExport::Written)
        << Messages();
    // The same name again: the sheet is written anew, not doubled.
    Run(wxString::Format("UPDATE Assets SET [Amount Paid] = 2000 WHERE ID = %ld", drill->m_ID));
    ASSERT_TRUE(drill->ReloadCurrent());
    ASSERT_EQ(drill->WriteDepreciationTable(path, "Tools"), CDepreciationCalc::SheetExport::Written)
        << Messages();
    std::vector<wxString> names = SheetNames(path);
    ASSERT_EQ(names.size(), 2u);
    // The rows of the new cost, not the old ones.
    ExpectSchedule(Sheet(path, "Tools"), *drill);
    // The sheet without a given name is named by the item's display title.
    const wxString other = names[0] == "Tools" ? names[1] : names[0];
    EXPECT_EQ(other, "Saw");
    ExpectSchedule(Sheet(path, other), *saw);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ScheduleExportTest, AWorkbookThatCannotBeWrittenShowsTheWorkbooksOwnText) {
    auto item = Open(AddDepreciatedItem("Drill", "A-9"));
    // A folder that is a file: nothing can be created below it.
    const wxString blocker = dir.File("not-a-folder");
    wxFFile(blocker, "w").Write("x");
    dialog.Confirm(blocker + "/schedules.xlsx", true);
    item->ExportDepreciationTable();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_FALSE(prompts.messages[0].text.empty());
    EXPECT_TRUE(prompts.launched.empty()) << "a file that was not written is not opened";

    // A schedule the calculator refuses (no method) writes nothing and says why.
    prompts.messages.clear();
    auto noMethod = Open(AddDepreciatedItem("Kiln", "A-10", 0));
    dialog.Confirm(dir.File("kiln.xlsx"));
    noMethod->ExportDepreciationTable();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, noMethod->m_DepreciationCalc.GetNoScheduleText());
    EXPECT_FALSE(wxFileName::FileExists(dir.File("kiln.xlsx")));
}

} // namespace
