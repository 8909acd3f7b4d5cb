#pragma once
// Number texts in two locales: the user's (for display) and the C locale (for SQL texts, which
// always need a decimal point whatever the user's settings).
#include <string>
#include <wx/string.h>

namespace ole {

// The decimal separator and the thousands separator of the current C-library locale.
wxString LocaleDecimalPoint();
wxString LocaleThousandsSeparator();

// printf-style formatting of one double in the current (display) locale.
wxString FormatDisplay(const char* format, double value);
// printf-style formatting of one double in the C locale, whatever the current locale.
wxString FormatInvariant(const char* format, double value);
// Reads a number in the C locale; false when the whole text is not a number.
bool ParseInvariant(const wxString& text, double& value);
// The same of a UTF-8 text.
bool ParseInvariantUtf8(const std::string& text, double& value);

// An amount as the money edits show it, without the locale's currency symbol and monetary group
// separator: where the locale has none (C, POSIX), without the edits' own "$" and ",". What is
// left is the number the user meant, for COleCurrency::ParseCurrency.
wxString WithoutMoneySigns(const wxString& shown);

} // namespace ole
