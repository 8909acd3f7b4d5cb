// The main window answers real input from its first start: clicks and keys sent through the X
// server reach its trees and menus, and nothing of it has been disabled by the idle-time
// update of command states.
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/notebook.h>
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

// Each tab of the navigation pane, chosen by a click, shows its tree filling the tab's page from
// the first start (the pages are laid out before the window is first shown, and again at the
// size the window then gives them).
TEST_F(MainWindowInputTest, EveryNavigationTabShowsItsTreeFillingItsPage) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));
    wxTreeCtrl* const trees[] = {frame->GetLocationsTree(), frame->GetCategoriesTree(),
                                 frame->GetViewByTree()};
    auto& tabs = dynamic_cast<wxNotebook&>(*trees[0]->GetParent()->GetParent());
    for (int tab : {1, 2, 0}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        const wxRect label = ScreenRectOfTab(tabs, tab);
        ASSERT_FALSE(label.IsEmpty());
        ClickAt(tabs, tabs.ScreenToClient(label.GetPosition() + label.GetSize() / 2));
        ASSERT_TRUE(WaitUntil([&] { return tabs.GetSelection() == tab; }));
        WaitForIdle();
        wxTreeCtrl& tree = *trees[tab];
        wxWindow& page = *tree.GetParent();
        ASSERT_TRUE(tree.IsShownOnScreen());
        // The page lies inside the tab control beside the tabs; its tree fills it to a margin of 2.
        EXPECT_TRUE(tabs.GetScreenRect().Contains(page.GetScreenRect())) << page.GetScreenRect().height;
        EXPECT_LT(page.GetSize().y, tabs.GetSize().y);
        EXPECT_EQ(tree.GetSize(), page.GetClientSize() - wxSize(4, 4));
        EXPECT_GT(tree.GetSize().y, 200);
        SaveClientAreaPng(*frame, "main-window-tab-" + std::to_string(tab) + ".png");
    }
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
