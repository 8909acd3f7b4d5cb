// The formula language of report projects, evaluated against defined values: the expressions that
// the program's generators and shipped projects write, and the errors of what does not parse.
#include "platform/reportlib/Formula.h"
#include "platform/ole/OleDateTime.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace reportlib;

// The names and values that formulas are evaluated against, with page number, last-page flag and
// folder fixed so that results can be written down. Parsing asks Knows which names exist;
// evaluating asks NameValue for their values.
class Values : public FormulaContext {
public:
    Values() {
        Define("Asset.Category", "Chairs");
        Define("Asset.Empty Text", "");
        Define("Asset.Location", "Home");
        Define("Asset.Room", "Kitchen");
        // "Made Of" and "Made" share their beginning, so a parser that stops at the shorter name
        // gives a visibly wrong text.
        Define("Asset.Made Of", "Oak");
        Define("Asset.Made", "never this one");
        Define("Asset.SalesTax(GST)", "5", typecode::kNumber);
        Define("Asset.Cost (net)", "20", typecode::kNumber);
        Define("Asset.Value", "1250.5", typecode::kNumber);
        Define("Asset.Quantity", "3", typecode::kInteger);
        Define("Asset.Bought", "20240315", typecode::kDateDigits);
        // The text (NULL) makes a value that is null, which the formulas treat as empty: it equals
        // '', and its length is 0.
        Define("Asset.Sold", "(NULL)", typecode::kDateLocal);
        Define("Asset.Insured", "T", typecode::kBoolean);
        Define("Trovella_Report_Title", "All Assets");
        // Put in directly as a number, with no typed text to convert as Define does.
        values_["@TotalValue"] = Value::Number(99);
    }
    // Turns the text into a value of the given type, as report fields arrive. A name defined
    // before gets the new value.
    void Define(const wxString& name, const wxString& text, uint32_t type = typecode::kText) {
        values_[name] = ValueFromTyped(text, type);
    }
    // at() throws for a name that is not defined, so evaluate formulas that were parsed with
    // Knows; the parser has then refused unknown names.
    Value NameValue(const wxString& name) override { return values_.at(name); }
    int Page() override { return page; }
    bool LastPage() override { return last; }
    wxString ProjectFolder() override { return "/reports/"; }
    bool Knows(const wxString& name) const { return values_.count(name) > 0; }

    // Open to the tests, which may change them between two evaluations.
    int page = 3;
    bool last = false;

private:
    std::map<wxString, Value> values_;
};

struct Case {
    const char* formula;
    const char* result;
};

// Parses and evaluates each formula and compares the result as text, so numbers and booleans are
// written as they print: 25, True. A formula that does not parse ends the list; a wrong result is
// noted and the rest still runs.
void ExpectResults(Values& values, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        Value result;
        wxString error;
        ASSERT_TRUE(EvaluateText(
            wxString::FromUTF8(c.formula), values, [&](const wxString& n) { return values.Knows(n); }, result,
            error))
            << c.formula << ": " << error;
        EXPECT_EQ(result.ToText(), wxString::FromUTF8(c.result)) << c.formula;
    }
}

TEST(Formula, TextsNamesAndComparisons) {
    Values v;
    // "=" and "==" both compare, "!=" and "<>" both deny it. Texts compare with regard to case, so
    // 'Chairs' is not 'chairs'. In Asset.SalesTax(GST) + Asset.Cost (net) the parentheses belong
    // to the names and the sum is 5 + 20. A null date sorts before a real one.
    ExpectResults(v, {
                         {"'Image'", "Image"},
                         {"\"TOTALS: \"", "TOTALS: "},
                         {"'Bob''s items'", "Bob's items"}, // a doubled quote inside a literal
                         {"''", ""},
                         {"Asset.Category", "Chairs"},
                         {"Asset.Category != \"\"", "True"},
                         {"Asset.Empty Text != \"\"", "False"},
                         {"Asset.Room != ''", "True"},
                         {"Asset.Sold = ''", "True"}, // null equals the empty text
                         {"Asset.Location + Asset.Room", "HomeKitchen"},
                         // The longest known name wins, blanks included.
                         {"Asset.Made Of", "Oak"},
                         {"Asset.Made Of + ' table'", "Oak table"},
                         {"Asset.Made", "never this one"},
                         // Captions give names with parenthesised parts.
                         {"Asset.SalesTax(GST)", "5"},
                         {"Asset.SalesTax(GST) + Asset.Cost (net)", "25"},
                         {"(Asset.SalesTax(GST))*2", "10"},
                         {"Trovella_Report_Title", "All Assets"},
                         {"@TotalValue", "99"},
                         {"True", "True"},
                         {"not Asset.Insured", "False"},
                         {"Asset.Insured and Asset.Value > 1000", "True"},
                         {"Asset.Value < 1000 or Asset.Quantity == 3", "True"},
                         {"!(Asset.Quantity <> 3)", "True"},
                         {"Asset.Category = 'chairs'", "False"},
                         {"'abc' < 'abd'", "True"},
                         {"Asset.Bought > Asset.Sold", "True"},
                     });
}

// A text the user chose goes between two quotes as it is: a quote inside it belongs to the text
// unless an operator, a comma, a closing parenthesis or the end follows it.
TEST(Formula, QuotesInsideUserTextsBelongToTheText) {
    Values v;
    // In 'O'Neil's' + ' list' the quote before N and the one before s are followed by letters and
    // stay in the text; the next is followed by + and closes it. Words count as operators too: in
    // the last case the "and" after 'x' shows that its quote closes.
    ExpectResults(v, {
                         {"'Bob's items'", "Bob's items"},
                         {"'Rock 'n' roll'", "Rock 'n' roll"},
                         {"'Bob's 'best''", "Bob's 'best'"},
                         {"'It''s'", "It's"},
                         {"'''", "'"},
                         {"'O'Neil's' + ' list'", "O'Neil's list"},
                         {"'Tom's' = 'Tom's'", "True"},
                         {"'x' = 'x' and 'y's' <> 'y'", "True"},
                     });
}

TEST(Formula, ArithmeticAndFunctions) {
    Values v;
    // FStr$ fills the places of its pattern: 5 in ##### gets four blanks, while 123456 needs six
    // places and turns into five asterisks. Str$(2.5, 6, 2) pads 2.50 to six characters. Mid$
    // counts from 1. RGB puts red in the lowest byte: 204 + 204 * 256 + 255 * 65536 = 16764108.
    // Sum gives just the value of its argument here, as no rows are printed.
    ExpectResults(v, {
                         {"1 + 2 * 3", "7"},
                         {"(1 + 2) * 3", "9"},
                         {"10 / 4", "2.5"},
                         {"7 % 4", "3"},
                         {"-Asset.Quantity + 1", "-2"},
                         {"1 / 0", ""},                  // no value rather than an infinity
                         {"Asset.Quantity + '1'", "31"}, // "+" with a text joins
                         {"Page()", "3"},
                         {"Atrim$(str$(Page(),20))", "3"},
                         {"'Page: ' + Atrim$(str$(Page(),20))", "Page: 3"},
                         {"Str$(Page(), 5)", "    3"},
                         {"Str$(2.5, 6, 2)", "  2.50"},
                         {"FStr$(5,\"#####\")", "    5"},
                         {"FStr$(-5,\"#####\")", "   -5"},
                         {"FStr$(0,\"#####\")", "    0"},
                         {"FStr$(123456,\"#####\")", "*****"},
                         {"FStr$(1234.567,\"#,##0.00\")", "1,234.57"},
                         {"FStr$(7,\"000\")", "007"},
                         {"FStr$(Sum(Asset.Quantity),\"#####\")", "    3"},
                         {"LastPage()", "False"},
                         {"ProjectPath$() + \"Table of contents4.toc\"", "/reports/Table of contents4.toc"},
                         {"Len('abc') + Len(Asset.Sold)", "3"},
                         {"Left$('abcdef', 2) + Right$('abcdef', 2) + Mid$('abcdef', 2, 3)", "abefbcd"},
                         {"Mid$('abc', 9)", ""},
                         {"Upper$(Asset.Room) + Lower$('X')", "KITCHENx"},
                         {"Empty('  ') and not Empty(Asset.Room)", "True"},
                         {"If(Asset.Value > 100, 'big', 'small')", "big"},
                         {"IsNull(Asset.Sold)", "True"},
                         {"Year(Asset.Bought) * 100 + Month(Asset.Bought)", "202403"},
                         {"Day(Asset.Bought)", "15"},
                         {"Date$(Asset.Bought, '%Y-%m-%d')", "2024-03-15"},
                         {"Date$(Asset.Sold)", ""},
                         {"RGB(204,204,255)", "16764108"},
                         {"Val('12.5') * 2", "25"},
                     });
    // The flag is read at evaluation, so the same formula now answers True.
    v.last = true;
    ExpectResults(v, {{"LastPage()", "True"}});
}

// The blanks before both pairs of parentheses must not stop Date$ and Today from being read as
// functions. The expected text is made from the current day, with floor cutting off the time,
// which the value holds as a fraction of a day.
TEST(Formula, TodayWithBlanksBeforeTheParentheses) {
    Values v;
    const wxString today =
        COleDateTime(std::floor(COleDateTime::GetCurrentTime().m_dt)).Format(COleDateTime::VAR_DATEVALUEONLY);
    Value result;
    wxString error;
    // The formula reads no names, so no function to look them up is given.
    ASSERT_TRUE(EvaluateText("Date$ (Today ())", v, {}, result, error)) << error;
    EXPECT_EQ(result.ToText(), today);
    // Without this check two empty texts would pass as equal.
    EXPECT_FALSE(today.empty());
}

TEST(Formula, TheTotalsFormulasOfTheGenerators) {
    // Currency sign, separators and decimals come from the locale, so it is fixed before any
    // amount is written.
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    Values v;
    // Asset.Quantity is 3, set in five places; Asset.Value of 1250.5 prints as $1,250.50 and
    // @TotalValue of 99 as $99.00. A null amount gives an empty text, not a zero amount.
    ExpectResults(v, {
                         {"\"TOTALS:    Quantity:\" + FStr$(Sum(Asset.Quantity),\"#####\")+ \"   Cost: \" +  "
                          "LocCurrL$(Sum(Asset.Value))  + \"   Value: \" +  LocCurrL$(@TotalValue)",
                          "TOTALS:    Quantity:    3   Cost: $1,250.50   Value: $99.00"},
                         {"Asset.Location + \" TOTALS:    Quantity:\" + FStr$(Asset.Quantity,\"#####\")",
                          "Home TOTALS:    Quantity:    3"},
                         {"LocCurrL$(Asset.Sold)", ""},
                     });
}

TEST(Formula, CurrencyAndNumbersFollowTheLocale) {
    PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
    Values v;
    // Defined after the locale is set, because the text is read with the German decimal comma:
    // 1234,5 times 2 is 2469.
    v.Define("Asset.Cost", "1234,5", typecode::kNumber);
    // The pattern of FStr$ is written with a comma for thousands and a point for decimals in any
    // locale; the result swaps them to the German form, 1.234,50.
    ExpectResults(v, {
                         {"Asset.Cost * 2", "2469"},
                         {"Asset.Cost", "1234,5"},
                         {"LocCurrL$(Asset.Cost)", "1.234,50 €"},
                         {"FStr$(1234.5,\"#,##0.00\")", "1.234,50"},
                     });
}

struct ErrorCase {
    const char* formula;
    const char* message;
};

// Positions count from 1. In Asset.Room + Asset.Made Of Iron the second name begins at 14 and
// takes 13 characters, so Iron stands at 28. What is missing at the end is reported one past the
// last character: 7 for the six characters of (1 + 2. Function names appear in capitals in the
// message.
TEST(Formula, ClearErrorsForWhatItCannotParse) {
    Values v;
    const ErrorCase cases[] = {
        {"Asset.Nope", "Unknown name 'Asset.Nope' at position 1"},
        {"Asset.Room + Asset.Made Of Iron", "Unexpected 'Iron' at position 28"},
        {"'abc", "The text that begins at position 1 has no closing quote"},
        {"1 +", "The formula ends where a value is expected"},
        {"FStr$(1)", "FSTR$ at position 1 takes 2 to 2 arguments, not 1"},
        {"(1 + 2", "A closing parenthesis is missing at position 7"},
        {"Left$('a', 1", "A closing parenthesis is missing at position 13"},
        {"1 2", "Unexpected '2' at position 3"},
        {"NoSuchFunction(1)", "Unknown name 'NoSuchFunction' at position 1"},
        {"Asset.Room # 2", "Unexpected character '#' at position 12"},
        {"* 2", "Unexpected '*' at position 1"},
    };
    for (const ErrorCase& c : cases) {
        Formula formula;
        wxString error;
        EXPECT_FALSE(formula.Parse(
            c.formula, [&](const wxString& n) { return v.Knows(n); }, error))
            << c.formula;
        EXPECT_EQ(error, c.message) << c.formula;
        // A failed parse leaves no partly built formula behind that could be evaluated.
        EXPECT_TRUE(formula.Empty());
    }
}

// Joins the given number of copies; 0 gives an empty text.
wxString Repeated(const wxString& part, int times) {
    wxString text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// Each kind of nesting is tried: 200 levels must work, 300 and more must be refused with a
// message. Chains count as well, since each further + or AND adds a level to the tree: 200
// additions give 201, while 30,000 are refused although no parenthesis is written.
TEST(Formula, NestingDeeperThanTheLimitIsRefused) {
    Values v;
    const auto isKnown = [&](const wxString& n) { return v.Knows(n); };
    const struct {
        wxString formula;
        const char* result; // nullptr: refused for its nesting
    } cases[] = {
        {Repeated("(", 200) + "1" + Repeated(")", 200), "1"},
        {Repeated("(", 30000) + "1" + Repeated(")", 30000), nullptr},
        {Repeated("NOT ", 200) + "True", "True"},
        {Repeated("NOT ", 30000) + "True", nullptr},
        {Repeated("-", 30000) + "1", nullptr},
        {Repeated("Len(", 30000) + "'a'" + Repeated(")", 30000), nullptr},
        {Repeated("If(True, ", 300) + "1" + Repeated(", 0)", 300), nullptr},
        {"1" + Repeated(" + 1", 200), "201"},
        {"1" + Repeated(" + 1", 30000), nullptr},
        {"Asset.Insured" + Repeated(" AND Asset.Insured", 200), "True"},
        {"Asset.Insured" + Repeated(" AND Asset.Insured", 2000), nullptr},
    };
    for (const auto& c : cases) {
        Formula formula;
        wxString error;
        const bool parsed = formula.Parse(c.formula, isKnown, error);
        // The formulas run to many thousands of characters, so a failure shows the first 40.
        EXPECT_EQ(parsed, c.result != nullptr) << c.formula.Left(40) << ": " << error;
        if (parsed) {
            EXPECT_EQ(formula.Evaluate(v).ToText(), c.result) << c.formula.Left(40);
        } else {
            // Compares the beginning of the message and leaves what follows it open.
            EXPECT_TRUE(error.StartsWith("The formula is nested more than 256 levels deep")) << error;
            EXPECT_TRUE(formula.Empty());
        }
    }
}

TEST(Formula, ALongRunOfWordsIsReadOnce) {
    // A name may hold blanks, so the words after a name are tried as its continuation; a run of
    // 50,000 words once took minutes.
    Values v;
    // Counts the questions to isKnown, which measures the parser's work without depending on the
    // speed of the machine. The lambda holds the counter by reference, so copies of it add to the
    // same number.
    size_t asked = 0;
    const auto isKnown = [&](const wxString& n) {
        ++asked;
        return v.Knows(n);
    };
    Formula formula;
    wxString error;
    EXPECT_FALSE(formula.Parse("Asset.Made" + Repeated(" Of", 50000), isKnown, error));
    // Asset.Made Of is the longest known name and ends at 13, so the second Of, at 15, is the
    // first word left over.
    EXPECT_EQ(error, "Unexpected 'Of' at position 15");
    // Each word is tried with the few after it, not with every one to the end of the run.
    EXPECT_LT(asked, 100u);
    // Names with blanks must still be found many times over in one formula. The 250 additions stay
    // under the limit of 256 levels, and 251 times Oak makes 753 characters.
    ASSERT_TRUE(formula.Parse("Asset.Made Of" + Repeated(" + Asset.Made Of", 250), isKnown, error)) << error;
    EXPECT_EQ(formula.Evaluate(v).ToText().length(), 251u * 3);
}

TEST(Formula, WidthsAndCountsAreBounded) {
    Values v;
    // Converting a number too large for an int is undefined in C++, so the arguments have to be
    // brought into range first. Widths stop at 1024, and a negative one pads nothing. Thirty
    // decimals make 32 characters with "1."; a negative count means none, and 1.5 rounds to 2. A
    // start before the text begins at its first character, and RGB holds each part between 0 and
    // 255, so the last case is pure red.
    ExpectResults(v, {
                         {"Len(Str$(1, 1000000000))", "1024"},
                         {"Len(Str$(1, 100000000000000000000000))", "1024"},
                         {"Str$(1, -100000000000000000000000)", "1"},
                         {"Len(Str$(1.5, 0, 1000000000))", "32"}, // thirty decimals at most
                         {"Str$(1.5, 0, -7)", "2"},
                         {"Left$('abc', 100000000000000000000000)", "abc"},
                         {"Right$('abc', 100000000000000000000000)", "abc"},
                         {"Right$('abc', -100000000000000000000000)", ""},
                         {"Mid$('abcdef', 100000000000000000000000)", ""},
                         {"Mid$('abcdef', -100000000000000000000000, 100000000000000000000000)", "abcdef"},
                         {"Mid$('abcdef', 2, -3)", ""},
                         {"RGB(100000000000000000000000, -100000000000000000000000, 0)", "255"},
                     });
}

// Names() must also list the names inside Sum, each once. SumArguments() keeps the arguments in
// the order of the formula, so whoever adds up the rows can evaluate each one by itself.
TEST(Formula, KnowsTheNamesAndSumsItReads) {
    Values v;
    Formula formula;
    wxString error;
    ASSERT_TRUE(formula.Parse(
        "Asset.Made Of + FStr$(Sum(Asset.Quantity),'#') + LocCurrL$(Sum(Asset.Value))",
        [&](const wxString& n) { return v.Knows(n); }, error));
    EXPECT_EQ(formula.Names(), (std::set<wxString>{"Asset.Made Of", "Asset.Quantity", "Asset.Value"}));
    ASSERT_EQ(formula.SumArguments().size(), 2u);
    // The second argument, Asset.Value, evaluated without the Sum around it and without the rest
    // of the formula.
    EXPECT_EQ(Formula::EvaluateNode(*formula.SumArguments()[1], v).ToNumber(), 1250.5);
    // Parsing again replaces the earlier formula. An empty text is no error: it parses, and its
    // value is null.
    ASSERT_TRUE(formula.Parse("", {}, error));
    EXPECT_TRUE(formula.Evaluate(v).IsNull());
}

} // namespace
