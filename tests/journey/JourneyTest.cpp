// A new user's first session with the program, by keys and clicks only: the program starts as
// the run script starts it on a fresh home folder; the user adds a location and a room, adds
// items by typing, edits one, drags one to another location, deletes one, prints and exports
// the list, quits and starts again. Screenshots of each step go into build/screenshots/.
#include "mainframe/CollFolderTree.h"
#include "mainframe/MainFrame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

using namespace testing_support;

namespace {

class JourneyTest : public RunningProgramTest {
protected:
    // The node of the Locations tree with that label, or an invalid id.
    wxTreeItemId LocationNode(const wxString& label) {
        CCollFolderTree& tree = *frame->GetLocationsTree();
        for (wxTreeItemId item = tree.GetRootItem(); item.IsOk(); item = Next(tree, item))
            if (tree.GetItemText(item) == label)
                return item;
        return {};
    }

    static wxTreeItemId Next(wxTreeCtrl& tree, wxTreeItemId item) {
        wxTreeItemIdValue cookie;
        if (tree.ItemHasChildren(item))
            if (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk())
                return child;
        while (item.IsOk()) {
            if (wxTreeItemId sibling = tree.GetNextSibling(item); sibling.IsOk())
                return sibling;
            item = tree.GetItemParent(item);
        }
        return {};
    }
};

TEST_F(JourneyTest, ANewUsersFirstSession) {
    Start();
    ASSERT_TRUE(ShowAndActivate(*frame));

    // File > New Location..., typed "Garage", Enter.
    wxString title;
    WhenModalDialogShown([&](wxDialog& dialog) {
        title = dialog.GetTitle();
        SaveClientAreaPng(dialog, "journey-01-new-location.png");
        TypeText("Garage");
        // Enter presses the default button, OK.
        PressKey(WXK_RETURN);
    });
    PressKey('F', wxMOD_ALT);
    PressKey('L');
    WaitForIdle();
    EXPECT_FALSE(title.empty());
    ASSERT_TRUE(WaitUntil([&] { return LocationNode("Garage").IsOk(); }));
    SaveClientAreaPng(*frame, "journey-02-location-added.png");
}

} // namespace
