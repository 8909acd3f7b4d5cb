// The yearly passes of the calculator: one amount per fiscal period for each method, then the
// yearly table with its end dates, running sums and book values, and the disposal values.
// All money arithmetic is the truncating ten-thousandth arithmetic of COleCurrency, evaluated
// left to right, so every intermediate step is truncated as it is written.
#include "data/depreciation/DepreciationArithmetic.h"
#include "data/depreciation/DepreciationCalc.h"
#include "data/depreciation/DepreciationInfoRows.h"
#include "data/depreciation/DepreciationSettings.h"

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

bool CDepreciationCalc::StartYearlyPass(YearlyPass& pass, bool shortenAtDisposal) {
    if (!PrepareYearly(m_frame, shortenAtDisposal))
        return false;
    pass = YearlyPass();
    pass.amounts.resize(m_PeriodCount);
    m_EndPeriodIndex = m_PeriodCount;
    return true;
}

void CDepreciationCalc::StartWithFirstPeriod(YearlyPass& pass, const COleCurrency& first) {
    if (!m_frame.priorInUse) {
        pass.amounts[0] = first;
        pass.accumulated = first;
        pass.remaining = m_AmountPaid - first;
    } else {
        pass.amounts[0] = m_PriorDepreciation;
        pass.remaining = m_AmountPaid - m_PriorDepreciation;
    }
}

void CDepreciationCalc::EndPassAt(YearlyPass& pass, int periodIndex) {
    if (!pass.ended)
        m_EndPeriodIndex = periodIndex;
    pass.ended = true;
}

COleCurrency CDepreciationCalc::UntilDisposal(YearlyPass& pass, int periodIndex, const COleCurrency& amount) {
    if (!m_frame.disposalEnds)
        return amount;
    switch (TestDisposal(m_frame, periodIndex)) {
    case DisposalTest::Full:
        return amount;
    case DisposalTest::Before:
        EndPassAt(pass, periodIndex);
        return COleCurrency();
    case DisposalTest::During:
        break;
    }
    return amount * m_DisposalMonths / 12;
}

template <typename YearAmount> int CDepreciationCalc::RunMiddlePeriods(YearlyPass& pass, YearAmount&& yearAmount) {
    const Frame& f = m_frame;
    int i = 1;
    for (; i < f.activeLength - 1 && !pass.ended; ++i) {
        const COleCurrency year = yearAmount(pass.remaining);
        COleCurrency amount = year;
        if (f.disposalEnds) {
            switch (TestDisposal(f, i)) {
            case DisposalTest::Full:
                break;
            case DisposalTest::Before:
                amount = year * m_DisposalMonths / 12;
                EndPassAt(pass, i);
                break;
            case DisposalTest::During:
                amount = pass.amounts[i - 1];
                break;
            }
        }
        // The book value never falls below the salvage value.
        if (amount > pass.remaining - m_SalvageValue) {
            amount = AboveSalvage(pass.remaining);
            EndPassAt(pass, i);
        }
        pass.accumulated += amount;
        pass.remaining -= amount;
        pass.amounts[i] = amount;
    }
    return i;
}

void CDepreciationCalc::ComputeStraightLine(bool store) {
    YearlyPass pass;
    if (!CheckInputs() || !StartYearlyPass(pass, true))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;

    const COleCurrency annual = (m_AmountPaid - m_SalvageValue) / m_LifeInYears;
    // Disposed of within its first period, the item depreciates for the months it was in
    // service there.
    StartWithFirstPeriod(pass, EndsInFirstPeriod(f) ? annual * m_DisposalMonths / 12
                                                    : annual * m_FirstYearMonths / 12);
    const int i = RunMiddlePeriods(pass, [&](const COleCurrency&) { return annual; });
    // The last period takes the remainder down to the salvage value (or the disposal year's
    // share for a disposed item, at most what is left above the salvage value).
    if (pass.remaining != m_SalvageValue && i == L - 1) {
        if (f.disposalEnds)
            pass.amounts[i] = std::min(annual * m_DisposalMonths / 12, AboveSalvage(pass.remaining));
        else {
            pass.amounts[i] = m_AmountPaid - pass.accumulated - m_SalvageValue;
            if (f.priorInUse)
                pass.amounts[i] -= m_PriorDepreciation;
        }
    }
    StoreYearlySchedule(pass.amounts, L, store);
}

void CDepreciationCalc::ComputeSumOfYears(bool store) {
    YearlyPass pass;
    if (!CheckInputs() || !StartYearlyPass(pass, false))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;
    std::vector<COleCurrency>& amounts = pass.amounts;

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
    pass.accumulated = amounts[0];
    pass.remaining = m_AmountPaid - pass.accumulated;

    int i = 1;
    for (; i < L - 1; ++i) {
        w = p - q;
        p = base * digit / digitSum;
        q = p * m_FirstYearMonths / 12;
        const COleCurrency amount = UntilDisposal(pass, i, q + w);
        --digit;
        pass.accumulated += amount;
        pass.remaining = m_AmountPaid - pass.accumulated;
        amounts[i] = amount;
    }
    if (L >= 2) {
        if (pass.remaining != m_SalvageValue) {
            w = p - q;
            p = base * digit / digitSum;
            q = p * m_FirstYearMonths / 12;
        }
        amounts[L - 1] = UntilDisposal(pass, L - 1, q + w);
    }
    StoreYearlySchedule(amounts, L, store);
}

void CDepreciationCalc::ComputeDecliningBalance(int numerator, int denominator, bool store) {
    YearlyPass pass;
    if (!CheckInputs() || !StartYearlyPass(pass, false))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;
    std::vector<COleCurrency>& amounts = pass.amounts;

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
    pass.accumulated = amounts[0];
    pass.remaining = m_AmountPaid - pass.accumulated;

    // The book value never falls below the salvage value.
    auto floorAtSalvage = [&](COleCurrency amount) {
        if (m_AmountPaid - pass.accumulated - amount < m_SalvageValue) {
            amount = m_AmountPaid - pass.accumulated - m_SalvageValue;
            if (amount < kZero)
                amount = COleCurrency();
        }
        return amount;
    };
    const auto yearAmount = [&] { return pass.remaining / m_LifeInYears * numerator / denominator; };
    for (int i = 1; i < L - 1; ++i) {
        const COleCurrency amount = floorAtSalvage(UntilDisposal(pass, i, yearAmount()));
        pass.accumulated += amount;
        pass.remaining = m_AmountPaid - pass.accumulated;
        amounts[i] = amount;
    }
    if (L >= 2) {
        const int last = L - 1;
        if (f.disposalEnds && TestDisposal(f, last) != DisposalTest::Full)
            amounts[last] = floorAtSalvage(UntilDisposal(pass, last, yearAmount()));
        else if (pass.remaining != m_SalvageValue) {
            // Without a disposal the last period takes whatever remains above the salvage value.
            COleCurrency rest = pass.remaining - m_SalvageValue;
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
    YearlyPass pass;
    if (!CheckInputs() || !CheckPercentageInputs() || !StartYearlyPass(pass, true))
        return;
    const Frame& f = m_frame;
    const int L = f.activeLength;

    COleCurrency base = m_AmountPaid - m_SalvageValue;
    if (m_BusinessUsePct != 100 && base.IsValid())
        base.m_cur = MulDiv64(base.m_cur, m_BusinessUsePct, 100);
    const COleCurrency fullYear = COleCurrency::FromDouble(m_NewDepPercent / 100.0 * base.ToDouble());
    const long rate = static_cast<long>(std::trunc(m_NewDepPercent * 100.0)); // percent in 1/100
    const auto yearAmount = [&](const COleCurrency& remaining) {
        return (remaining - m_SalvageValue) * rate / 10000;
    };

    StartWithFirstPeriod(pass, fullYear * (EndsInFirstPeriod(f) ? m_DisposalMonths : m_FirstYearMonths) / 12);
    const int i = RunMiddlePeriods(pass, yearAmount);
    // The period after them: the part of the year left by the first period's offset; disposed of
    // on the first day of the year after it, the item was in service the whole period.
    if (i < L) {
        const COleCurrency year = yearAmount(pass.remaining);
        if (f.disposalEnds)
            pass.amounts[i] = UntilDisposal(pass, i, year);
        else
            pass.amounts[i] = m_FirstYearOffset != 0 ? year * m_FirstYearOffset / 12 : year;
    }
    StoreYearlySchedule(pass.amounts, L, store);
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
