/*
 * Filters typed characters for a plain decimal number and converts between that text and a double.
 * The filter sees the text and caret before the character goes in.
 */
#include "widgets/controls/model/NumEditRules.h"

#include "platform/ole/LocaleNumbers.h"

#include <clocale>
#include <cwchar>
#include <locale.h>
#include <wchar.h>

bool CNumEditRules::IsValidChar(wxUniChar c, const wxString& text, int caret) const {
    const unsigned code = c.GetValue();
    const bool candidate =
        code < 32 || (c >= '0' && c <= '9') || (c == '-' && minusAllowed) || (c == '.' && decimals > 0);
    if (!candidate)
        return false;
    if (text.empty())
        return true;
    // In an empty text a leading point or minus has already passed above; here a point needs
    // something before it.
    if (c == '.' && (text.Find('.') != wxNOT_FOUND || caret == 0))
        return false;
    if (c == '-' && (text.Find('-') != wxNOT_FOUND || caret != 0))
        return false;
    const int point = text.Find('.');
    if (code != 8 && point != wxNOT_FOUND) {
        const int length = static_cast<int>(text.length());
        if (caret > point + decimals)
            return false;
        // With two decimals, "1.25" refuses a digit at caret 3, but "1.2" takes one at its end.
        // Backspace (8) skips both limits, so full decimals can still be erased.
        if (caret > point && caret < length && length - point - 1 >= decimals)
            return false;
    }
    return true;
}

wxString CNumEditRules::FormatValue(double value) const {
    if (value == 0)
        return wxString();
    return ole::FormatInvariant(wxString::Format("%%.%df", decimals).mb_str(), value);
}

double CNumEditRules::ParseText(const wxString& text) {
    // The leading number, always with a point: the edit accepts no other decimal separator.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::wstring wide = text.ToStdWstring();
    wchar_t* end = nullptr;
    const double value = wcstod_l(wide.c_str(), &end, c);
    return end == wide.c_str() ? 0.0 : value;
}
