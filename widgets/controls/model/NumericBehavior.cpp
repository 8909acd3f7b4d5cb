/*
 * Keeps the text of an edit a number with an optional prefix, one sign, grouped whole digits and a
 * limited count of decimals. A typed character either changes the text in place or goes to the
 * edit's default handling, after which the text is rebuilt by GetValidText and the caret moved
 * along with its digit. Values are read the opposite way: prefix and separators are dropped and
 * the sign and point normalized before parsing. The value range does not restrict typing; it is
 * tested on request and when the focus leaves, after zeros have been trimmed or padded.
 */
#include "widgets/controls/model/NumericBehavior.h"

#include "platform/ole/LocaleNumbers.h"
#include "platform/ui/Prompt.h"

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}
bool IsPrintable(wxUniChar c) {
    return c.GetValue() >= 0x20 && c.GetValue() != 0x7F;
}

// The leading number of a text in C-locale characters; 0 when there is none.
double ReadDouble(const wxString& text) {
    const std::string s = text.ToStdString();
    double value = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars ignores the process locale, so callers must already have turned the point into
    // '.'. An empty text, a lone sign and a number too large for a double all come back as 0.
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0.0;
    return value;
}

// Decoding before taking the first character matters: a no-break space used as a separator is
// several UTF-8 bytes but one character. A null pointer gives an empty text.
wxString FirstChar(const char* text) {
    const wxString s = wxString::FromUTF8(text ? text : "");
    return s.empty() ? wxString() : wxString(s[0]);
}

} // namespace

// A negative digit count carries two settings: -6 allows six whole digits and forbids negative
// numbers. The starting bounds of -DBL_MAX and DBL_MAX stand for no bound.
CValixEdit::NumericBehavior::NumericBehavior(CValixEdit* edit, int maxWholeDigits, int maxDecimalPlaces)
    : Behavior(edit), m_maxWholeDigits(maxWholeDigits < 0 ? -maxWholeDigits : maxWholeDigits),
      m_maxDecimalPlaces(maxDecimalPlaces), m_minimum(-DBL_MAX), m_maximum(DBL_MAX) {
    if (maxWholeDigits < 0)
        m_flags |= NoNegatives;
    const NumericLocaleInfo locale = NumericLocaleInfo::FromUserLocale();
    if (!locale.negativeSign.empty())
        m_negativeSign = locale.negativeSign[0];
    if (!locale.decimalPoint.empty())
        m_decimalPoint = locale.decimalPoint[0];
    if (!locale.groupSeparator.empty())
        m_groupSeparator = locale.groupSeparator[0];
    // The two characters must differ, because the scans test for the decimal point first and would
    // take the first group separator for it.
    if (m_groupSeparator == m_decimalPoint)
        m_groupSeparator = m_decimalPoint == ',' ? '.' : ',';
}

NumericLocaleInfo NumericLocaleInfo::FromUserLocale() {
    NumericLocaleInfo info;
    // In the "C" locale a program starts with, the texts other than the decimal point are empty
    // and the small numbers are CHAR_MAX, so the checks below leave the matching defaults of
    // `info` in place.
    const lconv* lc = std::localeconv();
    if (!lc)
        return info;
    info.negativeSign = FirstChar(lc->negative_sign);
    info.decimalPoint = FirstChar(lc->decimal_point);
    info.groupSeparator = FirstChar(lc->thousands_sep);
    info.currencySymbol = wxString::FromUTF8(lc->currency_symbol ? lc->currency_symbol : "");
    // The first byte is the size of the group next to the decimal point; 3 becomes "3;0", of which
    // ApplyCurrencyLocale reads the part before the semicolon.
    if (lc->mon_grouping && *lc->mon_grouping && *lc->mon_grouping != CHAR_MAX)
        info.monetaryGrouping = wxString::Format("%d;0", static_cast<int>(*lc->mon_grouping));
    if (lc->frac_digits != CHAR_MAX)
        info.currencyDigits = lc->frac_digits;
    // Bit 0 tells that the symbol follows the amount, bit 1 that a blank parts them: a symbol in
    // front with a blank gives 0 + 2 = 2.
    if (lc->p_cs_precedes != CHAR_MAX)
        info.currencyPlacement = (lc->p_cs_precedes ? 0 : 1) + (lc->p_sep_by_space == 1 ? 2 : 0);
    info.monetaryDecimalPoint = FirstChar(lc->mon_decimal_point);
    info.monetaryGroupSeparator = FirstChar(lc->mon_thousands_sep);
    return info;
}

// Sets fixed currency defaults first and then replaces those for which the locale has a value, so
// a missing or unreadable entry keeps its default. The members are written directly and the text
// is redrawn once, when all of them fit together.
void ApplyCurrencyLocale(CValixEdit::NumericBehavior& b, const NumericLocaleInfo& locale) {
    using B = CValixEdit::NumericBehavior;
    b.m_maxDecimalPlaces = 2;
    b.m_digitsInGroup = 3;
    b.m_prefix = "$";
    b.m_flags |= B::PadDecimalsOnSet | B::LeaveTrimLeadingZeros | B::LeaveEmptyAlone | B::LeavePadDecimals;
    if (!locale.currencySymbol.empty())
        b.m_prefix = locale.currencySymbol;
    if (!locale.monetaryGrouping.empty()) {
        long size = 0;
        if (locale.monetaryGrouping.BeforeFirst(';').ToLong(&size))
            b.m_digitsInGroup = static_cast<int>(size);
    }
    if (locale.currencyDigits >= 0)
        b.m_maxDecimalPlaces = locale.currencyDigits;
    if (locale.currencyPlacement >= 0) {
        if (locale.currencyPlacement == 2)
            b.m_prefix += " ";
        else if (locale.currencyPlacement != 0)
            b.m_prefix.clear(); // the symbol follows the amount: the edit shows none
    }
    if (!locale.monetaryDecimalPoint.empty())
        b.m_decimalPoint = locale.monetaryDecimalPoint[0];
    if (!locale.monetaryGroupSeparator.empty())
        b.m_groupSeparator = locale.monetaryGroupSeparator[0];
    b.Redraw();
}

// ---- values ----

double CValixEdit::NumericBehavior::GetValueAsDouble() const {
    return ReadDouble(ExtractNumericText(m_edit->GetWindowText(), true));
}

void CValixEdit::NumericBehavior::SetValueAsDouble(double value, bool trimTrailingZeros) {
    m_edit->SetText(FormatDoubleText(value, trimTrailingZeros));
}

int CValixEdit::NumericBehavior::GetValueAsInt() const {
    const std::string s = ExtractNumericText(m_edit->GetWindowText(), true).ToStdString();
    // strtol stops at the decimal point, so 12.9 gives 12 and -12.9 gives -12; a text without
    // digits gives 0.
    return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

void CValixEdit::NumericBehavior::SetValueAsInt(int value) {
    m_edit->SetText(wxString::Format("%d", value));
}

// ---- settings ----

void CValixEdit::NumericBehavior::SetWholeDigitLimit(int maxWholeDigits) {
    const int limit = maxWholeDigits < 0 ? -maxWholeDigits : maxWholeDigits;
    const bool noNegatives = maxWholeDigits < 0;
    // The sign rule is compared too: going from 6 to -6 leaves the limit alone but still is a
    // change.
    if (limit == m_maxWholeDigits && noNegatives == bool(m_flags & NoNegatives))
        return;
    m_maxWholeDigits = limit;
    if (!SetFlag(NoNegatives, noNegatives))
        Redraw();
}

void CValixEdit::NumericBehavior::SetDecimalLimit(int maxDecimalPlaces) {
    ChangeSetting(m_maxDecimalPlaces, maxDecimalPlaces);
}

void CValixEdit::NumericBehavior::SetNegativeAllowed(bool allowed) {
    SetFlag(NoNegatives, !allowed);
}

void CValixEdit::NumericBehavior::SetGroupSize(int digitsInGroup) {
    ChangeSetting(m_digitsInGroup, digitsInGroup);
}

void CValixEdit::NumericBehavior::SetSeparatorChars(wxUniChar decimalPoint, wxUniChar groupSeparator) {
    // Resolved before the comparison, so that asking for ',' twice is compared as ',' and '.', the
    // pair that would really be stored.
    if (groupSeparator == decimalPoint)
        groupSeparator = decimalPoint == ',' ? '.' : ',';
    if (m_decimalPoint == decimalPoint && m_groupSeparator == groupSeparator)
        return;
    m_decimalPoint = decimalPoint;
    m_groupSeparator = groupSeparator;
    Redraw();
}

void CValixEdit::NumericBehavior::GetSeparatorChars(wxUniChar* decimalPoint,
                                                    wxUniChar* groupSeparator) const {
    if (decimalPoint)
        *decimalPoint = m_decimalPoint;
    if (groupSeparator)
        *groupSeparator = m_groupSeparator;
}

void CValixEdit::NumericBehavior::SetPrefixText(const wxString& prefix) {
    ChangeSetting(m_prefix, prefix);
}

// Reads the mask from its right end, because the group size is counted from the decimal point.
// "$#,###.##" gives two decimals, the point, a group size of 3 at the comma, four whole digits and
// the prefix "$". All former limits, the prefix and NoNegatives are reset first, while a separator
// the mask doesn't show keeps its character.
void CValixEdit::NumericBehavior::SetFormatMask(const wxString& mask) {
    m_maxWholeDigits = 0;
    m_maxDecimalPlaces = 0;
    m_digitsInGroup = 0;
    m_flags &= ~NoNegatives;
    m_prefix.clear();
    bool decimalFound = false;
    bool groupFound = false;
    int counted = 0; // mask characters since the decimal point (or the end)
    for (int i = static_cast<int>(mask.length()) - 1; i >= 0; --i) {
        const wxUniChar c = mask[i];
        if (c == '#') {
            if (decimalFound)
                ++m_maxWholeDigits;
            else
                ++m_maxDecimalPlaces;
            ++counted;
        } else if (!decimalFound && (c == '.' || c == m_decimalPoint)) {
            decimalFound = true;
            m_decimalPoint = c;
            counted = 0;
        } else if (c == ',' || c == m_groupSeparator) {
            // Only the group nearest the decimal point sets the size; separators further left are
            // passed over.
            if (!groupFound) {
                groupFound = true;
                m_digitsInGroup = counted;
                m_groupSeparator = c;
            }
            ++counted;
        } else {
            // The first character that is no part of the number ends the scan, and it and
            // everything to its left become the prefix.
            m_prefix = mask.Left(i + 1);
            break;
        }
    }
    if (!decimalFound) {
        // Digits counted before any point are whole digits after all.
        m_maxWholeDigits += m_maxDecimalPlaces;
        m_maxDecimalPlaces = 0;
    }
    Redraw();
}

// Formats the longest number the limits allow, written in zeros, and then swaps the zeros for '#'.
// Limits of 6 and 2 with groups of 3 and the prefix "$" give "$000,000.00" and so "$###,###.##".
wxString CValixEdit::NumericBehavior::GetFormatMask() const {
    wxString zeros(wxUniChar('0'), m_maxWholeDigits);
    if (m_maxDecimalPlaces > 0)
        zeros += wxString(m_decimalPoint) + wxString(wxUniChar('0'), m_maxDecimalPlaces);
    wxString mask = FormatWithGroups(zeros);
    mask.Replace("0", "#");
    return mask;
}

// Only stores the bounds: a text that now lies outside them stays as it is until the next check.
void CValixEdit::NumericBehavior::SetValueRange(double minimum, double maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void CValixEdit::NumericBehavior::GetValueRange(double* minimum, double* maximum) const {
    if (minimum)
        *minimum = m_minimum;
    if (maximum)
        *maximum = m_maximum;
}

bool CValixEdit::NumericBehavior::IsValid() const {
    const double value = GetValueAsDouble();
    // Both bounds are allowed values. An empty text reads as 0 and is valid whenever the range
    // holds 0, which is why HandleKillFocus tests for emptiness separately.
    return m_minimum <= value && value <= m_maximum;
}

bool CValixEdit::NumericBehavior::ValidateWithMessage(bool show) {
    return AcceptOrComplain(IsValid(), show, [this] { ShowErrorMessage(); });
}

void CValixEdit::NumericBehavior::ShowErrorMessage() const {
    const bool hasMinimum = m_minimum > -DBL_MAX;
    const bool hasMaximum = m_maximum < DBL_MAX;
    wxString text;
    if (hasMinimum && hasMaximum)
        text = "Please specify a numeric value between " + FormatDoubleText(m_minimum) + " and " +
               FormatDoubleText(m_maximum) + ".";
    else if (hasMinimum)
        text = "Please specify a numeric value greater than or equal to " + FormatDoubleText(m_minimum) + ".";
    else if (hasMaximum)
        text = "Please specify a numeric value less than or equal to " + FormatDoubleText(m_maximum) + ".";
    else
        text = "Please specify a valid numeric value.";
    AfxMessageBox(text, MB_ICONWARNING);
}

// ---- texts ----

int CValixEdit::NumericBehavior::CountSeparators(const wxString& text) const {
    int count = 0;
    for (wxUniChar c : text)
        if (c == m_groupSeparator)
            ++count;
    return count;
}

// A sign found anywhere moves to the front, and a second decimal point is dropped while its digits
// stay. With ',' as the point and '.' between groups, "1.234,50" becomes "1234.50" when normalized
// and "1234,50" otherwise.
wxString CValixEdit::NumericBehavior::ExtractNumericText(const wxString& text, bool normalize) const {
    wxString digits;
    bool negative = false;
    bool hasPoint = false;
    for (wxUniChar c : text) {
        if (IsDigit(c)) {
            digits += c;
        } else if (c == m_decimalPoint && !hasPoint) {
            hasPoint = true;
            digits += normalize ? wxUniChar('.') : m_decimalPoint;
        } else if (c == m_negativeSign) {
            negative = true;
        }
    }
    if (negative)
        digits.insert(0, wxString(normalize ? wxUniChar('-') : m_negativeSign));
    return digits;
}

// Expects a number without separators that uses this behaviour's own sign and decimal point, as
// ExtractNumericText gives it when not normalizing. The sign ends up between the prefix and the
// digits: "-1234.5" becomes "$-1,234.5".
wxString CValixEdit::NumericBehavior::FormatWithGroups(const wxString& numericText) const {
    const int point = numericText.Find(m_decimalPoint);
    wxString whole = point == wxNOT_FOUND ? numericText : numericText.Left(point);
    const wxString rest = point == wxNOT_FOUND ? wxString() : numericText.Mid(point);
    if (m_digitsInGroup > 0) {
        // The sign stays out of the digit count; otherwise "-123456" would become "-,123,456".
        const size_t sign = !whole.empty() && whole[0] == m_negativeSign ? 1 : 0;
        wxString grouped;
        int inGroup = 0;
        for (size_t i = whole.length(); i > sign; --i) {
            // The separator goes in only when one more digit follows to the left, so a whole part
            // of exactly three digits gets none in front.
            if (inGroup == m_digitsInGroup) {
                grouped.insert(0, wxString(m_groupSeparator));
                inGroup = 0;
            }
            grouped.insert(0, wxString(whole[i - 1]));
            ++inGroup;
        }
        whole = whole.Left(sign) + grouped;
    }
    if (whole.empty() && point == wxNOT_FOUND)
        return wxString(); // an empty text stays empty, without the prefix
    return m_prefix + whole + rest;
}

wxString CValixEdit::NumericBehavior::FormatDoubleText(double value, bool trimTrailingZeros) const {
    wxString text = ole::FormatInvariant("%lf", value);
    if (m_decimalPoint != '.')
        text.Replace(".", wxString(m_decimalPoint));
    // "%lf" prints six decimals: 2.5 comes as "2.500000" and is cut to "2.5", and 100 comes as
    // "100.000000" and is cut to "100". The zeros of the whole part are protected because the loop
    // stops at the decimal point.
    if (trimTrailingZeros && text.Find(m_decimalPoint) != wxNOT_FOUND) {
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith(wxString(m_decimalPoint)))
            text.RemoveLast();
    }
    return text;
}

// Rebuilds the text from its usable characters, applying the digit limits, the padding and the
// grouping. It reads the edit but doesn't change it, so callers write the result back themselves.
wxString CValixEdit::NumericBehavior::GetValidText() const {
    const wxString text = m_edit->GetWindowText();
    wxString number;
    bool negative = false;
    bool hasPoint = false;
    int wholeDigits = 0;
    int decimals = 0;
    for (wxUniChar c : text) {
        if (c == m_negativeSign && IsNegativeAllowed()) {
            negative = true;
        } else if (IsDigit(c)) {
            if (!hasPoint) {
                // Surplus whole digits are skipped rather than ending the scan, so the decimals
                // behind them survive: with a limit of 3, "12345.67" becomes "123.67".
                if (wholeDigits >= m_maxWholeDigits)
                    continue;
                ++wholeDigits;
            } else {
                if (decimals >= m_maxDecimalPlaces)
                    break;
                ++decimals;
            }
            number += c;
        } else if (c == m_decimalPoint && !hasPoint) {
            // Without decimals the number ends at the point; reading on would turn "12.5" into
            // 125.
            if (m_maxDecimalPlaces <= 0)
                break;
            hasPoint = true;
            number += c;
        }
    }
    // PadDecimalsOnSet is held back while reformatting after a keystroke, since the zeros would
    // otherwise fill the places the user is about to type. An empty number is never padded.
    if (m_maxDecimalPlaces > 0 && !number.empty() &&
        ((m_flags & PadDecimalsAlways) || ((m_flags & PadDecimalsOnSet) && !m_reformatting))) {
        if (!hasPoint)
            number += m_decimalPoint;
        for (; decimals < m_maxDecimalPlaces; ++decimals)
            number += '0';
    }
    // A sign without digits is kept, so that a negative number can be started with its minus.
    if (negative)
        number.insert(0, wxString(m_negativeSign));
    return FormatWithGroups(number);
}

// ---- typing ----

void CValixEdit::NumericBehavior::ReformatKeepingCaret(int previousSeparatorCount) {
    SavedSelection selection(m_edit);
    // Stays set during SetText as well, so that formatting done in the course of it leaves out the
    // PadDecimalsOnSet zeros too.
    m_reformatting = true;
    const wxString valid = GetValidText();
    if (valid != m_edit->GetWindowText())
        m_edit->SetText(valid);
    // The count must come from the text before the keystroke. Typing 4 after "123" gives "1234"
    // with the caret at 4; the rebuilt "1,234" has one separator more, so the caret goes to 5.
    // Typing 5 after "1,234" gives "12,345" with the same count, and the caret stays.
    const int difference = CountSeparators(valid) - previousSeparatorCount;
    if (difference != 0 && selection.GetStart() > static_cast<int>(m_prefix.length()))
        selection.Shift(difference); // the caret stays beside the same digit
    m_reformatting = false;
}

// The cases are tried in order and each one returns, so a later case may rely on the caret being
// behind the prefix. Positions in `text` count the prefix and the separators, those in `numeric`
// don't; the decimal point is therefore looked up in both.
void CValixEdit::NumericBehavior::HandleChar(wxUniChar c) {
    if (m_edit->IsReadOnly())
        return;
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    const wxString text = m_edit->GetWindowText();
    const int length = static_cast<int>(text.length());
    const wxString numeric = ExtractNumericText(text, false);
    const int pointInText = text.Find(m_decimalPoint);
    const int pointInNumeric = numeric.Find(m_decimalPoint);
    const int prefixLength = static_cast<int>(m_prefix.length());
    const int separators = CountSeparators(text);
    const bool printable = IsPrintable(c);

    // A selection that reaches the end of the text is replaced from `i` on as a whole; in other
    // cases just the one character at `i` is replaced.
    const auto overwriteAt = [&](int i) {
        m_edit->SetSel(i, end == length ? end : i + 1);
        m_edit->ReplaceSelDirect(wxString(c));
    };
    const auto defaultAndRegroup = [&] {
        m_edit->DefaultChar(c);
        ReformatKeepingCaret(separators);
    };

    // 1. In the prefix: the prefix is typed over, or restored before a number character.
    if (start < prefixLength && printable) {
        if (c == m_prefix[start]) {
            if (!ShouldEnter(c))
                return;
            if (start < length)
                overwriteAt(start);
            else
                m_edit->DefaultChar(c);
        } else if (IsDigit(c) || c == m_negativeSign || c == m_decimalPoint) {
            if (!ShouldEnter(c))
                return;
            // Puts in the missing rest of the prefix and handles the character again from behind
            // it: 5 typed into an empty edit with the prefix "$" gives "$5". When the selection
            // ends before the end of the text, only the prefix places are replaced and the number
            // behind them is untouched.
            m_edit->SetSel(start, end == length ? end : prefixLength);
            m_edit->ReplaceSelDirect(m_prefix.Mid(start));
            HandleChar(c);
        }
        return;
    }
    // 2. The sign: stepped over after the prefix, toggled anywhere else.
    if (c == m_negativeSign && IsNegativeAllowed()) {
        if (!ShouldEnter(c))
            return;
        // Directly behind the prefix an existing sign is overwritten by itself, which moves the
        // caret past it.
        if (start == prefixLength) {
            if (!numeric.empty() && numeric[0] == m_negativeSign)
                overwriteAt(start);
            else
                m_edit->DefaultChar(c);
            return;
        }
        // A minus typed in the middle of "125" gives "-125" and a second one "125" again, with the
        // caret shifted to stay beside its digit. No regrouping is needed, because the sign
        // doesn't count in the groups.
        SavedSelection selection(m_edit);
        if (length > prefixLength && text[prefixLength] == m_negativeSign) {
            m_edit->SetSel(prefixLength, prefixLength + 1);
            m_edit->ReplaceSelDirect(wxString());
            selection.Shift(-1);
        } else {
            m_edit->SetSel(prefixLength, prefixLength);
            m_edit->ReplaceSelDirect(wxString(m_negativeSign));
            selection.Shift(1);
        }
        return;
    }
    // 3. The decimal point: the caret jumps behind an existing one.
    if (c == m_decimalPoint && m_maxDecimalPlaces > 0) {
        if (!ShouldEnter(c))
            return;
        // A point inside the selection is about to be replaced, so it doesn't count as existing.
        // In "12.50" with the caret at 1, typing the point only moves the caret to 3.
        if (pointInText >= 0 && (pointInText < start || pointInText >= end))
            m_edit->SetSel(pointInText + 1, pointInText + 1);
        else
            defaultAndRegroup();
        return;
    }
    // 4. Anything else but a digit: printable characters are refused, control keys work.
    if (!IsDigit(c)) {
        // Control characters such as backspace can remove digits, so the groups are rebuilt after
        // them.
        if (!printable && ShouldEnter(c))
            defaultAndRegroup();
        return;
    }
    if (!ShouldEnter(c))
        return;
    // 5. A digit of the whole part.
    if (pointInText < 0 || pointInText >= start) {
        const int sign = !numeric.empty() && numeric[0] == m_negativeSign ? 1 : 0;
        // This is the place behind the last whole digit when the whole part is full. With a limit
        // of 3 and DecimalAfterWhole, 4 typed after "123" gives "123.4"; in "123.50" it replaces
        // the point and the first decimal and gives "123.40". Without the flag the digit is
        // dropped.
        if (start == prefixLength + sign + m_maxWholeDigits + separators) {
            if ((m_flags & DecimalAfterWhole) && m_maxDecimalPlaces > 0) {
                m_edit->SetSel(start, end == length ? end : start + 2);
                m_edit->ReplaceSelDirect(wxString(m_decimalPoint) + wxString(c));
            }
            return;
        }
        const wxString wholeNumeric = pointInNumeric < 0 ? numeric : numeric.Left(pointInNumeric);
        if (static_cast<int>(wholeNumeric.length()) >= sign + m_maxWholeDigits) {
            int at = start;
            // In a full whole part typing overwrites, and a separator at the caret is stepped over
            // so that it isn't replaced by the digit: 9 typed behind the 1 of "1,234" gives
            // "1,934".
            if (at < length && text[at] == m_groupSeparator)
                ++at;
            overwriteAt(at);
            return;
        }
        defaultAndRegroup();
        return;
    }
    // 6. A digit of the decimals.
    const int decimals = static_cast<int>(numeric.length()) - pointInNumeric - 1;
    if (decimals >= m_maxDecimalPlaces) {
        // With two decimals in "1.25", a digit typed at caret 3 replaces the 5, and one typed at
        // the end is dropped.
        if (start <= pointInText + m_maxDecimalPlaces)
            overwriteAt(start);
        return;
    }
    // Decimals aren't grouped, so the separators stay right without a rebuild.
    m_edit->DefaultChar(c);
}

void CValixEdit::NumericBehavior::HandleKeyDown(int key) {
    if (key != VK_DELETE) {
        m_edit->DefaultKeyDown(key);
        return;
    }
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    const wxString text = m_edit->GetWindowText();
    const int length = static_cast<int>(text.length());
    const int prefixLength = static_cast<int>(m_prefix.length());
    if (start < prefixLength && prefixLength < length) {
        // The prefix goes only together with everything after it.
        if (end == length)
            m_edit->DefaultKeyDown(key);
        return;
    }
    // Delete in front of a separator takes the digit behind it. Removing the separator alone would
    // have no effect, since the rebuild would put it back.
    if (start == end && start < length && text[start] == m_groupSeparator) {
        ++start;
        ++end;
        m_edit->SetSel(start, end);
    }
    const bool reachedEnd = end == length;
    m_edit->DefaultKeyDown(key);
    ReformatKeepingCaret(CountSeparators(text));
    // Undoes the caret shift made for the lost separators: deleting ",234" from "1,234" leaves
    // "1", and a shift by -1 would put the caret in front of the 1 instead of behind it.
    if (reachedEnd)
        m_edit->SetSel(start, start);
}

// ---- leaving ----

void CValixEdit::NumericBehavior::HandleKillFocus() {
    const wxString startText = ExtractNumericText(m_edit->GetWindowText(), false);
    wxString w = startText;
    if ((m_flags & LeaveTrimLeadingZeros) && !w.empty()) {
        const bool negative = w[0] == m_negativeSign;
        if (negative)
            w.Remove(0, 1);
        size_t zeros = 0;
        while (zeros < w.length() && w[zeros] == '0')
            ++zeros;
        w.Remove(0, zeros);
        // One zero comes back when the trimming took the whole part: "007.50" becomes "7.50", but
        // "000" becomes "0" and "-0.5" stays "-0.5".
        if (w.empty() || w[0] == m_decimalPoint)
            w.insert(0, "0");
        if (negative)
            w.insert(0, wxString(m_negativeSign));
    } else if (!(m_flags & 0x0FFF) || (w.empty() && (m_flags & LeaveEmptyAlone))) {
        // An empty text gets here even with LeaveTrimLeadingZeros, whose branch needs characters.
        // Returning skips the checks on leaving as well as the padding.
        return;
    }
    if ((m_flags & LeavePadDecimals) && m_maxDecimalPlaces > 0) {
        int point = w.Find(m_decimalPoint);
        if (point == wxNOT_FOUND) {
            // With two decimals an empty text becomes "0.00" here, and from then on counts as a
            // number and not as empty.
            if (w.empty() || w == wxString(m_negativeSign))
                w = "0";
            w += m_decimalPoint;
            point = static_cast<int>(w.length()) - 1;
        }
        while (static_cast<int>(w.length()) - point - 1 < m_maxDecimalPlaces)
            w += '0';
    }
    if ((m_flags & LeavePadWhole) && m_maxWholeDigits > 0) {
        if (w.empty()) {
            w = wxString(wxUniChar('0'), m_maxWholeDigits);
        } else {
            const size_t sign = w[0] == m_negativeSign ? 1 : 0;
            const int point = w.Find(m_decimalPoint);
            int whole =
                (point == wxNOT_FOUND ? static_cast<int>(w.length()) : point) - static_cast<int>(sign);
            // The zeros go in behind the sign: with three whole digits "-5.2" becomes "-005.2".
            for (; whole < m_maxWholeDigits; ++whole)
                w.insert(sign, "0");
        }
    }
    if (w != startText) {
        SavedSelection selection(m_edit);
        m_edit->SetText(w);
    }
    const bool empty = w.empty();
    // IsValid reads the edit again, so the changed number has to be written back before this
    // point.
    if (!empty && IsValid())
        return;
    RunLeaveChecks(empty, [this] { FixIntoRange(); }, [this] { ShowErrorMessage(); });
}

void CValixEdit::NumericBehavior::FixIntoRange() {
    if (IsValid())
        return;
    // The text is brought within the digit limits first, because dropping surplus digits changes
    // the value that is compared next. With a range of 0 to 100, "250" then becomes "100".
    m_edit->SetText(GetValidText());
    const double value = GetValueAsDouble();
    if (value < m_minimum)
        SetValueAsDouble(m_minimum, true);
    else if (value > m_maximum)
        SetValueAsDouble(m_maximum, true);
}
