// The date and money routines every schedule is built from.
#include "tests/support/depreciation/CalcFixture.h"

using namespace deptest;
using depreciation::ApplyMidMonthRule;
using depreciation::LastDayOfNextMonth;
using depreciation::MulDiv64;

// The rule turns on the day: the 15th stays, while the 16th or later becomes the first of the next
// month, which may fall in the next year. Full Month is exempt, so 20 December stays put.
TEST(MidMonthRule, MovesLateDaysToTheNextMonthUnlessFullMonth) {
    struct Case {
        COleDateTime in;
        int convention;
        COleDateTime out;
    } cases[] = {
        {Date(2021, 12, 20), CONVENTION_HALF_MONTH, Date(2022, 1, 1)},
        {Date(2021, 12, 15), CONVENTION_HALF_MONTH, Date(2021, 12, 15)},
        {Date(2021, 12, 16), CONVENTION_FULL_YEAR, Date(2022, 1, 1)},
        {Date(2021, 5, 31), CONVENTION_ACTUAL_DAYS, Date(2021, 6, 1)},
        {Date(2021, 12, 20), CONVENTION_FULL_MONTH, Date(2021, 12, 20)},
    };
    for (const auto& c : cases) {
        // The routine changes its argument in place, so it gets a copy and c.in remains for the
        // failure text.
        COleDateTime d = c.in;
        ApplyMidMonthRule(d, c.convention);
        EXPECT_EQ(Text(d), Text(c.out)) << Text(c.in) << " convention " << c.convention;
    }
}

TEST(MidMonthRule, DropsTheTimeOfDay) {
    COleDateTime d(2021, 3, 10, 14, 30, 0);
    ApplyMidMonthRule(d, CONVENTION_FULL_MONTH);
    // The raw value is compared because 14:30 would remain as a fraction of about 0.604 of a day,
    // which a date-only text would not show.
    EXPECT_EQ(d.m_dt, Date(2021, 3, 10).m_dt);
}

// The cases cover a shorter month, a leap February, a longer month and the step into a new year.
TEST(LastDayOfNextMonth, LandsOnTheLastDayOfTheFollowingMonth) {
    struct Case {
        COleDateTime in, out;
    } cases[] = {
        {Date(2021, 1, 31), Date(2021, 2, 28)},   {Date(2024, 1, 31), Date(2024, 2, 29)},
        {Date(2021, 11, 30), Date(2021, 12, 31)}, {Date(2021, 12, 31), Date(2022, 1, 31)},
        {Date(2021, 3, 31), Date(2021, 4, 30)},
    };
    for (const auto& c : cases) {
        COleDateTime d = c.in;
        LastDayOfNextMonth(d);
        EXPECT_EQ(Text(d), Text(c.out)) << Text(c.in);
    }
}

TEST(MulDiv64, KeepsTheFullProductAndTruncatesTowardZero) {
    // The product is 4.5e20, far above the 64-bit limit of about 9.2e18, so the division must work
    // on a wider intermediate value.
    EXPECT_EQ(MulDiv64(INT64_C(9000000000000000000), 50, 100), INT64_C(4500000000000000000));
    EXPECT_EQ(MulDiv64(7, 1, 2), 3);
    // -3.5 becomes -3, where rounding down would give -4.
    EXPECT_EQ(MulDiv64(-7, 1, 2), -3);
    EXPECT_EQ(MulDiv64(7, -1, -2), 3);
}

TEST(CurrencyArithmetic, TruncatesEveryStepLeftToRight) {
    // x * 9 / 12 truncates once at the end; x / 12 * 9 truncates after the division.
    const COleCurrency x = COleCurrency::FromRaw(1000001);
    // 9000009 / 12 is 750000.75, cut to 750000; dividing first gives 83333 and then 749997, three
    // raw units less. Reordering a formula therefore changes its result.
    EXPECT_EQ((x * 9 / 12).m_cur, 750000);
    EXPECT_EQ((x / 12 * 9).m_cur, 83333 * 9);
}

class FiscalYearTest : public CalcTest {};

TEST_F(FiscalYearTest, FiscalYearIsTheCalendarYearInWhichItBegins) {
    Company(7, CONVENTION_HALF_MONTH);
    COleDateTime march = Date(2021, 3, 10), august = Date(2021, 8, 10);
    // With a year starting in July, March 2021 still belongs to the one begun in July 2020.
    EXPECT_EQ(calc.GetFiscalYearOfDate(march), 2020);
    EXPECT_EQ(calc.GetFiscalYearOfDate(august), 2021);
    EXPECT_EQ(Text(march), "2021-03-10") << "Half Month leaves the date alone";
}

// Full Year moves the date to the first day of its fiscal year and Half Year to six months after
// that day, even if this is earlier than the date given. For a December start, 5 January 2021 lies
// in fiscal 2020, whose middle is 1 June 2021.
TEST_F(FiscalYearTest, FullAndHalfYearMoveTheDate) {
    struct Case {
        int fs, convention;
        COleDateTime in, out;
        int fiscalYear;
    } cases[] = {
        {1, CONVENTION_FULL_YEAR, Date(2021, 5, 10), Date(2021, 1, 1), 2021},
        {7, CONVENTION_FULL_YEAR, Date(2021, 3, 3), Date(2020, 7, 1), 2020},
        {1, CONVENTION_HALF_YEAR, Date(2020, 3, 3), Date(2020, 7, 1), 2020},
        {7, CONVENTION_HALF_YEAR, Date(2021, 3, 3), Date(2021, 1, 1), 2020},
        {4, CONVENTION_HALF_YEAR, Date(2021, 4, 1), Date(2021, 10, 1), 2021},
        {12, CONVENTION_HALF_YEAR, Date(2021, 1, 5), Date(2021, 6, 1), 2020},
        {3, CONVENTION_FULL_MONTH, Date(2021, 2, 28), Date(2021, 2, 28), 2020},
    };
    for (const auto& c : cases) {
        Company(c.fs, c.convention);
        COleDateTime d = c.in;
        // This call also rewrites d, so the date check has to come after it.
        EXPECT_EQ(calc.GetFiscalYearOfDate(d), c.fiscalYear) << Text(c.in) << " fs " << c.fs;
        EXPECT_EQ(Text(d), Text(c.out)) << Text(c.in) << " fs " << c.fs << " convention " << c.convention;
    }
}
