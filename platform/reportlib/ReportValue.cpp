#include "platform/reportlib/ReportValue.h"

#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleDateTime.h"

#include <cmath>
#include <cstdio>

namespace reportlib {

wxString FormatNumber(double value) {
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15) {
        // Digits and a sign only: widened as they are, without the locale's conversion.
        char digits[24];
        const int length = std::snprintf(digits, sizeof digits, "%.0f", value);
        wchar_t wide[24];
        for (int i = 0; i < length; ++i)
            wide[i] = static_cast<unsigned char>(digits[i]);
        return wxString(wide, size_t(length));
    }
    wxString text = ole::FormatDisplay("%.10f", value);
    const wxString point = ole::LocaleDecimalPoint();
    if (text.Contains(point)) {
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith(point))
            text.Truncate(text.length() - point.length());
    }
    return text;
}

bool ParseLocaleNumber(const wxString& raw, double& value) {
    wxString text = raw;
    text.Trim(true).Trim(false);
    if (text.empty())
        return false;
    const wxString point = ole::LocaleDecimalPoint();
    const wxString group = ole::LocaleThousandsSeparator();
    wxString plain;
    plain.reserve(text.length());
    bool seenPoint = false;
    // Whether the text goes on with `part` at `i` (every defined amount of a printed row is read here).
    const auto at = [&text](size_t i, const wxString& part) {
        return text.compare(i, part.length(), part) == 0;
    };
    for (size_t i = 0; i < text.length(); ++i) {
        if (!point.empty() && at(i, point) && !seenPoint) {
            plain += '.';
            seenPoint = true;
            i += point.length() - 1;
        } else if (!group.empty() && at(i, group) && !seenPoint && !plain.empty()) {
            i += group.length() - 1; // grouping inside the whole part
        } else {
            plain += text[i];
        }
    }
    if (ole::ParseInvariant(plain, value))
        return true;
    return ole::ParseInvariant(text, value);
}

namespace {

Value DateFromDigits(const wxString& text) {
    if (text.length() != 8 || !text.IsNumber())
        return Value::Text(text);
    long y = 0, m = 0, d = 0;
    text.Mid(0, 4).ToLong(&y);
    text.Mid(4, 2).ToLong(&m);
    text.Mid(6, 2).ToLong(&d);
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

Value ValueFromTyped(const wxString& text, uint32_t type) {
    if (text == kNullText && type != typecode::kText)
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
