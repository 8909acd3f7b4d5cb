/*
 * Formats and parses doubles either in the current C-library locale or in a fixed C locale, and
 * strips the money signs from shown amounts. The invariant functions hold an InvariantScope while
 * snprintf or strtod runs; the others use whatever locale is in force. uselocale changes the
 * calling thread alone, so other threads keep their number format meanwhile.
 */
#include "platform/ole/LocaleNumbers.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t CLocale() {
    // Created once and kept, as some thread may be using it at any time.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches the calling thread to the C locale for one call.
class InvariantScope {
public:
    InvariantScope() : previous_(uselocale(CLocale())) {}
    ~InvariantScope() { uselocale(previous_); }

private:
    locale_t previous_;
};

} // namespace

namespace ole {

wxString LocaleDecimalPoint() {
    const lconv* lc = std::localeconv();
    return wxString::FromUTF8(lc && lc->decimal_point && *lc->decimal_point ? lc->decimal_point : ".");
}

wxString LocaleThousandsSeparator() {
    const lconv* lc = std::localeconv();
    return wxString::FromUTF8(lc && lc->thousands_sep ? lc->thousands_sep : "");
}

wxString FormatDisplay(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return wxString::FromUTF8(buffer);
}

wxString FormatInvariant(const char* format, double value) {
    InvariantScope scope;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return wxString::FromUTF8(buffer);
}

bool ParseInvariant(const wxString& text, double& value) {
    return ParseInvariantUtf8(text.utf8_string(), value);
}

bool ParseInvariantUtf8(const std::string& s, double& value) {
    // strtod stops on the terminator of an empty text at once, which the test below would take for
    // success.
    if (s.empty())
        return false;
    InvariantScope scope;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

wxString WithoutMoneySigns(const wxString& shown) {
    wxString text = shown;
    if (const lconv* lc = std::localeconv()) {
        const wxString symbol = wxString::FromUTF8(lc->currency_symbol ? lc->currency_symbol : "");
        // The symbol goes before the separators: one that contains the separator character would
        // no longer be found after them. In the C locale "$1,234.50" ends as "1234.50".
        text.Replace(symbol.empty() ? wxString("$") : symbol, wxString());
        wxString group = wxString::FromUTF8(lc->mon_thousands_sep ? lc->mon_thousands_sep : "");
        // The edits group thousands with "," where the locale names no separator, unless the
        // locale's decimal point is the comma.
        const wxString point = wxString::FromUTF8(lc->mon_decimal_point && *lc->mon_decimal_point
                                                      ? lc->mon_decimal_point
                                                      : lc->decimal_point ? lc->decimal_point : ".");
        if (group.empty() && point != ",")
            group = ",";
        if (!group.empty())
            text.Replace(group, wxString());
    }
    // Removing a symbol can leave the space that stood beside it.
    text.Trim(true).Trim(false);
    return text;
}

} // namespace ole
