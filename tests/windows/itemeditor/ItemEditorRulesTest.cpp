// The item editor's rules that need no window: totals, the quantity step, hidden fields,
// automatic asset numbers, the user-defined field list and the date masks.
#include "windows/itemeditor/ItemEditorRules.h"
#include "tests/support/LocaleScope.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace itemeditor;

namespace {

// Gives the total as text with a dot and two decimals whatever the locale, so the German cases
// compare with the same form as the others. A missing total becomes a word that no amount can
// equal, which keeps it apart from "0.00".
wxString TotalText(const std::optional<COleCurrency>& total) {
    if (!total)
        return "<unchanged>";
    // Rounding comes before the split because a double may hold 40.98 a hair too low, and cutting
    // it off would lose a cent. 40.98 becomes 4098 cents, then 40 and 98.
    const long long cents = std::llround(total->ToDouble() * 100);
    return wxString::Format("%lld.%02lld", cents / 100, cents % 100);
}

TEST(ItemEditorRules, OkNeedsDescriptionModelOrBrand) {
    struct Case {
        const char *description, *model, *brand;
        bool named;
    };
    // One of the three texts is enough. The last row shows that the description is not trimmed
    // first: a single blank already counts as a name.
    for (const Case& c : {Case{"", "", "", false}, Case{"Lamp", "", "", true}, Case{"", "X1", "", true},
                          Case{"", "", "Acme", true}, Case{" ", "", "", true}})
        EXPECT_EQ(IsItemNamed(c.description, c.model, c.brand), c.named)
            << c.description << "|" << c.model << "|" << c.brand;
}

// The taxes are amounts, not percentages, and are added once after the subtotal has been
// multiplied: 100 * 3 + 7.50 is 307.50. Without the multiply flag the quantity plays no part, so
// the same texts give 107.50. A quantity of 0 with the flag still gives a total, 0.00.
TEST(ItemEditorRules, TotalCostFromSubtotalTaxesAndQuantity) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    struct Case {
        const char *subtotal, *tax1, *tax2;
        long quantity;
        bool multiply;
        const char* total;
    };
    for (const Case& c : {
             Case{"100", "7.50", "", 3, false, "107.50"},
             Case{"100", "7.50", "", 3, true, "307.50"},
             Case{"100", "7.50", "2.5", 1, false, "110.00"},
             Case{"0", "7.50", "", 1, false, "<unchanged>"}, // a subtotal of "0" leaves the total
             Case{"", "7.50", "", 1, false, "<unchanged>"},  // no subtotal, no total
             Case{"abc", "", "", 1, false, "<unchanged>"},
             Case{"0.00", "1", "", 1, false, "1.00"},      // only the text "0" is left alone
             Case{"19.99", "junk", "1", 2, true, "40.98"}, // a tax that does not parse is left out
             Case{"10", "", "", 0, true, "0.00"},
         })
        EXPECT_EQ(TotalText(ComputeTotalCost(c.subtotal, c.tax1, c.tax2, c.quantity, c.multiply)), c.total)
            << c.subtotal << " + " << c.tax1 << " + " << c.tax2 << " x" << c.quantity
            << (c.multiply ? " (mult)" : "");
}

// The comma is the decimal sign here and the dot only groups digits, so "1.200,00 €" is twelve
// hundred and not 1.2.
TEST(ItemEditorRules, TotalCostReadsTheUsersDecimalComma) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    EXPECT_EQ(TotalText(ComputeTotalCost("100,50", "7,25", "", 1, false)), "107.75");
    // As the money edit shows it, with the symbol and the group separator.
    EXPECT_EQ(TotalText(ComputeTotalCost("1.200,00 €", "", "", 1, false)), "1200.00");
}

TEST(ItemEditorRules, MoneyInALocaleWithoutACurrencySymbol) {
    PIN_LOCALE_OR_SKIP(locale, "C");
    // The money edits show "$" there; the amount is read without it.
    EXPECT_EQ(TotalText(ComputeTotalCost("$100.00", "$7.50", "", 1, false)), "107.50");
    // The C locale defines no group separator, yet the comma in "$1,100.00" must be skipped: 1100
    // + 7.50 is 1107.50.
    EXPECT_EQ(TotalText(ComputeTotalCost("$1,100.00", "$7.50", "", 1, false)), "1107.50");
}

// A step down stops at 0 but does not lift a number that is already negative: -3 stays -3 going
// down and becomes -2 going up. An empty text counts as 0, so one step up gives 1, and blanks
// around the digits do no harm.
TEST(ItemEditorRules, QuantityStepsNeverBelowZero) {
    struct Case {
        const char* text;
        bool up;
        long result;
    };
    for (const Case& c :
         {Case{"1", true, 2}, Case{"1", false, 0}, Case{"0", false, 0}, Case{"", true, 1},
          Case{"abc", false, 0}, Case{" 7 ", false, 6}, Case{"-3", true, -2}, Case{"-3", false, -3}})
        EXPECT_EQ(StepQuantity(ParseQuantity(c.text), c.up), c.result)
            << "'" << c.text << "' " << (c.up ? "up" : "down");
}

// Some listed ids bring further controls with them: 1032 adds 1707, 1262 adds 1709, and 1108 adds
// both 1708 and 1710. The vectors are compared in order, so each listed id must come right before
// its companions, in the order of the list.
TEST(ItemEditorRules, CompanyListHidesConditionQuantityAndBrand) {
    struct Case {
        const char* list;
        std::vector<int> hidden;
    };
    for (const Case& c : {
             Case{"1032;1262;", {1032, 1707, 1262, 1709}},
             Case{"1108;", {1108, 1708, 1710}},
             Case{";;1037;abc;1262", {1262, 1709}}, // other numbers and empty parts are ignored
             Case{"", {}},
         })
        EXPECT_EQ(HiddenGeneralControls(c.list), c.hidden) << c.list;
}

TEST(ItemEditorRules, AutomaticAssetNumberCandidates) {
    EXPECT_EQ(AssetNumberCandidate("INV-", 52), "INV-52");
    EXPECT_EQ(AssetNumberCandidate("", 52), "52");
    // The blanks are trimmed after prefix and number are joined: " A " and 7 make " A 7", which
    // loses only its first blank. Trimming the prefix beforehand would give "A7".
    EXPECT_EQ(AssetNumberCandidate(" A ", 7), "A 7"); // blanks go at both ends only
}

// Caption ids do not follow the column numbers: UD12 has 913 while UD13 has 80. The rows therefore
// sample both sides of such jumps, where an id worked out by counting on would be wrong.
TEST(ItemEditorRules, UserFieldsInColumnOrderWithTheirCaptionIds) {
    const auto& fields = UserFieldCandidates();
    // The size is asserted first because the positions 0 and 99 are read below without a check of
    // their own.
    ASSERT_EQ(fields.size(), 108u);
    struct Case {
        const char* column;
        long captionId;
        UserFieldKind kind;
    };
    for (const Case& c :
         {Case{"UD1", 729, UserFieldKind::Text}, Case{"UD3", 904, UserFieldKind::Text},
          Case{"UD12", 913, UserFieldKind::Text}, Case{"UD13", 80, UserFieldKind::Text},
          Case{"UD14", 82, UserFieldKind::Text}, Case{"UD24", 99, UserFieldKind::Text},
          Case{"UD26", 101, UserFieldKind::Text}, Case{"UD31", 929, UserFieldKind::Text},
          Case{"UD33", 147, UserFieldKind::Text}, Case{"UD34", 205, UserFieldKind::Text},
          Case{"UD83", 254, UserFieldKind::Text}, Case{"UD100", 271, UserFieldKind::Text},
          Case{"UDBool2", 66, UserFieldKind::Boolean}, Case{"UDDate1", 914, UserFieldKind::Date},
          Case{"UDDate3", 45, UserFieldKind::Date}, Case{"UDCurr2", 64, UserFieldKind::Currency}}) {
        const auto it =
            std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.column == c.column; });
        // Stops the test when the column is missing, since the next lines read through the
        // iterator and the end must not be dereferenced.
        ASSERT_NE(it, fields.end()) << c.column;
        EXPECT_EQ(it->captionId, c.captionId) << c.column;
        EXPECT_EQ(it->kind, c.kind) << c.column;
    }
    // UD1 to UD100 are to fill positions 0 to 99 by number, not by text, which would put UD10 and
    // UD100 before UD2.
    EXPECT_EQ(fields[0].column, "UD1");
    EXPECT_EQ(fields[99].column, "UD100");
}

// In the mask a day letter gives "d", while month and year letters give "D". A "-" or a blank
// between the parts becomes a blank in the mask and "-" in the template; "/" and "." stay as they
// are in both.
TEST(ItemEditorRules, DateMasksFromThePattern) {
    struct Case {
        const char *format, *pattern, *mask, *templ;
    };
    for (const Case& c : {
             Case{"%m/%d/%Y", "MM/dd/yyyy", "DD/dd/DDDD", "__/__/____"},
             Case{"%d.%m.%Y", "dd.MM.yyyy", "dd.DD.DDDD", "__.__.____"},
             Case{"%Y-%m-%d", "yyyy-MM-dd", "DDDD DD dd", "____-__-__"},
             Case{"%F", "yyyy-MM-dd", "DDDD DD dd", "____-__-__"},
             Case{"%d %m %Y", "dd MM yyyy", "dd DD DDDD", "__-__-____"}, // blanks show as "-"
             Case{"%e/%-m/%Y", "d/M/yyyy", "d/D/DDDD", "_/_/____"},
         }) {
        // The mask is made from the pattern just computed, not from the expected one, so each row
        // runs the whole way from the format: "%e/%-m/%Y" to "d/M/yyyy" to "d/D/DDDD".
        const wxString pattern = DatePatternFromFormat(c.format);
        EXPECT_EQ(pattern, c.pattern) << c.format;
        const DateMask mask = MakeDateMask(pattern);
        EXPECT_EQ(mask.mask, c.mask) << c.format;
        EXPECT_EQ(mask.templ, c.templ) << c.format;
    }
    // The pattern M/d/yyyy of the examples: one input position each for month and day.
    const DateMask us = MakeDateMask("M/d/yyyy");
    EXPECT_EQ(us.mask, "D/d/DDDD");
    EXPECT_EQ(us.templ, "_/_/____");
}

// A one-digit day may have a blank in front, but a blank within the month does not fit. The
// separators must be the mask's own, the year needs four digits, and an empty text fits because a
// date may be left out.
TEST(ItemEditorRules, TypedDatesAgainstTheMask) {
    const DateMask mask = MakeDateMask("dd.MM.yyyy");
    struct Case {
        const char* text;
        bool fits;
    };
    for (const Case& c :
         {Case{"24.12.2024", true}, Case{" 4.12.2024", true}, Case{"", true}, Case{"24.1 .2024", false},
          Case{"24/12/2024", false}, Case{"24.12.24", false}, Case{"ab.12.2024", false}})
        EXPECT_EQ(FitsDateMask(mask, c.text), c.fits) << "'" << c.text << "'";
}

} // namespace
