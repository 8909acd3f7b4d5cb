#pragma once
// The mnemonics a window shows, read from the toolkit's own widgets: every underlined letter
// that Alt and the letter would reach now (the labels, buttons, check boxes and group boxes in
// sight, on the page shown of a tabbed dialog), and the fields the labels lead to.
#include <wx/string.h>

#include <vector>

class wxTopLevelWindow;
class wxWindow;

namespace testing_support {

struct ShownMnemonic {
    wxUniChar key;      // lower case
    wxString text;      // the text as shown, without the mark
    bool label = false; // a label (not a button, check box or group box)
};

// The mnemonics in sight in the window, in the toolkit's order of its widgets.
std::vector<ShownMnemonic> ShownMnemonics(wxTopLevelWindow& window);

// The letters that two or more entries in sight share, each with its entries ("c: Category:,
// Cancel"); empty when every entry has a letter of its own.
wxString SharedMnemonics(wxTopLevelWindow& window);

// Presses Alt and the letter, as a user does.
void PressMnemonic(wxUniChar key);

// Whether the keyboard focus is in the control: on it (a combo box, whose entry has it) or on a
// window inside it (a date picker's text).
bool HasFocusWithin(wxWindow& control);

} // namespace testing_support
