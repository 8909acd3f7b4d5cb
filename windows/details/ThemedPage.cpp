/*
 * Copies a page tag by tag and adds colours in two places: the body tag gets the theme's
 * background and text colours, and each cell on a fixed background starts with a dark font tag.
 * Text and other tags pass through unchanged. Whether a cell is fixed depends on its own tag, its
 * row and the tables around it, which the loop tracks as it goes.
 */
#include "windows/details/ThemedPage.h"

#include <vector>

namespace details {

namespace {

// The text colour of a cell on a fixed background: the toolkit's own default page text.
const char kFixedCellText[] = "<font color=\"#000000\">";

bool HasAttribute(const wxString& tag, const char* name) {
    return tag.Lower().Find(wxString(name) + "=") != wxNOT_FOUND;
}

// "td" of "<TD width=...>", "/tr" of "</TR>".
wxString TagName(const wxString& tag) {
    // Starts at 1 to step over the opening bracket.
    size_t end = 1;
    while (end < tag.length() && !wxIsspace(tag[end]) && tag[end] != '>')
        ++end;
    return tag.Mid(1, end - 1).Lower();
}

} // namespace

wxString ThemedPage(const wxString& page, const wxColour& background, const wxColour& text) {
    wxString themed;
    themed.reserve(page.length() + 256);
    std::vector<bool> tableFixed;
    bool rowFixed = false;
    size_t at = 0;
    while (at < page.length()) {
        const size_t open = page.find('<', at);
        if (open == wxString::npos) {
            themed += page.Mid(at);
            break;
        }
        const size_t close = page.find('>', open);
        // A tag that is never closed is copied as it stands, with the rest of the page.
        if (close == wxString::npos) {
            themed += page.Mid(at);
            break;
        }
        themed += page.Mid(at, open - at);
        wxString tag = page.Mid(open, close - open + 1);
        const wxString name = TagName(tag);
        const bool fixed = HasAttribute(tag, "bgcolor");
        // A body that sets either colour itself is left alone, so a page's own colour is never
        // paired with a theme colour.
        if (name == "body" && !fixed && !HasAttribute(tag, "text")) {
            tag.insert(tag.length() - 1, " bgcolor=\"" + background.GetAsString(wxC2S_HTML_SYNTAX) + "\" text=\"" +
                                              text.GetAsString(wxC2S_HTML_SYNTAX) + "\"");
            themed += tag;
        } else if (name == "table") {
            // A nested table inherits the fixed state: a plain table inside a coloured one pushes
            // true as well, and its end tag restores the outer state.
            tableFixed.push_back(fixed || (!tableFixed.empty() && tableFixed.back()));
            themed += tag;
        } else if (name == "/table") {
            if (!tableFixed.empty())
                tableFixed.pop_back();
            themed += tag;
        } else if (name == "tr") {
            rowFixed = fixed;
            themed += tag;
        } else if (name == "/tr") {
            rowFixed = false;
            themed += tag;
        } else if (name == "td" || name == "th") {
            themed += tag;
            if (fixed || rowFixed || (!tableFixed.empty() && tableFixed.back()))
                themed += kFixedCellText;
        } else {
            themed += tag;
        }
        at = close + 1;
    }
    return themed;
}

} // namespace details
