#pragma once
// Money as a 64-bit count of 1/10000 units with a status, as the automation currency type keeps it.
#include <cstdint>
#include <wx/string.h>

class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    int64_t m_cur = 0; // units of 1/10000
    CurrencyStatus m_status = valid;

    COleCurrency() = default;
    COleCurrency(int64_t units, long fractionalUnits) { SetCurrency(units, fractionalUnits); }
    static COleCurrency FromRaw(int64_t raw);
    // Rounds to the nearest 1/10000; out of range gives an invalid value.
    static COleCurrency FromDouble(double value);
    static COleCurrency Null();

    void SetCurrency(int64_t units, long fractionalUnits);
    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }
    bool IsValid() const { return m_status == valid; }

    double ToDouble() const { return static_cast<double>(m_cur) / 10000.0; }

    // The locale text of the value without a currency symbol: the user's decimal separator, as
    // few decimals as the value needs (none for whole amounts). Null gives an empty text.
    wxString Format() const;
    // Reads a number in the user's locale (a point is accepted too); false and invalid otherwise.
    bool ParseCurrency(const wxString& text);

    COleCurrency operator+(const COleCurrency& o) const;
    COleCurrency operator-(const COleCurrency& o) const;
    COleCurrency operator-() const;
    COleCurrency operator*(long factor) const;
    COleCurrency operator/(long divisor) const;
    COleCurrency& operator+=(const COleCurrency& o) { return *this = *this + o; }
    COleCurrency& operator-=(const COleCurrency& o) { return *this = *this - o; }

    bool operator==(const COleCurrency& o) const { return m_status == o.m_status && m_cur == o.m_cur; }
    bool operator!=(const COleCurrency& o) const { return !(*this == o); }
    bool operator<(const COleCurrency& o) const { return m_cur < o.m_cur; }
    bool operator>(const COleCurrency& o) const { return m_cur > o.m_cur; }
    bool operator<=(const COleCurrency& o) const { return m_cur <= o.m_cur; }
    bool operator>=(const COleCurrency& o) const { return m_cur >= o.m_cur; }

private:
    static CurrencyStatus Combine(CurrencyStatus a, CurrencyStatus b);
};
