// Prior depreciation: the schedule starts with one period standing for the depreciation taken
// before it, in the fiscal year that closes it.
#include "tests/support/depreciation/CalcFixture.h"

using namespace deptest;

// Runs items whose first years were depreciated elsewhere, and checks what the calculator keeps as
// state. PriorItem sets the ordinary inputs and then the three prior fields, after which Compute
// puts the prior amount in yearly row 0 and starts the months after the prior years. A second
// fixture covers loading inputs, copying a computed schedule to another calculator, and the state
// of a calculator that has computed nothing.
class PriorDepreciation : public CalcTest {
protected:
    // Cost 1000, salvage 100, life 5 from 1 January 2018, 400 taken over the first two years.
    void PriorItem(int method) {
        Item(method, Cy(1000), Cy(100), 5, Date(2018, 1, 1));
        calc.m_UsePrior = true;
        // The offset counts years from the start of the schedule: 2 from January 2018 closes the
        // prior period on 31 December 2019.
        calc.m_PriorEndingOffset = 2;
        calc.m_PriorDepreciation = Cy(400);
    }
};

// The yearly amount stays at (1000 - 100) / 5 = 180; it is not the remaining 500 divided by three.
// Two years at 180 leave 140 for the last.
TEST_F(PriorDepreciation, StraightLineSpreadsTheRestOverTheRemainingYears) {
    PriorItem(DEPRECIATION_STRAIGHT_LINE);
    calc.Compute(false, false);
    EXPECT_EQ(YearlyAmounts(), Amounts({"400.0000", "180.0000", "180.0000", "140.0000"}));
    EXPECT_EQ(Text(calc.m_YearlyPeriods[0].EndDate), "2019-12-31");
    EXPECT_EQ(Text(LastYear().EndDate), "2022-12-31");
    EXPECT_EQ(Text(LastYear().CarryingValue), "100.0000");
    // The monthly schedule begins after the prior years and ends at the salvage value too.
    EXPECT_EQ(MonthlyCount(), 36);
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[0].EndDate), "2020-01-31");
    // The running total carries the prior amount from the first month: 400 + 180 / 12 = 415.
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[0].AccumulatedDepreciation), "415.0000");
    EXPECT_EQ(Text(LastMonth().CarryingValue), "100.0000");
}

// The rate is 2 / 5 of the book value: 600 gives 240 and 360 gives 144. The last year would give
// 86.4 of 216, but takes 116 to reach the salvage value.
TEST_F(PriorDepreciation, DecliningBalanceGoesOnFromTheRemainingValue) {
    PriorItem(DEPRECIATION_DOUBLE_DECLINING);
    calc.Compute(false, false);
    EXPECT_EQ(YearlyAmounts(), Amounts({"400.0000", "240.0000", "144.0000", "116.0000"}));
    // Months spread the years after the prior period: 240 / 12, 144 / 12, 116 / 12.
    ASSERT_EQ(MonthlyCount(), 36);
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[0].CurrentDepreciation), "20.0000");
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[12].CurrentDepreciation), "12.0000");
    EXPECT_EQ(Text(calc.m_MonthlyPeriods[24].CurrentDepreciation), "9.6666");
    // Twelve months of 9.6666 make 115.9992 of the 116, and the last month does not take up the
    // missing 0.0008 as it does for straight line.
    EXPECT_EQ(Text(LastMonth().CarryingValue), "100.0008") << "monthly truncation remainders";
}

// Each case breaks one condition, and a null amount counts like a zero one. The plain schedule
// must then come back: five years of 900 / 5 = 180.
TEST_F(PriorDepreciation, IsIgnoredUnlessFlaggedWithAnOffsetAndAnAmount) {
    struct Case {
        bool usePrior;
        long offset;
        COleCurrency amount;
    } cases[] = {{false, 2, Cy(400)}, {true, 0, Cy(400)}, {true, 2, Cy(0)}, {true, 2, COleCurrency::Null()}};
    for (const auto& c : cases) {
        Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 5, Date(2018, 1, 1));
        calc.m_UsePrior = c.usePrior;
        calc.m_PriorEndingOffset = c.offset;
        calc.m_PriorDepreciation = c.amount;
        calc.Compute(false, false);
        EXPECT_EQ(YearlyCount(), 5) << c.usePrior << " " << c.offset;
        EXPECT_EQ(Text(calc.m_YearlyPeriods[0].CurrentDepreciation), "180.0000");
    }
}

class CalculatorState : public CalcTest {};

TEST_F(CalculatorState, LoadInputsKeepsStatusesAndCopyFromLeavesTheAmounts) {
    DepreciationInputs in;
    in.PlacedIntoService = Date(2021, 4, 10);
    in.DepMethod = DEPRECIATION_STRAIGHT_LINE;
    in.LifeInYears = 3;
    in.BusinessUsePct = 100;
    in.AmountPaid = Cy(1000);
    in.SalvageValue = Cy(100);
    in.SoldFor = COleCurrency::Null();
    in.ID = 12;
    calc.LoadInputs(in);
    EXPECT_EQ(calc.m_SoldFor.GetStatus(), COleCurrency::null);
    // The inputs above never set a disposal date, so it has to arrive as null and not as a valid
    // date of zero.
    EXPECT_EQ(calc.m_PlacedOutService.GetStatus(), COleDateTime::null);
    calc.Compute(false, false);

    CDepreciationCalc copy;
    // The copy never runs Compute, so the rows checked below can only come from CopyFrom.
    copy.SetSettings(&settings);
    copy.m_AmountPaid = Cy(5);
    copy.CopyFrom(calc);
    // Nine of the 36 months fall in 2021, which leaves three for 2024: 300 * 3 / 12 = 75.
    EXPECT_EQ(Text(copy.m_YearlyPeriods[3].CurrentDepreciation), "75.0000");
    EXPECT_EQ(Text(copy.m_MonthlyPeriods[35].CarryingValue), "100.0000");
    EXPECT_EQ(copy.m_LifeInYears, 3);
    // April lies three months after the January start of the year.
    EXPECT_EQ(copy.m_FirstYearOffset, 3);
    EXPECT_EQ(copy.m_PeriodCount, 4);
    EXPECT_EQ(copy.m_AmountPaid, Cy(5)) << "amounts are not copied";
    EXPECT_EQ(copy.m_ID, 0) << "nor the ID";
}

TEST_F(CalculatorState, AFreshCalculatorHoldsConstructedPeriods) {
    CDepreciationCalc fresh;
    EXPECT_EQ(fresh.m_YearlyPeriods.size(), 100u);
    // The monthly table has twelve rows for each of the 100 yearly ones.
    EXPECT_EQ(fresh.m_MonthlyPeriods.size(), 1200u);
    // A constructed period holds a valid date of 0.0, not a null one. Code that tells unused rows
    // by a null end date therefore needs a reset first, as the end of this test shows.
    EXPECT_EQ(fresh.m_YearlyPeriods[0].EndDate.m_dt, 0.0);
    EXPECT_TRUE(fresh.m_YearlyPeriods[0].EndDate.IsValid());
    EXPECT_FALSE(fresh.m_MonthlyPeriods[5].Monthly);
    EXPECT_EQ(fresh.m_PlacedIntoService.GetStatus(), COleDateTime::null);
    EXPECT_EQ(fresh.m_CellPadding, 10);
    EXPECT_EQ(fresh.m_CellSpacing, 0);
    EXPECT_EQ(fresh.m_TableBorder, 5);
    fresh.ResetYearlyTable();
    EXPECT_EQ(fresh.m_YearlyPeriods[0].EndDate.GetStatus(), COleDateTime::null);
}
