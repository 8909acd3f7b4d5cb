#pragma once
// The money and date arithmetic that every depreciation schedule is computed with: the date
// routines of the partial-year conventions and a 64-bit multiply-divide without overflow of the
// intermediate product.
#include "platform/ole/OleDateTime.h"

#include <cstdint>

namespace depreciation {

// Unless the convention is Full Month, a date after the 15th becomes the first day of the next
// month. Every date is rebuilt from its year, month and day, which drops a time of day. An
// invalid date stays invalid.
void ApplyMidMonthRule(COleDateTime& date, int partialYearConvention);

// Moves a date to the last day of the month after its own month.
void LastDayOfNextMonth(COleDateTime& date);

// The number of days of the month of a date (0 for an invalid date).
int GetDaysInMonth(const COleDateTime& date);

// A date at midnight; invalid when the day does not exist.
COleDateTime MakeDate(int year, int month, int day);

// A date is set when it is valid and later than the zero of the date scale.
bool IsDateSet(const COleDateTime& date);

// Comparisons of two dates that are false unless both are valid.
bool DateBefore(const COleDateTime& a, const COleDateTime& b);
bool DateAfter(const COleDateTime& a, const COleDateTime& b);

// a * b / c with a 128-bit intermediate product, truncated toward zero. c must not be 0.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c);

} // namespace depreciation
