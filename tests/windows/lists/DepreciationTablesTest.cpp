// The depreciation tables of the selected rows of an item list, written into one workbook on a
// real data file and read back by the tests' own reader; the save dialog of the export on the
// display (screenshot), answered as the user would.
#include "windows/exports/DepreciationExportDialog.h"
#include "records/items/ItemsSet.h"
#include "tests/windows/lists/ListTestSupport.h"
#include "tests/support/ExportReaders.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/datafile/ScriptedDepreciationExport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

namespace lists_test {
namespace {

class DepreciationTablesTest : public ListDataFileTest {
protected:
    void SetUp() override {
        ListDataFileTest::SetUp();
        // Straight line over three years from 10 April 2021 for two of the three Home items.
        const double inService = double(COleDateTime(2021, 4, 10, 0, 0, 0));
        Run("UPDATE Assets SET [Amount Paid] = 1000, SalvageValue = 100, LifeInYears = 3, BusinessUsePct = "
            "100, DepMethod = 1, PlacedIntoService = " +
            wxString::FromCDouble(inService) + " WHERE DescriptiveName IN ('chair', 'pot')");
        ShowListFrame();
        ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    }
    // Selects the rows of the named items.
    void SelectItems(std::initializer_list<long> ids) {
        list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        const std::vector<long> rows = ListedIds();
        for (long id : ids)
            for (size_t row = 0; row < rows.size(); ++row)
                if (rows[row] == id)
                    list->SetItemState(long(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Pump(2);
    }

    testing_support::LocaleScope locale{"en_US.UTF-8"};
};

TEST_F(DepreciationTablesTest, EverySelectedItemWithASchedulePutsItsSheetIntoOneWorkbook) {
    testing_support::ScriptedDepreciationExport dialog;
    SelectItems({});
    EXPECT_FALSE(list->CanExportDepreciationTables()) << "nothing selected";
    SelectItems({chair, plain, pot});
    ASSERT_TRUE(list->CanExportDepreciationTables());
    const wxString path = dir.File("tables.xlsx");
    dialog.Confirm(path, true);
    list->ExportDepreciationTables();

    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].caption, "Export Depreciation Tables To");
    EXPECT_EQ(dialog.asked[0].worksheetName, "");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    const auto sheets = testing_support::ReadXlsx(path);
    ASSERT_EQ(sheets.size(), 2u) << "the item without depreciation data adds no sheet";
    std::vector<wxString> names{sheets[0].name, sheets[1].name};
    std::sort(names.begin(), names.end());
    EXPECT_TRUE(names[0].StartsWith("chair")) << names[0];
    EXPECT_TRUE(names[1].StartsWith("pot")) << names[1];
    for (const auto& sheet : sheets) {
        EXPECT_EQ(sheet.At(0, 0), "Year Ending");
        EXPECT_EQ(sheet.RowCount(), 5) << sheet.name;
        EXPECT_TRUE(sheet.At(4, 2).Contains("900.00")) << sheet.At(4, 2);
    }
    EXPECT_EQ(prompts.launched, std::vector<wxString>{path});
    // One step of the progress for each selected row.
    ASSERT_EQ(prompts.progress.size(), 1u);
    EXPECT_EQ(prompts.progress[0].steps, 3);
    EXPECT_EQ(prompts.progress[0].upper, 3);
}

TEST_F(DepreciationTablesTest, ACancelWritesNothingAndItemsWithoutSchedulesSaySo) {
    testing_support::ScriptedDepreciationExport dialog;
    SelectItems({chair, pot});
    list->ExportDepreciationTables(); // the user cancels
    EXPECT_EQ(dialog.asked.size(), 1u);
    EXPECT_FALSE(wxFileName::FileExists(dir.File("tables.xlsx")));

    SelectItems({plain});
    dialog.Confirm(dir.File("tables.xlsx"), true);
    list->ExportDepreciationTables();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "None of the selected items has a depreciation schedule: no table was exported.");
    EXPECT_FALSE(wxFileName::FileExists(dir.File("tables.xlsx")));
    EXPECT_TRUE(prompts.launched.empty());

    // A cancel in the progress writes nothing more and says nothing.
    prompts.messages.clear();
    prompts.cancelProgress = true;
    SelectItems({chair, pot});
    list->ExportDepreciationTables();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_FALSE(wxFileName::FileExists(dir.File("tables.xlsx")));
}

TEST_F(DepreciationTablesTest, AFailureOrACancelPartWayLeavesTheWorkbookAsItWas) {
    testing_support::ScriptedDepreciationExport dialog;
    const wxString path = dir.File("tables.xlsx");
    SelectItems({plain, pot});
    dialog.Confirm(path, false);
    list->ExportDepreciationTables();
    ASSERT_EQ(testing_support::ReadXlsx(path).size(), 1u) << Messages();
    const std::string before = testing_support::ReadFileBytes(path);

    // Cancelled after the first item had its sheet written: the workbook is as it was.
    prompts.cancelProgressAfterSteps = 1;
    SelectItems({chair, pot});
    dialog.Confirm(path, true);
    list->ExportDepreciationTables();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
    EXPECT_EQ(testing_support::ReadFileBytes(path), before);
    EXPECT_TRUE(prompts.launched.empty());
    prompts.cancelProgressAfterSteps = -1;

    // A failure shows the workbook's own text under the workbook's own name, and nothing of
    // the copy the sheets went into stays beside it.
    const wxString folder = dir.File("folder.xlsx");
    ASSERT_TRUE(wxMkdir(folder));
    wxFFile(folder + "/not a workbook.xlsx", "wb").Write(wxString("plain text"));
    const wxString broken = folder + "/not a workbook.xlsx";
    dialog.Confirm(broken, true);
    list->ExportDepreciationTables();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.Contains(broken)) << Messages();
    EXPECT_FALSE(prompts.messages[0].text.Contains("XXXXXX"));
    EXPECT_EQ(testing_support::ReadFileBytes(broken), "plain text");
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
}

TEST_F(DepreciationTablesTest, TheSaveDialogOffersWorkbooksAndGivesTheChoicesBack) {
    // The detail view's form, with a worksheet name to edit.
    auto shown = printing::CDepreciationExportDialog::MakeDialog("Export Asset#: A-9 Drill to",
                                                                 "Asset#: A-9 Drill", frame);
    shown->CreateControls();
    EXPECT_EQ(shown->FileTypeCtrl().GetString(0), "Microsoft Excel Workbook (*.xlsx)");
    EXPECT_EQ(shown->FileNameCtrl().GetValue(), "") << "\"*.xlsx\" only names the type";
    shown->Show();
    Pump(5);
    testing_support::SaveClientAreaPng(*shown, "printing_depreciation_export_dialog.png");
    shown->Hide();

    // Through the installed dialog as an export asks: a typed name gets the workbook's
    // extension; the edited name and the check box come back.
    printing::CDepreciationExportDialog installed;
    IDepreciationExportDialog* const previous = SetDepreciationExportDialog(&installed);
    struct Restore {
        IDepreciationExportDialog* previous;
        ~Restore() { SetDepreciationExportDialog(previous); }
    } restore{previous};
    const wxString typed = dir.File("schedule");
    wxTheApp->CallAfter([typed] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* asking = dynamic_cast<CExportDepTableDlg*>(window); asking && asking->IsModal()) {
                asking->FileNameCtrl().SetValue(typed);
                static_cast<wxTextCtrl*>(asking->FindWindow(CExportDepTableDlg::IDC_WORKSHEET_NAME))
                    ->SetValue("Drill 2021");
                static_cast<wxCheckBox*>(asking->FindWindow(CExportDepTableDlg::IDC_SHOW_AFTER_EXPORT))
                    ->SetValue(true);
                asking->OnOK();
            }
    });
    DepreciationExportChoice choice;
    ASSERT_TRUE(GetDepreciationExportDialog()->AskForTarget("Export Drill to", "Drill", choice));
    EXPECT_EQ(choice.path, typed + ".xlsx");
    EXPECT_EQ(choice.worksheetName, "Drill 2021");
    EXPECT_TRUE(choice.showAfterExport);

    wxTheApp->CallAfter([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* asking = dynamic_cast<CExportDepTableDlg*>(window); asking && asking->IsModal())
                asking->EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(GetDepreciationExportDialog()->AskForTarget("Export Drill to", "Drill", choice));
}

} // namespace
} // namespace lists_test
