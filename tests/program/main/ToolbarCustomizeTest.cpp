// View > Customize... in the running program, driven by keys and clicks: a command of the menus
// added to the toolbar, a button removed and one moved, the arrangement shown again after a
// restart, and Reset bringing back the program's own toolbar, after a restart too.
#include "windows/mainframe/CustomizeToolbarDlg.h"
#include "windows/mainframe/MainFrame.h"
#include "platform/ui/wx/CommandIds.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/toolbar.h>

using namespace testing_support;

namespace {

constexpr int kShowTotals = 415, kDelete = 32776;

class ToolbarCustomizeTest : public RunningProgramTest {
protected:
    void StartShown() {
        Start();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(ShowAndActivate(*frame));
        WaitForIdle(10);
    }

    // The toolbar's tools as the window shows them: command ids in order, 0 for a separator.
    std::vector<int> ShownTools() {
        std::vector<int> ids;
        wxToolBar& tools = *frame->GetToolBar();
        for (size_t i = 0; i < tools.GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = tools.GetToolByPos(int(i));
            ids.push_back(tool->IsSeparator() ? 0 : command_ids::FromToolkit(tool->GetId()));
        }
        return ids;
    }
    wxString ShortHelpOf(int id) {
        const wxToolBarToolBase* tool = frame->GetToolBar()->FindById(command_ids::ToToolkit(id));
        return tool ? tool->GetShortHelp() : wxString();
    }

    // View > Customize... by the keys (the menu's last entry: Up from its first), then the steps
    // in the dialog.
    void Customize(std::function<void(CCustomizeToolbarDlg&)> steps) {
        bool done = false;
        WhenModalDialogShown([&](wxDialog& shown) {
            auto* dialog = dynamic_cast<CCustomizeToolbarDlg*>(&shown);
            ASSERT_NE(dialog, nullptr) << shown.GetTitle();
            ASSERT_TRUE(ShowAndActivate(*dialog));
            steps(*dialog);
            done = true;
        });
        PressKey('v', wxMOD_ALT);
        WaitForIdle();
        PressKey(WXK_UP);
        PressKey(WXK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return done; })) << "View > Customize... opened no dialog";
        WaitForIdle();
    }

    static void ClickRow(wxListCtrl& list, long row) {
        list.EnsureVisible(row);
        WaitForIdle();
        const wxRect rect = ScreenRectOfListRow(list, row);
        ClickAt(list, list.ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)));
        ASSERT_TRUE(WaitUntil([&] { return list.GetItemState(row, wxLIST_STATE_SELECTED) != 0; })) << row;
    }
};

TEST_F(ToolbarCustomizeTest, TheArrangedButtonsComeBackAfterARestartAndResetBringsBackTheDefault) {
    StartShown();
    ASSERT_NO_FATAL_FAILURE();
    const std::vector<int> original = CMainFrame::DefaultToolbarLayout();
    ASSERT_EQ(ShownTools(), original);
    EXPECT_EQ(ShownTools()[1], kDelete);

    Customize([&](CCustomizeToolbarDlg& dialog) {
        wxListCtrl& available = *dialog.GetAvailableList();
        wxListCtrl& buttons = *dialog.GetButtonList();
        // A command of the menus that the toolbar lacks, added at the end.
        const long totals = dialog.AvailableRowOf(kShowTotals);
        ASSERT_GE(totals, 0);
        EXPECT_EQ(available.GetItemText(totals), "Tools > Show Totals...");
        EXPECT_LT(dialog.AvailableRowOf(kDelete), 0) << "a button on the toolbar is not offered again";
        ClickRow(available, totals);
        Click(*dialog.FindWindow(CCustomizeToolbarDlg::IDC_ADD));
        ASSERT_TRUE(WaitUntil([&] { return buttons.GetItemCount() == int(original.size()) + 1; }));
        // Delete taken off, the new button moved up twice.
        ClickRow(buttons, 1);
        Click(*dialog.FindWindow(CCustomizeToolbarDlg::IDC_REMOVE));
        ASSERT_TRUE(WaitUntil([&] { return buttons.GetItemCount() == int(original.size()); }));
        ClickRow(buttons, buttons.GetItemCount() - 1);
        Click(*dialog.FindWindow(CCustomizeToolbarDlg::IDC_MOVE_UP));
        Click(*dialog.FindWindow(CCustomizeToolbarDlg::IDC_MOVE_UP));
        WaitForIdle();
        EXPECT_GE(dialog.AvailableRowOf(kDelete), 0) << "a removed button is offered again";
        SaveClientAreaPng(dialog, "customize-toolbar-dialog.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    std::vector<int> arranged = original;
    arranged.erase(arranged.begin() + 1);
    arranged.insert(arranged.end() - 2, kShowTotals);
    EXPECT_EQ(ShownTools(), arranged);
    EXPECT_EQ(ShortHelpOf(kShowTotals), "Show Totals...");
    SaveScreenPng("customized-toolbar.png");

    // The next start shows the same toolbar.
    Stop();
    StartShown();
    ASSERT_NO_FATAL_FAILURE();
    EXPECT_EQ(ShownTools(), arranged);

    // Reset brings back the program's own toolbar, at once and at the next start.
    Customize([&](CCustomizeToolbarDlg& dialog) {
        Click(*dialog.FindWindow(CCustomizeToolbarDlg::IDC_RESET));
        ASSERT_TRUE(WaitUntil([&] { return dialog.GetButtonList()->GetItemCount() == int(original.size()); }));
        Click(*dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(ShownTools(), original);
    Stop();
    StartShown();
    ASSERT_NO_FATAL_FAILURE();
    EXPECT_EQ(ShownTools(), original);
}

// Cancel leaves the toolbar as it was, now and at the next start.
TEST_F(ToolbarCustomizeTest, CancelChangesNothing) {
    StartShown();
    ASSERT_NO_FATAL_FAILURE();
    const std::vector<int> before = ShownTools();
    Customize([&](CCustomizeToolbarDlg& dialog) {
        ClickRow(*dialog.GetButtonList(), 0);
        Click(*dialog.FindWindow(CCustomizeToolbarDlg::IDC_REMOVE));
        WaitForIdle();
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(ShownTools(), before);
    Stop();
    StartShown();
    ASSERT_NO_FATAL_FAILURE();
    EXPECT_EQ(ShownTools(), before);
}

} // namespace
