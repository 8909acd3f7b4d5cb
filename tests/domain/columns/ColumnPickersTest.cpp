// The field and column pickers: what each list offers, what is stored back, and the column
// settings page's edits applied once on OK.
#include "domain/columns/HeaderMgr.h"
#include "tests/domain/columns/ColumnTestDoubles.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using columns_test::FakeListBox;
using columns_test::FakeRowList;
using columns_test::IdsOf;
using columns_test::TestHost;

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(ColumnPickers, AvailableFields) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    FakeListBox box;
    box.AddString("stale");

    // Item fields: only those with a report variable and a caption.
    mgr.FillAvailableFieldsListBox(10, box);
    std::vector<int> ids = box.ColumnIds();
    EXPECT_TRUE(Contains(ids, 3));
    EXPECT_FALSE(Contains(ids, 1)); // no report variable until the names are built
    host.captions[703] = "";
    mgr.BuildReportVariableNames();
    mgr.FillAvailableFieldsListBox(10, box);
    ids = box.ColumnIds();
    EXPECT_TRUE(Contains(ids, 1));
    EXPECT_FALSE(Contains(ids, 4)); // an empty caption
    EXPECT_EQ(box.entries[0].text, "Location");

    // The lookup columns, whatever list is edited.
    mgr.FillAvailableFieldsListBox(26, box);
    EXPECT_EQ(box.ColumnIds(), (std::vector<int>{23, 24, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}));
    EXPECT_EQ(box.entries[1].text, "Company");
    mgr.FillAvailableFieldsListBox(45, box);
    EXPECT_EQ(box.ColumnIds(), (std::vector<int>{81, 82, 84, 88, 89, 90, 91, 50, 80, 92, 2}));
    mgr.FillAvailableFieldsListBox(1, box);
    EXPECT_TRUE(box.entries.empty());
}

TEST(ColumnPickers, ChosenColumnListsAndStoringThemBack) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    FakeRowList list;
    list.clientWidth = 301;
    ASSERT_TRUE(mgr.FillColumnPickerList(33, list));
    EXPECT_EQ(list.headerColumns, (std::vector<std::pair<wxString, int>>{{"Width", 100}, {"Heading", 200}}));
    ASSERT_EQ(list.rows.size(), 6u);
    EXPECT_EQ(list.rows[0].text, "170");
    EXPECT_EQ(list.rows[0].caption, "Description");
    EXPECT_EQ(list.rows[0].column, mgr.GetMasterColumn(23));
    FakeRowList unknown;
    EXPECT_TRUE(mgr.FillColumnPickerList(26, unknown));
    EXPECT_EQ(unknown.headerColumns.size(), 2u);
    EXPECT_TRUE(unknown.rows.empty());

    // The print dialog's OK keeps the chosen rows for the types it stores.
    std::swap(list.rows[0], list.rows[5]);
    list.rows.push_back({"0", "", nullptr});
    mgr.StoreSelectedColumns(33, list);
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(33)), (std::vector<int>{2, 24, 4, 5, 1, 23}));
    mgr.StoreSelectedColumns(1, list);
    EXPECT_EQ(mgr.GetColumnArray(1)->size(), 31u);

    FakeListBox box;
    mgr.FillColumnListBox(49, box);
    EXPECT_EQ(box.GetCount(), 11);
    mgr.FillColumnListBox(39, box);
    EXPECT_EQ(box.GetCount(), 0);
    mgr.FillColumnListBox(46, box);
    EXPECT_EQ(box.GetCount(), 0);

    // The export's check list: every field chosen; no array, no entries.
    FakeListBox checks;
    EXPECT_FALSE(mgr.FillCaptionListBox(-1, checks));
    EXPECT_FALSE(mgr.FillCaptionListBox(26, checks));
    EXPECT_TRUE(checks.entries.empty());
    EXPECT_TRUE(mgr.FillCaptionListBox(51, checks));
    ASSERT_EQ(checks.entries.size(), 3u);
    EXPECT_TRUE(
        std::all_of(checks.entries.begin(), checks.entries.end(), [](const auto& e) { return e.checked; }));
}

TEST(ColumnPickers, TheSettingsPageAppliesItsEditsOnce) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    FakeListBox page;

    // An item list takes the chosen objects themselves; the dealers list gets copies.
    mgr.FillColumnListBox(1, page);
    page.AddString("Serial");
    page.SetItemData(page.GetCount() - 1, mgr.GetMasterColumn(21));
    ASSERT_TRUE(mgr.SetPendingColumnsFromListBox(1, page));
    mgr.FillColumnListBox(20, page);
    ASSERT_TRUE(mgr.SetPendingColumnsFromListBox(20, page));
    EXPECT_EQ(mgr.GetColumnArray(1)->size(), 31u); // nothing changes before OK
    EXPECT_TRUE(mgr.ApplyPendingColumns());
    EXPECT_EQ(mgr.GetColumnArray(1)->size(), 32u);
    EXPECT_EQ(mgr.GetColumnArray(1)->back(), mgr.GetMasterColumn(21));
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(20)).size(), 13u);
    EXPECT_NE(mgr.GetColumnAt(20, 0), mgr.GetMasterColumn(23));
    EXPECT_EQ(mgr.GetColumnAt(20, 0)->GetWidth(), mgr.GetMasterColumn(23)->GetWidth());

    // An emptied list is never stored: the former columns stay.
    FakeListBox empty;
    EXPECT_FALSE(mgr.SetPendingColumnsFromListBox(4, empty));
    EXPECT_FALSE(mgr.ApplyPendingColumns());
    EXPECT_EQ(mgr.GetColumnArray(4)->size(), 39u);

    // Cancelled edits do not come back at a later OK.
    mgr.FillColumnListBox(3, page);
    page.entries.resize(2);
    ASSERT_TRUE(mgr.SetPendingColumnsFromListBox(3, page));
    mgr.DiscardPendingColumns();
    EXPECT_FALSE(mgr.ApplyPendingColumns());
    EXPECT_EQ(mgr.GetColumnArray(3)->size(), 35u);

    // Types whose live array is edited directly, and types the page does not store.
    mgr.FillColumnListBox(11, page);
    page.entries.resize(3);
    EXPECT_TRUE(mgr.SetPendingColumnsFromListBox(11, page));
    EXPECT_EQ(mgr.GetColumnArray(11)->size(), 3u);
    EXPECT_TRUE(mgr.SetPendingColumnsFromListBox(24, page));
    EXPECT_EQ(mgr.GetColumnArray(24)->size(), 13u);
}

} // namespace
