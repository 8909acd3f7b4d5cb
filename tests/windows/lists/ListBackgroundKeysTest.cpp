// A sorted item list shows its first screen at once and reads the rest of its key list in the
// background: under real input (a click on a header, keys pressed at once, an asset number
// typed) the list waits for the rest where it needs it and lands on the right rows; a change
// during the read drops the stale keys; closing the list or the file during the read is clean.
#include "records/items/ItemsSet.h"
#include "tests/support/gui/UiInput.h"
#include "tests/windows/lists/ListTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <wx/app.h>
#include <wx/uiaction.h>

using namespace testing_support;

namespace lists_test {
namespace {

constexpr int kDescription = 23;
constexpr long kManyItems = 8192;

// While one lives, queued events wait (the news of an ended read among them), so that only a
// wait of the list's own takes the rest of the keys; released however the test ends.
class QueuedEventsHeld {
public:
    QueuedEventsHeld() { wxTheApp->SuspendProcessingOfPendingEvents(); }
    ~QueuedEventsHeld() { wxTheApp->ResumeProcessingOfPendingEvents(); }
    QueuedEventsHeld(const QueuedEventsHeld&) = delete;
    QueuedEventsHeld& operator=(const QueuedEventsHeld&) = delete;
};

class ListBackgroundKeysTest : public ListDataFileTest {
protected:
    // Many items at home with descriptions that sort case-insensitively, with ties, and
    // asset numbers "N<id>".
    void AddManyItems() {
        Run(wxString::Format(
            "INSERT INTO Assets (DescriptiveName, LocationID, AssetNum) VALUES ('many', %ld, '')",
            ordinaryLocation));
        for (long rows = 1; rows < kManyItems; rows *= 2)
            Run("INSERT INTO Assets (DescriptiveName, LocationID, AssetNum) "
                "SELECT DescriptiveName, LocationID, AssetNum FROM Assets WHERE DescriptiveName = 'many'");
        Run("UPDATE Assets SET AssetNum = 'N' || ID, DescriptiveName = CASE WHEN ID % 3 = 0 THEN 'Lamp ' "
            "ELSE 'lamp ' END || (ID * 7919 % 1000) WHERE DescriptiveName = 'many'");
    }
    // The IDs of the list's statement read in full on a set of its own: the order to expect.
    std::vector<long> IdsInListOrder() {
        std::vector<long> ids;
        CItemsSet items(Db());
        CCollectDoc::OpenListRecordset(items, list->GetRecordset()->GetSQL());
        for (; !items.IsEOF(); items.MoveNext())
            ids.push_back(items.m_ID);
        return ids;
    }
    // The middle of a column's heading, in the list's client coordinates.
    wxPoint HeadingPoint(int column) {
        int x = 0;
        for (int i = 0; i < column; ++i)
            x += list->GetColumnWidth(i);
        return wxPoint(x + std::min(30, list->GetColumnWidth(column) / 2), 8);
    }
    long FocusedId() {
        const long row = list->GetFocusedItem();
        CDisplayRecord* record = row >= 0 ? list->GetRowRecord(row) : nullptr;
        return record ? record->GetID() : -1;
    }
    void ShowManyItems() {
        AddManyItems();
        ShowListFrame(wxSize(760, 420));
        ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
        ASSERT_TRUE(ShowAndActivate(*frame));
        ASSERT_GE(ColumnOf(kDescription), 0);
        // The node's list reads its own rest in the background first.
        list->FinishReadingKeys();
        total = list->GetItemCount();
        ASSERT_GT(total, kManyItems);
    }
    long total = 0;
};

TEST_F(ListBackgroundKeysTest, AHeaderClickThenEndAtOnceLandsOnTheLastRowOfTheNewOrder) {
    ShowManyItems();
    list->SetFocus();
    // The click on the heading and the End key go out together, as a quick user's would.
    wxUIActionSimulator input;
    input.MouseMove(list->ClientToScreen(HeadingPoint(ColumnOf(kDescription))));
    input.MouseClick();
    input.Char(WXK_END);
    ASSERT_TRUE(WaitUntil([&] { return !list->IsReadingKeys() && list->GetFocusedItem() == total - 1; },
                          std::chrono::seconds(30)))
        << "focused " << list->GetFocusedItem() << " of " << list->GetItemCount();
    WaitForIdle();
    const std::vector<long> expected = IdsInListOrder();
    ASSERT_EQ(static_cast<long>(expected.size()), total);
    EXPECT_TRUE(list->GetRecordset()->GetSQL().Contains("DescriptiveName")) << "sorted by the description";
    EXPECT_EQ(list->GetItemCount(), total);
    EXPECT_EQ(FocusedId(), expected.back());
    EXPECT_TRUE(list->IsSelected(total - 1));
    EXPECT_GE(list->GetTopItem() + list->GetCountPerPage(), total) << "the last row is in sight";
    EXPECT_EQ(ListedIds(), expected) << "every row in the sorted order";
    SaveScreenshot(*frame, "lists_sorted_end_at_once.png");

    // Home again, and the first rows are the new order's first.
    PressKey(WXK_HOME);
    ASSERT_TRUE(WaitUntil([&] { return list->GetFocusedItem() == 0; }));
    EXPECT_EQ(FocusedId(), expected.front());
}

TEST_F(ListBackgroundKeysTest, ANodesListShowsItsFirstRowsAtOnceAndEndLandsOnItsLastRow) {
    AddManyItems();
    ShowListFrame(wxSize(760, 420));
    ASSERT_TRUE(ShowAndActivate(*frame));
    list->SetFocus();
    ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    EXPECT_TRUE(list->IsReadingKeys()) << "the node's first rows show before the rest is read";
    EXPECT_LT(list->GetItemCount(), kManyItems);
    EXPECT_EQ(recorder.LastShownId(), list->GetRowRecord(0)->GetID()) << "its first row is shown at once";
    PressKey(WXK_END);
    ASSERT_TRUE(WaitUntil([&] { return !list->IsReadingKeys() && list->GetFocusedItem() > kManyItems; },
                          std::chrono::seconds(30)))
        << "focused " << list->GetFocusedItem() << " of " << list->GetItemCount();
    WaitForIdle();
    const std::vector<long> expected = IdsInListOrder();
    EXPECT_EQ(list->GetItemCount(), static_cast<long>(expected.size()));
    EXPECT_EQ(list->GetFocusedItem(), list->GetItemCount() - 1);
    EXPECT_EQ(FocusedId(), expected.back());
    EXPECT_GE(list->GetTopItem() + list->GetCountPerPage(), list->GetItemCount())
        << "the last row is in sight";
    EXPECT_EQ(ListedIds(), expected);
    SaveScreenshot(*frame, "lists_node_end_at_once.png");
}

TEST_F(ListBackgroundKeysTest, DownAndPageDownWaitForTheRestOnlyWhenTheyMovePastTheFirstRows) {
    ShowManyItems();
    const long page = list->GetCountPerPage();
    const int description = ColumnOf(kDescription);
    // Rows counted from the end of the first rows read when below zero.
    struct Case {
        const char* name;
        long clickedRow;
        std::vector<int> keys;
        bool waits;
    };
    const std::vector<Case> cases = {
        {"Down on the first row", 0, {WXK_DOWN}, false},
        {"Page Down on the first row", 0, {WXK_PAGEDOWN}, false},
        {"Down onto the last first row", -2, {WXK_DOWN}, false},
        {"Down past the first rows", -2, {WXK_DOWN, WXK_DOWN}, true},
        {"Page Down a page before the end of the first rows", -page - 1, {WXK_PAGEDOWN}, false},
        {"Page Down that may pass them", -page, {WXK_PAGEDOWN}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(list->SortByColumn(description, true, false));
        ASSERT_TRUE(list->IsReadingKeys());
        const long held = list->GetItemCount();
        const long clicked = c.clickedRow < 0 ? held + c.clickedRow : c.clickedRow;
        bool waited = false;
        long landed = -1;
        {
            const QueuedEventsHeld queued;
            list->EnsureVisible(clicked);
            WaitForIdle();
            ClickAt(*list,
                    list->ScreenToClient(ScreenRectOfListRow(*list, clicked).GetPosition() + wxPoint(20, 5)));
            ASSERT_TRUE(WaitUntil([&] { return list->GetFocusedItem() == clicked; }))
                << "focused " << list->GetFocusedItem() << ", clicked " << clicked;
            for (int key : c.keys)
                PressKey(key);
            ASSERT_TRUE(WaitUntil([&] {
                return list->GetFocusedItem() >= clicked + static_cast<long>(c.keys.size());
            })) << "focused "
                << list->GetFocusedItem();
            waited = !list->IsReadingKeys();
            landed = list->GetFocusedItem();
        }
        EXPECT_EQ(waited, c.waits) << "landed on " << landed << " of " << held << " held";
        list->FinishReadingKeys();
        WaitForIdle();
        const std::vector<long> expected = IdsInListOrder();
        ASSERT_EQ(list->GetItemCount(), static_cast<long>(expected.size()));
        ASSERT_LT(landed, list->GetItemCount());
        EXPECT_EQ(FocusedId(), expected[landed]) << "the row of the new order";
        EXPECT_TRUE(list->IsSelected(landed));
    }
}

TEST_F(ListBackgroundKeysTest, ItemsSelectedDuringTheReadStaySelectedWhenTheirRowsMove) {
    AddManyItems();
    ShowListFrame(wxSize(760, 420));
    ASSERT_TRUE(ShowAndActivate(*frame));
    // A list the reading beside it cannot read (a temporary table of the file's own connection
    // picks its rows): the rest is read when it is taken, so that a delete made before then
    // moves the rows of the first screen.
    Run("CREATE TEMP TABLE Picked (ID INTEGER)");
    Run(wxString::Format("INSERT INTO Picked SELECT ID FROM Assets WHERE LocationID = %ld AND ID %% 2 = 0",
                         ordinaryLocation));
    ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    list->FinishReadingKeys();
    auto items = std::make_unique<CItemsSet>(Db());
    const wxString sql =
        items->GetSelectSQL(false) +
        " WHERE [Assets].[ID] IN (SELECT ID FROM Picked) ORDER BY [Assets].[DescriptiveName], "
        "[Assets].[ID]";
    std::optional<QueuedEventsHeld> queued(std::in_place);
    list->ReadFirstRowsFirst(*items);
    CCollectDoc::OpenListRecordset(*items, sql);
    ASSERT_TRUE(items->IsReadingKeys());
    const long held = items->GetKeyCount();
    list->ShowRecordset(std::move(items), held);
    list->SetFocus();
    // Rows 3 to 5 selected by a click and Shift+Down twice (moves among the first rows, which
    // wait for nothing); row 1 then goes.
    ClickAt(*list, list->ScreenToClient(ScreenRectOfListRow(*list, 3).GetPosition() + wxPoint(20, 5)));
    ASSERT_TRUE(WaitUntil([&] { return list->GetFocusedItem() == 3; }));
    PressKey(WXK_DOWN, wxMOD_SHIFT);
    PressKey(WXK_DOWN, wxMOD_SHIFT);
    ASSERT_TRUE(WaitUntil([&] { return list->GetFocusedItem() == 5 && list->GetSelectedItemCount() == 3; }))
        << "focused " << list->GetFocusedItem() << ", " << list->GetSelectedItemCount() << " selected";
    std::vector<long> selectedIds;
    for (long row = 3; row <= 5; ++row)
        selectedIds.push_back(list->GetRowRecord(row)->GetID());
    const long goneId = list->GetRowRecord(1)->GetID();
    ASSERT_TRUE(list->IsReadingKeys());
    Run(wxString::Format("DELETE FROM Assets WHERE ID = %ld", goneId));
    queued.reset();
    ASSERT_TRUE(WaitUntil([&] { return !list->IsReadingKeys(); }, std::chrono::seconds(30)));
    WaitForIdle();

    std::vector<long> nowSelected;
    for (long row : list->GetSelectedRows())
        nowSelected.push_back(list->GetRowRecord(row)->GetID());
    EXPECT_EQ(nowSelected, selectedIds) << "the same items, each one row up";
    EXPECT_EQ(list->GetSelectedRows(), (std::vector<long>{2, 3, 4}));
    EXPECT_EQ(FocusedId(), selectedIds.back());
    EXPECT_EQ(recorder.LastShownId(), selectedIds.back()) << "the other views show the focused item";
    EXPECT_EQ(ListedIds(), IdsInListOrder());
    SaveScreenshot(*frame, "lists_selection_kept_when_rows_moved.png");
}

TEST_F(ListBackgroundKeysTest, AnAssetNumberTypedWhileTheRestIsReadFindsItsRow) {
    ShowManyItems();
    const int description = ColumnOf(kDescription);
    ASSERT_TRUE(list->SortByColumn(description, true, false));
    EXPECT_TRUE(list->IsReadingKeys()) << "the first screen is shown before the rest is read";
    EXPECT_LT(list->GetItemCount(), total);
    // The item whose row comes last in the new order, far past the first screen.
    const std::vector<long> expected = IdsInListOrder();
    const long wanted = expected[expected.size() - 3];
    list->SetFocus();
    TypeText(wxString::Format("N%ld", wanted));
    ASSERT_TRUE(WaitUntil([&] { return FocusedId() == wanted; }, std::chrono::seconds(30)))
        << "focused " << FocusedId();
    EXPECT_FALSE(list->IsReadingKeys());
    EXPECT_EQ(list->GetItemCount(), total);
    EXPECT_EQ(list->GetFocusedItem(), total - 3);
    EXPECT_EQ(recorder.LastShownId(), wanted) << "the other views show the found item";
    SaveScreenshot(*frame, "lists_typed_asset_number_while_reading.png");

    // The type-ahead's search itself, reached while the rest is surely still to be taken.
    const long another = expected[expected.size() - 7];
    ASSERT_TRUE(list->SortByColumn(description, false, false));
    ASSERT_TRUE(list->IsReadingKeys());
    EXPECT_EQ(list->OnFindItem(wxString::Format("N%ld", another)), total - 7);
    EXPECT_EQ(FocusedId(), another);
    EXPECT_EQ(list->GetItemCount(), total);
}

TEST_F(ListBackgroundKeysTest, AHeaderClickKeepsTheSelectedItemSelectedWhereverItLands) {
    ShowManyItems();
    // The item that ends up last in the new order, selected by a click before the sort.
    ASSERT_TRUE(list->SortByColumn(ColumnOf(kDescription), true, false));
    list->FinishReadingKeys();
    const std::vector<long> ascending = IdsInListOrder();
    ASSERT_TRUE(list->SortByColumn(ColumnOf(kDescription), true, false)); // descending now
    list->FinishReadingKeys();
    const long wanted = ascending.back(); // first in the descending order
    ASSERT_TRUE(list->SelectRecordById(wanted, true));
    ClickAt(*list, list->ScreenToClient(ScreenRectOfListRow(*list, 0).GetPosition() + wxPoint(20, 5)));
    ASSERT_EQ(FocusedId(), wanted);
    // A click on the heading: ascending again, the item now on the last row.
    ClickAt(*list, HeadingPoint(ColumnOf(kDescription)));
    ASSERT_TRUE(
        WaitUntil([&] { return !list->IsReadingKeys() && FocusedId() == wanted; }, std::chrono::seconds(30)))
        << "focused " << FocusedId();
    EXPECT_EQ(list->GetFocusedItem(), total - 1);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(recorder.LastShownId(), wanted);
}

TEST_F(ListBackgroundKeysTest, AnItemKeptForAnEarlierReadIsNotSelectedInTheNextList) {
    ShowManyItems();
    ASSERT_TRUE(list->SortByColumn(ColumnOf(kDescription), true, false));
    list->FinishReadingKeys();
    const long wanted = IdsInListOrder().back();
    ASSERT_TRUE(list->SortByColumn(ColumnOf(kDescription), true, false)); // descending: it leads
    list->FinishReadingKeys();
    ASSERT_TRUE(list->SelectRecordById(wanted, true));
    ClickAt(*list, list->ScreenToClient(ScreenRectOfListRow(*list, 0).GetPosition() + wxPoint(20, 5)));
    ASSERT_EQ(FocusedId(), wanted);
    {
        const QueuedEventsHeld queued;
        // The heading clicked: the item is kept to be selected on the last row once this read
        // ends; the place's list is shown anew before it does.
        ClickAt(*list, HeadingPoint(ColumnOf(kDescription)));
        ASSERT_TRUE(WaitUntil([&] { return list->IsReadingKeys(); }));
        ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    }
    list->FinishReadingKeys();
    WaitForIdle();
    EXPECT_EQ(list->GetFocusedItem(), 0) << "the new list's first row stays selected";
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(recorder.LastShownId(), list->GetRowRecord(0)->GetID());
}

TEST_F(ListBackgroundKeysTest, AChangeDuringTheReadDropsTheStaleKeys) {
    ShowManyItems();
    ASSERT_TRUE(list->SortByColumn(ColumnOf(kDescription), true, false));
    ASSERT_TRUE(list->IsReadingKeys());
    // A click on a row of the first screen, then an edit of that item and a delete of others
    // by statements, as the item sheet and the delete command write them; the list then reads
    // its rows again as it does after them.
    ClickAt(*list, list->ScreenToClient(ScreenRectOfListRow(*list, 2).GetPosition() + wxPoint(20, 5)));
    const long edited = FocusedId();
    ASSERT_GE(edited, 0);
    Run(wxString::Format("UPDATE Assets SET DescriptiveName = 'zz edited' WHERE ID = %ld", edited));
    Run(wxString::Format("DELETE FROM Assets WHERE LocationID = %ld AND ID %% 10 = 1 AND ID <> %ld",
                         ordinaryLocation, edited));
    const long remaining =
        Scalar(wxString::Format("SELECT count(*) FROM Assets WHERE LocationID = %ld", ordinaryLocation));
    list->RefreshSelectedRows();
    // Whatever the old read still brings, the list holds the rows the file holds now.
    WaitForIdle();
    ASSERT_TRUE(WaitUntil([&] { return !list->IsReadingKeys(); }, std::chrono::seconds(30)));
    WaitForIdle();
    EXPECT_EQ(list->GetItemCount(), remaining);
    EXPECT_EQ(ListedIds(), IdsInListOrder());
    EXPECT_EQ(FocusedId(), edited) << "the edited item stays selected";
    EXPECT_EQ(list->GetFocusedItem(), remaining - 1) << "sorted to the end by its new description";
    SaveScreenshot(*frame, "lists_edit_during_read.png");
}

TEST_F(ListBackgroundKeysTest, ClosingTheListOrTheFileDuringTheReadIsClean) {
    AddManyItems();
    for (const bool closeFile : {false, true}) {
        SCOPED_TRACE(closeFile ? "the file closed" : "the window closed");
        ShowListFrame(wxSize(760, 420));
        ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
        list->FinishReadingKeys();
        ASSERT_GT(list->GetItemCount(), kManyItems) << "the list of the window closed before works as always";
        ASSERT_TRUE(list->SortByColumn(ColumnOf(kDescription), true, false));
        ASSERT_TRUE(list->IsReadingKeys());
        if (closeFile) {
            Db()->Close();
            WaitForIdle();
            EXPECT_FALSE(list->GetRecordset()->IsOpen());
            // The list stays usable: it paints, and a move by key waits for nothing.
            list->SetFocus();
            PressKey(WXK_END);
            list->Refresh();
            WaitForIdle();
        }
        frame->Destroy();
        frame = nullptr;
        list = nullptr;
        WaitForIdle();
    }
}

} // namespace
} // namespace lists_test
