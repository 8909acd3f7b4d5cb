/*
 * Builds escaped text one character at a time into a new string. Because the input is read only
 * once, the ampersand of a reference just written is not escaped again: "<" gives "&lt;", not
 * "&amp;lt;".
 */
#include "platform/markup/HtmlEscape.h"

namespace markup {

namespace {

// Appends the character's reference, or the character itself when it needs none.
void AppendEscaped(wxString& out, wxUniChar c) {
    switch (c.GetValue()) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    case '\'':
        out += "&#39;";
        break;
    default:
        out += c;
    }
}

} // namespace

wxString HtmlEscaped(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text)
        AppendEscaped(out, c);
    return out;
}

wxString HtmlEscapedWithBreaks(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        // Dropping CR here lets LF alone make the break, so CRLF gives one <br/> and not two.
        if (c == '\r')
            continue;
        if (c == '\n')
            out += "<br/>";
        else
            AppendEscaped(out, c);
    }
    return out;
}

} // namespace markup
