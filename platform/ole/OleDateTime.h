#pragma once
// Date and time as an OLE Automation date: days since 30 December 1899 with the time of day as
// the fraction. Before that day the whole part counts backwards while the fraction still counts
// forward from midnight (-1.25 is 29 December 1899, 06:00). The data file stores dates as these
// numbers, so 0 means "no date" in the queries that compare with it.
#include <wx/string.h>

class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // Flags of the locale text, as the automation conversions take them.
    static constexpr unsigned long VAR_TIMEVALUEONLY = 0x1;
    static constexpr unsigned long VAR_DATEVALUEONLY = 0x2;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

    COleDateTime() = default;
    COleDateTime(double dt) : m_dt(dt) { CheckRange(); }
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    static COleDateTime GetCurrentTime();
    static COleDateTime Null();

    // Answer 0 on success, 1 when the parts do not make a date (the value becomes invalid).
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    bool IsValid() const { return m_status == valid; }

    // Calendar parts; -1 (AFX_OLE_DATETIME_ERROR) when the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January

    // strftime-style format in the current C locale (month names follow LC_TIME).
    wxString Format(const wxString& format) const;
    // The automation text of the value in the user's locale: the date, the time, or both;
    // a value without time shows the date only, one on day 0 the time only.
    wxString Format(unsigned long flags = 0) const;
    // Reads the user's locale date form, ISO "%Y-%m-%d[ %H:%M:%S]" and "m/d/yyyy".
    // Answers false and makes the value invalid when nothing fits.
    bool ParseDateTime(const wxString& text, unsigned long flags = 0);

    operator double() const { return m_dt; }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);

    bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator!=(const COleDateTime& o) const { return !(*this == o); }
    bool operator<(const COleDateTime& o) const { return ToLinear() < o.ToLinear(); }
    bool operator>(const COleDateTime& o) const { return o < *this; }
    bool operator<=(const COleDateTime& o) const { return !(o < *this); }
    bool operator>=(const COleDateTime& o) const { return !(*this < o); }

    struct Parts {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    // Breaks the value into calendar parts; false when it is not a valid date.
    bool GetParts(Parts& parts) const;

    // Conversions between the OLE number and a linear day count (time increasing with the value).
    static double OleToLinear(double dt);
    static double LinearToOle(double linear);

private:
    void CheckRange();
    double ToLinear() const { return OleToLinear(m_dt); }
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };
    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    long GetDays() const { return static_cast<long>(m_span); }

    operator double() const { return m_span; }
};
