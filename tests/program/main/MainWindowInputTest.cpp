// The main window answers real input from its first start: clicks and keys sent through the X
// server reach its trees and menus, and nothing of it has been disabled by the idle-time
// update of command states.
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/MainFrame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

using namespace testing_support;

namespace {

class MainWindowInputTest : public RunningProgramTest {};

TEST_F(MainWindowInputTest, TheWindowAndItsPanesStayEnabledAndAClickSelectsATreeNode) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    WaitForIdle(10);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled());
    CCollFolderTree& tree = *frame->GetLocationsTree();
    EXPECT_TRUE(tree.IsEnabled());
    EXPECT_TRUE(tree.IsThisEnabled());

    // A click on another node than the selected one selects it.
    const wxTreeItemId selected = tree.GetSelection();
    wxTreeItemId target;
    for (wxTreeItemId item = tree.GetFirstVisibleItem(); item.IsOk(); item = tree.GetNextVisible(item))
        if (item != selected)
            target = item;
    ASSERT_TRUE(target.IsOk());
    const wxRect rect = ScreenRectOfTreeItem(tree, target);
    ClickAt(tree, tree.ScreenToClient(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)));
    EXPECT_TRUE(WaitUntil([&] { return tree.GetSelection() == target; })) << tree.GetItemText(target);
    // The keyboard reaches the tree that the click focused.
    const wxTreeItemId above = tree.GetPrevVisible(target);
    ASSERT_TRUE(above.IsOk());
    PressKey(WXK_UP);
    EXPECT_TRUE(WaitUntil([&] { return tree.GetSelection() == above; })) << tree.GetItemText(above);
    SaveClientAreaPng(*frame, "main-window-after-a-click.png");
}


// F6 opens the new-item sheet for scanning: the barcode box has the focus and asks for a code,
// so that a scanner's keystrokes land there.
TEST_F(MainWindowInputTest, F6OpensTheNewItemSheetReadyForAScannedCode) {
    constexpr int kBarcodeBox = 1128;
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    PressKey(WXK_F6);
    wxTopLevelWindow* sheet = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame && window->IsShown())
                sheet = wxDynamicCast(window, wxTopLevelWindow);
        return sheet != nullptr;
    }));
    ASSERT_TRUE(ShowAndActivate(*sheet));
    auto* barcode = wxDynamicCast(sheet->FindWindow(kBarcodeBox), wxTextCtrl);
    ASSERT_NE(barcode, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == barcode; }));
    EXPECT_EQ(barcode->GetHint(), "Scan UPC, EAN or ISBN codes");
    TypeText("0123456789012");
    EXPECT_EQ(barcode->GetValue(), "0123456789012");
    SaveClientAreaPng(*sheet, "item-sheet-scan-mode.png");
    sheet->Close(true);
    WaitForIdle();
}

} // namespace
