#pragma once
// ToolbarLayout: the main window's toolbar as the user arranged it: its buttons in order, each a
// command id, 0 for a separator; the commands a button can be made for (every entry of the menu
// bar, and the toolbar's own commands); the text the arrangement is kept as in the settings; and
// the picture of a button whose command has no picture of its own.
#include <functional>
#include <vector>
#include <wx/bitmap.h>
#include <wx/string.h>

namespace toolbar_layout {

// A command a toolbar button can be made for, with the text that names it ("View > Details").
struct ToolCommand {
    int id = 0;
    wxString text;
};

// The settings text of a layout: the ids in order, joined by ",", "0" for a separator.
wxString Format(const std::vector<int>& layout);
// The layout of a settings text. Ids that `known` refuses, and every piece that is no whole
// number, are left out; a separator at either end or beside another one goes too.
std::vector<int> Parse(const wxString& text, const std::function<bool(int)>& known);

// A square picture of `size` pixels for a command without one: the first letter of its text
// on a rounded tile.
wxBitmap LetterTile(const wxString& text, int size);

} // namespace toolbar_layout
