// Every method under every partial-year convention and every fiscal-year start month, placed
// in service in every month (early and late in the month): the properties that must hold for
// all of them.
#include "tests/support/depreciation/CalcFixture.h"

using namespace deptest;

namespace {

// Runs each depreciation method through combinations of convention, fiscal-year start and dates,
// and checks properties instead of fixed amounts. The table of methods says which ones must end
// exactly at salvage; the loops set up company and item, compute, and hand the result to one
// shared check of the yearly and monthly tables. Two further tests compare conventions with each
// other and end schedules early by a disposal. Company and Item must both be set before Compute,
// and the loops stop at the first failing combination.
struct Sweep {
    int method;
    bool reachesSalvage; // the book value ends exactly at the salvage value
};
// Percentage takes a share of what is left and so leaves a rest: 25 % of 1000 over four years ends
// near 316.41, not at 100. Sum of years may fall short through truncated amounts. The declining
// methods must land on salvage although their rate alone may not get there: 125 % over four years
// is 31.25 % a year and would stop near 223.40.
const Sweep kMethods[] = {{DEPRECIATION_STRAIGHT_LINE, true},    {DEPRECIATION_SUM_OF_YEARS, false},
                          {DEPRECIATION_DOUBLE_DECLINING, true}, {DEPRECIATION_PERCENTAGE, false},
                          {DEPRECIATION_150_DECLINING, true},    {DEPRECIATION_125_DECLINING, true},
                          {DEPRECIATION_175_DECLINING, true}};

class ConventionSweep : public CalcTest {
protected:
    // The expected number of yearly periods: the life, plus one when the adjusted in-service
    // month is not the fiscal-year start.
    long ExpectedYears(int convention, int fs, const COleDateTime& inService, long life) {
        // A copy, because the mid-month rule changes the date it is given and the caller still
        // needs the real in-service date.
        COleDateTime d = inService;
        depreciation::ApplyMidMonthRule(d, convention);
        // Full Year gives whole years only, whatever the month. Half Year adds a period even for
        // an item that starts with the fiscal year, since half a year is left over at the end.
        if (convention == CONVENTION_FULL_YEAR)
            return life;
        if (convention == CONVENTION_HALF_YEAR)
            return life + 1;
        // The month is compared after the rule has run. With a January start, 20 December becomes
        // 1 January and a life of 4 keeps four periods, while 1 December stays in December and
        // needs five.
        return d.GetMonth() == fs ? life : life + 1;
    }

    // The ASSERT macros leave only this method, not the test that called it, so the caller has to
    // look at HasFailure itself. The period count is asserted before the loops because they index
    // the table with it.
    void CheckSchedule(const std::string& where, const Sweep& m, int convention, int fs,
                       const COleDateTime& inService, long life) {
        SCOPED_TRACE(where);
        ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None);
        const COleCurrency cost = calc.m_AmountPaid, salvage = calc.m_SalvageValue;
        const int years = YearlyCount();
        ASSERT_EQ(years, ExpectedYears(convention, fs, inService, life));

        COleCurrency sum;
        for (int i = 0; i < years; ++i) {
            const DepreciationPeriod& p = calc.m_YearlyPeriods[i];
            sum += p.CurrentDepreciation;
            EXPECT_GE(p.CurrentDepreciation, COleCurrency()) << "period " << i;
            EXPECT_GE(p.CarryingValue, salvage) << "period " << i;
            // Each period ends on the day before the fiscal-year start, a year after the last.
            COleDateTime next = p.EndDate + COleDateTimeSpan(1, 0, 0, 0);
            // Looking at the day after the period end avoids month lengths and leap years: for a
            // March start the end may be 28 or 29 February, but the next day is 1 March in both
            // cases.
            EXPECT_EQ(next.GetDay(), 1) << "period " << i;
            EXPECT_EQ(next.GetMonth(), fs) << "period " << i;
            if (i > 0) {
                EXPECT_EQ(p.EndDate.GetYear(), calc.m_YearlyPeriods[i - 1].EndDate.GetYear() + 1);
            }
        }
        // An upper bound and not an equality, as truncated amounts may add up to less and the
        // percentage method leaves a rest.
        EXPECT_LE(sum, cost - salvage);
        if (m.reachesSalvage) {
            EXPECT_EQ(LastYear().CarryingValue, salvage);
        }
        // The in-service date lies in the first period.
        EXPECT_FALSE(depreciation::DateAfter(inService, calc.m_YearlyPeriods[0].EndDate)) << Text(inService);

        // Monthly: twelve months a year of life, consecutive month ends, never below salvage.
        const int months = MonthlyCount();
        // A partial first year and a partial last year together make one whole year. A life of 4
        // therefore has 48 months even when it is spread over five yearly periods.
        EXPECT_EQ(months, life * 12);
        COleCurrency monthSum;
        for (int k = 0; k < months; ++k) {
            const DepreciationPeriod& p = calc.m_MonthlyPeriods[k];
            monthSum += p.CurrentDepreciation;
            // The accumulated value must equal the running sum exactly, with no tolerance, so it
            // has to be built from the same truncated monthly amounts that are stored.
            EXPECT_EQ(p.AccumulatedDepreciation, monthSum) << "month " << k;
            EXPECT_GE(p.CarryingValue, salvage) << "month " << k;
            COleDateTime next = p.EndDate + COleDateTimeSpan(1, 0, 0, 0);
            EXPECT_EQ(next.GetDay(), 1) << "month " << k;
            if (k > 0) {
                COleDateTime expected = calc.m_MonthlyPeriods[k - 1].EndDate;
                // Moves the date in place from one month end to the next, such as 31 January to 28
                // February to 31 March. Keeping the day number instead would give 28 March.
                depreciation::LastDayOfNextMonth(expected);
                EXPECT_EQ(Text(p.EndDate), Text(expected)) << "month " << k;
            }
        }
        // Months are truncated to four decimals, so their total may stay slightly below that of
        // the years but must not exceed it. Only straight line has to reach salvage in its last
        // month as well.
        EXPECT_LE(monthSum, sum);
        if (m.method == DEPRECIATION_STRAIGHT_LINE) {
            EXPECT_EQ(LastMonth().CarryingValue, salvage);
        }
    }
};

TEST_F(ConventionSweep, EveryMethodConventionAndFiscalStart) {
    for (const Sweep& m : kMethods)
        for (int convention = CONVENTION_FULL_YEAR; convention <= CONVENTION_ACTUAL_DAYS; ++convention)
            for (int fs = 1; fs <= 12; ++fs)
                for (int month = 1; month <= 12; ++month)
                    for (int day : {1, 20})
                        for (long life : {1L, 4L}) {
                            Company(fs, convention);
                            const COleDateTime inService = Date(2021, month, day);
                            Item(m.method, Cy(1000), Cy(100), life, inService);
                            calc.m_NewDepPercent = 25.0;
                            calc.Compute(false, false);
                            const std::string where = "method " + std::to_string(m.method) + " convention " +
                                                      std::to_string(convention) + " fs " +
                                                      std::to_string(fs) + " in service " + Text(inService) +
                                                      " life " + std::to_string(life);
                            CheckSchedule(where, m, convention, fs, inService, life);
                            // Stops after the first bad combination, which the trace text names;
                            // otherwise one defect would be reported for a great many
                            // combinations.
                            if (HasFailure())
                                return;
                        }
}

// In service on 20 May, a count of days would give a different share of the first year. The item
// is left unchanged between the two runs, so the convention is the only difference.
TEST_F(ConventionSweep, ActualDaysComputesAsHalfMonth) {
    for (const Sweep& m : kMethods)
        for (int fs = 1; fs <= 12; ++fs) {
            Item(m.method, Cy(1000), Cy(100), 3, Date(2021, 5, 20));
            calc.m_NewDepPercent = 25.0;
            Company(fs, CONVENTION_HALF_MONTH);
            calc.Compute(false, false);
            // Kept as a copy, because the second Compute overwrites the tables.
            const auto halfMonth = YearlyAmounts();
            Company(fs, CONVENTION_ACTUAL_DAYS);
            calc.Compute(false, false);
            EXPECT_EQ(YearlyAmounts(), halfMonth) << "method " << m.method << " fs " << fs;
        }
}

TEST_F(ConventionSweep, DisposalEndsEveryScheduleInItsYear) {
    for (const Sweep& m : kMethods)
        for (int convention = CONVENTION_FULL_YEAR; convention <= CONVENTION_ACTUAL_DAYS; ++convention)
            for (int fs = 1; fs <= 12; ++fs)
                for (int month = 1; month <= 12; ++month) {
                    Company(fs, convention);
                    // Six years from March 2021 run well past 2023, so each disposal falls within
                    // the life and really cuts the schedule short. Day 10 comes before the middle
                    // of the month, so the mid-month rule does not move the disposal into the next
                    // month.
                    Item(m.method, Cy(1000), Cy(100), 6, Date(2021, 3, 10));
                    calc.m_NewDepPercent = 25.0;
                    calc.m_PlacedOutService = Date(2023, month, 10);
                    calc.Compute(false, false);
                    SCOPED_TRACE("method " + std::to_string(m.method) + " convention " +
                                 std::to_string(convention) + " fs " + std::to_string(fs) +
                                 " disposal month " + std::to_string(month));
                    ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None);
                    ASSERT_GE(YearlyCount(), 1);
                    // Counted in calendar years from the adjusted in-service date (at the
                    // earliest 1 July 2020 under Full Year) to the disposal year.
                    EXPECT_LE(YearlyCount(), 4);
                    EXPECT_EQ(calc.m_DisposalAccumDepr, LastYear().AccumulatedDepreciation);
                    EXPECT_EQ(calc.m_DisposalBV, LastYear().CarryingValue);
                    // No sale price is set, so the whole remaining book value is a loss.
                    EXPECT_EQ(calc.m_DisposalGainLoss, -LastYear().CarryingValue);
                    EXPECT_LE(LastYear().AccumulatedDepreciation, Cy(900));
                    EXPECT_GE(calc.m_DisposalMonths, 0);
                    // Twelve months would be a complete period, so the count for the disposal year
                    // stops at 11.
                    EXPECT_LE(calc.m_DisposalMonths, 11);
                    EXPECT_LE(MonthlyCount(), 3 * 12);
                    if (HasFailure())
                        return;
                }
}

} // namespace
