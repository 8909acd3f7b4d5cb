/*
 * Pins the text that a database value is turned into, and the condition that is cut out of a
 * SELECT statement. Values are built as variants, some with nothing but their type tag set, and
 * compared with exact strings under a pinned locale where the decimal sign or date order matters.
 * Simple types print their value, other types print their type name, and arrays print the name of
 * their element type.
 */
#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

// Sets the tag and no value, which is enough where the text depends on the tag alone. For a type
// whose value is printed, the value must be filled in afterwards, as Byte does.
COleVariant OfType(VARTYPE type) {
    COleVariant v;
    v.vt = type;
    return v;
}

COleVariant Byte(uint8_t value) {
    COleVariant v = OfType(VT_UI1);
    v.bVal = value;
    return v;
}

struct TextCase {
    COleVariant value;
    const char* expected;
};

TEST(DaoVariantToText, SimpleTypes) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    // Floating-point values print with six digits after the point, so -1234.5678 is rounded to
    // -1.234568e+03. Raw currency counts ten-thousandths, so 12345678 prints as 1234.5678. Bytes
    // print as two capital hex digits, with a leading zero where needed.
    const TextCase cases[] = {
        {COleVariant(), ""},
        {COleVariant::MakeNull(), ""}, // a null text column
        {COleVariant(static_cast<short>(-32768)), "-32768"},
        {COleVariant(2147483647L), "2147483647"},
        {COleVariant(1.5f), "1.500000e+00"},
        {COleVariant(-1234.5678), "-1.234568e+03"},
        {COleVariant(COleCurrency::FromRaw(12345678)), "1234.5678"},
        {COleVariant(COleDateTime(2024, 2, 29, 17, 45, 10)), "02/29/2024"}, // the date alone
        {COleVariant("Oak desk"), "Oak desk"},
        {COleVariant::MakeBool(true), "TRUE"},
        {COleVariant::MakeBool(false), "FALSE"},
        {Byte(0x0A), "0x0A"},
        {Byte(0xFF), "0xFF"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(DaoVariantToText(c.value), c.expected) << "type " << c.value.vt;
}

TEST(DaoVariantToText, GermanLocale) {
    PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
    // Only the decimal sign follows the locale here; the exponent form stays the same.
    EXPECT_EQ(DaoVariantToText(COleVariant(-1234.5678)), "-1,234568e+03");
    EXPECT_EQ(DaoVariantToText(COleVariant(COleCurrency::FromRaw(12345678))), "1234,5678");
    EXPECT_EQ(DaoVariantToText(COleVariant(COleDateTime(2024, 2, 29, 17, 45, 10))), "29.02.2024");
}

TEST(DaoVariantToText, OtherTypesByName) {
    // "Fish" is the answer for a tag without a name: 14 and 15, both ends of the gap from 32 to
    // 63, and 73, just past the last named tag. The by-reference flag is not stripped, so a
    // referenced VT_I4 also gives "Fish".
    const std::pair<VARTYPE, const char*> cases[] = {
        {9, "VT_DISPATCH"},
        {10, "VT_ERROR"},
        {12, "VT_VARIANT"},
        {13, "VT_UNKNOWN"},
        {14, "Fish"},
        {15, "Fish"},
        {16, "VT_I1"},
        {18, "VT_UI2"},
        {19, "VT_UI4"},
        {20, "VT_I8"},
        {21, "VT_UI8"},
        {22, "VT_INT"},
        {23, "VT_UINT"},
        {24, "VT_VOID"},
        {25, "VT_HRESULT"},
        {26, "VT_PTR"},
        {27, "VT_SAFEARRAY"},
        {28, "VT_CARRAY"},
        {29, "VT_USERDEFINED"},
        {30, "VT_LPSTR"},
        {31, "VT_LPWSTR"},
        {32, "Fish"},
        {63, "Fish"},
        {64, "VT_FILETIME"},
        {65, "VT_BLOB"},
        {66, "VT_STREAM"},
        {67, "VT_STORAGE"},
        {68, "VT_STREAMED_OBJECT"},
        {69, "VT_STORED_OBJECT"},
        {70, "VT_BLOB_OBJECT"},
        {71, "VT_CF"},
        {72, "VT_CLSID"},
        {73, "Fish"},
        {VT_BYREF | VT_I4, "Fish"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(DaoVariantToText(OfType(type)), name) << "type " << type;
}

TEST(DaoVariantToText, ArraysNameTheirElementType) {
    EXPECT_EQ(DaoVariantToText(COleVariant(std::vector<uint8_t>{0x47, 0x49, 0x46})), "Array of VT_UI1");
    // Under the array flag even types that print a value on their own, such as VT_I4, are named.
    // An element tag without a name gives "Fish" within the array text.
    const std::pair<VARTYPE, const char*> cases[] = {
        {VT_EMPTY, "Array of VT_EMPTY"}, {VT_NULL, "Array of VT_NULL"},       {VT_I2, "Array of VT_I2"},
        {VT_I4, "Array of VT_I4"},       {VT_R4, "Array of VT_R4"},           {VT_R8, "Array of VT_R8"},
        {VT_CY, "Array of VT_CY"},       {VT_DATE, "Array of VT_DATE"},       {VT_BSTR, "Array of VT_BSTR"},
        {VT_BOOL, "Array of VT_BOOL"},   {VT_VARIANT, "Array of VT_VARIANT"}, {72, "Array of VT_CLSID"},
        {VT_DECIMAL, "Array of Fish"},
    };
    for (const auto& [element, text] : cases)
        EXPECT_EQ(DaoVariantToText(OfType(VT_ARRAY | element)), text) << "element " << element;
}

TEST(ExtractWhereClause, ConditionAfterTheFirstWhere) {
    // The first capital WHERE counts, so one in a subquery stays in the result. All closing
    // semicolons go, while those inside single or double quotes stay. In the last case the blank
    // before the removed semicolon is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT * FROM Assets WHERE ID = 5;", "ID = 5"},
        {"SELECT * FROM Assets where ID = 5;", ""}, // the word is matched in capitals only
        {"SELECT * FROM Assets", ""},
        {"SELECT * FROM Assets WHERE ", ""},
        {"SELECT * FROM Assets WHERE A = 1 AND B IN (SELECT C FROM D WHERE E = 2);;",
         "A = 1 AND B IN (SELECT C FROM D WHERE E = 2)"},
        {"SELECT * FROM Assets WHERE Status = 'In use;Lent' OR Brand = \"A;B\";",
         "Status = 'In use;Lent' OR Brand = \"A;B\""},
        {"SELECT * FROM Assets WHERE Name = 'O''Brien;' ;", "Name = 'O''Brien;' "},
    };
    for (const auto& [sql, clause] : cases)
        EXPECT_EQ(CDataFileApp::ExtractWhereClause(sql), clause) << sql;
}

} // namespace
