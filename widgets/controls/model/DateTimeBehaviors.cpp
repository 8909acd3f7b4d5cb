/*
 * Lets a user type dates and times into fixed-width fields and keeps each field inside a permitted
 * range. The date takes ten characters with fields at 0, 3 and 6, and the time counts its
 * positions from m_timeStart, which is 11 when both share one text. The text is the only store of
 * the value: getters parse it, setters rewrite a part of it, and the digit ranges for the next key
 * are worked out from what it holds. HandleChar picks the field by caret position, GetValidText
 * repairs a whole text, and the combined behaviour at the end routes work to its date and time
 * halves, which share one set of flags.
 */
#include "widgets/controls/model/DateTimeBehaviors.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <langinfo.h>
#include <wx/wxcrt.h>

namespace {

bool IsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}
wxUniChar Upper(wxUniChar c) {
    return wxString(c).Upper()[0];
}

// The number at the start of a text, as atoi reads it (leading blanks skipped); 0 for none.
int LeadingNumber(const wxString& text) {
    size_t i = 0;
    // FormatDate pads a short year with blanks, so "   5" has to read as 5. There is no sign
    // handling, and a text that starts with another character gives 0.
    while (i < text.length() && text[i] == ' ')
        ++i;
    int value = 0;
    for (; i < text.length() && IsDigit(text[i]); ++i)
        value = value * 10 + static_cast<int>(text[i].GetValue() - '0');
    return value;
}

wxString TwoDigits(int value) {
    return wxString::Format("%02d", value);
}

int DaysInMonth(int year, int month) {
    switch (month) {
    case 2:
        // The century rule makes 1900 a year of 28 February days and 2000 one of 29.
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// Drops the time of day, so that a lower bound lets in its whole first day.
COleDateTime DateOf(const COleDateTime& value) {
    return COleDateTime(value.GetYear(), value.GetMonth(), value.GetDay(), 0, 0, 0);
}

// Puts a time on 30 December 1899, the zero day of COleDateTime. With the same day under both
// values, comparing them compares only the time of day.
COleDateTime TimeOf(const COleDateTime& value) {
    return COleDateTime(1899, 12, 30, value.GetHour(), value.GetMinute(), value.GetSecond());
}

wxString Utf8(const char* text) {
    return wxString::FromUTF8(text ? text : "");
}

// The first character of a time picture that separates two fields ("%H:%M" gives ':').
wxString PictureSeparator(const wxString& picture) {
    // A percent sign and the letter behind it are stepped over together, then blanks and plain
    // letters are passed by. "%d.%m.%Y" gives "."; a picture such as "%d %b %Y" gives an empty
    // string, for which the FieldsBehavior constructor uses its fallback.
    for (size_t i = 0; i < picture.length(); ++i) {
        if (picture[i] == '%') {
            ++i;
            continue;
        }
        if (picture[i] != ' ' && !wxIsalpha(picture[i]))
            return wxString(picture[i]);
    }
    return wxString();
}

} // namespace

// The answers follow the C locale that is set for the process at this moment. Each one is copied
// into a wxString at once, because a later nl_langinfo call may overwrite the buffer. "%r" has to
// be expanded here: left as it is, it would hide the "%I" by which FromPictures recognises a
// 12-hour clock.
DateTimeLocaleInfo DateTimeLocaleInfo::FromUserLocale() {
    wxString time = Utf8(nl_langinfo(T_FMT));
    time.Replace("%r", Utf8(nl_langinfo(T_FMT_AMPM)));
    return FromPictures(Utf8(nl_langinfo(D_FMT)), time, Utf8(nl_langinfo(AM_STR)), Utf8(nl_langinfo(PM_STR)));
}

DateTimeLocaleInfo DateTimeLocaleInfo::FromPictures(const wxString& datePicture, const wxString& timePicture,
                                                    const wxString& am, const wxString& pm) {
    DateTimeLocaleInfo info;
    wxString date = datePicture;
    date.Replace("%D", "%m/%d/%y");
    date.Replace("%F", "%Y-%m-%d");
    info.dateSeparator = PictureSeparator(date);
    // The first of month and day decides; a year in front does not count.
    for (size_t i = 0; i + 1 < date.length(); ++i) {
        if (date[i] != '%')
            continue;
        const wxUniChar c = date[++i];
        if (c == 'd' || c == 'e') {
            info.dayBeforeMonth = true;
            break;
        }
        if (c == 'm' || c == 'b' || c == 'B' || c == 'h')
            break;
    }
    wxString time = timePicture;
    time.Replace("%T", "%H:%M:%S");
    time.Replace("%R", "%H:%M");
    info.timeSeparator = PictureSeparator(time);
    info.clock24 = time.Find("%I") == wxNOT_FOUND && time.Find("%l") == wxNOT_FOUND;
    info.amSymbol = am;
    info.pmSymbol = pm;
    return info;
}

// ---- FieldsBehavior ----

CValixEdit::FieldsBehavior::FieldsBehavior(CValixEdit* edit, wxUniChar separator,
                                           const wxString& localeSeparator)
    : Behavior(), m_separator(localeSeparator.empty() ? separator : localeSeparator[0]) {
    Attach(edit);
}

// The edit may be gone before the shared base is: the behaviour leaves it here.
CValixEdit::FieldsBehavior::~FieldsBehavior() {
    Detach();
}

void CValixEdit::FieldsBehavior::SetSeparator(wxUniChar separator) {
    ChangeSetting(m_separator, separator);
}

bool CValixEdit::FieldsBehavior::ValidateWithMessage(bool show) {
    return AcceptOrComplain(IsValid(), show, [this] { ShowErrorMessage(); });
}

// Does nothing unless one of the LeaveChecks flags is set. An empty text and an invalid one take
// different repairs, because an empty text has no fields that could be corrected; a valid text is
// left alone.
void CValixEdit::FieldsBehavior::CheckOnLeaving(const std::function<void()>& fixEmpty,
                                                const std::function<void()>& fixInvalid) {
    if (!(m_flags & LeaveChecks))
        return;
    const auto message = [this] { ShowErrorMessage(); };
    if (m_edit->GetWindowText().empty())
        RunLeaveChecks(true, fixEmpty, message);
    else if (!IsValid())
        RunLeaveChecks(false, fixInvalid, message);
}

// Enters the first digit of a two-digit field and tells whether the text took it. A digit that
// cannot come first but can follow a zero is padded, though only at the end of the text: 5 typed
// as a month gives "05". The padding also needs a field whose range lets a zero come first.
bool CValixEdit::FieldsBehavior::EnterFirstDigit(const TwoDigitField& field, wxUniChar c, int length) {
    const int p = field.at;
    if (field.first.Holds(c)) {
        const bool overwrote = p < length;
        if (!EnterOver(p, c))
            return false;
        // Overwriting the first digit can leave a pair that is not allowed. Typing 1 over the 0 of
        // month "09" gives "19", so the second digit becomes the lowest one that may follow, "10",
        // and stays selected for the next key to replace.
        if (overwrote && length > p + 1 && !field.holds(LeadingNumber(m_edit->GetWindowText().Mid(p, 2)))) {
            m_edit->SetSel(p + 1, p + 2);
            m_edit->ReplaceSelDirect(wxString(field.second(c).low));
            m_edit->SetSel(p + 1, p + 2);
        }
        return true;
    }
    if (p != length || field.first.low != '0' || !field.second('0').Holds(c) || !ShouldEnter(c))
        return false;
    m_edit->SetSel(p, p);
    m_edit->ReplaceSelDirect(wxString("0") + c);
    return true;
}

// Enters the second digit. A separator typed after a single digit at the end of the text completes
// the field instead: "5" and then "/" becomes "05/". That case still returns false, because no
// second digit was typed and the caller has no follow-up work to do.
bool CValixEdit::FieldsBehavior::EnterSecondDigit(const TwoDigitField& field, wxUniChar c,
                                                  const wxString& text) {
    const int p = field.at + 1;
    const wxUniChar first = text[field.at];
    if (field.second(first).Holds(c))
        return EnterOver(p, c);
    if (c == m_separator && p == static_cast<int>(text.length()) && field.first.low == '0' &&
        IsDigit(first) && field.holds(static_cast<int>(first.GetValue() - '0')) && ShouldEnter(c)) {
        m_edit->SetSel(field.at, p);
        m_edit->ReplaceSelDirect(wxString("0") + first + m_separator);
    }
    return false;
}

// ---- DateBehavior ----

CValixEdit::DateBehavior::DateBehavior(CValixEdit* edit)
    : FieldsBehavior(edit, '/', DateTimeLocaleInfo::FromUserLocale().dateSeparator),
      m_minDate(1900, 1, 1, 0, 0, 0), m_maxDate(9998, 12, 31, 23, 59, 59) {
    if (DateTimeLocaleInfo::FromUserLocale().dayBeforeMonth)
        m_flags |= DayBeforeMonth;
}

// Each field has a fixed width, since the getters find the month and the day by position. 9 March
// 2024 becomes "03/09/2024", or "09/03/2024" with the day first.
wxString CValixEdit::DateBehavior::FormatDate(int year, int month, int day) const {
    if (IsDayBeforeMonth())
        std::swap(month, day);
    return wxString::Format("%02d%c%02d%c%4d", month, m_separator, day, m_separator, year);
}

wxString CValixEdit::DateBehavior::FormatDate(const COleDateTime& date) const {
    return FormatDate(date.GetYear(), date.GetMonth(), date.GetDay());
}

void CValixEdit::DateBehavior::SetDate(int year, int month, int day) {
    m_edit->SetText(FormatDate(year, month, day));
}

void CValixEdit::DateBehavior::SetDate(const COleDateTime& date) {
    SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
}

void CValixEdit::DateBehavior::SetToToday() {
    SetDate(COleDateTime::GetCurrentTime());
}

// Cuts off a time that may follow the date, so that the date getters never read into it.
wxString CValixEdit::DateBehavior::DateText() const {
    return m_edit->GetWindowText().Left(10);
}

// Reads behind the last separator, wherever that is. In an unfinished "03/09" it is the one before
// the day, so the result is 9; with the default range ValidYear takes such a low number as a year
// not typed yet. Without a separator the result is 0.
int CValixEdit::DateBehavior::GetYear() const {
    const wxString text = DateText();
    const int separator = text.Find(m_separator, true);
    return separator == wxNOT_FOUND ? 0 : LeadingNumber(text.Mid(separator + 1, 4));
}

// Missing digits give 0 and a single digit gives its own value, so a half-typed month is not told
// apart from a small one. GetDay works the same way.
int CValixEdit::DateBehavior::GetMonth() const {
    return LeadingNumber(DateText().Mid(MonthPos(), 2));
}

int CValixEdit::DateBehavior::GetDay() const {
    return LeadingNumber(DateText().Mid(DayPos(), 2));
}

COleDateTime CValixEdit::DateBehavior::GetOleDate() const {
    return COleDateTime(GetYear(), GetMonth(), GetDay(), 0, 0, 0);
}

// A new year can make the other fields impossible, so they are fitted afterwards: 02/29/2024 set
// to 2025 becomes 02/28/2025.
void CValixEdit::DateBehavior::SetYear(int year) {
    SavedSelection selection(m_edit);
    EnterField(DateText().length() > 6, 6, 10, wxString::Format("%4d", year));
    FitMonthAndDay();
}

// The replaced piece spans the two digits and the separator behind them, which is why three
// positions are written. The day follows the new month: 31 March set to April becomes 30 April.
void CValixEdit::DateBehavior::SetMonth(int month) {
    SavedSelection selection(m_edit);
    EnterField(static_cast<int>(DateText().length()) > MonthPos(), MonthPos(), MonthPos() + 3,
               TwoDigits(month) + m_separator);
    FitDay();
}

void CValixEdit::DateBehavior::SetDay(int day) {
    SavedSelection selection(m_edit);
    EnterField(static_cast<int>(DateText().length()) > DayPos(), DayPos(), DayPos() + 3,
               TwoDigits(day) + m_separator);
}

// The upper bound is moved to 23:59:59, so that a value at any time on the last day is still
// inside. The minimum must not be later than the maximum, because the valid-field methods clamp
// between the two.
void CValixEdit::DateBehavior::SetRange(const COleDateTime& minimum, const COleDateTime& maximum) {
    m_minDate = DateOf(minimum);
    m_maxDate = COleDateTime(maximum.GetYear(), maximum.GetMonth(), maximum.GetDay(), 23, 59, 59);
    Redraw();
}

// Either pointer may be null. The maximum comes back at midnight, without the 23:59:59 that
// SetRange added.
void CValixEdit::DateBehavior::GetRange(COleDateTime* minimum, COleDateTime* maximum) const {
    if (minimum)
        *minimum = DateOf(m_minDate);
    if (maximum)
        *maximum = DateOf(m_maxDate);
}

void CValixEdit::DateBehavior::SetDayBeforeMonth(bool dayFirst) {
    SetFlag(DayBeforeMonth, dayFirst);
}

// ---- allowed values ----

int CValixEdit::DateBehavior::ValidYear(int year) const {
    if (year < m_minDate.GetYear())
        year = COleDateTime::GetCurrentTime().GetYear();
    return std::clamp(year, m_minDate.GetYear(), m_maxDate.GetYear());
}

// Bounds narrow a month only in their own year. With a range that starts on 15 March 2020, the
// lowest month is 3 in 2020 and 1 in 2021.
int CValixEdit::DateBehavior::MinMonth(int year) const {
    return year == m_minDate.GetYear() ? m_minDate.GetMonth() : 1;
}

int CValixEdit::DateBehavior::MaxMonth(int year) const {
    return year == m_maxDate.GetYear() ? m_maxDate.GetMonth() : 12;
}

// The same rule one level down: for a range from 15 March 2020 the lowest day is 15 in that March
// and 1 in April 2020.
int CValixEdit::DateBehavior::MinDay(int year, int month) const {
    return year == m_minDate.GetYear() && month == m_minDate.GetMonth() ? m_minDate.GetDay() : 1;
}

int CValixEdit::DateBehavior::MaxDay(int year, int month) const {
    return year == m_maxDate.GetYear() && month == m_maxDate.GetMonth() ? m_maxDate.GetDay()
                                                                        : DaysInMonth(year, month);
}

int CValixEdit::DateBehavior::ValidMonthOf(int year, int month) const {
    return std::clamp(month, MinMonth(year), MaxMonth(year));
}

// The order matters, because the month's limits depend on the corrected year and the day's limits
// on both. "02/31/2023" gives 2023, 2 and 28.
CValixEdit::DateBehavior::Ymd CValixEdit::DateBehavior::ValidFields() const {
    const int year = ValidYear(GetYear());
    const int month = ValidMonthOf(year, GetMonth());
    return {year, month, std::clamp(GetDay(), MinDay(year, month), MaxDay(year, month))};
}

bool CValixEdit::DateBehavior::IsMonthAllowed(int month) const {
    const int year = ValidYear(GetYear());
    return month >= MinMonth(year) && month <= MaxMonth(year);
}

// The day is judged against the month and year that the text would be corrected to, not the raw
// ones. With the day typed first there is no month yet; 0 is clamped to the first allowed month,
// so 31 passes by default and is fitted once the month follows.
bool CValixEdit::DateBehavior::IsDayAllowed(int day) const {
    const Ymd valid = ValidFields();
    return day >= MinDay(valid.year, valid.month) && day <= MaxDay(valid.year, valid.month);
}

// Only the bounds' own years narrow the tens digit. If the range ends in September, its last year
// allows nothing above 0, so a month cannot start with 1 there.
CValixEdit::DateBehavior::DigitRange CValixEdit::DateBehavior::MonthFirstDigits() const {
    const int year = ValidYear(GetYear());
    return {year == m_minDate.GetYear() ? TwoDigits(m_minDate.GetMonth())[0] : wxUniChar('0'),
            year == m_maxDate.GetYear() ? TwoDigits(m_maxDate.GetMonth())[0] : wxUniChar('1')};
}

// Without bounds, 0 may be followed by 1 to 9, which keeps out "00", and 1 by 0 to 2. With a range
// ending in October, the last year allows only 0 after 1 but still 1 to 9 after 0.
CValixEdit::DateBehavior::DigitRange CValixEdit::DateBehavior::MonthSecondDigits(wxUniChar first) const {
    const int year = ValidYear(GetYear());
    const int textYear = GetYear();
    const bool oneYear = m_minDate.GetYear() == m_maxDate.GetYear();
    const bool yearInRange = (textYear >= m_minDate.GetYear() && textYear <= m_maxDate.GetYear()) || oneYear;
    const wxString minimum = TwoDigits(m_minDate.GetMonth());
    const wxString maximum = TwoDigits(m_maxDate.GetMonth());
    DigitRange range{first == '1' ? wxUniChar('0') : wxUniChar('1'), first == '1' ? wxUniChar('2') : wxUniChar('9')};
    if (year == m_minDate.GetYear() && yearInRange && first == minimum[0])
        range.low = minimum[1];
    if (year == m_maxDate.GetYear() && yearInRange)
        range.high = first == maximum[0] ? maximum[1] : wxUniChar('9');
    return range;
}

// Takes the tens digit of the last possible day as the upper limit: 2 for February, 3 for the
// other months, or that of the range's last day in its final month.
CValixEdit::DateBehavior::DigitRange CValixEdit::DateBehavior::DayFirstDigits() const {
    const Ymd valid = ValidFields();
    const bool atMinimum = valid.year == m_minDate.GetYear() && valid.month == m_minDate.GetMonth();
    const bool atMaximum = valid.year == m_maxDate.GetYear() && valid.month == m_maxDate.GetMonth();
    return {atMinimum ? TwoDigits(m_minDate.GetDay())[0] : wxUniChar('0'),
            atMaximum ? TwoDigits(m_maxDate.GetDay())[0] : TwoDigits(DaysInMonth(valid.year, valid.month))[0]};
}

// After 0 the lowest digit is 1, so "00" cannot be typed. After 3 the month's length decides: 31
// days allow 0 and 1, 30 days only 0. In a February whose year is typed, the digit after 2 ends at
// 8 or 9 according to the leap year.
CValixEdit::DateBehavior::DigitRange CValixEdit::DateBehavior::DaySecondDigits(wxUniChar first) const {
    const Ymd valid = ValidFields();
    const int textYear = GetYear();
    const wxString minimum = TwoDigits(m_minDate.GetDay());
    const wxString maximum = TwoDigits(m_maxDate.GetDay());
    DigitRange range{first == '0' ? wxUniChar('1') : wxUniChar('0'), '9'};
    if (valid.year == m_minDate.GetYear() && valid.month == m_minDate.GetMonth() && first == minimum[0])
        range.low = minimum[1];
    if (valid.year == m_maxDate.GetYear() && valid.month == m_maxDate.GetMonth() && first == maximum[0])
        range.high = maximum[1];
    else if (first == '0' || first == '1' || (first == '2' && valid.month != 2))
        range.high = '9';
    else if (valid.month == 2 && (textYear < m_minDate.GetYear() || textYear > m_maxDate.GetYear()))
        range.high = '9'; // the year is not typed yet: 29 February may still come
    else
        range.high = TwoDigits(DaysInMonth(valid.year, valid.month))[1];
    return range;
}

// Compares the digits typed so far with the same number of digits of both bounds. While they equal
// a bound's, that bound limits the next digit; once they lie between, 0 to 9 is open. With 1900 to
// 2050, "20" allows 0 to 5 next and "19" allows 0 to 9. Both bounds need four-digit years, as
// digits are matched by position.
CValixEdit::DateBehavior::DigitRange CValixEdit::DateBehavior::YearDigits(int index) const {
    const wxString text = wxString::Format("%d", GetYear());
    const wxString minimum = wxString::Format("%d", m_minDate.GetYear());
    const wxString maximum = wxString::Format("%d", m_maxDate.GetYear());
    if (index == 0)
        return {minimum[0], maximum[0]};
    const int leading = LeadingNumber(text.Left(index));
    return {LeadingNumber(minimum.Left(index)) < leading ? wxUniChar('0') : minimum[index],
            leading < LeadingNumber(maximum.Left(index)) ? wxUniChar('9') : maximum[index]};
}

CValixEdit::DateBehavior::DigitRange CValixEdit::DateBehavior::FirstDigits(int position) const {
    if (position >= 6)
        return YearDigits(0);
    return position == MonthPos() ? MonthFirstDigits() : DayFirstDigits();
}

CValixEdit::DateBehavior::DigitRange CValixEdit::DateBehavior::SecondDigits(int position, wxUniChar first) const {
    return position == MonthPos() ? MonthSecondDigits(first) : DaySecondDigits(first);
}

// The range for the first digit is worked out at once, from the text before the keystroke. The two
// functions run later, when EnterFirstDigit may already have changed the text, and so see the new
// content. They keep the object pointer and must not outlive it.
CValixEdit::FieldsBehavior::TwoDigitField CValixEdit::DateBehavior::DigitField(int position) const {
    const bool isMonth = position == MonthPos();
    return {position, FirstDigits(position),
            [this, position](wxUniChar first) { return SecondDigits(position, first); },
            [this, isMonth](int value) { return isMonth ? IsMonthAllowed(value) : IsDayAllowed(value); }};
}

// Waits until both digits of the day are there, then puts a day that is not allowed on the last
// allowed one.
void CValixEdit::DateBehavior::FitDay() {
    if (static_cast<int>(DateText().length()) < DayPos() + 2 || IsDayAllowed(GetDay()))
        return;
    const Ymd valid = ValidFields();
    SetDay(MaxDay(valid.year, valid.month));
}

// A month outside the range goes to the lowest one that the year allows. SetMonth fits the day
// itself, so FitDay is called directly only when the month may stay.
void CValixEdit::DateBehavior::FitMonthAndDay() {
    if (static_cast<int>(DateText().length()) >= MonthPos() + 2 && !IsMonthAllowed(GetMonth()))
        SetMonth(MinMonth(ValidYear(GetYear())));
    else
        FitDay();
}

// ---- validity ----

bool CValixEdit::DateBehavior::IsValidDate() const {
    const COleDateTime date = GetOleDate();
    return date.IsValid() && IsWithinRange(date, true);
}

bool CValixEdit::DateBehavior::IsValid() const {
    return IsValidDate();
}

bool CValixEdit::DateBehavior::IsWithinRange(const COleDateTime& date, bool) const {
    return date.IsValid() && date >= m_minDate && date <= m_maxDate;
}

void CValixEdit::DateBehavior::ShowErrorMessage() const {
    AfxMessageBox("Please specify a date between " + FormatDate(m_minDate) + " and " + FormatDate(m_maxDate) + ".",
                  MB_ICONWARNING);
}

// An empty text stays empty, and a valid date is only written out again in full. Otherwise each
// field is corrected in turn: "13/45/2023" becomes "12/31/2023", and "02/" becomes 1 February of
// the current year, with the default range.
wxString CValixEdit::DateBehavior::GetValidText() const {
    if (DateText().empty())
        return wxString();
    if (IsValidDate())
        return FormatDate(GetYear(), GetMonth(), GetDay());
    Ymd fields{GetYear(), GetMonth(), GetDay()};
    // No readable number in any field means that there is nothing to correct, so today is used.
    // This is how the " " set by HandleKillFocus becomes a date.
    if (fields.year == 0 && fields.month == 0 && fields.day == 0) {
        const COleDateTime today = COleDateTime::GetCurrentTime();
        fields = {today.GetYear(), today.GetMonth(), today.GetDay()};
    }
    const int year = ValidYear(fields.year);
    int month = ValidMonthOf(year, fields.month);
    int day = std::clamp(fields.day, MinDay(year, month), MaxDay(year, month));
    const auto inRange = [&] { return IsWithinRange(COleDateTime(year, month, day, 0, 0, 0), true); };
    // The corrected fields are checked once more as a whole; if they still fail, the first allowed
    // month is tried, and then its last day.
    if (!inRange()) {
        month = MinMonth(year);
        if (!inRange())
            day = MaxDay(year, month);
    }
    return FormatDate(year, month, day);
}

// ---- typing ----

void CValixEdit::DateBehavior::HandleChar(wxUniChar c) {
    const std::optional<TypedAt> at = PrintableTypedAt(c);
    if (!at)
        return;
    const auto& [p, text, length] = *at;
    const bool isMonth = p == MonthPos() || p == MonthPos() + 1;

    // The first digit of the month or the day.
    if (p == 0 || p == 3) {
        if (EnterFirstDigit(DigitField(p), c, length) && isMonth)
            FitDay();
        return;
    }
    // The second digit of the month or the day.
    if (p == 1 || p == 4) {
        const bool overwrote = p < length;
        if (!EnterSecondDigit(DigitField(p - 1), c, text))
            return;
        // A changed month can cut the day. Typing 2 over the 1 in "01/31/2023" gives "02/28/2023",
        // with the 28 selected to show what was changed. The selection is made after FitDay,
        // because SetDay restores the old one.
        if (isMonth && overwrote) {
            if (static_cast<int>(DateText().length()) >= DayPos() + 2 && !IsDayAllowed(GetDay())) {
                FitDay();
                m_edit->SetSel(DayPos(), DayPos() + 2);
            }
        } else if (isMonth && IsDayBeforeMonth()) {
            // With the day first, it was typed before its month was known, so "31/04" is corrected
            // to "30/04" here.
            FitDay();
        }
        return;
    }
    // A separator; a digit for the next field enters the separator first.
    if (p == 2 || p == 5) {
        if (c == m_separator) {
            EnterOver(p, c);
            return;
        }
        if (!IsDigit(c))
            return;
        const int next = p + 1;
        // Lets the user leave out separators. After "03" a 9 cannot start a day, but "09" is
        // possible, so the separator is entered and the 9 passed on, giving "03/09". The
        // single-digit route is closed to the year, which is not padded with a zero.
        const bool nextFirst = next == 6 ? YearDigits(0).Holds(c) : FirstDigits(next).Holds(c);
        const bool nextSingle =
            next != 6 && p == length && FirstDigits(next).low == '0' && SecondDigits(next, '0').Holds(c);
        if ((nextFirst || nextSingle) && EnterOver(p, m_separator))
            m_edit->OnChar(c); // the digit arrives in the next field
        return;
    }
    // The year.
    if (p >= 6 && p <= 9) {
        const int index = p - 6;
        if (!YearDigits(index).Holds(c))
            return;
        const bool overwrote = p < length;
        if (!EnterOver(p, c))
            return;
        // A replaced digit can push the later ones out of range. With 1900 to 2050, typing 2 over
        // the 1 of "1985" leaves 9 impossible after 2; each following digit is set to its lowest
        // allowed value, giving "2000" with the last three digits selected. The ranges are read
        // again for each digit, because they depend on the ones just written.
        if (overwrote) {
            for (int i = index + 1; i < 4 && 6 + i < length; ++i) {
                if (YearDigits(i).Holds(text[6 + i]))
                    continue;
                // From the first digit that no longer fits, the smallest allowed digits follow.
                for (int j = i; j < 4 && 6 + j < static_cast<int>(m_edit->GetWindowText().length()); ++j) {
                    m_edit->SetSel(6 + j, 7 + j);
                    m_edit->ReplaceSelDirect(wxString(YearDigits(j).low));
                }
                m_edit->SetSel(6 + i, 10);
                break;
            }
        }
        const int year = GetYear();
        // Only a complete year in the range settles the other fields. After "02/29/" the day stays
        // 29 while "202" is typed and becomes 28 when the 3 makes it 2023.
        if (year >= m_minDate.GetYear() && year <= m_maxDate.GetYear()) {
            FitDay();
            FitMonthAndDay();
        }
    }
    // Beyond the year nothing is typed.
}

// The arrow keys step the field that holds the caret, counting the position right behind a field
// as part of it. Steps stop at the limits and do not carry over: Up on the day of 12/31/2024
// changes nothing. A value outside its limits can be stepped only towards them from above, not
// from below.
void CValixEdit::DateBehavior::HandleKeyDown(int key) {
    HandleStepKeys(key, [this](int p, bool up) {
        const Ymd valid = ValidFields();
        if (p >= 6 && p <= 10) {
            const int year = GetYear();
            if (up && year >= m_minDate.GetYear() && year < m_maxDate.GetYear())
                SetYear(year + 1);
            else if (!up && year > m_minDate.GetYear())
                SetYear(year - 1);
        } else if (p >= MonthPos() && p <= MonthPos() + 2) {
            const int month = GetMonth();
            if (up && month >= MinMonth(valid.year) && month < MaxMonth(valid.year))
                SetMonth(month + 1);
            else if (!up && month > MinMonth(valid.year))
                SetMonth(month - 1);
        } else if (p >= DayPos() && p <= DayPos() + 2) {
            const int day = GetDay();
            const int low = MinDay(valid.year, valid.month);
            if (up && day >= low && day < MaxDay(valid.year, valid.month))
                SetDay(day + 1);
            else if (!up && day > low)
                SetDay(day - 1);
        }
    });
}

void CValixEdit::DateBehavior::HandleKillFocus() {
    // An empty text set to " " comes back from the text-set path as today's date in the range.
    CheckOnLeaving([this] { m_edit->SetText(" "); }, [this] { Redraw(); });
}

// ---- TimeBehavior ----

CValixEdit::TimeBehavior::TimeBehavior(CValixEdit* edit)
    : FieldsBehavior(edit, ':', DateTimeLocaleInfo::FromUserLocale().timeSeparator),
      m_minTime(1899, 12, 30, 0, 0, 0), m_maxTime(1899, 12, 30, 23, 59, 59) {
    const DateTimeLocaleInfo locale = DateTimeLocaleInfo::FromUserLocale();
    // Positions are worked out with the length of the AM symbol for both, so the locale's pair is
    // taken only when its lengths agree and it is not empty.
    if (!locale.amSymbol.empty() && locale.pmSymbol.length() == locale.amSymbol.length()) {
        m_am = locale.amSymbol;
        m_pm = locale.pmSymbol;
    }
    if (locale.clock24)
        m_flags |= Clock24;
}

// 3 PM gives 15, 12 AM gives 0 and 12 PM stays 12. An hour with an unknown symbol is returned
// unchanged.
int CValixEdit::TimeBehavior::ConvertTo24Hour(int hour, const wxString& ampm) const {
    if (ampm == m_pm && hour >= 1 && hour <= 11)
        return hour + 12;
    if (ampm == m_am && hour == 12)
        return 0;
    return hour;
}

// Writes the matching symbol into its second argument: 0 gives 12 AM, 12 gives 12 PM and 15 gives
// 3 PM.
int CValixEdit::TimeBehavior::ConvertTo12Hour(int hour, wxString& ampm) const {
    ampm = hour > 11 ? m_pm : m_am;
    if (hour > 11)
        hour -= 12;
    return hour == 0 ? 12 : hour;
}

// The meaning of the hour depends on the symbol: with a known symbol it is a 12-hour value,
// without one it is counted from 0 to 23. 3 with PM gives "15:00" on a 24-hour clock, and 15
// without a symbol gives "03:00 PM" on a 12-hour one, with seconds hidden.
wxString CValixEdit::TimeBehavior::FormatTime(int hour, int minute, int second, const wxString& ampm) const {
    wxString symbol = ampm;
    if (Is24HourFormat()) {
        if (IsSymbol(symbol))
            hour = ConvertTo24Hour(hour, symbol);
        symbol.clear();
    } else if (!IsSymbol(symbol)) {
        hour = ConvertTo12Hour(hour, symbol);
    }
    wxString text = AreSecondsShown()
                        ? wxString::Format("%02d%c%02d%c%02d", hour, m_separator, minute, m_separator, second)
                        : wxString::Format("%02d%c%02d", hour, m_separator, minute);
    if (!Is24HourFormat())
        text += " " + symbol;
    return text;
}

wxString CValixEdit::TimeBehavior::FormatTime(const COleDateTime& time) const {
    return FormatTime(time.GetHour(), time.GetMinute(), time.GetSecond(), wxString());
}

void CValixEdit::TimeBehavior::SetTime(int hour, int minute, int second) {
    m_edit->SetText(FormatTime(hour, minute, second, wxString()));
}

void CValixEdit::TimeBehavior::SetTime(const COleDateTime& time) {
    SetTime(time.GetHour(), time.GetMinute(), time.GetSecond());
}

void CValixEdit::TimeBehavior::SetToNow() {
    SetTime(COleDateTime::GetCurrentTime());
}

// Returns -1 while the two characters are not there, because 0 is a real hour. The minute and
// second getters follow the same rule, and IsValidTime and GetValidText depend on it.
int CValixEdit::TimeBehavior::GetHour() const {
    const wxString text = m_edit->GetWindowText();
    return static_cast<int>(text.length()) < m_timeStart + 2 ? -1 : LeadingNumber(text.Mid(m_timeStart, 2));
}

int CValixEdit::TimeBehavior::GetMinute() const {
    const wxString text = m_edit->GetWindowText();
    return static_cast<int>(text.length()) < m_timeStart + 5 ? -1 : LeadingNumber(text.Mid(m_timeStart + 3, 2));
}

int CValixEdit::TimeBehavior::GetSecond() const {
    const wxString text = m_edit->GetWindowText();
    const int at = m_timeStart + 6;
    // The digit test is needed because the symbol can stand in this place: in "03:05 PM" the
    // positions 6 and 7 hold "PM".
    if (static_cast<int>(text.length()) < at + 2 || !IsDigit(text[at]) || !IsDigit(text[at + 1]))
        return -1;
    return LeadingNumber(text.Mid(at, 2));
}

// The search needs the blank in front of the symbol and begins at the time, not the date. It
// returns all that follows the blank, so extra characters behind a symbol make the result fail
// IsSymbol.
wxString CValixEdit::TimeBehavior::GetAMPMText() const {
    const wxString text = m_edit->GetWindowText().Mid(m_timeStart);
    int blank = text.Find(" " + m_am);
    if (blank == wxNOT_FOUND)
        blank = text.Find(" " + m_pm);
    return blank == wxNOT_FOUND ? wxString() : text.Mid(blank + 1);
}

COleDateTime CValixEdit::TimeBehavior::GetOleTime() const {
    int hour = GetHour();
    if (!Is24HourFormat())
        hour = ConvertTo24Hour(hour, GetAMPMText());
    // Seconds that are missing read as -1 and count as 0. A missing hour or minute is passed on as
    // -1, which makes the result an invalid time.
    const int second = AreSecondsShown() ? std::clamp(GetSecond(), 0, 59) : 0;
    return COleDateTime(1899, 12, 30, hour, GetMinute(), second);
}

// On a 12-hour clock an hour above 12 is converted and brings its own symbol: 15 becomes 03 and
// turns an existing AM into PM. The symbol is changed only if the text already has one.
void CValixEdit::TimeBehavior::SetHour(int hour) {
    wxString symbol;
    if (!Is24HourFormat() && hour > 12)
        hour = ConvertTo12Hour(hour, symbol);
    SavedSelection selection(m_edit);
    EnterField(GetHour() >= 0, m_timeStart, m_timeStart + 3, TwoDigits(hour) + m_separator);
    if (!symbol.empty() && IsSymbol(GetAMPMText()))
        SetAMPM(symbol == m_am);
}

// With seconds shown, the separator after the minute is written too. Without them the minute is
// the last field, so the symbol is completed here.
void CValixEdit::TimeBehavior::SetMinute(int minute) {
    const bool seconds = AreSecondsShown();
    SavedSelection selection(m_edit);
    EnterField(GetMinute() >= 0, m_timeStart + 3, m_timeStart + (seconds ? 6 : 5),
               TwoDigits(minute) + (seconds ? wxString(m_separator) : wxString()));
    if (!seconds)
        EnsureAMPM();
}

void CValixEdit::TimeBehavior::SetSecond(int second) {
    if (!AreSecondsShown())
        return;
    SavedSelection selection(m_edit);
    EnterField(GetSecond() >= 0, m_timeStart + 6, m_timeStart + 8, TwoDigits(second));
    EnsureAMPM();
}

void CValixEdit::TimeBehavior::SetAMPM(bool am) {
    if (Is24HourFormat())
        return;
    // The caret stays where it was, so that typing goes on from there.
    const int at = AMPMPos() - 1;
    SavedSelection selection(m_edit);
    EnterField(true, at, at + 1 + static_cast<int>(m_am.length()), " " + (am ? m_am : m_pm));
}

// Completes a finished 12-hour time with AM and leaves a symbol that is already there.
void CValixEdit::TimeBehavior::EnsureAMPM() {
    if (!Is24HourFormat() && !IsSymbol(GetAMPMText()))
        SetAMPM(true);
}

void CValixEdit::TimeBehavior::SetRange(const COleDateTime& minimum, const COleDateTime& maximum) {
    m_minTime = TimeOf(minimum);
    m_maxTime = TimeOf(maximum);
    Redraw();
}

// Each bound keeps the date that the caller's variable already holds and gets only the time from
// here, so the variables must hold usable dates beforehand. The combined behaviour uses this to
// join both halves.
void CValixEdit::TimeBehavior::GetRange(COleDateTime* minimum, COleDateTime* maximum) const {
    const auto onDate = [](const COleDateTime& date, const COleDateTime& time) {
        return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(),
                            time.GetSecond());
    };
    if (minimum)
        *minimum = onDate(*minimum, m_minTime);
    if (maximum)
        *maximum = onDate(*maximum, m_maxTime);
}

void CValixEdit::TimeBehavior::Set24HourFormat(bool clock24) {
    SetFlag(Clock24, clock24);
}

void CValixEdit::TimeBehavior::SetSecondsShown(bool shown) {
    SetFlag(WithSeconds, shown);
}

// Both symbols should have the same length, since the positions around them are computed from the
// AM symbol alone.
void CValixEdit::TimeBehavior::SetAMPMSymbols(const wxString& am, const wxString& pm) {
    m_am = am.empty() ? wxString("AM") : am;
    m_pm = pm.empty() ? wxString("PM") : pm;
    Redraw();
}

void CValixEdit::TimeBehavior::GetAMPMSymbols(wxString* am, wxString* pm) const {
    if (am)
        *am = m_am;
    if (pm)
        *pm = m_pm;
}

bool CValixEdit::TimeBehavior::IsValidTime(bool checkRange) const {
    int hour = GetHour();
    const int minute = GetMinute();
    int second = GetSecond();
    // Seconds must be present exactly when they are shown; too many are as wrong as too few. In
    // the same way, a symbol is required on a 12-hour clock and refused on a 24-hour one.
    if (hour < 0 || minute < 0 || (second >= 0) != AreSecondsShown())
        return false;
    const wxString ampm = GetAMPMText();
    if (Is24HourFormat() ? !ampm.empty() : !IsSymbol(ampm))
        return false;
    if (!Is24HourFormat())
        hour = ConvertTo24Hour(hour, ampm);
    // Hidden seconds are taken from the lower bound, so that "08:30" is accepted when the range
    // starts at 08:30:15.
    if (!AreSecondsShown())
        second = m_minTime.GetSecond();
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    return !checkRange || IsWithinRange(COleDateTime(1899, 12, 30, hour, minute, second), false);
}

bool CValixEdit::TimeBehavior::IsValid() const {
    return IsValidTime(true);
}

bool CValixEdit::TimeBehavior::IsWithinRange(const COleDateTime& time, bool) const {
    return time.IsValid() && time >= m_minTime && time <= m_maxTime;
}

void CValixEdit::TimeBehavior::ShowErrorMessage() const {
    AfxMessageBox("Please specify a time between " + FormatTime(m_minTime) + " and " + FormatTime(m_maxTime),
                  MB_ICONWARNING);
}

// Repairs the form, not the range, which is left to FixIntoRange. A text without any readable
// field becomes the current time; otherwise missing fields, read as -1, are clamped to 0, so that
// "09" becomes "09:00", with AM added on a 12-hour clock.
wxString CValixEdit::TimeBehavior::GetValidText() const {
    const wxString text = m_edit->GetWindowText().Mid(m_timeStart);
    if (text.empty())
        return wxString();
    const int hour = GetHour(), minute = GetMinute(), second = GetSecond();
    if (IsValidTime(false))
        return FormatTime(hour, minute, AreSecondsShown() ? second : 0, GetAMPMText());
    if (hour < 0 && minute < 0 && second < 0)
        return FormatTime(COleDateTime::GetCurrentTime());
    return FormatTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59), GetAMPMText());
}

// ---- typing ----

CValixEdit::FieldsBehavior::TwoDigitField CValixEdit::TimeBehavior::HourField() const {
    const bool clock24 = Is24HourFormat();
    const ValixDigitRange first{'0', clock24 ? '2' : '1'};
    const auto second = [clock24](wxUniChar lead) {
        const wxUniChar low = !clock24 && lead == '0' ? '1' : '0';
        const wxUniChar high = lead == '2' ? '3' : !clock24 && lead == '1' ? '2' : '9';
        return ValixDigitRange{low, high};
    };
    return {m_timeStart, first, second, [this](int value) { return IsValidHour(value); }};
}

// Seconds typed in front of a symbol must push it along instead of overwriting its blank: ":" at
// position 5 of "03:05 PM" gives "03:05: PM".
bool CValixEdit::TimeBehavior::EnterBeforeBlank(int position, wxUniChar c) {
    const wxString text = m_edit->GetWindowText();
    if (position < static_cast<int>(text.length()) && text[position] == ' ') {
        if (!ShouldEnter(c))
            return false;
        m_edit->SetSel(position, position);
        m_edit->ReplaceSelDirect(wxString(c));
        return true;
    }
    return EnterOver(position, c);
}

// The case number is the distance of the caret from the start of the time. A branch that returns
// has dealt with the key; one that breaks hands it to HandleAMPMChar, so A and P work from any
// field of the time.
void CValixEdit::TimeBehavior::HandleChar(wxUniChar c) {
    const std::optional<TypedAt> at = PrintableTypedAt(c);
    if (!at)
        return;
    const auto& [p, text, length] = *at;
    const int T = m_timeStart;
    const int q = p - T;
    const bool clock24 = Is24HourFormat();
    const bool seconds = AreSecondsShown();
    const TwoDigitField hour = HourField();
    const ValixDigitRange sixty{'0', '5'};
    const ValixDigitRange anyDigit{'0', '9'};

    switch (q) {
    case 0:
        if (EnterFirstDigit(hour, c, length))
            return;
        break;
    case 1:
        if (EnterSecondDigit(hour, c, text))
            return;
        break;
    case 2:
        // A digit above 5 cannot start a minute, so it does not bring in the separator either.
        if (c == m_separator || sixty.Holds(c)) {
            if (EnterOver(p, m_separator) && c != m_separator)
                m_edit->OnChar(c); // the digit arrives in the minute
            return;
        }
        break;
    case 3:
        if (sixty.Holds(c)) {
            const bool overwrote = p < length;
            if (EnterOver(p, c) && overwrote && GetMinute() > 59) {
                m_edit->SetSel(T + 4, T + 5);
                m_edit->ReplaceSelDirect("0");
                m_edit->SetSel(T + 4, T + 5);
            }
            return;
        }
        break;
    case 4:
        if (anyDigit.Holds(c)) {
            if (EnterOver(p, c) && !seconds)
                EnsureAMPM();
            return;
        }
        break;
    case 5:
        if (seconds) {
            if (c == m_separator || sixty.Holds(c)) {
                if (EnterBeforeBlank(p, m_separator) && c != m_separator)
                    m_edit->OnChar(c); // the digit arrives in the seconds
                return;
            }
            break;
        }
        if (!clock24 && c == ' ')
            EnterOver(p, c);
        // The symbol is completed before the key reaches HandleAMPMChar, which does nothing as
        // long as the text has no symbol.
        EnsureAMPM();
        break;
    case 6:
    case 7:
        // Without seconds these positions belong to the symbol, so the key falls through to
        // HandleAMPMChar. With them, the second digit ends the time and the symbol is added.
        if (seconds && (q == 6 ? sixty : anyDigit).Holds(c) && EnterBeforeBlank(p, c) && q == 7)
            EnsureAMPM();
        break;
    case 8:
        if (seconds && !clock24 && c == ' ') {
            EnterOver(p, c);
            EnsureAMPM();
        }
        break;
    default:
        break;
    }
    HandleAMPMChar(c);
}

// A and P choose the symbol wherever the caret is. The other letters count only inside the symbol,
// where a letter that matches the text merely moves the caret on.
void CValixEdit::TimeBehavior::HandleAMPMChar(wxUniChar c) {
    if (Is24HourFormat() || GetAMPMText().empty())
        return;
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    const wxUniChar letter = Upper(c);
    const int at = AMPMPos();
    if (letter == 'A' || letter == 'P') {
        SetAMPM(letter == 'A');
        if (letter == Upper(m_am[0]) || letter == Upper(m_pm[0])) {
            // Step over the letter just typed.
            if (start == at)
                m_edit->DefaultKeyDown(VK_RIGHT);
            else if (start == at - 1) {
                // The caret stands on the blank before the symbol, so two steps are needed to get
                // past the blank and the letter.
                m_edit->DefaultKeyDown(VK_RIGHT);
                m_edit->DefaultKeyDown(VK_RIGHT);
            }
        }
        return;
    }
    const int symbolLength = static_cast<int>(m_am.length());
    if (start < at || start > at + symbolLength)
        return;
    const wxString text = m_edit->GetWindowText();
    const int length = static_cast<int>(text.length());
    const wxString ampm = GetAMPMText();
    // The end of the symbol is selected or not yet right, so the rest of it is written anew and
    // the caret set back. With the M of "PM" selected, typing m restores the M; the second call
    // then finds no selection and just steps over the letter.
    if ((start == end && end == length && !IsSymbol(ampm)) || (start < end && end == length)) {
        const wxString& symbol = !ampm.empty() && Upper(ampm[0]) == Upper(m_pm[0]) ? m_pm : m_am;
        const int offset = start - at;
        if (offset < static_cast<int>(symbol.length()) && Upper(symbol[offset]) == letter) {
            m_edit->ReplaceSelDirect(symbol.Mid(offset));
            m_edit->SetSel(start, start, true);
            HandleAMPMChar(c);
        }
        return;
    }
    if (start == end && start < length && Upper(text[start]) == letter)
        m_edit->DefaultKeyDown(VK_RIGHT);
}

void CValixEdit::TimeBehavior::HandleKeyDown(int key) {
    HandleStepKeys(key, [this](int p, bool up) {
        const int T = m_timeStart;
        const int at = AMPMPos();
        if (p >= T && p <= T + 2) {
            int hour = GetHour();
            const int low = Is24HourFormat() ? 0 : 1;
            const int high = Is24HourFormat() ? 23 : 12;
            const wxString ampm = GetAMPMText();
            const bool withSymbol = !Is24HourFormat() && IsSymbol(ampm);
            // Going up, the symbol changes between 11 and 12, not between 12 and 1. 11 AM becomes
            // 12 PM, and 12 PM counts as 0 so that the next step gives 01 PM.
            if (up && hour >= low) {
                if (withSymbol && hour == 11) {
                    if (ampm == m_pm)
                        return; // 11 PM is the last hour of the day
                    SetAMPM(false);
                }
                if (withSymbol && hour == 12)
                    hour = 0;
                if (hour < high)
                    SetHour(hour + 1);
            } else if (!up && hour >= 0 && hour <= high) {
                // The way down mirrors this: 12 PM becomes 11 AM, and 1 counts as 13 so that the
                // step below it gives 12 with the same symbol.
                if (withSymbol && hour == 12) {
                    if (ampm == m_am)
                        return; // 12 AM is the first hour of the day
                    SetAMPM(true);
                }
                if (withSymbol && hour == 1)
                    hour = 13;
                if (hour > low)
                    SetHour(hour - 1);
            }
        } else if (p >= T + 3 && p <= T + 5) {
            const int minute = GetMinute();
            if (up && minute >= 0 && minute < 59)
                SetMinute(minute + 1);
            else if (!up && minute > 0 && minute <= 59)
                SetMinute(minute - 1);
        } else if (!Is24HourFormat() && p >= at && p <= at + static_cast<int>(m_am.length())) {
            // Both arrow keys do the same on the symbol: they switch between AM and PM.
            SetAMPM(GetAMPMText() != m_am);
        } else if (AreSecondsShown() && p >= T + 6 && p <= T + 8) {
            const int second = GetSecond();
            if (up && second >= 0 && second < 59)
                SetSecond(second + 1);
            else if (!up && second > 0 && second <= 59)
                SetSecond(second - 1);
        }
    });
}

// Brings the text into a readable form first, because the comparison parses it again. With a range
// from 08:00 to 18:00, "20:15" then becomes "18:00".
void CValixEdit::TimeBehavior::FixIntoRange() {
    if (IsValid())
        return;
    if (m_edit->GetWindowText().empty())
        m_edit->SetText(" "); // the text-set path fills in the current time
    else
        Redraw();
    const COleDateTime time = GetOleTime();
    if (time < m_minTime)
        SetTime(m_minTime);
    else if (time > m_maxTime)
        SetTime(m_maxTime);
}

void CValixEdit::TimeBehavior::HandleKillFocus() {
    const auto fix = [this] { FixIntoRange(); };
    CheckOnLeaving(fix, fix);
}

// ---- DateTimeBehavior ----

CValixEdit::DateTimeBehavior::DateTimeBehavior(CValixEdit* edit) : Behavior(), DateBehavior(edit), TimeBehavior(edit) {
    m_timeStart = 11;
}

// Showing only the time moves it to the front of the text. The new start is set before the base
// changes the flags, so that whatever it then reads from the text already uses the right
// positions. A flag that is both added and removed ends up set.
bool CValixEdit::DateTimeBehavior::ChangeFlags(unsigned int add, unsigned int remove) {
    const unsigned int flags = add | (m_flags & ~remove);
    m_timeStart = (flags & TimeOnly) ? 0 : 11;
    return Behavior::ChangeFlags(add, remove);
}

void CValixEdit::DateTimeBehavior::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    if (IsDateOnly())
        m_edit->SetText(FormatDate(year, month, day));
    else if (IsTimeOnly())
        m_edit->SetText(FormatTime(hour, minute, second, wxString()));
    else
        m_edit->SetText(FormatDate(year, month, day) + " " + FormatTime(hour, minute, second, wxString()));
}

void CValixEdit::DateTimeBehavior::SetDateTime(const COleDateTime& value) {
    SetDateTime(value.GetYear(), value.GetMonth(), value.GetDay(), value.GetHour(), value.GetMinute(),
                value.GetSecond());
}

void CValixEdit::DateTimeBehavior::SetToNow() {
    SetDateTime(COleDateTime::GetCurrentTime());
}

// With only a time shown, the result carries the zero day of COleDateTime, 30 December 1899.
COleDateTime CValixEdit::DateTimeBehavior::GetOleDateTime() const {
    if (IsDateOnly())
        return GetOleDate();
    const COleDateTime time = GetOleTime();
    if (IsTimeOnly())
        return time;
    return COleDateTime(GetYear(), GetMonth(), GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond());
}

void CValixEdit::DateTimeBehavior::SetRange(const COleDateTime& minimum, const COleDateTime& maximum) {
    DateBehavior::SetRange(minimum, maximum);
    TimeBehavior::SetRange(minimum, maximum);
}

void CValixEdit::DateTimeBehavior::GetRange(COleDateTime* minimum, COleDateTime* maximum) const {
    // The date half must run first: it writes both dates at midnight, and the time half then keeps
    // those dates and adds its times.
    DateBehavior::GetRange(minimum, maximum);
    TimeBehavior::GetRange(minimum, maximum);
}

void CValixEdit::DateTimeBehavior::SetSeparator(wxUniChar separator, bool date) {
    if (date)
        DateBehavior::SetSeparator(separator);
    else
        TimeBehavior::SetSeparator(separator);
}

wxUniChar CValixEdit::DateTimeBehavior::GetSeparator(bool date) const {
    return date ? DateBehavior::GetSeparator() : TimeBehavior::GetSeparator();
}

bool CValixEdit::DateTimeBehavior::IsValid() const {
    if (IsDateOnly())
        return IsValidDate();
    if (IsTimeOnly())
        return IsValidTime(true);
    return IsValidDate() && IsValidTime(true);
}

// A full date and time is compared as one moment, not as two separate ranges. The date comes from
// the text and the value supplies only its time: for a range from 1 January 08:00 to 5 January
// 18:00, 20:00 is inside when the text says 3 January and outside when it says 5 January.
bool CValixEdit::DateTimeBehavior::IsWithinRange(const COleDateTime& value, bool dateOnly) const {
    if (dateOnly || IsDateOnly())
        return DateBehavior::IsWithinRange(value, true);
    if (IsTimeOnly())
        return TimeBehavior::IsWithinRange(value, false);
    // The text's date with the given time, between both bounds' dates with their times.
    const COleDateTime combined(GetYear(), GetMonth(), GetDay(), value.GetHour(), value.GetMinute(),
                                value.GetSecond());
    const COleDateTime lowest(m_minDate.GetYear(), m_minDate.GetMonth(), m_minDate.GetDay(), m_minTime.GetHour(),
                              m_minTime.GetMinute(), m_minTime.GetSecond());
    const COleDateTime highest(m_maxDate.GetYear(), m_maxDate.GetMonth(), m_maxDate.GetDay(), m_maxTime.GetHour(),
                               m_maxTime.GetMinute(), m_maxTime.GetSecond());
    return combined.IsValid() && combined >= lowest && combined <= highest;
}

void CValixEdit::DateTimeBehavior::ShowErrorMessage() const {
    if (IsDateOnly()) {
        DateBehavior::ShowErrorMessage();
        return;
    }
    if (IsTimeOnly()) {
        TimeBehavior::ShowErrorMessage();
        return;
    }
    AfxMessageBox(LoadStringResource(666) + FormatDate(m_minDate) + " " + FormatTime(m_minTime) +
                      LoadStringResource(667) + FormatDate(m_maxDate) + " " + FormatTime(m_maxTime) + ".",
                  MB_ICONWARNING);
}

wxString CValixEdit::DateTimeBehavior::GetValidText() const {
    if (IsDateOnly())
        return DateBehavior::GetValidText();
    if (IsTimeOnly())
        return TimeBehavior::GetValidText();
    const wxString date = DateBehavior::GetValidText();
    const wxString time = TimeBehavior::GetValidText();
    // If one half is empty, the other stands alone without a stray blank, as when only the ten
    // characters of a date have been typed.
    if (date.empty() || time.empty())
        return date + time;
    return date + " " + time;
}

// Positions 0 to 9 belong to the date and those from 11 on to the time; position 10 is the blank
// between them and is handled here.
void CValixEdit::DateTimeBehavior::HandleChar(wxUniChar c) {
    if (IsDateOnly()) {
        DateBehavior::HandleChar(c);
        return;
    }
    if (IsTimeOnly()) {
        TimeBehavior::HandleChar(c);
        return;
    }
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    if (start <= 9) {
        DateBehavior::HandleChar(c);
        HandleAMPMChar(c); // A or P typed in the date sets the symbol
        return;
    }
    if (start > 10) {
        TimeBehavior::HandleChar(c);
        return;
    }
    const std::optional<TypedAt> at = PrintableTypedAt(c);
    if (!at)
        return;
    const wxString& text = at->text;
    const auto hour = HourField();
    const bool firstHourDigit = hour.first.Holds(c);
    // A digit that needs a leading zero is accepted only while no hour has been typed. After
    // "03/09/2024" a 9 brings in the blank and is then padded by the time half to "03/09/2024 09".
    const bool secondHourDigit = hour.second('0').Holds(c) && text.length() < 12;
    if (c == ' ') {
        EnterOver(start, c);
    } else if (firstHourDigit || secondHourDigit) {
        if (EnterOver(start, ' '))
            m_edit->OnChar(c); // the digit starts the hour
    } else {
        HandleAMPMChar(c);
    }
}

void CValixEdit::DateTimeBehavior::HandleKeyDown(int key) {
    if (IsTimeOnly()) {
        TimeBehavior::HandleKeyDown(key);
        return;
    }
    // Both halves may see an arrow key, because each acts only on carets inside its own fields: up
    // to 10 for the date, from 11 for the time. Other keys go to the date half alone, so that they
    // are not handled twice.
    DateBehavior::HandleKeyDown(key);
    if (IsDateOnly() || (key != VK_UP && key != VK_DOWN))
        return;
    TimeBehavior::HandleKeyDown(key);
}

// The date half's repairs act on the edit's whole text, so they serve the time as well;
// FixIntoRange is not used here.
void CValixEdit::DateTimeBehavior::HandleKillFocus() {
    DateBehavior::HandleKillFocus();
}
