// Monthly schedules: straight line at its own monthly amount, the other methods spread over
// the months of each yearly period.
#include "tests/support/depreciation/CalcFixture.h"

using namespace deptest;

// Checks the monthly rows that Compute leaves in m_MonthlyPeriods once Item has set the inputs.
// Straight line divides cost less salvage by the months of the life, while the other methods
// divide each yearly amount over the months that fall in that year, so their monthly figure
// changes when the year does. The last test computes twice on the same calculator to show that a
// shorter schedule fully replaces a longer one.
class MonthlySchedule : public CalcTest {};

TEST_F(MonthlySchedule, StraightLineOneYearTakesTwelveEqualMonths) {
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 1, Date(2021, 1, 1));
    calc.Compute(false, false);
    ASSERT_EQ(MonthlyCount(), 12);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(Text(calc.m_MonthlyPeriods[k].CurrentDepreciation), "100.0000") << k;
        EXPECT_TRUE(calc.m_MonthlyPeriods[k].Monthly);
    }
    EXPECT_EQ(Text(LastMonth().EndDate), "2021-12-31");
    EXPECT_EQ(Text(LastMonth().CarryingValue), "0.0000");
}

// Salvage comes off before the division: (1200 - 120) / 12 = 90 a month.
TEST_F(MonthlySchedule, StraightLineEndsAtTheSalvageValue) {
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(120), 1, Date(2021, 1, 1));
    calc.Compute(false, false);
    ASSERT_EQ(MonthlyCount(), 12);
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[0].CurrentDepreciation), "90.0000");
    EXPECT_EQ(Text(LastMonth().CurrentDepreciation), "90.0000");
    EXPECT_EQ(Text(LastMonth().CarryingValue), "120.0000");
}

// A start on 10 April counts from 1 April, so the 36 months end on 31 March 2024. The quotient is
// cut after four decimals, not rounded.
TEST_F(MonthlySchedule, StraightLineFinalMonthTakesTheRemainder) {
    // 1000 / 36 months = 27.7777 a month; 35 months leave 27.7805 for the last.
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 3, Date(2021, 4, 10));
    calc.Compute(false, false);
    ASSERT_EQ(MonthlyCount(), 36);
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[0].CurrentDepreciation), "27.7777");
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[0].EndDate), "2021-04-30");
    EXPECT_EQ(Text(LastMonth().CurrentDepreciation), "27.7805");
    EXPECT_EQ(Text(LastMonth().EndDate), "2024-03-31");
    EXPECT_EQ(Text(LastMonth().CarryingValue), "0.0000");
}

// The digits 3 + 2 + 1 = 6 split 900 into life years of 450, 300 and 150. A calendar year can mix
// two of them: 2022 takes 3/12 of 450 and 9/12 of 300, which is 337.5.
TEST_F(MonthlySchedule, SumOfYearsSpreadsEachYearOverItsMonths) {
    // Yearly 337.5, 337.5, 187.5 and 37.5 over 9, 12, 12 and 3 months.
    Item(DEPRECIATION_SUM_OF_YEARS, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
    calc.Compute(false, false);
    ASSERT_EQ(MonthlyCount(), 36);
    // Rows are picked around the year changes: 0 to 8 fall in 2021, 9 to 20 in 2022, 21 to 32 in
    // 2023 and 33 to 35 in 2024.
    const struct {
        int month;
        const char* amount;
        const char* end;
    } expected[] = {{0, "37.5000", "2021-04-30"},  {8, "37.5000", "2021-12-31"},
                    {9, "28.1250", "2022-01-31"},  {10, "28.1250", "2022-02-28"},
                    {21, "15.6250", "2023-01-31"}, {33, "12.5000", "2024-01-31"},
                    {35, "12.5000", "2024-03-31"}};
    for (const auto& e : expected) {
        EXPECT_EQ(Text(calc.m_MonthlyPeriods[e.month].CurrentDepreciation), e.amount) << e.month;
        EXPECT_EQ(Text(calc.m_MonthlyPeriods[e.month].EndDate), e.end) << e.month;
    }
    EXPECT_EQ(Text(LastMonth().AccumulatedDepreciation), "900.0000");
    EXPECT_EQ(Text(LastMonth().CarryingValue), "100.0000");
}

TEST_F(MonthlySchedule, MonthEndsFollowLeapYears) {
    Item(DEPRECIATION_DOUBLE_DECLINING, Cy(1000), Cy(0), 5, Date(2023, 1, 1));
    calc.Compute(false, false);
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[1].EndDate), "2023-02-28");
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[13].EndDate), "2024-02-29");
}

TEST_F(MonthlySchedule, MonthsBeyondTheScheduleAreReset) {
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 5, Date(2021, 1, 1));
    calc.Compute(false, false);
    ASSERT_EQ(MonthlyCount(), 60);
    // A shorter life computed next leaves no months of the longer one behind.
    calc.m_LifeInYears = 2;
    calc.Compute(false, false);
    EXPECT_EQ(MonthlyCount(), 24);
    // Index 24 is the first month past the two years. A cleared row has a null end date, not just
    // a zero amount, and the yearly table is cleared in the same run.
    EXPECT_EQ(calc.m_MonthlyPeriods[24].EndDate.GetStatus(), COleDateTime::null);
    EXPECT_EQ(calc.m_MonthlyPeriods[24].CurrentDepreciation, COleCurrency());
    EXPECT_EQ(calc.m_YearlyPeriods[2].EndDate.GetStatus(), COleDateTime::null);
}
