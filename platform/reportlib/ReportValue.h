#pragma once
// The values the report engine computes with, and how the typed texts that the program defines
// (variables and fields with a type code) become such values.
#include <cstdint>
#include <wx/string.h>

namespace reportlib {

// Type codes of define-typed-variable and define-typed-field.
namespace typecode {
constexpr uint32_t kText = 0;
constexpr uint32_t kHtml = 0x800000;        // an HTML document
constexpr uint32_t kBoolean = 0x2000000;    // "T" or "F"
constexpr uint32_t kDateSample = 0x4000002; // a date sample of the data model
constexpr uint32_t kDateDigits = 0x4000007; // "%Y%m%d"
constexpr uint32_t kDateLocal = 0x4000008;  // the user's local date text
constexpr uint32_t kNumber = 0x8000000;     // an amount in the data's locale
constexpr uint32_t kInteger = 0x8000002;    // a whole number
constexpr uint32_t kNullText = 0x10000000;  // "(NULL)": no value
constexpr uint32_t kPicture = 0x20000000;   // a picture file path
constexpr uint32_t kBarcode = 0x40000000;   // plus the symbology number in the low byte
constexpr uint32_t kBarcodeMask = 0xFFFFFF00;
} // namespace typecode

// The text that stands for "no value" in every typed define.
inline const char* const kNullText = "(NULL)";

enum class ValueKind { Null, Text, Number, Date, Boolean };

// What a text value is when it is drawn: plain text, a picture file, a barcode or HTML.
enum class ContentKind { Plain, Picture, Barcode, Html };

struct Value {
    ValueKind kind = ValueKind::Null;
    wxString text;        // Text
    double number = 0;    // Number, Date (an OLE date number)
    bool boolean = false; // Boolean
    ContentKind content = ContentKind::Plain;
    int symbology = 0; // Barcode

    static Value Null() { return {}; }
    static Value Text(const wxString& t) { return {ValueKind::Text, t}; }
    static Value Number(double n) { return {ValueKind::Number, {}, n}; }
    static Value Date(double oleDate) { return {ValueKind::Date, {}, oleDate}; }
    static Value Boolean(bool b) { return {ValueKind::Boolean, {}, 0, b}; }

    bool IsNull() const { return kind == ValueKind::Null; }
    // The text of the value as a report shows it: numbers and dates in the user's locale, booleans
    // "True"/"False", null as an empty text.
    wxString ToText() const;
    // A number for arithmetic: text read in the user's locale (0 when it is no number), a date's
    // day number, a boolean 1 or 0, null 0.
    double ToNumber() const;
    // A condition: booleans as they are, numbers non-zero, texts "T"/"True"/non-zero, null false.
    bool ToBoolean() const;
};

// Reads a number in the user's locale (grouping allowed), falling back to a decimal point;
// false when the text is not a number.
bool ParseLocaleNumber(const wxString& text, double& value);
// A number as text in the user's locale: whole numbers without decimals.
wxString FormatNumber(double value);

// The value of a typed define: dates from "%Y%m%d" digits or local text, "(NULL)" as null,
// "T"/"F" as booleans, numbers read in the user's locale. A text that does not fit its type stays
// a text, so that nothing defined is lost.
Value ValueFromTyped(const wxString& text, uint32_t type);

} // namespace reportlib
