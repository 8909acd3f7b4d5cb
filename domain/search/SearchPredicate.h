#pragma once
// The search text language of the free-text search: exact match in brackets, phrase match in
// double quotes, words that must all occur, words joined by "OR", required "+" and excluded "-"
// words, and "~" anchoring a word at the start or end of the value. Each column searched gets
// its own predicate from the same text; the caller joins them with " OR ".
#include <wx/string.h>

namespace search {

// The two texts by which the language rejects a search text.
inline constexpr const char* kTooManyWords = "Too many words in search string!";
inline constexpr const char* kNoWordToMatch = "At least one WORD needs to be matched in each query.";

// A predicate over one column, or the message that rejects the text (no statement is run).
struct SearchPredicate {
    wxString predicate;
    wxString message;
    bool IsRejected() const { return !message.empty(); }
};

// What the user typed, made safe to quote: every apostrophe becomes "?", which matches any one
// character, so no apostrophe ever reaches a quoted value.
wxString PrepareSearchText(const wxString& typed);

// The predicate of one column expression ("[Color]", "[Assets].[UD1]") over the prepared text.
// No side effects: the same text gives the same form each time.
SearchPredicate BuildSearchPredicate(const wxString& column, const wxString& prepared);

// The statement as the engine gets it: "%~" and "~%" removed (the anchors), then every "%"
// turned into "*".
wxString FinishSearchStatement(const wxString& statement);

} // namespace search
