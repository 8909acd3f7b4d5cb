#pragma once
// The program's string table. Ids keep their numbers (some are stored as data); the texts are
// in resources/strings/*.inc.
#include <wx/string.h>

// The text of a string id, or an empty text when the table has none.
wxString LoadStringResource(unsigned int id);
// True when the table holds the id.
bool HasStringResource(unsigned int id);
// FormatMessage-style "%1", "%2" ... substitution.
wxString FormatStringResource(unsigned int id, const wxString& arg1, const wxString& arg2 = wxString(),
                              const wxString& arg3 = wxString());
