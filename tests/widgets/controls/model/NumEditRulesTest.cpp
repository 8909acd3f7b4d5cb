// The plain numeric edit: accepted characters, shown value and read-back, in every locale with
// a point (the edit accepts no other decimal separator).
#include "widgets/controls/model/NumEditRules.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

struct CharCase {
    char c;
    const char* text;
    int caret;
    bool accepted;
};

TEST(NumEditRules, AcceptsOnlyWellFormedNumbers) {
    CNumEditRules rules; // 2 decimals, minus allowed
    const CharCase cases[] = {
        {'5', "", 0, true},      {'a', "", 0, false},     {'.', "", 0, true}, // empty text takes any
                                                                              // candidate
        {'.', "12.5", 2, false}, {'.', "12", 0, false},   {'.', "12", 2, true},       {'-', "12", 0, true},
        {'-', "-12", 0, false},  {'-', "12", 1, false},   {'3', "1.25", 4, false},    {'3', "1.2", 3, true},
        {'3', "1.25", 2, false}, // decimals full
        {'3', "1.25", 1, true},  {'\b', "1.25", 4, true}, {'\x01', "1.25", 4, false},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(rules.IsValidChar(c.c, c.text, c.caret), c.accepted)
            << "'" << c.c << "' into " << c.text << " at " << c.caret;
    CNumEditRules whole{0, false};
    EXPECT_FALSE(whole.IsValidChar('.', "12", 2));
    EXPECT_FALSE(whole.IsValidChar('-', "", 0));
}

TEST(NumEditRules, FormatsAndReadsWithAPointInEveryLocale) {
    for (const char* name : {"C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        testing_support::LocaleScope locale(name);
        if (!locale.Available())
            continue;
        CNumEditRules rules;
        EXPECT_EQ(rules.FormatValue(12.5), "12.50") << name;
        EXPECT_EQ(rules.FormatValue(0), "") << name;
        EXPECT_DOUBLE_EQ(CNumEditRules::ParseText("12.5"), 12.5) << name;
        EXPECT_DOUBLE_EQ(CNumEditRules::ParseText("abc"), 0.0) << name;
    }
}

} // namespace
