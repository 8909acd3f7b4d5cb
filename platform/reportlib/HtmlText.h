#pragma once
// The HTML values of reports (documents the program builds, such as an item's purchase table)
// as text: rich text for the HTML text objects of labels and cards, plain text for table cells.
// Only a small subset is understood (paragraphs, breaks, headings, lists, table rows and cells,
// bold, italic, underline, centring); other tags are left out, and the text of scripts and style
// sheets is dropped. The text never becomes markup of its own.
#include "platform/pagedevice/PageDevice.h"

#include <wx/string.h>

namespace reportlib {

pagedevice::RichText HtmlToRichText(const wxString& html);
// Paragraphs as line ends, table cells separated by blanks, tags left out, entities decoded.
wxString HtmlToText(const wxString& html);

} // namespace reportlib
