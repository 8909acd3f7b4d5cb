/*
 * Takes SQL text apart by scanning characters, without a full grammar: quoted runs are jumped over
 * whole, parentheses are counted, and a keyword must stand as a whole word. SplitSelect notes
 * where each top-level clause begins, cuts the text between those points, then looks for an
 * aggregate in the cut column list and for the first table in the cut FROM text. JoinSelect goes
 * the other way, so parts can be changed and put together again. LiftWholeNumbers works on Jet
 * tokens instead of characters. No state is kept between calls.
 */
#include "platform/dao/DaoSqlParts.h"

#include "platform/jet/JetTokenizer.h"

#include <cctype>
#include <vector>

namespace dao {

namespace {

bool IsWordChar(char c) {
    // Bytes with the high bit set belong to UTF-8 letters beyond ASCII; counting them as word
    // characters keeps an unquoted name such as Größe in one piece.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80);
}

// Skips a quoted run starting at `i` (a quote, bracket or back-quote); answers the index after it.
size_t SkipQuoted(const std::string& s, size_t i) {
    const char open = s[i];
    const char close = open == '[' ? ']' : open;
    ++i;
    while (i < s.size()) {
        if (s[i] == close) {
            // A doubled quote stands for one quote inside the run, so 'it''s' is skipped as a
            // whole. A bracketed name ends at its first ].
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) { // doubled quote
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed quote runs to the end of the text, which also ends the caller's scan.
    return i;
}

// Upper-cases the text but not `word`, so callers must pass the word in capitals. An index at or
// past the end answers false.
bool MatchWord(const std::string& s, size_t i, const char* word) {
    size_t n = 0;
    while (word[n]) {
        if (i + n >= s.size() || std::toupper(static_cast<unsigned char>(s[i + n])) != word[n])
            return false;
        ++n;
    }
    // Both neighbours must be no word characters: FROM matches in "a FROM t" but not in "FROMAGE"
    // or "VALID_FROM".
    return (i == 0 || !IsWordChar(s[i - 1])) && (i + n >= s.size() || !IsWordChar(s[i + n]));
}

// Whether the words after `i` (blanks between) are "a b".
bool MatchTwoWords(const std::string& s, size_t i, const char* first, const char* second, size_t& end) {
    if (!MatchWord(s, i, first))
        return false;
    size_t j = i + std::char_traits<char>::length(first);
    while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j])))
        ++j;
    if (!MatchWord(s, j, second))
        return false;
    // `end` is set on a full match alone; it points just after the second word, however many
    // blanks lay between the two.
    end = j + std::char_traits<char>::length(second);
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// The values follow the order in which the clauses stand in a SELECT. SplitSelect compares them to
// refuse a keyword out of order and to find where a clause stops, so a new clause must go in at
// its place.
enum Clause { kSelect, kFrom, kWhere, kGroupBy, kHaving, kOrderBy, kLimit, kClauseCount };

// Words that can follow a table name without being its alias. FindBaseTable tests the word as
// written, so a quoted alias such as [Left] is still taken as an alias.
bool IsJoinWord(const std::string& lower) {
    static const char* const words[] = {"left",  "right", "inner",     "outer",  "cross", "join",  "natural",
                                        "full",  "on",    "using",     "where",  "group", "order", "having",
                                        "limit", "union", "intersect", "except", "window"};
    for (const char* w : words)
        if (lower == w)
            return true;
    return false;
}

// Reads one name (quoted or a word) at `i`; answers the text as written and moves `i` past it.
std::string ReadName(const std::string& s, size_t& i) {
    // Quotes stay on the answer, so it can go back into a statement unchanged. When no name starts
    // at `i`, the answer is empty and `i` stays where it was.
    const size_t start = i;
    if (i < s.size() && (s[i] == '[' || s[i] == '"' || s[i] == '`'))
        i = SkipQuoted(s, i);
    else
        while (i < s.size() && IsWordChar(s[i]))
            ++i;
    return s.substr(start, i - start);
}

void SkipBlanks(const std::string& s, size_t& i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
}

void FindBaseTable(SelectParts& parts) {
    const std::string& f = parts.from;
    size_t i = 0;
    SkipBlanks(f, i);
    // Nested joins may open with parentheses, as in "((A INNER JOIN B ON ...) ...", and the first
    // table stands behind them.
    while (i < f.size() && f[i] == '(') {
        ++i;
        SkipBlanks(f, i);
    }
    std::string name = ReadName(f, i);
    if (name.empty())
        return;
    if (i < f.size() && f[i] == '.') { // schema.table
        ++i;
        name = ReadName(f, i);
    }
    // The table name loses its quotes while the qualifier keeps them: "main.[Assets]" gives Assets
    // and [Assets], and "[Assets] AS a" then changes the qualifier to a.
    parts.baseTable = UnquoteName(name);
    parts.baseQualifier = name;
    SkipBlanks(f, i);
    size_t j = i;
    std::string word = ReadName(f, j);
    if (LowerAscii(UnquoteName(word)) == "as") {
        SkipBlanks(f, j);
        const std::string alias = ReadName(f, j);
        if (!alias.empty())
            parts.baseQualifier = alias;
    } else if (!word.empty() && !IsJoinWord(LowerAscii(word))) {
        // An alias without AS: "Assets a INNER JOIN ..." gives a, while in "Assets INNER JOIN ..."
        // the next word is a join word and the table's own name stays the qualifier.
        parts.baseQualifier = word;
    }
    if (parts.baseTable.empty() || parts.baseTable.front() == '(')
        parts.baseTable.clear();
}

// A name counts when an opening parenthesis follows it, so a column called Count or [Sum] does
// not. Depth is not tracked: an aggregate inside a nested SELECT counts too, and KeysetCapable
// then answers false.
bool HasAggregate(const std::string& list) {
    static const char* const names[] = {"COUNT",        "SUM",   "MIN",  "MAX",   "AVG", "TOTAL",
                                        "GROUP_CONCAT", "FIRST", "LAST", "STDEV", "VAR"};
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '[' || list[i] == '"' || list[i] == '`' || list[i] == '\'') {
            // SkipQuoted answers the index after the run; one less makes the loop's own step land
            // there.
            i = SkipQuoted(list, i) - 1;
            continue;
        }
        for (const char* name : names) {
            if (MatchWord(list, i, name)) {
                size_t j = i + std::char_traits<char>::length(name);
                SkipBlanks(list, j);
                if (j < list.size() && list[j] == '(')
                    return true;
            }
        }
    }
    return false;
}

} // namespace

std::string LowerAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Takes off one outer pair and leaves the letters' case alone, so a comparison without regard to
// case also needs LowerAscii.
std::string UnquoteName(const std::string& name) {
    std::string n = Trim(name);
    if (n.size() >= 2 && ((n.front() == '[' && n.back() == ']') || (n.front() == '"' && n.back() == '"') ||
                          (n.front() == '`' && n.back() == '`')))
        n = n.substr(1, n.size() - 2);
    return n;
}

std::string TrimStatement(const std::string& sql) {
    std::string s = Trim(sql);
    // Blanks and semicolons may alternate at the end. Left in place, they would become part of the
    // last clause and stand in the middle of a statement built from it.
    while (!s.empty() && (s.back() == ';' || std::isspace(static_cast<unsigned char>(s.back()))))
        s.pop_back();
    return s;
}

// Answers parts with ok false for a text that does not begin with SELECT, has no FROM or column
// list, or is a compound.
SelectParts SplitSelect(const std::string& sqlText) {
    SelectParts parts;
    const std::string s = TrimStatement(sqlText);
    if (!MatchWord(s, 0, "SELECT"))
        return parts;
    size_t starts[kClauseCount];
    size_t bodies[kClauseCount];
    // npos marks a clause that the statement does not have.
    for (int c = 0; c < kClauseCount; ++c)
        starts[c] = bodies[c] = std::string::npos;
    starts[kSelect] = 0;
    bodies[kSelect] = 6;
    int depth = 0;
    int last = kSelect;
    for (size_t i = 6; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '[' || c == '"' || c == '`' || c == '\'') {
            i = SkipQuoted(s, i) - 1;
            continue;
        }
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            --depth;
            continue;
        }
        // Looks for keywords at the start of a word outside parentheses, so the clauses of a
        // subquery stay inside the text of the clause around it.
        if (depth != 0 || !std::isalpha(static_cast<unsigned char>(c)) || (i > 0 && IsWordChar(s[i - 1])))
            continue;
        size_t end = 0;
        int clause = -1;
        if (MatchWord(s, i, "FROM")) {
            clause = kFrom;
            end = i + 4;
        } else if (MatchWord(s, i, "WHERE")) {
            clause = kWhere;
            end = i + 5;
        } else if (MatchTwoWords(s, i, "GROUP", "BY", end)) {
            clause = kGroupBy;
        } else if (MatchWord(s, i, "HAVING")) {
            clause = kHaving;
            end = i + 6;
        } else if (MatchTwoWords(s, i, "ORDER", "BY", end)) {
            clause = kOrderBy;
        } else if (MatchWord(s, i, "LIMIT")) {
            clause = kLimit;
            end = i + 5;
        } else if (MatchWord(s, i, "UNION") || MatchWord(s, i, "INTERSECT") || MatchWord(s, i, "EXCEPT")) {
            // Returns before any clause is cut: `compound` is set, ok stays false and the texts
            // stay empty.
            parts.compound = true;
            return parts;
        }
        // A clause keyword counts only once and in order (a FROM inside an expression such as
        // EXTRACT(x FROM y) sits inside parentheses and never reaches here).
        if (clause > last && starts[clause] == std::string::npos) {
            starts[clause] = i;
            bodies[clause] = end;
            last = clause;
            // Goes on right after the keyword, so the BY of a two-word clause is not looked at
            // again.
            i = end - 1;
        }
    }
    // A clause runs from after its keyword to the next clause present. In "SELECT a FROM t ORDER
    // BY b" the FROM body starts at 13 and ORDER at 16, so the cut is " t ", trimmed to "t".
    auto text = [&](int clause) {
        if (starts[clause] == std::string::npos)
            return std::string();
        size_t stop = s.size();
        for (int next = clause + 1; next < kClauseCount; ++next)
            if (starts[next] != std::string::npos) {
                stop = starts[next];
                break;
            }
        return Trim(s.substr(bodies[clause], stop - bodies[clause]));
    };
    parts.selectList = text(kSelect);
    if (MatchWord(parts.selectList, 0, "DISTINCT") || MatchWord(parts.selectList, 0, "DISTINCTROW")) {
        // DISTINCTROW is taken off the list but leaves `distinct` false, so it does not rule out a
        // keyset and JoinSelect does not write it again. 8 and 11 are the lengths of the two
        // words.
        parts.distinct = MatchWord(parts.selectList, 0, "DISTINCT");
        parts.selectList = Trim(parts.selectList.substr(parts.distinct ? 8 : 11));
    }
    parts.from = text(kFrom);
    parts.where = text(kWhere);
    parts.groupBy = text(kGroupBy);
    parts.having = text(kHaving);
    parts.orderBy = text(kOrderBy);
    parts.limit = text(kLimit);
    parts.aggregate = HasAggregate(parts.selectList);
    parts.ok = !parts.from.empty() && !parts.selectList.empty();
    if (parts.ok)
        FindBaseTable(parts);
    return parts;
}

// Writes the list and FROM even when they are empty, so `parts` needs both filled. The other
// clauses are left out when empty.
std::string JoinSelect(const SelectParts& parts) {
    std::string sql = "SELECT ";
    if (parts.distinct)
        sql += "DISTINCT ";
    sql += parts.selectList + " FROM " + parts.from;
    if (!parts.where.empty())
        sql += " WHERE " + parts.where;
    if (!parts.groupBy.empty())
        sql += " GROUP BY " + parts.groupBy;
    if (!parts.having.empty())
        sql += " HAVING " + parts.having;
    if (!parts.orderBy.empty())
        sql += " ORDER BY " + parts.orderBy;
    if (!parts.limit.empty())
        sql += " LIMIT " + parts.limit;
    return sql;
}

std::vector<std::string> SplitSelectList(const std::string& list) {
    std::vector<std::string> items;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '[' || c == '"' || c == '`' || c == '\'') {
            i = SkipQuoted(list, i) - 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // Commas inside a call do not split: "a, f(b, c)" gives "a" and "f(b, c)".
            --depth;
        } else if (c == ',' && depth == 0) {
            items.push_back(Trim(list.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The text after the last comma is added without a test, so an empty list gives one empty item
    // rather than none.
    items.push_back(Trim(list.substr(start)));
    return items;
}

bool IsStarItem(const std::string& item, std::string& qualifier) {
    qualifier.clear();
    if (item == "*")
        return true;
    // Three characters are the shortest qualified star, as in "a.*". The item must already be
    // trimmed, as SplitSelectList leaves it.
    if (item.size() < 3 || item.compare(item.size() - 2, 2, ".*") != 0)
        return false;
    // Only a name before the dot: "a * b.*" is no star item.
    size_t i = 0;
    const std::string name = ReadName(item, i);
    // The name must end exactly at the dot: in "[a].*" it ends at 3, which is 5 - 2. An item with
    // two qualifiers, such as "main.t.*", is refused here.
    if (name.empty() || i != item.size() - 2)
        return false;
    qualifier = name;
    return true;
}

std::string ExpandTableSource(const std::string& sqlText) {
    const std::string s = TrimStatement(sqlText);
    if (s.empty())
        return s;
    // Only names, blanks inside brackets and commas: a table list.
    size_t i = 0;
    bool sawName = false;
    while (i < s.size()) {
        SkipBlanks(s, i);
        if (i >= s.size())
            break;
        const size_t before = i;
        const std::string name = ReadName(s, i);
        if (name.empty() || i == before)
            return sqlText;
        if (i < s.size() && s[i] == '.') { // owner.table
            ++i;
            if (ReadName(s, i).empty())
                return sqlText;
        }
        // Keeps an unquoted leading SELECT from being read as a table, while a table named
        // [SELECT] still passes.
        if (!sawName && name.front() != '[' && name.front() != '"' && MatchWord(name, 0, "SELECT"))
            return sqlText;
        sawName = true;
        SkipBlanks(s, i);
        if (i < s.size()) {
            // Anything but a comma after a name means this is no plain list: "UPDATE t" and
            // "Assets a" both come back as they were given.
            if (s[i] != ',')
                return sqlText;
            ++i;
        }
    }
    return sawName ? "SELECT * FROM " + s : sqlText;
}

bool LiftWholeNumbers(std::string& where, std::vector<int64_t>& values) {
    values.clear();
    std::vector<jet::Token> tokens = jet::Tokenize(where);
    bool any = false;
    // The first pass decides before anything is changed, so on every false answer `where` is
    // untouched and `values` is empty.
    for (const jet::Token& t : tokens) {
        switch (t.kind) {
        case jet::Token::String:
        case jet::Token::DateLiteral:
        case jet::Token::Parameter:
            return false;
        case jet::Token::Word:
            for (const char* word : {"ORDER", "GROUP", "TOP", "LIMIT", "OFFSET", "SELECT"})
                if (t.IsWord(word))
                    return false;
            break;
        case jet::Token::Number:
            any = true;
            break;
        default:
            break;
        }
    }
    if (!any)
        return false;
    std::string lifted;
    lifted.reserve(where.size() + 8);
    std::vector<int64_t> found;
    for (const jet::Token& t : tokens) {
        // Up to 18 digits fit int64_t, whose largest value has 19, so stoll cannot overflow.
        // Longer numbers and those with a point or an exponent stay in the text.
        const bool whole = t.kind == jet::Token::Number && !t.text.empty() && t.text.size() <= 18 &&
                           t.text.find_first_not_of("0123456789") == std::string::npos;
        if (!whole) {
            lifted += t.text;
            continue;
        }
        found.push_back(std::stoll(t.text));
        // The value is added first, so the parameter number equals the count so far: "ID = 12 OR
        // ID = 7" becomes "ID = ?1 OR ID = ?2" with 12 and 7. Equal numbers get separate
        // parameters.
        lifted += "?" + std::to_string(found.size());
    }
    if (found.empty())
        return false;
    where = std::move(lifted);
    values = std::move(found);
    return true;
}

} // namespace dao
