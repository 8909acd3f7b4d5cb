#pragma once
// Shared set-up of the calculator tests: a calculator with its own company settings (so no test
// touches the application's), amounts written as decimal texts and dates as (y, m, d).
#include "data/depreciation/DepreciationArithmetic.h"
#include "data/depreciation/DepreciationCalc.h"
#include "data/depreciation/DepreciationSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deptest {

// An amount from its ten-thousandths: Cy(1000) is 1000.00, Cy(333, 3333) is 333.3333.
inline COleCurrency Cy(int64_t units, long tenThousandths = 0) {
    return COleCurrency::FromRaw(units * 10000 + (units < 0 ? -tenThousandths : tenThousandths));
}

inline COleDateTime Date(int y, int m, int d) {
    return depreciation::MakeDate(y, m, d);
}

// "2021-12-31" for a date, "null" for a null one: readable failure messages.
inline std::string Text(const COleDateTime& d) {
    if (!d.IsValid())
        return "null";
    char buf[16];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
    return buf;
}

// "225.0000" for an amount.
inline std::string Text(const COleCurrency& c) {
    if (!c.IsValid())
        return "invalid";
    return depreciation::AmountToSQL(c).ToStdString();
}

class CalcTest : public ::testing::Test {
protected:
    CalcTest() { calc.SetSettings(&settings); }

    // An item placed in service on a date, with cost, salvage, life and method.
    void Item(int method, COleCurrency cost, COleCurrency salvage, long life, COleDateTime inService) {
        calc.m_DepMethod = method;
        calc.m_AmountPaid = cost;
        calc.m_SalvageValue = salvage;
        calc.m_LifeInYears = life;
        calc.m_PlacedIntoService = inService;
        calc.m_BusinessUsePct = 100;
        calc.m_ID = 7;
    }
    void Company(int fiscalStart, int convention) {
        settings.Load(CompanyDepreciationSettings{fiscalStart, convention});
    }

    // The depreciation amounts of the yearly table up to the first reset period.
    std::vector<std::string> YearlyAmounts() const {
        std::vector<std::string> out;
        for (const auto& p : calc.m_YearlyPeriods) {
            if (!p.EndDate.IsValid())
                break;
            out.push_back(Text(p.CurrentDepreciation));
        }
        return out;
    }
    int YearlyCount() const {
        int n = 0;
        while (n < CDepreciationCalc::kMaxYearlyPeriods && calc.m_YearlyPeriods[n].EndDate.IsValid())
            ++n;
        return n;
    }
    int MonthlyCount() const {
        int n = 0;
        while (n < CDepreciationCalc::kMaxMonthlyPeriods && calc.m_MonthlyPeriods[n].EndDate.IsValid())
            ++n;
        return n;
    }
    const DepreciationPeriod& LastYear() const { return calc.m_YearlyPeriods[YearlyCount() - 1]; }
    const DepreciationPeriod& LastMonth() const { return calc.m_MonthlyPeriods[MonthlyCount() - 1]; }

    CCompanyDepreciationSettings settings{CompanyDepreciationSettings{1, CONVENTION_HALF_MONTH}};
    CDepreciationCalc calc;
};

// Joins amounts for comparison: {"225.0000", "300.0000"}.
inline std::vector<std::string> Amounts(std::initializer_list<const char*> texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

} // namespace deptest
