// The HTML building blocks of the record pages: the exact markup of every block in the default
// page style, one row per case, and the escaping of data that holds markup.
#include "domain/details/HtmlBuildingBlocks.h"
#include "domain/details/LinkSchemes.h"
#include "records/items/ItemsSet.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Value text in the default value style (the face cut after 31 characters) and label text in
// the default label style.
wxString V(const wxString& html) {
    // The 31 characters of the face end after "sans", which cuts off "-serif". The html argument
    // goes in as it stands, so expectations must pass text that is already escaped.
    return "<font face=\"Arial, Verdana, Helvetica, sans\" size=\"2\" color=\"#000000\">" + html + "</font>";
}
wxString L(const wxString& html) {
    return "<strong><font face=\"Arial\" size=\"3\" color=\"#FFFFFF\">" + html + "</strong></font>";
}
// The widths of a row add up to 100%: 25 + 75 for a one-column row, and twice 20 + 30 for two
// fields side by side. The compact pair uses 15 + 10, a quarter of a row.
const wxString kLabelCell25 = "<td align=\"left\" bgcolor=\"#A0A0A0\" width=\"25%\">";
const wxString kValueCell75 = "<td width=\"75%\" BGCOLOR=\"#E3F0FF\">";
const wxString kLabelCell20 = "<td align=\"left\" bgcolor=\"#A0A0A0\" width=\"20%\">";
const wxString kValueCell30 = "<td width=\"30%\" BGCOLOR=\"#E3F0FF\">";

// One row of the table below: the name is printed when the case fails, and build appends a single
// block to the page it is given.
struct BlockCase {
    const char* name;
    std::function<void(CItemsSet&, wxString&)> build;
    wxString expected;
};

// The record has no database; the blocks take just their page style from it, which is set as soon
// as it is constructed.
class HtmlBuildingBlocksTest : public ::testing::Test {
protected:
    CItemsSet record{nullptr};
};

TEST_F(HtmlBuildingBlocksTest, BlocksWriteTheirExactMarkup) {
    using namespace page_html;
    // Labels and link texts are escaped, while the value of a field row is inserted as finished
    // HTML, so its caller must escape data first. For field, web and mail rows the last argument
    // chooses between a complete row and two bare cells. In the text section "a\r\nb\nc<" becomes
    // "a<br/>b\nc&lt;": the data is escaped, but the inserted break stays markup, and a lone line
    // feed is kept.
    const BlockCase cases[] = {
        {"one-column row", [](CItemsSet& r, wxString& p) { AppendFieldRow(r, p, "Name", "v", true); },
         "<tr>\r\n" + kLabelCell25 + L("Name") + "</td>\r\n" + kValueCell75 + V("v") + "</td>\r\n</tr>\r\n"},
        {"two-column cells", [](CItemsSet& r, wxString& p) { AppendFieldRow(r, p, "Name", "", false); },
         kLabelCell20 + L("Name") + "</td>\r\n" + kValueCell30 + V("") + "</td>\r\n"},
        {"label escaped, value fragment kept",
         [](CItemsSet& r, wxString& p) { AppendFieldRow(r, p, "A<B & \"C\"", "<b>x</b>", true); },
         "<tr>\r\n" + kLabelCell25 + L("A&lt;B &amp; &quot;C&quot;") + "</td>\r\n" + kValueCell75 + V("<b>x</b>") +
             "</td>\r\n</tr>\r\n"},
        {"compact pair", [](CItemsSet& r, wxString& p) { AppendCompactFieldPair(r, p, "N", "v"); },
         "<td align=\"left\" bgcolor=\"#A0A0A0\" width=\"15%\">" + L("N") +
             "</td>\r\n<td width=\"10%\" BGCOLOR=\"#E3F0FF\">" + V("v") + "</td>\r\n"},
        {"web link row opens its row without a line break",
         [](CItemsSet& r, wxString& p) { AppendWebLinkRow(r, p, "Web", "http://a/?b&c", true); },
         "<tr>" + kLabelCell25 + L("Web") + "</td>\r\n" + kValueCell75 +
             V("<a href=\"http://a/?b&amp;c\" target=\"_blank\">http://a/?b&amp;c</a>") + "</td>\r\n</tr>\r\n"},
        {"mail link gets its scheme",
         [](CItemsSet& r, wxString& p) { AppendEmailRow(r, p, "Mail", "a@b", false); },
         kLabelCell20 + L("Mail") + "</td>\r\n" + kValueCell30 + V("<a href=\"mailto:a@b\">a@b</a>") +
             "</td>\r\n"},
        {"mail link that holds its scheme in any case",
         [](CItemsSet& r, wxString& p) { AppendEmailRow(r, p, "Mail", "MAILTO:a@b", false); },
         kLabelCell20 + L("Mail") + "</td>\r\n" + kValueCell30 + V("<a href=\"mailto:a@b\">MAILTO:a@b</a>") +
             "</td>\r\n"},
        {"an address that is no single mail address is text",
         [](CItemsSet& r, wxString& p) { AppendEmailRow(r, p, "Mail", "x mailto:a@b", false); },
         kLabelCell20 + L("Mail") + "</td>\r\n" + kValueCell30 + V("x mailto:a@b") + "</td>\r\n"},
        {"a web site of another scheme is text",
         [](CItemsSet& r, wxString& p) { AppendWebLinkRow(r, p, "Web", "trovellalink:/a&b", true); },
         "<tr>" + kLabelCell25 + L("Web") + "</td>\r\n" + kValueCell75 + V("trovellalink:/a&amp;b") +
             "</td>\r\n</tr>\r\n"},
        {"scheme link, name escaped",
         [](CItemsSet& r, wxString& p) { AppendSchemeLink(r, p, link_scheme::kCategory, "A<B", 7, true); },
         V("<a  TITLE=\"A&lt;B\" href=\"categorylink:7\">A&lt;B</a>")},
        {"scheme link with an empty name and no scheme",
         [](CItemsSet& r, wxString& p) { AppendSchemeLink(r, p, link_scheme::kCategory, "", 7, false); },
         V("<a href=\"7\"></a>")},
        {"topic 2", [](CItemsSet& r, wxString& p) { AppendTopicLink(r, p, "Red", 9, 2, true); },
         V("<a  TITLE=\"Red\" href=\"topiclink2:9\">Red</a>")},
        {"topic 4 writes no scheme", [](CItemsSet& r, wxString& p) { AppendTopicLink(r, p, "Red", 9, 4, true); },
         V("<a  TITLE=\"Red\" href=\"9\">Red</a>")},
        {"item link with note",
         [](CItemsSet& r, wxString& p) { AppendAssetLinkWithNote(r, p, "Desk", "A-1", "17", true); },
         V("<a  TITLE=\"Desk\" href=\"assetitemlink:17\">Desk (A-1)</a>")},
        {"item link cell", [](CItemsSet& r, wxString& p) { AppendAssetLinkCell(r, p, "ID:17", "17", true); },
         "<td bgcolor=\"#dddddd\">" + V("<a  TITLE=\"ID:17\" href=\"assetitemlink:17\">ID:17</a>") + "</td>"},
        {"item link cell with note",
         [](CItemsSet& r, wxString& p) { AppendAssetLinkCellWithNote(r, p, "Desk", "", "3", true); },
         "<td bgcolor=\"#dddddd\">" + V("<a  TITLE=\"Desk\" href=\"assetitemlink:3\">Desk ()</a>") + "</td>"},
        {"file link cell: notes with a quote stay inside TITLE",
         [](CItemsSet& r, wxString& p) { AppendFileLinkCell(r, p, "f.pdf", "/tmp/a b.pdf", "say \"hi\"", true); },
         "<td bgcolor=\"#dddddd\">" +
             V("<a  TITLE=\"say &quot;hi&quot;\" href=\"trovellalink:/tmp/a b.pdf\">f.pdf</a>") + "</td>"},
        {"link cell ends its row",
         [](CItemsSet& r, wxString& p) { AppendLinkCell(r, p, "Purchasing Info", "#PurchasingInfo"); },
         "<td bgcolor=\"#FFFFFF\">" + V("<a href=\"#PurchasingInfo\" target=\"_blank\">Purchasing Info</a>") +
             "</td>\r\n</tr>\r\n"},
        {"page title", [](CItemsSet&, wxString& p) { AppendPageTitle("#107896", p, "A&B"); },
         "<table border=\"0\" cellspacing=\"2\" cellpadding=\"4\" width=\"100%\" bgcolor=\"#FFFFFF\"><tr>"
         "<td align=\"center\" bgcolor=\"#107896\" width=\"100%\"><font face=\"Arial, Verdana, Helvetica, "
         "sans-serif\" size=\"4\" color=\"#FFFFFF\"><b>A&amp;B</b></font></td></tr></table>"},
        {"empty page title writes nothing", [](CItemsSet&, wxString& p) { AppendPageTitle("#107896", p, ""); }, ""},
        {"text section: only CR LF pairs break",
         [](CItemsSet& r, wxString& p) { AppendTextSection(r, p, "T<", "a\r\nb\nc<"); },
         "<table border=\"0\" rows=\"2\" cellspacing=\"2\" cellpadding=\"1\" width=\"100%\" bordercolor=\"#999999\" "
         "bgcolor=\"#CCCCFF\"><tr><td align=\"center\" bgcolor=\"#CCCCFF\" width=\"100%\"><font face=\"Arial, "
         "Verdana, Helvetica, sans-serif\" size=\"4\" color=\"#000000\"><b>T&lt;</b></font></td></tr>"
         "<tr><td bgcolor=\"#FFFFFF\">" +
             V("a<br/>b\nc&lt;") + "</td>\r\n</tr>\r\n</table><br/>\r\n"},
        {"text section by id: plain title font",
         [](CItemsSet& r, wxString& p) { AppendTextSectionById(r, p, 431, "x"); },
         "<table border=\"0\" rows=\"2\" cellspacing=\"2\" cellpadding=\"1\" width=\"100%\" bordercolor=\"#999999\" "
         "bgcolor=\"#CCCCFF\"><tr><td align=\"center\" bgcolor=\"#CCCCFF\" width=\"100%\"><font face=\"Arial, "
         "sans-serif\" size=\"4\" color=\"#000000\">Comments</font></td></tr><tr><td bgcolor=\"#FFFFFF\">" +
             V("x") + "</td>\r\n</tr>\r\n</table><br/>\r\n"},
    };
    for (const BlockCase& c : cases) {
        // Blocks append to the page, so each case starts with an empty one; otherwise earlier
        // markup would be part of the comparison.
        wxString page;
        c.build(record, page);
        EXPECT_EQ(page, c.expected) << c.name;
    }
}

// The caller's counter decides where rows begin and end: a field that makes it odd opens a row,
// and one that makes it even closes it. The same counter therefore has to be passed for all fields
// of a table.
TEST_F(HtmlBuildingBlocksTest, TwoColumnFieldsPairUpAndSkipEmptyValues) {
    int counter = 0;
    wxString page;
    page += page_html::AppendTwoColumnField(record, counter, "A", "a");
    // An empty value writes nothing and leaves the counter at 1, so "C" becomes the partner of "A"
    // instead of leaving a gap.
    page += page_html::AppendTwoColumnField(record, counter, "B", "");
    page += page_html::AppendTwoColumnField(record, counter, "C", "c");
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(page, "<TR BGCOLOR=\"#D3DFED\">" + kLabelCell20 + L("A") + "</td>\r\n" + kValueCell30 + V("a") +
                        "</td>\r\n" + kLabelCell20 + L("C") + "</td>\r\n" + kValueCell30 + V("c") + "</td>\r\n</TR>");
    // A third field opens a row that the caller's table end closes.
    const wxString third = page_html::AppendTwoColumnField(record, counter, "D", "d");
    // The counter goes from 2 to 3, which is odd, so this field opens a new row and leaves it
    // open.
    EXPECT_TRUE(third.StartsWith("<TR BGCOLOR=\"#D3DFED\">"));
    EXPECT_FALSE(third.EndsWith("</TR>"));
    EXPECT_EQ(counter, 3);
}

TEST_F(HtmlBuildingBlocksTest, StyleTextsFollowFontAndColour) {
    // The parts are written in the order red, green, blue with two hexadecimal digits each: 0, 128
    // and 255 become 00, 80 and FF.
    EXPECT_EQ(page_html::ColorToHtml(MakePageColour(0, 128, 255)), "#0080FF");
    // Bits above the three colour bytes are ignored; without the masking, the FF on top would give
    // eight digits or a wrong colour.
    EXPECT_EQ(page_html::ColorToHtml(0xFF000000u | MakePageColour(1, 2, 3)), "#010203");
    EXPECT_EQ(page_html::AlignmentToHtml(0), "left");
    EXPECT_EQ(page_html::AlignmentToHtml(5), "right");
    EXPECT_EQ(page_html::AlignmentToHtml(2), "center");
    // A value without a matching alignment gives an empty text, not a default.
    EXPECT_EQ(page_html::AlignmentToHtml(3), "");

    // Most heights sit on either side of a limit: 119 is still size 2 and 120 is size 3, 199 is 5
    // and 200 is 6, 279 is 6 and 280 is 7. Zero and negative heights give the smallest size, so
    // the sign is not dropped first: -50 is treated as small, not as 50.
    const struct {
        int height;
        int size;
    } sizes[] = {{95, 1}, {100, 2}, {119, 2}, {120, 3}, {199, 5}, {200, 6}, {279, 6}, {280, 7}, {0, 1}, {-50, 1}};
    for (const auto& s : sizes) {
        // A new font for each height keeps weight and italics at their defaults, so the expected
        // text holds the font tag alone.
        PageFont font;
        font.lfFaceName = "F";
        font.lfHeight = s.height;
        wxString page;
        page_html::AppendStyledHtmlText(page, "x", font, 0);
        EXPECT_EQ(page, wxString::Format("<font face=\"F\" size=\"%d\" color=\"#000000\">x</font>", s.size))
            << s.height;
    }
    PageFont font;
    // The quote in the face name has to be escaped, or it would end the face attribute early.
    font.lfFaceName = "F\"";
    font.lfHeight = 100;
    font.lfWeight = 600; // only exactly 700 is bold
    font.lfStrikeOut = 1;
    font.lfItalic = 1;
    wxString page;
    page_html::AppendStyledHtmlText(page, "x", font, MakePageColour(255, 255, 255));
    // Italic adds the em tag. Weight 600 adds no strong tag, and the strike-out flag leaves no
    // trace in the markup.
    EXPECT_EQ(page, "<em><font face=\"F&quot;\" size=\"2\" color=\"#FFFFFF\">x</em></font>");
}

TEST_F(HtmlBuildingBlocksTest, RecordStyleDefaults) {
    // The value helper at the top of the file spells out this same face, so a changed default
    // breaks the markup expectations along with this check.
    EXPECT_EQ(record.m_lfValue.lfFaceName, "Arial, Verdana, Helvetica, sans");
    // Padding, spacing and border are read through the scaling getters, so these are the results
    // for a new record on which no scale has been set.
    EXPECT_EQ(record.GetScaledCellPadding(), 2);
    EXPECT_EQ(record.GetScaledCellSpacing(), 0);
    EXPECT_EQ(record.GetScaledBorder(), 1);
}

} // namespace
