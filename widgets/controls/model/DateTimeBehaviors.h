#pragma once
// Dates, times of day and both in one text, typed position by position: at every position only
// the digits that can still lead to a value inside the range are accepted, the fields are
// completed and corrected as the user types, Up and Down step the field at the caret, and
// leaving the edit checks the value. The separators, the field order, the clock form and the
// AM/PM symbols come from the user's locale when the behaviour is made.
//
// Date text: month, separator, day, separator, four-digit year ("%02d%c%02d%c%4d"), or day
// before month. Time text: hour, separator, minute (separator, second), and in the 12-hour form
// a blank and the AM or PM symbol. The date-time text is the date, a blank and the time.
#include "widgets/controls/model/ValixEdit.h"
#include "platform/ole/OleDateTime.h"

// What the date and time behaviours take from the user's locale; each text is empty when the
// locale gives none.
struct DateTimeLocaleInfo {
    wxString dateSeparator;
    bool dayBeforeMonth = false; // the short date shows the day before the month
    wxString timeSeparator;
    bool clock24 = false;
    wxString amSymbol;
    wxString pmSymbol;

    static DateTimeLocaleInfo FromUserLocale();
    // From strftime pictures ("%m/%d/%Y", "%I:%M:%S %p") and the two symbols.
    static DateTimeLocaleInfo FromPictures(const wxString& datePicture, const wxString& timePicture,
                                           const wxString& am, const wxString& pm);
};

// The smallest and the largest digit allowed at a position of a date or time text.
struct ValixDigitRange {
    wxUniChar low, high;
    bool Holds(wxUniChar c) const { return c >= low && c <= high; }
};

// What the date and the time behaviours have in common: fields at fixed places parted by one
// separator, and a value that is checked against a range when the user leaves the edit. The
// date-time behaviour holds one for its date and one for its time, both on the one edit and
// flag word of the shared base.
class CValixEdit::FieldsBehavior : public virtual Behavior {
public:
    void SetSeparator(wxUniChar separator);
    wxUniChar GetSeparator() const { return m_separator; }

    // True for a disabled edit or a valid value; otherwise shows the message (when asked) and
    // puts the focus back on the edit.
    bool ValidateWithMessage(bool show = true);
    virtual bool IsValid() const = 0;
    // A valid value not before the minimum and not after the maximum; `dateOnly` tells the
    // date-time behaviour to compare the dates alone.
    virtual bool IsWithinRange(const COleDateTime& value, bool dateOnly) const = 0;
    virtual void ShowErrorMessage() const = 0;

protected:
    // Joins the edit; the separator is the locale's first character, or `separator` when the
    // locale gives none.
    FieldsBehavior(CValixEdit* edit, wxUniChar separator, const wxString& localeSeparator);
    ~FieldsBehavior() override;
    // Leaving the edit, when one of the low eight flag bits is set: the leaving checks of an empty
    // text, fixed by `fixEmpty`, or of a text that is not valid, fixed by `fixInvalid`.
    void CheckOnLeaving(const std::function<void()>& fixEmpty, const std::function<void()>& fixInvalid);

    // A field of two digits as typing sees it (the month, the day, the hour): the place of its
    // first digit, the first digits it allows, the second digits it allows after a first one, and
    // whether it may hold a value.
    struct TwoDigitField {
        int at;
        ValixDigitRange first;
        std::function<ValixDigitRange(wxUniChar first)> second;
        std::function<bool(int value)> holds;
    };
    // A digit typed at the field's first place of a text of `length` characters: an allowed first
    // digit is entered, and when it overwrote one before a second digit and the two make a value
    // the field may not hold, the second digit becomes the smallest allowed one and is selected. At
    // the end of the text a digit that only the second place allows is entered after a 0 (5 gives
    // 05). True when a digit was entered.
    bool EnterFirstDigit(const TwoDigitField& field, wxUniChar c, int length);
    // A character typed at the field's second place: an allowed second digit is entered (true).
    // The separator typed at the end of the text after a single digit d makes the field 0, d and
    // the separator when the field may hold d.
    bool EnterSecondDigit(const TwoDigitField& field, wxUniChar c, const wxString& text);

    wxUniChar m_separator;
};

class CValixEdit::DateBehavior : public FieldsBehavior {
public:
    enum DateFlag : unsigned int { DayBeforeMonth = 0x1000 };

    explicit DateBehavior(CValixEdit* edit);

    void SetDate(int year, int month, int day);
    void SetDate(const COleDateTime& date);
    void SetToToday();
    // The text's date at 00:00:00 (invalid when the fields make no date).
    COleDateTime GetOleDate() const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    // Enter one field over the present one, keeping the selection, and fit the fields after it.
    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);

    // Only the dates of the bounds count.
    void SetRange(const COleDateTime& minimum, const COleDateTime& maximum);
    void GetRange(COleDateTime* minimum, COleDateTime* maximum) const;
    void SetDayBeforeMonth(bool dayFirst);
    bool IsDayBeforeMonth() const { return (m_flags & DayBeforeMonth) != 0; }

    bool IsValid() const override;
    bool IsWithinRange(const COleDateTime& date, bool dateOnly) const override;
    void ShowErrorMessage() const override;

    wxString GetValidText() const override;
    void HandleChar(wxUniChar c) override;
    void HandleKeyDown(int key) override;
    void HandleKillFocus() override;

    wxString FormatDate(int year, int month, int day) const;
    wxString FormatDate(const COleDateTime& date) const;

protected:
    struct Ymd {
        int year, month, day;
    };
    // The date fields of the text: the first ten characters (a date-time text goes on after them).
    wxString DateText() const;
    int MonthPos() const { return IsDayBeforeMonth() ? 3 : 0; }
    int DayPos() const { return IsDayBeforeMonth() ? 0 : 3; }
    bool IsValidDate() const;

    // The allowed values of a field, given the fields before it.
    int ValidYear(int year) const;
    int MinMonth(int year) const;
    int MaxMonth(int year) const;
    int MinDay(int year, int month) const;
    int MaxDay(int year, int month) const;
    int ValidMonthOf(int year, int month) const;
    Ymd ValidFields() const;
    bool IsMonthAllowed(int month) const;
    bool IsDayAllowed(int day) const;

    using DigitRange = ValixDigitRange;
    DigitRange MonthFirstDigits() const;
    DigitRange MonthSecondDigits(wxUniChar first) const;
    DigitRange DayFirstDigits() const;
    DigitRange DaySecondDigits(wxUniChar first) const;
    DigitRange YearDigits(int index) const;
    DigitRange FirstDigits(int position) const;
    DigitRange SecondDigits(int position, wxUniChar first) const;
    // The month or the day whose first digit is at a position.
    TwoDigitField DigitField(int position) const;

    void FitDay();
    void FitMonthAndDay();

    COleDateTime m_minDate;
    COleDateTime m_maxDate;
};

class CValixEdit::TimeBehavior : public FieldsBehavior {
public:
    enum TimeFlag : unsigned int { Clock24 = 0x2000, WithSeconds = 0x4000 };

    explicit TimeBehavior(CValixEdit* edit);

    void SetTime(int hour, int minute, int second);
    void SetTime(const COleDateTime& time);
    void SetToNow();
    // The text's time on 30 December 1899 in 24 hours.
    COleDateTime GetOleTime() const;
    // -1 for a field that is not there.
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    wxString GetAMPMText() const;
    void SetHour(int hour);
    void SetMinute(int minute);
    void SetSecond(int second);
    void SetAMPM(bool am);

    void SetRange(const COleDateTime& minimum, const COleDateTime& maximum);
    void GetRange(COleDateTime* minimum, COleDateTime* maximum) const;
    void Set24HourFormat(bool clock24);
    bool Is24HourFormat() const { return (m_flags & Clock24) != 0; }
    void SetSecondsShown(bool shown);
    bool AreSecondsShown() const { return (m_flags & WithSeconds) != 0; }
    // An empty symbol becomes "AM" or "PM".
    void SetAMPMSymbols(const wxString& am, const wxString& pm);
    void GetAMPMSymbols(wxString* am, wxString* pm) const;

    bool IsValid() const override;
    // A valid time not before the minimum time and not after the maximum time.
    bool IsWithinRange(const COleDateTime& time, bool dateOnly) const override;
    void ShowErrorMessage() const override;

    wxString GetValidText() const override;
    void HandleChar(wxUniChar c) override;
    void HandleKeyDown(int key) override;
    void HandleKillFocus() override;

    wxString FormatTime(int hour, int minute, int second, const wxString& ampm) const;
    wxString FormatTime(const COleDateTime& time) const;
    int ConvertTo24Hour(int hour, const wxString& ampm) const;
    // The hour in 12 hours and its symbol.
    int ConvertTo12Hour(int hour, wxString& ampm) const;

protected:
    bool IsValidTime(bool checkRange) const;
    bool IsSymbol(const wxString& text) const { return text == m_am || text == m_pm; }
    int AMPMPos() const { return m_timeStart + (AreSecondsShown() ? 9 : 6); }
    bool IsValidHour(int hour) const { return Is24HourFormat() ? hour >= 0 && hour <= 23 : hour >= 1 && hour <= 12; }
    void EnsureAMPM();
    void HandleAMPMChar(wxUniChar c);
    void FixIntoRange();
    // The hour as typing sees it.
    TwoDigitField HourField() const;
    // Enters a character before a blank at the position, else over the character there.
    bool EnterBeforeBlank(int position, wxUniChar c);

    COleDateTime m_minTime;
    COleDateTime m_maxTime;
    wxString m_am = "AM";
    wxString m_pm = "PM";
    int m_timeStart = 0;
};

class CValixEdit::DateTimeBehavior : public DateBehavior, public TimeBehavior {
public:
    enum DateTimeFlag : unsigned int { DateOnly = 0x100, TimeOnly = 0x200 };

    explicit DateTimeBehavior(CValixEdit* edit);

    // The time part starts at 0 with TimeOnly, after the date and a blank otherwise.
    bool ChangeFlags(unsigned int add, unsigned int remove) override;

    void SetDateTime(int year, int month, int day, int hour, int minute, int second);
    void SetDateTime(const COleDateTime& value);
    void SetToNow();
    COleDateTime GetOleDateTime() const;
    void SetRange(const COleDateTime& minimum, const COleDateTime& maximum);
    void GetRange(COleDateTime* minimum, COleDateTime* maximum) const;
    void SetSeparator(wxUniChar separator, bool date);
    wxUniChar GetSeparator(bool date) const;
    bool ValidateWithMessage(bool show = true) { return DateBehavior::ValidateWithMessage(show); }

    bool IsValid() const override;
    bool IsWithinRange(const COleDateTime& value, bool dateOnly) const override;
    void ShowErrorMessage() const override;

    wxString GetValidText() const override;
    void HandleChar(wxUniChar c) override;
    void HandleKeyDown(int key) override;
    void HandleKillFocus() override;

private:
    bool IsDateOnly() const { return (m_flags & DateOnly) != 0; }
    bool IsTimeOnly() const { return (m_flags & TimeOnly) != 0; }
};
