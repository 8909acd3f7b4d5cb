#pragma once
// The count typed into the numbered label and file card dialogs.
#include <wx/string.h>

// A decimal whole number: leading blanks and a sign accepted, reading stops at the first other
// character, no digits give 0. Counts beyond the range of a long are cut to it.
long ReadLabelCount(const wxString& text);
