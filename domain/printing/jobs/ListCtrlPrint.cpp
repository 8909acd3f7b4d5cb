/*
 * Prints a list as a ruled table over as many pages as it needs, with an optional header text,
 * page number and footer. OnPreparePrinting copies the columns' widths, alignments and headings
 * from the list and can call off the job. OnBeginPrinting then turns the widths into column edges,
 * measures the texts and settles the rows per page and the page count. OnPrint draws one page from
 * its number and those results, so the three have to run in this order. Lengths on the page are in
 * millimetres.
 */
#include "domain/printing/jobs/ListCtrlPrint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace printing {

namespace {

// One setup sheet shared by all jobs, created on first use and empty until one is set.
CListCtrlPrint::SetupSheet& Sheet() {
    static CListCtrlPrint::SetupSheet sheet;
    return sheet;
}

// The 4 device units that the row and header cells add to a letter's height, at 600 dots per inch.
constexpr double kCellPaddingMm = 4 * 25.4 / 600;
// The line between rows.
constexpr double kRuleMm = 25.4 / 600;
const pagedevice::Color kBlack;
const pagedevice::Color kHeadingFill = pagedevice::Color::FromRgb(230, 230, 230);

} // namespace

CListCtrlPrint::CListCtrlPrint() = default;

CListCtrlPrint::SetupSheet CListCtrlPrint::SetSetupSheet(SetupSheet sheet) {
    return std::exchange(Sheet(), std::move(sheet));
}

// The first %d becomes the page and the second the page count: "%d of %d" on page 2 of 5 gives "2
// of 5". %% gives one percent sign. Anything else, such as %s or a third %d, is copied as it
// stands, so the caller's text is never used as a real format string.
wxString CListCtrlPrint::FormatPageNumber(const wxString& format, int page, int pageCount) {
    wxString text;
    int filled = 0;
    for (size_t i = 0; i < format.length(); ++i) {
        const wxUniChar c = format[i];
        if (c == '%' && i + 1 < format.length()) {
            const wxUniChar next = format[i + 1];
            if (next == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (next == 'd' && filled < 2) {
                text += wxString::Format("%d", filled++ == 0 ? page : pageCount);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

bool CListCtrlPrint::OnPreparePrinting(CPrintInfo& info) {
    info.minPage = 1;
    if (!m_pList)
        return false;
    m_nRowCount = m_pList->GetRowCount();
    m_nColumnCount = m_pList->GetColumnCount();
    if (m_nRowCount < 1 || m_nColumnCount < 1)
        return false;
    // One edge more than there are columns. Until OnBeginPrinting runs, slot c + 1 holds column
    // c's own width and slot 0 stays 0.
    m_edges.assign(size_t(m_nColumnCount) + 1, 0);
    m_alignments.assign(size_t(m_nColumnCount), IPrintedList::Alignment::Left);
    m_headings.assign(size_t(m_nColumnCount), wxString());
    for (int c = 0; c < m_nColumnCount; ++c) {
        int width = 0;
        IPrintedList::Alignment alignment = IPrintedList::Alignment::Left;
        wxString heading;
        // A column the list cannot describe keeps width 0, left alignment and an empty heading, so
        // the three arrays stay in step.
        if (m_pList->GetColumn(c, width, alignment, heading)) {
            m_edges[size_t(c) + 1] = std::max(0, width);
            m_alignments[size_t(c)] = alignment;
            m_headings[size_t(c)] = heading.Left(127);
        }
    }
    // Asked only once the list is known to have rows and columns; a false answer cancels the
    // print.
    if (Sheet() && !Sheet()(*this))
        return false;
    return CPrinterJob::OnPreparePrinting(info);
}

pagedevice::TextStyle CListCtrlPrint::Style(const wxString& face, int points, pagedevice::Align align,
                                            bool wrap) const {
    pagedevice::TextStyle style;
    style.font.family = face;
    style.font.sizePt = std::max(1, points);
    style.align = align;
    style.wrap = wrap;
    return style;
}

pagedevice::Align CListCtrlPrint::AlignOf(int column) const {
    switch (m_alignments[size_t(column)]) {
    case IPrintedList::Alignment::Center:
        return pagedevice::Align::Center;
    case IPrintedList::Alignment::Right:
        return pagedevice::Align::Right;
    default:
        return pagedevice::Align::Left;
    }
}

// Margins wider than the area still leave 1 mm each way, so the sizes worked out from it stay
// positive.
pagedevice::Rect CListCtrlPrint::Inside(const pagedevice::Rect& area) const {
    pagedevice::Rect inside = area;
    inside.left += m_nMarginLeft;
    inside.top += m_nMarginTop;
    inside.width = std::max(1.0, area.width - m_nMarginLeft - m_nMarginRight);
    inside.height = std::max(1.0, area.height - m_nMarginTop - m_nMarginBottom);
    return inside;
}

// OnBeginPrinting measures and OnPrint draws by these same steps. The page number is measured
// first and set at the right; the header text wraps in what is left, so a number 30 wide in a band
// of 180 leaves it 150. The taller of the two gives the height.
double CListCtrlPrint::PrintHeader(pagedevice::PageDevice& device, const pagedevice::Rect& band, int page,
                                   int pageCount, bool measureOnly) {
    double numberWidth = 0, height = 0;
    if (!m_strPageFormat.empty()) {
        const wxString number = FormatPageNumber(m_strPageFormat, page, pageCount);
        const pagedevice::TextStyle style =
            Style(m_strHeaderFont, m_nHeaderSize, pagedevice::Align::Right, true);
        const pagedevice::Size size = device.MeasureText(number, style, band.width);
        numberWidth = size.width;
        height = size.height + kCellPaddingMm;
        if (!measureOnly)
            device.DrawText(number, style, {band.Right() - size.width, band.top, size.width, size.height});
    }
    if (!m_strHeader.empty()) {
        const pagedevice::TextStyle style =
            Style(m_strHeaderFont, m_nHeaderSize, pagedevice::Align::Left, true);
        const double width = std::max(1.0, band.width - numberWidth);
        const pagedevice::Size size = device.MeasureText(m_strHeader, style, width);
        height = std::max(height, size.height + kCellPaddingMm);
        if (!measureOnly)
            device.DrawText(m_strHeader, style, {band.left, band.top, width, size.height});
    }
    return height;
}

double CListCtrlPrint::PrintFooter(pagedevice::PageDevice& device, const pagedevice::Rect& band,
                                   bool measureOnly) {
    if (m_strFooter.empty())
        return 0;
    const pagedevice::TextStyle style = Style(m_strFooterFont, m_nFooterSize, pagedevice::Align::Left, true);
    const pagedevice::Size size = device.MeasureText(m_strFooter, style, band.width);
    if (!measureOnly)
        device.DrawText(m_strFooter, style, {band.left, band.top, band.width, size.height});
    return size.height;
}

void CListCtrlPrint::OnBeginPrinting(pagedevice::PageDevice& device, CPrintInfo& info) {
    const pagedevice::TextStyle content =
        Style(m_strContentFont, m_nContentSize, pagedevice::Align::Left, false);
    m_rowHeight = device.MeasureText("X", content, 1000).height + kCellPaddingMm;
    // Widths become running sums: 0, 100, 50 turns into 0, 100, 150. This happens in place, so a
    // second call without a fresh OnPreparePrinting would add them up again.
    for (size_t i = 1; i < m_edges.size(); ++i)
        m_edges[i] += m_edges[i - 1];
    const pagedevice::Rect area = Inside(info.rectDraw);
    // Columns of no width at all share the width evenly instead.
    if (m_edges.back() <= 0)
        for (size_t i = 1; i < m_edges.size(); ++i)
            m_edges[i] = double(i);
    // Fits the edges to the area: at 180 mm, edges of 0, 100 and 150 become 0, 120 and 180.
    // Rounding down to hundredths keeps the last one from passing the right margin.
    const double scale = area.width / m_edges.back();
    for (double& edge : m_edges)
        edge = std::floor(edge * scale * 100) / 100;
    const double headings = m_rowHeight;
    // The page count is not known yet, so the header is measured with zeros.
    const double header = PrintHeader(device, area, 0, 0, true);
    m_footerReserve = PrintFooter(device, area, true) + 2 * kRuleMm;
    const double left = area.height - headings - header - m_footerReserve;
    // At least one row a page, however little room the texts leave.
    m_nLinesPerPage = std::max(1, int(left / (m_rowHeight + kRuleMm)) - 1);
    // Rounds up so that a partly filled last page counts. With 200 mm left and 5 mm for a row and
    // its line, 40 would fit and 39 are used, so 100 rows take 3 pages.
    info.maxPage = (m_nRowCount + m_nLinesPerPage - 1) / m_nLinesPerPage;
}

void CListCtrlPrint::OnPrint(pagedevice::PageDevice& device, CPrintInfo& info) {
    const int page = info.curPage;
    pagedevice::Rect area = Inside(info.rectDraw);
    double y = area.top;
    y += PrintHeader(device, area, page, info.maxPage, false);

    // The headings: filled cells with their borders.
    const pagedevice::TextStyle content =
        Style(m_strContentFont, m_nContentSize, pagedevice::Align::Left, false);
    const pagedevice::Rect headingBand{area.left, y, m_edges.back(), m_rowHeight};
    device.DrawRect(headingBand, &kHeadingFill, &kBlack, kRuleMm);
    for (int c = 0; c < m_nColumnCount; ++c) {
        const pagedevice::Rect cell{area.left + m_edges[size_t(c)], y,
                                    m_edges[size_t(c) + 1] - m_edges[size_t(c)], m_rowHeight};
        pagedevice::TextStyle style = content;
        style.align = AlignOf(c);
        style.font.bold = true;
        // The clip cuts long headings at the cell, and it is lifted before the border line, which
        // lies right on the cell's edge.
        device.PushClip(cell);
        device.DrawText(
            m_headings[size_t(c)], style,
            {cell.left + 0.5, cell.top + kCellPaddingMm / 2, std::max(0.0, cell.width - 1), cell.height});
        device.PopClip();
        device.DrawLine(cell.left, cell.Bottom(), cell.left, cell.top, kBlack, kRuleMm);
    }
    y += m_rowHeight;

    // The rows, then empty ruled lines down to the page's count.
    for (int i = (page - 1) * m_nLinesPerPage; i < page * m_nLinesPerPage; ++i) {
        for (int c = 0; c < m_nColumnCount; ++c) {
            const pagedevice::Rect cell{area.left + m_edges[size_t(c)], y,
                                        m_edges[size_t(c) + 1] - m_edges[size_t(c)], m_rowHeight};
            // On the last page i can run past the list; those rows get their lines but no text is
            // asked for. With 39 rows a page, page 3 covers 78 to 116, while a list of 100 ends at
            // 99.
            if (i < m_nRowCount) {
                pagedevice::TextStyle style = content;
                style.align = AlignOf(c);
                device.PushClip(cell);
                device.DrawText(m_pList->GetCellText(i, c), style,
                                {cell.left + 0.5, cell.top + kCellPaddingMm / 2,
                                 std::max(0.0, cell.width - 1), cell.height});
                device.PopClip();
            }
            // Each cell draws just its left and top lines, as its neighbours supply the others;
            // the table's right side and bottom are closed separately.
            device.DrawLine(cell.left, cell.Bottom(), cell.left, cell.top, kBlack, kRuleMm);
            device.DrawLine(cell.left, cell.top, cell.Right(), cell.top, kBlack, kRuleMm);
        }
        const double right = area.left + m_edges.back();
        device.DrawLine(right, y, right, y + m_rowHeight, kBlack, kRuleMm);
        y += m_rowHeight + kRuleMm;
    }
    device.DrawLine(area.left, y, area.left + m_edges.back(), y, kBlack, kRuleMm);

    pagedevice::Rect footer = area;
    // Placed from the bottom of the area with the height that OnBeginPrinting reserved, so the
    // footer keeps its place however tall the header is.
    footer.top = area.Bottom() - m_footerReserve;
    footer.height = m_footerReserve;
    PrintFooter(device, footer, false);
}

} // namespace printing
