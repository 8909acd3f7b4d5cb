#pragma once
// The pieces of the item page's tables: a text in one of the record's styles, a wide label and
// value row, and the in-page links by scheme. Data values are HTML-escaped, so a name holding
// markup or a double quote shows as text and cannot end an attribute.
#include "data/datafile/DisplayRecord.h"

#include <wx/string.h>

namespace item_page {

// The HTML font size (1 to 7) of a point size.
int HtmlFontSize(int points);
// The text wrapped in the font's tags: <strong>, <em>, <u> and the font start tag (face, size,
// colour); the emphasis closes in reverse order and the font element last. `html` is inserted
// unchanged.
wxString StyledHtml(const wxString& html, const PageFont& font, PageColour colour);
// "#RRGGBB".
wxString ColourText(PageColour colour);
// One row of a two-column table: the label (escaped) in the record's label style on its label
// background, the value (HTML) in the value style on "#E3F0FF".
void AppendWideFieldRow(CDisplayRecord& record, wxString& out, const wxString& label,
                        const wxString& valueHtml);
// "<a  TITLE=\"text\" href=\"scheme:ID\">text</a>" in the record's value style; the TITLE
// attribute is left out for an empty text.
wxString LinkHtml(CDisplayRecord& record, const char* scheme, const wxString& text, long recordId);

} // namespace item_page
