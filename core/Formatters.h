#pragma once
// The formatters and small helpers of the application: money and cell texts, month names and
// lengths, digit counts, the product title, web addresses, the item profit and the aspect-ratio
// rectangles. Free functions without state (core/Formatters.cpp, Geometry.cpp, Profit.cpp).
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"
#include "platform/ui/Rect.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace formatters {

// Money texts. Modes of FormatCurrency for a null amount: 0 empty, 1 "----", 2 "0.00".
// An invalid amount leaves `text` as it was. Display texts follow the current locale;
// the SQL texts always have a decimal point.
void FormatCurrency(const COleCurrency& currency, wxString& text, int mode);
void FormatCurrencyPadded(const COleCurrency& currency, wxString& text, int mode);
void FormatDoubleForSQL(double value, wxString& text);
void FormatCurrencyForSQL(const COleCurrency& currency, wxString& text);
// The display text of a list cell's value, at most size - 1 characters. A by-reference
// value (or no room at all) leaves `buffer` as it was.
void VariantToDisplayText(wxString& buffer, size_t size, const COleVariant& variant);
// Shortens `text` for a cell of `width` pixels: "..." is appended, then one character
// before it goes per pass until the text fits; below four characters the dots go too.
// `textWidth` measures a text in the list's font.
void ShortenTextWithEllipsis(wxString& text, int width, const std::function<int(const wxString&)>& textWidth);
// English month name of 1..12; any other number gives an empty text.
void GetMonthName(wxString& text, int month);
// Days of the date's month; 0 for a date that is not valid.
int GetDaysInMonth(const COleDateTime& date);
// Decimal digits of n (of its magnitude for a negative n; 0 has one digit).
int CountDigits(int64_t n);
bool GetProductTitle(wxString& text);
// True for a target that names a web address rather than a file.
bool IsWebAddress(const wxString& target);

// Profit = sale - cost into `profit` and the percentage of the cost as "%10.02f" into
// `text`. When either amount is zero, null or invalid, both are left as they were.
void CalcProfit(COleCurrency& profit, const COleCurrency& cost, const COleCurrency& sale, wxString& text);
// The largest rectangle of the aspect that fills the full width or height of `rect`,
// centred in the other direction.
CRect CenterRectWithAspectRatio(const CRect& rect, int aspectWidth, int aspectHeight);
// `rect` shrunk symmetrically on two opposite sides to the aspect.
CRect FitRectToAspectRatio(int aspectWidth, int aspectHeight, const CRect& rect);

} // namespace formatters
