/*
 * Rewrites a Jet SELECT, INSERT, UPDATE or DELETE into SQL for SQLite by editing single tokens
 * instead of building a syntax tree. The constructor splits the text, lists the positions of the
 * significant tokens and gives each token an output slot. The passes then read the original tokens
 * and change only the slots or the text put before and after them, and Join strings it all
 * together, so untouched parts keep their exact spelling. The tables must be collected before the
 * pass for quoted dates, which looks up column types in them. Dates end up as plain OLE day
 * numbers, through helpers that can also be called on their own.
 */
#include "platform/jet/JetTranslator.h"

#include "platform/jet/JetCatalog.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetTokenizer.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleDateTime.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

namespace jet {

namespace {

// BETWEEN and IN are not covered here; QuotedDates has separate branches for them.
bool IsComparison(const Token& t) {
    if (t.kind != Token::Punct)
        return false;
    static const char* const ops[] = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    for (const char* op : ops)
        if (t.text == op)
            return true;
    return false;
}

bool IsOneOf(const Token& t, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (t.IsWord(w))
            return true;
    return false;
}

// Words that end a table reference, so they are never taken for an alias.
bool IsClauseWord(const Token& t) {
    // Without this list "FROM t WHERE" would make WHERE the alias of t. Only bare words match, so
    // a table written as [Order] is still accepted as a name.
    return IsOneOf(t, {"WHERE",   "LEFT",   "RIGHT",     "INNER",  "OUTER",   "FULL",      "CROSS", "JOIN",
                       "ON",      "GROUP",  "ORDER",     "HAVING", "SET",     "VALUES",    "UNION", "LIMIT",
                       "NATURAL", "USING",  "SELECT",    "AS",     "INTO",    "FROM",      "AND",   "OR",
                       "NOT",     "EXCEPT", "INTERSECT", "WINDOW", "DEFAULT", "RETURNING", "IN"});
}

// Words that end an operand of '&': Jet's '&' binds tighter than comparisons and looser than
// arithmetic.
bool IsOperandBoundaryWord(const Token& t) {
    return IsOneOf(t, {"AND",       "OR",     "NOT",   "SELECT", "FROM",  "WHERE",   "SET",
                       "ON",        "WHEN",   "THEN",  "ELSE",   "END",   "CASE",    "AS",
                       "BY",        "HAVING", "LIKE",  "IS",     "IN",    "BETWEEN", "VALUES",
                       "DISTINCT",  "ESCAPE", "GLOB",  "ORDER",  "GROUP", "LIMIT",   "UNION",
                       "ALL",       "JOIN",   "LEFT",  "RIGHT",  "INNER", "ASC",     "DESC",
                       "RETURNING", "EXISTS", "MATCH", "REGEXP", "INTO",  "OFFSET"});
}

// A table named in the statement, without quotes or schema prefix; alias is empty when none is
// given.
struct TableRef {
    std::string name;
    std::string alias;
};

int TwoDigitYear(int y) {
    // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930.
    return y < 30 ? 2000 + y : 1900 + y;
}

// Reads "h:mm[:ss] [AM|PM]" from `s` at `i`.
bool ReadTime(const std::string& s, size_t& i, int& h, int& m, int& sec) {
    // Reads a run of digits at i and moves i past it; false means there was no digit. Ranges are
    // not checked here, as ParseUsDate gives up when SetDateTime refuses the values.
    auto number = [&](int& v) {
        size_t start = i;
        v = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            v = v * 10 + (s[i++] - '0');
        return i > start;
    };
    sec = 0;
    if (!number(h) || i >= s.size() || s[i] != ':')
        return false;
    ++i;
    if (!number(m))
        return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!number(sec))
            return false;
    }
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size()) {
        // 12 AM becomes hour 0, 12 PM stays 12 and 3 PM becomes 15. With any other rest i stays
        // where it is, and the caller's end-of-text test then refuses the text.
        const std::string rest = UpperAscii(s.substr(i));
        if (rest == "AM" || rest == "A") {
            if (h == 12)
                h = 0;
            i = s.size();
        } else if (rest == "PM" || rest == "P") {
            if (h < 12)
                h += 12;
            i = s.size();
        }
    }
    return true;
}

// m/d/yyyy and yyyy-mm-dd, each with an optional time; a time alone is a time on day 0.
bool ParseUsDate(const std::string& text, double& oleDate) {
    std::string s = text;
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    size_t i = 0;
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    char separator = 0;
    // Reads up to three numbers joined by one kind of separator, and keeps their digit counts
    // because these decide where the year stands. For "12:30" the loop stops after one number, and
    // the text is read again from the start as a time.
    while (count < 3) {
        const size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            parts[count] = parts[count] * 10 + (s[i++] - '0');
        digits[count] = static_cast<int>(i - start);
        if (digits[count] == 0)
            break;
        ++count;
        if (count == 3 || i >= s.size() || (s[i] != '/' && s[i] != '-'))
            break;
        if (separator && s[i] != separator)
            return false;
        separator = s[i++];
    }
    int year, month, day, h = 0, m = 0, sec = 0;
    if (count == 3 && separator) {
        // Four leading digits mean year first, so 2024-01-05 is January 5. Otherwise the month
        // comes first: 3/4/24 is March 4, 2024.
        if (digits[0] == 4) {
            year = parts[0];
            month = parts[1];
            day = parts[2];
        } else {
            month = parts[0];
            day = parts[1];
            year = digits[2] <= 2 ? TwoDigitYear(parts[2]) : parts[2];
        }
        while (i < s.size() && (s[i] == ' ' || s[i] == 'T'))
            ++i;
        if (i < s.size() && !ReadTime(s, i, h, m, sec))
            return false;
    } else {
        i = 0;
        if (!ReadTime(s, i, h, m, sec))
            return false;
        // December 30, 1899 is day 0 of OLE dates, so a time alone gives just the fraction: 12:00
        // is 0.5.
        year = 1899;
        month = 12;
        day = 30;
    }
    // Text left over after the date and time makes the whole literal fail instead of being
    // dropped.
    if (i != s.size())
        return false;
    COleDateTime value;
    if (value.SetDateTime(year, month, day, h, m, sec) != 0)
        return false;
    oleDate = value.m_dt;
    return true;
}

// Translates one statement; make an object for each and call Run once, since the prefixes and
// suffixes are appended to. Unless a method goes through all_ directly, its indexes k, j, s and e
// count significant tokens, so blanks and comments between them don't matter.
class Translator {
public:
    // all_, out_, prefix_ and suffix_ share one index; sig_ maps the n-th significant token to it.
    Translator(sqlite3* db, const std::string& sql) : db_(db), all_(Tokenize(sql)) {
        for (size_t i = 0; i < all_.size(); ++i)
            if (all_[i].IsSignificant())
                sig_.push_back(i);
        out_.resize(all_.size());
        for (size_t i = 0; i < all_.size(); ++i)
            out_[i] = all_[i].text;
        prefix_.resize(all_.size());
        suffix_.resize(all_.size());
    }

    std::string Run() {
        // Only Jet's four statements speak the dialect; PRAGMA, WITH, BEGIN and the like are
        // SQLite's own.
        if (sig_.empty() || !IsOneOf(S(0), {"SELECT", "INSERT", "UPDATE", "DELETE"}))
            return Join();
        // Each pass looks at the original tokens through S, so what one pass writes is not seen by
        // the next. CollectTables has to precede QuotedDates, which does nothing while the table
        // list is empty.
        CollectTables();
        DeleteStar();
        Literals();
        Concatenation();
        QuotedDates();
        return Join();
    }

private:
    size_t Count() const { return sig_.size(); }
    const Token& S(size_t k) const { return all_[sig_[k]]; }
    bool Has(size_t k) const { return k < sig_.size(); }
    // Changes the output only; S(k) goes on returning the original token.
    void Set(size_t k, const std::string& text) { out_[sig_[k]] = text; }

    std::string Join() const {
        std::string s;
        for (size_t i = 0; i < all_.size(); ++i)
            s += prefix_[i] + out_[i] + suffix_[i];
        return s;
    }

    // Gathers the tables after FROM, JOIN, UPDATE and INTO in text order, those of subqueries
    // included, into one list without scopes. "FROM a AS x, b" gives a with alias x, then b
    // without one.
    void CollectTables() {
        for (size_t k = 0; k < Count(); ++k) {
            const Token& t = S(k);
            const bool from = t.IsWord("FROM");
            if (!(from || t.IsWord("JOIN") || t.IsWord("UPDATE") || t.IsWord("INTO")))
                continue;
            size_t j = k + 1;
            while (Has(j)) {
                // Skips the parentheses around nested joins. In "FROM (SELECT" the word SELECT
                // then ends the search, and the outer loop finds the inner FROM later.
                while (Has(j) && S(j).IsPunct("("))
                    ++j;
                if (!Has(j) || !S(j).IsName() || (S(j).kind == Token::Word && IsClauseWord(S(j))))
                    break;
                TableRef ref;
                ref.name = S(j).NameText();
                // In "main.t" the name after the dot is the table; the schema is dropped.
                if (Has(j + 2) && S(j + 1).IsPunct(".") && S(j + 2).IsName()) {
                    ref.name = S(j + 2).NameText();
                    j += 2;
                }
                ++j;
                if (Has(j + 1) && S(j).IsWord("AS") && S(j + 1).IsName()) {
                    ref.alias = S(j + 1).NameText();
                    j += 2;
                } else if (Has(j) && S(j).IsName() && !(S(j).kind == Token::Word && IsClauseWord(S(j)))) {
                    ref.alias = S(j).NameText();
                    ++j;
                }
                tables_.push_back(ref);
                // Only FROM takes a comma list. After UPDATE, INTO or JOIN a comma belongs to
                // something else.
                if (from && Has(j) && S(j).IsPunct(",")) {
                    ++j;
                    continue;
                }
                break;
            }
        }
    }

    // Jet's "DELETE * FROM t" and "DELETE t.* FROM t" name what SQLite leaves out.
    void DeleteStar() {
        if (!S(0).IsWord("DELETE"))
            return;
        // Index of the last token to remove; 0 means there is nothing to remove, because token 0
        // is DELETE itself.
        size_t last = 0;
        if (Has(2) && S(1).IsPunct("*") && S(2).IsWord("FROM"))
            last = 1;
        else if (Has(4) && S(1).IsName() && S(2).IsPunct(".") && S(3).IsPunct("*") && S(4).IsWord("FROM"))
            last = 3;
        for (size_t k = 1; k <= last; ++k) {
            Set(k, "");
            // The blank after a removed token goes too, so "DELETE * FROM t" becomes "DELETE FROM
            // t" with a single space.
            if (sig_[k] + 1 < all_.size() && all_[sig_[k] + 1].kind == Token::Space)
                out_[sig_[k] + 1] = "";
        }
    }

    void Literals() {
        for (size_t k = 0; k < Count(); ++k) {
            const Token& t = S(k);
            if (t.kind == Token::DateLiteral) {
                double date = 0;
                // The tokenizer yields a DateLiteral only with both '#' present, so cutting one
                // character at each end leaves the date. #1/2/2024# becomes 45293.
                if (!ParseDateLiteral(t.text.substr(1, t.text.size() - 2), date))
                    throw Error(kErrSyntax, "Syntax error in date in query expression '" +
                                                wxString::FromUTF8(t.text) + "'.");
                Set(k, DateNumberSql(date));
            } else if (t.kind == Token::Word && IsOneOf(t, {"TRUE", "FALSE", "YES", "NO"})) {
                // Next to a dot, before "(" or after AS the word is a name and stays: t.Yes,
                // No(x), AS No. Elsewhere "Done = Yes" becomes "Done = -1", Jet's value for true.
                const bool qualified =
                    (k > 0 && S(k - 1).IsPunct(".")) || (Has(k + 1) && S(k + 1).IsPunct(".")) ||
                    (Has(k + 1) && S(k + 1).IsPunct("(")) || (k > 0 && S(k - 1).IsWord("AS"));
                if (!qualified)
                    Set(k, (t.IsWord("TRUE") || t.IsWord("YES")) ? "-1" : "0");
            }
        }
    }

    // Arithmetic operators are no boundary, so in "a + 1 & b" the left operand is all of "a + 1".
    // Parentheses are left to the two callers, which must match them up.
    bool IsOperandBoundary(size_t k) const {
        const Token& t = S(k);
        if (t.kind == Token::Word)
            return IsOperandBoundaryWord(t);
        if (t.kind == Token::Punct)
            return IsComparison(t) || t.text == "," || t.text == ";" || t.text == "&";
        return false;
    }

    // Walks left from the '&' and returns the first token of its operand, or amp itself if there
    // is none.
    size_t OperandStart(size_t amp) const {
        size_t k = amp;
        while (k > 0) {
            const size_t prev = k - 1;
            if (S(prev).IsPunct(")")) {
                // A closing parenthesis is jumped to its partner in one go, so commas and words
                // inside it end nothing. The walk then continues to the left, which takes in the
                // function name in "Trim(a) & b".
                int depth = 0;
                size_t j = prev;
                for (;; --j) {
                    if (S(j).IsPunct(")"))
                        ++depth;
                    else if (S(j).IsPunct("(") && --depth == 0)
                        break;
                    if (j == 0)
                        break;
                }
                k = j;
                continue;
            }
            if (S(prev).IsPunct("(") || IsOperandBoundary(prev))
                break;
            k = prev;
        }
        return k;
    }

    // The mirror of OperandStart: returns the last token of the operand to the right, or amp
    // itself when a boundary or the end follows at once.
    size_t OperandEnd(size_t amp) const {
        size_t k = amp + 1;
        while (Has(k)) {
            if (S(k).IsPunct("(")) {
                int depth = 0;
                while (Has(k)) {
                    if (S(k).IsPunct("("))
                        ++depth;
                    else if (S(k).IsPunct(")") && --depth == 0)
                        break;
                    ++k;
                }
                ++k;
                continue;
            }
            if (S(k).IsPunct(")") || IsOperandBoundary(k))
                break;
            ++k;
        }
        return k - 1;
    }

    // "a & b & c" becomes one call of the concatenation function with the operands as arguments.
    void Concatenation() {
        for (size_t k = 0; k < Count(); ++k) {
            if (!S(k).IsPunct("&"))
                continue;
            const size_t start = OperandStart(k);
            size_t amp = k, end = k;
            for (;;) {
                // Each '&' of the chain turns into an argument comma. An '&' directly after the
                // operand extends the chain, so "a & b & c" ends as one call with three arguments.
                Set(amp, ",");
                end = OperandEnd(amp);
                if (Has(end + 1) && S(end + 1).IsPunct("&"))
                    amp = end + 1;
                else
                    break;
            }
            // A missing first or last operand, as in "& b" or "a &", leaves the index on the '&'
            // itself and is reported as a syntax error.
            if (start == k || end == amp)
                throw SyntaxError(kErrSyntax, "&");
            prefix_[sig_[start]] += std::string(kConcatFunction) + "(";
            suffix_[sig_[end]] += ")";
            k = end;
        }
    }

    // The types of a table's columns by upper-case name, read once per statement.
    const std::map<std::string, FieldType>& TypesOf(const std::string& table) {
        // The upper-case key lets T and t share one entry. The returned reference stays valid when
        // other tables are added later, because a std::map does not move its entries.
        auto it = types_.find(UpperAscii(table));
        if (it == types_.end()) {
            std::map<std::string, FieldType> types;
            for (const ColumnInfo& c : TableColumns(db_, wxString::FromUTF8(table)))
                types.emplace(UpperAscii(c.name.utf8_string()), c.type);
            it = types_.emplace(UpperAscii(table), std::move(types)).first;
        }
        return it->second;
    }

    bool IsDateColumn(const std::string& qualifier, const std::string& name) {
        const std::string key = UpperAscii(name);
        // The first table in text order that has the column decides, even if its type is not Date.
        // A qualifier may be the table's name or its alias, and tables that match neither are
        // passed over.
        for (const TableRef& ref : tables_) {
            if (!qualifier.empty() && !EqualsNoCaseAscii(qualifier, ref.name) &&
                !EqualsNoCaseAscii(qualifier, ref.alias))
                continue;
            const auto& types = TypesOf(ref.name);
            const auto found = types.find(key);
            if (found != types.end())
                return found->second == FieldType::Date;
        }
        return false;
    }

    // A column reference that ends at significant token e.
    bool DateColumnEndingAt(size_t e) {
        if (!S(e).IsName())
            return false;
        // For "t.col" e is the index of col, so the dot and the qualifier are looked for at e - 1
        // and e - 2. The caller makes sure that e is a valid index.
        const std::string qualifier =
            (e >= 2 && S(e - 1).IsPunct(".") && S(e - 2).IsName()) ? S(e - 2).NameText() : "";
        return IsDateColumn(qualifier, S(e).NameText());
    }

    // A column reference that starts at significant token s.
    bool DateColumnStartingAt(size_t s) {
        if (!Has(s) || !S(s).IsName())
            return false;
        if (Has(s + 2) && S(s + 1).IsPunct(".") && S(s + 2).IsName()) {
            if (Has(s + 3) && S(s + 3).IsPunct("("))
                return false;
            return IsDateColumn(S(s).NameText(), S(s + 2).NameText());
        }
        // A name before "(" is a function call, so in "'x' = Date()" Date is not looked up as a
        // column.
        if (Has(s + 1) && (S(s + 1).IsPunct("(") || S(s + 1).IsPunct(".")))
            return false;
        return IsDateColumn("", S(s).NameText());
    }

    // Replaces the text literal at k by the date number it stands for; '' assigned means Null.
    void ConvertDateText(size_t k, bool assignment) {
        const std::string value = S(k).StringValue();
        const wxString text = wxString::FromUTF8(value).Strip(wxString::both);
        // An empty or blank text becomes NULL in an assignment; in a comparison it stays as
        // written.
        if (text.empty()) {
            if (assignment)
                Set(k, "NULL");
            return;
        }
        double number = 0;
        // A text that already reads as a number, such as '45293', is left as it is.
        if (ole::ParseInvariant(text, number))
            return;
        COleDateTime date;
        // Quoted text goes straight to ParseDateTime, without the month-first reading that #...#
        // literals get. Text it cannot read ends the whole translation with a type mismatch.
        if (!date.ParseDateTime(text))
            throw TypeMismatchError();
        Set(k, DateNumberSql(date.m_dt));
    }

    void QuotedDates() {
        bool anyString = false;
        for (size_t k = 0; k < Count(); ++k)
            anyString = anyString || S(k).kind == Token::String;
        // Without a string or a table there is nothing to convert, and the catalog need not be
        // read.
        if (!anyString || tables_.empty())
            return;
        // The SET clause of an UPDATE: there "col = 'text'" is an assignment.
        size_t setStart = Count(), setEnd = Count();
        // Only words outside parentheses count, so a WHERE in a subquery within SET does not end
        // the clause. Without a WHERE the clause runs to the end of the statement.
        if (S(0).IsWord("UPDATE")) {
            int depth = 0;
            for (size_t k = 0; k < Count(); ++k) {
                if (S(k).IsPunct("("))
                    ++depth;
                else if (S(k).IsPunct(")"))
                    --depth;
                else if (depth == 0 && S(k).IsWord("SET") && setStart == Count())
                    setStart = k;
                else if (depth == 0 && S(k).IsWord("WHERE") && setStart != Count()) {
                    setEnd = k;
                    break;
                }
            }
        }
        for (size_t k = 0; k < Count(); ++k) {
            if (S(k).kind != Token::String)
                continue;
            // For anything but an UPDATE setStart is still Count(), so this is false.
            const bool inSet = k > setStart && k < setEnd;
            // The branches cover col = 'x', 'x' = col, both bounds of BETWEEN, and IN lists. In an
            // UPDATE, "SET d = ''" gives NULL for a date column d, while "WHERE d = ''" is kept.
            if (k >= 2 && IsComparison(S(k - 1)) && DateColumnEndingAt(k - 2))
                ConvertDateText(k, inSet && S(k - 1).IsPunct("="));
            else if (Has(k + 2) && IsComparison(S(k + 1)) && DateColumnStartingAt(k + 2))
                ConvertDateText(k, false);
            else if (k >= 2 && S(k - 1).IsWord("BETWEEN")) {
                // Steps over NOT to reach the column in "d NOT BETWEEN 'a' AND 'b'".
                const size_t e = S(k - 2).IsWord("NOT") && k >= 3 ? k - 3 : k - 2;
                if (DateColumnEndingAt(e))
                    ConvertDateText(k, false);
            } else if (k >= 4 && S(k - 1).IsWord("AND") && S(k - 3).IsWord("BETWEEN")) {
                // For the upper bound the lower one is taken to be a single token: in "d BETWEEN
                // 'a' AND 'b'" k is 4 and the column is at k - 4 = 0.
                const size_t e = S(k - 4).IsWord("NOT") && k >= 5 ? k - 5 : k - 4;
                if (DateColumnEndingAt(e))
                    ConvertDateText(k, false);
            } else if (InDateList(k)) {
                ConvertDateText(k, false);
            }
        }
        if (S(0).IsWord("INSERT"))
            InsertValues();
    }

    // A text in a list of values after "col IN (".
    bool InDateList(size_t k) {
        // Walks back over strings, numbers and commas to the first value of the list. In "d IN
        // ('a', 'b')" k = 5 leads to j = 3, with "(" at 2, IN at 1 and the column at 0.
        size_t j = k;
        while (j > 0 &&
               (S(j - 1).kind == Token::String || S(j - 1).kind == Token::Number || S(j - 1).IsPunct(",")))
            --j;
        if (j < 3 || !S(j - 1).IsPunct("(") || !S(j - 2).IsWord("IN"))
            return false;
        const size_t e = S(j - 3).IsWord("NOT") && j >= 4 ? j - 4 : j - 3;
        return DateColumnEndingAt(e);
    }

    // Matches the values of an INSERT to columns by position. The names come from the column list
    // or, without one, from the catalog in the order TableColumns returns them.
    void InsertValues() {
        size_t k = 0;
        while (Has(k) && !S(k).IsWord("INTO"))
            ++k;
        if (!Has(k + 1) || !S(k + 1).IsName())
            return;
        std::string table = S(k + 1).NameText();
        k += 2;
        if (Has(k + 1) && S(k).IsPunct(".") && S(k + 1).IsName()) {
            table = S(k + 1).NameText();
            k += 2;
        }
        std::vector<std::string> names;
        if (Has(k) && S(k).IsPunct("(")) {
            for (++k; Has(k) && !S(k).IsPunct(")"); ++k)
                if (S(k).IsName())
                    names.push_back(S(k).NameText());
            ++k;
        } else {
            for (const ColumnInfo& c : TableColumns(db_, wxString::FromUTF8(table)))
                names.push_back(c.name.utf8_string());
        }
        // An INSERT fed by a SELECT has no rows of values and ends here.
        if (!Has(k) || !S(k).IsWord("VALUES"))
            return;
        std::vector<bool> isDate;
        const auto& types = TypesOf(table);
        for (const std::string& n : names) {
            const auto found = types.find(UpperAscii(n));
            // Runs parallel to names; a name the table does not have counts as no date.
            isDate.push_back(found != types.end() && found->second == FieldType::Date);
        }
        for (++k; Has(k) && S(k).IsPunct("(");) {
            // One row of values: split at the commas of its own level.
            size_t item = 0, itemStart = k + 1;
            // The row's own parenthesis brings depth to 1, so the comma inside f(2, 3) is at depth
            // 2 and does not split the row.
            int depth = 0;
            size_t j = k;
            for (; Has(j); ++j) {
                if (S(j).IsPunct("(")) {
                    ++depth;
                    continue;
                }
                const bool close = S(j).IsPunct(")") && depth == 1;
                if (S(j).IsPunct(")"))
                    --depth;
                if ((S(j).IsPunct(",") && depth == 1) || close) {
                    // Only a value that is one string token is converted; a longer expression
                    // stays as it is. The size test skips values beyond the known columns.
                    if (j == itemStart + 1 && S(itemStart).kind == Token::String && item < isDate.size() &&
                        isDate[item])
                        ConvertDateText(itemStart, true);
                    ++item;
                    itemStart = j + 1;
                }
                if (close)
                    break;
            }
            // Moves past the closing parenthesis; a comma there leads to the next row, anything
            // else ends the list.
            k = j + 1;
            if (Has(k) && S(k).IsPunct(","))
                ++k;
            else
                break;
        }
    }

    // Used for catalog lookups and not owned; it must stay open while the object is in use.
    sqlite3* db_;
    std::vector<Token> all_;
    std::vector<size_t> sig_;
    std::vector<std::string> out_, prefix_, suffix_;
    std::vector<TableRef> tables_;
    std::map<std::string, std::map<std::string, FieldType>> types_;
};

} // namespace

bool ParseDateLiteral(const std::string& text, double& oleDate) {
    // The fixed month-first reading goes first, so 3/4/2024 is March 4 before ParseDateTime gets a
    // say. ParseDateTime handles what that reading refuses. On failure oleDate is left unchanged.
    if (ParseUsDate(text, oleDate))
        return true;
    COleDateTime date;
    if (!date.ParseDateTime(wxString::FromUTF8(text)))
        return false;
    oleDate = date.m_dt;
    return true;
}

std::string DateNumberSql(double oleDate) {
    // Whole days are written as integers, so 45293 has no decimal point; the limit keeps the cast
    // within the range of long long. Other values get 17 significant digits, enough to read back
    // the same double: 45293.5 stays 45293.5.
    if (oleDate == std::trunc(oleDate) && std::fabs(oleDate) < 1e9)
        return std::to_string(static_cast<long long>(oleDate));
    return ole::FormatInvariant("%.17g", oleDate).utf8_string();
}

std::string TranslateDml(sqlite3* db, const std::string& sql) {
    // A new Translator for each call means column types are read afresh and not carried over to
    // the next statement. Errors for bad dates, type mismatches and incomplete '&' expressions
    // pass through to the caller.
    return Translator(db, sql).Run();
}

} // namespace jet
