#include "records/items/ItemPageRows.h"

#include "platform/markup/HtmlEscape.h"

using markup::HtmlEscaped;

namespace item_page {

namespace {

} // namespace

int HtmlFontSize(int points) {
    if (points <= 9)
        return 1;
    if (points <= 11)
        return 2;
    if (points <= 13)
        return 3;
    if (points <= 15)
        return 4;
    if (points < 20)
        return 5;
    if (points > 27)
        return 7;
    return 6;
}

namespace {

// The label cells are aligned to the left; the record base keeps no alignment of its own yet.
const char* const kLabelAlignment = "left";

} // namespace

wxString ColourText(PageColour colour) {
    return wxString::Format("#%.2X%.2X%.2X", PageColourRed(colour), PageColourGreen(colour),
                            PageColourBlue(colour));
}

wxString StyledHtml(const wxString& html, const PageFont& font, PageColour colour) {
    const bool bold = font.lfWeight == 700;
    wxString out;
    if (bold)
        out += "<strong>";
    if (font.lfItalic)
        out += "<em>";
    if (font.lfUnderline)
        out += "<u>";
    out += wxString::Format("<font face=\"%s\" size=\"%d\" color=\"%s\">", HtmlEscaped(font.lfFaceName),
                            HtmlFontSize(font.lfHeight / 10), ColourText(colour));
    out += html;
    // The emphasis closes before the font element it stands inside: stored pages and report
    // texts compare against this exact markup, and HTML renderers clamp it the same way.
    if (font.lfUnderline)
        out += "</u>";
    if (font.lfItalic)
        out += "</em>";
    if (bold)
        out += "</strong>";
    out += "</font>";
    return out;
}

void AppendWideFieldRow(CDisplayRecord& record, wxString& out, const wxString& label,
                        const wxString& valueHtml) {
    out += "<tr>\r\n";
    out += wxString::Format("<td align=\"%s\" bgcolor=\"%s\" width=\"25%%\">", kLabelAlignment,
                            ColourText(record.m_crLabelBack));
    out += StyledHtml(HtmlEscaped(label), record.m_lfLabel, record.m_crLabelText);
    out += "</td>\r\n";
    out += "<td width=\"75%\" BGCOLOR=\"#E3F0FF\">";
    out += StyledHtml(valueHtml, record.m_lfValue, record.m_crValueText);
    out += "</td>\r\n";
    out += "</tr>\r\n";
}

wxString LinkHtml(CDisplayRecord& record, const char* scheme, const wxString& text, long recordId) {
    const wxString escaped = HtmlEscaped(text);
    wxString anchor = "<a ";
    if (!text.empty())
        anchor += " TITLE=\"" + escaped + "\" ";
    anchor += "href=\"";
    anchor += scheme;
    anchor += wxString::Format("%ld\">", recordId);
    anchor += escaped;
    anchor += "</a>";
    return StyledHtml(anchor, record.m_lfValue, record.m_crValueText);
}

} // namespace item_page
