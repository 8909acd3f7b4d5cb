#pragma once
// Numbers with a limited count of whole digits and decimal places, an optional sign, a prefix
// such as a currency symbol and digit grouping, formatted while the user types; on leaving the
// edit the text can be padded, trimmed and checked against a range. The separators come from
// the user's locale (the C library's current locale) when the behaviour is made.
#include "widgets/controls/model/ValixEdit.h"

class CValixEdit::NumericBehavior : public Behavior {
public:
    // The low eight bits are the leaving checks of the base (LeaveFlag).
    enum NumericFlag : unsigned int {
        LeavePadWhole = 0x0100,
        LeavePadDecimals = 0x0200,
        LeaveEmptyAlone = 0x0400,
        LeaveTrimLeadingZeros = 0x0800,
        NoNegatives = 0x1000,
        DecimalAfterWhole = 0x2000,
        PadDecimalsAlways = 0x4000,
        PadDecimalsOnSet = 0x8000,
    };

    // A negative whole digit limit refuses negative numbers.
    NumericBehavior(CValixEdit* edit, int maxWholeDigits, int maxDecimalPlaces);

    double GetValueAsDouble() const;
    void SetValueAsDouble(double value, bool trimTrailingZeros = true);
    int GetValueAsInt() const;
    void SetValueAsInt(int value);

    void SetWholeDigitLimit(int maxWholeDigits);
    int GetWholeDigitLimit() const { return m_maxWholeDigits; }
    void SetDecimalLimit(int maxDecimalPlaces);
    int GetDecimalLimit() const { return m_maxDecimalPlaces; }
    void SetNegativeAllowed(bool allowed);
    bool IsNegativeAllowed() const { return !(m_flags & NoNegatives); }
    void SetGroupSize(int digitsInGroup);
    int GetGroupSize() const { return m_digitsInGroup; }
    void SetSeparatorChars(wxUniChar decimalPoint, wxUniChar groupSeparator);
    void GetSeparatorChars(wxUniChar* decimalPoint, wxUniChar* groupSeparator) const;
    wxUniChar GetNegativeSign() const { return m_negativeSign; }
    void SetPrefixText(const wxString& prefix);
    const wxString& GetPrefixText() const { return m_prefix; }
    void SetFormatMask(const wxString& mask);
    wxString GetFormatMask() const;
    void SetValueRange(double minimum, double maximum);
    void GetValueRange(double* minimum, double* maximum) const;

    virtual bool IsValid() const;
    // True for a disabled edit or a valid value; otherwise shows the message (when asked) and
    // puts the focus back on the edit.
    bool ValidateWithMessage(bool show = true);
    virtual void ShowErrorMessage() const;

    wxString GetValidText() const override;
    void HandleChar(wxUniChar c) override;
    void HandleKeyDown(int key) override;
    void HandleKillFocus() override;

    // The digits, the first decimal point and a sign moved to the front; with `normalize` in
    // the C locale's characters ('.' and '-').
    wxString ExtractNumericText(const wxString& text, bool normalize) const;
    // Group separators and the prefix put into a numeric text in the edit's own characters.
    wxString FormatWithGroups(const wxString& numericText) const;
    // "%lf" of the value with the edit's decimal point; trimmed of trailing zeros on request.
    wxString FormatDoubleText(double value, bool trimTrailingZeros = true) const;

protected:
    friend void ApplyCurrencyLocale(NumericBehavior& behavior, const struct NumericLocaleInfo& locale);
    void FixIntoRange();
    void ReformatKeepingCaret(int previousSeparatorCount);
    int CountSeparators(const wxString& text) const;

    int m_maxWholeDigits;
    int m_maxDecimalPlaces;
    wxUniChar m_negativeSign = '-';
    wxUniChar m_decimalPoint = '.';
    wxUniChar m_groupSeparator = ',';
    int m_digitsInGroup = 0;
    wxString m_prefix;
    double m_minimum;
    double m_maximum;
    bool m_reformatting = false;
};

// The locale characters a numeric or currency edit takes from the user's locale: each is
// empty when the locale gives none.
struct NumericLocaleInfo {
    wxString negativeSign;
    wxString decimalPoint;
    wxString groupSeparator;
    wxString currencySymbol;
    wxString monetaryGrouping;  // "3;0" style: the leading number is the group size
    int currencyDigits = -1;    // -1: not given
    int currencyPlacement = -1; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"; -1: not given
    wxString monetaryDecimalPoint;
    wxString monetaryGroupSeparator;

    static NumericLocaleInfo FromUserLocale();
};

// Money amounts as the user's locale writes them: 2 decimals, groups of 3, "$" in front, then
// the locale's symbol, grouping, decimals and separators; a symbol that follows the amount is
// not shown.
void ApplyCurrencyLocale(CValixEdit::NumericBehavior& behavior, const NumericLocaleInfo& locale);
