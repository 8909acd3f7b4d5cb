/*
 * Checks the profit calculation and the two ways CAppCore fits a rectangle to an aspect ratio.
 * Each case table is run through one static method and compared exactly, including blanks in the
 * text and the rounding of odd remainders. Input that cannot be used must leave profit and text,
 * or the rectangle, as they were.
 */
#include "core/app/AppCore.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable rectangles in failure messages.
void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

COleCurrency Money(double amount) {
    return COleCurrency::FromDouble(amount);
}

// The text is the profit as a percentage of the cost, right-aligned to ten characters: a cost of
// 200 and a sale of 150 lose 50, which is -25.00 percent. Ten is a minimum width, so longer
// numbers push past it.
TEST(CalcProfit, ProfitAndPercentageOfTheCost) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    struct Case {
        double cost, sale, profit;
        const char* text;
    } const cases[] = {
        {100.00, 150.00, 50.00, "     50.00"},
        {200.00, 150.00, -50.00, "    -25.00"},
        {500000.00, 600000.00, 100000.00, "     20.00"},
        {3.00, 4.00, 1.00, "     33.33"},
        {0.01, 1000.00, 999.99, "9999900.00"},
        {0.01, 100000.00, 99999.99, "999999900.00"}, // wider than ten: nothing is cut
    };
    for (const Case& c : cases) {
        // A starting profit of -1 matches no expected value, so an unwritten result would show.
        COleCurrency profit = Money(-1);
        wxString text = "previous";
        CAppCore::CalcProfit(profit, Money(c.cost), Money(c.sale), text);
        EXPECT_EQ(profit, Money(c.profit)) << c.cost << " -> " << c.sale;
        EXPECT_EQ(text, c.text) << c.cost << " -> " << c.sale;
    }
}

// Cost and sale must both be valid and non-zero. A zero cost could not be divided by, and a zero
// sale counts as not entered instead of as a total loss.
TEST(CalcProfit, MissingAmountLeavesProfitAndText) {
    COleCurrency invalid = Money(5);
    invalid.SetStatus(COleCurrency::invalid);
    const std::pair<COleCurrency, COleCurrency> cases[] = {
        {Money(0), Money(150)},
        {Money(100), Money(0)},
        {Money(0), Money(0)},
        {COleCurrency::Null(), Money(150)},
        {Money(100), COleCurrency::Null()},
        {invalid, Money(150)},
    };
    for (const auto& [cost, sale] : cases) {
        COleCurrency profit = Money(7);
        wxString text = "previous";
        CAppCore::CalcProfit(profit, cost, sale, text);
        EXPECT_EQ(profit, Money(7)) << cost.m_cur << "/" << cost.m_status << " -> " << sale.m_cur << "/"
                                    << sale.m_status;
        EXPECT_EQ(text, "previous");
    }
}

TEST(CalcProfit, PercentageInGermanLocale) {
    PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
    COleCurrency profit;
    wxString text;
    CAppCore::CalcProfit(profit, Money(100), Money(150), text);
    EXPECT_EQ(text, "     50,00");
}

struct RectCase {
    CRect rect;
    int aspectWidth, aspectHeight;
    CRect expected;
};

// The fitted size is truncated and kept exact, and half the rest becomes the offset. For 16:9 in a
// 100 by 100 square the height is 56, the offset 22, and the result runs from -28 to 28.
TEST(AspectRatioRects, CenterRectWithAspectRatio) {
    const RectCase cases[] = {
        {{0, 0, 200, 100}, 1, 1, {50, 0, 150, 100}},
        {{0, 0, 200, 100}, 4, 1, {0, 25, 200, 75}},
        {{0, 0, 200, 100}, 2, 1, {0, 0, 200, 100}},     // same aspect
        {{10, 20, 110, 220}, 3, 2, {10, 87, 110, 153}}, // moved origin; height 66.67 truncated, offset 67
        {{0, 0, 101, 100}, 1, 2, {25, 0, 75, 100}},     // odd remainder: offset rounds down
        {{-50, -50, 50, 50}, 16, 9, {-50, -28, 50, 28}},
        {{0, 0, 200, 0}, 1, 1, {0, 0, 200, 0}}, // no height: left as it is
        {{0, 0, 200, 100}, 0, 1, {0, 0, 200, 100}},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(CAppCore::CenterRectWithAspectRatio(c.rect, c.aspectWidth, c.aspectHeight), c.expected)
            << c.aspectWidth << ":" << c.aspectHeight;
}

// Takes the same inset from both sides, so an odd rest widens the result: 201 minus 100 leaves
// 101, the inset is 50, and the width stays 101. In the last row 100000 times 30000 is 3000000000,
// more than a signed 32-bit integer holds, so the product needs a wider type.
TEST(AspectRatioRects, FitRectToAspectRatio) {
    const RectCase cases[] = {
        {{0, 0, 201, 100}, 1, 1, {50, 0, 151, 100}}, // odd difference: one unit wider than exact
        {{0, 0, 200, 100}, 4, 1, {0, 25, 200, 75}},
        {{0, 0, 100, 201}, 1, 1, {0, 50, 100, 151}},
        {{10, 10, 110, 60}, 2, 1, {10, 10, 110, 60}}, // already fits
        {{0, 0, 300, 100}, 1, 3, {133, 0, 167, 100}}, // fitted width 33, inset 133 on both sides
        {{0, 0, 200, 100}, 0, 1, {0, 0, 200, 100}},
        {{0, 0, 200, 100}, 1, 0, {0, 0, 200, 100}},
        {{5, 5, 5, 50}, 1, 1, {5, 5, 5, 50}}, // empty rectangle
        {{5, 5, 50, 5}, 1, 1, {5, 5, 50, 5}},
        {{0, 0, 2000000000, 1000000000}, 1000000, 1, {0, 499999000, 2000000000, 500001000}},
        {{0, 0, 100000, 100000}, 40000, 30000, {0, 12500, 100000, 87500}}, // product beyond 32 bits
    };
    for (const RectCase& c : cases) {
        const CRect input = c.rect;
        EXPECT_EQ(CAppCore::FitRectToAspectRatio(c.aspectWidth, c.aspectHeight, c.rect), c.expected)
            << c.aspectWidth << ":" << c.aspectHeight;
        // The method must return a new rectangle and leave its argument unchanged.
        EXPECT_EQ(c.rect, input);
    }
}

} // namespace
