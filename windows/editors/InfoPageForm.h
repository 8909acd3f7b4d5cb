#pragma once
// The General pages of the location, category and room sheets (and the category dialog) are
// the same kind of form: a column of labelled edits, the first of them the record's name. The
// name must hold text before OK is enabled (a record without a name would be written as
// nothing, or not at all).
#include <functional>
#include <vector>
#include <wx/string.h>

class COrvanePropertySheet;
class wxFlexGridSizer;
class wxWindow;

namespace editors {

struct InfoPageRow {
    int id;
    wxString label;
    int maxChars;           // the longest text; typing stops there
    bool multiLine = false; // a description
    bool hidden = false;    // carried through a save, not shown
};

// A two-column grid of the rows' labels and edits on the form.
wxFlexGridSizer* AddInfoRows(wxWindow* form, const std::vector<InfoPageRow>& rows);
// Draws the name edit on the required colour; `enableOk` follows whether it holds text, at
// once and while the user types.
void BindRequiredName(wxWindow* form, int nameId, std::function<void(bool)> enableOk);
// The page's form under an optional note; the first row's edit is the name, which enables the
// sheet's OK button.
void BuildInfoPageForm(wxWindow* page, COrvanePropertySheet* sheet, const std::vector<InfoPageRow>& rows,
                       const wxString& note = wxString());

} // namespace editors
