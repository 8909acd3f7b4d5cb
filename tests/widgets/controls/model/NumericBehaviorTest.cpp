// The numeric and currency edit rules on an edit without a window, under the C, en_US and
// de_DE locales. A state is written with "|" for the caret and "[...]" around a selection.
#include "widgets/controls/model/NumericBehavior.h"
#include "widgets/controls/model/ValixTextBuffer.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/RecordingPrompts.h"

#include <cfloat>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

using Flags = CValixEdit::NumericBehavior;

// An edit without a window. The text buffer is the first base, so it is built before the behavior,
// which gets the same object as the edit it works on.
struct NumericEdit : CValixTextBuffer, CValixEdit::NumericBehavior {
    // The defaults allow 12 whole digits and 4 decimals. A negative whole count also refuses
    // negative values.
    NumericEdit(int whole = 12, int decimals = 4) : CValixEdit::NumericBehavior(this, whole, decimals) {}
};

// The locale is read once, in the constructor, so a test must pin its locale before it makes the
// edit. The 4 decimals passed here do not last: under en_US 1234.567 is cut to $1,234.56.
struct CurrencyEdit : CValixTextBuffer, CValixEdit::NumericBehavior {
    CurrencyEdit() : CValixEdit::NumericBehavior(this, 12, 4) {
        ApplyCurrencyLocale(*this, NumericLocaleInfo::FromUserLocale());
    }
};

// One keystroke sequence: "\b" is Backspace, "\x7f" stands for the Delete key.
struct TypingCase {
    const char* before;
    // A hex escape takes in every hex digit that follows it, so a digit after "\x7f" needs a
    // literal of its own.
    const char* keys;
    const char* after;
};

// Each case gets a fresh edit, so no text or caret carries over, and the edit takes up the locale
// pinned by the calling test. Load reads the marked state and Show writes it back, so one
// comparison covers text, caret and selection.
template <class Edit> void ExpectTyping(std::initializer_list<TypingCase> cases) {
    for (const TypingCase& c : cases) {
        Edit edit;
        edit.Load(wxString::FromUTF8(c.before));
        for (wxUniChar key : wxString::FromUTF8(c.keys)) {
            // Delete goes in as a key-down, while Backspace goes through OnChar like the printable
            // keys.
            if (key == 0x7f)
                edit.OnKeyDown(VK_DELETE);
            else
                edit.OnChar(key);
        }
        EXPECT_EQ(edit.Show(), wxString::FromUTF8(c.after)) << c.before << " + " << c.keys;
    }
}

struct SetCase {
    const char* text;
    const char* shown;
};

// Sets the text of a fresh edit for each case and compares the formatted result, leaving the caret
// out.
template <class Edit> void ExpectSetText(std::initializer_list<SetCase> cases) {
    for (const SetCase& c : cases) {
        Edit edit;
        edit.SetText(wxString::FromUTF8(c.text));
        EXPECT_EQ(edit.GetWindowText(), wxString::FromUTF8(c.shown)) << c.text;
    }
}

TEST(CurrencyEdit, EnglishLocaleFormatsSetTextAndTyping) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    ExpectSetText<CurrencyEdit>({
        {"1234.5", "$1,234.50"},
        {"", ""}, // no "$" alone
        {"-1234", "$-1,234.00"},
        {"abc", ""},
        {"1234.567", "$1,234.56"},                   // decimals beyond the limit are cut, not rounded
        {"1234567890123456", "$123,456,789,012.00"}, // whole digits beyond 12 are skipped
    });
    // Unlike SetText, typing groups the digits but pads no decimals: the 4 after $123 gives
    // $1,234, not $1,234.00.
    ExpectTyping<CurrencyEdit>({
        {"|", "5", "$5|"},
        {"$123|", "4", "$1,234|"},    // regrouped, caret after the 4
        {"$1,2|34", "-", "$-1,2|34"}, // the sign toggles at the front
        {"$-1,2|34", "-", "$1,2|34"},
        {"$1|2.50", ".", "$12.|50"},                     // the caret jumps behind the point
        {"$1,234.56|", "9", "$1,234.56|"},               // decimals full
        {"$1,234.|56", "9", "$1,234.9|6"},               // overwrites the 5
        {"$999,999,999,999|", "1", "$999,999,999,999|"}, // a 13th whole digit is refused
        {"$999,999,999,|999", "1", "$999,999,999,1|99"}, // inside a full whole part it overwrites
        {"$999,999,999|,999", "1", "$999,999,999,1|99"}, // stepping over a separator
        {"$12|", "x", "$12|"},                           // letters are refused silently
        {"|$12", "7", "$7|12"},                          // typed in the prefix: after the prefix
        {"$1,234|", "\b", "$123|"},                      // Backspace regroups
    });
}

// Typing leaves $5, and losing the focus pads it to $5.00. An empty edit stays empty, with no beep
// and no message.
TEST(CurrencyEdit, LeavingPadsAndLeavesEmptyAlone) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    RecordingPrompts prompts;
    CurrencyEdit edit;
    edit.Type("5");
    edit.OnKillFocus();
    EXPECT_EQ(edit.GetWindowText(), "$5.00");
    CurrencyEdit empty;
    empty.OnKillFocus();
    EXPECT_EQ(empty.GetWindowText(), "");
    EXPECT_EQ(empty.m_beeps, 0);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_DOUBLE_EQ(edit.GetValueAsDouble(), 5.0);
}

TEST(CurrencyEdit, GermanLocaleUsesCommaAndPointAndNoSymbolAfterTheAmount) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    ExpectSetText<CurrencyEdit>({
        {"1234,5", "1.234,50"}, // the euro sign follows the amount: none is shown
        {"-0,5", "-0,50"},
        {"", ""},
    });
    ExpectTyping<CurrencyEdit>({
        {"123|", "4", "1.234|"},
        {"12|", ",", "12,|"}, // no padding while typing
        {"1.234,5|", "6", "1.234,56|"},
        {"1.234,56|", "7", "1.234,56|"},
        {"1.234|", ".", "1.234|"}, // the group separator is no decimal point
    });
    CurrencyEdit edit;
    // The point is skipped as a group separator and the comma read as the decimal one, giving
    // 1234.5. Writing 2.25 back uses the comma too.
    edit.SetText("1.234,5");
    EXPECT_DOUBLE_EQ(edit.GetValueAsDouble(), 1234.5);
    edit.SetValueAsDouble(2.25);
    EXPECT_EQ(edit.GetWindowText(), "2,25");
}

TEST(NumericEdit, SeparatorsFollowTheLocale) {
    {
        // Each locale is pinned in a block of its own, with the edit made after it, so the German
        // separators do not reach the English half.
        PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
        NumericEdit edit;
        wxUniChar point, group;
        edit.GetSeparatorChars(&point, &group);
        EXPECT_EQ(point, ',');
        EXPECT_EQ(group, '.');
        edit.SetText("12.5");
        EXPECT_EQ(edit.GetWindowText(), "125"); // "." is the German group separator
        edit.SetText("12,5");
        EXPECT_DOUBLE_EQ(edit.GetValueAsDouble(), 12.5);
        EXPECT_EQ(edit.FormatDoubleText(2.5), "2,5");
    }
    {
        PIN_LOCALE_OR_SKIP(en, "en_US.UTF-8");
        NumericEdit edit;
        edit.SetText("12,5");
        EXPECT_EQ(edit.GetWindowText(), "125");
        edit.SetText("12.5");
        EXPECT_DOUBLE_EQ(edit.GetValueAsDouble(), 12.5);
    }
}

TEST(NumericEdit, DeleteKeyStepsOverSeparatorsAndRegroups) {
    // The key skips the separator and removes the digit behind it. In the second case 1,234 loses
    // its 3, and the remaining 124 needs no separator, so the caret moves from index 3 to 2.
    ExpectTyping<NumericEdit>({
        {"1|,234", "\x7f", "1|34"}, // removes the 2, caret after the 1
        {"1,2|34", "\x7f", "12|4"},
        {"[1,234]", "\x7f", "|"},
    });
    // The prefix is set in the constructor because ExpectTyping makes the edits itself and offers
    // no way to set them up.
    struct Prefixed : CValixTextBuffer, CValixEdit::NumericBehavior {
        Prefixed() : CValixEdit::NumericBehavior(this, 12, 2) { SetPrefixText("$"); }
    };
    ExpectTyping<Prefixed>({
        {"|$12", "\x7f", "|$12"}, // the prefix stays while a number follows
        {"[$12]", "\x7f", "|"},
    });
}

struct LeaveCase {
    unsigned int flags;
    const char* text;
    const char* left;
};

TEST(NumericEdit, LeavingTrimsAndPads) {
    // The edit below holds 4 whole digits and 2 decimals, and padding fills up to these limits:
    // 7.5 becomes 0007.5 or 7.50. The sign takes no place, so -7 becomes -0007. A lone minus
    // becomes a zero, and keeps its sign only when trimming is on as well.
    const LeaveCase cases[] = {
        {0, "007.5", "007.5"}, // no flags: nothing changes
        {Flags::LeaveTrimLeadingZeros | Flags::LeavePadDecimals, "007.5", "7.50"},
        {Flags::LeaveTrimLeadingZeros | Flags::LeavePadDecimals, ".5", "0.50"},
        {Flags::LeaveTrimLeadingZeros | Flags::LeavePadDecimals, "-", "-0.00"},
        {Flags::LeavePadDecimals, "-", "0.00"},
        {Flags::LeavePadWhole, "7.5", "0007.5"},
        {Flags::LeavePadWhole, "-7", "-0007"},
        {Flags::LeaveEmptyAlone | Flags::LeavePadDecimals, "", ""},
    };
    for (const LeaveCase& c : cases) {
        NumericEdit edit(4, 2);
        edit.ChangeFlags(c.flags, 0);
        edit.SetText(c.text);
        edit.OnKillFocus();
        EXPECT_EQ(edit.GetWindowText(), c.left) << c.text << " flags " << c.flags;
    }
}

// SetText takes a value outside the range; the check comes on leaving. There 25 is brought to the
// nearer limit, 20.
TEST(NumericEdit, RangeChecksOnLeaving) {
    RecordingPrompts prompts;
    NumericEdit edit(12, 4);
    edit.SetValueRange(10, 20);
    edit.ChangeFlags(Flags::InvalidBeep | Flags::InvalidFixRange, 0);
    edit.SetText("25");
    edit.OnKillFocus();
    EXPECT_EQ(edit.GetWindowText(), "20");
    EXPECT_EQ(edit.m_beeps, 1);
    EXPECT_TRUE(prompts.messages.empty()); // the message needs InvalidKeepFocus as well

    // The first argument sets flags and the second clears them. With InvalidFixRange cleared, the
    // 5 leads to a message and a request for the focus.
    edit.ChangeFlags(Flags::InvalidShowMessage | Flags::InvalidKeepFocus, Flags::InvalidFixRange);
    edit.SetText("5");
    edit.OnKillFocus();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Please specify a numeric value between 10 and 20.");
    EXPECT_EQ(edit.m_focusRequests, 1);

    NumericEdit plain;
    // The letters are already dropped here, so leaving finds a plain 12 and has nothing to report.
    plain.SetText("abc12");
    plain.OnKillFocus();
    EXPECT_EQ(plain.GetWindowText(), "12");
    EXPECT_EQ(plain.m_beeps, 0);
}

// DBL_MAX and -DBL_MAX stand for an open end, so the message names just the limit that is set, or
// none. ShowErrorMessage is called directly and needs neither flags nor a loss of focus.
TEST(NumericEdit, RangeMessages) {
    RecordingPrompts prompts;
    NumericEdit edit;
    edit.ShowErrorMessage();
    edit.SetValueRange(1.5, DBL_MAX);
    edit.ShowErrorMessage();
    edit.SetValueRange(-DBL_MAX, 100);
    edit.ShowErrorMessage();
    // Stops the test on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[0].text, "Please specify a valid numeric value.");
    EXPECT_EQ(prompts.messages[1].text, "Please specify a numeric value greater than or equal to 1.5.");
    EXPECT_EQ(prompts.messages[2].text, "Please specify a numeric value less than or equal to 100.");
    EXPECT_EQ(prompts.messages[0].style & MB_ICONMASK, MB_ICONWARNING);
}

TEST(NumericEdit, MasksAndNumberTexts) {
    NumericEdit edit;
    // The text before the first # becomes the prefix, the # signs on either side of the point give
    // the digit limits, 4 and 2, and the three after the comma give the group size.
    edit.SetFormatMask("$#,###.##");
    EXPECT_EQ(edit.GetPrefixText(), "$");
    EXPECT_EQ(edit.GetGroupSize(), 3);
    EXPECT_EQ(edit.GetWholeDigitLimit(), 4);
    EXPECT_EQ(edit.GetDecimalLimit(), 2);
    EXPECT_EQ(edit.GetFormatMask(), "$#,###.##");
    // A new mask replaces the old one as a whole: the prefix goes, and without a point no decimals
    // are allowed.
    edit.SetFormatMask("#,###");
    EXPECT_EQ(edit.GetPrefixText(), "");
    EXPECT_EQ(edit.GetWholeDigitLimit(), 4);
    EXPECT_EQ(edit.GetDecimalLimit(), 0);
    EXPECT_EQ(edit.GetGroupSize(), 3);

    EXPECT_EQ(edit.FormatDoubleText(0), "0");
    // Only zeros behind the decimal point are trimmed, so 100 keeps its own. Passing false below
    // keeps all six decimals.
    EXPECT_EQ(edit.FormatDoubleText(100), "100");
    EXPECT_EQ(edit.FormatDoubleText(2.5), "2.5");
    EXPECT_EQ(edit.FormatDoubleText(2.5, false), "2.500000");
    // A minus inside the text moves to the front, and the second point is dropped while its digit
    // stays: 34.5.6 reads as 34.56.
    EXPECT_EQ(edit.ExtractNumericText("$1,2-34.5.6", true), "-1234.56");
}

TEST(NumericEdit, NegativesRefusedAndReadOnlyIgnoresTyping) {
    NumericEdit edit(-6, 0);
    EXPECT_FALSE(edit.IsNegativeAllowed());
    // The minus is refused as a key and the digits after it still arrive; SetText likewise drops
    // the sign and keeps the 5.
    edit.Type("-12");
    EXPECT_EQ(edit.GetWindowText(), "12");
    edit.SetText("-5");
    EXPECT_EQ(edit.GetWindowText(), "5");
    edit.m_readOnly = true;
    edit.Type("9");
    EXPECT_EQ(edit.GetWindowText(), "5");
    edit.SetText("77"); // the text-set path still formats
    EXPECT_EQ(edit.GetWindowText(), "77");
}

TEST(NumericEdit, PasteIsNormalisedNeverStoredHalfValid) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CurrencyEdit edit;
    edit.SetText("12");
    // The text is $12.00 and the caret goes behind the 2. The paste makes 123x4.00, and dropping
    // the letter gives $1,234.00.
    edit.SetSel(3, 3);
    edit.m_clipboard = "3x4";
    edit.OnPaste();
    EXPECT_EQ(edit.GetWindowText(), "$1,234.00");
    edit.m_clipboard = "letters";
    // Selects everything, so the paste replaces the whole amount. With no digit left the prefix
    // goes too.
    edit.SetSel(0, -1);
    edit.OnPaste();
    EXPECT_EQ(edit.GetWindowText(), "");
}

// Cut takes out just the selected characters. Unlike the Delete key it does not regroup, so the
// separator stays at the front.
TEST(NumericEdit, CutLeavesTheRestUntilTheNextFormat) {
    NumericEdit edit;
    edit.SetGroupSize(3);
    edit.SetText("1234");
    EXPECT_EQ(edit.GetWindowText(), "1,234");
    edit.SetSel(0, 1);
    edit.OnCut();
    EXPECT_EQ(edit.GetWindowText(), ",234");
    EXPECT_EQ(edit.m_clipboard, "1");
}

} // namespace
