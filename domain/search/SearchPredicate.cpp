#include "domain/search/SearchPredicate.h"

#include <vector>

namespace search {

namespace {

constexpr size_t kMaxWords = 10;

wxString Like(const wxString& column, const wxString& word) {
    return column + " LIKE '%" + word + "%'";
}

// Words separated by blanks; a run of blanks is one separator and the ends yield no word.
std::vector<wxString> SplitAtBlanks(const wxString& text) {
    std::vector<wxString> words;
    wxString word;
    for (const wxUniChar c : text) {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// The words that follow each `mark` up to the next blank (or the end); the next mark is sought
// from that blank on. Rejected with the word-count message when a tenth word is followed by a
// blank.
bool GatherMarkedWords(const wxString& text, wxUniChar mark, std::vector<wxString>& words) {
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(mark, from);
        if (at == wxString::npos)
            return true;
        const size_t blank = text.find(' ', at + 1);
        words.push_back(text.substr(at + 1, blank == wxString::npos ? wxString::npos : blank - at - 1));
        if (blank == wxString::npos)
            return true;
        if (words.size() >= kMaxWords)
            return false;
        from = blank;
    }
}

// Joins the column's LIKE terms of the words with the connective; a list of no words is one
// term with an empty word, which matches every row whose column holds a value.
wxString JoinLikes(const wxString& column, const std::vector<wxString>& words, const wxString& connective) {
    if (words.empty())
        return Like(column, wxString());
    wxString predicate = Like(column, words.front());
    for (size_t i = 1; i < words.size(); ++i)
        predicate += connective + Like(column, words[i]);
    return predicate;
}

SearchPredicate Rejected(const char* message) {
    return {wxString(), wxString::FromUTF8(message)};
}

SearchPredicate RequiredWords(const wxString& column, const wxString& text) {
    if (!text.Contains(" "))
        return Rejected(kNoWordToMatch);
    std::vector<wxString> words;
    if (!GatherMarkedWords(text, '+', words))
        return Rejected(kTooManyWords);
    return {JoinLikes(column, words, " AND "), wxString()};
}

// A text with "-" words: the phrase that must occur is the text without each "-" and its word,
// its end trimmed. A text without blanks is one excluded word and no phrase to require, so it
// finds the rows whose column holds a value without that word.
SearchPredicate ExcludedWords(const wxString& column, const wxString& text) {
    std::vector<wxString> words;
    if (!GatherMarkedWords(text, '-', words))
        return Rejected(kTooManyWords);
    wxString phrase = text;
    for (const wxString& word : words) {
        const wxString marked = "-" + word;
        const size_t at = phrase.find(marked);
        if (at != wxString::npos)
            phrase.erase(at, marked.length());
    }
    while (!phrase.empty() && phrase.Last() == ' ')
        phrase.RemoveLast();
    wxString predicate = "(" + Like(column, phrase) + ")";
    for (const wxString& word : words)
        predicate += " AND NOT(" + Like(column, word) + ")";
    return {predicate, wxString()};
}

} // namespace

wxString PrepareSearchText(const wxString& typed) {
    wxString prepared = typed;
    prepared.Replace("'", "?");
    return prepared;
}

SearchPredicate BuildSearchPredicate(const wxString& column, const wxString& text) {
    if (text.length() >= 2 && text[0] == '[' && text.Last() == ']')
        return {column + " = '" + text.substr(1, text.length() - 2) + "'", wxString()};
    if (!text.empty() && text[0] == '"' && text.Last() == '"')
        return {Like(column, text.length() >= 2 ? text.substr(1, text.length() - 2) : wxString()),
                wxString()};
    if (text.Contains("+"))
        return RequiredWords(column, text);
    if (text.Contains("-"))
        return ExcludedWords(column, text);
    wxString upper = text.Upper();
    if (upper.Contains(" OR ")) {
        upper.Replace(" OR ", " ");
        const std::vector<wxString> words = SplitAtBlanks(upper);
        if (words.size() > kMaxWords)
            return Rejected(kTooManyWords);
        return {JoinLikes(column, words, " OR "), wxString()};
    }
    if (text.Contains(" ")) {
        const std::vector<wxString> words = SplitAtBlanks(upper);
        if (words.size() > kMaxWords)
            return Rejected(kTooManyWords);
        return {JoinLikes(column, words, " AND "), wxString()};
    }
    return {Like(column, text), wxString()};
}

wxString FinishSearchStatement(const wxString& statement) {
    wxString finished = statement;
    finished.Replace("%~", "");
    finished.Replace("~%", "");
    finished.Replace("%", "*");
    return finished;
}

} // namespace search
