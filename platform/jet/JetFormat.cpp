/*
 * Turns numbers and dates into text by Jet format strings, and reads the number at the start of a
 * text. IsDateFormat tells which of the two formatters a format belongs to. FormatDate tries the
 * named formats first and then walks the pattern letter by letter; FormatNumber maps some names to
 * patterns and calls itself with them, picks the section for the value's sign, and lets
 * FormatNumberSection and FixedDigits lay out the digits. NumberText is what both fall back on.
 * Nothing is kept between calls, but separators, day and month names and the currency symbol
 * follow the current locale.
 */
#include "platform/jet/JetFormat.h"

#include "platform/jet/JetTokenizer.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ole/ShortDate.h"

#include <cctype>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace jet {

namespace {

// Works byte by byte and keeps the length, so an index into the result fits the original too;
// FormatDate depends on that. The unsigned cast keeps UTF-8 bytes above 127 within tolower's
// range.
std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Pad2(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string Strftime(const COleDateTime& d, const char* format) {
    return d.Format(format).utf8_string();
}

// Named date formats.
bool NamedDateFormat(const std::string& name, const COleDateTime& d, std::string& out) {
    // A name counts only as the whole format, in either case. On false, out is untouched and
    // FormatDate reads the text as pattern letters.
    const std::string n = Lower(name);
    if (n == "general date")
        out = d.Format().utf8_string();
    else if (n == "short date")
        out = Strftime(d, ole::ShortDatePicture().c_str());
    else if (n == "long date")
        out = Strftime(d, "%A, %B %d, %Y");
    else if (n == "medium date")
        out = Strftime(d, "%d-%b-%y");
    else if (n == "long time")
        out = Strftime(d, "%X");
    else if (n == "medium time")
        out = Strftime(d, "%I:%M %p");
    else if (n == "short time")
        out = Strftime(d, "%H:%M");
    else
        return false;
    return true;
}

// Digits of a non-negative value with `decimals` places, grouped in thousands when asked.
std::string FixedDigits(double value, int minDecimals, int maxDecimals, int minInteger, bool group) {
    // Rounds to maxDecimals first, then drops trailing zeros down to minDecimals. 1234.5 under
    // "#,##0.0#" is "1234.50", then "1234.5", then "1,234.5" where the locale groups with a comma.
    // The search for '.' needs the invariant text; the locale's own point goes in at the end.
    std::string text =
        ole::FormatInvariant(("%." + std::to_string(maxDecimals) + "f").c_str(), value).utf8_string();
    std::string whole = text, fraction;
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
    }
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Without a '0' before the point a lone zero vanishes: 0.5 under "#.##" gives ".5".
    if (whole == "0" && minInteger == 0)
        whole.clear();
    while (static_cast<int>(whole.size()) < minInteger)
        whole.insert(whole.begin(), '0');
    if (group && whole.size() > 3) {
        const std::string sep = ole::LocaleThousandsSeparator().utf8_string();
        std::string grouped;
        // The first group takes what is left over by threes: "1234" has lead 1 and is cut after
        // the 1. "123456" has lead 0, where the test for i != 0 prevents a separator in front.
        const size_t lead = whole.size() % 3;
        for (size_t i = 0; i < whole.size(); ++i) {
            if (i != 0 && i >= lead && (i - lead) % 3 == 0)
                grouped += sep;
            grouped += whole[i];
        }
        whole = grouped;
    }
    if (fraction.empty())
        return whole;
    return whole + ole::LocaleDecimalPoint().utf8_string() + fraction;
}

// One section of a custom number format ("#,##0.00", "0%", "\"Nr. \"000").
std::string FormatNumberSection(double value, const std::string& section) {
    // The scan only gathers counts and literals; the digits are laid out at the end. Literals
    // before the first digit placeholder go to the prefix, others to the suffix. The sign is left
    // to FormatNumber, as only the magnitude is printed.
    int minInteger = 0, minDecimals = 0, maxDecimals = 0;
    bool group = false, percent = false, seenPoint = false, seenDigit = false;
    std::string prefix, suffix;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string literal;
        if (c == '0' || c == '#') {
            seenDigit = true;
            if (seenPoint) {
                ++maxDecimals;
                // A '0' makes every place up to it compulsory, a '#' only allows one more: "0.0#"
                // gives 1 and 2.
                if (c == '0')
                    minDecimals = maxDecimals;
            } else if (c == '0') {
                ++minInteger;
            }
            continue;
        }
        if (c == '.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        // A comma means grouping only between the first digit placeholder and the point; elsewhere
        // it is a literal.
        if (c == ',' && seenDigit && !seenPoint) {
            group = true;
            continue;
        }
        if (c == '%') {
            percent = true;
            literal = "%";
        } else if (c == '\\' && i + 1 < section.size()) {
            literal = section.substr(++i, 1);
        } else if (c == '"') {
            const size_t close = section.find('"', i + 1);
            literal = section.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? section.size() : close;
        } else {
            literal = std::string(1, c);
        }
        (seenDigit ? suffix : prefix) += literal;
    }
    if (percent)
        value *= 100;
    // A section without digit placeholders shows its literals alone, so a quoted word can stand
    // for zero.
    if (!seenDigit)
        return prefix + suffix;
    return prefix + FixedDigits(std::fabs(value), minDecimals, maxDecimals, minInteger, group) + suffix;
}

// The result has at least one section, even for an empty format, so FormatNumber may read
// sections[0]. Quotes and backslashes stay in the text for FormatNumberSection, and a semicolon
// that is quoted or follows a backslash does not split.
std::vector<std::string> SplitSections(const std::string& format) {
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
        if (c == '\\' && i + 1 < format.size())
            sections.back() += format[++i];
    }
    return sections;
}

} // namespace

std::string NumberText(double value) {
    // The size test keeps the cast within long long, and the cast turns -0.0 into "0". Other
    // values get 15 significant digits, which hides binary noise: 0.1 + 0.2 gives "0.3", and 1e15
    // gives "1E+15".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return ole::FormatInvariant("%.15G", value).utf8_string();
}

// Leaves out the zero before the point and holds the sign's place with a blank: 0.5 gives " .5",
// -0.5 gives "-.5" and 3 gives " 3".
std::string StrText(double value) {
    std::string text = NumberText(value);
    if (text.compare(0, 2, "0.") == 0)
        text.erase(0, 1);
    else if (text.compare(0, 3, "-0.") == 0)
        text.erase(1, 1);
    return value < 0 ? text : " " + text;
}

bool ValOfText(const std::string& text, double& value) {
    std::string digits;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    skipBlanks();
    // "&H1F" is 1 * 16 + 15 = 31 and "&O17" is 1 * 8 + 7 = 15. Reading stops at the first
    // character that is no digit of the base.
    if (i + 1 < text.size() && text[i] == '&' &&
        (text[i + 1] == 'H' || text[i + 1] == 'h' || text[i + 1] == 'O' || text[i + 1] == 'o')) {
        const int base = (text[i + 1] == 'H' || text[i + 1] == 'h') ? 16 : 8;
        i += 2;
        long long n = 0;
        for (; i < text.size(); ++i) {
            const int d =
                std::isxdigit(static_cast<unsigned char>(text[i]))
                    ? (std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0'
                                                                         : std::tolower(text[i]) - 'a' + 10)
                    : 99;
            if (d >= base)
                break;
            n = n * base + d;
        }
        value = static_cast<double>(n);
        return true;
    }
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        digits += text[i++];
    bool point = false, any = false;
    for (; i < text.size(); ++i) {
        // Blanks between digits are passed over, so "12 34abc" reads as 1234.
        skipBlanks();
        if (i >= text.size())
            break;
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            any = true;
        } else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && any) {
            // The exponent is collected apart and joined only when it has a digit: "1.5d2" becomes
            // "1.5e2", 150, while "5 days" stays 5. A 'd' is written as 'e' for the parser.
            std::string exponent = "e";
            size_t j = i + 1;
            while (j < text.size() && text[j] == ' ')
                ++j;
            if (j < text.size() && (text[j] == '-' || text[j] == '+'))
                exponent += text[j++];
            bool expDigits = false;
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ' ')) {
                if (text[j] != ' ') {
                    exponent += text[j];
                    expDigits = true;
                }
                ++j;
            }
            if (expDigits)
                digits += exponent;
            break;
        } else {
            break;
        }
    }
    // Text without a digit counts as 0 and as success; false is left for a value that is not
    // finite.
    if (!any) {
        value = 0;
        return true;
    }
    double parsed = 0;
    ole::ParseInvariant(wxString::FromUTF8(digits), parsed);
    value = parsed;
    return std::isfinite(value);
}

bool IsDateFormat(const std::string& format) {
    static const char* const numberNames[] = {"general number", "currency",   "fixed",
                                              "standard",       "percent",    "scientific",
                                              "yes/no",         "true/false", "on/off"};
    const std::string name = Lower(format);
    // These names must be ruled out before the scan, since their letters would pass for date
    // letters, such as the 's' of "standard".
    for (const char* n : numberNames)
        if (name == n)
            return false;
    // The first placeholder outside quotes and escapes decides: "\"Nr. \"000" reaches a '0' and is
    // a number format, while without the quotes its 'N' would make it a date format. The named
    // date formats need no list, because their own letters answer true.
    bool quoted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        if (c == '"')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '0' || c == '#')
            return false;
        if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's' || c == 'w' || c == 'q' ||
            c == 'c')
            return true;
    }
    return false;
}

std::string FormatDate(double oleDate, const std::string& format) {
    const COleDateTime d(oleDate);
    COleDateTime::Parts p{};
    // A value that gives no valid date is shown as a plain number.
    if (!d.GetParts(p))
        return NumberText(oleDate);
    std::string named;
    if (NamedDateFormat(format, d, named))
        return named;
    const std::string lower = Lower(format);
    // Looked up before the walk because the marker usually follows the hour that it changes.
    const bool twelveHour = lower.find("am/pm") != std::string::npos ||
                            lower.find("a/p") != std::string::npos || lower.find("ampm") != std::string::npos;
    std::string out;
    bool afterHour = false;
    size_t i = 0;
    // Answers at least 1 at the current position, so the walk moves on with each turn.
    auto run = [&](char c) {
        size_t n = 0;
        while (i + n < lower.size() && lower[i + n] == c)
            ++n;
        return n;
    };
    while (i < format.size()) {
        const char c = lower[i];
        if (c == '"') {
            const size_t close = format.find('"', i + 1);
            out += format.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? format.size() : close + 1;
            continue;
        }
        if (c == '\\' && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        // Tested before the letter runs, or the 'm' in it would be taken for a month. The case of
        // the marker's first letter decides the case of the output.
        if (lower.compare(i, 5, "am/pm") == 0) {
            const bool upper = format[i] == 'A';
            out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        if (lower.compare(i, 3, "a/p") == 0) {
            const bool upper = format[i] == 'A';
            out += p.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
            i += 3;
            continue;
        }
        const size_t n = run(c);
        switch (c) {
        case 'd':
            if (n == 1)
                out += std::to_string(p.day);
            else if (n == 2)
                out += Pad2(p.day);
            else if (n == 3)
                out += Strftime(d, "%a");
            else if (n == 4)
                out += Strftime(d, "%A");
            else if (n == 5)
                out += Strftime(d, ole::ShortDatePicture().c_str());
            else
                out += Strftime(d, "%A, %B %d, %Y");
            break;
        case 'm':
            // One or two m's are minutes right after an hour, else the month: at 9:05 on 3 July
            // "h:mm" gives "9:05" and "mm/dd" gives "07/03".
            if (afterHour && n <= 2)
                out += n == 1 ? std::to_string(p.minute) : Pad2(p.minute);
            else if (n == 1)
                out += std::to_string(p.month);
            else if (n == 2)
                out += Pad2(p.month);
            else if (n == 3)
                out += Strftime(d, "%b");
            else
                out += Strftime(d, "%B");
            break;
        case 'y':
            if (n == 1)
                out += std::to_string(p.dayOfYear);
            else if (n <= 3)
                out += Pad2(p.year % 100);
            else
                out += std::to_string(p.year);
            break;
        case 'h': {
            int hour = p.hour;
            if (twelveHour) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n == 1 ? std::to_string(hour) : Pad2(hour);
            break;
        }
        case 'n':
            out += n == 1 ? std::to_string(p.minute) : Pad2(p.minute);
            break;
        case 's':
            out += n == 1 ? std::to_string(p.second) : Pad2(p.second);
            break;
        case 'w':
            // Weeks are counted from 1 January, whatever its weekday: day 7 gives 13 / 7 = 1 and
            // day 8 gives 14 / 7 = 2.
            out += std::to_string(n == 1 ? p.dayOfWeek : (p.dayOfYear + 6) / 7);
            break;
        case 'q':
            out += std::to_string((p.month - 1) / 3 + 1);
            break;
        case 'c':
            out += d.Format().utf8_string();
            break;
        default:
            out += format.substr(i, n);
            break;
        }
        // Colons and blanks keep the hour in force, and quoted text, escapes and AM/PM skip this
        // step, so the mm in hh"h"mm is still minutes. Another letter or sign ends it, the minutes
        // themselves included.
        if (c == 'h')
            afterHour = true;
        else if (c != ':' && c != ' ' && c != 'h')
            afterHour = false;
        i += n;
    }
    return out;
}

std::string FormatNumber(double value, const std::string& format) {
    const std::string n = Lower(format);
    if (format.empty() || n == "general number")
        return NumberText(value);
    if (n == "fixed")
        return FormatNumber(value, "0.00");
    if (n == "standard")
        return FormatNumber(value, "#,##0.00");
    if (n == "percent")
        return FormatNumber(value, "0.00%");
    if (n == "scientific")
        return ole::FormatInvariant("%.2E", value).utf8_string();
    if (n == "yes/no")
        return value != 0 ? "Yes" : "No";
    if (n == "true/false")
        return value != 0 ? "True" : "False";
    if (n == "on/off")
        return value != 0 ? "On" : "Off";
    if (n == "currency") {
        const std::lconv* lc = std::localeconv();
        const std::string symbol = lc && lc->currency_symbol ? lc->currency_symbol : "$";
        // CHAR_MAX is how the C library says that the locale does not specify the position; the
        // symbol then goes in front.
        const bool before = !lc || lc->p_cs_precedes != 0 || lc->p_cs_precedes == CHAR_MAX;
        const std::string amount = FixedDigits(std::fabs(value), 2, 2, 1, true);
        const std::string text = before ? symbol + amount : amount + " " + symbol;
        return value < 0 ? "(" + text + ")" : text;
    }
    const std::vector<std::string> sections = SplitSections(format);
    // The second section serves negative values and the third zero; an empty one falls back to the
    // first. No minus is added here, as the section brings its own marks: -2.5 under "0.0;(0.0)"
    // gives "(2.5)".
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return FormatNumberSection(value, sections[1]);
    if (value == 0 && sections.size() >= 3 && !sections[2].empty())
        return FormatNumberSection(value, sections[2]);
    const std::string text = FormatNumberSection(value, sections[0]);
    // A negative value that rounds to nothing loses its minus: -0.001 under "0.00" gives "0.00".
    const bool showsDigit = text.find_first_of("123456789") != std::string::npos;
    return value < 0 && showsDigit ? "-" + text : text;
}

} // namespace jet
