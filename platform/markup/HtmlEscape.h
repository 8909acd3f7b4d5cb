#pragma once
// HtmlEscaped: plain text made safe to stand in HTML or XML, as an element's content or as a
// quoted attribute value. Every page, export and workbook part the program writes escapes its
// texts here, so that data holding "<", "&" or a quote shows as typed and cannot end a tag.
#include <wx/string.h>

namespace markup {

// & < > " and ' as character references; everything else unchanged.
wxString HtmlEscaped(const wxString& text);

// The same, with each line break (LF or CRLF) as <br/> and any other CR left out, for texts that
// keep their lines on a page.
wxString HtmlEscapedWithBreaks(const wxString& text);

} // namespace markup
