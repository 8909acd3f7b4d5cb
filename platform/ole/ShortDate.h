#pragma once
// The user's short date: the locale's order of day, month and year and its separators, with the
// year always in four digits, as the desktop's short dates show it. Some locales (C, POSIX,
// en_GB) write two-digit years, which would make 1999 and 2099 the same text in every list,
// detail page and report of a file kept for decades.
#include <string>

namespace ole {

// An strftime/strptime picture such as "%m/%d/%Y" or "%d.%m.%Y".
std::string ShortDatePicture();

// The locale's own picture, as it may write the year in two digits ("%m/%d/%y"); typed dates
// are read with it first, so that "12/31/99" is 1999.
std::string LocaleShortDatePicture();

} // namespace ole
