/*
 * Holds the item sheet's rules that need no window: when an item counts as named, the total cost,
 * quantity steps, hidden controls, the list of user fields and the date masks. The functions take
 * texts and numbers and return new values; the one thing kept between calls is the constant list
 * of user fields. Numbers that cannot be read give no result, zero or a skipped entry instead of
 * an error. The date functions form a chain: a format becomes a pattern, the pattern a mask with
 * its template, and an entered text is checked against both.
 */
#include "windows/itemeditor/ItemEditorRules.h"

#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/ShortDate.h"

#include <wx/tokenzr.h>

namespace itemeditor {

bool IsItemNamed(const wxString& description, const wxString& modelNumber, const wxString& brandName) {
    return !description.empty() || !modelNumber.empty() || !brandName.empty();
}

// The quantity multiplies the subtotal alone, the taxes are added once. Subtotal 10, quantity 3
// and taxes 1 and 2 give 33, or 13 without multiplying.
std::optional<COleCurrency> ComputeTotalCost(const wxString& subtotal, const wxString& tax1,
                                             const wxString& tax2, long quantity, bool multiplyByQuantity) {
    COleCurrency total;
    // This compares text, not value: exactly "0" gives no total, while "0.00" goes on to the
    // parser.
    if (subtotal == "0" || !ParseMoney(subtotal, total))
        return std::nullopt;
    if (multiplyByQuantity)
        total = total * quantity;
    // A tax that is empty or unreadable adds nothing and does not spoil the total.
    for (const wxString* tax : {&tax1, &tax2}) {
        COleCurrency amount;
        if (ParseMoney(*tax, amount))
            total += amount;
    }
    return total;
}

// With nothing left after the money signs are removed, the result is false and amount stays as it
// was.
bool ParseMoney(const wxString& shown, COleCurrency& amount) {
    const wxString text = ole::WithoutMoneySigns(shown);
    return !text.empty() && amount.ParseCurrency(text);
}

// The whole text must be a number: " 3 " gives 3, but "3 pcs" and "1.5" give 0. A minus sign is
// accepted.
long ParseQuantity(const wxString& text) {
    long value = 0;
    return text.Strip(wxString::both).ToLong(&value) ? value : 0;
}

long StepQuantity(long quantity, bool up) {
    if (up)
        return quantity + 1;
    // Stepping down stops at 0, and a quantity already negative stays unchanged.
    return quantity > 0 ? quantity - 1 : quantity;
}

std::vector<int> HiddenGeneralControls(const wxString& notToShow) {
    std::vector<int> hidden;
    // This mode skips empty parts, so doubled or trailing semicolons do no harm. "1032; 1262"
    // gives 1032, 1707, 1262, 1709.
    for (const wxString& part : wxStringTokenize(notToShow, ";", wxTOKEN_STRTOK)) {
        long id = 0;
        if (!part.Strip(wxString::both).ToLong(&id))
            continue;
        // The numbers repeat values of CCoin1Page::ControlId, so a change there must be made here
        // too. Other ids are ignored.
        switch (id) {
        case 1032: // condition and its label
            hidden.insert(hidden.end(), {1032, 1707});
            break;
        case 1108: // quantity, its label and its up-down
            hidden.insert(hidden.end(), {1108, 1708, 1710});
            break;
        case 1262: // brand name and its label
            hidden.insert(hidden.end(), {1262, 1709});
            break;
        default:
            break;
        }
    }
    return hidden;
}

wxString AssetNumberCandidate(const wxString& prefix, long long counter) {
    // Trimming comes after joining, so a blank between prefix and number survives: " A " and 12
    // give "A 12".
    wxString candidate = prefix + wxString::Format("%lld", counter);
    return candidate.Trim(true).Trim(false);
}

namespace {

// Text columns UD<first> .. UD<last> with consecutive caption ids from `firstCaption`.
void AddTextRange(std::vector<UserFieldCandidate>& list, int first, int last, long firstCaption) {
    for (int n = first; n <= last; ++n)
        list.push_back({wxString::Format("UD%d", n), firstCaption + (n - first), UserFieldKind::Text});
}

} // namespace

const std::vector<UserFieldCandidate>& UserFieldCandidates() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The separate ranges are needed because the caption ids jump: UD12 has 913, UD13 has 80.
    static const std::vector<UserFieldCandidate> candidates = [] {
        std::vector<UserFieldCandidate> list;
        AddTextRange(list, 1, 2, 729);
        AddTextRange(list, 3, 12, 904);
        AddTextRange(list, 13, 13, 80);
        AddTextRange(list, 14, 14, 82);
        AddTextRange(list, 15, 24, 90);
        AddTextRange(list, 25, 25, 915);
        AddTextRange(list, 26, 26, 101);
        AddTextRange(list, 27, 30, 918);
        AddTextRange(list, 31, 31, 929);
        AddTextRange(list, 32, 32, 922);
        AddTextRange(list, 33, 33, 147);
        AddTextRange(list, 34, 100, 205);
        list.push_back({"UDBool1", 65, UserFieldKind::Boolean});
        list.push_back({"UDBool2", 66, UserFieldKind::Boolean});
        list.push_back({"UDBool3", 67, UserFieldKind::Boolean});
        list.push_back({"UDDate1", 914, UserFieldKind::Date});
        list.push_back({"UDDate2", 62, UserFieldKind::Date});
        list.push_back({"UDDate3", 45, UserFieldKind::Date});
        list.push_back({"UDCurr1", 63, UserFieldKind::Currency});
        list.push_back({"UDCurr2", 64, UserFieldKind::Currency});
        return list;
    }();
    return candidates;
}

// "%d.%m.%Y" becomes "dd.MM.yyyy" and "%-d/%-m/%y" becomes "d/M/yy".
wxString DatePatternFromFormat(const wxString& format) {
    wxString pattern;
    for (size_t i = 0; i < format.length(); ++i) {
        const wxUniChar c = format[i];
        // A percent sign at the very end is kept as plain text, which also keeps the next read
        // inside the string.
        if (c != '%' || i + 1 >= format.length()) {
            pattern += c;
            continue;
        }
        wxUniChar spec = format[++i];
        // glibc's flags: "%-d" and "%-m" have no leading zero, "%_m" and "%0e" only change it.
        bool unpadded = false;
        if ((spec == '-' || spec == '_' || spec == '0') && i + 1 < format.length()) {
            unpadded = spec == '-';
            spec = format[++i];
        }
        switch (static_cast<char>(spec)) {
        case 'd':
            pattern += unpadded ? "d" : "dd";
            break;
        case 'e':
            pattern += "d";
            break;
        case 'm':
            pattern += unpadded ? "M" : "MM";
            break;
        case 'Y':
            pattern += "yyyy";
            break;
        case 'y':
            pattern += "yy";
            break;
        case 'D':
            pattern += "MM/dd/yy";
            break;
        case 'F':
            pattern += "yyyy-MM-dd";
            break;
        case '%':
            pattern += "%";
            break;
        default:
            // An unknown letter stays without its percent sign, so "%b" gives "b".
            pattern += spec;
            break;
        }
    }
    return pattern;
}

wxString UserShortDatePattern() {
    return DatePatternFromFormat(wxString::FromUTF8(ole::ShortDatePicture())).Left(255);
}

// "dd-MM-yyyy" gives the mask "dd DD DDDD" and the template "__-__-____". Both strings keep the
// pattern's length, one character for each, and FitsDateMask relies on that when it indexes them
// together.
DateMask MakeDateMask(const wxString& pattern) {
    DateMask result;
    for (wxUniChar c : pattern) {
        if (c == '-')
            result.mask += ' ';
        else if (c == 'y' || c == 'M')
            result.mask += 'D';
        else
            result.mask += c;
    }
    for (wxUniChar c : result.mask) {
        if (c == 'D' || c == 'd')
            result.templ += '_';
        else if (c == ' ')
            result.templ += '-';
        else
            result.templ += c;
    }
    return result;
}

bool FitsDateMask(const DateMask& mask, const wxString& text) {
    if (text.empty())
        return true;
    if (text.length() != mask.mask.length())
        return false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar m = mask.mask[i];
        const wxUniChar c = text[i];
        const bool digit = c >= '0' && c <= '9';
        // D demands a digit, d also takes a blank, and other places must equal the template. For
        // "dd-MM-yyyy", " 5-03-2024" fits and "05- 3-2024" does not. Only the shape is checked, so
        // "99-99-2024" fits too.
        if (m == 'D' ? !digit : m == 'd' ? !(digit || c == ' ') : c != mask.templ[i])
            return false;
    }
    return true;
}

} // namespace itemeditor
