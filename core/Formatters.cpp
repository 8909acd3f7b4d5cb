// The formatters and small helpers: money and cell texts, month names and lengths, digit counts,
// the product title and the test for web addresses.
#include "core/Formatters.h"

#include "platform/ole/LocaleNumbers.h"
#include "platform/ui/StringTable.h"

#include <wx/tokenzr.h>

namespace {

constexpr unsigned int kProductTitleStringId = 797;

double CurrencyAmount(const COleCurrency& currency) {
    return static_cast<double>(currency.m_cur) / 10000.0;
}

} // namespace

namespace formatters {

void FormatCurrency(const COleCurrency& currency, wxString& text, int mode) {
    switch (currency.GetStatus()) {
    case COleCurrency::invalid:
        return;
    case COleCurrency::null:
        if (mode == 1)
            text = "----";
        else if (mode == 2)
            text = "0.00";
        else
            text.clear();
        return;
    case COleCurrency::valid:
        text = ole::FormatDisplay("%.02lf", CurrencyAmount(currency));
        return;
    }
}

void FormatCurrencyPadded(const COleCurrency& currency, wxString& text, int mode) {
    if (currency.GetStatus() == COleCurrency::invalid)
        return;
    if (currency.GetStatus() == COleCurrency::null || currency.m_cur == 0) {
        text.clear();
        return;
    }
    text = ole::FormatDisplay("%3.02f", CurrencyAmount(currency));
}

void FormatDoubleForSQL(double value, wxString& text) {
    // The whole number is written, however long: a cut number text would store another value.
    text = ole::FormatInvariant("%.2lf", value);
}

void FormatCurrencyForSQL(const COleCurrency& currency, wxString& text) {
    text = ole::FormatInvariant("%.2lf", CurrencyAmount(currency));
}

void VariantToDisplayText(wxString& buffer, size_t size, const COleVariant& variant) {
    if ((variant.vt & VT_BYREF) || size == 0)
        return;
    wxString text;
    switch (variant.vt) {
    case VT_I2:
        text.Printf("%d", static_cast<int>(variant.iVal));
        break;
    case VT_I4:
        text.Printf("%d", static_cast<int>(variant.lVal));
        break;
    case VT_UI1:
        text.Printf("%d", static_cast<int>(variant.bVal));
        break;
    case VT_R4:
        text = ole::FormatDisplay("%f", static_cast<double>(variant.fltVal));
        break;
    case VT_R8:
        text = ole::FormatDisplay("%f", variant.dblVal);
        break;
    case VT_CY:
        text = COleCurrency::FromRaw(variant.cyVal).Format();
        break;
    case VT_DATE:
        text = COleDateTime(variant.date).Format(wxString("%b %d %Y"));
        break;
    case VT_BSTR:
        text = variant.bstrVal;
        break;
    case VT_ERROR:
        text = "Error";
        break;
    case VT_BOOL:
        text = variant.boolVal ? "TRUE" : "FALSE";
        break;
    default:
        break;
    }
    if (text.length() > size - 1)
        text.Truncate(size - 1);
    buffer = text;
}

void ShortenTextWithEllipsis(wxString& text, int width,
                             const std::function<int(const wxString&)>& textWidth) {
    bool firstPass = true;
    while (textWidth(text) > width - 2) {
        if (firstPass) {
            text += "...";
            firstPass = false;
            continue;
        }
        // Drop the dots and one more character; a text this short is shown without dots.
        text.Truncate(text.length() >= 4 ? text.length() - 4 : 0);
        if (text.length() < 4)
            break;
        text += "...";
    }
}

void GetMonthName(wxString& text, int month) {
    static const char* const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    text = (month >= 1 && month <= 12) ? wxString(names[month - 1]) : wxString();
}

int GetDaysInMonth(const COleDateTime& date) {
    const int year = date.GetYear();
    const int month = date.GetMonth();
    if (!date.IsValid() || year < 0 || month < 1)
        return 0;
    if (month == 12)
        return 31; // also in the last year that dates can hold, which has no next January
    const COleDateTime first(year, month, 1, 0, 0, 0);
    const COleDateTime next(year, month + 1, 1, 0, 0, 0);
    if (!first.IsValid() || !next.IsValid())
        return 0;
    return static_cast<int>((next - first).GetTotalDays() + 0.5);
}

int CountDigits(int64_t n) {
    // Counted on the magnitude in whole numbers: a logarithm can land just below a power of ten.
    uint64_t magnitude = n < 0 ? uint64_t(0) - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

bool GetProductTitle(wxString& text) {
    text = LoadStringResource(kProductTitleStringId);
    return true;
}

bool IsWebAddress(const wxString& target) {
    const wxString lower = target.Lower();
    if (lower.StartsWith("www.") || lower.StartsWith("mailto:"))
        return true;
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then "://".
    const size_t colon = lower.find("://");
    if (colon == wxString::npos || colon == 0 || !wxIsalpha(lower[0]))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        const wxUniChar ch = lower[i];
        if (!(wxIsalnum(ch) || ch == '+' || ch == '-' || ch == '.'))
            return false;
    }
    return true;
}

} // namespace formatters
