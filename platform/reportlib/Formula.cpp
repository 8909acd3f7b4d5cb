/*
 * Turns the text of a formula into a tree of nodes and computes the tree's value against a
 * FormulaContext. The Parser pulls tokens one at a time from the Lexer, which uses the function
 * table and the caller's name check to tell a call from a name. While the tree grows, names, calls
 * and Sum arguments go straight into the Formula's own containers. Evaluation walks the tree
 * recursively and asks the context for names, totals and page state, so Parse has to succeed
 * before Evaluate can give more than null. The last part writes amounts as text, by locale or by
 * picture.
 */
#include "platform/reportlib/Formula.h"

#include "platform/ole/LocaleNumbers.h"
#include "platform/ole/OleDateTime.h"

#include <cmath>
#include <map>
#include <monetary.h>

namespace reportlib {

// A node owns its arguments: one for Unary, two for Binary, as many as the function table allows
// for Call, none for Literal and Name.
struct FormulaNode {
    enum Kind { Literal, Name, Call, Unary, Binary };
    Kind kind = Literal;
    Value literal;
    wxString name; // Name: the variable; Call: the function (upper case); Unary/Binary: the operator
    std::vector<std::unique_ptr<FormulaNode>> args;
    // In 1+2*3 the numbers have height 1, the product 2 and the sum 3. Adopt keeps this up to
    // date, and WithinNesting checks it.
    int height = 1; // the levels of this node and the deepest of its arguments
    // Mutable because evaluation works on const nodes and still lets the context write here.
    mutable NameEntry found; // Name: what the context last found it as
};

Value FormulaContext::SumOf(const FormulaNode& argument) {
    return Formula::EvaluateNode(argument, *this);
}

namespace {

using Args = std::vector<Value>;

// The widest text Str$ pads to and the most decimals it writes.
constexpr size_t kMaxStrWidth = 1024;
constexpr size_t kMaxStrDecimals = 30;

// A count argument (a width, a length, a position, a number of decimals) as a whole number from
// 0 to `limit`; a negative count or one that is no number is 0.
size_t BoundedCount(const Value& v, size_t limit) {
    // The test is written as !(n > 0) so that a NaN fails it too. The limit is compared as a
    // double before the cast, since casting a double that size_t cannot hold is undefined.
    // Fractions are cut off: 2.9 counts as 2.
    const double n = v.ToNumber();
    if (!(n > 0))
        return 0;
    return n >= double(limit) ? limit : size_t(n);
}

// The body may read the first minArgs arguments without a check, because ParseCall has already
// refused any other count; arguments beyond those need a test of a.size(). An empty body marks a
// function that EvaluateNode must handle before it looks in the table.
struct Function {
    int minArgs, maxArgs;
    std::function<Value(const Args&, FormulaContext&)> body;
};

wxString TrimBoth(wxString s) {
    return s.Trim(true).Trim(false);
}

Value Str(const Args& a, FormulaContext&) {
    const double n = a[0].ToNumber();
    const bool whole = std::floor(n) == n;
    const size_t decimals = a.size() > 2 ? BoundedCount(a[2], kMaxStrDecimals) : (whole ? 0 : 2);
    // Builds the format first: the doubled percent sign leaves "%.2f" for two decimals, which
    // FormatDisplay then applies to the number.
    wxString text = ole::FormatDisplay(wxString::Format("%%.%df", int(decimals)).utf8_str(), n);
    const size_t width = a.size() > 1 ? BoundedCount(a[1], kMaxStrWidth) : 0;
    if (text.length() < width)
        text.Pad(width - text.length(), ' ', false);
    return Value::Text(text);
}

// Null gives an empty text, so a missing amount does not print as an amount of zero.
Value Currency(const Args& a, FormulaContext&) {
    if (a[0].IsNull())
        return Value::Text({});
    return Value::Text(LocaleCurrency(a[0].ToNumber()));
}

Value DateText(const Args& a, FormulaContext&) {
    if (a[0].IsNull())
        return Value::Text({});
    // The number is a count of days with the time of day as its fraction. A second argument is
    // used as the format pattern; without it only the date is written.
    const COleDateTime date(a[0].ToNumber());
    if (a.size() > 1)
        return Value::Text(date.Format(a[1].ToText()));
    return Value::Text(date.Format(COleDateTime::VAR_DATEVALUEONLY));
}

// The caller names the getter to use as a pointer to member, so YEAR, MONTH and DAY share the same
// null handling: null stays null.
Value DatePart(const Value& v, int (COleDateTime::*part)() const) {
    if (v.IsNull())
        return Value::Null();
    return Value::Number((COleDateTime(v.ToNumber()).*part)());
}

// The table is built on the first call and shared by the lexer, the parser and the evaluator. Keys
// must be in upper case, because ReadName looks words up by their upper-case form. A new function
// with a body needs an entry here and nothing else in this code.
const std::map<wxString, Function>& Functions() {
    static const std::map<wxString, Function> table = {
        {"SUM", {1, 1, nullptr}}, // handled by the evaluator (running totals)
        {"IF", {3, 3, nullptr}},  // handled by the evaluator (only one branch is evaluated)
        {"FSTR$",
         {2, 2,
          [](const Args& a, FormulaContext&) {
              return Value::Text(FormatPicture(a[0].ToNumber(), a[1].ToText()));
          }}},
        {"STR$", {1, 3, Str}},
        {"ATRIM$",
         {1, 1, [](const Args& a, FormulaContext&) { return Value::Text(TrimBoth(a[0].ToText())); }}},
        {"LTRIM$",
         {1, 1, [](const Args& a, FormulaContext&) { return Value::Text(a[0].ToText().Trim(false)); }}},
        {"RTRIM$",
         {1, 1, [](const Args& a, FormulaContext&) { return Value::Text(a[0].ToText().Trim(true)); }}},
        {"LEFT$",
         {2, 2,
          [](const Args& a, FormulaContext&) {
              const wxString s = a[0].ToText();
              return Value::Text(s.Left(BoundedCount(a[1], s.length())));
          }}},
        {"RIGHT$",
         {2, 2,
          [](const Args& a, FormulaContext&) {
              const wxString s = a[0].ToText();
              return Value::Text(s.Right(BoundedCount(a[1], s.length())));
          }}},
        {"MID$",
         {2, 3,
          [](const Args& a, FormulaContext&) {
              const wxString s = a[0].ToText();
              // Positions count from 1, and a position of 0 or less is taken as 1. The cap of
              // length + 1 lets a position past the end reach the empty result below: for 'abc',
              // position 2 gives index 1, while position 9 is capped to 4 and gives index 3, the
              // length.
              const size_t start = std::max<size_t>(1, BoundedCount(a[1], s.length() + 1)) - 1;
              if (start >= s.length())
                  return Value::Text({});
              return Value::Text(a.size() > 2 ? s.Mid(start, BoundedCount(a[2], s.length())) : s.Mid(start));
          }}},
        {"UPPER$", {1, 1, [](const Args& a, FormulaContext&) { return Value::Text(a[0].ToText().Upper()); }}},
        {"LOWER$", {1, 1, [](const Args& a, FormulaContext&) { return Value::Text(a[0].ToText().Lower()); }}},
        {"LEN",
         {1, 1,
          [](const Args& a, FormulaContext&) { return Value::Number(double(a[0].ToText().length())); }}},
        {"EMPTY",
         {1, 1,
          [](const Args& a, FormulaContext&) { return Value::Boolean(TrimBoth(a[0].ToText()).empty()); }}},
        {"ISNULL", {1, 1, [](const Args& a, FormulaContext&) { return Value::Boolean(a[0].IsNull()); }}},
        {"VAL",
         {1, 1,
          [](const Args& a, FormulaContext&) {
              // A text that does not parse as a number gives 0, not null and not an error.
              double n = 0;
              return Value::Number(ParseLocaleNumber(a[0].ToText(), n) ? n : 0);
          }}},
        {"LOCCURR$", {1, 1, Currency}},
        {"LOCCURRL$", {1, 1, Currency}},
        {"DATE$", {1, 2, DateText}},
        {"TODAY",
         {0, 0,
          [](const Args&, FormulaContext&) {
              // Cutting off the fraction removes the time of day, so the result equals a date that
              // was stored without a time.
              return Value::Date(std::floor(COleDateTime::GetCurrentTime().m_dt));
          }}},
        {"NOW",
         {0, 0,
          [](const Args&, FormulaContext&) { return Value::Date(COleDateTime::GetCurrentTime().m_dt); }}},
        {"YEAR",
         {1, 1, [](const Args& a, FormulaContext&) { return DatePart(a[0], &COleDateTime::GetYear); }}},
        {"MONTH",
         {1, 1, [](const Args& a, FormulaContext&) { return DatePart(a[0], &COleDateTime::GetMonth); }}},
        {"DAY", {1, 1, [](const Args& a, FormulaContext&) { return DatePart(a[0], &COleDateTime::GetDay); }}},
        {"PAGE", {0, 0, [](const Args&, FormulaContext& c) { return Value::Number(c.Page()); }}},
        {"LASTPAGE", {0, 0, [](const Args&, FormulaContext& c) { return Value::Boolean(c.LastPage()); }}},
        {"PROJECTPATH$",
         {0, 1, [](const Args&, FormulaContext& c) { return Value::Text(c.ProjectFolder()); }}},
        {"RGB",
         {3, 3,
          [](const Args& a, FormulaContext&) {
              // Each part is held to 0 to 255 so that it cannot spill into its neighbour. The
              // first part takes the lowest byte: RGB(255, 128, 0) is 255 + 128 * 256 = 33023.
              const auto part = [](const Value& v) { return int(BoundedCount(v, 255)); };
              return Value::Number(part(a[0]) | (part(a[1]) << 8) | (part(a[2]) << 16));
          }}},
    };
    return table;
}

// A digit cannot begin a name, which is how Next tells numbers from names.
bool IsNameStart(wxUniChar c) {
    return wxIsalpha(c) || c == '_' || c == '@';
}
// The point and the dollar sign may stand inside a word but not begin one, as in "Asset.Value" and
// "FStr$".
bool IsNameChar(wxUniChar c) {
    return wxIsalnum(c) || c == '_' || c == '.' || c == '$' || c == '@';
}

// The text is filled for strings, names, calls, operators and keywords, and the number for
// numbers; parentheses and commas carry only their kind. The position counts from 0, and the
// messages add 1.
struct Token {
    enum Kind { End, Number, String, Name, Call, Op, LParen, RParen, Comma, Keyword };
    Kind kind = End;
    wxString text;
    double number = 0;
    size_t pos = 0;
};

// The most blank-separated words that one name holds.
constexpr int kMaxNameWords = 16;

// Splits the formula into tokens on demand. It keeps references to the text and to the name check,
// so both must outlive it.
class Lexer {
public:
    Lexer(const wxString& text, const Formula::NameCheck& isKnown) : s_(text), isKnown_(isKnown) {}

    // False means an error with its message. The end of the text is no error: it gives an End
    // token and true, however often it is asked for.
    bool Next(Token& t, wxString& error) {
        while (pos_ < s_.length() && wxIsspace(s_[pos_]))
            ++pos_;
        t = Token{};
        t.pos = pos_;
        if (pos_ >= s_.length())
            return true;
        const wxUniChar c = s_[pos_];
        if (c == '\'' || c == '"')
            return ReadString(t, c, error);
        // A point begins a number only when a digit follows, so ".5" is read as a number and a
        // lone point is an unexpected character.
        if (wxIsdigit(c) || (c == '.' && pos_ + 1 < s_.length() && wxIsdigit(s_[pos_ + 1])))
            return ReadNumber(t, error);
        if (IsNameStart(c))
            return ReadName(t);
        // The two-character operators must stay ahead of the one-character ones, because the first
        // match wins: otherwise "<=" would be read as "<" and then "=".
        static const char* const ops[] = {"==", "!=", "<>", "<=", ">=", "&&", "||", "=",
                                          "<",  ">",  "+",  "-",  "*",  "/",  "%",  "!"};
        for (const char* op : ops) {
            if (s_.compare(pos_, strlen(op), op) == 0) {
                t.kind = Token::Op;
                t.text = op;
                pos_ += strlen(op);
                return true;
            }
        }
        ++pos_;
        if (c == '(') {
            t.kind = Token::LParen;
        } else if (c == ')') {
            t.kind = Token::RParen;
        } else if (c == ',') {
            t.kind = Token::Comma;
        } else {
            error = wxString::Format("Unexpected character '%s' at position %d", wxString(c), int(t.pos + 1));
            return false;
        }
        return true;
    }

private:
    // A literal ends at a quote that is followed by what may follow a literal. Other quotes belong
    // to the text, since user texts are put between quotes as they are ("'Bob's items'"); a
    // doubled quote still stands for one quote, except where its second quote ends the literal.
    bool ReadString(Token& t, wxUniChar quote, wxString& error) {
        ++pos_;
        wxString value;
        while (pos_ < s_.length()) {
            if (s_[pos_] != quote) {
                value += s_[pos_++];
                continue;
            }
            // The closing test comes before the test for a doubled quote. In 'Bob''s' the first
            // quote after Bob is followed by another quote, which cannot follow a literal, so it
            // belongs to the text.
            if (CanFollowLiteral(pos_ + 1)) {
                ++pos_;
                t.kind = Token::String;
                t.text = value;
                return true;
            }
            value += quote;
            // In 'a'' the second of the two quotes ends the literal, so the first one is added
            // alone and the cursor moves by one. Moving by two would step over the closing quote.
            const bool doubled =
                pos_ + 1 < s_.length() && s_[pos_ + 1] == quote && !CanFollowLiteral(pos_ + 2);
            pos_ += doubled ? 2 : 1;
        }
        error = wxString::Format("The text that begins at position %d has no closing quote", int(t.pos + 1));
        return false;
    }

    // True when the formula ends at `from` (blanks aside) or goes on with an operator, a comma or
    // a closing parenthesis there.
    bool CanFollowLiteral(size_t from) const {
        while (from < s_.length() && wxIsspace(s_[from]))
            ++from;
        if (from >= s_.length())
            return true;
        if (wxString("=!<>&|+-*/%,)").Find(s_[from]) != wxNOT_FOUND)
            return true;
        // The whole word is compared, not its first letters: in 'Bob' Orchard' the quote before
        // Orchard stays in the text, while in 'a' or 'b' the quote before "or" ends the literal.
        const wxString word = s_.Mid(from, WordEnd(from) - from).Upper();
        return word == "AND" || word == "OR";
    }

    // Takes the longest run of digits and points as one piece, so "1.2.3" is judged as a whole and
    // not split into two numbers. A sign is not part of the number: "-5" is a unary minus on 5.
    bool ReadNumber(Token& t, wxString& error) {
        const size_t start = pos_;
        while (pos_ < s_.length() && (wxIsdigit(s_[pos_]) || s_[pos_] == '.'))
            ++pos_;
        if (!ole::ParseInvariant(s_.Mid(start, pos_ - start), t.number)) {
            error = wxString::Format("Bad number at position %d", int(start + 1));
            return false;
        }
        t.kind = Token::Number;
        return true;
    }

    // Gives `from` itself when no name character stands there, so callers then get an empty word.
    size_t WordEnd(size_t from) const {
        size_t end = from;
        while (end < s_.length() && IsNameChar(s_[end]))
            ++end;
        return end;
    }

    // Tries the readings in a fixed order: a function call, the longest known name, a keyword, and
    // last the single word as a name that may turn out to be unknown.
    bool ReadName(Token& t) {
        const size_t start = pos_;
        size_t end = WordEnd(start);
        const wxString word = s_.Mid(start, end - start);
        size_t after = end;
        while (after < s_.length() && wxIsspace(s_[after]))
            ++after;
        // A function name counts as a call only when a parenthesis follows, with or without blanks
        // between. In that case it wins over a variable of the same name; elsewhere the word is
        // read like any other.
        if (after < s_.length() && s_[after] == '(' && Functions().count(word.Upper())) {
            t.kind = Token::Call;
            t.text = word.Upper();
            pos_ = end;
            return true;
        }
        // A name may hold blanks and parenthesised parts ("Asset.SalesTax(GST)", a caption the
        // user gave): take the longest run of words and such parts that is a known name. No name
        // holds more than kMaxNameWords parts, so a long run of words ("a AND b AND c ...") is
        // read in time that grows with its length, not with its square.
        size_t best = isKnown_ && isKnown_(word) ? end : 0;
        // The cursor moves on even when the run so far is not known, because "Asset.Made Of" can
        // be known while "Asset.Made" is not. `best` remembers the end of the longest known run,
        // and 0 can stand for none because a word has at least one character.
        size_t cursor = end;
        for (int words = 1; words < kMaxNameWords; ++words) {
            size_t next = cursor;
            while (next < s_.length() && s_[next] == ' ')
                ++next;
            if (next < s_.length() && s_[next] == '(') {
                // The part runs to the first closing parenthesis, so parentheses nested inside a
                // name are not matched in pairs.
                const size_t close = s_.find(')', next);
                if (close == wxString::npos)
                    break;
                cursor = close + 1;
            } else {
                // A further word must be set off by a blank. An operator, a comma or the end of
                // the text stops the search, so the run never reaches past the operand.
                if (next == cursor || next >= s_.length() || !IsNameChar(s_[next]))
                    break;
                cursor = WordEnd(next);
            }
            if (isKnown_ && isKnown_(s_.Mid(start, cursor - start)))
                best = cursor;
        }
        // Keywords are considered only when no known name begins here, so a field whose name is or
        // starts with "Not" can still be read. In "a AND b" with only "a" known, the name ends
        // after "a" and the next call of Next finds AND here.
        if (best == 0) {
            const wxString upper = word.Upper();
            if (upper == "AND" || upper == "OR" || upper == "NOT" || upper == "TRUE" || upper == "FALSE") {
                t.kind = Token::Keyword;
                t.text = upper;
                pos_ = end;
                return true;
            }
            // The unknown word is still handed on as a name; ParsePrefix reports it when there is
            // a name check. With an empty name check each name is a single word and is accepted.
            best = end;
        }
        t.kind = Token::Name;
        t.text = s_.Mid(start, best - start);
        pos_ = best;
        return true;
    }

    const wxString& s_;
    const Formula::NameCheck& isKnown_;
    size_t pos_ = 0;
};

// Builds the tree by binding power with one token of look-ahead. The parsing methods start with
// their first token in current_ and, on success, leave the first token after their part there; a
// null node means failure, with the message in `error`. The containers it fills may hold entries
// from a failed parse, which Formula::Parse clears.
class Parser {
public:
    Parser(const wxString& text, const Formula::NameCheck& isKnown, std::set<wxString>& names,
           std::set<wxString>& calls, std::vector<const FormulaNode*>& sums)
        : lexer_(text, isKnown), isKnown_(isKnown), names_(names), calls_(calls), sums_(sums) {}

    std::unique_ptr<FormulaNode> ParseAll(wxString& error) {
        if (!Advance(error))
            return nullptr;
        // An empty text gives a null node without a message, which Formula::Parse takes as
        // success.
        if (current_.kind == Token::End)
            return nullptr;
        auto node = ParseExpression(0, error);
        // ParseExpression stops at the first token it cannot use, so something like "1 2" only
        // shows up as wrong here.
        if (node && current_.kind != Token::End) {
            error = wxString::Format("Unexpected '%s' at position %d", TokenText(), int(current_.pos + 1));
            return nullptr;
        }
        return node;
    }

private:
    bool Advance(wxString& error) { return lexer_.Next(current_, error); }

    // The text of a token for messages: parentheses and commas are stored without text, and a
    // number only as its value.
    wxString TokenText() const {
        switch (current_.kind) {
        case Token::LParen:
            return "(";
        case Token::RParen:
            return ")";
        case Token::Comma:
            return ",";
        case Token::Number:
            return FormatNumber(current_.number);
        default:
            return current_.text;
        }
    }

    // Binding power of the infix operator at the cursor, 0 when it is none.
    int InfixPower() const {
        // The powers leave gaps for the prefix operators: NOT takes 3, between AND and the
        // comparisons, and a sign takes 7, above all the infix operators. A token that is no infix
        // operator gives 0 and so ends the expression.
        if (current_.kind == Token::Keyword)
            return current_.text == "OR" ? 1 : current_.text == "AND" ? 2 : 0;
        if (current_.kind != Token::Op)
            return 0;
        const wxString& op = current_.text;
        if (op == "||")
            return 1;
        if (op == "&&")
            return 2;
        if (op == "=" || op == "==" || op == "!=" || op == "<>" || op == "<" || op == ">" || op == "<=" ||
            op == ">=")
            return 4;
        if (op == "+" || op == "-")
            return 5;
        if (op == "*" || op == "/" || op == "%")
            return 6;
        return 0;
    }

    // Brings the spellings of an operator down to one, so that EvaluateNode has to compare against
    // that one alone.
    static wxString CanonicalOp(const wxString& op) {
        if (op == "==")
            return "=";
        if (op == "<>")
            return "!=";
        if (op == "&&")
            return "AND";
        if (op == "||")
            return "OR";
        return op;
    }

    // Counts the levels of parsing it is made on, for the time it lives.
    class Level {
    public:
        // Binds to the parser's own counter after raising it. The destructor lowers it again on
        // every way out of ParseExpression, the early returns included; a copy would lower it
        // twice, hence the deleted copy operations.
        explicit Level(int& depth) : depth_(++depth) {}
        ~Level() { --depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        int& depth_;
    };

    // False with the error when a node (or the parsing that is to build one) lies deeper than
    // kMaxFormulaNesting levels: parsing, evaluating and freeing a formula each take one level of
    // the stack per level of the formula.
    bool WithinNesting(int height, wxString& error) {
        // Both measures are needed. The running depth stops nested parentheses before they use up
        // the stack, but a chain such as 1+1+1 is built in a loop without going deeper, and each
        // operator still adds a level to the tree: 256 operands pass and 257 do not.
        if (height <= kMaxFormulaNesting)
            return true;
        if (error.empty())
            error = wxString::Format("The formula is nested more than %d levels deep at position %d",
                                     kMaxFormulaNesting, int(current_.pos + 1));
        return false;
    }

    // Children must be attached through here, since a direct push into args would leave the height
    // too low and let a tree grow past the limit unseen.
    static void Adopt(FormulaNode& node, std::unique_ptr<FormulaNode> arg) {
        node.height = std::max(node.height, arg->height + 1);
        node.args.push_back(std::move(arg));
    }

    // Reads an operand and then every following operator that binds more strongly than minPower; 0
    // takes them all.
    std::unique_ptr<FormulaNode> ParseExpression(int minPower, wxString& error) {
        const Level level(depth_);
        if (!WithinNesting(depth_, error))
            return nullptr;
        auto left = ParsePrefix(error);
        if (!left)
            return nullptr;
        while (true) {
            const int power = InfixPower();
            // An equal power stops here too, which makes operators group from the left. In 10-4-3
            // the right side of the first minus is read with power 5 and returns 4 at the second
            // minus, so the result is (10-4)-3 = 3. In 1+2*3 the power 6 of "*" exceeds 5, so 2*3
            // becomes the right side.
            if (power == 0 || power <= minPower)
                return left;
            auto node = std::make_unique<FormulaNode>();
            node->kind = FormulaNode::Binary;
            // The operator has to be taken before Advance, which overwrites current_.
            node->name = CanonicalOp(current_.text);
            if (!Advance(error))
                return nullptr;
            auto right = ParseExpression(power, error);
            if (!right)
                return nullptr;
            Adopt(*node, std::move(left));
            Adopt(*node, std::move(right));
            if (!WithinNesting(node->height, error))
                return nullptr;
            left = std::move(node);
        }
    }

    // Reports a token that cannot begin a value. A message that is already there is kept, as the
    // first error is the one to show.
    std::unique_ptr<FormulaNode> Missing(wxString& error) {
        if (error.empty())
            error = current_.kind == Token::End ? wxString("The formula ends where a value is expected")
                                                : wxString::Format("Unexpected '%s' at position %d",
                                                                   TokenText(), int(current_.pos + 1));
        return nullptr;
    }

    std::unique_ptr<FormulaNode> ParsePrefix(wxString& error) {
        auto node = std::make_unique<FormulaNode>();
        // A copy, because Advance replaces current_ while the branches below still need the token.
        const Token t = current_;
        switch (t.kind) {
        case Token::Number:
            node->literal = Value::Number(t.number);
            return Advance(error) ? std::move(node) : nullptr;
        case Token::String:
            node->literal = Value::Text(t.text);
            return Advance(error) ? std::move(node) : nullptr;
        case Token::Keyword:
            if (t.text == "TRUE" || t.text == "FALSE") {
                node->literal = Value::Boolean(t.text == "TRUE");
                return Advance(error) ? std::move(node) : nullptr;
            }
            // With power 3 the operand includes comparisons but not AND: "not a = b" is not (a =
            // b), and "not a and b" is (not a) and b.
            if (t.text == "NOT")
                return ParseUnary("NOT", 3, error);
            return Missing(error);
        case Token::Op:
            if (t.text == "!")
                return ParseUnary("NOT", 3, error);
            // Power 7 keeps every infix operator out of the operand, so -2*3 is read as (-2)*3.
            if (t.text == "-" || t.text == "+")
                return ParseUnary(t.text, 7, error);
            return Missing(error);
        case Token::LParen: {
            if (!Advance(error))
                return nullptr;
            // Inside parentheses the power starts again at 0. The inner node is returned as it is,
            // so parentheses add no level to the tree, though they do count towards the running
            // depth.
            auto inner = ParseExpression(0, error);
            if (!inner)
                return nullptr;
            if (current_.kind != Token::RParen) {
                error = wxString::Format("A closing parenthesis is missing at position %d",
                                         int(current_.pos + 1));
                return nullptr;
            }
            return Advance(error) ? std::move(inner) : nullptr;
        }
        case Token::Name:
            // The lexer also hands on words it does not know, so the name has to be checked again
            // before it enters the tree and the set of names.
            if (isKnown_ && !isKnown_(t.text)) {
                error = wxString::Format("Unknown name '%s' at position %d", t.text, int(t.pos + 1));
                return nullptr;
            }
            node->kind = FormulaNode::Name;
            node->name = t.text;
            names_.insert(t.text);
            return Advance(error) ? std::move(node) : nullptr;
        case Token::Call:
            return ParseCall(error);
        default:
            return Missing(error);
        }
    }

    std::unique_ptr<FormulaNode> ParseUnary(const wxString& op, int power, wxString& error) {
        if (!Advance(error))
            return nullptr;
        auto operand = ParseExpression(power, error);
        if (!operand)
            return nullptr;
        auto node = std::make_unique<FormulaNode>();
        node->kind = FormulaNode::Unary;
        node->name = op;
        Adopt(*node, std::move(operand));
        return WithinNesting(node->height, error) ? std::move(node) : nullptr;
    }

    std::unique_ptr<FormulaNode> ParseCall(wxString& error) {
        auto node = std::make_unique<FormulaNode>();
        node->kind = FormulaNode::Call;
        node->name = current_.text;
        const size_t at = current_.pos;
        // ReadName made this a call only after seeing the parenthesis, so the first step lands on
        // it and the second on the first argument or the closing parenthesis.
        if (!Advance(error) || !Advance(error)) // the name and its "("
            return nullptr;
        if (current_.kind != Token::RParen) {
            while (true) {
                auto arg = ParseExpression(0, error);
                if (!arg)
                    return nullptr;
                Adopt(*node, std::move(arg));
                // After a comma another argument must follow: in "Len(a,)" the next
                // ParseExpression fails at the closing parenthesis.
                if (current_.kind == Token::Comma) {
                    if (!Advance(error))
                        return nullptr;
                    continue;
                }
                break;
            }
        }
        if (current_.kind != Token::RParen) {
            error =
                wxString::Format("A closing parenthesis is missing at position %d", int(current_.pos + 1));
            return nullptr;
        }
        if (!Advance(error))
            return nullptr;
        // The entry is there, because the lexer gives a Call token only for a word found in this
        // table.
        const Function& f = Functions().at(node->name);
        const int count = int(node->args.size());
        if (count < f.minArgs || count > f.maxArgs) {
            error = wxString::Format("%s at position %d takes %d to %d arguments, not %d", node->name,
                                     int(at + 1), f.minArgs, f.maxArgs, count);
            return nullptr;
        }
        if (!WithinNesting(node->height, error))
            return nullptr;
        // The pointer stays good while the tree grows and when the Formula is moved, since each
        // node lives on the heap and only its owner changes. An inner Sum is listed before the one
        // around it, because its call finishes parsing first.
        if (node->name == "SUM")
            sums_.push_back(node->args[0].get());
        calls_.insert(node->name);
        return node;
    }

    Lexer lexer_;
    const Formula::NameCheck& isKnown_;
    std::set<wxString>& names_;
    std::set<wxString>& calls_;
    std::vector<const FormulaNode*>& sums_;
    Token current_;
    int depth_ = 0; // the levels of ParseExpression now running
};

bool IsTextual(const Value& v) {
    return v.kind == ValueKind::Text;
}

// Gives -1, 0 or 1. The kinds decide how to compare, in this order: a text on either side, then a
// boolean on either side, then plain numbers, which also covers dates.
int Compare(const Value& a, const Value& b) {
    const auto sign = [](double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    if (IsTextual(a) || IsTextual(b)) {
        double x = 0, y = 0;
        // A text is compared as a number only against a number and only when it parses. So '10' is
        // greater than 9, while '10' and '9' are both texts and compare character by character,
        // which puts '10' first.
        const bool numbers = (a.kind == ValueKind::Number || b.kind == ValueKind::Number) &&
                             (!IsTextual(a) || ParseLocaleNumber(a.text, x)) &&
                             (!IsTextual(b) || ParseLocaleNumber(b.text, y));
        if (numbers)
            return sign(a.ToNumber() - b.ToNumber());
        // This comparison is case-sensitive, so 'abc' and 'ABC' are not equal.
        return a.ToText().compare(b.ToText()) < 0 ? -1 : a.ToText() == b.ToText() ? 0 : 1;
    }
    if (a.kind == ValueKind::Boolean || b.kind == ValueKind::Boolean)
        return int(a.ToBoolean()) - int(b.ToBoolean());
    return sign(a.ToNumber() - b.ToNumber());
}

Value Arithmetic(const wxString& op, const Value& a, const Value& b) {
    if (op == "+") {
        // Since "+" groups from the left, order matters: 1 + 2 + 'a' adds first and then joins,
        // while 'a' + 1 + 2 joins twice.
        if (IsTextual(a) || IsTextual(b))
            return Value::Text(a.ToText() + b.ToText());
        // Two nulls stay null, so adding up missing values does not produce a 0. One null alone
        // counts as 0 below.
        if (a.IsNull() && b.IsNull())
            return Value::Null();
        if (a.kind == ValueKind::Date || b.kind == ValueKind::Date)
            return Value::Date(a.ToNumber() + b.ToNumber());
        return Value::Number(a.ToNumber() + b.ToNumber());
    }
    const double x = a.ToNumber(), y = b.ToNumber();
    if (op == "-") {
        // A date less a number of days is a date again, while the difference of two dates falls
        // through to a plain number of days.
        if (a.kind == ValueKind::Date && b.kind != ValueKind::Date)
            return Value::Date(x - y);
        return Value::Number(x - y);
    }
    if (op == "*")
        return Value::Number(x * y);
    // Division by zero gives null rather than an infinity printed as text.
    if (y == 0)
        return Value::Null();
    if (op == "/")
        return Value::Number(x / y);
    // Only "%" is left here. The result takes the sign of the first operand and keeps fractions:
    // -7 % 3 is -1 and 7.5 % 2 is 1.5.
    return Value::Number(std::fmod(x, y));
}

} // namespace

// These are defaulted here and not in the header because destroying the root needs the complete
// FormulaNode, which the header only declares.
Formula::Formula() = default;
Formula::~Formula() = default;
Formula::Formula(Formula&&) noexcept = default;
Formula& Formula::operator=(Formula&&) noexcept = default;

// A Formula can be parsed again; the old tree is freed then, so pointers taken earlier from
// SumArguments no longer hold.
bool Formula::Parse(const wxString& text, const NameCheck& isKnown, wxString& error) {
    error.clear();
    names_.clear();
    calls_.clear();
    sums_.clear();
    Parser parser(text, isKnown, names_, calls_, sums_);
    root_ = parser.ParseAll(error);
    // The message decides, not the root, because an empty text leaves a null root and is still a
    // success. On failure the formula is left empty, without the names and calls gathered before
    // the error.
    if (!error.empty()) {
        root_.reset();
        names_.clear();
        calls_.clear();
        sums_.clear();
        return false;
    }
    return true;
}

Value Formula::Evaluate(FormulaContext& context) const {
    return root_ ? EvaluateNode(*root_, context) : Value::Null();
}

// Recursion goes one level down per level of the tree, which Parse has limited to
// kMaxFormulaNesting.
Value Formula::EvaluateNode(const FormulaNode& node, FormulaContext& context) {
    switch (node.kind) {
    case FormulaNode::Literal:
        return node.literal;
    case FormulaNode::Name:
        // Hands over the node's own slot, so a context that overrides this form can remember its
        // lookup from one evaluation to the next.
        return context.NameValue(node.name, node.found);
    case FormulaNode::Unary: {
        const Value v = EvaluateNode(*node.args[0], context);
        if (node.name == "NOT")
            return Value::Boolean(!v.ToBoolean());
        // Null stays null under a minus, and any other value becomes a plain number, a date
        // included. A plus sign returns its operand unchanged, even a text.
        if (node.name == "-")
            return v.IsNull() ? v : Value::Number(-v.ToNumber());
        return v;
    }
    case FormulaNode::Binary: {
        const Value a = EvaluateNode(*node.args[0], context);
        const wxString& op = node.name;
        // AND and OR evaluate the right side only when the left one has not settled the result, so
        // these tests must stay above the evaluation of b.
        if (op == "AND")
            return Value::Boolean(a.ToBoolean() && EvaluateNode(*node.args[1], context).ToBoolean());
        if (op == "OR")
            return Value::Boolean(a.ToBoolean() || EvaluateNode(*node.args[1], context).ToBoolean());
        const Value b = EvaluateNode(*node.args[1], context);
        if (op == "=")
            return Value::Boolean(Compare(a, b) == 0);
        if (op == "!=")
            return Value::Boolean(Compare(a, b) != 0);
        if (op == "<")
            return Value::Boolean(Compare(a, b) < 0);
        if (op == ">")
            return Value::Boolean(Compare(a, b) > 0);
        if (op == "<=")
            return Value::Boolean(Compare(a, b) <= 0);
        if (op == ">=")
            return Value::Boolean(Compare(a, b) >= 0);
        return Arithmetic(op, a, b);
    }
    case FormulaNode::Call: {
        // The context gets the argument node and not its value, since a total covers more than the
        // current evaluation. The node is one of those listed in SumArguments.
        if (node.name == "SUM")
            return context.SumOf(*node.args[0]);
        // The condition picks index 1 when true and 2 when false; the other branch is not
        // evaluated, so a Sum in it is not asked for either.
        if (node.name == "IF")
            return EvaluateNode(*node.args[EvaluateNode(*node.args[0], context).ToBoolean() ? 1 : 2],
                                context);
        Args args;
        for (const auto& arg : node.args)
            args.push_back(EvaluateNode(*arg, context));
        // SUM and IF have returned above, so the body called here is one of those the table fills
        // in.
        return Functions().at(node.name).body(args, context);
    }
    }
    return Value::Null();
}

// When the text does not parse, `result` keeps the value it had.
bool EvaluateText(const wxString& text, FormulaContext& context, const Formula::NameCheck& isKnown,
                  Value& result, wxString& error) {
    Formula formula;
    if (!formula.Parse(text, isKnown, error))
        return false;
    result = formula.Evaluate(context);
    return true;
}

wxString LocaleCurrency(double value) {
    char buffer[128];
    // "%n" is the national money format of the current locale. strfmon gives -1 when the text does
    // not fit the buffer, and the amount is then written with two plain decimals.
    const ssize_t n = strfmon(buffer, sizeof buffer, "%n", value);
    if (n < 0)
        return ole::FormatDisplay("%.2f", value);
    return wxString::FromUTF8(buffer, size_t(n));
}

// Rounds the number to the decimals of the picture, then lays the digits into its places. For
// 1234.5 and "#,###.00" the digits are 123450, split into 1234 and 50, which gives 1,234.50 where
// the locale uses those separators.
wxString FormatPicture(double value, const wxString& picture) {
    const int point = picture.Find('.');
    const wxString whole = point == wxNOT_FOUND ? picture : picture.Left(point);
    const wxString fraction = point == wxNOT_FOUND ? wxString() : picture.Mid(point + 1);
    int decimals = 0;
    for (wxUniChar c : fraction)
        if (c == '#' || c == '0')
            ++decimals;
    const double scale = std::pow(10.0, decimals);
    // The scaled number is rounded once as a whole, so a carry reaches the whole part: 9.996 with
    // two decimals becomes 1000, that is 10 and 00. The sign is left out here and put back at the
    // end.
    const double rounded = std::round(std::fabs(value) * scale);
    const wxString digits = wxString::Format("%.0f", rounded);
    wxString intDigits = digits.length() > size_t(decimals) ? digits.Left(digits.length() - decimals) : "0";
    // Too few digits are filled up with zeros on the left: 0.05 with two decimals gives the single
    // digit 5, so the whole part is 0 and the fraction 05.
    wxString fracDigits = digits.length() > size_t(decimals)
                              ? digits.Right(decimals)
                              : wxString('0', decimals - digits.length()) + digits;
    // A zero whole part shows only where the picture asks for it ("0") or as the units digit.
    if (intDigits == "0" && decimals > 0)
        intDigits.clear();
    // A number that rounds to zero gets no minus sign, as with -0.001 and two decimals.
    const bool negative = value < 0 && rounded != 0;

    // The whole part, filled from its right end.
    wxString out;
    // The index of the next digit to place, counted down to -1 when all are placed.
    int next = int(intDigits.length()) - 1;
    bool overflow = false;
    for (int i = int(whole.length()) - 1; i >= 0; --i) {
        const wxUniChar c = whole[i];
        if (c == '#' || c == '0') {
            if (next >= 0) {
                out.Prepend(wxString(intDigits[next--]));
            } else {
                // Places left of the last digit are still filled, so the text keeps the width of
                // the picture.
                out.Prepend(c == '0' ? wxString("0") : wxString(" "));
            }
        } else if (c == ',') {
            // The separator shows only while digits remain to be placed on its left. For 50 in
            // "#,###" its place stays blank, which gives three blanks and 50.
            out.Prepend(next >= 0 ? ole::LocaleThousandsSeparator().empty() ? wxString(",")
                                                                            : ole::LocaleThousandsSeparator()
                                  : wxString(" "));
        } else {
            out.Prepend(wxString(c));
        }
    }
    // Digits are left over, so the picture is too narrow: 12345 in "###" ends as "***".
    if (next >= 0)
        overflow = true;
    if (negative) {
        // The sign goes in front of the first digit, into a blank when there is one.
        size_t firstDigit = 0;
        // With no digit in the whole part the search stops at its end, so -0.5 in "#.##" puts the
        // sign into the last blank and gives "-.50" with a decimal point.
        while (firstDigit < out.length() && !wxIsdigit(out[firstDigit]))
            ++firstDigit;
        // In "###" the number -5 has a blank before its digit and keeps the width. With -123 there
        // is no blank, so the sign goes in front and the text is one place wider than the picture.
        if (firstDigit > 0 && out[firstDigit - 1] == ' ')
            out[firstDigit - 1] = '-';
        else if (firstDigit == 0 && !out.empty() && out[0] != ' ')
            out.Prepend("-");
        else
            overflow = overflow || firstDigit == 0;
    }
    if (point != wxNOT_FOUND) {
        out += ole::LocaleDecimalPoint();
        int d = 0;
        for (wxUniChar c : fraction) {
            // fracDigits holds exactly one digit for each of these places, so the index stays
            // within it. Both signs print the digit, trailing zeros included: 1.5 in "#.##" gives
            // 1.50.
            if (c == '#' || c == '0')
                out += fracDigits[d++];
            else
                out += c;
        }
    }
    // The stars replace the whole text, one for each character of the picture, so no cut-off
    // number is shown.
    if (overflow)
        return wxString('*', picture.length());
    return out;
}

} // namespace reportlib
