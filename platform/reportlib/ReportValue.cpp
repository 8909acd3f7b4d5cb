#include "platform/reportlib/ReportValue.h"

#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleDateTime.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace reportlib {

wxString FormatNumber(double value) {
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15) {
        // Digits and a sign only: widened as they are, without the locale's conversion.
        char digits[24];
        const std::to_chars_result written =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0);
        const size_t length = size_t(written.ptr - digits);
        wchar_t wide[24];
        for (size_t i = 0; i < length; ++i)
            wide[i] = static_cast<unsigned char>(digits[i]);
        return wxString(wide, length);
    }
    // Ten decimals, trailing zeros of the fraction and a bare point cut, the display locale's
    // point: every amount of a printed row comes here, so the digits are written by to_chars
    // (exactly rounded, as printf's are) instead of a formatted print.
    char digits[400];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 10);
    if (written.ec != std::errc())
        return wxString::Format("%.10f", value);
    size_t length = size_t(written.ptr - digits);
    const char* dot = static_cast<const char*>(std::memchr(digits, '.', length));
    if (dot) {
        while (length > 0 && digits[length - 1] == '0')
            --length;
        if (length > 0 && digits[length - 1] == '.')
            --length;
    }
    const lconv* lc = std::localeconv();
    const char* point = lc && lc->decimal_point && *lc->decimal_point ? lc->decimal_point : ".";
    if (!dot || size_t(dot - digits) >= length || std::strcmp(point, ".") == 0)
        return wxString::FromUTF8(digits, length);
    std::string text(digits, size_t(dot - digits));
    text += point;
    text.append(dot + 1, size_t(digits + length - (dot + 1)));
    return wxString::FromUTF8(text.data(), text.size());
}

namespace {

// A separator of the C library's locale as UTF-8 bytes; empty when it is not UTF-8 (a string
// made of it would be empty too).
std::string_view LocaleSeparator(const char* bytes) {
    if (!bytes)
        return {};
    const std::string_view separator(bytes);
    for (const char c : separator)
        if (static_cast<unsigned char>(c) >= 0x80)
            return wxString::FromUTF8(bytes).empty() ? std::string_view() : separator;
    return separator;
}

// The whitespace that trimming a string removes: ASCII only.
bool IsTrimmedSpace(char c) {
    return static_cast<unsigned char>(c) < 127 && std::isspace(static_cast<unsigned char>(c));
}

} // namespace

bool ParseLocaleNumber(const wxString& raw, double& value) {
    // Read in UTF-8 bytes: every defined amount of a printed row is read here, and a separator
    // found in the bytes is found in the characters at the same place.
    const wxScopedCharBuffer utf8 = raw.utf8_str();
    std::string_view text(utf8.data(), utf8.length());
    while (!text.empty() && IsTrimmedSpace(text.back()))
        text.remove_suffix(1);
    while (!text.empty() && IsTrimmedSpace(text.front()))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const lconv* lc = std::localeconv();
    const std::string_view point =
        LocaleSeparator(lc && lc->decimal_point && *lc->decimal_point ? lc->decimal_point : ".");
    const std::string_view group = LocaleSeparator(lc ? lc->thousands_sep : "");
    std::string plain;
    plain.reserve(text.length());
    bool seenPoint = false;
    for (size_t i = 0; i < text.length(); ++i) {
        const std::string_view rest = text.substr(i);
        if (!point.empty() && rest.starts_with(point) && !seenPoint) {
            plain += '.';
            seenPoint = true;
            i += point.length() - 1;
        } else if (!group.empty() && rest.starts_with(group) && !seenPoint && !plain.empty()) {
            i += group.length() - 1; // grouping inside the whole part
        } else {
            plain += text[i];
        }
    }
    if (ole::ParseInvariantUtf8(plain, value))
        return true;
    return ole::ParseInvariantUtf8(std::string(text), value);
}

namespace {

Value DateFromDigits(const wxString& text) {
    if (text.length() != 8 || !text.IsNumber())
        return Value::Text(text);
    long y = 0, m = 0, d = 0;
    // Eight plain digits (every date of a row) are read as they stand; a signed text as numbers.
    if (std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; })) {
        const auto number = [&text](size_t from, size_t count) {
            long n = 0;
            for (size_t i = from; i < from + count; ++i)
                n = n * 10 + long(text[i].GetValue() - '0');
            return n;
        };
        y = number(0, 4);
        m = number(4, 2);
        d = number(6, 2);
    } else {
        text.Mid(0, 4).ToLong(&y);
        text.Mid(4, 2).ToLong(&m);
        text.Mid(6, 2).ToLong(&d);
    }
    COleDateTime date;
    if (date.SetDate(int(y), int(m), int(d)) != 0)
        return Value::Text(text);
    return Value::Date(date.m_dt);
}

Value DateFromLocalText(const wxString& text) {
    COleDateTime date;
    if (date.ParseDateTime(text))
        return Value::Date(date.m_dt);
    return Value::Text(text);
}

} // namespace

namespace {

// Whether the text is the null text, compared by its characters: every defined value is asked,
// and comparing with the narrow text would convert it through the locale each time.
bool IsNullText(const wxString& text) {
    static const wxString null = wxString::FromAscii(kNullText);
    return text.length() == null.length() && text == null;
}

} // namespace

Value ValueFromTyped(const wxString& text, uint32_t type) {
    if (type != typecode::kText && IsNullText(text))
        return Value::Null();
    if ((type & typecode::kBarcodeMask) == typecode::kBarcode) {
        Value v = Value::Text(text);
        v.content = ContentKind::Barcode;
        v.symbology = int(type & 0xFF);
        return v;
    }
    switch (type) {
    case typecode::kNullText:
        return text.empty() ? Value::Null() : Value::Text(text);
    case typecode::kBoolean:
        if (text == "T" || text.CmpNoCase("True") == 0 || text == "1")
            return Value::Boolean(true);
        if (text == "F" || text.CmpNoCase("False") == 0 || text == "0" || text.empty())
            return Value::Boolean(false);
        return Value::Text(text);
    case typecode::kNumber:
    case typecode::kInteger: {
        if (text.empty())
            return Value::Null();
        double n = 0;
        return ParseLocaleNumber(text, n) ? Value::Number(n) : Value::Text(text);
    }
    case typecode::kDateDigits:
        if (text.empty())
            return Value::Null();
        return DateFromDigits(text);
    case typecode::kDateLocal:
    case typecode::kDateSample:
        if (text.empty())
            return Value::Null();
        if (text.length() == 8 && text.IsNumber())
            return DateFromDigits(text);
        return DateFromLocalText(text);
    case typecode::kPicture: {
        Value v = Value::Text(text);
        v.content = ContentKind::Picture;
        return v;
    }
    case typecode::kHtml: {
        Value v = Value::Text(text);
        v.content = ContentKind::Html;
        return v;
    }
    default:
        return Value::Text(text);
    }
}

wxString Value::ToText() const {
    switch (kind) {
    case ValueKind::Null:
        return {};
    case ValueKind::Text:
        return text;
    case ValueKind::Number:
        return FormatNumber(number);
    case ValueKind::Date:
        return COleDateTime(number).Format(COleDateTime::VAR_DATEVALUEONLY);
    case ValueKind::Boolean:
        return boolean ? "True" : "False";
    }
    return {};
}

double Value::ToNumber() const {
    switch (kind) {
    case ValueKind::Null:
        return 0;
    case ValueKind::Text: {
        double n = 0;
        return ParseLocaleNumber(text, n) ? n : 0;
    }
    case ValueKind::Number:
    case ValueKind::Date:
        return number;
    case ValueKind::Boolean:
        return boolean ? 1 : 0;
    }
    return 0;
}

bool Value::ToBoolean() const {
    switch (kind) {
    case ValueKind::Null:
        return false;
    case ValueKind::Text:
        return text == "T" || text.CmpNoCase("True") == 0 || ToNumber() != 0;
    case ValueKind::Number:
    case ValueKind::Date:
        return number != 0;
    case ValueKind::Boolean:
        return boolean;
    }
    return false;
}

} // namespace reportlib
