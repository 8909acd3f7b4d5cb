// Typed values as the program defines them: each type code's text form becomes a value of its kind,
// and a text that does not fit its type stays a text.
#include "platform/reportlib/ReportValue.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleDateTime.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

using namespace reportlib;

// Flattens a value to a tag and its content, so one string comparison checks both the kind and
// what it holds. "abc" typed as a number, for example, comes out as "text abc".
wxString Describe(const Value& v) {
    switch (v.kind) {
    case ValueKind::Null:
        return "null";
    case ValueKind::Boolean:
        return v.boolean ? "bool T" : "bool F";
    case ValueKind::Number:
        // The tag is locale-independent: the German case "1234,5" is expected as "number 1234.5",
        // with a point.
        return "number " + ole::FormatInvariant("%g", v.number);
    case ValueKind::Date:
        // A date keeps its day in the same number member, as the serial day that COleDateTime
        // takes.
        return "date " + COleDateTime(v.number).Format("%Y-%m-%d");
    case ValueKind::Text:
        // The content only matters for texts. This switch has no default, so a content it does not
        // list falls through to the "?" below, which no case expects.
        switch (v.content) {
        case ContentKind::Picture:
            return "picture " + v.text;
        case ContentKind::Barcode:
            return wxString::Format("barcode %d ", v.symbology) + v.text;
        case ContentKind::Html:
            return "html " + v.text;
        case ContentKind::Plain:
            return "text " + v.text;
        }
    }
    return "?";
}

struct Case {
    const char* text;
    uint32_t type;
    const char* expected;
};

// All cases share one assertion, so the failure message names the text and its type code in hex.
// Texts are read as UTF-8 because of cases such as "nächste Woche".
void ExpectValues(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ValueFromTyped(wxString::FromUTF8(c.text), c.type)),
                  wxString::FromUTF8(c.expected))
            << c.text << " typed " << std::hex << c.type;
}

TEST(ReportValue, TypeCodesGiveTheirKinds) {
    // "(NULL)" means null for the date, number and null-text codes, but stays a text under kText.
    // A barcode's symbology is the code's offset from kBarcode: kBarcode + 0x0D gives 13.
    ExpectValues({
        {"20240315", typecode::kDateDigits, "date 2024-03-15"},
        {"(NULL)", typecode::kDateDigits, "null"},
        {"", typecode::kDateDigits, "null"},
        {"2024031", typecode::kDateDigits, "text 2024031"},   // not eight digits: kept as text
        {"20241345", typecode::kDateDigits, "text 20241345"}, // no such month
        {"03/15/2024", typecode::kDateDigits, "text 03/15/2024"},
        {"(NULL)", typecode::kDateLocal, "null"},
        {"20240315", typecode::kDateSample, "date 2024-03-15"},
        {"(NULL)", typecode::kNullText, "null"},
        {"T", typecode::kBoolean, "bool T"},
        {"F", typecode::kBoolean, "bool F"},
        {"maybe", typecode::kBoolean, "text maybe"},
        {"12.5", typecode::kNumber, "number 12.5"},
        {"-3", typecode::kNumber, "number -3"},
        {"(NULL)", typecode::kNumber, "null"},
        {"abc", typecode::kNumber, "text abc"},
        {"1998", typecode::kInteger, "number 1998"},
        {"1234567890", typecode::kBarcode + 0x0D, "barcode 13 1234567890"},
        {"44|44444|44444", typecode::kBarcode, "barcode 0 44|44444|44444"},
        {"/pictures/Asset12(1).jpg", typecode::kPicture, "picture /pictures/Asset12(1).jpg"},
        {"<html></html>", typecode::kHtml, "html <html></html>"},
        {"(NULL)", typecode::kText, "text (NULL)"}, // an untyped text is what it says
    });
}

TEST(ReportValue, NumbersAndDatesInAGermanLocale) {
    PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
    // Here the point groups and the comma starts the decimals, so "1.234,5" is 1234.5.
    ExpectValues({
        {"1234,5", typecode::kNumber, "number 1234.5"},
        {"1.234,5", typecode::kNumber, "number 1234.5"},
        {"0,25", typecode::kNumber, "number 0.25"},
        {"15.03.2024", typecode::kDateLocal, "date 2024-03-15"},
        {"nächste Woche", typecode::kDateLocal, "text nächste Woche"},
    });
    // Going back to text uses the locale's comma again but adds no grouping point.
    EXPECT_EQ(ValueFromTyped("1234,5", typecode::kNumber).ToText(), "1234,5");
}

TEST(ReportValue, NumbersAndDatesInAnAmericanLocale) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    ExpectValues({
        {"1,234.5", typecode::kNumber, "number 1234.5"},
        {"3/15/2024", typecode::kDateLocal, "date 2024-03-15"},
    });
}

// Numbers as text: ten decimals at most, trailing zeros and a bare point cut, the locale's point,
// the same digits as a formatted print of them.
TEST(ReportValue, NumbersAsTextAreTheFormattedPrintsDigits) {
    // Builds the expected text independently of FormatNumber: 12.5 prints as "12.5000000000" and
    // loses nine zeros, while 42 shrinks to "42." and then loses its point as well.
    const auto printed = [](double value) {
        wxString text = wxString::Format("%.10f", value);
        // Zeros are cut only behind a decimal point; without this check a text such as "10" would
        // shrink to "1".
        if (text.find(ole::LocaleDecimalPoint()) != wxString::npos) {
            while (text.EndsWith("0"))
                text.RemoveLast();
            if (text.EndsWith(ole::LocaleDecimalPoint()))
                text.RemoveLast(ole::LocaleDecimalPoint().length());
        }
        return text;
    };
    // The edges matter here: 1e-11 vanishes at ten decimals, 5e-11 lies at the rounding limit,
    // 1e300 / 3.0 has about three hundred digits, and -0.0 must keep whatever sign the formatted
    // print gives it.
    const double values[] = {0.5,       -0.25,          1234.56,  0.1 + 0.2,          1.0 / 3.0,   -2.0 / 3.0,
                             1e-11,     5e-11,          123456789.123456789, 9007199254740993.5, 0.00001,
                             99.995,    1e300 / 3.0,    -1e15 - 0.5,        0,           -0.0,
                             42,        -7,             999999999999999};
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        testing_support::LocaleScope scope(locale);
        if (!scope.Available())
            continue;
        for (const double value : values)
            EXPECT_EQ(FormatNumber(value), printed(value)) << value << " in " << locale;
        // Fixed texts beside the computed ones catch a mistake that FormatNumber and the lambda
        // above might share.
        EXPECT_EQ(FormatNumber(-3), "-3");
        EXPECT_EQ(FormatNumber(12.5), std::string(locale) == "C" ? "12.5" : "12,5");
    }
}

TEST(ReportValue, ConditionsAndNumbersOfEachKind) {
    // Null converts to the neutral value of each kind: false, the empty text and 0.
    EXPECT_FALSE(Value::Null().ToBoolean());
    EXPECT_EQ(Value::Null().ToText(), "");
    EXPECT_EQ(Value::Null().ToNumber(), 0);
    EXPECT_TRUE(Value::Text("T").ToBoolean());
    EXPECT_TRUE(Value::Text("True").ToBoolean());
    EXPECT_FALSE(Value::Text("F").ToBoolean());
    EXPECT_EQ(Value::Boolean(true).ToText(), "True");
    EXPECT_EQ(Value::Number(2).ToText(), "2");
    EXPECT_EQ(Value::Number(2.25).ToText(), "2.25");
}

} // namespace
