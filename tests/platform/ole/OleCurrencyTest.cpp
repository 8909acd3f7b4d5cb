/*
 * Checks an amount of money kept as a whole number of ten-thousandths in m_cur, with a status
 * beside it that marks null and invalid values. Arithmetic passes the status on, text conversion
 * follows the pinned locale, and variants carry the amounts on to other types.
 */
#include "platform/ole/OleCurrency.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleVariant.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

TEST(OleCurrency, RoundsToTenThousandths) {
    // Halves round away from zero: 12345678.5 ten-thousandths become 12345679, and -0.5 below
    // becomes -1.
    EXPECT_EQ(COleCurrency::FromDouble(1234.56785).m_cur, 12345679);
    EXPECT_EQ(COleCurrency::FromDouble(-0.00005).m_cur, -1);
    EXPECT_EQ(COleCurrency::FromDouble(1e300).GetStatus(), COleCurrency::invalid);
    // Units and ten-thousandths: 12 * 10000 + 5000.
    EXPECT_EQ(COleCurrency(12, 5000).m_cur, 125000);
}

TEST(OleCurrency, ArithmeticCarriesStatusAndOverflow) {
    const COleCurrency a = COleCurrency::FromDouble(150), b = COleCurrency::FromDouble(100);
    EXPECT_EQ((a - b).m_cur, 500000);
    EXPECT_EQ((a + COleCurrency::Null()).GetStatus(), COleCurrency::null);
    // One unit is 10000 in m_cur, so adding 100 to the largest value overflows; the status reports
    // it in place of a wrapped amount.
    EXPECT_EQ((COleCurrency::FromRaw(INT64_MAX) + b).GetStatus(), COleCurrency::invalid);
    EXPECT_EQ((a / 0).GetStatus(), COleCurrency::invalid);
}

TEST(OleCurrency, LocaleTextBothWays) {
    {
        PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
        // Format writes no thousands separator and drops trailing zeros, while ParseCurrency below
        // accepts the grouping point.
        EXPECT_EQ(COleCurrency::FromRaw(12345678).Format(), "1234,5678");
        EXPECT_EQ(COleCurrency::FromDouble(12.5).Format(), "12,5");
        COleCurrency c;
        ASSERT_TRUE(c.ParseCurrency("1.234,56"));
        EXPECT_EQ(c.m_cur, 12345600);
        EXPECT_EQ(ole::FormatInvariant("%.2f", 1234.5678), "1234.57");
        EXPECT_EQ(ole::FormatDisplay("%.2f", 1234.5678), "1234,57");
    }
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    COleCurrency c;
    ASSERT_TRUE(c.ParseCurrency("-7.25"));
    EXPECT_EQ(c.m_cur, -72500);
    EXPECT_FALSE(c.ParseCurrency("7.2.5"));
    EXPECT_FALSE(c.ParseCurrency(""));
    EXPECT_EQ(COleCurrency::FromDouble(3).Format(), "3");
}

TEST(OleVariant, ConversionsAndEquality) {
    EXPECT_EQ(COleVariant(42L).AsLong(), 42);
    EXPECT_TRUE(COleVariant::MakeBool(true).AsBool());
    // A true variant boolean is stored as -1, all bits set, not as 1.
    EXPECT_EQ(COleVariant::MakeBool(true).boolVal, -1);
    EXPECT_EQ(COleVariant(COleCurrency::FromDouble(2.5)).AsDouble(), 2.5);
    EXPECT_TRUE(COleVariant(COleCurrency::Null()).IsNull());
    EXPECT_EQ(COleVariant::MakeNull().AsCurrency().GetStatus(), COleCurrency::null);
    EXPECT_EQ(COleVariant(wxString("x")), COleVariant(wxString("x")));
    // Equality compares the type as well, so a long 1 differs from a double 1.0.
    EXPECT_NE(COleVariant(1L), COleVariant(1.0));
    EXPECT_EQ(COleVariant(COleDateTime(2024, 1, 2, 3, 4, 5)).AsInvariantText(), "2024-01-02 03:04:05");
}
