// Refusals: inputs that make no schedule, and lives longer than the fixed tables hold. A
// refused computation leaves the earlier result untouched.
#include "tests/support/depreciation/CalcFixture.h"

#include "platform/dao/DaoConstants.h"

#include <cmath>

using namespace deptest;

// Drives the calculator with inputs it must refuse and with inputs at the very edge of what it
// accepts. Where a refusal must leave the tables alone, a known schedule is computed first, then
// the inputs are spoiled, Compute runs again, and both the refusal reason and the old amounts are
// checked. The loops reuse one calc object, so each round has to set its inputs afresh through
// Item before it computes. Limits are approached from both sides: lives of 100 and 101 years,
// rates of 100 and 100.01, business use of 0 and 1.
class Bounds : public CalcTest {
protected:
    // Computes a small schedule first so that a refusal can be seen to leave it alone.
    void ComputeKnownSchedule() {
        // The depreciable 900 over three years is 300 a year. In service on 10 April, 2021 takes
        // nine months (225) and 2024 the remaining three (75), so three years of life fill four
        // yearly periods and 36 months.
        Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
        calc.Compute(false, false);
        ASSERT_EQ(YearlyCount(), 4);
    }
    // Compares the amounts as well as the counts, because a refused run that had overwritten the
    // tables with another four-period schedule would pass a check of the counts alone.
    void ExpectKnownScheduleKept() {
        EXPECT_EQ(YearlyAmounts(), Amounts({"225.0000", "300.0000", "300.0000", "75.0000"}));
        EXPECT_EQ(MonthlyCount(), 36);
    }
};

TEST_F(Bounds, InputsThatMakeNoScheduleAreRefusedSilently) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. Each one spoils
        // a single aspect of inputs that are otherwise complete, which ties the refusal to that
        // aspect.
        void (*spoil)(CDepreciationCalc&);
    } cases[] = {
        {"no in-service date", [](CDepreciationCalc& c) { c.m_PlacedIntoService = COleDateTime::Null(); }},
        {"invalid in-service date",
         [](CDepreciationCalc& c) { c.m_PlacedIntoService.SetStatus(COleDateTime::invalid); }},
        {"disposed before in service", [](CDepreciationCalc& c) { c.m_PlacedOutService = Date(2020, 1, 1); }},
        {"null salvage", [](CDepreciationCalc& c) { c.m_SalvageValue = COleCurrency::Null(); }},
        {"life 0", [](CDepreciationCalc& c) { c.m_LifeInYears = 0; }},
        {"negative life", [](CDepreciationCalc& c) { c.m_LifeInYears = -3; }},
        {"invalid cost", [](CDepreciationCalc& c) { c.m_AmountPaid.SetStatus(COleCurrency::invalid); }},
        {"cost equal to salvage", [](CDepreciationCalc& c) { c.m_AmountPaid = c.m_SalvageValue; }},
        {"cost below salvage", [](CDepreciationCalc& c) { c.m_AmountPaid = Cy(50); }},
        {"prior covering more than the life",
         [](CDepreciationCalc& c) {
             // The prior settings work as a group: the flag switches them on, and an offset of 9
             // lies well past the three-year life of the known item.
             c.m_UsePrior = true;
             c.m_PriorEndingOffset = 9;
             c.m_PriorDepreciation = Cy(100);
         }},
    };
    for (const auto& c : cases)
        for (int method = 1; method <= 7; ++method) {
            // Runs in every round, since the previous one left its spoiled input behind. Item has
            // to clear settings such as the disposal date and the prior flag, or the next known
            // schedule would not come out at four periods.
            ComputeKnownSchedule();
            calc.m_DepMethod = method;
            c.spoil(calc);
            calc.Compute(false, false);
            EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::MissingInputs)
                << c.name << " " << method;
            // An empty text is what makes this refusal silent: the reason can be queried, but
            // there is no message to show. A life that is too long, by contrast, comes with a
            // text.
            EXPECT_EQ(calc.GetLastRefusalText(), "") << c.name;
            calc.m_DepMethod = DEPRECIATION_STRAIGHT_LINE;
            ExpectKnownScheduleKept();
        }
}

TEST_F(Bounds, UnknownMethodComputesNothing) {
    // 0 and 8 are the direct neighbours of the valid methods 1 to 7, and -1 covers a negative
    // number.
    for (long method : {0L, 8L, -1L}) {
        ComputeKnownSchedule();
        calc.m_DepMethod = method;
        calc.Compute(false, false);
        EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::NoMethod);
        ExpectKnownScheduleKept();
    }
}

TEST_F(Bounds, TheLongestLivesThatFitTheTables) {
    // 100 whole fiscal years fill both tables exactly; 99 years with a partial first year too.
    for (int method = 1; method <= 7; ++method) {
        Item(method, Cy(100000), Cy(0), 100, Date(2000, 1, 1));
        calc.m_NewDepPercent = 5.0;
        calc.Compute(false, false);
        ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None) << method;
        EXPECT_EQ(YearlyCount(), 100) << method;
        EXPECT_EQ(MonthlyCount(), 1200) << method;
        EXPECT_EQ(Text(LastYear().EndDate), "2099-12-31");

        // From 1 June 2000 the first period has 7 months, 98 whole years follow and 2099 takes the
        // last 5. That makes 100 yearly periods but only 99 * 12 = 1188 months.
        Item(method, Cy(100000), Cy(0), 99, Date(2000, 6, 1));
        calc.Compute(false, false);
        ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None) << method;
        EXPECT_EQ(YearlyCount(), 100) << method;
        EXPECT_EQ(MonthlyCount(), 99 * 12) << method;
    }
}

// The number of yearly periods decides, not the life alone: 100 years from 1 June need only 1200
// months but 101 yearly periods. For the largest 32-bit life, twelve times the value no longer
// fits a 32-bit long, so the limit must take effect before months are counted that way.
TEST_F(Bounds, LongerLivesAreRefusedWithAMessage) {
    struct Case {
        long life;
        COleDateTime inService;
    } cases[] = {
        {100, Date(2000, 6, 1)}, // 101 periods with the partial first year
        {101, Date(2000, 1, 1)},
        {1000, Date(2000, 1, 1)},
        {2147483647L, Date(2000, 1, 1)},
    };
    for (const auto& c : cases)
        for (int method = 1; method <= 7; ++method) {
            ComputeKnownSchedule();
            // Replaces the inputs only. The known schedule stays in the tables, where a refused
            // Compute must leave it.
            Item(method, Cy(100000), Cy(0), c.life, c.inService);
            calc.m_NewDepPercent = 5.0;
            calc.Compute(false, false);
            EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::LifeTooLong)
                << c.life << " " << method;
            EXPECT_TRUE(calc.GetLastRefusalText().Contains("too long")) << calc.GetLastRefusalText();
            // Nothing was written over the earlier schedule.
            EXPECT_EQ(Text(calc.m_YearlyPeriods[0].CurrentDepreciation), "225.0000");
            EXPECT_EQ(MonthlyCount(), 36);
        }
}

TEST_F(Bounds, DisposalFarBeyondTheTablesKeepsTheScheduleOfTheLife) {
    // A disposal 150 years after a five-year life ends nothing: every method keeps its five
    // periods, and the disposal values are those of the last one.
    for (int method = 1; method <= 7; ++method) {
        Item(method, Cy(1000), Cy(0), 5, Date(2000, 1, 1));
        calc.m_NewDepPercent = 20.0;
        calc.m_PlacedOutService = Date(2150, 6, 1);
        calc.Compute(false, false);
        ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None) << method;
        EXPECT_EQ(YearlyCount(), 5) << method;
        EXPECT_EQ(MonthlyCount(), 60) << method;
        // With a zero salvage, straight line ends at 0, while 20 % of the book value leaves 327.68
        // after five years. The comparison is therefore with the last period and not with a fixed
        // amount.
        EXPECT_EQ(calc.m_DisposalBV, LastYear().CarryingValue) << method;
        EXPECT_GE(calc.m_DisposalBV, COleCurrency()) << method;
    }
}

TEST_F(Bounds, PercentageWithoutLifeStopsAtTheTable) {
    // 10 % of the book value never reaches zero within 100 years; the schedule is capped.
    Item(DEPRECIATION_PERCENTAGE, Cy(1000000), Cy(0), 0, Date(2000, 1, 1));
    calc.m_NewDepPercent = 10.0;
    // The second argument lets the percentage method run without a life. After 100 years at 10 %
    // about 26.56 of the 1000000 is still left, so only the table size ends the schedule.
    calc.Compute(false, true);
    EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None);
    // Compute writes the life it used back into the item, which is why the field has to be set to
    // 0 again before the last check.
    EXPECT_EQ(calc.m_LifeInYears, 100);
    EXPECT_EQ(YearlyCount(), 100);
    EXPECT_EQ(Text(calc.m_YearlyPeriods[0].CurrentDepreciation), "100000.0000");
    EXPECT_EQ(Text(calc.m_YearlyPeriods[1].CurrentDepreciation), "90000.0000");
    // Without the flag a life of 0 computes nothing.
    calc.m_LifeInYears = 0;
    calc.Compute(false, false);
    EXPECT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::MissingInputs);
}

TEST_F(Bounds, HasDepreciationDataNeedsEveryInput) {
    Item(DEPRECIATION_STRAIGHT_LINE, Cy(1000), Cy(100), 3, Date(2021, 4, 10));
    EXPECT_TRUE(calc.HasDepreciationData());
    calc.m_BusinessUsePct = 0;
    EXPECT_FALSE(calc.HasDepreciationData());
    calc.m_BusinessUsePct = 101;
    EXPECT_FALSE(calc.HasDepreciationData());
    // Back to a valid value, so that the null salvage is the only reason left for the next answer.
    // Null is not zero here: a salvage of Cy(0) is an ordinary input in the other tests.
    calc.m_BusinessUsePct = 100;
    calc.m_SalvageValue = COleCurrency::Null();
    EXPECT_FALSE(calc.HasDepreciationData());
}

// NaN needs its own case because every ordered comparison with it is false, so a test for below 0
// or above 100 would let it through. The rates of 1.0e300 are far beyond what a currency amount
// can hold. The pseudo-null is the number DAO field exchange uses for a Null long, and it must be
// refused like any other value above 100.
TEST_F(Bounds, PercentageRatesAndBusinessUseOutsideTheirRangesAreRefusedWithAMessage) {
    struct Case {
        double rate;
        long businessUse;
        CDepreciationCalc::Refusal refusal;
        const char* textPart;
    } cases[] = {
        {-1.0, 100, CDepreciationCalc::Refusal::RateOutOfRange, "rate"},
        {-0.01, 100, CDepreciationCalc::Refusal::RateOutOfRange, "rate"},
        {100.01, 100, CDepreciationCalc::Refusal::RateOutOfRange, "rate"},
        {150.0, 100, CDepreciationCalc::Refusal::RateOutOfRange, "rate"},
        {std::nan(""), 100, CDepreciationCalc::Refusal::RateOutOfRange, "rate"},
        {1.0e300, 100, CDepreciationCalc::Refusal::RateOutOfRange, "rate"},
        {-1.0e300, 100, CDepreciationCalc::Refusal::RateOutOfRange, "rate"},
        {20.0, 0, CDepreciationCalc::Refusal::BusinessUseOutOfRange, "business-use"},
        {20.0, -5, CDepreciationCalc::Refusal::BusinessUseOutOfRange, "business-use"},
        {20.0, 101, CDepreciationCalc::Refusal::BusinessUseOutOfRange, "business-use"},
        {20.0, AFX_DAO_LONG_PSEUDO_NULL, CDepreciationCalc::Refusal::BusinessUseOutOfRange, "business-use"},
    };
    for (const auto& c : cases)
        for (bool withoutLife : {false, true}) {
            ComputeKnownSchedule();
            calc.m_DepMethod = DEPRECIATION_PERCENTAGE;
            calc.m_NewDepPercent = c.rate;
            calc.m_BusinessUsePct = c.businessUse;
            if (withoutLife)
                calc.m_LifeInYears = 0;
            // The flag goes together with the life of 0. Without it that life would be refused as
            // a missing input, and the range checks would not be what is tested.
            calc.Compute(false, withoutLife);
            EXPECT_EQ(calc.GetLastRefusal(), c.refusal) << c.rate << " " << c.businessUse;
            EXPECT_TRUE(calc.GetLastRefusalText().Contains(c.textPart)) << calc.GetLastRefusalText();
            calc.m_DepMethod = DEPRECIATION_STRAIGHT_LINE;
            ExpectKnownScheduleKept();
        }
}

TEST_F(Bounds, TheEndsOfTheRangesAreComputed) {
    struct Case {
        double rate;
        long businessUse;
        const char* firstYear;
    } cases[] = {{0.0, 100, "0.0000"}, {100.0, 100, "1000.0000"}, {20.0, 1, "2.0000"}, {100.0, 1, "10.0000"}};
    // Business use scales the yearly amount: 1000 * 20 % * 1 % is 2, and 1000 * 100 % * 1 % is 10.
    // At 100 % and full use the first year writes off everything, so the two later years must add
    // nothing and the book value must not drop below zero.
    for (const auto& c : cases) {
        Item(DEPRECIATION_PERCENTAGE, Cy(1000), Cy(0), 3, Date(2021, 1, 1));
        calc.m_NewDepPercent = c.rate;
        calc.m_BusinessUsePct = c.businessUse;
        calc.Compute(false, false);
        ASSERT_EQ(calc.GetLastRefusal(), CDepreciationCalc::Refusal::None) << c.rate << " " << c.businessUse;
        EXPECT_EQ(Text(calc.m_YearlyPeriods[0].CurrentDepreciation), c.firstYear);
        EXPECT_GE(LastYear().CarryingValue, COleCurrency());
        EXPECT_GE(LastMonth().CarryingValue, COleCurrency());
    }
}
