// The date, time and date-time edit rules on an edit without a window, under the en_US locale
// (month first, "/", 12-hour clock with AM and PM) and the de_DE locale (day first, ".", 24-hour
// clock). A state is written with "|" for the caret and "[...]" around a selection.
#include "widgets/controls/model/DateTimeBehaviors.h"
#include "widgets/controls/model/ValixTextBuffer.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

using Flags = CValixEdit::Behavior;

struct DateEdit : CValixTextBuffer, CValixEdit::DateBehavior {
    DateEdit() : CValixEdit::DateBehavior(this) {}
};
struct TimeEdit : CValixTextBuffer, CValixEdit::TimeBehavior {
    TimeEdit() : CValixEdit::TimeBehavior(this) {}
};
struct DateTimeEdit : CValixTextBuffer, CValixEdit::DateTimeBehavior {
    DateTimeEdit() : CValixEdit::DateTimeBehavior(this) {}
};

// Keys typed into a state: "\b" is Backspace, "\x7f" Delete, "^" Up and "v" Down.
struct KeyCase {
    const char* before;
    const char* keys;
    const char* after;
};

template <class Edit> void Press(Edit& edit, const wxString& keys) {
    for (wxUniChar key : keys) {
        if (key == 0x7f)
            edit.OnKeyDown(VK_DELETE);
        else if (key == '^')
            edit.OnKeyDown(VK_UP);
        else if (key == 'v')
            edit.OnKeyDown(VK_DOWN);
        else
            edit.OnChar(key);
    }
}

template <class Edit, class Setup> void ExpectKeys(std::initializer_list<KeyCase> cases, Setup setup) {
    for (const KeyCase& c : cases) {
        Edit edit;
        setup(edit);
        edit.Load(wxString::FromUTF8(c.before));
        Press(edit, wxString::FromUTF8(c.keys));
        EXPECT_EQ(edit.Show(), wxString::FromUTF8(c.after)) << c.before << " + " << c.keys;
    }
}
template <class Edit> void ExpectKeys(std::initializer_list<KeyCase> cases) {
    ExpectKeys<Edit>(cases, [](Edit&) {});
}

struct SetCase {
    const char* text;
    const char* shown;
};

template <class Edit> void ExpectSetText(Edit& edit, std::initializer_list<SetCase> cases) {
    for (const SetCase& c : cases) {
        edit.SetText(wxString::FromUTF8(c.text));
        EXPECT_EQ(edit.GetWindowText(), wxString::FromUTF8(c.shown)) << c.text;
    }
}

wxString Today(const DateEdit& edit) {
    return edit.FormatDate(COleDateTime::GetCurrentTime());
}

TEST(DateEdit, EnglishTypingAcceptsOnlyDigitsThatCanMakeADate) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    ExpectKeys<DateEdit>({
        {"|", "3", "03|"},                       // no month begins with 3
        {"|", "1/", "01/|"},                     // a single digit and the separator
        {"1|", "3", "1|"},                       // after 1 only 0, 1 and 2
        {"1|", "2", "12|"},                      //
        {"12|", "2", "12/2|"},                   // the separator is entered before the day
        {"|", "12312021", "12/31/2021|"},        // the separators come by themselves
        {"|", "x", "|"},                         // letters are refused
        {"0|1/31/2021", "2", "02/[28]/2021"},    // February has no 31st: the day is fitted
        {"02/28/202|1", "4", "02/28/2024|"},     // a leap year
        {"02/2|8/2021", "9", "02/2|8/2021"},     // no 29 February in 2021
        {"02/2|8/2024", "9", "02/29|/2024"},     //
        {"01/31/2021|", "5", "01/31/2021|"},     // nothing beyond the year
        {"01/|31/2021", "\b", "01|/31/2021"},    // Backspace inside only moves the caret
        {"01/31/2021|", "\b", "01/31/202|"},     // at the end it deletes
        {"01/3|1/2021", "\x7f", "01/3|1/2021"},  // Delete inside is ignored
        {"01/31/202|1", "\x7f", "01/31/202|"},   // before the last character it deletes
        {"12/31/999|8", "^", "12/31/999|8"},     // the default maximum year
        {"0|1/15/2021", "v", "0|1/15/2021"},     // no month before January
        {"0|1/31/2021", "^", "0|2/28/2021"},     // Up steps the month and fits the day
        {"01/3|1/2021", "^", "01/3|1/2021"},     // the last day of January
        {"01/3|1/2021", "v", "01/3|0/2021"},     //
        {"01/31/20|21", "v", "01/31/20|20"},     //
    });
}

TEST(DateEdit, RangeLimitsTheYearDigits) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    const auto range = [](DateEdit& edit) {
        edit.SetRange(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2020, 12, 31, 0, 0, 0));
    };
    ExpectKeys<DateEdit>(
        {
            {"01/01/|", "1", "01/01/|"},
            {"01/01/|", "2", "01/01/2|"},
            {"01/01/2|", "1", "01/01/2|"}, // after 2 only 0
            {"01/01/20|", "3", "01/01/20|"},
            {"01/01/20|", "2", "01/01/202|"},
            {"01/01/202|", "1", "01/01/202|"}, // after 202 only 0
            {"01/01/202|", "0", "01/01/2020|"},
            {"01/01/2|015", "0", "01/01/20|15"},
        },
        range);
}

TEST(DateEdit, SetTextPasteAndLeavingNormalise) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    RecordingPrompts prompts;
    DateEdit edit;
    ExpectSetText(edit, {
                            {"", ""},
                            {"02/30/2021", "02/28/2021"}, // clamped into the month
                            {"13/01/2021", "12/01/2021"},
                            {"12/31/9999", "12/31/9998"},
                            {"01/01/2021", "01/01/2021"},
                        });
    edit.SetText("abc");
    EXPECT_EQ(edit.GetWindowText(), Today(edit)); // no fields at all: today

    // A pasted date is brought into the valid form, never kept half valid.
    edit.SetText("");
    edit.m_clipboard = "04/31/2022";
    edit.DispatchPaste();
    EXPECT_EQ(edit.GetWindowText(), "04/30/2022");

    edit.ChangeFlags(Flags::EmptyFixRange, 0);
    edit.SetText("");
    edit.OnKillFocus();
    EXPECT_EQ(edit.GetWindowText(), Today(edit));

    DateEdit ranged;
    ranged.SetRange(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2020, 12, 31, 0, 0, 0));
    ranged.ChangeFlags(Flags::InvalidBeep | Flags::InvalidShowMessage | Flags::InvalidKeepFocus, 0);
    ranged.SetWindowTextDirect("01/01/2030");
    ranged.OnKillFocus();
    EXPECT_EQ(ranged.m_beeps, 1);
    EXPECT_EQ(ranged.m_focusRequests, 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Please specify a date between 01/01/2000 and 12/31/2020.");
    EXPECT_EQ(prompts.messages[0].style & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_FALSE(ranged.ValidateWithMessage(false));
    ranged.ChangeFlags(Flags::InvalidFixRange, 0);
    ranged.OnKillFocus();
    EXPECT_EQ(ranged.GetWindowText(), "01/01/2020"); // the year is brought into the range
}

TEST(DateEdit, GermanLocalePutsTheDayFirst) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    DateEdit edit;
    EXPECT_TRUE(edit.IsDayBeforeMonth());
    EXPECT_EQ(edit.GetSeparator(), '.');
    edit.SetDate(2021, 1, 31);
    EXPECT_EQ(edit.GetWindowText(), "31.01.2021");
    EXPECT_EQ(edit.GetMonth(), 1);
    EXPECT_EQ(edit.GetDay(), 31);
    EXPECT_EQ(edit.GetOleDate(), COleDateTime(2021, 1, 31, 0, 0, 0));
    ExpectKeys<DateEdit>({
        {"|", "31.1.2021", "31.01.2021|"},
        {"|", "4", "04|"},                    // no day begins with 4
        {"31.0|1.2021", "2", "[28].02.2021"}, // the month changes, the day is fitted
        {"31.01.|2021", "^", "31.01.|2022"},
    });
}

TEST(DateTimeLocaleInfo, ReadsOrderSeparatorsAndClockFromThePictures) {
    struct Case {
        const char* date;
        const char* time;
        bool dayFirst;
        char dateSeparator;
        bool clock24;
        char timeSeparator;
    };
    const Case cases[] = {
        {"%m/%d/%Y", "%I:%M:%S %p", false, '/', false, ':'}, // en_US
        {"%d.%m.%Y", "%T", true, '.', true, ':'},            // de_DE
        {"%Y-%m-%d", "%H.%M", false, '-', true, '.'},        // year first: month before day
        {"%e/%m/%y", "%l:%M %p", true, '/', false, ':'},     // %e is the day as well
        {"%d/%m/%Y", "%R", true, '/', true, ':'},
    };
    for (const Case& c : cases) {
        const DateTimeLocaleInfo info = DateTimeLocaleInfo::FromPictures(c.date, c.time, "AM", "PM");
        EXPECT_EQ(info.dayBeforeMonth, c.dayFirst) << c.date;
        EXPECT_EQ(info.dateSeparator, wxString(c.dateSeparator)) << c.date;
        EXPECT_EQ(info.clock24, c.clock24) << c.time;
        EXPECT_EQ(info.timeSeparator, wxString(c.timeSeparator)) << c.time;
    }
}

TEST(TimeEdit, EnglishTwelveHourTyping) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    {
        TimeEdit edit;
        EXPECT_FALSE(edit.Is24HourFormat());
        EXPECT_EQ(edit.GetSeparator(), ':');
    }
    ExpectKeys<TimeEdit>({
        {"|", "7", "07|"},
        {"|", "730", "07:30| AM"}, // the minutes complete the symbol
        {"|", "730P", "07:30 P|M"},
        {"07:30| AM", "p", "07:30 P|M"},
        {"|", "1", "1|"},
        {"1|", "3", "1|"}, // 12 is the last hour
        {"1|", ":", "01:|"},
        {"0|", "0", "0|"}, // no hour 00
        {"07:|", "6", "07:|"},
        {"1|1:00 AM", "^", "1|2:00 PM"},
        {"1|1:00 PM", "^", "1|1:00 PM"},
        {"1|2:00 AM", "v", "1|2:00 AM"},
        {"0|1:00 PM", "v", "1|2:00 PM"},
        {"07:3|0 AM", "^", "07:3|1 AM"},
    });
    TimeEdit edit;
    edit.Load("07:30 A|M");
    edit.OnKeyDown(VK_UP);
    EXPECT_EQ(edit.GetWindowText(), "07:30 PM");
}

TEST(TimeEdit, ValidityRangeAndTexts) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    RecordingPrompts prompts;
    TimeEdit edit;
    ExpectSetText(edit, {
                            {"", ""},
                            {"07:30 PM", "07:30 PM"},
                            {"19:30", "07:30 PM"}, // no symbol: read as 24 hours
                            {"07:75 AM", "07:59 AM"},
                        });
    edit.SetText("07:30 PM");
    EXPECT_EQ(edit.GetOleTime(), COleDateTime(1899, 12, 30, 19, 30, 0));
    edit.SetRange(COleDateTime(1899, 12, 30, 9, 0, 0), COleDateTime(1899, 12, 30, 17, 0, 0));
    edit.SetText("12:30 PM");
    EXPECT_TRUE(edit.IsValid());
    edit.SetText("12:30 AM");
    EXPECT_FALSE(edit.IsValid());

    edit.ChangeFlags(Flags::InvalidFixRange | Flags::InvalidShowMessage | Flags::InvalidKeepFocus, 0);
    edit.OnKillFocus();
    EXPECT_EQ(edit.GetWindowText(), "09:00 AM");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Please specify a time between 09:00 AM and 05:00 PM");

    TimeEdit empty;
    empty.ChangeFlags(Flags::EmptyFixRange, 0);
    empty.OnKillFocus();
    EXPECT_TRUE(empty.IsValid()) << empty.GetWindowText(); // the current time
    EXPECT_EQ(empty.GetWindowText().length(), 8u);

    TimeEdit seconds;
    seconds.SetSecondsShown(true);
    seconds.SetTime(13, 5, 9);
    EXPECT_EQ(seconds.GetWindowText(), "01:05:09 PM");
    seconds.SetAMPMSymbols("", "");
    EXPECT_EQ(seconds.GetWindowText(), "01:05:09 PM");
}

TEST(TimeEdit, GermanTwentyFourHours) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    {
        TimeEdit edit;
        EXPECT_TRUE(edit.Is24HourFormat());
        edit.SetTime(19, 30, 0);
        EXPECT_EQ(edit.GetWindowText(), "19:30");
    }
    ExpectKeys<TimeEdit>({
        {"|", "3", "03|"},
        {"2|", "4", "2|"}, // after 2 only 0 to 3
        {"2|", "3", "23|"},
        {"|", "2359", "23:59|"},
        {"|", "0", "0|"},
        {"2|3:00", "^", "2|3:00"},
        {"0|0:00", "v", "0|0:00"},
        {"0|0:00", "^", "0|1:00"},
        {"12:00|", "P", "12:00|"}, // no symbols in 24 hours
    });
    TimeEdit seconds;
    seconds.SetSecondsShown(true);
    seconds.Load("|");
    Press(seconds, "123456");
    EXPECT_EQ(seconds.GetWindowText(), "12:34:56");
}

// The month, the day and the hour follow one rule of two-digit fields: a first digit typed over
// one that makes no value corrects the second digit, a single digit at the end may stand for the
// second place, and the separator after a single digit completes the field.
TEST(DateAndTimeEdit, TwoDigitFieldsCorrectAndCompleteAlike) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    ExpectKeys<DateEdit>({
        {"|09/15/2021", "1", "1[0]/15/2021"}, // no month 19
        {"|12/31/2021", "0", "0|2/28/2021"},  // February fits the day
        {"01/|29/2021", "3", "01/3[0]/2021"}, // no 39th
        {"01/|", "5", "01/05|"},              //
        {"01/3|", "/", "01/03/|"},            //
        {"01/|", "/", "01/|"},                // no field to complete
    });
    ExpectKeys<TimeEdit>({
        {"|09:30 AM", "1", "1[0]:30 AM"}, // no hour 19
        {"0|", ":", "0|"},                // no hour 00 in 12 hours
    });
    ExpectKeys<TimeEdit>(
        {
            {"|19:00", "2", "2[0]:00"},
            {"0|", ":", "00:|"},
            {"|", "5", "05|"},
            {"|", "2", "2|"},
        },
        [](TimeEdit& edit) { edit.Set24HourFormat(true); });

    // A read-only edit steps no field either.
    const auto readOnly = [](auto& edit) { edit.m_readOnly = true; };
    ExpectKeys<DateEdit>({{"0|1/15/2021", "^", "0|1/15/2021"}, {"01/1|5/2021", "v", "01/1|5/2021"}},
                         readOnly);
    ExpectKeys<TimeEdit>({{"0|7:30 AM", "^", "0|7:30 AM"}, {"07:3|0 AM", "v", "07:3|0 AM"}}, readOnly);
}

TEST(DateTimeEdit, DateBlankAndTime) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    RecordingPrompts prompts;
    ExpectKeys<DateTimeEdit>({
        {"01/31/2021|", "7", "01/31/2021 07|"}, // a digit at 10 brings the blank
        {"|", "013120210730", "01/31/2021 07:30| AM"},
        {"|", "013120210730p", "01/31/2021 07:30 P|M"},
        {"01/31/2021 07:30 AM|", "", "01/31/2021 07:30 AM|"},
    });
    DateTimeEdit edit;
    edit.SetDateTime(2021, 1, 31, 19, 30, 0);
    EXPECT_EQ(edit.GetWindowText(), "01/31/2021 07:30 PM");
    EXPECT_EQ(edit.GetOleDateTime(), COleDateTime(2021, 1, 31, 19, 30, 0));
    EXPECT_TRUE(edit.IsValid());

    edit.SetRange(COleDateTime(2021, 1, 1, 8, 0, 0), COleDateTime(2021, 12, 31, 18, 0, 0));
    EXPECT_TRUE(edit.IsValid()); // the range runs from its first moment to its last
    edit.SetDateTime(2021, 12, 31, 19, 30, 0);
    EXPECT_FALSE(edit.IsValid()); // after 18:00 on the last day
    edit.ShowErrorMessage();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Please specify a date and time between 01/01/2021 08:00 AM and 12/31/2021 06:00 PM.");

    edit.ChangeFlags(CValixEdit::DateTimeBehavior::TimeOnly, 0);
    edit.SetText("07:30 AM");
    EXPECT_EQ(edit.GetWindowText(), "07:30 AM");
    edit.ChangeFlags(CValixEdit::DateTimeBehavior::DateOnly, CValixEdit::DateTimeBehavior::TimeOnly);
    edit.SetText("02/30/2021 07:30 AM");
    EXPECT_EQ(edit.GetWindowText(), "02/28/2021");
}

TEST(DateTimeEdit, GermanDateAndTime) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    ExpectKeys<DateTimeEdit>({
        {"|", "311220212359", "31.12.2021 23:59|"},
    });
    DateTimeEdit edit;
    edit.SetText("31.12.2021");
    EXPECT_EQ(edit.GetWindowText(), "31.12.2021"); // a missing time part adds no blank
    edit.SetText("31.12.2021 25:70");
    EXPECT_EQ(edit.GetWindowText(), "31.12.2021 23:59");
    EXPECT_EQ(edit.GetSeparator(true), '.');
    EXPECT_EQ(edit.GetSeparator(false), ':');
}

TEST(DateEdit, ReadOnlyIgnoresTypingButFormatsSetText) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    DateEdit edit;
    edit.m_readOnly = true;
    edit.Type("0101");
    EXPECT_EQ(edit.GetWindowText(), "");
    edit.SetText("02/30/2021");
    EXPECT_EQ(edit.GetWindowText(), "02/28/2021");
}

} // namespace
