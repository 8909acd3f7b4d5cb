/*
 * Cuts SQL text into tokens and offers the helpers that quote, unquote and compare names and
 * strings. Tokenize looks at the character at the current position, picks the kind of token, finds
 * its end and lets one lambda store the piece and move on, so each byte lands in exactly one
 * token. The scanners for quoted text and numbers return the position just past what they read.
 * Tokens keep their raw spelling, and NameText and StringValue undo the quoting when asked. No
 * state is kept between calls.
 */
#include "platform/jet/JetTokenizer.h"

#include <cctype>
#include <cstring>

namespace jet {

namespace {

// Bytes from 0x80 up count as letters, so a UTF-8 name with accents stays one word instead of
// breaking inside a character.
bool IsWordStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool IsWordChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}

// Reads up to the closing character; a doubled closing character stands for itself.
size_t ScanQuoted(const std::string& s, size_t i, char close, bool doubledEscapes) {
    ++i;
    while (i < s.size()) {
        if (s[i] == close) {
            // In 'it''s' the second apostrophe is followed by a third, so both are skipped and the
            // scan goes on to the last one. With doubledEscapes false, as for brackets, the first
            // closing character ends the name.
            if (doubledEscapes && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return s.size();
}

size_t ScanNumber(const std::string& s, size_t i) {
    const size_t n = s.size();
    // A hex digit must follow the x. Otherwise "0x" gives the number 0 and then the word x.
    if (s[i] == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < n &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
        i += 2;
        while (i < n && std::isxdigit(static_cast<unsigned char>(s[i])))
            ++i;
        return i;
    }
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is tried with j, and i moves only once a digit is found. "1e5" is one
        // number, while "1e+" gives the number 1, the word e and the operator +.
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) {
            i = j;
            while (i < n && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
        }
    }
    return i;
}

} // namespace

bool Token::IsWord(const char* upperKeyword) const {
    // The length test keeps the loop inside both texts. Only the token is folded, so the keyword
    // must be passed in upper case, and a quoted name such as [SELECT] is no keyword.
    if (kind != Word || text.size() != std::strlen(upperKeyword))
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != upperKeyword[i])
            return false;
    return true;
}

std::string Token::NameText() const {
    if (kind != QuotedName || text.empty())
        return text;
    const char open = text.front();
    const char close = open == '[' ? ']' : open;
    // The last character is cut off only if it closes the name, so the unterminated "[a b" still
    // gives "a b". The size test covers a lone quote, which would otherwise count as its own
    // closing.
    std::string inner =
        text.substr(1, text.size() >= 2 && text.back() == close ? text.size() - 2 : text.size() - 1);
    if (open == '[')
        return inner;
    std::string out;
    // Copies the first quote of a doubled pair and skips the second: a""b becomes a"b.
    for (size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == close && i + 1 < inner.size() && inner[i + 1] == close)
            ++i;
    }
    return out;
}

std::string Token::StringValue() const {
    // A lone apostrophe has no content and gives an empty value, like a token of another kind.
    if (kind != String || text.size() < 2)
        return std::string();
    const std::string inner = text.substr(1, text.back() == '\'' ? text.size() - 2 : text.size() - 1);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == '\'' && i + 1 < inner.size() && inner[i + 1] == '\'')
            ++i;
    }
    return out;
}

std::vector<Token> Tokenize(const std::string& s) {
    std::vector<Token> tokens;
    size_t i = 0;
    const size_t n = s.size();
    // Takes the text from i up to end and moves i there. Every end passed in must lie beyond i, or
    // the main loop would not advance.
    auto push = [&](Token::Kind kind, size_t end) {
        tokens.push_back(Token{kind, s.substr(i, end - i)});
        i = end;
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            size_t j = i;
            while (j < n && std::isspace(static_cast<unsigned char>(s[j])))
                ++j;
            push(Token::Space, j);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            // The line break is left out of the comment and becomes part of the next Space token.
            const size_t eol = s.find('\n', i);
            push(Token::Comment, eol == std::string::npos ? n : eol);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const size_t close = s.find("*/", i + 2);
            push(Token::Comment, close == std::string::npos ? n : close + 2);
        } else if (c == '\'') {
            push(Token::String, ScanQuoted(s, i, '\'', true));
        } else if (c == '[') {
            push(Token::QuotedName, ScanQuoted(s, i, ']', false));
        } else if (c == '"' || c == '`') {
            push(Token::QuotedName, ScanQuoted(s, i, static_cast<char>(c), true));
        } else if (c == '#') {
            // A Jet date literal runs to the next '#' on the same line.
            size_t j = i + 1;
            while (j < n && s[j] != '#' && s[j] != '\n')
                ++j;
            // Without a closing '#' on the line, the '#' alone becomes a Punct and scanning
            // resumes right after it.
            push(j < n && s[j] == '#' ? Token::DateLiteral : Token::Punct,
                 j < n && s[j] == '#' ? j + 1 : i + 1);
        } else if (std::isdigit(c) ||
                   (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            push(Token::Number, ScanNumber(s, i));
        } else if (IsWordStart(c)) {
            size_t j = i;
            while (j < n && IsWordChar(static_cast<unsigned char>(s[j])))
                ++j;
            push(Token::Word, j);
        } else if (c == '?') {
            size_t j = i + 1;
            while (j < n && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            push(Token::Parameter, j);
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < n &&
                   IsWordChar(static_cast<unsigned char>(s[i + 1]))) {
            size_t j = i + 1;
            while (j < n && IsWordChar(static_cast<unsigned char>(s[j])))
                ++j;
            push(Token::Parameter, j);
        } else {
            // Pairs are tried before single characters, so "<=" is not split. At the end of the
            // text compare sees fewer than two characters and matches none of them.
            static const char* const twoChar[] = {"<=", ">=", "<>", "!=", "==", "||", "<<", ">>", "->"};
            size_t len = 1;
            for (const char* op : twoChar)
                if (s.compare(i, 2, op) == 0) {
                    len = 2;
                    break;
                }
            push(Token::Punct, i + len);
        }
    }
    return tokens;
}

// Positions in this list differ from those in Tokenize's result as soon as a blank or comment was
// dropped.
std::vector<Token> SignificantTokens(const std::string& sql) {
    std::vector<Token> out;
    for (Token& t : Tokenize(sql))
        if (t.IsSignificant())
            out.push_back(std::move(t));
    return out;
}

std::string QuoteString(const std::string& value) {
    std::string out = "'";
    for (char c : value) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

std::string QuoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

std::string UpperAscii(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool EqualsNoCaseAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace jet
