// The Jet functions registered on every connection, with the results Jet gives.
#include "platform/jet/JetFormat.h"
#include "tests/platform/jet/JetTestFile.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

using jet_test::JetFile;

// One case for ExpectValues. Results are compared as text, so the spelling matters: Val's number
// reads "12.0" where the literal from Nz(NULL, 7) reads "7".
struct ValueCase {
    // Goes straight after "SELECT ", so it holds the bare expression without the keyword.
    const char* expression;
    // A null is spelled "<null>", which keeps it apart from the empty string that Nz(NULL) gives.
    const char* result;
};

// Runs each case as its own query on the same file. A mismatch doesn't stop the later cases, and
// the streamed expression tells which one failed.
void ExpectValues(JetFile& f, std::initializer_list<ValueCase> cases) {
    for (const ValueCase& c : cases)
        EXPECT_EQ(f.Value(std::string("SELECT ") + c.expression), c.result) << c.expression;
}

// Str keeps a leading place for the sign and drops the zero before the point, so 0.5 gives " .5".
// Val skips spaces and stops at the first character that can't continue the number, so '1,234'
// gives 1. Day 45293 is 2 January 2024; the .75 is time of day and leaves the year alone.
TEST(JetFunctions, StrValIIfNz) {
    JetFile f;
    ExpectValues(f, {
                        {"Str(5)", " 5"},
                        {"STR(57)", " 57"},
                        {"Str(-3)", "-3"},
                        {"Str(0)", " 0"},
                        {"Str(1.5)", " 1.5"},
                        {"Str(0.5)", " .5"},
                        {"Str(-0.25)", "-.25"},
                        {"Str('12')", " 12"},
                        {"Str(NULL)", "<null>"},
                        {"Val('12abc')", "12.0"},
                        {"Val(' 1 2 3')", "123.0"},
                        {"Val('-12.5e2xyz')", "-1250.0"},
                        {"Val('abc')", "0.0"},
                        {"Val('')", "0.0"},
                        {"Val('&H1F')", "31.0"},
                        {"Val('1,234')", "1.0"},
                        {"Val(NULL)", "<null>"},
                        {"IIf(1 = 1, 'yes', 'no')", "yes"},
                        {"IIf(NULL, 'yes', 'no')", "no"},
                        {"IIf(-1, 'yes', 'no')", "yes"},
                        {"Nz(NULL, 7)", "7"},
                        {"Nz(NULL)", ""},
                        {"Nz('a', 'b')", "a"},
                        {"Year(45293.75)", "2024"},
                        {"Month(45293)", "1"},
                        {"Day(45293)", "2"},
                        {"Year('2024-01-02')", "2024"},
                        {"Year(NULL)", "<null>"},
                    });
    // Too large for a double, so it must fail instead of giving infinity.
    EXPECT_EQ(f.QueryErrorOf("SELECT Val('1e999')"), jet::kErrOverflow);
    // Str takes '12' but refuses text that is no number, where Val gives 0.
    EXPECT_EQ(f.QueryErrorOf("SELECT Str('abc')"), jet::kErrTypeMismatch);
    EXPECT_EQ(f.QueryErrorOf("SELECT Year('someday')"), jet::kErrTypeMismatch);
    EXPECT_EQ(f.QueryErrorOf("SELECT NoSuchFunction(1)"), jet::kErrUndefinedFunction);
}

TEST(JetFunctions, FormatOfDatesAndNumbers) {
    JetFile f;
    // Must come before the queries: the expected month names and separators are the US ones.
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    ExpectValues(f, {
                        {"Format(45293, 'mm/dd/yyyy')", "01/02/2024"},
                        {"FORMAT(45293, 'mmmm, yyyy')", "January, 2024"},
                        {"Format(45293.75, 'm/d/yy h:nn AM/PM')", "1/2/24 6:00 PM"},
                        {"Format(45293.5, 'hh:mm:ss')", "12:00:00"},
                        {"Format(45293, 'dddd d mmm')", "Tuesday 2 Jan"},
                        {"Format(45293, 'yyyy\\-mm \"Q\"q')", "2024-01 Q1"},
                        {"Format('2024-01-02', 'yyyymmdd')", "20240102"},
                        {"Format(NULL, 'mm/dd/yyyy')", "<null>"},
                        {"Format(1234.5, '#,##0.00')", "1,234.50"},
                        {"Format(-1234.5, '0.0')", "-1234.5"},
                        {"Format(0.256, '0%')", "26%"},
                        {"Format(0.5, '#.##')", ".5"},
                        {"Format(7, '000')", "007"},
                        {"Format(-7, '0;(0)')", "(7)"},
                        {"Format(1234.5, 'Standard')", "1,234.50"},
                        {"Format(3, 'Fixed')", "3.00"},
                        {"Format(0, 'Yes/No')", "No"},
                        {"Format(12.5)", "12.5"},
                        {"Format('text', '0.00')", "text"},
                    });
}

// Patterns keep the US meaning of comma and point; only the output takes the German separators.
// Str writes a point regardless.
TEST(JetFunctions, FormatFollowsTheUserLocale) {
    JetFile f;
    PIN_LOCALE_OR_SKIP(german, "de_DE.UTF-8");
    ExpectValues(f, {
                        {"Format(45293, 'mmmm yyyy')", "Januar 2024"},
                        {"Format(1234.5, '#,##0.00')", "1.234,50"},
                        {"Str(1.5)", " 1.5"},
                    });
}

TEST(JetFunctions, NumberTexts) {
    EXPECT_EQ(jet::NumberText(1e20), "1E+20");
    EXPECT_EQ(jet::NumberText(0.1), "0.1");
    EXPECT_EQ(jet::NumberText(-42), "-42");
    // Twelve digits stay written out, without an exponent, and StrText adds the sign place that
    // NumberText leaves out.
    EXPECT_EQ(jet::StrText(123456789012.0), " 123456789012");
}

} // namespace
