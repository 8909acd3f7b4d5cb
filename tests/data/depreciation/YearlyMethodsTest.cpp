// Yearly schedules of every method: tables of cases small enough to check by hand, and
// cross-checks against the textbook formulas computed here in plain integer arithmetic.
#include "tests/support/depreciation/CalcFixture.h"

#include <numeric>

using namespace deptest;

namespace {

struct YearlyCase {
    const char* name;
    int method;
    int fiscalStart;
    int convention;
    COleCurrency cost, salvage;
    long life;
    COleDateTime inService;
    std::vector<std::string> amounts; // "225.0000" ...
    const char* firstEnd;             // end date of the first period
    double percent = 0;               // Percentage method only
    long businessUse = 100;
};

void PrintTo(const YearlyCase& c, std::ostream* os) {
    *os << c.name;
}

class YearlyTable : public CalcTest, public ::testing::WithParamInterface<YearlyCase> {};

TEST_P(YearlyTable, GivesTheHandComputedAmounts) {
    const YearlyCase& c = GetParam();
    Company(c.fiscalStart, c.convention);
    Item(c.method, c.cost, c.salvage, c.life, c.inService);
    calc.m_NewDepPercent = c.percent;
    calc.m_BusinessUsePct = c.businessUse;
    calc.Compute(false, false);
    ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None);
    EXPECT_EQ(YearlyAmounts(), c.amounts);
    EXPECT_EQ(Text(calc.m_YearlyPeriods[0].EndDate), c.firstEnd);
    // Running sums and book values follow the amounts.
    COleCurrency sum;
    for (int i = 0; i < YearlyCount(); ++i) {
        const DepreciationPeriod& p = calc.m_YearlyPeriods[i];
        sum += p.CurrentDepreciation;
        EXPECT_EQ(p.AccumulatedDepreciation, sum) << i;
        EXPECT_EQ(p.CarryingValue, c.cost - sum) << i;
        EXPECT_FALSE(p.Monthly);
    }
}

// Cost 1000, salvage 100, life 3, in service 10 April 2021 in a January fiscal year: a first
// year of 9 months (offset 3), two full years and the 3 months left.
const YearlyCase kStraightLine[] = {
    {"PartialFirstYear", DEPRECIATION_STRAIGHT_LINE, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(100), 3,
     Date(2021, 4, 10), Amounts({"225.0000", "300.0000", "300.0000", "75.0000"}), "2021-12-31"},
    {"RemainderInLastYear", DEPRECIATION_STRAIGHT_LINE, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(0), 3,
     Date(2021, 1, 1), Amounts({"333.3333", "333.3333", "333.3334"}), "2021-12-31"},
    {"OneYear", DEPRECIATION_STRAIGHT_LINE, 1, CONVENTION_HALF_MONTH, Cy(1200), Cy(0), 1, Date(2021, 1, 1),
     Amounts({"1200.0000"}), "2021-12-31"},
    // July fiscal year, in service 5 October 2021: offset 3, first 500 * 9 / 12.
    {"JulyFiscalYear", DEPRECIATION_STRAIGHT_LINE, 7, CONVENTION_HALF_MONTH, Cy(1000), Cy(0), 2,
     Date(2021, 10, 5), Amounts({"375.0000", "500.0000", "125.0000"}), "2022-06-30"},
    // Full Year moves the date to 1 January: three whole years.
    {"FullYear", DEPRECIATION_STRAIGHT_LINE, 1, CONVENTION_FULL_YEAR, Cy(1000), Cy(100), 3, Date(2021, 4, 10),
     Amounts({"300.0000", "300.0000", "300.0000"}), "2021-12-31"},
    // Half Year moves 3 March 2020 to 1 July 2020: half years first and last.
    {"HalfYear", DEPRECIATION_STRAIGHT_LINE, 1, CONVENTION_HALF_YEAR, Cy(1000), Cy(0), 5, Date(2020, 3, 3),
     Amounts({"100.0000", "200.0000", "200.0000", "200.0000", "200.0000", "100.0000"}), "2020-12-31"},
    // Half Month: 20 April counts from May (offset 4); Full Month keeps April (offset 3).
    {"HalfMonthLateDay", DEPRECIATION_STRAIGHT_LINE, 1, CONVENTION_HALF_MONTH, Cy(1200), Cy(0), 1,
     Date(2021, 4, 20), Amounts({"800.0000", "400.0000"}), "2021-12-31"},
    {"FullMonthLateDay", DEPRECIATION_STRAIGHT_LINE, 1, CONVENTION_FULL_MONTH, Cy(1200), Cy(0), 1,
     Date(2021, 4, 20), Amounts({"900.0000", "300.0000"}), "2021-12-31"},
};
INSTANTIATE_TEST_SUITE_P(StraightLine, YearlyTable, ::testing::ValuesIn(kStraightLine),
                         [](const auto& info) { return std::string(info.param.name); });

// Sum of the years' digits: with base 900 and digits 3+2+1 = 6 the asset years are 450, 300
// and 150; a first period of 9 months takes 9/12 of each asset year and 3/12 of the one before.
const YearlyCase kSumOfYears[] = {
    {"WholeYears", DEPRECIATION_SUM_OF_YEARS, 1, CONVENTION_HALF_MONTH, Cy(1500), Cy(0), 5, Date(2021, 1, 1),
     Amounts({"500.0000", "400.0000", "300.0000", "200.0000", "100.0000"}), "2021-12-31"},
    {"HalfYearOffset", DEPRECIATION_SUM_OF_YEARS, 1, CONVENTION_HALF_MONTH, Cy(1500), Cy(0), 5,
     Date(2021, 7, 1), Amounts({"250.0000", "450.0000", "350.0000", "250.0000", "150.0000", "50.0000"}),
     "2021-12-31"},
    {"NineMonthFirstYear", DEPRECIATION_SUM_OF_YEARS, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(100), 3,
     Date(2021, 4, 10), Amounts({"337.5000", "337.5000", "187.5000", "37.5000"}), "2021-12-31"},
};
INSTANTIATE_TEST_SUITE_P(SumOfYears, YearlyTable, ::testing::ValuesIn(kSumOfYears),
                         [](const auto& info) { return std::string(info.param.name); });

// Declining balance: the first year is cost / life * factor, each later year the book value /
// life * factor, the last year whatever is left above the salvage value.
const YearlyCase kDecliningBalance[] = {
    {"Double", DEPRECIATION_DOUBLE_DECLINING, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(100), 5,
     Date(2021, 1, 1), Amounts({"400.0000", "240.0000", "144.0000", "86.4000", "29.6000"}), "2021-12-31"},
    {"OneAndAHalf", DEPRECIATION_150_DECLINING, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(0), 5,
     Date(2021, 1, 1), Amounts({"300.0000", "210.0000", "147.0000", "102.9000", "240.1000"}), "2021-12-31"},
    // 125 %: 687.5 / 4 * 5 / 4 = 214.84375, truncated to 214.8437; then 472.6563 / 4 = 118.1640
    // (truncated) * 5 / 4 = 147.7050.
    {"OneAndAQuarter", DEPRECIATION_125_DECLINING, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(0), 4,
     Date(2021, 1, 1), Amounts({"312.5000", "214.8437", "147.7050", "324.9513"}), "2021-12-31"},
    {"OneAndThreeQuarters", DEPRECIATION_175_DECLINING, 1, CONVENTION_HALF_MONTH, Cy(800), Cy(0), 4,
     Date(2021, 1, 1), Amounts({"350.0000", "196.8750", "110.7421", "142.3829"}), "2021-12-31"},
    // The salvage floor: 1000 less 400 less 240 would fall below 400, so the second year takes
    // 200 and the rest nothing.
    {"SalvageFloor", DEPRECIATION_DOUBLE_DECLINING, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(400), 5,
     Date(2021, 1, 1), Amounts({"400.0000", "200.0000", "0.0000", "0.0000", "0.0000"}), "2021-12-31"},
    // A one-year life at double rate would take twice the cost in the first year; it stops at
    // the salvage value.
    {"OneYearLife", DEPRECIATION_DOUBLE_DECLINING, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(100), 1,
     Date(2021, 1, 1), Amounts({"900.0000"}), "2021-12-31"},
};
INSTANTIATE_TEST_SUITE_P(DecliningBalance, YearlyTable, ::testing::ValuesIn(kDecliningBalance),
                         [](const auto& info) { return std::string(info.param.name); });

// Percentage: the first year is the rate of the business share of cost less salvage, later
// years the rate of the book value above salvage.
const YearlyCase kPercentage[] = {
    {"TwentyPercent", DEPRECIATION_PERCENTAGE, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(0), 3, Date(2021, 1, 1),
     Amounts({"200.0000", "160.0000", "128.0000"}), "2021-12-31", 20.0},
    {"HalfBusinessUse", DEPRECIATION_PERCENTAGE, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(0), 3,
     Date(2021, 1, 1), Amounts({"100.0000", "180.0000", "144.0000"}), "2021-12-31", 20.0, 50},
    // Offset 3: first 180 * 9 / 12; the last period takes 3/12 of its year.
    {"PartialFirstYear", DEPRECIATION_PERCENTAGE, 1, CONVENTION_HALF_MONTH, Cy(1000), Cy(100), 3,
     Date(2021, 4, 10), Amounts({"135.0000", "153.0000", "122.4000", "24.4800"}), "2021-12-31", 20.0},
};
INSTANTIATE_TEST_SUITE_P(Percentage, YearlyTable, ::testing::ValuesIn(kPercentage),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cross-checks against the textbook formulas, in ten-thousandths ----

std::vector<int64_t> RawAmounts(const CDepreciationCalc& calc, int count) {
    std::vector<int64_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(calc.m_YearlyPeriods[i].CurrentDepreciation.m_cur);
    return out;
}

class CrossCheck : public CalcTest {
protected:
    // Costs and salvage values chosen to leave truncation remainders.
    static constexpr int64_t kCosts[] = {10000000, 12345678, 99999999, 5000001};
    static constexpr int64_t kSalvage[] = {0, 1000000, 3333};
};

TEST_F(CrossCheck, StraightLineIsCostLessSalvageOverLife) {
    for (int64_t cost : kCosts)
        for (int64_t salvage : kSalvage)
            for (long life = 1; life <= 12; ++life) {
                Item(DEPRECIATION_STRAIGHT_LINE, COleCurrency::FromRaw(cost), COleCurrency::FromRaw(salvage),
                     life, Date(2020, 1, 1));
                calc.Compute(false, false);
                ASSERT_EQ(YearlyCount(), life);
                const int64_t annual = (cost - salvage) / life;
                std::vector<int64_t> expected(life, annual);
                expected.back() = (cost - salvage) - annual * (life - 1);
                EXPECT_EQ(RawAmounts(calc, life), expected) << cost << " " << salvage << " " << life;
            }
}

TEST_F(CrossCheck, SumOfYearsIsBaseTimesRemainingLifeOverDigitSum) {
    for (int64_t cost : kCosts)
        for (int64_t salvage : kSalvage)
            for (long life = 1; life <= 12; ++life) {
                Item(DEPRECIATION_SUM_OF_YEARS, COleCurrency::FromRaw(cost), COleCurrency::FromRaw(salvage),
                     life, Date(2020, 1, 1));
                calc.Compute(false, false);
                ASSERT_EQ(YearlyCount(), life);
                std::vector<int64_t> expected;
                for (long year = 1; year <= life; ++year)
                    expected.push_back((cost - salvage) * (life - year + 1) * 2 / (life * (life + 1)));
                EXPECT_EQ(RawAmounts(calc, life), expected) << cost << " " << salvage << " " << life;
                const int64_t total = std::accumulate(expected.begin(), expected.end(), int64_t{0});
                EXPECT_LE(cost - salvage - total, life) << "only truncation remainders stay undepreciated";
            }
}

TEST_F(CrossCheck, DecliningBalanceIsBookValueTimesRateUntilTheLastYear) {
    struct Factor {
        int method, num, den;
    } factors[] = {{DEPRECIATION_DOUBLE_DECLINING, 2, 1},
                   {DEPRECIATION_150_DECLINING, 3, 2},
                   {DEPRECIATION_125_DECLINING, 5, 4},
                   {DEPRECIATION_175_DECLINING, 7, 4}};
    for (const Factor& f : factors)
        for (int64_t cost : kCosts)
            for (int64_t salvage : kSalvage)
                for (long life = 2; life <= 12; ++life) {
                    Item(f.method, COleCurrency::FromRaw(cost), COleCurrency::FromRaw(salvage), life,
                         Date(2020, 1, 1));
                    calc.Compute(false, false);
                    ASSERT_EQ(YearlyCount(), life);
                    // book * rate, truncated after the division by the life and after the factor,
                    // never below the salvage value; the last year takes the rest.
                    std::vector<int64_t> expected;
                    int64_t book = cost;
                    for (long year = 1; year < life; ++year) {
                        int64_t amount = book / life * f.num / f.den;
                        if (book - amount < salvage)
                            amount = std::max<int64_t>(0, book - salvage);
                        expected.push_back(amount);
                        book -= amount;
                    }
                    expected.push_back(std::max<int64_t>(0, book - salvage));
                    EXPECT_EQ(RawAmounts(calc, life), expected)
                        << f.num << "/" << f.den << " " << cost << " " << salvage << " " << life;
                    EXPECT_EQ(LastYear().CarryingValue.m_cur, salvage);
                }
}

TEST_F(CrossCheck, PercentageIsTheRateOfTheBookValueAboveSalvage) {
    for (double rate : {10.0, 20.0, 33.0, 12.5})
        for (int64_t cost : kCosts)
            for (int64_t salvage : kSalvage)
                for (long life = 1; life <= 8; ++life) {
                    Item(DEPRECIATION_PERCENTAGE, COleCurrency::FromRaw(cost), COleCurrency::FromRaw(salvage),
                         life, Date(2020, 1, 1));
                    calc.m_NewDepPercent = rate;
                    calc.Compute(false, false);
                    ASSERT_EQ(YearlyCount(), life);
                    const int64_t hundredths = static_cast<int64_t>(rate * 100);
                    std::vector<int64_t> expected;
                    int64_t book = cost;
                    // The first year in floating point, converted to currency by the platform.
                    const int64_t first =
                        COleCurrency::FromDouble(rate / 100.0 * ((cost - salvage) / 10000.0)).m_cur;
                    expected.push_back(first);
                    book -= first;
                    for (long year = 2; year <= life; ++year) {
                        const int64_t amount = (book - salvage) * hundredths / 10000;
                        expected.push_back(amount);
                        book -= amount;
                    }
                    EXPECT_EQ(RawAmounts(calc, life), expected)
                        << rate << " " << cost << " " << salvage << " " << life;
                    EXPECT_GT(LastYear().CarryingValue.m_cur, salvage) << "never reaches the salvage value";
                }
}

} // namespace
