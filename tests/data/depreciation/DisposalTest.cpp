// Disposed items: the schedules end with the disposal year and the disposal values come from
// its last period.
#include "tests/support/depreciation/CalcFixture.h"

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
    // Disposed of in the in-service month itself it was in service for no whole month.
    calc.m_PlacedOutService = Date(2021, 4, 12);
    calc.Compute(false, false);
    EXPECT_EQ(calc.m_DisposalMonths, 0);
    EXPECT_EQ(YearlyAmounts(), Amounts({"0.0000"}));
}

TEST_F(Disposal, WithoutDisposalTheValuesAreZero) {
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
    calc.m_DisposalBV = Cy(5);
    calc.Compute(false, false);
    EXPECT_EQ(calc.m_DisposalBV, COleCurrency());
    EXPECT_EQ(calc.m_DisposalAccumDepr, COleCurrency());
    EXPECT_EQ(calc.m_DisposalGainLoss, COleCurrency());
}

// ---- Disposals at the edges of a schedule, every method alike ----
//
// A disposed item depreciates for the months it was in service, whatever the method: within
// its first period from the in-service month to the disposal month, in a later period from the
// period's start to the disposal month (1 January closes the year before it). A disposal after
// the end of the life ends nothing: the schedule has run its course and keeps its periods. The
// book value never falls below the salvage value.

namespace {

struct DisposalCase {
    const char* name;
    int method;
    COleCurrency cost, salvage;
    long life;
    COleDateTime inService, disposal;
    double percent;
    std::vector<std::string> amounts; // the yearly amounts
    int months;                       // months of the monthly schedule
    const char* lastMonthEnd;         // "" without months
    const char* bookValue;            // at disposal
};

void PrintTo(const DisposalCase& c, std::ostream* os) {
    *os << c.name;
}

class DisposalTable : public CalcTest, public ::testing::WithParamInterface<DisposalCase> {};

TEST_P(DisposalTable, DepreciatesForTheMonthsInServiceAndNeverBelowSalvage) {
    const DisposalCase& c = GetParam();
    Item(c.method, c.cost, c.salvage, c.life, c.inService);
    calc.m_NewDepPercent = c.percent;
    calc.m_PlacedOutService = c.disposal;
    calc.Compute(false, false);
    ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None) << calc.GetLastRefusalText();
    EXPECT_EQ(YearlyAmounts(), c.amounts);
    EXPECT_EQ(Text(calc.m_DisposalBV), c.bookValue);
    EXPECT_EQ(calc.m_DisposalBV, LastYear().CarryingValue);
    EXPECT_EQ(calc.m_DisposalAccumDepr, LastYear().AccumulatedDepreciation);
    EXPECT_GE(calc.m_DisposalBV, c.salvage);

    ASSERT_EQ(MonthlyCount(), c.months);
    if (c.months > 0) {
        EXPECT_EQ(Text(LastMonth().EndDate), c.lastMonthEnd);
        EXPECT_GE(LastMonth().CarryingValue, c.salvage);
        // The months add up to the years, less at most a ten-thousandth a month of truncation.
        const COleCurrency gap = LastMonth().CarryingValue - LastYear().CarryingValue;
        EXPECT_GE(gap, COleCurrency());
        EXPECT_LE(gap.m_cur, c.months);
    }
}

const DisposalCase kDisposalEdges[] = {
    // Declining balance, in service 1 July 2020: 200, 320, 192, 115.20, 69.12, and 2025 would
    // take 103.68 / 5 * 2 * 5 / 12 = 17.28 for January to May; only 3.68 is left above salvage.
    {"DecliningBalanceDisposedInItsLastPeriod", DEPRECIATION_DOUBLE_DECLINING, Cy(1000), Cy(100), 5,
     Date(2020, 7, 1), Date(2025, 6, 10), 0,
     Amounts({"200.0000", "320.0000", "192.0000", "115.2000", "69.1200", "3.6800"}), 6 + 48 + 5, "2025-05-31",
     "100.0000"},
    // Straight line 225, 300, 300, 75 ends on 31 March 2024: a disposal later that year or
    // years later keeps the schedule, which stops at the salvage value.
    {"StraightLineDisposedLaterInTheYearItsLifeEnds", DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3,
     Date(2021, 4, 10), Date(2024, 10, 10), 0, Amounts({"225.0000", "300.0000", "300.0000", "75.0000"}), 36,
     "2024-03-31", "100.0000"},
    {"StraightLineDisposedYearsAfterItsLife", DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3,
     Date(2021, 4, 10), Date(2030, 6, 10), 0, Amounts({"225.0000", "300.0000", "300.0000", "75.0000"}), 36,
     "2024-03-31", "100.0000"},
    // Disposed in January 2024, within the last period: one month of 300 / 12.
    {"StraightLineDisposedInItsLastPeriod", DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3,
     Date(2021, 4, 10), Date(2024, 2, 10), 0, Amounts({"225.0000", "300.0000", "300.0000", "25.0000"}),
     9 + 24 + 1, "2024-01-31", "150.0000"},
    // A short life and a disposal far beyond the 100 years the tables hold.
    {"StraightLineDisposedALifetimeLater", DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 5, Date(2000, 1, 1),
     Date(2150, 6, 1), 0, Amounts({"200.0000", "200.0000", "200.0000", "200.0000", "200.0000"}), 60,
     "2004-12-31", "0.0000"},
    {"PercentageDisposedALifetimeLater", DEPRECIATION_PERCENTAGE, Cy(1000), Cy(0), 3, Date(2000, 1, 1),
     Date(2150, 6, 1), 20.0, Amounts({"200.0000", "160.0000", "128.0000"}), 36, "2002-12-31", "512.0000"},

    // In service 20 December 2021 and disposed 24 December: both dates start 1 January 2022
    // after the mid-month rule, so the item was in service for no month.
    {"StraightLineDisposedDaysAfterALateDecemberStart", DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 3,
     Date(2021, 12, 20), Date(2021, 12, 24), 0, Amounts({"0.0000"}), 0, "", "1200.0000"},
    {"SumOfYearsDisposedDaysAfterALateDecemberStart", DEPRECIATION_SUM_OF_YEARS, Cy(1200), Cy(0), 3,
     Date(2021, 12, 20), Date(2021, 12, 24), 0, Amounts({"0.0000"}), 0, "", "1200.0000"},
    {"DecliningBalanceDisposedDaysAfterALateDecemberStart", DEPRECIATION_DOUBLE_DECLINING, Cy(1200), Cy(0), 3,
     Date(2021, 12, 20), Date(2021, 12, 24), 0, Amounts({"0.0000"}), 0, "", "1200.0000"},
    {"PercentageDisposedDaysAfterALateDecemberStart", DEPRECIATION_PERCENTAGE, Cy(1200), Cy(0), 3,
     Date(2021, 12, 20), Date(2021, 12, 24), 25.0, Amounts({"0.0000"}), 0, "", "1200.0000"},
    // Disposed two days after 10 April: no month either.
    {"DecliningBalanceDisposedInItsInServiceMonth", DEPRECIATION_DOUBLE_DECLINING, Cy(1200), Cy(0), 3,
     Date(2021, 4, 10), Date(2021, 4, 12), 0, Amounts({"0.0000"}), 0, "", "1200.0000"},
    {"StraightLineDisposedInItsInServiceMonth", DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 3,
     Date(2021, 4, 10), Date(2021, 4, 12), 0, Amounts({"0.0000"}), 0, "", "1200.0000"},
    // In service 10 December, disposed 20 December (1 January after the rule): December, one
    // month of each method's first year: 400, 600 (digit 3 of 6), 800 and 25 % of 1200.
    {"StraightLineDisposedAfterOneMonth", DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 3, Date(2021, 12, 10),
     Date(2021, 12, 20), 0, Amounts({"33.3333"}), 1, "2021-12-31", "1166.6667"},
    {"SumOfYearsDisposedAfterOneMonth", DEPRECIATION_SUM_OF_YEARS, Cy(1200), Cy(0), 3, Date(2021, 12, 10),
     Date(2021, 12, 20), 0, Amounts({"50.0000"}), 1, "2021-12-31", "1150.0000"},
    {"DecliningBalanceDisposedAfterOneMonth", DEPRECIATION_DOUBLE_DECLINING, Cy(1200), Cy(0), 3,
     Date(2021, 12, 10), Date(2021, 12, 20), 0, Amounts({"66.6666"}), 1, "2021-12-31", "1133.3334"},
    {"PercentageDisposedAfterOneMonth", DEPRECIATION_PERCENTAGE, Cy(1200), Cy(0), 3, Date(2021, 12, 10),
     Date(2021, 12, 20), 25.0, Amounts({"25.0000"}), 1, "2021-12-31", "1175.0000"},
    // In service 10 April, disposed 10 September: April to August, 5 months of 400 and of 800.
    {"StraightLineDisposedInItsFirstYear", DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 3, Date(2021, 4, 10),
     Date(2021, 9, 10), 0, Amounts({"166.6666"}), 5, "2021-08-31", "1033.3334"},
    {"DecliningBalanceDisposedInItsFirstYear", DEPRECIATION_DOUBLE_DECLINING, Cy(1200), Cy(0), 3,
     Date(2021, 4, 10), Date(2021, 9, 10), 0, Amounts({"333.3333"}), 5, "2021-08-31", "866.6667"},

    // Disposed 20 December 2024 (1 January 2025 after the rule): in service all of 2024.
    {"StraightLineDisposedAfterTheFifteenthOfDecember", DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0), 10,
     Date(2021, 1, 1), Date(2024, 12, 20), 0, Amounts({"100.0000", "100.0000", "100.0000", "100.0000"}), 48,
     "2024-12-31", "600.0000"},
    {"SumOfYearsDisposedAfterTheFifteenthOfDecember", DEPRECIATION_SUM_OF_YEARS, Cy(1000), Cy(0), 10,
     Date(2021, 1, 1), Date(2024, 12, 20), 0, Amounts({"181.8181", "163.6363", "145.4545", "127.2727"}), 48,
     "2024-12-31", "381.8184"},
    {"DecliningBalanceDisposedAfterTheFifteenthOfDecember", DEPRECIATION_DOUBLE_DECLINING, Cy(1000), Cy(0),
     10, Date(2021, 1, 1), Date(2024, 12, 20), 0, Amounts({"200.0000", "160.0000", "128.0000", "102.4000"}),
     48, "2024-12-31", "409.6000"},
    {"PercentageDisposedAfterTheFifteenthOfDecember", DEPRECIATION_PERCENTAGE, Cy(1000), Cy(0), 10,
     Date(2021, 1, 1), Date(2024, 12, 20), 20.0, Amounts({"200.0000", "160.0000", "128.0000", "102.4000"}),
     48, "2024-12-31", "409.6000"},
    // The same in the in-service year: April to December, 9 months of 100, 200 and 200.
    {"StraightLineDisposedAfterTheFifteenthOfItsFirstDecember", DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(0),
     10, Date(2021, 4, 10), Date(2021, 12, 20), 0, Amounts({"75.0000"}), 9, "2021-12-31", "925.0000"},
    {"DecliningBalanceDisposedAfterTheFifteenthOfItsFirstDecember", DEPRECIATION_DOUBLE_DECLINING, Cy(1000),
     Cy(0), 10, Date(2021, 4, 10), Date(2021, 12, 20), 0, Amounts({"150.0000"}), 9, "2021-12-31", "850.0000"},
    {"PercentageDisposedAfterTheFifteenthOfItsFirstDecember", DEPRECIATION_PERCENTAGE, Cy(1000), Cy(0), 10,
     Date(2021, 4, 10), Date(2021, 12, 20), 20.0, Amounts({"150.0000"}), 9, "2021-12-31", "850.0000"},
};
INSTANTIATE_TEST_SUITE_P(Edges, DisposalTable, ::testing::ValuesIn(kDisposalEdges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(Disposal, PeriodsAreFiscalYearsWhenTheFiscalYearStartsInJuly) {
    // Fiscal year from 1 July: in service 1 July 2020 (fiscal 2020), disposed 10 March 2022,
    // which lies in fiscal 2021 (July 2021 to June 2022). The schedule has the two fiscal years
    // 2020 and 2021, the second with the eight months July to February.
    Company(7, CONVENTION_HALF_MONTH);
    struct Case {
        int method;
        std::vector<std::string> amounts;
    } cases[] = {{DEPRECIATION_STRAIGHT_LINE, {"240.0000", "160.0000"}},
                 {DEPRECIATION_SUM_OF_YEARS, {"400.0000", "213.3333"}},
                 {DEPRECIATION_DOUBLE_DECLINING, {"480.0000", "192.0000"}}};
    for (const auto& c : cases) {
        Item(c.method, Cy(1200), Cy(0), 5, Date(2020, 7, 1));
        calc.m_PlacedOutService = Date(2022, 3, 10);
        calc.Compute(false, false);
        EXPECT_EQ(calc.m_DisposalMonths, 8) << c.method;
        EXPECT_EQ(YearlyAmounts(), c.amounts) << c.method;
        EXPECT_EQ(Text(LastYear().EndDate), "2022-06-30") << c.method;
        EXPECT_EQ(calc.m_DisposalAccumDepr, LastYear().AccumulatedDepreciation) << c.method;
    }
    // A disposal on the first day of a fiscal year closes the fiscal year before it.
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1200), Cy(0), 5, Date(2020, 7, 1));
    calc.m_PlacedOutService = Date(2022, 7, 1);
    calc.Compute(false, false);
    EXPECT_EQ(YearlyAmounts(), Amounts({"240.0000", "240.0000"}));
    EXPECT_EQ(Text(LastYear().EndDate), "2022-06-30");
}

TEST_F(Disposal, BusinessUseOutsideOneToHundredIsRefusedByEveryMethod) {
    for (int method = DEPRECIATION_STRAIGHT_LINE; method <= DEPRECIATION_175_DECLINING; ++method) {
        for (long use : {0L, -5L, 101L}) {
            Item(method, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
            calc.m_NewDepPercent = 20.0;
            calc.m_BusinessUsePct = use;
            calc.ResetYearlyTable();
            calc.ResetMonthlyTable();
            calc.Compute(false, false);
            EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::BusinessUseOutOfRange)
                << method << " " << use;
            EXPECT_FALSE(calc.GetLastRefusalText().empty());
            EXPECT_EQ(YearlyCount(), 0) << method;
            EXPECT_EQ(MonthlyCount(), 0) << method;
        }
        Item(method, Cy(1000), Cy(0), 5, Date(2020, 1, 1));
        calc.m_NewDepPercent = 20.0;
        calc.m_BusinessUsePct = 1;
        calc.Compute(false, false);
        EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None) << method;
    }
}
