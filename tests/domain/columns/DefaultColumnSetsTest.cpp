// The default column sets and the report variable names made from the user's captions.
#include "domain/columns/HeaderMgr.h"
#include "tests/domain/columns/ColumnTestDoubles.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using columns_test::FakeListControl;
using columns_test::IdsOf;
using columns_test::TestHost;

TEST(DefaultColumnSets, FirstRunLayouts) {
    TestHost host;
    host.screenWidth = 1920;
    host.screenHeight = 1080;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();

    const std::vector<int> location = IdsOf(mgr.GetColumnArray(1));
    ASSERT_EQ(location.size(), 31u);
    EXPECT_EQ(std::vector<int>(location.begin(), location.begin() + 3), (std::vector<int>{61, 2, 3}));
    EXPECT_EQ(mgr.GetSortColumnIndex(1), 7);
    EXPECT_EQ(mgr.GetSortOrder(1), 2);
    EXPECT_NE(mgr.GetColumnAt(1, 0), mgr.GetMasterColumn(61));

    const std::vector<int> customers = IdsOf(mgr.GetColumnArray(22));
    EXPECT_EQ(customers, (std::vector<int>{23, 39, 40, 41, 42, 43, 44, 45, 241, 46, 47, 48, 49, 50}));
    for (int listType : {20, 21, 23})
        EXPECT_EQ(IdsOf(mgr.GetColumnArray(listType)),
                  (std::vector<int>{23, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}))
            << listType;
    EXPECT_EQ(mgr.GetColumnAt(20, 0), mgr.GetMasterColumn(23));

    // The depreciation list: one column of its own, not widened, sorted ascending.
    ASSERT_EQ(mgr.GetColumnArray(25)->size(), 1u);
    EXPECT_EQ(mgr.GetColumnAt(25, 0)->GetWidth(), 250);
    EXPECT_EQ(mgr.GetColumnAt(25, 0)->GetFieldName(), "DescriptiveName");
    EXPECT_EQ(mgr.GetSortOrder(25), 1);
    EXPECT_NE(mgr.GetColumnAt(25, 0), mgr.GetColumnAt(29, 0));

    // The saved-query and sets lists: the lookup table's "Description", then "Comments".
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(27)), (std::vector<int>{23, 22}));
    EXPECT_EQ(mgr.GetColumnAt(27, 0)->GetWidth(), 138); // the lookup width, widened
    EXPECT_EQ(mgr.GetColumnAt(27, 0)->GetFieldName(), "");
    EXPECT_EQ(mgr.GetColumnAt(27, 0)->GetSortState(), 1);
    EXPECT_EQ(mgr.GetColumnAt(28, 0)->GetSortState(), 0);
    EXPECT_EQ(mgr.GetColumnArray(39), mgr.GetColumnArray(27));

    // The date print sets share the masters and start descending by their first column.
    for (int listType : {37, 13, 38, 46})
        EXPECT_EQ(mgr.GetSortOrder(listType), 2) << listType;

    // The lookup-value list shows "Dept. Section" once; the last-audited list the same columns.
    const std::vector<int> lookupValue = IdsOf(mgr.GetColumnArray(12));
    EXPECT_EQ(std::count(lookupValue.begin(), lookupValue.end(), 71), 1);
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(48)), lookupValue);
    EXPECT_EQ(mgr.GetColumnArray(4)->size(), 39u);
    EXPECT_EQ(mgr.GetColumnArray(3)->size(), 35u);
}

TEST(DefaultColumnSets, ResetTakesBackTheMastersAndCopiesTheirPresentState) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildDefaultColumnSets();
    const std::vector<int> employees = IdsOf(mgr.GetColumnArray(42));
    const std::vector<int> vehicles = IdsOf(mgr.GetColumnArray(49));
    mgr.GetColumnArray(42)->pop_back();

    FakeListControl list;
    mgr.SetupListColumns(20, list, false);
    list.columns[1].width = 140; // "Street Address" of the dealers list
    mgr.StoreColumnWidths(20, list);
    mgr.BuildDefaultColumnSets();
    EXPECT_EQ(mgr.GetColumnAt(20, 1)->GetWidth(), 140);
    EXPECT_EQ(mgr.GetColumnAt(22, 1)->GetWidth(), 140);
    // The room list copies the master as it is now.
    mgr.GetMasterColumn(3)->SetWidth(44);
    mgr.BuildDefaultColumnSets();
    EXPECT_EQ(mgr.GetColumnAt(4, 1)->GetWidth(), 44);
    // Untouched by a reset.
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(42)).size(), employees.size() - 1);
    EXPECT_EQ(IdsOf(mgr.GetColumnArray(49)), vehicles);
}

TEST(ReportVariableNames, NamesFollowTheCaptions) {
    struct Case {
        int columnId;
        std::map<unsigned int, wxString> captions;
        const char* name;
    } cases[] = {
        {1, {{700, ""}}, "Asset.Location"},
        {1, {{700, "Site"}}, "Asset.Site"},
        {2, {{701, ""}}, "Asset.Room"},
        {7, {{706, "Warranty Expire"}}, "Asset.WarrantyExpire"},
        {7, {{706, "Warranty End"}}, "Asset.Warranty End"},
        {7, {}, "Asset."}, // no caption record: only the user's caption is asked for
        {68, {{453, "Tax 1"}}, "Asset.Tax1"},
        {69, {{454, "State Sales Tax"}}, "Asset.StateSalesTax"},
        {25, {{724, "Purchase Order"}}, "Asset.Purchase Order"},
        {26, {{725, "Made Of"}}, "Asset.Made Of"},
        {154, {}, "Asset.UserField34"},
        {154, {{205, "Serial Code"}}, "Asset.Serial Code"},
        {249, {}, "Asset.UserDateField3"},
        {220, {}, "Asset.UserField100"},
        {71, {{30, "Department"}}, "Asset.Department"},
        // Columns outside the caption-named ones keep their fixed names.
        {3, {{702, "Group"}}, "Asset.Category"},
        {113, {{68, "Notes"}}, "Asset.Comments"},
        {115, {}, "Asset.LifeInMonths"},
        {221, {}, ""},
    };
    for (const Case& c : cases) {
        TestHost host;
        host.captions = c.captions;
        CHeaderMgr mgr(host);
        mgr.BuildReportVariableNames();
        EXPECT_EQ(mgr.GetMasterColumn(c.columnId)->GetReportVariable(), c.name) << c.columnId;
    }
}

TEST(ReportVariableNames, LoadedColumnsKeepTheirStoredNames) {
    TestHost host;
    CHeaderMgr mgr(host);
    mgr.BuildReportVariableNames();
    mgr.LoadColumnSettings();
    ASSERT_TRUE(mgr.SaveColumnSettings());
    host.captions[700] = "Site";
    CHeaderMgr next(host);
    next.BuildReportVariableNames();
    ASSERT_TRUE(next.LoadColumnSettings());
    EXPECT_EQ(next.GetMasterColumn(1)->GetReportVariable(), "Asset.Site");
    EXPECT_EQ(next.GetColumnById(33, 1)->GetReportVariable(), "Asset.Location");
}

} // namespace
