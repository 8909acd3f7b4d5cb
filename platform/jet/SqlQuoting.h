#pragma once
// Quoting of outside text for the SQL that the program writes in the Jet dialect: a value as a
// text literal. Names in SQLite's own SQL are quoted by jet::QuoteName (JetTokenizer.h).
#include <wx/string.h>

namespace jet {

// A text as an SQL text literal: in apostrophes, each apostrophe inside doubled, so that no
// part of the text reads as SQL.
wxString QuoteSqlText(const wxString& text);

} // namespace jet
