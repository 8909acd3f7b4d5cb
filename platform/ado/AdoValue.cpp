/*
 * Copies single SQLite values and converts them to text, whole numbers, dates, variants or the
 * typed buffers of a bound record. FromColumn keeps the type SQLite stored; the column kind
 * travels separately, because dates, amounts and Yes/No values can all be stored as plain numbers.
 * The conversions take that number from NumberOf, which also reads numeric text, and shape it by
 * kind or by the type of the target buffer. FillEntry reports a value it cannot convert in the
 * entry's status, while the readers fall back to results such as an empty text or 0.
 */
#include "platform/ado/AdoValue.h"

#include "platform/jet/JetCatalog.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/OleVariant.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <monetary.h>
#include <sqlite3.h>

namespace ado {

namespace {

// A number of the value, when it is one or a text that reads as one.
bool NumberOf(const FieldValue& value, double& number) {
    // Null and blob values return false and leave `number` alone, so the callers start it at 0.
    switch (value.type) {
    case FieldValue::Type::Integer:
        number = static_cast<double>(value.integer);
        return true;
    case FieldValue::Type::Real:
        number = value.real;
        return true;
    case FieldValue::Type::Text: {
        wxString text = wxString::FromUTF8(value.bytes);
        // Trim(true) strips the right end and Trim(false) the left, so " 12 " is parsed as "12".
        text.Trim(true).Trim(false);
        return ole::ParseInvariant(text, number);
    }
    default:
        return false;
    }
}

// The user's currency format of an amount (LC_MONETARY), as the automation's money text.
wxString CurrencyText(double amount) {
    char buffer[128];
    // strfmon returns -1 when the text does not fit the buffer; the amount is then shown with two
    // plain decimals.
    const ssize_t n = ::strfmon(buffer, sizeof buffer, "%n", amount);
    if (n < 0)
        return ole::FormatDisplay("%.2f", amount);
    // strfmon writes in the encoding of the C locale, so the currency sign has to be converted
    // with wxConvLibc, not as UTF-8.
    return wxString(buffer, wxConvLibc, static_cast<size_t>(n));
}

// Copies bytes, so the buffer needs no alignment for T. Callers name T because it fixes the size
// written: Store<std::int16_t>(buffer, 0) writes two bytes, where a deduced int would write more.
template <typename T> void Store(void* buffer, T value) {
    std::memcpy(buffer, &value, sizeof value);
}

} // namespace

FieldValue FieldValue::FromColumn(sqlite3_stmt* stmt, int column) {
    FieldValue v;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        v.type = Type::Integer;
        v.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        v.type = Type::Real;
        v.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
        v.type = Type::Text;
        // The length comes from SQLite, so a text with a zero character inside is copied whole.
        v.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
        break;
    case SQLITE_BLOB: {
        v.type = Type::Blob;
        const void* data = sqlite3_column_blob(stmt, column);
        const int size = sqlite3_column_bytes(stmt, column);
        // SQLite returns a null pointer for a blob of length zero. The value then stays an empty
        // Blob, which is not the same as Null.
        if (data && size > 0)
            v.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
        break;
    }
    default:
        break;
    }
    return v;
}

// Never yields Date, Bool or Currency, so a date computed by an expression shows as a plain
// number. Null falls to Text, which does no harm because the converters test for Null before they
// use the kind.
ColumnKind KindOfValue(const FieldValue& value) {
    switch (value.type) {
    case FieldValue::Type::Integer:
        return ColumnKind::Long;
    case FieldValue::Type::Real:
        return ColumnKind::Double;
    case FieldValue::Type::Blob:
        return ColumnKind::Binary;
    default:
        return ColumnKind::Text;
    }
}

ColumnKind KindOfDeclaredType(const char* declared, bool& known) {
    known = false;
    jet::TypeSpec spec;
    if (!declared || !*declared || !jet::ParseTypeName(declared, spec))
        return ColumnKind::Text;
    // Set before the switch, so a type that parses but has no case below still counts as declared
    // and shows as Text, whatever its values are.
    known = true;
    switch (spec.type) {
    case jet::FieldType::Boolean:
        return ColumnKind::Bool;
    case jet::FieldType::Byte:
    case jet::FieldType::Integer:
    case jet::FieldType::Long:
        return ColumnKind::Long;
    case jet::FieldType::Currency:
        return ColumnKind::Currency;
    case jet::FieldType::Single:
    case jet::FieldType::Double:
        return ColumnKind::Double;
    case jet::FieldType::Date:
        return ColumnKind::Date;
    case jet::FieldType::Binary:
    case jet::FieldType::LongBinary:
        return ColumnKind::Binary;
    default:
        return ColumnKind::Text;
    }
}

wxString ValueToText(const FieldValue& value, ColumnKind kind, const wxString& dateFormat) {
    if (value.IsNull() || value.type == FieldValue::Type::Blob)
        return wxString();
    // A stored text is returned unchanged for every kind, so a text in a date column ignores
    // `dateFormat`.
    if (value.type == FieldValue::Type::Text)
        return wxString::FromUTF8(value.bytes);
    double number = 0;
    // The result can be ignored, since only Integer and Real values get this far.
    NumberOf(value, number);
    switch (kind) {
    case ColumnKind::Long:
        // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return wxString::Format("%lld", static_cast<long long>(std::llround(number)));
    case ColumnKind::Bool:
        return number != 0 ? "True" : "False";
    case ColumnKind::Currency:
        return CurrencyText(COleCurrency::FromDouble(number).ToDouble());
    case ColumnKind::Date: {
        const COleDateTime date(number);
        return dateFormat.empty() ? date.Format(0ul) : date.Format(dateFormat);
    }
    case ColumnKind::Text:
    case ColumnKind::Double:
    case ColumnKind::Binary:
        break;
    }
    // Printed from the integer itself, because a double loses digits above 2^53: 9007199254740993
    // would end in 2.
    if (value.type == FieldValue::Type::Integer)
        return wxString::Format("%lld", static_cast<long long>(value.integer));
    // Fifteen significant digits hide binary rounding, so the sum of 0.1 and 0.2 prints as 0.3.
    return ole::FormatDisplay("%.15g", number);
}

wxString ValueToFieldText(const FieldValue& value, ColumnKind kind, const wxString& dateFormat) {
    // Tests the stored type, not whether the value reads as a number: the text "1" in a Yes/No
    // column stays "1" and does not become "T".
    const bool numeric =
        !value.IsNull() && value.type != FieldValue::Type::Blob && value.type != FieldValue::Type::Text;
    if (numeric && kind == ColumnKind::Bool) {
        double number = 0;
        NumberOf(value, number);
        return number != 0 ? "T" : "F";
    }
    if (kind == ColumnKind::Date && dateFormat.empty())
        return ValueToText(value, kind, "%Y-%m-%d %H:%M:%S");
    return ValueToText(value, kind, dateFormat);
}

long ValueToLong(const FieldValue& value) {
    double number = 0;
    // Skips the double, so large integers keep all their digits.
    if (value.type == FieldValue::Type::Integer)
        return static_cast<long>(value.integer);
    // Infinity and NaN are turned away because llround has no defined result for them.
    if (!NumberOf(value, number) || !std::isfinite(number))
        return 0;
    return static_cast<long>(std::llround(number));
}

COleDateTime ValueToDate(const FieldValue& value) {
    double number = 0;
    // Numbers are tried first, so a text such as "36526" is taken as a date number and not parsed
    // as a written date.
    if (NumberOf(value, number))
        return COleDateTime(number);
    if (value.type == FieldValue::Type::Text) {
        COleDateTime date;
        if (date.ParseDateTime(wxString::FromUTF8(value.bytes)))
            return date;
        return date; // invalid
    }
    return COleDateTime::Null();
}

COleVariant ValueToVariant(const FieldValue& value, ColumnKind kind) {
    if (value.IsNull())
        return COleVariant::MakeNull();
    if (value.type == FieldValue::Type::Blob) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(value.bytes.data());
        return COleVariant(std::vector<uint8_t>(bytes, bytes + value.bytes.size()));
    }
    // A text in a date column goes on to the Date case, where ValueToDate reads it afresh;
    // `number` plays no part there.
    if (value.type == FieldValue::Type::Text && kind != ColumnKind::Date)
        return COleVariant(wxString::FromUTF8(value.bytes));
    double number = 0;
    NumberOf(value, number);
    switch (kind) {
    case ColumnKind::Long:
        return COleVariant(static_cast<long>(std::llround(number)));
    case ColumnKind::Bool:
        return COleVariant::MakeBool(number != 0);
    case ColumnKind::Currency:
        return COleVariant(COleCurrency::FromDouble(number));
    case ColumnKind::Date:
        return COleVariant(ValueToDate(value));
    default:
        break;
    }
    // Reached for the kinds Text, Double and Binary. An integer stays whole: 5 becomes a long
    // variant, while 3000000000 exceeds 32 bits and becomes a 64-bit one.
    if (value.type == FieldValue::Type::Integer) {
        if (value.integer >= std::numeric_limits<int32_t>::min() &&
            value.integer <= std::numeric_limits<int32_t>::max())
            return COleVariant(static_cast<long>(value.integer));
        return COleVariant::MakeInt64(value.integer);
    }
    return COleVariant(number);
}

void ClearEntry(const ADO_BINDING_ENTRY& entry, std::uint32_t status) {
    if (entry.status)
        *entry.status = status;
    if (!entry.buffer)
        return;
    switch (entry.dataType) {
    case adInteger:
        Store<std::int32_t>(entry.buffer, 0);
        break;
    case adDate:
        Store<double>(entry.buffer, 0.0);
        break;
    case adCurrency:
        Store<std::int64_t>(entry.buffer, 0);
        break;
    case adBoolean:
        Store<std::int16_t>(entry.buffer, 0);
        break;
    case adVarWChar:
    case adLongVarWChar:
        // Only the first unit is zeroed, which is enough for an empty text. A buffer smaller than
        // one unit is left alone.
        if (entry.bufferBytes >= sizeof(char16_t))
            static_cast<char16_t*>(entry.buffer)[0] = 0;
        break;
    default:
        break;
    }
}

void FillEntry(const ADO_BINDING_ENTRY& entry, const FieldValue& value, ColumnKind kind) {
    // Clearing keeps the previous row's value from standing in the buffer under a Null.
    if (value.IsNull()) {
        ClearEntry(entry, adFldNull);
        return;
    }
    if (!entry.buffer) {
        if (entry.status)
            *entry.status = adFldOK;
        return;
    }
    // Each known type below first settles the status and then stores either the value or a zero or
    // empty text, so a failed conversion does not leave old data behind.
    std::uint32_t status = adFldOK;
    double number = 0;
    const bool numeric =
        value.type != FieldValue::Type::Blob && NumberOf(value, number) && std::isfinite(number);
    switch (entry.dataType) {
    case adInteger: {
        // Fractions round to the nearest whole number, halves to the even one.
        const double whole = std::nearbyint(number);
        if (!numeric)
            status = adFldCantConvertValue;
        else if (whole < std::numeric_limits<std::int32_t>::min() ||
                 whole > std::numeric_limits<std::int32_t>::max())
            status = adFldDataOverflow;
        // The cast runs only for a value in range, since converting an outsized double is
        // undefined. 2.5 stores 2, 3.5 stores 4, and 3000000000 stores 0 with the overflow status.
        Store<std::int32_t>(entry.buffer, status == adFldOK ? static_cast<std::int32_t>(whole) : 0);
        break;
    }
    case adDate: {
        const COleDateTime date = ValueToDate(value);
        if (!date.IsValid())
            status = adFldCantConvertValue;
        Store<double>(entry.buffer, status == adFldOK ? date.m_dt : 0.0);
        break;
    }
    case adCurrency: {
        // The buffer counts ten-thousandths, so 12.5 is stored as 125000. The limit of 9.2e18 lies
        // just under the largest 64-bit integer, which keeps the cast in range.
        const double units = std::round(number * 10000.0);
        if (!numeric)
            status = adFldCantConvertValue;
        else if (std::fabs(units) >= 9.2e18)
            status = adFldDataOverflow;
        Store<std::int64_t>(entry.buffer, status == adFldOK ? static_cast<std::int64_t>(units) : 0);
        break;
    }
    case adBoolean:
        if (!numeric)
            status = adFldCantConvertValue;
        // True is stored as -1, all bits set, the automation form of a Boolean.
        Store<std::int16_t>(entry.buffer, status == adFldOK && number != 0 ? -1 : 0);
        break;
    case adVarWChar:
    case adLongVarWChar: {
        const ColumnKind shown = kind == ColumnKind::Binary ? ColumnKind::Text : kind;
        if (value.type == FieldValue::Type::Blob)
            status = adFldCantConvertValue;
        // Uses ValueToText, so a bound buffer receives "True" or "False" where GetTextByIndex
        // gives "T" or "F".
        const wxString text = status == adFldOK ? ValueToText(value, shown, wxString()) : wxString();
        if (CopyToAdoBuffer(text, static_cast<char16_t*>(entry.buffer), entry.bufferBytes))
            status = adFldTruncated;
        break;
    }
    default:
        // The size of an unknown type is not known either, so its buffer is not touched.
        status = adFldCantConvertValue;
        break;
    }
    if (entry.status)
        *entry.status = status;
}

} // namespace ado
