/*
 * Date steps and a scaled multiply for the depreciation schedules. Dates are rebuilt through
 * MakeDate, so an impossible day yields an invalid date, which callers must test before using the
 * result.
 */
#include "data/depreciation/DepreciationArithmetic.h"

namespace depreciation {

namespace {
constexpr int kFullMonth = 2;
}

COleDateTime MakeDate(int year, int month, int day) {
    COleDateTime date;
    date.SetDate(year, month, day);
    return date;
}

void ApplyMidMonthRule(COleDateTime& date, int partialYearConvention) {
    if (!date.IsValid())
        return;
    int year = date.GetYear();
    int month = date.GetMonth();
    int day = date.GetDay();
    // Under any other convention 16 December 2023 becomes 1 January 2024, while the 15th stays in
    // its month.
    if (partialYearConvention != kFullMonth && day > 15) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    date = MakeDate(year, month, day);
}

int GetDaysInMonth(const COleDateTime& date) {
    if (!date.IsValid())
        return 0;
    const int year = date.GetYear();
    const int month = date.GetMonth();
    const COleDateTime first = MakeDate(year, month, 1);
    const COleDateTime next = month == 12 ? MakeDate(year + 1, 1, 1) : MakeDate(year, month + 1, 1);
    if (!first.IsValid() || !next.IsValid())
        return 31; // only December of the last year of the scale lacks a following month
    // The cast truncates, so the half day keeps a difference just under a whole number from losing
    // a day.
    return static_cast<int>((next - first).GetTotalDays() + 0.5);
}

void LastDayOfNextMonth(COleDateTime& date) {
    if (!date.IsValid())
        return;
    int year = date.GetYear();
    int month = date.GetMonth() + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    // Starting from the first avoids an impossible day: 31 January 2023 gives 1 February, then 27
    // days more, 28 February.
    COleDateTime first = MakeDate(year, month, 1);
    if (first.IsValid())
        first += COleDateTimeSpan(GetDaysInMonth(first) - 1, 0, 0, 0);
    date = first;
}

bool IsDateSet(const COleDateTime& date) {
    return date.IsValid() && date.m_dt > 0.0;
}

bool DateBefore(const COleDateTime& a, const COleDateTime& b) {
    return a.IsValid() && b.IsValid() && a < b;
}

bool DateAfter(const COleDateTime& a, const COleDateTime& b) {
    return a.IsValid() && b.IsValid() && b < a;
}

int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
    // One operand is widened before multiplying; widening the finished product would come after
    // the overflow.
    const __int128 product = static_cast<__int128>(a) * b;
    return static_cast<int64_t>(product / c);
}

} // namespace depreciation
