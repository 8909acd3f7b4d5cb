// The monthly schedule: straight line by its own pass at a fixed monthly amount, every other
// method by spreading each yearly period's depreciation evenly over its months. The schedule
// starts in the in-service month after the mid-month rule, whatever the convention.
#include "data/depreciation/DepreciationArithmetic.h"
#include "data/depreciation/DepreciationCalc.h"
#include "data/depreciation/DepreciationInfoRows.h"

#include <algorithm>

using namespace depreciation;

void CDepreciationCalc::AddMonth(int& monthIndex, COleDateTime& endDate, const COleCurrency& amount,
                                 COleCurrency& accumulated) {
    accumulated += amount;
    // The passes give at most 12 months per yearly period and the yearly count is bounded, so
    // the table is never full here; the test only guards the fixed table.
    if (monthIndex < kMaxMonthlyPeriods) {
        DepreciationPeriod& month = m_MonthlyPeriods[monthIndex];
        month.CurrentDepreciation = amount;
        month.AccumulatedDepreciation = accumulated;
        month.CarryingValue = m_AmountPaid - accumulated;
        month.EndDate = endDate;
        month.Monthly = true;
        ++monthIndex;
    }
    LastDayOfNextMonth(endDate);
}

void CDepreciationCalc::StoreMonthlyRows(int monthCount) {
    if (!m_pDatabase)
        return;
    DepreciationInfoInsert rows(*m_pDatabase);
    for (int k = 0; k < monthCount; ++k)
        rows.Write(m_ID, m_MonthlyPeriods[k]);
}

namespace {
// The month count of the last group: the months in service in the disposal year when a disposal
// ends the schedule, else the months the first year left over, else a whole year.
long LastGroupMonths(bool disposalEnds, long disposalMonths, long firstYearOffset) {
    if (disposalEnds)
        return disposalMonths;
    return firstYearOffset != 0 ? firstYearOffset : 12;
}

// The last day of the month of a date.
COleDateTime MonthEnd(const COleDateTime& date) {
    return MakeDate(date.GetYear(), date.GetMonth(), GetDaysInMonth(date));
}
} // namespace

bool CDepreciationCalc::StartMonthlyPass(MonthlyPass& pass) {
    if (!CheckInputs())
        return false;
    // The table is cleared before the counts can refuse, so it never shows another item's months.
    ResetMonthlyTable();
    m_monthlyCount = 0;
    pass = MonthlyPass();
    if (!PrepareMonthly(pass.frame))
        return false;
    pass.yearlyEndIndex = m_EndPeriodIndex;
    COleDateTime start = pass.frame.start;
    if (pass.frame.priorInUse) {
        start = MakeDate(start.GetYear() + static_cast<int>(m_PriorEndingOffset), pass.frame.fiscalStart, 1);
        pass.accumulated = m_PriorDepreciation;
    }
    m_EndPeriodIndex = m_PeriodCount;
    if (!start.IsValid())
        return false;
    pass.monthEnd = MonthEnd(start);
    return true;
}

void CDepreciationCalc::ComputeMonthly(bool store) {
    MonthlyPass pass;
    if (!StartMonthlyPass(pass))
        return;
    const Frame& frame = pass.frame;
    long groups = frame.priorInUse ? pass.yearlyEndIndex - m_PriorEndingOffset + 1 : m_PeriodCount;
    groups = std::min<long>(groups, kMaxYearlyPeriods);
    const long firstMonths = 12 - m_FirstYearOffset;

    int k = 0;
    for (long g = 0; g < groups; ++g) {
        long months;
        COleCurrency amount;
        if (g == groups - 1) {
            months = LastGroupMonths(frame.disposalEnds, m_DisposalMonths, m_FirstYearOffset);
            if (months == 0)
                break;
            amount = m_YearlyPeriods[g].CurrentDepreciation / months;
        } else if (g == 0) {
            months = frame.priorInUse ? 0 : firstMonths;
            amount = m_YearlyPeriods[0].CurrentDepreciation / firstMonths;
        } else {
            months = 12;
            amount = m_YearlyPeriods[g].CurrentDepreciation / 12;
        }
        for (long j = 0; j < months; ++j)
            AddMonth(k, pass.monthEnd, amount, pass.accumulated);
    }
    m_monthlyCount = k;
    if (store)
        StoreMonthlyRows(k);
}

void CDepreciationCalc::ComputeStraightLineMonthly(bool store) {
    MonthlyPass pass;
    if (!StartMonthlyPass(pass))
        return;
    const Frame& frame = pass.frame;
    const long groups = frame.priorInUse ? m_PeriodCount - m_PriorEndingOffset : m_PeriodCount;
    const long firstMonths = frame.priorInUse ? 12 : 12 - m_FirstYearOffset;
    COleCurrency& accumulated = pass.accumulated;

    COleCurrency monthly = (m_AmountPaid - m_SalvageValue) / (m_LifeInYears * 12);
    COleCurrency remaining = frame.priorInUse ? m_AmountPaid - m_PriorDepreciation : m_AmountPaid;
    bool ended = false;
    int k = 0;
    for (long g = 0; g < groups && !ended; ++g) {
        if (g == groups - 1) {
            const long months = LastGroupMonths(frame.disposalEnds, m_DisposalMonths, m_FirstYearOffset);
            for (long j = 0; j < months; ++j) {
                COleCurrency amount = monthly;
                // The final month of an item kept to the end takes the rest down to the salvage
                // value; a disposed item's months never take it below.
                if (!frame.disposalEnds && j == months - 1)
                    amount = m_AmountPaid - accumulated - m_SalvageValue;
                else if (amount > m_AmountPaid - accumulated - m_SalvageValue)
                    amount = AboveSalvage(m_AmountPaid - accumulated);
                AddMonth(k, pass.monthEnd, amount, accumulated);
                remaining = m_AmountPaid - accumulated;
            }
        } else {
            const long months = g == 0 ? firstMonths : 12;
            for (long j = 0; j < months; ++j) {
                COleCurrency amount = monthly;
                if (monthly > remaining - m_SalvageValue) {
                    amount = AboveSalvage(remaining);
                    monthly = amount;
                    ended = true;
                }
                AddMonth(k, pass.monthEnd, amount, accumulated);
                remaining = m_AmountPaid - accumulated;
            }
        }
    }
    m_monthlyCount = k;
    if (store)
        StoreMonthlyRows(k);
}
