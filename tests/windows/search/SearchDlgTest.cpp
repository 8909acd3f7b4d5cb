// The search dialog in the running program, driven by keys and clicks: Ctrl+F opens it (a
// second Ctrl+F raises the same one), the typed text is found with Enter, the count and the
// rows show the found items, a click on a heading sorts them, and Go to record selects the
// item's row in the main window, and "Run..." prints a report over exactly the found items.
// Writes screenshots of the dialog with its results.
#include "windows/search/SearchDlg.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/MainFrame.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/reportlib/wx/PrintOptionsDlg.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "records/items/ItemsSet.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"
#include "tests/support/reports/PrintOptionsInput.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace testing_support;

namespace {

class SearchDlgTest : public RunningProgramTest {
protected:
    void Exec(const wxString& sql) { app->GetDatabase()->Execute(sql, dbFailOnError); }
    // Three items of the Garage, two of them with "oak".
    void AddOakAndPine() {
        Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        Exec(
            "INSERT INTO Assets (DescriptiveName, LocationID, Comments) SELECT 'Oak Desk', LocationID, 'from "
            "O''Brien' "
            "FROM BrindleLocations WHERE LocationName = 'Garage'");
        Exec("INSERT INTO Assets (DescriptiveName, LocationID) SELECT 'Antique Oak Bench', LocationID "
             "FROM BrindleLocations WHERE LocationName = 'Garage'");
        Exec("INSERT INTO Assets (DescriptiveName, LocationID) SELECT 'Pine Shelf', LocationID "
             "FROM BrindleLocations WHERE LocationName = 'Garage'");
    }
    // Ctrl+F in the main window, "oak" typed and found with Enter.
    CSearchDlg* FindOak() {
        if (!ShowAndActivate(*frame))
            return nullptr;
        PressKey('F', wxMOD_CONTROL);
        CSearchDlg* dialog = nullptr;
        if (!WaitUntil([&] { return (dialog = frame->GetSearchDialog()) != nullptr; }) ||
            !ShowAndActivate(*dialog))
            return nullptr;
        TypeText("oak");
        PressKey(WXK_RETURN);
        if (!WaitUntil([&] { return dialog->GetResultList().GetItemCount() == 2; }))
            return nullptr;
        return dialog;
    }

    std::vector<wxString> ResultDescriptions(CItemLst& list) {
        std::vector<wxString> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (auto* item = dynamic_cast<CItemsSet*>(list.GetRecord(row)))
                texts.push_back(item->m_DescriptiveName);
        return texts;
    }
};

TEST_F(SearchDlgTest, TypedTextIsFoundSortedAndShownInTheMainWindow) {
    Start();
    AddOakAndPine();
    Stop();
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));

    PressKey('F', wxMOD_CONTROL);
    CSearchDlg* dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = frame->GetSearchDialog()) != nullptr; }));
    ASSERT_TRUE(ShowAndActivate(*dialog));
    auto* find = dynamic_cast<wxButton*>(dialog->FindWindow(CSearchDlg::IDC_FIND));
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->IsEnabled()); // nothing typed yet

    TypeText("oak");
    EXPECT_TRUE(find->IsEnabled());
    PressKey(WXK_RETURN);
    CItemLst& results = dialog->GetResultList();
    ASSERT_TRUE(WaitUntil([&] { return results.GetItemCount() == 2; })) << results.GetItemCount();
    auto* count = dynamic_cast<wxStaticText*>(dialog->FindWindow(CSearchDlg::IDC_COUNT));
    EXPECT_EQ(count->GetLabelText(), "Items Found: 2");

    // A click on the Description heading sorts by it; a second click reverses the order.
    int description = -1;
    for (int column = 0; column < results.GetColumnCount(); ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        results.GetColumn(column, heading);
        if (heading.GetText() == "Description")
            description = column;
    }
    ASSERT_GE(description, 0);
    int x = 0;
    for (int column = 0; column < description; ++column)
        x += results.wxListCtrl::GetColumnWidth(column);
    // The headings are the top strip of the list's client area.
    const wxPoint headingPoint(x + results.wxListCtrl::GetColumnWidth(description) / 2, 6);
    ClickAt(results, headingPoint);
    const std::vector<wxString> sorted = ResultDescriptions(results);
    wxMilliSleep(600); // two quick clicks would be a double click
    ClickAt(results, headingPoint);
    const std::vector<wxString> reversed = ResultDescriptions(results);
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(reversed, (std::vector<wxString>{sorted[1], sorted[0]}));
    SaveClientAreaPng(*dialog, "search-dialog-results.png");

    // A second Ctrl+F in the main window raises the same dialog with its results.
    ASSERT_TRUE(ShowAndActivate(*frame));
    PressKey('F', wxMOD_CONTROL);
    EXPECT_EQ(frame->GetSearchDialog(), dialog);
    EXPECT_EQ(results.GetItemCount(), 2);

    // Go to record: the first row's item is selected in the main window's list.
    ASSERT_TRUE(ShowAndActivate(*dialog));
    results.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const wxString wanted = ResultDescriptions(results)[0];
    Click(*dialog->FindWindow(CSearchDlg::IDC_GOTO_RECORD));
    CTesselListView& list = *frame->GetListView();
    EXPECT_TRUE(WaitUntil([&] {
        const long row = list.GetFirstSelected();
        if (row < 0)
            return false;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            if (list.GetItemText(row, column) == wanted)
                return true;
        return false;
    }));

    // Close: the main window forgets the dialog.
    Click(*dialog->FindWindow(wxID_CANCEL));
    EXPECT_TRUE(WaitUntil([&] { return frame->GetSearchDialog() == nullptr; }));
}

TEST_F(SearchDlgTest, RunPrintsTheChosenReportOverExactlyTheFoundItems) {
    Start();
    AddOakAndPine();
    Stop();
    Start();
    // The report engine's own windows, as the program has them.
    struct ReportWindows {
        ReportWindows() { reportwx::InstallReportWindows({}); }
        ~ReportWindows() { reportwx::RemoveReportWindows(); }
    } windows;
    CSearchDlg* dialog = FindOak();
    ASSERT_NE(dialog, nullptr);
    auto* run = dynamic_cast<wxButton*>(dialog->FindWindow(CSearchDlg::IDC_RUN));
    auto* reports = dynamic_cast<wxComboBox*>(dialog->FindWindow(CSearchDlg::IDC_REPORT_COMBO));
    ASSERT_NE(run, nullptr);
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(run->IsEnabled());
    EXPECT_EQ(reports->GetCount(), 12u);
    EXPECT_EQ(reports->GetSelection(), wxNOT_FOUND);

    // The user drops the list down (on its first entry) and picks "Asset List", the second of
    // the sorted entries.
    const wxSize size = reports->GetSize();
    ClickAt(*reports, wxPoint(size.x - 10, size.y / 2));
    WaitForIdle(20);
    PressKey(WXK_DOWN);
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return reports->GetStringSelection() == "Asset List"; }))
        << reports->GetValue() << " " << reports->GetSelection();
    SaveClientAreaPng(*dialog, "search-dialog-run-report.png");

    const wxString pdf = dir.File("found.pdf");
    bool optionsShown = false;
    WhenModalDialogShown([&](wxDialog& shown) {
        auto& options = dynamic_cast<reportwx::CPrintOptionsDlg&>(shown);
        optionsShown = true;
        ChooseTarget(options, 2);
        TypeTargetFile(options, pdf);
        Click(*shown.FindWindow(wxID_OK));
    });
    Click(*run);
    EXPECT_TRUE(optionsShown);
    ASSERT_TRUE(WaitUntil([&] { return wxFileExists(pdf); })) << pdf;
    const std::string text = PdfText(pdf);
    for (const char* found : {"Oak Desk", "Antique Oak", "AssetList"})
        EXPECT_NE(text.find(found), std::string::npos) << found << "\n" << text;
    EXPECT_EQ(text.find("Pine Shelf"), std::string::npos) << text;
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front().text;
}

// Which run "Run..." hands the results to, by the chosen entry's project file; a text typed into
// the combo's field chooses nothing.
TEST_F(SearchDlgTest, RunChoosesLabelsOnlyForALabelProject) {
    Start();
    AddOakAndPine();
    std::vector<wxString> runs;
    const auto record = [&](const char* kind) {
        return [&runs, kind](const wxString& project, CItemLst& rows) {
            runs.push_back(wxString::Format("%s %s %d", kind, project, rows.GetItemCount()));
        };
    };
    auto* dialog = new CSearchDlg(*app, frame, {}, {record("list"), record("labels")});
    ASSERT_TRUE(ShowAndActivate(*dialog));
    TypeText("oak");
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return dialog->GetResultList().GetItemCount() == 2; }));
    auto& reports = *dynamic_cast<wxComboBox*>(dialog->FindWindow(CSearchDlg::IDC_REPORT_COMBO));
    const struct {
        const char* project; // appended to the list and chosen; null: a typed text
        const char* want;
    } cases[] = {
        {"AssetList.lst", "list AssetList.lst 2"},
        {"Badges.lbl", "labels Badges.lbl 2"},
        {"BADGES.LBL", "list BADGES.LBL 2"}, // the ending is compared exactly
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        runs.clear();
        if (c.project) {
            reports.SetSelection(
                reports.Append(wxString("Entry ") + c.project, new wxStringClientData(c.project)));
        } else {
            reports.SetSelection(wxNOT_FOUND);
            reports.SetValue("Asset List");
        }
        dialog->OnRun();
        EXPECT_EQ(runs, c.want[0] ? std::vector<wxString>{c.want} : std::vector<wxString>{})
            << (c.project ? c.project : "typed text");
    }
    dialog->Close();
}

} // namespace
