/*
 * Reads an HTML string in one pass into paragraphs of styled spans, which can then be flattened to
 * plain text. Build sends each tag to Tag, which changes the style counters or closes the
 * paragraph, and sends characters to Add, which appends them in the style then in force.
 * EndParagraph trims the open paragraph and moves it to the result. The counters and the open
 * paragraph last as long as the builder, so each conversion uses a new one.
 */
#include "platform/reportlib/HtmlText.h"

#include <vector>

namespace reportlib {

using pagedevice::Align;
using pagedevice::RichParagraph;
using pagedevice::RichText;
using pagedevice::TextSpan;

namespace {

bool IsBlank(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0;
}

// The character of an entity at text[i] ("&amp;", "&#39;", "&#x41;"), with its length; false
// when there is none, and the ampersand then stands for itself.
bool DecodeEntity(const wxString& text, size_t i, wxUniChar& c, size_t& length) {
    const size_t end = text.find(';', i);
    // The longest code point, "&#x10FFFF;", has its semicolon 9 characters after the ampersand, so
    // one further off than 10 belongs to other text.
    if (end == wxString::npos || end - i > 10)
        return false;
    const wxString name = text.Mid(i + 1, end - i - 1);
    static const std::pair<const char*, wxUniChar> named[] = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                              {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    for (const auto& [entity, plain] : named) {
        if (name == entity) {
            c = plain;
            length = end - i + 1;
            return true;
        }
    }
    if (name.StartsWith("#")) {
        unsigned long code = 0;
        const bool hex = name.length() > 1 && (name[1] == 'x' || name[1] == 'X');
        // ToULong succeeds only if the whole string is a number, so "&#12a;" and "&#;" stay as
        // written, while "&#x41;" gives 65, an 'A'.
        if (!(hex ? name.Mid(2).ToULong(&code, 16) : name.Mid(1).ToULong(&code, 10)) || code == 0 ||
            code > 0x10FFFF)
            return false;
        c = wxUniChar(unsigned(code));
        length = end - i + 1;
        return true;
    }
    return false;
}

class RichBuilder {
public:
    RichText Build(const wxString& html) {
        size_t i = 0;
        while (i < html.length()) {
            const wxUniChar c = html[i];
            if (c == '<') {
                const size_t end = html.find('>', i);
                // Without a closing '>' the rest of the input is dropped; the text read so far
                // still becomes a paragraph.
                if (end == wxString::npos)
                    break;
                Tag(html.Mid(i + 1, end - i - 1));
                i = end + 1;
                if (!skipUntil_.empty()) {
                    // The content of a script or style sheet is no text.
                    const size_t close = html.Lower().find("</" + skipUntil_, i);
                    // Reading resumes at the closing tag itself, which Tag then ignores; without a
                    // closing tag nothing more is read.
                    i = close == wxString::npos ? html.length() : close;
                    skipUntil_.clear();
                }
                continue;
            }
            if (c == '&') {
                wxUniChar decoded;
                size_t length = 0;
                if (DecodeEntity(html, i, decoded, length)) {
                    // A decoded character goes straight to Add, so "&lt;b&gt;" prints as "<b>" and
                    // switches nothing to bold.
                    Add(decoded);
                    i += length;
                    continue;
                }
            }
            Add(c);
            ++i;
        }
        // Text after the last block tag has no tag to close it.
        EndParagraph();
        return std::move(out_);
    }

private:
    void Tag(const wxString& inside) {
        wxString tag = inside.Lower();
        tag.Trim(false);
        const bool closing = tag.StartsWith("/");
        if (closing)
            tag = tag.Mid(1);
        // Only the name is cut out, "br/" giving "br"; the attributes stay in tag for
        // TakeAlignment.
        wxString name = tag.BeforeFirst(' ').BeforeFirst('/').BeforeFirst('\t').BeforeFirst('\n');
        if (name == "script" || name == "style") {
            if (!closing)
                skipUntil_ = name;
            return;
        }
        const int delta = closing ? -1 : 1;
        if (name == "b" || name == "strong") {
            // Counting keeps nested tags right: in "<b><strong>x</strong>y</b>" the y is still
            // bold. The floor of 0 keeps a stray closing tag from cancelling a later opening one.
            bold_ = std::max(0, bold_ + delta);
        } else if (name == "i" || name == "em") {
            italic_ = std::max(0, italic_ + delta);
        } else if (name == "u") {
            underline_ = std::max(0, underline_ + delta);
        } else if (name == "br") {
            EndParagraph();
        } else if (name == "td" || name == "th") {
            // The blank keeps neighbouring cells apart; the one after a row's last cell is trimmed
            // by EndParagraph.
            if (closing)
                Add(' ');
        } else if (name == "h1" || name == "h2" || name == "h3") {
            EndParagraph();
            // Unlike the counters this is a level, 2 for "h2", and a closing heading tag of any
            // level resets it.
            heading_ = closing ? 0 : name[1] - '0';
            if (!closing)
                TakeAlignment(tag);
        } else if (name == "p" || name == "div" || name == "tr" || name == "li" || name == "center" ||
                   name == "table" || name == "ul" || name == "ol") {
            // This must come before the changes below: it resets the paragraph, which would lose
            // an alignment already taken, and text before a closing "center" tag must end while
            // centred_ still counts it.
            EndParagraph();
            if (name == "center")
                centred_ = std::max(0, centred_ + delta);
            else if (!closing)
                TakeAlignment(tag);
        }
    }

    void TakeAlignment(const wxString& tag) {
        if (tag.Contains("align=\"center\"") || tag.Contains("align=center") ||
            tag.Contains("text-align:center") || tag.Contains("text-align: center"))
            paragraph_.align = Align::Center;
        else if (tag.Contains("align=\"right\"") || tag.Contains("align=right") ||
                 tag.Contains("text-align:right") || tag.Contains("text-align: right"))
            paragraph_.align = Align::Right;
    }

    void Add(wxUniChar c) {
        if (IsBlank(c)) {
            // Blanks collapse, and none opens a paragraph.
            if (paragraph_.spans.empty() || paragraph_.spans.back().text.empty() ||
                IsBlank(paragraph_.spans.back().text.Last()))
                return;
            c = ' ';
        }
        TextSpan style;
        style.bold = bold_ > 0 || heading_ > 0;
        style.italic = italic_ > 0;
        style.underline = underline_ > 0;
        style.scale = heading_ == 1 ? 1.6 : heading_ == 2 ? 1.4 : heading_ == 3 ? 1.2 : 1.0;
        // A span is opened only when a character needs another style, so tags with no text between
        // them leave no empty span.
        if (paragraph_.spans.empty() || paragraph_.spans.back().bold != style.bold ||
            paragraph_.spans.back().italic != style.italic ||
            paragraph_.spans.back().underline != style.underline ||
            paragraph_.spans.back().scale != style.scale)
            paragraph_.spans.push_back(style);
        paragraph_.spans.back().text += c;
    }

    void EndParagraph() {
        // Trimming can empty a whole span: "a<b> </b>" ends in a bold blank, which is removed
        // before the "a" is trimmed in turn. A paragraph left with no spans is not stored, so
        // repeated breaks add no empty lines.
        while (!paragraph_.spans.empty()) {
            wxString& text = paragraph_.spans.back().text;
            text.Trim(true);
            if (!text.empty())
                break;
            paragraph_.spans.pop_back();
        }
        if (!paragraph_.spans.empty()) {
            // An enclosing "center" tag overrides the alignment a block tag inside it asked for.
            if (centred_ > 0)
                paragraph_.align = Align::Center;
            out_.push_back(std::move(paragraph_));
        }
        paragraph_ = {};
    }

    RichText out_;
    RichParagraph paragraph_;
    int bold_ = 0, italic_ = 0, underline_ = 0, centred_ = 0, heading_ = 0;
    // The tag whose content Build is to pass over; empty at other times.
    wxString skipUntil_;
};

} // namespace

RichText HtmlToRichText(const wxString& html) {
    return RichBuilder().Build(html);
}

wxString HtmlToText(const wxString& html) {
    return pagedevice::PlainText(HtmlToRichText(html));
}

} // namespace reportlib
