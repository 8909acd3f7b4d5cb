// Method names and the company settings held in memory.
#include "tests/support/depreciation/CalcFixture.h"

// Checks the lookup of depreciation method names and the in-memory rules of the company settings
// object, with no data file attached. Settings are built from defaults or explicit values, changed
// through setters and read back. The last test hands their address to a calculator and computes
// twice, so a change made between two runs must show in the second schedule.
TEST(DepreciationMethodName, NamesTheSevenCodesAndNothingElse) {
    EXPECT_EQ(GetDepreciationMethodName(1), "Straight-Line");
    EXPECT_EQ(GetDepreciationMethodName(2), "Sum of Years");
    EXPECT_EQ(GetDepreciationMethodName(3), "Double Declining Balance");
    EXPECT_EQ(GetDepreciationMethodName(4), "Percentage");
    EXPECT_EQ(GetDepreciationMethodName(5), "150% Declining Balance");
    EXPECT_EQ(GetDepreciationMethodName(6), "125% Declining Balance");
    EXPECT_EQ(GetDepreciationMethodName(7), "175% Declining Balance");
    EXPECT_EQ(GetDepreciationMethodName(0), "");
    EXPECT_EQ(GetDepreciationMethodName(8), "");
    EXPECT_EQ(GetDepreciationMethodName(-1), "");
}

TEST(CompanyDepreciationSettings, DefaultsAreJanuaryAndHalfMonth) {
    CCompanyDepreciationSettings settings;
    EXPECT_EQ(settings.GetFiscalYearStartMonth(), 1);
    EXPECT_EQ(settings.GetPartialYearConvention(), CONVENTION_HALF_MONTH);
}

TEST(CompanyDepreciationSettings, AMonthOutsideTheYearReadsAsJanuary) {
    for (int stored : {0, 13, -5}) {
        CCompanyDepreciationSettings settings(CompanyDepreciationSettings{stored, 0});
        // The getter runs before Values() is inspected, so the test leaves open whether the month
        // is corrected on construction or on the first read.
        EXPECT_EQ(settings.GetFiscalYearStartMonth(), 1) << stored;
        EXPECT_EQ(settings.Values().FiscalYearStart, 1) << "corrected in memory too";
    }
}

TEST(CompanyDepreciationSettings, SettersKeepTheValueWithoutADataFile) {
    CCompanyDepreciationSettings settings;
    settings.SetFiscalYearStartMonth(7);
    settings.SetPartialYearConvention(CONVENTION_FULL_YEAR);
    EXPECT_EQ(settings.GetFiscalYearStartMonth(), 7);
    EXPECT_EQ(settings.GetPartialYearConvention(), CONVENTION_FULL_YEAR);
}

TEST(CompanyDepreciationSettings, CalculatorReadsTheSettingsAtEveryComputation) {
    CCompanyDepreciationSettings settings;
    CDepreciationCalc calc;
    calc.SetSettings(&settings);
    calc.m_DepMethod = DEPRECIATION_STRAIGHT_LINE;
    calc.m_AmountPaid = deptest::Cy(1200);
    calc.m_SalvageValue = deptest::Cy(0);
    calc.m_LifeInYears = 1;
    calc.m_BusinessUsePct = 100;
    // One year from 1 July 2021 spans two January fiscal years, so the first period ends on 31
    // December 2021. With a July start the same year is one whole fiscal year ending on 30 June
    // 2022.
    calc.m_PlacedIntoService = deptest::Date(2021, 7, 1);
    calc.Compute(false, false);
    EXPECT_EQ(deptest::Text(calc.m_YearlyPeriods[0].EndDate), "2021-12-31");
    settings.SetFiscalYearStartMonth(7);
    calc.Compute(false, false);
    EXPECT_EQ(deptest::Text(calc.m_YearlyPeriods[0].EndDate), "2022-06-30");
}
