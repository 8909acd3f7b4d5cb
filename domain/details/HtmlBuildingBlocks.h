#pragma once
// The vocabulary of the record pages of the detail view: label and value rows in one or two
// columns, web and mail links, the links in the page's own schemes, link cells, the page title
// and text sections, all written in the record's page style (its label and value fonts and
// colours).
//
// Two kinds of text reach these builders. A fragment is HTML already and is inserted unchanged:
// the value of a row (callers pass links built here as values) and the text of a styled piece.
// Every other text (labels, names, link texts, notes, titles, link targets, URLs, addresses and
// the text of a text section) is plain and is HTML-escaped where it enters the page, so that
// data holding "<", "&" or a double quote shows as text and cannot end an attribute. A caller
// that passes a record's plain field value as a row value escapes it first (markup::HtmlEscaped).
#include "data/datafile/DisplayRecord.h"

#include <wx/string.h>

namespace page_html {

// ---- Style ----
// "left", "right", "center" or an empty word by the two low bits of a list-column format.
wxString AlignmentToHtml(int format);
// "#RRGGBB" in upper-case hexadecimal.
wxString ColorToHtml(PageColour colour);
// Appends the fragment wrapped in the font's emphasis and font tags.
void AppendStyledHtmlText(wxString& page, const wxString& fragment, const PageFont& font, PageColour colour);

// ---- Rows ----
// One-column layout (oneColumn true): a whole table row, label cell 25%, value cell 75%.
// Two-column layout: the two cells alone, 20% and 30%.
void AppendFieldRow(CDisplayRecord& record, wxString& page, const wxString& label,
                    const wxString& valueFragment, bool oneColumn);
void AppendFieldRowById(CDisplayRecord& record, wxString& page, unsigned int labelId,
                        const wxString& valueFragment, bool oneColumn);
// The value is a link to the URL that opens a new browser window.
void AppendWebLinkRow(CDisplayRecord& record, wxString& page, const wxString& label, const wxString& url,
                      bool oneColumn);
void AppendWebLinkRowById(CDisplayRecord& record, wxString& page, unsigned int labelId, const wxString& url,
                          bool oneColumn);
// The value is a mail link ("mailto:" put before an address that holds none).
void AppendEmailRow(CDisplayRecord& record, wxString& page, const wxString& label, const wxString& address,
                    bool oneColumn);
void AppendEmailRowById(CDisplayRecord& record, wxString& page, unsigned int labelId, const wxString& address,
                        bool oneColumn);
// The two cells in narrow widths (15% and 10%), no row.
void AppendCompactFieldPair(CDisplayRecord& record, wxString& page, const wxString& label,
                            const wxString& valueFragment);
// Two fields to a table row: the counter (0 for each table) counts the fields written; an
// empty value gives an empty piece and leaves the counter. An odd count leaves the last row
// open for the caller's table end.
wxString AppendTwoColumnField(CDisplayRecord& record, int& counter, const wxString& label,
                              const wxString& valueFragment);
wxString AppendTwoColumnFieldById(CDisplayRecord& record, int& counter, unsigned int labelId,
                                  const wxString& valueFragment);

// ---- Links ----
// A link in one of the page's record schemes (LinkSchemes.h): the name as text and tooltip, the
// ID as the argument; without `withScheme` the href holds the ID alone.
void AppendSchemeLink(CDisplayRecord& record, wxString& page, const char* scheme, const wxString& name,
                      long id, bool withScheme);
// "topiclink1:" to "topiclink3:" by topic 1 to 3; any other topic writes no scheme.
void AppendTopicLink(CDisplayRecord& record, wxString& page, const wxString& name, long id, int topic,
                     bool withScheme);
// Item links ("assetitemlink:"): the text with " (note)", bare or in a grey cell.
void AppendAssetLinkWithNote(CDisplayRecord& record, wxString& page, const wxString& text,
                             const wxString& note, const wxString& target, bool withScheme);
void AppendAssetLinkCell(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& target,
                         bool withScheme);
void AppendAssetLinkCellWithNote(CDisplayRecord& record, wxString& page, const wxString& text,
                                 const wxString& note, const wxString& target, bool withScheme);
// A grey cell linking an attached file or web address ("trovellalink:").
void AppendFileLinkCell(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& target,
                        const wxString& title, bool withScheme);
// A cell on the value background linking a URL in a new window, ended with its row.
void AppendLinkCell(CDisplayRecord& record, wxString& page, const wxString& text, const wxString& url);

// ---- Page pieces ----
// The title table on the colour (a fragment such as "#107896"); nothing for an empty title.
void AppendPageTitle(const wxString& colourFragment, wxString& page, const wxString& title);
// A titled text section; carriage return and line feed pairs of the text become "<br/>".
void AppendTextSection(CDisplayRecord& record, wxString& page, const wxString& title, const wxString& text);
void AppendTextSectionById(CDisplayRecord& record, wxString& page, unsigned int titleId,
                           const wxString& text);

} // namespace page_html
