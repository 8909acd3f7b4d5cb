/*
 * Adapts Jet's text, number, date and LIKE functions to SQLite's calling convention and registers
 * them on a connection. The scalar functions read their arguments through shared converters and
 * answer through the SQLite context, as a value, a Null or an error. LIKE works in two stages: a
 * pattern is decoded to code points and compiled to a list of items, then matched by a plain byte
 * search where the pattern and the text allow it, or by a general wildcard walk. Calls from SQL
 * reuse compiled patterns from a small cache held per thread, while JetLike compiles its pattern
 * on each call.
 */
#include "platform/jet/JetFunctions.h"

#include "platform/jet/JetCollation.h"
#include "platform/jet/JetFormat.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleDateTime.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace jet {

namespace {

const char* const kTypeMismatch = "Data type mismatch in criteria expression.";

// The text is asked for before its byte count, because the conversion to UTF-8 can change the
// count. The explicit length keeps zero bytes inside the text; a Null gives an empty string.
std::string ValueText(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string();
}

void ResultText(sqlite3_context* ctx, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because the caller's string
    // is often a temporary.
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A number from an argument: numbers as they are, texts that read as numbers. False otherwise.
bool NumberOf(sqlite3_value* v, double& number) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        number = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT:
        return ole::ParseInvariant(wxString::FromUTF8(ValueText(v)).Strip(wxString::both), number);
    // Null and blobs are not numbers here; callers that treat Null specially test for it first.
    default:
        return false;
    }
}

// A date from an argument: an OLE date number, or a text that reads as a date or a number.
bool DateOf(sqlite3_value* v, double& date) {
    // The number reading goes first, so a text that reads as a number is taken as a date number
    // and never reaches the date parser.
    if (NumberOf(v, date))
        return true;
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    COleDateTime parsed;
    if (!parsed.ParseDateTime(wxString::FromUTF8(ValueText(v))))
        return false;
    date = parsed.m_dt;
    return true;
}

void Str(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // Integers skip the way through double, which holds whole numbers exactly only up to 2^53, so
    // large keys keep all their digits. 5 gives " 5" and -3 gives "-3".
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
        return ResultText(ctx, (n < 0 ? "" : " ") + std::to_string(n));
    }
    double number = 0;
    if (!NumberOf(argv[0], number))
        return sqlite3_result_error(ctx, kTypeMismatch, -1);
    ResultText(ctx, StrText(number));
}

void Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // The result is a double even for an integer argument, the same type that the text path below
    // returns.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    double value = 0;
    if (!ValOfText(ValueText(argv[0]), value))
        return sqlite3_result_error(ctx, "Overflow", -1);
    sqlite3_result_double(ctx, value);
}

void Format(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const std::string format =
        argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? ValueText(argv[1]) : "";
    double number = 0;
    // The format, not the value, decides the reading: under a date format a plain number is taken
    // as an OLE date number, and under any other format a text that reads only as a date falls
    // through to the last line.
    if (IsDateFormat(format)) {
        if (DateOf(argv[0], number))
            return ResultText(ctx, FormatDate(number, format));
    } else if (NumberOf(argv[0], number)) {
        return ResultText(ctx, FormatNumber(number, format));
    }
    // A value that is neither a number nor a date comes out as its text, as Jet gives it.
    ResultText(ctx, ValueText(argv[0]));
}

// Part is fixed at registration: 0 gives the year, 1 the month and any other value the day. One
// body thus serves three SQL functions with the same handling of Null and errors.
template <int Part> void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    double date = 0;
    COleDateTime::Parts p{};
    if (!DateOf(argv[0], date) || !COleDateTime(date).GetParts(p))
        return sqlite3_result_error(ctx, kTypeMismatch, -1);
    sqlite3_result_int(ctx, Part == 0 ? p.year : Part == 1 ? p.month : p.day);
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(ctx, argv[1]);
    // Without a second argument a Null becomes empty text. SQLITE_STATIC avoids a copy, as the
    // literal outlives the call.
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string out;
    // Null adds nothing to the text, but the result is Null when no argument had a value: 'a',
    // Null, 5 gives "a5", while Null, Null gives Null. A call without arguments gives Null too.
    bool allNull = true;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            out += std::to_string(sqlite3_value_int64(argv[i]));
            allNull = false;
            break;
        case SQLITE_FLOAT:
            // NumberText is used so that a fraction reads as Jet writes it, not as SQLite would
            // convert it.
            out += NumberText(sqlite3_value_double(argv[i]));
            allNull = false;
            break;
        default:
            out += ValueText(argv[i]);
            allNull = false;
            break;
        }
    }
    if (allNull)
        return sqlite3_result_null(ctx);
    ResultText(ctx, out);
}

// A pattern compiled once per statement.
struct PatternItem {
    enum Kind { AnyRun, AnyOne, Digit, Literal, Class } kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    // Inclusive ranges with both ends case-folded; a single character is a range with equal ends.
    // The list is empty for "[!]", which therefore matches any one character.
    std::vector<std::pair<char32_t, char32_t>> ranges;
};

struct CompiledPattern {
    std::vector<PatternItem> items;
    // "*text*" with ASCII text only: matched as a search for the lower-case bytes, while the
    // text searched is ASCII too (a non-ASCII letter may fold to an ASCII one).
    bool asciiContains = false;
    std::string needle;
};

std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
    while (i < text.size())
        out.push_back(NextCodePoint(s, text.size(), i));
    return out;
}

CompiledPattern CompilePattern(const std::string& pattern, char32_t escape) {
    const std::vector<char32_t> p = Decode(pattern);
    CompiledPattern compiled;
    std::vector<PatternItem>& items = compiled.items;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        PatternItem item;
        // The escape is tested before the wildcards, so with '!' as escape "50!%" ends in a
        // literal percent sign. An escape at the very end has nothing to protect and is read by
        // the branches below. Inside brackets the escape has no effect.
        if (escape != 0 && c == escape && i + 1 < p.size()) {
            item.ch = FoldCase(p[++i]);
        } else if (c == '*' || c == '%') {
            item.kind = PatternItem::AnyRun;
        } else if (c == '?' || c == '_') {
            item.kind = PatternItem::AnyOne;
        } else if (c == '#') {
            item.kind = PatternItem::Digit;
        } else if (c == '[') {
            size_t j = i + 1;
            item.kind = PatternItem::Class;
            if (j < p.size() && p[j] == '!') {
                item.negated = true;
                ++j;
            }
            const size_t first = j;
            // The first ']' closes the class, so it cannot be a member; wildcards between the
            // brackets are ordinary characters.
            while (j < p.size() && p[j] != ']')
                ++j;
            if (j >= p.size())
                throw std::invalid_argument("Invalid pattern string");
            if (j == first && !item.negated) {
                i = j; // "[]" stands for nothing
                continue;
            }
            for (size_t k = first; k < j; ++k) {
                // A hyphen makes a range only with a character on both sides before the ']'.
                // "[a-cx]" gives a..c and x..x, while "[a-]" gives a and the hyphen itself. Adding
                // 2 here and 1 in the loop header steps over all three characters.
                if (k + 2 < j && p[k + 1] == '-') {
                    item.ranges.emplace_back(FoldCase(p[k]), FoldCase(p[k + 2]));
                    k += 2;
                } else {
                    item.ranges.emplace_back(FoldCase(p[k]), FoldCase(p[k]));
                }
            }
            i = j;
        } else {
            item.ch = FoldCase(c);
        }
        items.push_back(std::move(item));
    }
    // At least two items are required so that a lone "*" does not count as both the first and the
    // last one. "*Abc*" gives the needle "abc", and "**" an empty needle.
    if (items.size() >= 2 && items.front().kind == PatternItem::AnyRun &&
        items.back().kind == PatternItem::AnyRun) {
        compiled.asciiContains = true;
        for (size_t i = 1; i + 1 < items.size(); ++i) {
            if (items[i].kind != PatternItem::Literal || items[i].ch >= 0x80) {
                // The needle may be partly filled at this point; it is read only while the flag is
                // set.
                compiled.asciiContains = false;
                break;
            }
            compiled.needle += static_cast<char>(items[i].ch);
        }
    }
    return compiled;
}

bool MatchesOne(const PatternItem& item, char32_t c) {
    switch (item.kind) {
    case PatternItem::AnyOne:
        return true;
    case PatternItem::Digit:
        return c >= '0' && c <= '9';
    case PatternItem::Literal:
        // The item's character was folded when compiled, so only the text's character is folded
        // here.
        return FoldCase(c) == item.ch;
    case PatternItem::Class: {
        const char32_t f = FoldCase(c);
        bool in = false;
        for (const auto& r : item.ranges)
            if (f >= r.first && f <= r.second)
                in = true;
        return in != item.negated;
    }
    default:
        return false;
    }
}

// The classic wildcard walk over the UTF-8 text: remember the last '*' and retry from one
// character further.
bool MatchItems(const std::vector<PatternItem>& items, const unsigned char* s, size_t n) {
    // p counts items and t counts bytes of the text. starP is the last star passed, and starT is
    // where the run it swallows currently ends.
    size_t p = 0, t = 0, starP = std::string::npos, starT = 0;
    while (t < n) {
        if (p < items.size() && items[p].kind == PatternItem::AnyRun) {
            starP = p++;
            starT = t;
            continue;
        }
        size_t next = t;
        const char32_t c = NextCodePoint(s, n, next);
        if (p < items.size() && MatchesOne(items[p], c)) {
            ++p;
            t = next;
        } else if (starP != std::string::npos) {
            // The last star takes one whole character more and the items after it start again. For
            // "*ab" on "aab" the first try fails at the second 'a', starT moves to 1, and the
            // retry matches. Earlier stars need no retry, since the last one can absorb any
            // further text.
            p = starP + 1;
            NextCodePoint(s, n, starT);
            t = starT;
        } else {
            return false;
        }
    }
    // With the text used up, only stars may remain, as they also match nothing: "a*" matches "a".
    while (p < items.size() && items[p].kind == PatternItem::AnyRun)
        ++p;
    return p == items.size();
}

unsigned char LowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// The ASCII search of a "*text*" pattern: 1 found, 0 not found, -1 when a non-ASCII character
// comes before any match (then the general walk decides, since such a letter may fold to ASCII).
int ContainsAsciiNoCase(const unsigned char* s, size_t n, const std::string& needle) {
    const size_t m = needle.size();
    const auto* w = reinterpret_cast<const unsigned char*>(needle.data());
    // Must come before the loop, which reads the needle's first byte.
    if (m == 0)
        return 1;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] >= 0x80)
            return -1;
        // Where the needle no longer fits, the scan still goes on, because a non-ASCII byte in the
        // rest has to turn the answer into -1. The length test also keeps the inner loop within
        // the text.
        if (LowerAscii(s[i]) != w[0] || i + m > n)
            continue;
        size_t k = 1;
        while (k < m && s[i + k] < 0x80 && LowerAscii(s[i + k]) == w[k])
            ++k;
        if (k == m)
            return 1;
    }
    return 0;
}

bool Match(const CompiledPattern& pattern, const unsigned char* s, size_t n) {
    // An undecided search (-1) falls through to the full walk, which works from the same compiled
    // items, stars included.
    if (pattern.asciiContains)
        if (const int found = ContainsAsciiNoCase(s, n, pattern.needle); found >= 0)
            return found == 1;
    return MatchItems(pattern.items, s, n);
}

// The compiled forms of the last few pattern texts this thread matched with. A statement's LIKE
// keeps its pattern for every row; SQLite's per-call auxiliary data would hold it too, but each
// lookup there walks the entries of every call of the statement, which made a search over
// seventy columns pay seventy steps for each column of each row.
class PatternCache {
public:
    // The escape belongs to the key because the same text compiles differently under another one.
    // Slots not yet filled have no pattern and are passed over. The pointer stays valid until Add
    // reuses its slot.
    const CompiledPattern* Find(const unsigned char* text, size_t length, char32_t escape) const {
        for (const Entry& entry : m_entries)
            if (entry.pattern && entry.escape == escape && entry.text.size() == length &&
                std::memcmp(entry.text.data(), text, length) == 0)
                return entry.pattern.get();
        return nullptr;
    }
    // Compiles and keeps the pattern in place of the oldest one; throws on an invalid pattern.
    const CompiledPattern& Add(const unsigned char* text, size_t length, char32_t escape) {
        std::string pattern(reinterpret_cast<const char*>(text), length);
        // Compiled before any slot is touched, so an invalid pattern that throws leaves the cache
        // as it was.
        auto compiled = std::make_unique<CompiledPattern>(CompilePattern(pattern, escape));
        Entry& entry = m_entries[m_next];
        // Slots are reused in turn, the ninth pattern replacing the first; a hit in Find does not
        // extend a pattern's stay.
        m_next = (m_next + 1) % m_entries.size();
        entry = {std::move(pattern), escape, std::move(compiled)};
        return *entry.pattern;
    }

private:
    struct Entry {
        std::string text;
        char32_t escape = 0;
        std::unique_ptr<CompiledPattern> pattern;
    };
    std::array<Entry, 8> m_entries;
    size_t m_next = 0;
};

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite passes the operands of LIKE in reverse: argv[0] is the pattern and argv[1] the text
    // searched.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc > 2) {
        const std::vector<char32_t> e = Decode(ValueText(argv[2]));
        // Counted in code points, so a multi-byte character is accepted; an empty or Null escape
        // is an error.
        if (e.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = e[0];
    }
    // Both texts are read where SQLite keeps them, without a copy: this runs for every row and column.
    const unsigned char* pattern = sqlite3_value_text(argv[0]);
    const size_t patternLength = static_cast<size_t>(sqlite3_value_bytes(argv[0]));
    const unsigned char* text = sqlite3_value_text(argv[1]);
    const size_t length = static_cast<size_t>(sqlite3_value_bytes(argv[1]));
    if (!pattern || !text)
        return sqlite3_result_null(ctx);
    // One cache per thread needs no lock, and no other thread can replace the compiled pattern
    // while it is being matched.
    thread_local PatternCache cache;
    const CompiledPattern* compiled = cache.Find(pattern, patternLength, escape);
    if (!compiled) {
        // The exception is turned into an SQL error here because it must not pass through SQLite's
        // C code.
        try {
            compiled = &cache.Add(pattern, patternLength, escape);
        } catch (const std::invalid_argument&) {
            return sqlite3_result_error(ctx, "Invalid pattern string", -1);
        }
    }
    sqlite3_result_int(ctx, Match(*compiled, text, length) ? 1 : 0);
}

struct FunctionDef {
    const char* name;
    // The argument count SQLite matches a call against; -1 accepts any number.
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    bool deterministic;
};

} // namespace

bool JetLike(const std::string& pattern, const std::string& text, char32_t escape) {
    // An invalid pattern's exception goes on to the caller here, unlike in the SQL function.
    return Match(CompilePattern(pattern, escape), reinterpret_cast<const unsigned char*>(text.data()),
                 text.size());
}

void InstallJetFunctions(sqlite3* db) {
    // SQLite tells functions apart by name and argument count, so each optional argument needs a
    // row of its own. The "like" rows replace the built-in function behind the LIKE operator, with
    // three arguments when ESCAPE is given.
    static const FunctionDef defs[] = {
        {"Str", 1, Str, true},
        {"Val", 1, Val, true},
        {"Format", 1, Format, false},
        {"Format", 2, Format, false},
        {"Year", 1, DatePart<0>, true},
        {"Month", 1, DatePart<1>, true},
        {"Day", 1, DatePart<2>, true},
        {"Nz", 1, Nz, true},
        {"Nz", 2, Nz, true},
        {kConcatFunction, -1, Concat, true},
        {"like", 2, Like, true},
        {"like", 3, Like, true},
    };
    for (const FunctionDef& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args,
                                   SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr, d.fn,
                                   nullptr, nullptr, nullptr);
}

} // namespace jet
