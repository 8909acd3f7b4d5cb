// The views of a schedule: the yearly and monthly rows of the lists, the detail page's table
// and the lookups of one period for the reports.
#include "tests/support/LocaleScope.h"
#include "tests/support/depreciation/CalcFixture.h"

namespace {

using namespace deptest;

// Asks the calculator for its lists, its HTML table and single periods without calling Compute
// first: each view works from the inputs as they stand, so a test changes a field and asks again.
// The constructor sets one straight line item of 900 over 36 months from April 2021, which the
// tests share as their starting point. Amounts and dates come back as formatted text, hence the
// fixed locale.
class ScheduleViews : public CalcTest {
protected:
    ScheduleViews() {
        Company(1, CONVENTION_HALF_MONTH);
        Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
    }
    // Members are initialized before the constructor body, so the locale is in place before the
    // item is set up.
    testing_support::LocaleScope locale{"en_US.UTF-8"};
};

// Nine months of 2021 give 300 * 9 / 12 = 225, and the three months of 2024 give 75. Amounts are
// searched for within the text, which leaves room for a currency sign.
TEST_F(ScheduleViews, YearlyRowsRunTheTotalsAndBookValues) {
    const auto rows = calc.ListAnnualPeriods();
    ASSERT_EQ(rows.size(), 4u);
    const char* const depreciation[] = {"225.00", "300.00", "300.00", "75.00"};
    const char* const totals[] = {"225.00", "525.00", "825.00", "900.00"};
    const char* const book[] = {"775.00", "475.00", "175.00", "100.00"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].depreciation.Contains(depreciation[i])) << rows[i].depreciation;
        EXPECT_TRUE(rows[i].totalDepreciation.Contains(totals[i])) << rows[i].totalDepreciation;
        EXPECT_TRUE(rows[i].bookValue.Contains(book[i])) << rows[i].bookValue;
    }
    EXPECT_EQ(rows[0].endDate, Date(2021, 12, 31).Format(COleDateTime::VAR_DATEVALUEONLY));
    EXPECT_EQ(rows[3].endDate, Date(2024, 12, 31).Format(COleDateTime::VAR_DATEVALUEONLY));

    calc.m_AmountPaid = Cy(50);
    EXPECT_TRUE(calc.ListAnnualPeriods().empty()) << "cost below salvage";
}

TEST_F(ScheduleViews, TheTableHasTitleHeaderAndOneRowPerYear) {
    const wxString html = calc.BuildAnnualTableHtml();
    EXPECT_TRUE(html.StartsWith("<TABLE cellpadding=2 cellspacing=0 border=1 bordercolor=\"#999999\" "
                                "width=\"100%\">\r\n"))
        << html;
    EXPECT_NE(html.Find("<b>Annual Depreciation Data (Straight-Line)</b>"), wxNOT_FOUND);
    EXPECT_NE(html.Find(">Remaining Book Value</td>"), wxNOT_FOUND);
    int rows = 0;
    // Counts the rows that open with a plain cell. Moving on by one character keeps the search
    // from finding the same row again.
    for (size_t at = html.find("<tr><td>"); at != wxString::npos; at = html.find("<tr><td>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(html.EndsWith("</TABLE>\r\n"));

    calc.m_DepMethod = DEPRECIATION_PERCENTAGE;
    calc.m_NewDepPercent = 20;
    // The text follows the current method and rate at once, and a whole rate keeps its decimal
    // point.
    EXPECT_EQ(calc.GetMethodText(), "Percentage-20.%");
    calc.m_LifeInYears = 0;
    EXPECT_TRUE(calc.BuildAnnualTableHtml().empty()) << "no depreciation data";
}

TEST_F(ScheduleViews, MonthlyRowsEndBeforeTheMonthOfADisposal) {
    EXPECT_EQ(calc.ListMonthlyPeriods().size(), 36u);
    // Under the half month convention, the 10th counts from the start of May, so April is the last
    // month listed.
    calc.m_PlacedOutService = Date(2022, 5, 10);
    const auto early = calc.ListMonthlyPeriods();
    ASSERT_FALSE(early.empty());
    EXPECT_EQ(early.back().endDate, Date(2022, 4, 30).Format(COleDateTime::VAR_DATEVALUEONLY));
    calc.m_PlacedOutService = Date(2022, 5, 20); // counted from 1 June
    const auto late = calc.ListMonthlyPeriods();
    // Calling back() on an empty list is undefined, so the test has to stop here if there are no
    // rows.
    ASSERT_FALSE(late.empty());
    EXPECT_EQ(late.back().endDate, Date(2022, 5, 31).Format(COleDateTime::VAR_DATEVALUEONLY));
}

TEST_F(ScheduleViews, PeriodLookupsAnswerInsideTheLifeOnly) {
    wxString method;
    // -1 cannot come out of this schedule, so it shows whether a lookup wrote to its outputs.
    COleCurrency depreciation = Cy(-1), accumulated = Cy(-1), book = Cy(-1);
    ASSERT_TRUE(calc.GetPeriodDepreciation(Date(2022, 12, 31), method, depreciation, accumulated, book));
    EXPECT_EQ(method, "Straight-Line");
    EXPECT_EQ(Text(depreciation), "300.0000");
    EXPECT_EQ(Text(accumulated), "525.0000");

    depreciation = Cy(-1);
    // A true result means only that the date lies within the life. Callers that need an amount
    // must set the outputs beforehand to notice that nothing was written.
    EXPECT_TRUE(calc.GetPeriodDepreciation(Date(2022, 6, 30), method, depreciation, accumulated, book))
        << "no period ends then: true, the outputs untouched";
    EXPECT_EQ(Text(depreciation), "-1.0000");
    EXPECT_FALSE(calc.GetPeriodDepreciation(Date(2021, 1, 31), method, depreciation, accumulated, book))
        << "before the service began";
    EXPECT_FALSE(calc.GetPeriodDepreciation(Date(2026, 12, 31), method, depreciation, accumulated, book))
        << "after the life";

    ASSERT_TRUE(
        calc.GetPeriodDepreciationMonthly(Date(2021, 4, 30), method, depreciation, accumulated, book));
    // The monthly lookup matches month ends: 300 / 12 = 25 for April 2021.
    EXPECT_EQ(Text(depreciation), "25.0000");

    COleCurrency final = Cy(0);
    // The date lies after the last period, yet the lookup succeeds and gives the full 1000 - 100.
    ASSERT_TRUE(calc.GetFinalAccumulatedDepreciation(Date(2025, 1, 1), final));
    EXPECT_EQ(Text(final), "900.0000");
    calc.m_PlacedOutService = Date(2022, 5, 10);
    EXPECT_FALSE(calc.GetFinalAccumulatedDepreciation(Date(2025, 1, 1), final)) << "disposed long before";
}

TEST_F(ScheduleViews, AssetNumberPrefixIsEmptyWithoutANumber) {
    EXPECT_EQ(calc.GetAssetNumberPrefix(), "");
    // The result ends in a space, so other text can follow it directly.
    calc.m_AssetNumberText = "A-9";
    EXPECT_EQ(calc.GetAssetNumberPrefix(), "Asset#: A-9 ");
}

} // namespace
