#pragma once
// The rules of the plain numeric edit (CNumEdit): which typed characters keep a well-formed
// decimal number, how the value is shown and how a text is read back.
#include <wx/string.h>

struct CNumEditRules {
    int decimals = 2;
    bool minusAllowed = true;

    // Whether a character typed with the caret at `caret` into `text` is accepted.
    bool IsValidChar(wxUniChar c, const wxString& text, int caret) const;
    // The value with the fixed count of decimals; 0 shows as an empty text.
    wxString FormatValue(double value) const;
    // The leading number of a text; 0 when there is none.
    static double ParseText(const wxString& text);
};
