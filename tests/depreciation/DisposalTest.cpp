// Disposed items: the schedules end with the disposal year and the disposal values come from
// its last period.
#include "CalcFixture.h"

using namespace deptest;

class Disposal : public CalcTest {};

TEST_F(Disposal, StraightLineEndsWithTheMonthsOfTheDisposalYear) {
    // In service 1 January 2020, disposed 10 March 2022: 2020 and 2021 whole, 2 months of 2022.
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
    calc.m_PlacedOutService = Date(2022, 3, 10);
    calc.Compute(false, false);
    EXPECT_EQ(calc.m_DisposalMonths, 2);
    EXPECT_EQ(YearlyAmounts(), Amounts({"200.0000", "200.0000", "33.3333"}));
    EXPECT_EQ(Text(calc.m_DisposalAccumDepr), "433.3333");
    EXPECT_EQ(Text(calc.m_DisposalBV), "566.6667");
    EXPECT_EQ(Text(calc.m_DisposalGainLoss), "-566.6667") << "nothing received";
    // The monthly schedule stops after February 2022.
    ASSERT_EQ(MonthlyCount(), 26);
    EXPECT_EQ(Text(LastMonth().EndDate), "2022-02-28");
}

TEST_F(Disposal, GainOrLossIsTheSalePriceLessTheBookValue) {
    struct Case {
        COleCurrency soldFor;
        const char* gainLoss;
    } cases[] = {{Cy(500), "-66.6667"},
                 {Cy(700), "133.3333"},
                 {Cy(0), "-566.6667"},
                 {COleCurrency::Null(), "-566.6667"},
                 {Cy(-10), "-576.6667"}};
    for (const auto& c : cases) {
        Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
        calc.m_PlacedOutService = Date(2022, 3, 10);
        calc.m_SoldFor = c.soldFor;
        calc.Compute(false, false);
        EXPECT_EQ(Text(calc.m_DisposalGainLoss), c.gainLoss) << Text(c.soldFor);
    }
}

TEST_F(Disposal, DecliningBalanceTakesTheDisposalYearsShare) {
    // Double declining, life 5, in service 1 January 2020, disposed 10 June 2022: 400, 240 and
    // 5/12 of 144.
    Item(DEPRECIATION_DOUBLE_DECLINING, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
    calc.m_PlacedOutService = Date(2022, 6, 10);
    calc.Compute(false, false);
    EXPECT_EQ(calc.m_DisposalMonths, 5);
    EXPECT_EQ(YearlyAmounts(), Amounts({"400.0000", "240.0000", "60.0000"}));
    EXPECT_EQ(Text(LastYear().EndDate), "2022-12-31");
    EXPECT_EQ(calc.m_DisposalAccumDepr, LastYear().AccumulatedDepreciation);
    EXPECT_EQ(Text(calc.m_DisposalBV), "300.0000");
}

TEST_F(Disposal, SumOfYearsTakesTheDisposalYearsShare) {
    // Digits 5..1 of 1500: 500, 400, then 5/12 of 300.
    Item(DEPRECIATION_SUM_OF_YEARS, Cy(1500), Cy(0), 5, Date(2020, 1, 1));
    calc.m_PlacedOutService = Date(2022, 6, 10);
    calc.Compute(false, false);
    EXPECT_EQ(YearlyAmounts(), Amounts({"500.0000", "400.0000", "125.0000"}));
    EXPECT_EQ(Text(calc.m_DisposalBV), "475.0000");
}

TEST_F(Disposal, PercentageTakesTheDisposalYearsShare) {
    // 20 %: 200, then 5/12 of 160 in the disposal year.
    Item(DEPRECIATION_PERCENTAGE, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
    calc.m_NewDepPercent = 20.0;
    calc.m_PlacedOutService = Date(2021, 6, 10);
    calc.Compute(false, false);
    EXPECT_EQ(YearlyAmounts(), Amounts({"200.0000", "66.6666"}));
}

TEST_F(Disposal, LateDayDisposalCountsFromTheNextMonth) {
    // 20 December 2024 is 1 January 2025 after the mid-month rule: 2021 to 2024, four periods.
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 10, Date(2021, 1, 1));
    calc.m_PlacedOutService = Date(2024, 12, 20);
    calc.Compute(false, false);
    EXPECT_EQ(YearlyCount(), 4);
    EXPECT_EQ(Text(LastYear().EndDate), "2024-12-31");
}

TEST_F(Disposal, DisposalInTheInServiceYearCountsMonthsInService) {
    // In service 10 April 2021, disposed 10 September 2021: 5 months in service, one period.
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 3, Date(2021, 4, 10));
    calc.m_PlacedOutService = Date(2021, 9, 10);
    calc.Compute(false, false);
    EXPECT_EQ(calc.m_DisposalMonths, 5);
    EXPECT_EQ(YearlyCount(), 1);
    // Disposed in the in-service month itself the months count from the fiscal-year start.
    calc.m_PlacedOutService = Date(2021, 4, 12);
    calc.Compute(false, false);
    EXPECT_EQ(calc.m_DisposalMonths, 3);
}

TEST_F(Disposal, WithoutDisposalTheValuesAreZero) {
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
    calc.m_DisposalBV = Cy(5);
    calc.Compute(false, false);
    EXPECT_EQ(calc.m_DisposalBV, COleCurrency());
    EXPECT_EQ(calc.m_DisposalAccumDepr, COleCurrency());
    EXPECT_EQ(calc.m_DisposalGainLoss, COleCurrency());
}
