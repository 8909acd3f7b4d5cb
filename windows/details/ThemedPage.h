#pragma once
// ThemedPage: a detail page as the view shows it under the desktop theme. The page's builders
// fix the colours of their headings and cells; what they leave open, the page's own background
// and text, takes the theme's window colours (dark under a dark theme), while the text of a cell
// on a fixed background keeps the dark colour that background was chosen for.
#include <wx/colour.h>
#include <wx/string.h>

namespace details {

wxString ThemedPage(const wxString& page, const wxColour& background, const wxColour& text);

} // namespace details
