// The item list of the running program under real clicks, drags and keys: a picture added to a
// row through its context menu, rows dragged onto the Locations tree (a move, or a copy with
// Ctrl held), the Delete of a row and the deleted-items location that takes it, Properties and
// Delete over thousands of rows selected at once, and the detail page that follows every change
// of the shown record.
#include "windows/details/DetailsHtmlView.h"
#include "records/pictures/RecordPictures.h"
#include "widgets/pictures/PreviewFileDialog.h"
#include "windows/pictures/WxPictureInputs.h"
#include "windows/itemeditor/EditSeveralItemsDlg.h"
#include "windows/itemeditor/GeneralPage.h"
#include "windows/itemeditor/ItemSheet.h"
#include "windows/itemeditor/MoveItemsDlg.h"
#include "windows/lists/TesselListView.h"
#include "windows/mainframe/CaptionBar.h"
#include "windows/mainframe/CollFolderTree.h"
#include "windows/mainframe/DetailPane.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/mainframe/OtherFolderTree.h"
#include "windows/mainframe/ValueFolderTree.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/ScreenReaders.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/PopupMenuChoice.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/program/RunningProgramTest.h"

#include <algorithm>
#include <atk/atk.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace {

// Runs `step` from a timer every 50 ms until it answers true (or ten seconds pass).
void WhenReady(std::function<bool()> step) {
    RepeatUntilDone(std::move(step), std::chrono::milliseconds(50));
}

// The modal dialog of that class that is open now, or null.
template <class Dialog> Dialog* OpenDialog() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window);
            dialog && dialog->IsModal() && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

// Takes the entry of a program command in the next popup menu the window opens.
class PopupChoice : public PopupMenuChoice {
public:
    PopupChoice(wxWindow& owner, int commandId) : PopupMenuChoice(owner, command_ids::ToToolkit(commandId)) {}
};

// A click sent from inside a loop that the test does not run itself: no waiting here, the
// loop handles it.
void SendClickAt(wxPoint screen) {
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    wxMilliSleep(50);
    sim.MouseClick();
}

wxPoint MiddleOf(const wxRect& rect) {
    return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2);
}

wxPoint ScreenMiddle(wxWindow& window) {
    return window.ClientToScreen(MiddleOf(wxRect(window.GetClientSize())));
}

class ItemRowsInputTest : public RunningProgramTest {
protected:
    void SetUp() override {
        // The record pictures are served as the program's main serves them.
        pictures.Service().SetInputs(&pictureInputs);
        RunningProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        RawFile file(dataFile);
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Home', 0)");
        file.Exec("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Garage', 0)");
        home = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Home'");
        garage = file.Scalar("SELECT LocationID FROM BrindleLocations WHERE LocationName = 'Garage'");
        for (const char* name : {"Chair", "Lamp", "Table"})
            file.Exec(std::string("INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, RoomID, "
                                  "LifeInYears) VALUES ('") +
                      name + "', '" + name + "-1', " + std::to_string(home) + ", 0, 0)");
    }

    // Starts the program, shows it focused and selects a location node by a click on it.
    void StartShowing(const wxString& location) {
        Start();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(ShowAndActivate(*frame));
        WaitForIdle(10);
        ClickNode(location);
        ASSERT_TRUE(WaitUntil([&] { return List() && List()->GetItemCount() > 0; })) << location;
    }

    CCollFolderTree& Tree() { return *frame->GetLocationsTree(); }
    CTesselListView* List() { return frame->GetListView(); }
    details::CDetailsHtmlView& Details() { return *frame->GetDetailPane()->GetView(); }
    wxString DetailText() { return Details().ToText(); }
    // The text the detail page shows after a label ("Quantity"): the line that follows it.
    wxString DetailValue(const wxString& label) {
        wxArrayString lines = wxSplit(DetailText(), '\n');
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].Trim() == label)
                return lines[i + 1].Trim();
        return wxString();
    }

    wxTreeItemId NodeItem(const wxString& title) {
        CCollFolderTree& tree = Tree();
        for (wxTreeItemId item = tree.GetFirstVisibleItem(); item.IsOk(); item = tree.GetNextVisible(item))
            if (tree.GetItemText(item).StartsWith(title))
                return item;
        return wxTreeItemId();
    }
    wxPoint NodePoint(const wxString& title) {
        return MiddleOf(ScreenRectOfTreeItem(Tree(), NodeItem(title)));
    }
    void ClickNode(const wxString& title) {
        const wxTreeItemId item = NodeItem(title);
        ASSERT_TRUE(item.IsOk()) << title;
        ClickAt(Tree(), Tree().ScreenToClient(NodePoint(title)));
        ASSERT_TRUE(WaitUntil([&] { return Tree().GetSelection() == item; })) << title;
        WaitForIdle(5);
    }

    long RowOf(const wxString& name) {
        CTesselListView& list = *List();
        for (long row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0).Contains(name) || list.GetItemText(row, 1).Contains(name) ||
                list.GetItemText(row, 2).Contains(name))
                return row;
        return -1;
    }
    wxPoint RowPoint(long row) {
        wxRect rect = ScreenRectOfListRow(*List(), row);
        return wxPoint(rect.x + 20, rect.y + rect.height / 2);
    }
    // Clicks a row of the list, which selects it alone and shows its record.
    void ClickRow(const wxString& name) {
        const long row = RowOf(name);
        ASSERT_GE(row, 0) << name;
        ClickAt(*List(), List()->ScreenToClient(RowPoint(row)));
        ASSERT_TRUE(WaitUntil([&] { return List()->GetCurrentRow() == row && DetailText().Contains(name); }))
            << name << ": " << DetailText();
    }

    long long Count(const std::string& sql) { return RawFile(dataFile).Scalar(sql); }
    long long ItemsNamed(const std::string& name, long location) {
        return Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = '" + name +
                     "' AND LocationID = " + std::to_string(location));
    }

    imaging::CWxPictureInputs pictureInputs;
    imaging::PictureServices pictures{RecordKinds()};
    long long home = 0;
    long long garage = 0;
};

TEST_F(ItemRowsInputTest, AddAnImageFromTheRowMenuAddsThePictureAndShowsIt) {
    const wxString picture = dir.File("blue.jpg");
    wxImage blue(64, 48);
    blue.SetRGB(wxRect(0, 0, 64, 48), 20, 40, 200);
    ASSERT_TRUE(blue.SaveFile(picture, wxBITMAP_TYPE_JPEG));
    StartShowing("Home");
    ClickRow("Lamp");
    const long long lamp = Count("SELECT ID FROM Assets WHERE DescriptiveName = 'Lamp'");

    // The row's context menu: "Add an Image..." by the keys.
    PopupChoice addImage(*List(), 414);
    // The file dialog: the picture's path is chosen and OK clicked. The timer may outlive a
    // failed test, so it holds what it needs itself.
    auto dialogSeen = std::make_shared<bool>(false);
    WhenReady([dialogSeen, picture] {
        CPreviewFileDialog* dialog = OpenDialog<CPreviewFileDialog>();
        if (!dialog)
            return false;
        *dialogSeen = true;
        dialog->SetPath(picture);
        if (wxWindow* ok = dialog->FindWindow(wxID_OK))
            SendClickAt(ScreenMiddle(*ok));
        return true;
    });
    ClickAt(*List(), List()->ScreenToClient(RowPoint(RowOf("Lamp"))), true);
    ASSERT_TRUE(WaitUntil([&] { return addImage.Seen(); }));
    EXPECT_GT(addImage.Presses(), 0) << "Add an Image... is greyed";
    ASSERT_TRUE(WaitUntil([&] { return *dialogSeen && !OpenDialog<CPreviewFileDialog>(); },
                          std::chrono::seconds(10)));

    const wxString stored =
        wxFileName(app->GetImagesDirectory(), wxString::Format("Asset%lld(1).jpg", lamp)).GetFullPath();
    EXPECT_TRUE(WaitUntil([&] { return wxFileExists(stored); })) << stored << " " << prompts.messages.size();
    // The program is still there and shows the row's record.
    WaitForIdle(10);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(DetailText().Contains("Lamp")) << DetailText();
    SaveClientAreaPng(*frame, "item-list-picture-added.png");
}

TEST_F(ItemRowsInputTest, APlainDropMovesTheRowsAndACtrlDropCopiesThem) {
    StartShowing("Home");
    ClickRow("Lamp");
    DragAndDrop(RowPoint(RowOf("Lamp")), NodePoint("Garage"));
    EXPECT_TRUE(WaitUntil([&] { return ItemsNamed("Lamp", garage) == 1; }));
    EXPECT_EQ(ItemsNamed("Lamp", home), 0) << "moved, not copied";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Lamp'"), 1);
    EXPECT_TRUE(WaitUntil([&] { return RowOf("Lamp") < 0; })) << "the moved row leaves the list of Home";

    ClickRow("Chair");
    DragAndDrop(RowPoint(RowOf("Chair")), NodePoint("Garage"), wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return ItemsNamed("Chair", garage) == 1; }));
    EXPECT_EQ(ItemsNamed("Chair", home), 1) << "the original stays where it was";
    EXPECT_GE(RowOf("Chair"), 0);
    SaveClientAreaPng(*frame, "item-rows-dropped-on-a-location.png");
}

TEST_F(ItemRowsInputTest, DeletedItemsGoToTheirLocationAndStayGoneWhenItIsEmptied) {
    const long long deleted = Count("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
    ASSERT_GT(deleted, 0) << "a new data file has its deleted-items location";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM BrindleLocations WHERE Type = 666"), 1);
    StartShowing("Home");
    EXPECT_EQ(app->GetDeletedItemsLocationID(), deleted);
    ClickRow("Table");

    // The row menu's Delete, answered Yes.
    {
        PopupChoice remove(*List(), 32776);
        ClickAt(*List(), List()->ScreenToClient(RowPoint(RowOf("Table"))), true);
        ASSERT_TRUE(WaitUntil([&] { return remove.Seen(); }));
        EXPECT_GT(remove.Presses(), 0);
    }
    ASSERT_TRUE(WaitUntil([&] { return ItemsNamed("Table", deleted) == 1; })) << prompts.messages.size();
    EXPECT_TRUE(WaitUntil([&] { return RowOf("Table") < 0; }));

    // The deleted-items location shows it.
    ClickNode("Deleted Items");
    EXPECT_TRUE(WaitUntil([&] { return RowOf("Table") >= 0; }));
    SaveClientAreaPng(*frame, "deleted-items-location.png");

    // Its node's menu empties it.
    {
        PopupChoice empty(Tree(), 32826);
        ClickAt(Tree(), Tree().ScreenToClient(NodePoint("Deleted Items")), true);
        ASSERT_TRUE(WaitUntil([&] { return empty.Seen(); }));
        EXPECT_GT(empty.Presses(), 0);
    }
    EXPECT_TRUE(
        WaitUntil([&] { return Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Table'") == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return List()->GetItemCount() == 0; }));

    // Nothing comes back at the next start, and no second deleted-items location is made.
    Stop();
    StartShowing("Home");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Table'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM BrindleLocations WHERE Type = 666"), 1);
    EXPECT_EQ(app->GetDeletedItemsLocationID(), deleted);
}

// Five thousand rows (each with a notebook entry) selected by Home and Shift+End: the row menu's Properties
// gives every one the typed status, its Delete takes every one to the deleted-items location,
// and there the same Delete takes them for good with their entries.
TEST_F(ItemRowsInputTest, ThousandsOfSelectedRowsAreEditedAndDeletedWhole) {
    constexpr long long kBulk = 5000, kAll = kBulk + 3;
    {
        RawFile file(dataFile);
        file.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(kBulk) +
                  ") INSERT INTO Assets (DescriptiveName, AssetNum, LocationID, RoomID, LifeInYears) SELECT "
                  "'Box ' || i, 'B-' || i, " +
                  std::to_string(home) + ", 0, 0 FROM n");
        file.Exec(
            "INSERT INTO NotebookItems (ParentItemID, Description, Type) SELECT ID, 'packed', 'Note' FROM "
            "Assets");
    }
    const long long deleted = Count("SELECT LocationID FROM BrindleLocations WHERE Type = 666");
    StartShowing("Home");
    ASSERT_EQ(List()->GetItemCount(), kAll);
    // A click on the shown row, Home, then Shift+End.
    const auto selectAll = [&] {
        const long shown = std::max(0L, List()->GetCurrentRow());
        ClickAt(*List(), List()->ScreenToClient(RowPoint(shown)));
        ASSERT_TRUE(WaitUntil([&] { return List()->GetCurrentRow() == shown; }));
        PressKey(WXK_HOME);
        ASSERT_TRUE(WaitUntil([&] { return List()->GetCurrentRow() == 0; }));
        PressKey(WXK_END, wxMOD_SHIFT);
        ASSERT_TRUE(WaitUntil([&] { return List()->GetSelectedItemCount() == List()->GetItemCount(); }));
    };
    // The command from the menu of the last row (where Shift+End scrolled to), by its keys.
    const auto chooseFromRowMenu = [&](int commandId) {
        PopupChoice choice(*List(), commandId);
        ClickAt(*List(), List()->ScreenToClient(RowPoint(List()->GetItemCount() - 1)), true);
        ASSERT_TRUE(WaitUntil([&] { return choice.Seen(); })) << commandId;
        EXPECT_GT(choice.Presses(), 0) << commandId << " is greyed";
    };
    selectAll();

    // Properties: "Counted" typed as the status, OK clicked.
    auto answered = std::make_shared<bool>(false);
    WhenReady([answered] {
        CPropertiesDlg* dialog = OpenDialog<CPropertiesDlg>();
        if (!dialog)
            return false;
        wxWindow* status = dialog->FindWindow(CPropertiesDlg::IDC_STATUS);
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        if (!status || !ok)
            return false;
        SendClickAt(ScreenMiddle(*status));
        wxUIActionSimulator sim;
        sim.Text("Counted");
        wxMilliSleep(100);
        SendClickAt(ScreenMiddle(*ok));
        *answered = true;
        return true;
    });
    chooseFromRowMenu(32777);
    ASSERT_TRUE(
        WaitUntil([&] { return *answered && !OpenDialog<CPropertiesDlg>(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(
        WaitUntil([&] { return Count("SELECT COUNT(*) FROM Assets WHERE Status = 'Counted'") == kAll; },
                  std::chrono::seconds(20)))
        << Count("SELECT COUNT(*) FROM Assets WHERE Status = 'Counted'");
    EXPECT_TRUE(WaitUntil([&] { return DetailText().Contains("Counted"); })) << DetailText();
    SaveClientAreaPng(*frame, "thousands-of-rows-edited.png");

    // Delete, answered Yes: every row goes to the deleted-items location.
    selectAll();
    chooseFromRowMenu(32776);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Count("SELECT COUNT(*) FROM Assets WHERE LocationID = " + std::to_string(deleted)) == kAll;
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(WaitUntil([&] { return List()->GetItemCount() == 0; }));

    // There, the same Delete takes them and their entries for good.
    ClickNode("Deleted Items");
    ASSERT_TRUE(WaitUntil([&] { return List()->GetItemCount() == kAll; }, std::chrono::seconds(10)));
    selectAll();
    chooseFromRowMenu(32776);
    EXPECT_TRUE(
        WaitUntil([&] { return Count("SELECT COUNT(*) FROM Assets") == 0; }, std::chrono::seconds(20)));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM NotebookItems"), 0);
    EXPECT_TRUE(WaitUntil([&] { return List()->GetItemCount() == 0; }));
    SaveClientAreaPng(*frame, "thousands-of-rows-deleted.png");
    // Only the two questions were shown, no failure.
    ASSERT_EQ(prompts.messages.size(), 2u);
    for (const auto& message : prompts.messages)
        EXPECT_TRUE(message.text.Contains("5003 Items")) << message.text;
}

TEST_F(ItemRowsInputTest, TheDetailPageShowsTheStoredRecordAfterProperties) {
    StartShowing("Home");
    ClickRow("Lamp");
    // Properties by a double click on the row; the description is typed anew and OK clicked.
    DoubleClickAt(*List(), List()->ScreenToClient(RowPoint(RowOf("Lamp"))));
    CCoinFormSheet* sheet = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<CCoinFormSheet*>(window); found && found->IsShownOnScreen())
                sheet = found;
        return sheet != nullptr;
    }));
    ASSERT_TRUE(ShowAndActivate(*sheet));
    wxWindow* description = sheet->GetGeneralPage().FindWindow(CCoin1Page::IDC_DESCRIPTION);
    ASSERT_NE(description, nullptr);
    Click(*description);
    PressKey('A', wxMOD_CONTROL);
    TypeText("Brass Lamp");
    wxWindow* ok = sheet->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    Click(*ok);
    ASSERT_TRUE(WaitUntil(
        [&] { return Count("SELECT COUNT(*) FROM Assets WHERE DescriptiveName = 'Brass Lamp'") == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return DetailText().Contains("Brass Lamp"); })) << DetailText();
    SaveClientAreaPng(*frame, "detail-page-after-properties.png");
}

TEST_F(ItemRowsInputTest, TheDetailPageShowsTheStoredRecordAfterMoveOrCopyItems) {
    RawFile(dataFile).Exec("UPDATE Assets SET Quantity = 5 WHERE DescriptiveName = 'Lamp'");
    StartShowing("Home");
    ClickRow("Lamp");
    ASSERT_EQ(DetailValue("Quantity"), "5") << DetailText();
    // The dialog: Garage as the target, 3 typed as the quantity to move, OK.
    auto answered = std::make_shared<bool>(false);
    WhenReady([answered] {
        CMoveCoinsDlg* dialog = OpenDialog<CMoveCoinsDlg>();
        if (!dialog)
            return false;
        auto* tree = dynamic_cast<wxTreeCtrl*>(dialog->FindWindow(CMoveCoinsDlg::IDC_TARGET_TREE));
        wxWindow* quantity = dialog->FindWindow(CMoveCoinsDlg::IDC_QUANTITY);
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        if (!tree || !quantity || !ok)
            return false;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie))
            if (tree->GetItemText(item) == "Garage")
                SendClickAt(MiddleOf(ScreenRectOfTreeItem(*tree, item)));
        SendClickAt(ScreenMiddle(*quantity));
        wxUIActionSimulator sim;
        sim.Char('A', wxMOD_CONTROL);
        sim.Text("3");
        wxMilliSleep(100);
        SendClickAt(ScreenMiddle(*ok));
        *answered = true;
        return true;
    });
    // Actions > Move or Copy Items... by its keys.
    PressKey('A', wxMOD_ALT);
    PressKey('M');
    ASSERT_TRUE(
        WaitUntil([&] { return *answered && !OpenDialog<CMoveCoinsDlg>(); }, std::chrono::seconds(10)));
    // Three went to the garage; the shown item keeps two, and the page says so.
    EXPECT_TRUE(WaitUntil([&] {
        return Count("SELECT Quantity FROM Assets WHERE DescriptiveName = 'Lamp' AND LocationID = " +
                     std::to_string(home)) == 2;
    }));
    EXPECT_EQ(Count("SELECT Quantity FROM Assets WHERE DescriptiveName = 'Lamp' AND LocationID = " +
                    std::to_string(garage)),
              3);
    EXPECT_TRUE(WaitUntil([&] { return DetailValue("Quantity") == "2"; })) << DetailText();
    SaveClientAreaPng(*frame, "detail-page-after-move-or-copy-items.png");
}

// A full move by the dialog: into a room of the shown location the item stays in the list and
// its page names the room; into another location it leaves the list, and the page shows no
// longer the item where it was.
TEST_F(ItemRowsInputTest, TheDetailPageFollowsAFullMoveByMoveOrCopyItems) {
    RawFile(dataFile).Exec("INSERT INTO Rooms (DeptName, LocationID) VALUES ('Den', " + std::to_string(home) + ")");
    struct Case {
        const char* target;
        bool roomOfHome;
    };
    for (const Case c : {Case{"Den", true}, Case{"Garage", false}}) {
        SCOPED_TRACE(c.target);
        if (!frame)
            StartShowing("Home");
        ClickNode("Home");
        ASSERT_TRUE(WaitUntil([&] { return RowOf("Lamp") >= 0; }));
        ClickRow("Lamp");
        ASSERT_FALSE(DetailText().Contains(c.target)) << DetailText();
        auto answered = std::make_shared<bool>(false);
        const wxString target = c.target;
        WhenReady([answered, target] {
            CMoveCoinsDlg* dialog = OpenDialog<CMoveCoinsDlg>();
            if (!dialog)
                return false;
            auto* tree = dynamic_cast<wxTreeCtrl*>(dialog->FindWindow(CMoveCoinsDlg::IDC_TARGET_TREE));
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            if (!tree || !ok)
                return false;
            tree->ExpandAll();
            for (wxTreeItemId item = tree->GetFirstVisibleItem(); item.IsOk(); item = tree->GetNextVisible(item))
                if (tree->GetItemText(item) == target) {
                    tree->EnsureVisible(item);
                    SendClickAt(MiddleOf(ScreenRectOfTreeItem(*tree, item)));
                    break;
                }
            wxMilliSleep(100);
            SaveClientAreaPng(*dialog, "move-or-copy-items-full-move.png");
            SendClickAt(ScreenMiddle(*ok));
            *answered = true;
            return true;
        });
        PressKey('A', wxMOD_ALT);
        PressKey('M');
        ASSERT_TRUE(WaitUntil([&] { return *answered && !OpenDialog<CMoveCoinsDlg>(); }, std::chrono::seconds(10)));
        const long long expectedLocation = c.roomOfHome ? home : garage;
        EXPECT_TRUE(WaitUntil([&] { return ItemsNamed("Lamp", long(expectedLocation)) == 1; }));
        if (c.roomOfHome) {
            EXPECT_TRUE(WaitUntil([&] { return DetailText().Contains("Den") && DetailText().Contains("Lamp"); }))
                << DetailText();
        } else {
            EXPECT_TRUE(WaitUntil([&] { return RowOf("Lamp") < 0; }));
            EXPECT_TRUE(WaitUntil([&] { return !DetailText().Contains("Lamp"); }))
                << "the page of the moved item is gone: " << DetailText();
        }
        WaitForIdle();
        SaveClientAreaPng(*frame, wxString::Format("detail-page-after-moving-to-%s.png", c.target));
    }
}

// A screen reader reads the main window's drawn panes through their accessible objects: the
// trees named by their tabs with their nodes, the list named by its caption as a table of its
// rows, the detail page as the shown record's text; a key moving the list's selection moves
// what the reader is told and the page it reads.
TEST_F(ItemRowsInputTest, AScreenReaderReadsTheTreesTheListAndTheDetailPageAndFollowsTheKeys) {
    StartShowing("Home");
    const auto nameOf = [](AtkObject* object) {
        const char* name = object ? atk_object_get_name(object) : nullptr;
        return name ? wxString::FromUTF8(name) : wxString();
    };
    const auto selectedName = [&](AtkObject* object) {
        AtkObject* selected = atk_selection_ref_selection(ATK_SELECTION(object), 0);
        const wxString name = nameOf(selected);
        if (selected)
            g_object_unref(selected);
        return name;
    };
    auto& tabs = dynamic_cast<wxNotebook&>(*Tree().GetParent()->GetParent());
    wxTreeCtrl* const trees[] = {frame->GetLocationsTree(), frame->GetCategoriesTree(),
                                 frame->GetViewByTree()};
    for (int tab = 0; tab < 3; ++tab) {
        AtkObject* tree = ui::ReaderObjectOf(*trees[tab]);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(nameOf(tree), tabs.GetPageText(tab));
        EXPECT_EQ(atk_object_get_role(tree), ATK_ROLE_TREE);
        // Its top nodes, as many as the tree shows (a tab not yet shown may be empty).
        EXPECT_EQ(atk_object_get_n_accessible_children(tree),
                  static_cast<int>(trees[tab]->GetChildrenCount(trees[tab]->GetRootItem(), false)))
            << tab;
    }
    // The selected node as the tree shows it.
    AtkObject* locations = ui::ReaderObjectOf(Tree());
    EXPECT_GT(atk_object_get_n_accessible_children(locations), 0);
    EXPECT_EQ(selectedName(locations), Tree().GetItemText(Tree().GetSelection()));

    CTesselListView& list = *List();
    AtkObject* table = ui::ReaderObjectOf(list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(nameOf(table), frame->GetCaptionBar()->GetCaption());
    EXPECT_FALSE(nameOf(table).empty());
    EXPECT_EQ(atk_object_get_role(table), ATK_ROLE_TABLE);
    ASSERT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), list.GetItemCount());
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(1, heading);
    EXPECT_EQ(wxString::FromUTF8(atk_table_get_column_description(ATK_TABLE(table), 1)), heading.GetText());
    for (long row = 0; row < list.GetItemCount(); ++row) {
        AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), row, 1);
        EXPECT_EQ(nameOf(cell), list.GetItemText(row, 1)) << row;
        g_object_unref(cell);
    }

    // A click on the first row, then Down: the reader is told of the second row, and the page it
    // reads is the second item's.
    AtkObject* page = ui::ReaderObjectOf(Details());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(atk_object_get_role(page), ATK_ROLE_TEXT);
    ClickAt(list, list.ScreenToClient(RowPoint(0)));
    ASSERT_TRUE(WaitUntil([&] { return list.GetCurrentRow() == 0; }));
    const wxString firstRow = selectedName(table);
    PressKey(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return list.GetCurrentRow() == 1; }));
    const wxString secondRow = selectedName(table);
    EXPECT_NE(secondRow, firstRow);
    EXPECT_TRUE(secondRow.Contains(list.GetItemText(1, 1))) << secondRow;
    AtkObject* row = atk_object_ref_accessible_child(table, 1);
    AtkStateSet* states = atk_object_ref_state_set(row);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_FOCUSED));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_SELECTED));
    g_object_unref(states);
    g_object_unref(row);
    ASSERT_TRUE(WaitUntil([&] { return DetailText().Contains(list.GetItemText(1, 1)); }));
    gchar* text = atk_text_get_text(ATK_TEXT(page), 0, -1);
    EXPECT_EQ(wxString::FromUTF8(text), DetailText());
    g_free(text);
    EXPECT_FALSE(nameOf(page).empty());
    SaveClientAreaPng(*frame, "screen-reader-main-window.png");
}

} // namespace
