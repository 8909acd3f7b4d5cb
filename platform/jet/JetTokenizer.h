#pragma once
// A tokenizer for the Jet dialect and SQLite's SQL: strings, bracketed and quoted names, comments,
// numbers, #date# literals and operators. Joining the texts of the tokens gives the input back
// unchanged, so a statement that needs no translation passes through byte for byte.
#include <string>
#include <vector>

namespace jet {

struct Token {
    enum Kind { Space, Comment, Word, QuotedName, String, Number, DateLiteral, Parameter, Punct };
    Kind kind;
    std::string text;

    bool IsSignificant() const { return kind != Space && kind != Comment; }
    // A bare word equal to the given upper-case keyword, whatever its case.
    bool IsWord(const char* upperKeyword) const;
    bool IsPunct(const char* punct) const { return kind == Punct && text == punct; }
    // A name: a bare word or a bracketed or quoted one.
    bool IsName() const { return kind == Word || kind == QuotedName; }
    // The name without its brackets or quotes (doubled quotes undone).
    std::string NameText() const;
    // The value of a string literal, doubled apostrophes undone.
    std::string StringValue() const;
};

// Splits UTF-8 SQL text into tokens. An unterminated string, name or comment runs to the end of
// the text as one token, so that SQLite reports the fault of the statement itself.
std::vector<Token> Tokenize(const std::string& sql);

// The significant tokens (no blanks or comments), in order.
std::vector<Token> SignificantTokens(const std::string& sql);

// An SQL text literal of a value: apostrophes doubled.
std::string QuoteString(const std::string& value);
// An SQL name in double quotes, quotes inside doubled.
std::string QuoteName(const std::string& name);

// ASCII upper case of a keyword or name, for comparisons.
std::string UpperAscii(const std::string& text);
bool EqualsNoCaseAscii(const std::string& a, const std::string& b);

} // namespace jet
