#include "platform/ole/OleDateTime.h"
#include "platform/ole/ShortDate.h"
#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

TEST(OleDateTime, KnownDayNumbers) {
    struct Case {
        int y, m, d;
        double ole;
    } cases[] = {{1899, 12, 30, 0.0},   {1899, 12, 31, 1.0},    {1900, 1, 1, 2.0},    {1900, 3, 1, 61.0},
                 {2000, 1, 1, 36526.0}, {2024, 2, 29, 45351.0}, {1899, 12, 29, -1.0}, {100, 1, 1, -657434.0}};
    for (const Case& c : cases) {
        COleDateTime d(c.y, c.m, c.d, 0, 0, 0);
        EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(d.m_dt, c.ole) << c.y << "-" << c.m << "-" << c.d;
        COleDateTime back(c.ole);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.m);
        EXPECT_EQ(back.GetDay(), c.d);
    }
}

TEST(OleDateTime, NegativeDatesCountTheTimeForward) {
    // -1.25 is 29 December 1899 at 06:00, not 18:00.
    COleDateTime d(1899, 12, 29, 6, 0, 0);
    EXPECT_DOUBLE_EQ(d.m_dt, -1.25);
    EXPECT_EQ(COleDateTime(-1.25).GetHour(), 6);
    // Adding a span moves forward in time across the zero day.
    COleDateTime later = d + COleDateTimeSpan(0.5);
    EXPECT_EQ(later.GetDay(), 29);
    EXPECT_EQ(later.GetHour(), 18);
    EXPECT_DOUBLE_EQ((COleDateTime(0.25) - d).GetTotalDays(), 1.0);
    EXPECT_LT(d, COleDateTime(0.0));
}

TEST(OleDateTime, InvalidPartsAndRange) {
    COleDateTime d;
    EXPECT_EQ(d.SetDate(2023, 2, 29), 1);
    EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.GetYear(), -1);
    EXPECT_EQ(COleDateTime(1e9).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(d.SetDateTime(2023, 1, 1, 24, 0, 0), 1);
}

TEST(OleDateTime, TimeRoundsToTheSecond) {
    COleDateTime d(45000.999999999);
    EXPECT_EQ(d.GetHour(), 0);
    EXPECT_EQ(d.GetDay(), COleDateTime(45001.0).GetDay());
    COleDateTime t(2024, 5, 6, 13, 14, 15);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 14);
    EXPECT_EQ(t.GetSecond(), 15);
    EXPECT_EQ(t.GetDayOfWeek(), 2); // a Monday
    EXPECT_EQ(t.GetDayOfYear(), 127);
}

TEST(OleDateTime, LocaleTextAndParsing) {
    PIN_LOCALE_OR_SKIP(us, "en_US.UTF-8");
    COleDateTime d(2024, 3, 7, 0, 0, 0);
    EXPECT_EQ(d.Format(), "03/07/2024");
    EXPECT_EQ(d.Format("%Y-%m-%d"), "2024-03-07");
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime("03/07/2024"));
    EXPECT_EQ(parsed, d);
    ASSERT_TRUE(parsed.ParseDateTime("2024-03-07 10:11:12"));
    EXPECT_EQ(parsed.GetHour(), 10);
    EXPECT_FALSE(parsed.ParseDateTime("not a date"));
    EXPECT_EQ(parsed.GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, GermanLocaleText) {
    PIN_LOCALE_OR_SKIP(de, "de_DE.UTF-8");
    COleDateTime d(2024, 3, 7, 0, 0, 0);
    EXPECT_EQ(d.Format(), "07.03.2024");
    COleDateTime parsed;
    ASSERT_TRUE(parsed.ParseDateTime("07.03.2024"));
    EXPECT_EQ(parsed, d);
}

// The C locale writes two-digit years ("%m/%d/%y"); the program's dates keep all four digits, so
// that 1999 and 2099 never read the same, and both forms are read back.
TEST(OleDateTime, ShortDatesKeepTheCenturyWhereTheLocaleDropsIt) {
    PIN_LOCALE_OR_SKIP(c, "C");
    struct Case {
        COleDateTime date;
        const char* text;
    };
    for (const Case& c : {Case{COleDateTime(1999, 12, 31, 0, 0, 0), "12/31/1999"},
                          Case{COleDateTime(2099, 12, 31, 0, 0, 0), "12/31/2099"},
                          Case{COleDateTime(1899, 12, 31, 0, 0, 0), "12/31/1899"}}) {
        EXPECT_EQ(c.date.Format(COleDateTime::VAR_DATEVALUEONLY), c.text);
        EXPECT_EQ(c.date.Format(), c.text);
        COleDateTime parsed;
        ASSERT_TRUE(parsed.ParseDateTime(c.text)) << c.text;
        EXPECT_EQ(parsed, c.date) << c.text;
    }
    EXPECT_EQ(COleDateTime(2026, 12, 16, 14, 50, 30).Format(), "12/16/2026 14:50:30");
    COleDateTime typed;
    ASSERT_TRUE(typed.ParseDateTime("12/31/99"));
    EXPECT_EQ(typed, COleDateTime(1999, 12, 31, 0, 0, 0)) << "a typed two-digit year as the locale reads it";
}

TEST(OleDateTime, NullFormatsEmpty) {
    EXPECT_EQ(COleDateTime::Null().Format(), "");
    EXPECT_EQ(COleDateTime::Null().Format("%Y"), "");
}

// Short dates are written digit by digit where the picture allows; the text must be strftime's
// for the same picture, in every locale the program is tested in, at both ends of the range and
// where strftime writes fewer than four year digits.
TEST(OleDateTime, ShortDatesReadAsStrftimeWritesThem) {
    // wholeDate: a date without a time of day; the plain Format() then shows the short date too
    // (day 0, 30 Dec 1899, stands for no date and shows the time instead).
    struct Date {
        int year, month, day, hour;
        bool wholeDate;
    };
    const Date dates[] = {{2024, 3, 7, 0, true},   {1999, 12, 31, 0, true},  {1000, 1, 1, 0, true},
                          {9999, 12, 31, 0, true}, {999, 12, 31, 0, true},   {100, 1, 1, 0, true},
                          {1899, 12, 29, 0, true}, {1899, 12, 30, 0, false}, {2026, 10, 9, 0, true},
                          {2024, 3, 7, 15, false}, {1970, 1, 1, 23, false}};
    for (const char* name : {"C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        testing_support::LocaleScope locale(name);
        if (!locale.Available())
            continue;
        const std::string picture = ole::ShortDatePicture();
        for (const Date& d : dates) {
            const COleDateTime date(d.year, d.month, d.day, d.hour, 0, 0);
            std::tm tm{};
            tm.tm_year = d.year - 1900;
            tm.tm_mon = d.month - 1;
            tm.tm_mday = d.day;
            tm.tm_hour = d.hour;
            tm.tm_wday = date.GetDayOfWeek() - 1;
            tm.tm_yday = date.GetDayOfYear() - 1;
            const auto strftimeOf = [&tm](const std::string& form) {
                char written[128];
                const size_t n = std::strftime(written, sizeof written, form.c_str(), &tm);
                return wxString::FromUTF8(written, n);
            };
            const wxString expected = strftimeOf(picture);
            const std::string where = std::string(name) + " " + std::to_string(d.year) + "-" +
                                      std::to_string(d.month) + "-" + std::to_string(d.day);
            EXPECT_EQ(date.Format(COleDateTime::VAR_DATEVALUEONLY), expected) << where;
            if (d.wholeDate) {
                EXPECT_EQ(date.Format(), expected) << where << ", a date without a time";
            }
            // A picture given by the caller: the digits of the report variables, a numeric
            // date of the caller's own order, and pictures only strftime writes.
            for (const char* form :
                 {"%Y%m%d", "%m/%d/%Y", "%d%%%m", "%d. %B %Y", "%Y-%m-%d %H", "%d\xc2\xb7%m"}) {
                EXPECT_EQ(date.Format(wxString::FromUTF8(form)), strftimeOf(form)) << where << ", " << form;
            }
        }
    }
}
