#include "platform/ole/LocaleNumbers.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

locale_t CLocale() {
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
    if (s.empty())
        return false;
    InvariantScope scope;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

} // namespace ole
