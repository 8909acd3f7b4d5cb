// The list view base on a real data file in a real frame: the fill, owner data and row cache,
// the current-row broadcast and the row commands.
#include "core/app/AppCore.h"
#include "data/datafile/views/ViewHint.h"
#include "document/app/CollectApp.h"
#include "platform/dao/DaoException.h"
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "tests/support/gui/UiInput.h"
#include "tests/windows/lists/ListTestSupport.h"
#include "windows/lists/ListColumnControl.h"

#include <algorithm>

namespace lists_test {
namespace {

constexpr int kDescription = 23;
constexpr int kAssetNumber = 61;

class TesselListViewTest : public ListDataFileTest {
protected:
    wxString Cell(long row, int fieldCode) {
        const int column = ColumnOf(fieldCode);
        return column < 0 ? wxString("<no column>") : list->GetItemText(row, column);
    }
    // Selects a row as a click does: the control changes its state, the broadcast follows.
    void ClickRow(long row) {
        list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Pump(3);
    }
    void AddManyItems(int count) {
        testing_support::RawFile raw(DataFile());
        raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
                 ") INSERT INTO Assets (DescriptiveName, LocationID, AssetNum) SELECT 'item ' || i, " +
                 std::to_string(ordinaryLocation) + ", 100 + i FROM n");
    }
};

TEST_F(TesselListViewTest, FillShowsTheRowsAndBroadcastsTheFirst) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    ASSERT_EQ(list->GetItemCount(), 3);
    ASSERT_GE(ColumnOf(kDescription), 0) << "the location columns are set up";
    // In the location list's default order, by description.
    EXPECT_EQ(Cell(0, kDescription), "chair");
    EXPECT_EQ(Cell(1, kDescription), "plain");
    EXPECT_EQ(Cell(2, kDescription), "pot");
    EXPECT_EQ(list->GetCurrentRow(), 0);
    EXPECT_EQ(recorder.LastShownId(), chair);
    EXPECT_EQ(document->GetTitle(), "Home");
    EXPECT_EQ(program.GetSelectedNode(), home.get());
    testing_support::SaveClientAreaPng(*frame, "lists_location_items.png");

    // The room's caption names its location.
    ASSERT_TRUE(document->ShowLocationItems(kitchenNode.get()));
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(document->GetTitle(), " Home -> Kitchen");
}

TEST_F(TesselListViewTest, TypeAheadSelectsTheRowOfTheTypedAssetNumber) {
    const long quoted = AddItem("quoted", ordinaryLocation, "AssetNum", "'O''Brien'");
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    ASSERT_EQ(list->GetItemCount(), 4);
    auto type = [&](const wxString& text) {
        for (wxUniChar c : text) {
            wxKeyEvent key(wxEVT_CHAR);
            key.m_uniChar = static_cast<wxChar>(c.GetValue());
            key.m_keyCode = static_cast<int>(c.GetValue());
            list->GetEventHandler()->ProcessEvent(key);
        }
        Pump(2);
    };
    auto selectedIds = [&] {
        std::vector<long> ids;
        list->GetSelectedIds(ids, 0);
        return ids;
    };
    // The characters typed without a pause make one text; its apostrophe is matched as typed.
    type("O'Brien");
    EXPECT_EQ(selectedIds(), std::vector<long>{quoted});
    EXPECT_EQ(recorder.LastShownId(), quoted);

    const long potRow = list->OnFindItem("1");
    ASSERT_GE(potRow, 0);
    EXPECT_EQ(selectedIds(), std::vector<long>{pot});
    EXPECT_EQ(recorder.LastShownId(), pot);
    // A number no row has leaves the selection as it was.
    EXPECT_EQ(list->OnFindItem("99"), -1);
    EXPECT_EQ(selectedIds(), std::vector<long>{pot});
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(TesselListViewTest, ClicksBroadcastOnlyWhenTheCurrentRowChanges) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    recorder.hints.clear();
    ClickRow(0);
    EXPECT_TRUE(recorder.hints.empty()) << "the row that is already current";
    ClickRow(2);
    ASSERT_EQ(recorder.Count(view_hint::kShowRecord), 1);
    EXPECT_EQ(recorder.LastShownId(), list->GetRowRecord(2)->GetID());
    EXPECT_EQ(recorder.Count(view_hint::kClearDetails), 0);
    // A click below the last row: nothing focused and selected, one clear.
    list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    list->NotifyCurrentRow();
    list->NotifyCurrentRow();
    EXPECT_EQ(recorder.Count(view_hint::kClearDetails), 1);
    EXPECT_EQ(list->GetCurrentRow(), -1);
}

TEST_F(TesselListViewTest, EmptyListClearsTheDetails) {
    ShowListFrame();
    Run(wxString::Format("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)"));
    const long atticId = Id("BrindleLocations", "LocationID", "LocationName = 'Attic'");
    CLocation attic("Attic", wxString(), 0, wxString(), wxString(), atticId);
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    recorder.hints.clear();
    ASSERT_TRUE(document->ShowLocationItems(&attic));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetSelectedItemCount(), 0);
    EXPECT_GE(recorder.Count(view_hint::kClearDetails), 1);
    EXPECT_EQ(recorder.Count(view_hint::kShowRecord), 0);
}

TEST_F(TesselListViewTest, RowCacheHoldsAFewScreensOfALongList) {
    AddManyItems(3000);
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    // The rows past the first screen come from the read in the background.
    list->FinishReadingKeys();
    ASSERT_EQ(list->GetItemCount(), 3003);
    for (long row : {500L, 1500L, 3002L, 10L}) {
        list->EnsureVisible(row);
        Pump(3);
    }
    EXPECT_LE(list->GetRowCache().Size(), list->GetRowCache().Capacity() + 100);
    // Rows far apart still show their own records.
    EXPECT_EQ(Cell(3002, kDescription), "pot");
    EXPECT_EQ(Cell(3, kDescription), "item 100");
    EXPECT_NE(list->GetRowCache().Get(0), nullptr) << "the current row stays cached while it is shown";
}

// The list keeps only the texts it shows of each row; the whole record is read where a row's
// record is asked for, and a row changed in the data file shows its new texts once refreshed.
TEST_F(TesselListViewTest, RowsShowTheirRecordsTextsAndGiveTheirWholeRecordsWhenAsked) {
    AddManyItems(3000);
    Run(wxString::Format("UPDATE Assets SET [Serial Number] = 'SN-' || ID, Comments = 'note ' || ID, "
                         "[Amount Paid] = ID * 1.25 WHERE LocationID = %ld",
                         ordinaryLocation));
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    // The node's list reads the rest of its keys in the background; the rows are what is tested.
    list->FinishReadingKeys();
    ASSERT_EQ(list->GetItemCount(), 3003);
    // Every column of rows near and far: the text a whole copy of the row's record gives.
    for (long row : {0L, 7L, 1500L, 3002L}) {
        list->EnsureVisible(row);
        list->Refresh();
        ASSERT_TRUE(testing_support::WaitUntil([&] { return list->GetShownRows().Get(row) != nullptr; }))
            << "row " << row << " is painted";
        std::unique_ptr<CItemsSet> whole;
        {
            auto* set = dynamic_cast<CItemsSet*>(list->GetRecordset());
            ASSERT_NE(set, nullptr);
            set->SetAbsolutePosition(row);
            whole = std::make_unique<CItemsSet>(set->m_pDatabase);
            whole->CopyFrom(*set);
        }
        int compared = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            const int code = list->GetColumnFieldCode(column);
            if (code < 0 || code == CTesselListView::kImageColumnId)
                continue;
            EXPECT_EQ(list->GetItemText(row, column), whole->GetFieldText(code))
                << "row " << row << ", field code " << code;
            ++compared;
        }
        EXPECT_GE(compared, 3) << "the location list shows several item columns";
    }
    // A column added after the rows were read shows its texts: those rows are read again.
    constexpr int kComments = 22;
    const int commentsColumn = ColumnOf(kComments);
    ASSERT_GE(commentsColumn, 0);
    ASSERT_TRUE(list->GetColumnControl().DeleteColumn(commentsColumn));
    list->EnsureVisible(2500);
    list->Refresh();
    ASSERT_TRUE(testing_support::WaitUntil([&] { return list->GetShownRows().Get(2500) != nullptr; }));
    ASSERT_TRUE(list->GetColumnControl().InsertColumn(commentsColumn, "Comments", 80, kComments));
    const long readId = list->GetShownRows().Get(2500)->id;
    EXPECT_EQ(Cell(2500, kComments), wxString::Format("note %ld", readId));
    // Scrolling kept texts, not whole records: only the records asked for are held.
    EXPECT_LE(list->GetShownRows().Size(), list->GetShownRows().Capacity() + 100);
    EXPECT_LE(list->GetRowCache().Size(), 2u);

    // The selected row's record, as the detail page and the commands get it, is the whole item,
    // with the fields no column shows.
    list->EnsureVisible(1500);
    ClickRow(1500);
    auto* selected = dynamic_cast<CItemsSet*>(list->GetSelectedRecord());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->m_SerialNumber, wxString::Format("SN-%ld", selected->m_ID));
    EXPECT_EQ(selected->m_Comments, wxString::Format("note %ld", selected->m_ID));
    EXPECT_EQ(recorder.LastShownId(), selected->m_ID);

    // A row changed in the data file shows its new description once its row is refreshed, the
    // selected row as well as one beside it.
    const long otherId = [&] {
        auto* set = dynamic_cast<CItemsSet*>(list->GetRecordset());
        set->SetAbsolutePosition(1501);
        return set->m_ID;
    }();
    Run(wxString::Format(
        "UPDATE Assets SET DescriptiveName = DescriptiveName || ' (mended)' WHERE ID IN (%ld, %ld)",
        selected->m_ID, otherId));
    const wxString before1500 = Cell(1500, kDescription), before1501 = Cell(1501, kDescription);
    list->RefreshChangedRows({1500, 1501});
    Pump(3);
    EXPECT_EQ(Cell(1500, kDescription), before1500 + " (mended)");
    EXPECT_EQ(Cell(1501, kDescription), before1501 + " (mended)");
    testing_support::SaveClientAreaPng(*frame, "lists_shown_rows_refreshed.png");
}

TEST_F(TesselListViewTest, SelectionHelpers) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    EXPECT_FALSE(list->SelectRecordById(gone, true)) << "not in this list";
    EXPECT_EQ(list->GetCurrentRow(), 0);
    ASSERT_TRUE(list->SelectRecordById(plain, true));
    EXPECT_EQ(list->GetCurrentRow(), 1);
    EXPECT_EQ(recorder.LastShownId(), plain);
    list->SelectAll();
    EXPECT_EQ(list->GetSelectedIdText(plain), wxString::Format("%ld, %ld", chair, pot));
    EXPECT_EQ(list->GetSelectedIdText(0), wxString::Format("%ld, %ld, %ld", chair, plain, pot));
    EXPECT_TRUE(list->IsIdSelected(chair));
    wxArrayString numbers;
    list->GetSelectedAssetNumbers(numbers);
    EXPECT_EQ(numbers.size(), 3u);
    list->DeselectAll();
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(list->GetSelectedIdText(chair), "") << "only the excluded row is selected";
}

// An item set whose asset-number order overflows, as a numeric value too large for the engine.
class OverflowingItems : public CItemsSet {
public:
    using CItemsSet::CItemsSet;
    using CItemsSet::Open;
    void Open(int openType, const wxString& sql, int options) override {
        if (sql.Contains("VAL(AssetNum)"))
            throw CDaoException(6, "Overflow");
        CItemsSet::Open(openType, sql, options);
    }
};

TEST_F(TesselListViewTest, SortByColumnAndAssetNumberOverflowRetry) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    const int description = ColumnOf(kDescription);
    ASSERT_GE(description, 0);
    ASSERT_TRUE(list->SortByColumn(description, true, true));
    EXPECT_EQ(Cell(0, kDescription), "chair");
    EXPECT_EQ(Cell(2, kDescription), "pot");
    EXPECT_EQ(list->GetCurrentRow(), 0) << "the selected record stays selected";
    EXPECT_EQ(recorder.LastShownId(), chair);
    ASSERT_TRUE(list->SortByColumn(description, true, false));
    EXPECT_EQ(Cell(0, kDescription), "pot") << "a second click reverses the order";

    // Asset numbers that overflow the numeric conversion sort as text.
    const int assetNumber = ColumnOf(kAssetNumber);
    ASSERT_GE(assetNumber, 0);
    auto overflowing = std::make_unique<OverflowingItems>(Db());
    CCollectDoc::OpenListRecordset(*overflowing, document->BuildItemListSQL(home.get(), *overflowing, false, nullptr,
                                                                            false, nullptr));
    const long count = CCollectDoc::CountRows(*overflowing);
    list->ShowRecordset(std::move(overflowing), count);
    ASSERT_TRUE(list->SortByColumn(assetNumber, true, true)) << Messages();
    EXPECT_EQ(list->GetRecordset()->GetSQL().Find("VAL(AssetNum)"), wxNOT_FOUND);
    EXPECT_NE(list->GetRecordset()->GetSQL().Find("AssetNum"), wxNOT_FOUND);
    EXPECT_EQ(list->GetItemCount(), 3);
}

TEST_F(TesselListViewTest, DeleteMovesToDeletedItemsThenDeletesForGood) {
    ShowListFrame();
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID) VALUES (%ld)", plain));
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_TRUE(list->SelectRecordById(plain, true));
    ASSERT_TRUE(list->DeleteSelected(false)) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Assets WHERE ID = %ld", plain)), deletedLocation);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetCurrentRow(), 1) << "the row after the deleted one is gone: the last row";

    // Shown from the deleted-items location, the item and what belongs to it go for good.
    ASSERT_TRUE(document->ShowLocationItems(deletedItems.get()));
    ASSERT_TRUE(list->SelectRecordById(plain, true));
    ASSERT_TRUE(list->DeleteSelected(false)) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE ID = %ld", plain)), 0);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld", plain)), 0);
    EXPECT_EQ(ListedIds(), std::vector<long>({gone}));
}

// A delete for good that fails half way (the depreciation rows cannot go) is reported and
// leaves the items with every entry they had.
TEST_F(TesselListViewTest, AFailedDeleteForGoodLeavesTheItemsWhole) {
    ShowListFrame();
    Run(wxString::Format("UPDATE Assets SET LocationID = %ld WHERE ID IN (%ld, %ld)", deletedLocation, plain,
                         pot));
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID) VALUES (%ld)", plain));
    Run(wxString::Format("INSERT INTO NotebookItems (ParentItemID) VALUES (%ld)", pot));
    Run("ALTER TABLE DepreciationInfo RENAME TO DepreciationInfoAway");
    ASSERT_TRUE(document->ShowLocationItems(deletedItems.get()));
    list->SelectAll();
    const long selected = list->GetSelectedItemCount();
    ASSERT_GE(selected, 2);
    list->DeleteSelected(false);
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
    Run("ALTER TABLE DepreciationInfoAway RENAME TO DepreciationInfo");
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Assets WHERE LocationID = %ld", deletedLocation)),
              selected);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID IN (%ld, %ld)",
                                      plain, pot)),
              2);
    EXPECT_EQ(list->GetItemCount(), selected);
}

TEST_F(TesselListViewTest, DeletingTheLastRowsSelectsTheNewLastRow) {
    AddManyItems(9);
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_EQ(list->GetItemCount(), 12);
    list->DeselectAll();
    for (long row : {9L, 10L, 11L})
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(list->DeleteSelected(false)) << Messages();
    EXPECT_EQ(list->GetItemCount(), 9);
    EXPECT_EQ(list->GetCurrentRow(), 8);

    // Deleting every row clears the details.
    list->SelectAll();
    recorder.hints.clear();
    ASSERT_TRUE(list->DeleteSelected(false));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(recorder.Count(view_hint::kClearDetails), 1);
}

TEST_F(TesselListViewTest, DeleteAsksTheRight) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    core.SetUserRights(true, 0);
    EXPECT_FALSE(list->DeleteSelected(false));
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Assets WHERE ID = %ld", pot)), ordinaryLocation);
}

TEST_F(TesselListViewTest, DuplicateMakesACopyWithANewAssetNumber) {
    ShowListFrame();
    Run(wxString::Format("UPDATE Assets SET [Serial Number] = 'SN-1', Want = -1, Sell = -1 WHERE ID = %ld", pot));
    ASSERT_TRUE(document->ShowLocationItems(home.get()));
    ASSERT_TRUE(list->SelectRecordById(pot, true));
    list->DuplicateSelected();
    EXPECT_EQ(list->GetItemCount(), 4) << Messages();
    const long copy = Scalar("SELECT MAX(ID) FROM Assets");
    ASSERT_NE(copy, pot);
    EXPECT_EQ(recorder.LastShownId(), copy) << "the copy is selected";
    testing_support::RawFile raw(DataFile());
    const std::string where = " FROM Assets WHERE ID = " + std::to_string(copy);
    EXPECT_EQ(raw.Text("SELECT DescriptiveName" + where), "pot");
    EXPECT_EQ(raw.Text("SELECT IFNULL([Serial Number], '')" + where), "");
    EXPECT_EQ(raw.Scalar("SELECT Want" + where), 0);
    EXPECT_EQ(raw.Scalar("SELECT Sell" + where), 0);
    EXPECT_NE(raw.Text("SELECT AssetNum" + where), "1");
    EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Assets WHERE AssetNum = (SELECT AssetNum" + where + ")"), 1);
}

TEST_F(TesselListViewTest, DeletedItemsEmptiedHintRequeriesThatLocation) {
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(deletedItems.get()));
    ASSERT_EQ(list->GetItemCount(), 1);
    Run(wxString::Format("DELETE FROM Assets WHERE LocationID = %ld", deletedLocation));
    document->UpdateAllViews(view_hint::kDeletedItemsEmptied);
    EXPECT_EQ(list->GetItemCount(), 0);
}

} // namespace
} // namespace lists_test
