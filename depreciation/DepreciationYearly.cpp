// The yearly passes of the calculator: one amount per fiscal period for each method, then the
// yearly table with its end dates, running sums and book values, and the disposal values.
// All money arithmetic is the truncating ten-thousandth arithmetic of COleCurrency, evaluated
// left to right, so every intermediate step is truncated as it is written.
#include "depreciation/DepreciationArithmetic.h"
#include "depreciation/DepreciationCalc.h"
#include "depreciation/DepreciationInfoRows.h"
#include "depreciation/DepreciationSettings.h"

#include <algorithm>
#include <cmath>

using namespace depreciation;

namespace {
const COleCurrency kZero;
}

bool CDepreciationCalc::EndsInFirstPeriod(const Frame& frame) const {
    return frame.disposalEnds && frame.disposalCount == 1 && !frame.priorInUse;
}

COleCurrency CDepreciationCalc::AboveSalvage(const COleCurrency& remaining) const {
    const COleCurrency above = remaining - m_SalvageValue;
    return above < kZero ? COleCurrency() : above;
}

void CDepreciationCalc::ComputeStraightLine(bool store) {
    if (!CheckInputs() || !PrepareYearly(m_frame, true))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;
    std::vector<COleCurrency> amounts(m_PeriodCount);
    m_EndPeriodIndex = m_PeriodCount;

    const COleCurrency annual = (m_AmountPaid - m_SalvageValue) / m_LifeInYears;
    // Disposed of within its first period, the item depreciates for the months it was in
    // service there.
    const COleCurrency first =
        EndsInFirstPeriod(f) ? annual * m_DisposalMonths / 12 : annual * m_FirstYearMonths / 12;
    COleCurrency accumulated;
    COleCurrency remaining;
    if (!f.priorInUse) {
        amounts[0] = first;
        accumulated = first;
        remaining = m_AmountPaid - first;
    } else {
        amounts[0] = m_PriorDepreciation;
        remaining = m_AmountPaid - m_PriorDepreciation;
    }

    bool ended = false;
    auto endAt = [&](int i) {
        if (!ended)
            m_EndPeriodIndex = i;
        ended = true;
    };
    int i = 1;
    for (; i < L - 1 && !ended; ++i) {
        COleCurrency amount = annual;
        if (f.disposalEnds) {
            switch (TestDisposal(f, i)) {
            case DisposalTest::Full:
                amount = annual;
                break;
            case DisposalTest::Before:
                amount = annual * m_DisposalMonths / 12;
                endAt(i);
                break;
            case DisposalTest::During:
                amount = amounts[i - 1];
                break;
            }
        }
        // The book value never falls below the salvage value.
        if (amount > remaining - m_SalvageValue) {
            amount = AboveSalvage(remaining);
            endAt(i);
        }
        accumulated += amount;
        remaining -= amount;
        amounts[i] = amount;
    }
    // The last period takes the remainder down to the salvage value (or the disposal year's
    // share for a disposed item, at most what is left above the salvage value).
    if (remaining != m_SalvageValue && i == L - 1) {
        if (f.disposalEnds)
            amounts[i] = std::min(annual * m_DisposalMonths / 12, AboveSalvage(remaining));
        else {
            amounts[i] = m_AmountPaid - accumulated - m_SalvageValue;
            if (f.priorInUse)
                amounts[i] -= m_PriorDepreciation;
        }
    }
    StoreYearlySchedule(amounts, L, store);
}

void CDepreciationCalc::ComputeSumOfYears(bool store) {
    if (!CheckInputs() || !PrepareYearly(m_frame, false))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;
    std::vector<COleCurrency> amounts(m_PeriodCount);
    m_EndPeriodIndex = m_PeriodCount;

    const COleCurrency base = m_AmountPaid - m_SalvageValue;
    long digit = m_LifeInYears;
    const long digitSum = m_LifeInYears * (m_LifeInYears + 1) / 2;
    // p: the amount of the asset year with the current digit; q: its share in the current
    // fiscal period; w: what the fiscal period takes of the previous asset year.
    COleCurrency p = base * digit / digitSum;
    COleCurrency q = p * m_FirstYearMonths / 12;
    COleCurrency w;
    amounts[0] = EndsInFirstPeriod(f) ? p * m_DisposalMonths / 12 : q;
    --digit;
    COleCurrency accumulated = amounts[0];
    COleCurrency remaining = m_AmountPaid - accumulated;

    bool ended = false;
    auto byDisposal = [&](int i, const COleCurrency& amount) {
        if (!f.disposalEnds)
            return amount;
        switch (TestDisposal(f, i)) {
        case DisposalTest::Full:
            return amount;
        case DisposalTest::Before:
            if (!ended)
                m_EndPeriodIndex = i;
            ended = true;
            return COleCurrency();
        case DisposalTest::During:
            break;
        }
        return amount * m_DisposalMonths / 12;
    };

    int i = 1;
    for (; i < L - 1; ++i) {
        w = p - q;
        p = base * digit / digitSum;
        q = p * m_FirstYearMonths / 12;
        const COleCurrency amount = byDisposal(i, q + w);
        --digit;
        accumulated += amount;
        remaining = m_AmountPaid - accumulated;
        amounts[i] = amount;
    }
    if (L >= 2) {
        if (remaining != m_SalvageValue) {
            w = p - q;
            p = base * digit / digitSum;
            q = p * m_FirstYearMonths / 12;
        }
        amounts[L - 1] = byDisposal(L - 1, q + w);
    }
    StoreYearlySchedule(amounts, L, store);
}

void CDepreciationCalc::ComputeDecliningBalance(int numerator, int denominator, bool store) {
    if (!CheckInputs() || !PrepareYearly(m_frame, false))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;
    std::vector<COleCurrency> amounts(m_PeriodCount);
    m_EndPeriodIndex = m_PeriodCount;

    // The rate applies to the cost, not to the cost less salvage.
    const COleCurrency firstYear = m_AmountPaid / m_LifeInYears * numerator / denominator;
    if (f.priorInUse)
        amounts[0] = m_PriorDepreciation;
    else
        amounts[0] = firstYear * (EndsInFirstPeriod(f) ? m_DisposalMonths : m_FirstYearMonths) / 12;
    // A short life makes the first year's rate exceed the depreciable amount (a one-year life
    // at double rate is twice the cost); the salvage floor of the later periods holds here too.
    if (!f.priorInUse && amounts[0] > m_AmountPaid - m_SalvageValue)
        amounts[0] = m_AmountPaid - m_SalvageValue;
    COleCurrency accumulated = amounts[0];
    COleCurrency remaining = m_AmountPaid - accumulated;

    bool ended = false;
    auto markBefore = [&](int i) {
        if (!ended)
            m_EndPeriodIndex = i;
        ended = true;
    };

    // The book value never falls below the salvage value.
    auto floorAtSalvage = [&](COleCurrency amount) {
        if (m_AmountPaid - accumulated - amount < m_SalvageValue) {
            amount = m_AmountPaid - accumulated - m_SalvageValue;
            if (amount < kZero)
                amount = COleCurrency();
        }
        return amount;
    };
    for (int i = 1; i < L - 1; ++i) {
        const COleCurrency yearAmount = remaining / m_LifeInYears * numerator / denominator;
        COleCurrency amount = yearAmount;
        if (f.disposalEnds) {
            switch (TestDisposal(f, i)) {
            case DisposalTest::Full:
                break;
            case DisposalTest::Before:
                amount = COleCurrency();
                markBefore(i);
                break;
            case DisposalTest::During:
                amount = yearAmount * m_DisposalMonths / 12;
                break;
            }
        }
        amount = floorAtSalvage(amount);
        accumulated += amount;
        remaining = m_AmountPaid - accumulated;
        amounts[i] = amount;
    }
    if (L >= 2) {
        const int last = L - 1;
        const COleCurrency yearAmount = remaining / m_LifeInYears * numerator / denominator;
        COleCurrency amount = m_FirstYearOffset != 0 ? yearAmount * m_FirstYearOffset / 12 : yearAmount;
        bool byTest = false;
        if (f.disposalEnds) {
            switch (TestDisposal(f, last)) {
            case DisposalTest::Full:
                break;
            case DisposalTest::Before:
                amount = COleCurrency();
                markBefore(last);
                byTest = true;
                break;
            case DisposalTest::During:
                amount = yearAmount * m_DisposalMonths / 12;
                byTest = true;
                break;
            }
        }
        if (byTest)
            amounts[last] = floorAtSalvage(amount);
        else if (remaining != m_SalvageValue) {
            // Without a disposal the last period takes whatever remains above the salvage value.
            COleCurrency rest = remaining - m_SalvageValue;
            amounts[last] = rest < kZero ? COleCurrency() : rest;
        }
    }
    StoreYearlySchedule(amounts, L, store);
}

bool CDepreciationCalc::CheckPercentageInputs() {
    // A rate outside 0..100 % or a business use outside 1..100 % would take the book value
    // below the salvage value (or raise it); both are refused with a message.
    if (!std::isfinite(m_NewDepPercent) || m_NewDepPercent < 0.0 || m_NewDepPercent > 100.0)
        return Refuse(Refusal::RateOutOfRange);
    if (m_BusinessUsePct < 1 || m_BusinessUsePct > 100)
        return Refuse(Refusal::BusinessUseOutOfRange);
    return true;
}

void CDepreciationCalc::ComputePercentage(bool store) {
    if (!CheckInputs() || !CheckPercentageInputs() || !PrepareYearly(m_frame, true))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;
    std::vector<COleCurrency> amounts(m_PeriodCount);
    m_EndPeriodIndex = m_PeriodCount;

    COleCurrency base = m_AmountPaid - m_SalvageValue;
    if (m_BusinessUsePct != 100 && base.IsValid())
        base.m_cur = MulDiv64(base.m_cur, m_BusinessUsePct, 100);
    const COleCurrency fullYear = COleCurrency::FromDouble(m_NewDepPercent / 100.0 * base.ToDouble());
    const COleCurrency first = fullYear * (EndsInFirstPeriod(f) ? m_DisposalMonths : m_FirstYearMonths) / 12;
    const long rate = static_cast<long>(std::trunc(m_NewDepPercent * 100.0)); // percent in 1/100

    COleCurrency accumulated;
    COleCurrency remaining;
    if (!f.priorInUse) {
        amounts[0] = first;
        accumulated = first;
        remaining = m_AmountPaid - first;
    } else {
        amounts[0] = m_PriorDepreciation;
        remaining = m_AmountPaid - m_PriorDepreciation;
    }

    bool ended = false;
    auto endAt = [&](int i) {
        if (!ended)
            m_EndPeriodIndex = i;
        ended = true;
    };
    int i = 1;
    for (; i < L - 1 && !ended; ++i) {
        const COleCurrency yearAmount = (remaining - m_SalvageValue) * rate / 10000;
        COleCurrency amount = yearAmount;
        if (f.disposalEnds) {
            switch (TestDisposal(f, i)) {
            case DisposalTest::Full:
                break;
            case DisposalTest::Before:
                amount = yearAmount * m_DisposalMonths / 12;
                endAt(i);
                break;
            case DisposalTest::During:
                amount = amounts[i - 1];
                break;
            }
        }
        if (amount > remaining - m_SalvageValue) {
            amount = AboveSalvage(remaining);
            endAt(i);
        }
        if (!f.priorInUse) {
            accumulated += amount;
            remaining = m_AmountPaid - accumulated;
        } else {
            remaining -= amount;
        }
        amounts[i] = amount;
    }
    // The period after the loop: the part of the year left by the first period's offset.
    if (i < L) {
        const COleCurrency yearAmount = (remaining - m_SalvageValue) * rate / 10000;
        COleCurrency amount = m_FirstYearOffset != 0 ? yearAmount * m_FirstYearOffset / 12 : yearAmount;
        if (f.disposalEnds) {
            switch (TestDisposal(f, i)) {
            case DisposalTest::Full:
                // Disposed of on the first day of the year after it: in service the whole period.
                amount = yearAmount;
                break;
            case DisposalTest::Before:
                amount = COleCurrency();
                endAt(i);
                break;
            case DisposalTest::During:
                amount = yearAmount * m_DisposalMonths / 12;
                break;
            }
        }
        amounts[i] = amount;
    }
    StoreYearlySchedule(amounts, L, store);
}

void CDepreciationCalc::ComputePercentageNoLife(bool store) {
    // The percentage schedule of an item without a life: periods until an amount becomes zero
    // or the accumulated depreciation reaches the cost, at most as many as the table holds.
    if (!m_PlacedIntoService.IsValid() || m_SalvageValue.GetStatus() == COleCurrency::null ||
        !m_AmountPaid.IsValid() || !(m_AmountPaid > m_SalvageValue) ||
        (IsDateSet(m_PlacedOutService) && DateBefore(m_PlacedOutService, m_PlacedIntoService))) {
        Refuse(Refusal::MissingInputs);
        return;
    }
    if (!CheckPercentageInputs())
        return;
    Frame frame;
    frame.fiscalStart = m_pSettings->GetFiscalYearStartMonth();
    frame.convention = m_pSettings->GetPartialYearConvention();
    frame.start = m_PlacedIntoService;
    ApplyMidMonthRule(frame.start, frame.convention);
    frame.firstFiscalYear = GetFiscalYearOfDate(frame.start);
    if (!frame.start.IsValid()) {
        Refuse(Refusal::MissingInputs);
        return;
    }
    long offset = frame.start.GetMonth() - frame.fiscalStart;
    if (offset < 0)
        offset += 12;

    COleCurrency base = m_AmountPaid - m_SalvageValue;
    if (m_BusinessUsePct != 100)
        base.m_cur = MulDiv64(base.m_cur, m_BusinessUsePct, 100);
    const long rate = static_cast<long>(std::trunc(m_NewDepPercent * 100.0));
    std::vector<COleCurrency> amounts;
    amounts.reserve(kMaxYearlyPeriods);
    COleCurrency amount =
        COleCurrency::FromDouble(m_NewDepPercent / 100.0 * base.ToDouble()) * (12 - offset) / 12;
    COleCurrency accumulated;
    while (static_cast<int>(amounts.size()) < kMaxYearlyPeriods && amount.IsValid() && amount > kZero &&
           accumulated < m_AmountPaid) {
        amounts.push_back(amount);
        accumulated += amount;
        amount = (m_AmountPaid - accumulated - m_SalvageValue) * rate / 10000;
    }
    if (amounts.empty()) {
        Refuse(Refusal::MissingInputs);
        return;
    }
    m_FirstYearOffset = offset;
    m_FirstYearMonths = 12 - offset;
    m_DisposalMonths = 0;
    m_PeriodCount = m_EndPeriodIndex = m_LifeInYears = static_cast<long>(amounts.size());
    m_frame = frame;
    m_frame.activeLength = static_cast<int>(amounts.size());
    StoreYearlySchedule(amounts, m_frame.activeLength, store);
}

void CDepreciationCalc::StoreYearlySchedule(const std::vector<COleCurrency>& amounts, int activeLength,
                                            bool store) {
    const Frame& f = m_frame;
    int count = std::min<int>(activeLength, static_cast<int>(amounts.size()));
    if (f.disposalEnds)
        count = std::min(count, f.disposalCount);
    // A disposal before the adjusted in-service date still leaves the first fiscal year.
    count = std::clamp(count, 1, kMaxYearlyPeriods);

    // Every end date must exist before anything is written.
    auto endOfPeriod = [&](int i) {
        COleDateTime nextStart = MakeDate(FiscalYearOfPeriod(f, i) + 1, f.fiscalStart, 1);
        return nextStart.IsValid() ? nextStart - COleDateTimeSpan(1, 0, 0, 0) : nextStart;
    };
    if (!MakeDate(FiscalYearOfPeriod(f, 0), f.fiscalStart, 1).IsValid() || !endOfPeriod(0).IsValid() ||
        !endOfPeriod(count - 1).IsValid()) {
        Refuse(Refusal::MissingInputs);
        return;
    }

    ResetYearlyTable();
    COleCurrency runningSum;
    for (int i = 0; i < count; ++i) {
        DepreciationPeriod& period = m_YearlyPeriods[i];
        period.CurrentDepreciation = amounts[i];
        runningSum += amounts[i];
        period.AccumulatedDepreciation = runningSum;
        period.CarryingValue = m_AmountPaid - runningSum;
        period.EndDate = endOfPeriod(i);
        period.Monthly = false;
    }
    m_yearlyCount = count;
    if (store && m_pDatabase) {
        DepreciationInfoInsert rows(*m_pDatabase);
        for (int i = 0; i < count; ++i)
            rows.Write(m_ID, m_YearlyPeriods[i]);
    }
    FinishDisposalValues(store);
}

void CDepreciationCalc::FinishDisposalValues(bool store) {
    if (m_frame.disposed && m_yearlyCount > 0) {
        const DepreciationPeriod& last = m_YearlyPeriods[m_yearlyCount - 1];
        m_DisposalAccumDepr = last.AccumulatedDepreciation;
        m_DisposalBV = last.CarryingValue;
        // A sale price counts when it is a valid amount other than zero (a negative one too).
        const bool sold = m_SoldFor.IsValid() && m_SoldFor.m_cur != 0;
        m_DisposalGainLoss = sold ? m_SoldFor - m_DisposalBV : -m_DisposalBV;
    } else {
        m_DisposalAccumDepr = COleCurrency();
        m_DisposalBV = COleCurrency();
        m_DisposalGainLoss = COleCurrency();
    }
    if (store)
        UpdateDisposalValues();
}
