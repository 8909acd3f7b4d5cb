/*
 * Keeps amounts as whole counts of 1/10000, so sums are exact, and carries a status through the
 * arithmetic. Format and ParseCurrency turn the count into text in the user's locale and back.
 * Sums and differences settle their status through Combine, and a sum, difference or product that
 * does not fit 64 bits becomes invalid. The count behind a result that is not valid means nothing,
 * so the status has to be checked before it is read.
 */
#include "platform/ole/OleCurrency.h"

#include "platform/ole/LocaleNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

COleCurrency COleCurrency::FromRaw(int64_t raw) {
    COleCurrency c;
    c.m_cur = raw;
    return c;
}

COleCurrency COleCurrency::FromDouble(double value) {
    COleCurrency c;
    const double scaled = std::round(value * 10000.0);
    // The limit lies just under 2^63 (about 9.223e18), which keeps the cast below defined;
    // isfinite catches NaN and infinity.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) {
        c.m_status = invalid;
        return c;
    }
    c.m_cur = static_cast<int64_t>(scaled);
    return c;
}

COleCurrency COleCurrency::Null() {
    COleCurrency c;
    c.m_status = null;
    return c;
}

void COleCurrency::SetCurrency(int64_t units, long fractionalUnits) {
    // Each part carries its own sign: -1.50 is (-1, -5000), whereas (-1, 5000) gives -0.50.
    m_cur = units * 10000 + fractionalUnits;
    m_status = valid;
}

wxString COleCurrency::Format() const {
    if (m_status == null)
        return wxString();
    if (m_status != valid)
        return wxString();
    const bool negative = m_cur < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    const uint64_t magnitude =
        negative ? uint64_t(0) - static_cast<uint64_t>(m_cur) : static_cast<uint64_t>(m_cur);
    // Written digit by digit, without the formatter: lists and reports write an amount per row.
    char whole[24];
    const char* end = std::to_chars(whole, whole + sizeof whole, magnitude / 10000).ptr;
    wxString text;
    if (negative)
        text += wxUniChar('-');
    for (const char* digit = whole; digit != end; ++digit)
        text += wxUniChar(*digit);
    unsigned frac = static_cast<unsigned>(magnitude % 10000);
    if (frac != 0) {
        text += ole::LocaleDecimalPoint();
        // Stops when nothing is left, which drops trailing zeros but keeps leading ones: 2500
        // gives "25" and 50 gives "005".
        for (unsigned unit = 1000; frac != 0; unit /= 10) {
            text += wxUniChar('0' + frac / unit);
            frac %= unit;
        }
    }
    return text;
}

bool COleCurrency::ParseCurrency(const wxString& input) {
    wxString text = input;
    text.Trim(true).Trim(false);
    const wxString point = ole::LocaleDecimalPoint();
    const wxString group = ole::LocaleThousandsSeparator();
    bool negative = false;
    if (text.StartsWith("-")) {
        negative = true;
        text.Remove(0, 1);
    } else if (text.StartsWith("(") && text.EndsWith(")")) {
        // Parentheses mark a negative amount: "(12.50)" is read as -12.50.
        negative = true;
        text = text.Mid(1, text.length() - 2);
    }
    uint64_t whole = 0;
    uint64_t frac = 0;
    int fracDigits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar ch = text[i];
        if (ch >= '0' && ch <= '9') {
            seenDigit = true;
            if (seenPoint) {
                // Digits past the fourth are rounded into the fourth.
                if (fracDigits < 4) {
                    frac = frac * 10 + (ch - '0');
                    ++fracDigits;
                } else if (fracDigits == 4) {
                    // The fifth digit alone decides: "1.23456" turns 2345 into 2346, and later
                    // digits change nothing. "0.99995" makes frac 10000, which the final sum
                    // carries into the whole part.
                    if (ch >= '5')
                        ++frac;
                    ++fracDigits;
                }
            } else {
                whole = whole * 10 + (ch - '0');
                // Tested at each digit, so `whole` cannot overflow, and whole * 10000 plus a
                // fraction of at most 10000 still fits int64_t.
                if (whole > 922337203685476ULL) {
                    m_status = invalid;
                    return false;
                }
            }
        } else if (!seenPoint && wxString(ch) == point) {
            seenPoint = true;
        } else if (!seenPoint && !group.empty() && wxString(ch) == group) {
            // Tested before the plain point below, so where the locale groups with "." and has a
            // decimal comma, "1.234,5" is 1234.5.
            continue;
        } else if (!seenPoint && ch == '.') {
            // A point is read as the decimal separator where the locale uses another one.
            seenPoint = true;
        } else {
            m_status = invalid;
            m_cur = 0;
            return false;
        }
    }
    if (!seenDigit) {
        m_status = invalid;
        m_cur = 0;
        return false;
    }
    // Brings short fractions to 1/10000: "1.5" arrives with frac 5 and one digit, and leaves with
    // 5000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    const int64_t value = static_cast<int64_t>(whole * 10000 + frac);
    m_cur = negative ? -value : value;
    m_status = valid;
    return true;
}

COleCurrency::CurrencyStatus COleCurrency::Combine(CurrencyStatus a, CurrencyStatus b) {
    // Invalid outranks null, so a failed amount is not hidden by an absent one.
    if (a == invalid || b == invalid)
        return invalid;
    if (a == null || b == null)
        return null;
    return valid;
}

COleCurrency COleCurrency::operator+(const COleCurrency& o) const {
    COleCurrency r;
    r.m_status = Combine(m_status, o.m_status);
    // Added only when both sides are valid; otherwise the count stays 0.
    if (r.m_status == valid && __builtin_add_overflow(m_cur, o.m_cur, &r.m_cur))
        r.m_status = invalid;
    return r;
}

COleCurrency COleCurrency::operator-(const COleCurrency& o) const {
    COleCurrency r;
    r.m_status = Combine(m_status, o.m_status);
    if (r.m_status == valid && __builtin_sub_overflow(m_cur, o.m_cur, &r.m_cur))
        r.m_status = invalid;
    return r;
}

COleCurrency COleCurrency::operator-() const {
    COleCurrency r = *this;
    r.m_cur = -m_cur;
    return r;
}

COleCurrency COleCurrency::operator*(long factor) const {
    COleCurrency r = *this;
    if (m_status == valid && __builtin_mul_overflow(m_cur, static_cast<int64_t>(factor), &r.m_cur))
        r.m_status = invalid;
    return r;
}

COleCurrency COleCurrency::operator/(long divisor) const {
    COleCurrency r = *this;
    if (m_status != valid)
        return r;
    if (divisor == 0) {
        r.m_status = invalid;
        return r;
    }
    // Integer division drops the remainder toward zero: 1.0001 / 2 is 10001 / 2 = 5000, that is
    // 0.5.
    r.m_cur = m_cur / divisor;
    return r;
}
