/*
 * Turns labels, values and link targets into pieces of HTML that are appended to a page string or
 * returned to the caller. The row functions all end in the same pair of cells, which takes its
 * fonts and text colours from the record at each call. Apart from the caller's counter for
 * two-column tables, nothing is remembered between calls. The caller keeps the table tags
 * balanced, since several functions write cells without a row or close a row they did not open.
 */
#include "domain/details/HtmlBuildingBlocks.h"

#include "domain/details/LinkSchemes.h"
#include "platform/markup/HtmlEscape.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemPageRows.h"
#include "records/lookups/ContactLinks.h"

using markup::HtmlEscaped;

namespace page_html {

namespace {

constexpr char kValueBackground[] = "#E3F0FF";
constexpr char kLinkCellStart[] = "<td bgcolor=\"#dddddd\">";

// "<a [ TITLE="title" ]href="[scheme]target">text</a>", every part escaped.
wxString AnchorHtml(const wxString& title, const char* scheme, const wxString& target, const wxString& text) {
    // The scheme goes in as it stands, so it must be a program constant and not data; the callers
    // here pass a link_scheme constant or an empty string. An empty title writes no tooltip.
    wxString anchor = "<a ";
    if (!title.empty())
        anchor += " TITLE=\"" + HtmlEscaped(title) + "\" ";
    anchor += "href=\"";
    anchor += scheme;
    anchor += HtmlEscaped(target) + "\">" + HtmlEscaped(text) + "</a>";
    return anchor;
}

void AppendValueStyled(CDisplayRecord& record, wxString& page, const wxString& fragment) {
    AppendStyledHtmlText(page, fragment, record.m_lfValue, record.m_crValueText);
}

// The label and value cells with their widths ("25%" and "75%" and the like).
void AppendFieldCells(CDisplayRecord& record, wxString& page, const wxString& label, const wxString& valueFragment,
                      const char* labelWidth, const char* valueWidth) {
    // The label is plain text and is escaped here, while the value goes in unchanged; escaping it
    // too would show the markup of a link as text.
    page += wxString::Format("<td align=\"%s\" bgcolor=\"%s\" width=\"%s\">", AlignmentToHtml(0),
                             ColorToHtml(record.m_crLabelBack), labelWidth);
    AppendStyledHtmlText(page, HtmlEscaped(label), record.m_lfLabel, record.m_crLabelText);
    page += "</td>\r\n";
    page += wxString::Format("<td width=\"%s\" BGCOLOR=\"%s\">", valueWidth, kValueBackground);
    AppendValueStyled(record, page, valueFragment);
    page += "</td>\r\n";
}

// A row in either layout; `rowStart` is what opens the one-column row.
void AppendRow(CDisplayRecord& record, wxString& page, const wxString& label, const wxString& valueFragment,
               bool oneColumn, const char* rowStart) {
    // Two fields of 20% and 30% fill a row together, so this layout writes no row tags and leaves
    // rowStart unused: the caller opens and closes the row around both.
    if (!oneColumn) {
        AppendFieldCells(record, page, label, valueFragment, "20%", "30%");
        return;
    }
    page += rowStart;
    AppendFieldCells(record, page, label, valueFragment, "25%", "75%");
    page += "</tr>\r\n";
}

// A stored web site or e-mail address comes from anywhere (typed, imported, merged): it becomes
// a link only when the contact dialogs would open it too (an http, https or mailto address);
// anything else ("trovellalink:", "builddetails:", a file path) is shown as text. The link
// shows the address as stored.
wxString WebLinkHtml(const wxString& url) {
    // Shown text and target are escaped separately because they can differ: the link goes to the
    // address that contact_links returned, the text stays as stored.
    const wxString escaped = HtmlEscaped(url);
    const wxString target = contact_links::WebSiteAddress(url);
    if (target.empty())
        return escaped;
    return "<a href=\"" + HtmlEscaped(target) + "\" target=\"_blank\">" + escaped + "</a>";
}

// Follows the pattern of the web link but opens no new window. An address for which MailtoAddress
// gives an empty target is still shown, as plain text.
wxString MailLinkHtml(const wxString& address) {
    const wxString escaped = HtmlEscaped(address);
    const wxString target = contact_links::MailtoAddress(address);
    if (target.empty())
        return escaped;
    return "<a href=\"" + HtmlEscaped(target) + "\">" + escaped + "</a>";
}

} // namespace

wxString AlignmentToHtml(int format) {
    // Only the two low bits count, so a format of 6 (binary 110) gives 2 and is centred. The value
    // 3 gives an empty word.
    switch (format & 3) {
    case 0:
        return "left";
    case 1:
        return "right";
    case 2:
        return "center";
    default:
        return wxString();
    }
}

wxString ColorToHtml(PageColour colour) {
    return item_page::ColourText(colour);
}

void AppendStyledHtmlText(wxString& page, const wxString& fragment, const PageFont& font, PageColour colour) {
    page += item_page::StyledHtml(fragment, font, colour);
}

void AppendFieldRow(CDisplayRecord& record, wxString& page, const wxString& label, const wxString& valueFragment,
                    bool oneColumn) {
    AppendRow(record, page, label, valueFragment, oneColumn, "<tr>\r\n");
}

void AppendFieldRowById(CDisplayRecord& record, wxString& page, unsigned int labelId,
                        const wxString& valueFragment, bool oneColumn) {
    AppendFieldRow(record, page, LoadStringResource(labelId), valueFragment, oneColumn);
}

void AppendWebLinkRow(CDisplayRecord& record, wxString& page, const wxString& label, const wxString& url,
                      bool oneColumn) {
    // WebLinkHtml has escaped the link already, so it is passed on as a fragment; callers hand
    // over the plain URL, or it would be escaped twice.
    AppendRow(record, page, label, WebLinkHtml(url), oneColumn, "<tr>");
}

void AppendWebLinkRowById(CDisplayRecord& record, wxString& page, unsigned int labelId, const wxString& url,
                          bool oneColumn) {
    AppendWebLinkRow(record, page, LoadStringResource(labelId), url, oneColumn);
}

void AppendEmailRow(CDisplayRecord& record, wxString& page, const wxString& label, const wxString& address,
                    bool oneColumn) {
    AppendFieldRow(record, page, label, MailLinkHtml(address), oneColumn);
}

void AppendEmailRowById(CDisplayRecord& record, wxString& page, unsigned int labelId, const wxString& address,
                        bool oneColumn) {
    AppendEmailRow(record, page, LoadStringResource(labelId), address, oneColumn);
}

void AppendCompactFieldPair(CDisplayRecord& record, wxString& page, const wxString& label,
                            const wxString& valueFragment) {
    // A pair takes 25% of the width, so four pairs fill a row that the caller opens and closes.
    AppendFieldCells(record, page, label, valueFragment, "15%", "10%");
}

wxString AppendTwoColumnField(CDisplayRecord& record, int& counter, const wxString& label,
                              const wxString& valueFragment) {
    wxString piece;
    if (valueFragment.empty())
        return piece;
    // The count before the increment decides the opening, the count after it the closing. From 0
    // the first field opens a row and leaves 1; the second adds its cells, leaves 2 and closes the
    // row. A field skipped as empty does not count, so the next one takes its place.
    const int written = counter++;
    if (written % 2 == 0)
        piece += "<TR BGCOLOR=\"#D3DFED\">";
    AppendFieldRow(record, piece, label, valueFragment, false);
    if (counter % 2 == 0)
        piece += "</TR>";
    return piece;
}

wxString AppendTwoColumnFieldById(CDisplayRecord& record, int& counter, unsigned int labelId,
                                  const wxString& valueFragment) {
    return AppendTwoColumnField(record, counter, LoadStringResource(labelId), valueFragment);
}

void AppendSchemeLink(CDisplayRecord& record, wxString& page, const char* scheme, const wxString& name, long id,
                      bool withScheme) {
    page += item_page::LinkHtml(record, withScheme ? scheme : "", name, id);
}

void AppendTopicLink(CDisplayRecord& record, wxString& page, const wxString& name, long id, int topic,
                     bool withScheme) {
    static const char* const kTopics[] = {link_scheme::kTopic1, link_scheme::kTopic2, link_scheme::kTopic3};
    // The range is tested before the array is read, so topic 0 or 4 cannot index outside it and
    // gives a link without a scheme. Topic 3 reads entry 2.
    const bool known = topic >= 1 && topic <= 3;
    AppendSchemeLink(record, page, known ? kTopics[topic - 1] : "", name, id, withScheme);
}

void AppendAssetLinkWithNote(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& note,
                             const wxString& target, bool withScheme) {
    // Text and note are joined as plain text and escaped once, in AnchorHtml. Text Saw with note
    // A1 reads Saw (A1), while the tooltip is Saw alone.
    AppendValueStyled(record, page,
                      AnchorHtml(text, withScheme ? link_scheme::kAssetItem : "", target, text + " (" + note + ")"));
}

void AppendAssetLinkCell(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& target,
                         bool withScheme) {
    page += kLinkCellStart;
    AppendValueStyled(record, page, AnchorHtml(text, withScheme ? link_scheme::kAssetItem : "", target, text));
    page += "</td>";
}

void AppendAssetLinkCellWithNote(CDisplayRecord& record, wxString& page, const wxString& text,
                                 const wxString& note, const wxString& target, bool withScheme) {
    page += kLinkCellStart;
    AppendAssetLinkWithNote(record, page, text, note, target, withScheme);
    page += "</td>";
}

void AppendFileLinkCell(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& target,
                        const wxString& title, bool withScheme) {
    page += kLinkCellStart;
    // AnchorHtml takes the tooltip first and the link text last, the reverse of this function's
    // own parameters.
    AppendValueStyled(record, page, AnchorHtml(title, withScheme ? link_scheme::kFile : "", target, text));
    page += "</td>";
}

void AppendLinkCell(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& url) {
    page += wxString::Format("<td bgcolor=\"%s\">", ColorToHtml(record.m_crValueBack));
    AppendValueStyled(record, page,
                      "<a href=\"" + HtmlEscaped(url) + "\" target=\"_blank\">" + HtmlEscaped(text) + "</a>");
    // Ends a row that this function did not open, so the caller must have written the row start,
    // and this must be the last cell in it.
    page += "</td>\r\n";
    page += "</tr>\r\n";
}

void AppendPageTitle(const wxString& colourFragment, wxString& page, const wxString& title) {
    if (title.empty())
        return;
    page += "<table border=\"0\" cellspacing=\"2\" cellpadding=\"4\" width=\"100%\" bgcolor=\"#FFFFFF\"><tr>";
    page += "<td align=\"center\" bgcolor=\"" + colourFragment + "\" width=\"100%\">";
    page += "<font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"4\" color=\"#FFFFFF\"><b>";
    page += HtmlEscaped(title) + "</b></font></td></tr></table>";
}

namespace {

void AppendTextSectionWithHeading(CDisplayRecord& record, wxString& page, const wxString& heading,
                                  const wxString& text) {
    page += "<table border=\"0\" rows=\"2\" cellspacing=\"2\" cellpadding=\"1\" width=\"100%\" "
            "bordercolor=\"#999999\" bgcolor=\"#CCCCFF\"><tr>"
            "<td align=\"center\" bgcolor=\"#CCCCFF\" width=\"100%\">";
    // The heading is inserted as HTML, so both callers below escape the title before they wrap it
    // in font tags.
    page += heading;
    page += "</td></tr>";
    page += wxString::Format("<tr><td bgcolor=\"%s\">", ColorToHtml(record.m_crValueBack));
    // Escaping comes before the line breaks are put in; the other way round the break tags
    // themselves would be escaped and shown as text. A lone line feed is not replaced, and a
    // browser treats it as a space.
    wxString body = HtmlEscaped(text);
    body.Replace("\r\n", "<br/>");
    AppendValueStyled(record, page, body);
    page += "</td>\r\n</tr>\r\n</table><br/>\r\n";
}

} // namespace

void AppendTextSection(CDisplayRecord& record, wxString& page, const wxString& title, const wxString& text) {
    AppendTextSectionWithHeading(
        record, page,
        "<font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"4\" color=\"#000000\"><b>" +
            HtmlEscaped(title) + "</b></font>",
        text);
}

void AppendTextSectionById(CDisplayRecord& record, wxString& page, unsigned int titleId, const wxString& text) {
    AppendTextSectionWithHeading(record, page,
                                 "<font face=\"Arial, sans-serif\" size=\"4\" color=\"#000000\">" +
                                     HtmlEscaped(LoadStringResource(titleId)) + "</font>",
                                 text);
}

} // namespace page_html
