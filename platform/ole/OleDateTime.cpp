/*
 * Converts between calendar dates, texts and a day count kept as a double: whole days from 30
 * December 1899, with the time of day as the fraction. Before that day the number is negative
 * while its fraction still counts forward, so arithmetic is done on an evenly running scale and
 * converted back. SetDateTime builds the value and GetParts takes it apart, both through Julian
 * day numbers. Formatting runs from GetParts through ToTm to strftime or a quicker digit writer;
 * parsing tries a list of strptime pictures and ends in SetDateTime. A null or invalid status
 * travels with the value.
 */
#include "platform/ole/OleDateTime.h"

#include "platform/ole/ShortDate.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <langinfo.h>

namespace {

// The range of dates the automation type accepts: 1 January 100 to 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.99999999;
// Day number of 30 December 1899 in the proleptic Gregorian count used below.
constexpr long kEpochJdn = 2415019;

// Counts in years that start in March, so the leap day comes last and needs no special case:
// January 1900 becomes month 10 of the year before. (153 * mm + 2) / 5 is the number of days
// before month mm: 0 for March, 31 for April, 61 for May. 30 December 1899 gives 2415019, which is
// kEpochJdn.
long DaysFromCivil(int y, int m, int d) {
    // Julian day number of a Gregorian date.
    const int a = (14 - m) / 12;
    const long yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

// The inverse of DaysFromCivil, peeling off centuries (b), years (dd) and days since 1 March (e).
// For 2415019 these are 66, 99 and 304; mm is then 9, which gives 30 December 1899. An mm of 10 or
// 11 is January or February, where mm / 10 moves the year on by one.
void CivilFromDays(long jdn, int& y, int& m, int& d) {
    const long a = jdn + 32044;
    const long b = (4 * a + 3) / 146097;
    const long c = a - 146097 * b / 4;
    const long dd = (4 * c + 3) / 1461;
    const long e = c - 1461 * dd / 4;
    const long mm = (5 * e + 2) / 153;
    d = static_cast<int>(e - (153 * mm + 2) / 5 + 1);
    m = static_cast<int>(mm + 3 - 12 * (mm / 10));
    y = static_cast<int>(100 * b + dd - 4800 + mm / 10);
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; SetDateTime tests it first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeap(y)) ? 29 : days[m - 1];
}

bool ToTm(const COleDateTime& value, std::tm& tm) {
    COleDateTime::Parts p{};
    if (!value.GetParts(p))
        return false;
    std::memset(&tm, 0, sizeof tm);
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    // Parts count weekdays from 1 for Sunday and days of the year from 1; std::tm counts both from
    // 0.
    tm.tm_wday = p.dayOfWeek - 1;
    tm.tm_yday = p.dayOfYear - 1;
    tm.tm_isdst = -1;
    return true;
}

wxString FormatTm(const char* format, const std::tm& tm) {
    char buffer[512];
    // strftime returns 0 when the text does not fit, so an overlong result comes out empty and not
    // cut off.
    const size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
    return wxString::FromUTF8(buffer, n);
}

// A date picture made only of the day, month and year fields and plain ASCII separators,
// written digit by digit: every date of a printed row comes here (as the locale's short date or
// a report's date digits), and strftime takes the locale's lock and a conversion each time.
// False for any other picture or a year strftime would not write in four digits; strftime
// writes those.
bool WriteNumericDate(const std::string& picture, const std::tm& tm, wxString& text) {
    const int year = tm.tm_year + 1900;
    if (year < 1000 || year > 9999)
        return false;
    wchar_t out[64];
    size_t length = 0;
    const auto two = [&](int n) {
        out[length++] = wchar_t(L'0' + n / 10);
        out[length++] = wchar_t(L'0' + n % 10);
    };
    for (size_t i = 0; i < picture.size(); ++i) {
        // One round adds at most four characters (a "%Y"), so this single test covers the writes
        // below.
        if (length + 4 > sizeof out / sizeof out[0])
            return false;
        const unsigned char c = static_cast<unsigned char>(picture[i]);
        if (c != '%') {
            if (c >= 0x80)
                return false;
            out[length++] = wchar_t(c);
            continue;
        }
        if (++i == picture.size())
            return false;
        switch (picture[i]) {
        case 'd':
            two(tm.tm_mday);
            break;
        case 'm':
            two(tm.tm_mon + 1);
            break;
        case 'Y':
            two(year / 100);
            two(year % 100);
            break;
        default:
            return false;
        }
    }
    // Assigned only once the whole picture has been written, so a false return leaves `text` as it
    // was for the strftime path.
    text.assign(out, length);
    return true;
}

// The text of a date in a strftime picture.
wxString FormatPicture(const std::string& picture, const std::tm& tm) {
    wxString text;
    if (WriteNumericDate(picture, tm, text))
        return text;
    return FormatTm(picture.c_str(), tm);
}

} // namespace

// Makes time run evenly across day zero. -1.25 is 29 December 1899, 06:00: whole is -1 and frac
// 0.25, so the linear value is -0.75. Values from 0 up are the same on both scales.
double COleDateTime::OleToLinear(double dt) {
    if (dt >= 0)
        return dt;
    const double whole = std::ceil(dt); // toward zero
    const double frac = whole - dt;     // the time of day, counted forward
    return whole + frac;
}

// The way back: -0.75 has the floor -1 and the fraction 0.25, and becomes -1.25.
double COleDateTime::LinearToOle(double linear) {
    if (linear >= 0)
        return linear;
    const double whole = std::floor(linear);
    const double frac = linear - whole;
    if (frac == 0)
        return whole;
    return whole - frac;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's own tm, where localtime would share one buffer between
    // threads.
    localtime_r(&now, &tm);
    return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

COleDateTime COleDateTime::Null() {
    COleDateTime value;
    value.m_status = null;
    return value;
}

void COleDateTime::CheckRange() {
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is invalid
    // too.
    if (!(m_dt >= kMinDate && m_dt <= kMaxDate))
        m_status = invalid;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    // The order matters: DaysInMonth is reached only after the month has passed its own test.
    // Returns 0 for success and 1 for failure.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    const long days = DaysFromCivil(year, month, day) - kEpochJdn;
    const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before day zero the time is subtracted, which keeps the fraction's size equal to the time of
    // day: day -1 at 06:00 is -1 - 0.25 = -1.25.
    m_dt = days >= 0 ? days + time : days - time;
    m_status = valid;
    return 0;
}

bool COleDateTime::GetParts(Parts& p) const {
    if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate))
        return false;
    // Round to the nearest second first, so 0.99999999 is the next midnight.
    double linear = OleToLinear(m_dt);
    const double seconds = std::round(linear * 86400.0);
    // Rounded down, not toward zero, so the seconds left are never negative: a linear -0.75 is
    // -64800 seconds, hence day -1 and 21600 seconds, or 06:00.
    const double dayPart = std::floor(seconds / 86400.0);
    long secOfDay = static_cast<long>(seconds - dayPart * 86400.0);
    const long jdn = static_cast<long>(dayPart) + kEpochJdn;
    CivilFromDays(jdn, p.year, p.month, p.day);
    p.hour = static_cast<int>(secOfDay / 3600);
    p.minute = static_cast<int>((secOfDay % 3600) / 60);
    p.second = static_cast<int>(secOfDay % 60);
    p.dayOfWeek = static_cast<int>((jdn + 1) % 7) + 1; // JDN 0 was a Monday
    p.dayOfYear = static_cast<int>(jdn - DaysFromCivil(p.year, 1, 1)) + 1;
    return true;
}

// This getter and those below take the value apart afresh on each call and return -1 for a null or
// invalid date; GetParts gives the fields together at one go.
int COleDateTime::GetYear() const {
    Parts p{};
    return GetParts(p) ? p.year : -1;
}
int COleDateTime::GetMonth() const {
    Parts p{};
    return GetParts(p) ? p.month : -1;
}
int COleDateTime::GetDay() const {
    Parts p{};
    return GetParts(p) ? p.day : -1;
}
int COleDateTime::GetHour() const {
    Parts p{};
    return GetParts(p) ? p.hour : -1;
}
int COleDateTime::GetMinute() const {
    Parts p{};
    return GetParts(p) ? p.minute : -1;
}
int COleDateTime::GetSecond() const {
    Parts p{};
    return GetParts(p) ? p.second : -1;
}
int COleDateTime::GetDayOfWeek() const {
    Parts p{};
    return GetParts(p) ? p.dayOfWeek : -1;
}
int COleDateTime::GetDayOfYear() const {
    Parts p{};
    return GetParts(p) ? p.dayOfYear : -1;
}

wxString COleDateTime::Format(const wxString& format) const {
    // Asked before ToTm, which fails for null and invalid alike; only the invalid one gets a text.
    if (m_status == null)
        return wxString();
    std::tm tm{};
    if (!ToTm(*this, tm))
        return "Invalid DateTime";
    return FormatPicture(format.utf8_string(), tm);
}

wxString COleDateTime::Format(unsigned long flags) const {
    if (m_status == null)
        return wxString();
    std::tm tm{};
    if (!ToTm(*this, tm))
        return "Invalid DateTime";
    // Day zero stands for "no date", so a value such as 0.25 shows as a time alone, and so does a
    // plain 0. The time is judged by the parts already rounded to seconds.
    const bool hasDate = std::trunc(m_dt) != 0;
    const bool hasTime = tm.tm_hour != 0 || tm.tm_min != 0 || tm.tm_sec != 0;
    const std::string shortDate = ole::ShortDatePicture();
    if (flags & VAR_DATEVALUEONLY)
        return FormatPicture(shortDate, tm);
    if (flags & VAR_TIMEVALUEONLY)
        return FormatTm("%X", tm);
    if (hasDate && !hasTime)
        return FormatPicture(shortDate, tm);
    if (!hasDate)
        return FormatTm("%X", tm);
    // Goes straight to strftime, as the digit writer does not know "%X".
    return FormatTm((shortDate + " %X").c_str(), tm);
}

bool COleDateTime::ParseDateTime(const wxString& text, unsigned long flags) {
    const std::string input = text.Strip(wxString::both).utf8_string();
    if (input.empty()) {
        m_dt = 0;
        m_status = invalid;
        return false;
    }
    // The locale's own picture first (a typed two-digit year is read by it), then the one the
    // program writes, with the year in four digits.
    const std::string localeDate = ole::LocaleShortDatePicture();
    const std::string shortDate = ole::ShortDatePicture();
    const char* localeTime = nl_langinfo(T_FMT);
    const std::string dateTime = localeDate + " " + localeTime;
    const std::string forms[] = {dateTime,
                                 localeDate + " %H:%M:%S",
                                 localeDate + " %H:%M",
                                 localeDate,
                                 shortDate + " " + localeTime,
                                 shortDate + " %H:%M:%S",
                                 shortDate + " %H:%M",
                                 shortDate,
                                 "%Y-%m-%d %H:%M:%S",
                                 "%Y-%m-%dT%H:%M:%S",
                                 "%Y-%m-%d",
                                 "%m/%d/%Y %H:%M:%S",
                                 "%m/%d/%Y",
                                 localeTime,
                                 "%H:%M:%S",
                                 "%H:%M"};
    // The first picture that matches the whole text decides, so the locale's order of day and
    // month goes before the fixed "%m/%d/%Y". There is no second try when SetDateTime then refuses
    // the date, as for 31 February.
    for (const std::string& form : forms) {
        std::tm tm{};
        // Marks for "no date read". A year of -1 is also what 1899 looks like, so the day 0, which
        // no date has, makes the pair unmistakable.
        tm.tm_year = -1;
        tm.tm_mday = 0;
        const char* end = strptime(input.c_str(), form.c_str(), &tm);
        if (!end)
            continue;
        while (*end == ' ')
            ++end;
        if (*end != '\0')
            continue;
        const bool timeOnly = tm.tm_year == -1 && tm.tm_mday == 0;
        // A time alone is placed on day zero: "14:30" becomes 52200 / 86400, about 0.604, which
        // Format shows as a time again.
        int year = timeOnly ? 1899 : tm.tm_year + 1900;
        int month = timeOnly ? 12 : tm.tm_mon + 1;
        int day = timeOnly ? 30 : tm.tm_mday;
        int hour = tm.tm_hour, minute = tm.tm_min, second = tm.tm_sec;
        if (flags & VAR_DATEVALUEONLY)
            hour = minute = second = 0;
        // The date is replaced by day zero, so that only the fraction of the value remains.
        if ((flags & VAR_TIMEVALUEONLY) && !timeOnly) {
            year = 1899;
            month = 12;
            day = 30;
        }
        return SetDateTime(year, month, day, hour, minute, second) == 0;
    }
    m_dt = 0;
    m_status = invalid;
    return false;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    COleDateTime result;
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid) {
        // Null outranks invalid here, the other way round from COleCurrency::Combine.
        result.m_status = (m_status == null || span.m_status == COleDateTimeSpan::null) ? null : invalid;
        return result;
    }
    // Added on the linear scale: -1.25 (29 December, 06:00) plus half a day is -0.75 + 0.5 =
    // -0.25, stored as -1.75, or 18:00 the same day. Adding to the raw value would give -0.75, a
    // day too late.
    result.m_dt = LinearToOle(ToLinear() + span.m_span);
    result.CheckRange();
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    return *this + COleDateTimeSpan(-span.m_span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    // Linear again: from -1.25 to 1.25 is 1.25 + 0.75 = 2 days, not 2.5. The number is computed
    // whatever the status, which the lines below then correct.
    COleDateTimeSpan span(ToLinear() - other.ToLinear());
    if (m_status != valid || other.m_status != valid)
        span.m_status =
            (m_status == null || other.m_status == null) ? COleDateTimeSpan::null : COleDateTimeSpan::invalid;
    return span;
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) {
    *this = *this + span;
    return *this;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) {
    *this = *this - span;
    return *this;
}

// The parts are simply summed, so they may pass their usual ranges or be negative: 36 hours is
// 129600 / 86400 = 1.5 days. A negative span needs the sign on each part.
COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(days + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0) {}
