// The search dialog in the running program, driven by keys and clicks: Ctrl+F opens it (a
// second Ctrl+F raises the same one), the typed text is found with Enter, the count and the
// rows show the found items, a click on a heading sorts them, and Go to record selects the
// item's row in the main window. Writes a screenshot of the dialog with its results.
#include "search/wx/SearchDlg.h"
#include "controls/ItemLst.h"
#include "lists/TesselListView.h"
#include "mainframe/MainFrame.h"
#include "platform/dao/DaoDatabase.h"
#include "records/items/ItemsSet.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

using namespace testing_support;

namespace {

class SearchDlgTest : public RunningProgramTest {
protected:
    void Exec(const wxString& sql) { app->GetDatabase()->Execute(sql, dbFailOnError); }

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
    Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
    Exec("INSERT INTO Assets (DescriptiveName, LocationID, Comments) SELECT 'Oak Desk', LocationID, 'from "
         "O''Brien' "
         "FROM BrindleLocations WHERE LocationName = 'Garage'");
    Exec("INSERT INTO Assets (DescriptiveName, LocationID) SELECT 'Antique Oak Bench', LocationID "
         "FROM BrindleLocations WHERE LocationName = 'Garage'");
    Exec("INSERT INTO Assets (DescriptiveName, LocationID) SELECT 'Pine Shelf', LocationID "
         "FROM BrindleLocations WHERE LocationName = 'Garage'");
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

} // namespace
