/*
 * Lays a list out as a table in millimetres and draws it page by page. ChoosePrinter settles the
 * printer first and keeps it for later prints; OnBeginPrinting then fixes the printable area, line
 * heights, columns and rows per page. OnPrint works from that layout and the page number but reads
 * cell texts and row icons from the list as it draws, so the list must outlive the job and keep
 * its rows. Offsets count from the printable area's top left corner, which Box adds.
 */
#include "domain/printing/jobs/PrintListCtrl.h"

#include <algorithm>
#include <cmath>

namespace printing {

namespace {

// One device unit of a printer of 600 dots per inch, and the screen's pixel.
constexpr double kUnit = 25.4 / 600;
constexpr double kScreenPixel = 25.4 / 96;
const pagedevice::Color kBlack;

pagedevice::Align AlignOf(IPrintedList::Alignment alignment) {
    switch (alignment) {
    case IPrintedList::Alignment::Center:
        return pagedevice::Align::Center;
    case IPrintedList::Alignment::Right:
        return pagedevice::Align::Right;
    default:
        return pagedevice::Align::Left;
    }
}

} // namespace

CPrintListCtrl::CPrintListCtrl() = default;

wxString CPrintListCtrl::FormatTimeStamp(const wxDateTime& when) {
    const wxDateTime::Tm utc = when.GetTm(wxDateTime::UTC);
    // Tm counts months from 0, hence the + 1: 5 March 2024, 14:07:09 in universal time gives
    // "05/03/2024  14:07:09".
    return wxString::Format("%02d/%02d/%04d  %02d:%02d:%02d", int(utc.mday), int(utc.mon) + 1, utc.year,
                            int(utc.hour), int(utc.min), int(utc.sec));
}

bool CPrintListCtrl::PrintList(wxWindow* owner, const wxString& documentName, bool useDefaultPrinter) {
    m_pParent = owner;
    m_strDocumentName = documentName;
    m_strTitle = documentName;
    m_bUseDefaultPrinter = useDefaultPrinter;
    return Print();
}

bool CPrintListCtrl::SelectDefaultPrinter(wxWindow* owner) {
    m_pParent = owner;
    // The old printer goes first, so a failed choice leaves none held and the next print chooses
    // anew.
    m_heldPrinter.reset();
    CPrintInfo info;
    info.requested = m_printerSettings;
    IPrintServices* services = PrintServices();
    if (!services || !services->ChooseDefaultPrinter(info))
        return false;
    m_heldPrinter = info;
    return true;
}

// The text is copied and cut at 511 characters. PrintTitle shows it only while the footer band is
// on, because otherwise the page number takes its line.
void CPrintListCtrl::SetHeaderText(const wxString* text, IPrintedList::Alignment alignment) {
    m_header.text = text ? std::optional<wxString>(text->Left(511)) : std::nullopt;
    m_header.alignment = alignment;
}

void CPrintListCtrl::SetFooterText(const wxString* text, IPrintedList::Alignment alignment) {
    m_footer.text = text ? std::optional<wxString>(text->Left(511)) : std::nullopt;
    m_footer.alignment = alignment;
}

bool CPrintListCtrl::SetOrientation(bool landscape) {
    m_printerSettings.landscape = landscape;
    return true;
}

bool CPrintListCtrl::SetPaperSize(int paperSize) {
    m_printerSettings.paperSize = paperSize;
    return true;
}

int CPrintListCtrl::GetMaxTextLength(int column) const {
    if (!m_pList || column < 0 || column >= m_pList->GetColumnCount())
        return -1;
    int width = 0;
    IPrintedList::Alignment alignment;
    wxString heading;
    m_pList->GetColumn(column, width, alignment, heading);
    size_t longest = heading.length();
    for (int row = 0; row < m_pList->GetRowCount(); ++row)
        longest = std::max(longest, m_pList->GetCellText(row, column).length());
    return int(longest);
}

bool CPrintListCtrl::ChoosePrinter(CPrintInfo& info) {
    info.requested = m_printerSettings;
    // Only the printer's own fields are copied, so a page range picked in the first dialog does
    // not carry over to later prints.
    if (m_heldPrinter) {
        // The printer of the first print, without a dialog.
        const CPrintInfo& held = *m_heldPrinter;
        info.printerName = held.printerName;
        info.portName = held.portName;
        info.copies = held.copies;
        info.landscape = held.landscape;
        info.printerData = held.printerData;
        return true;
    }
    IPrintServices* services = PrintServices();
    const bool chosen =
        m_bUseDefaultPrinter ? services && services->ChooseDefaultPrinter(info) : DoPreparePrinting(info);
    // Stored only on success, so after a cancelled dialog the next print asks again.
    if (chosen)
        m_heldPrinter = info;
    return chosen;
}

// PrintTo also calls OnPreparePrinting, so a printer must be held or chosen here too, although the
// pages go to the device.
bool CPrintListCtrl::PrintListTo(pagedevice::PageDevice& device, const wxString& documentName) {
    m_strDocumentName = documentName;
    m_strTitle = documentName;
    return PrintTo(device);
}

bool CPrintListCtrl::OnPreparePrinting(CPrintInfo& info) {
    // Must come before ChoosePrinter, whose page count already reads the list; OnBeginPrinting and
    // OnPrint use m_pList without a check of their own.
    if (!m_pList || m_pList->GetColumnCount() < 1)
        return false;
    return ChoosePrinter(info);
}

// A height of 10 pixels becomes 7.5 points, or 15 with scale 2 for the document name; zero and
// negative heights count as 1 pixel. Wrapping stays off because the layout reserves a single line
// for each text.
pagedevice::TextStyle CPrintListCtrl::Style(Font font, pagedevice::Align align, double scale) const {
    pagedevice::TextStyle style;
    style.font.family = font == Font::Title    ? m_strTitleFont
                        : font == Font::Footer ? m_strFooterFont
                                               : m_strBodyFont;
    const int pixels = font == Font::Title    ? m_nTitleHeight
                       : font == Font::Footer ? m_nFooterHeight
                                              : m_nBodyHeight;
    // A font of n screen pixels is n * 72 / 96 points high.
    style.font.sizePt = std::max(1, pixels) * 0.75 * scale;
    style.align = align;
    style.wrap = false;
    return style;
}

// Negative sizes become 0, as when an icon's offset is wider than its column. Lines are drawn
// without Box and so add the area's origin themselves.
pagedevice::Rect CPrintListCtrl::Box(double left, double top, double width, double height) const {
    return {m_area.left + left, m_area.top + top, std::max(0.0, width), std::max(0.0, height)};
}

double CPrintListCtrl::DrawIcon(pagedevice::PageDevice& device, const IPrintedList::Icon& icon, double x,
                                double y, double h) {
    if (icon.IsEmpty())
        return 0;
    device.DrawPixels(icon.rgb.data(), icon.width, icon.height, Box(x, y, h, h));
    return h;
}

// One print can run this twice, first on a measuring device to count pages for the dialog and then
// for the real pages, so the layout is computed afresh and the columns are cleared.
void CPrintListCtrl::OnBeginPrinting(pagedevice::PageDevice& device, CPrintInfo& info) {
    m_area = info.rectDraw;
    // The date and time of printing, from the system clock in universal time.
    m_strTimeStamp = FormatTimeStamp(wxDateTime::UNow());
    auto lineOf = [&](Font font) {
        return device.MeasureText("X", Style(font, pagedevice::Align::Left), 1000).height;
    };
    m_titleLine = lineOf(Font::Title);
    m_footerLine = lineOf(Font::Footer);
    m_bodyLine = lineOf(Font::Body);
    m_columns.clear();
    double x = 0;
    for (int c = 0; c < m_pList->GetColumnCount(); ++c) {
        int width = 0;
        Column column;
        m_pList->GetColumn(c, width, column.alignment, column.heading);
        column.icon = m_pList->GetHeadingIcon(c);
        // A column hidden on screen still prints, 20 units wide.
        column.width = std::max(0, width) * kScreenPixel + 20 * kUnit;
        // The first column that does not fit ends the table, even if a narrower one follows. With
        // 190 mm and columns of 80 mm, the third would end at 240 and is left off; with
        // m_bLeaveOffColumns false it stays and runs past the edge, but a fourth is dropped.
        if (x > m_area.width || (m_bLeaveOffColumns && x + column.width > m_area.width))
            break;
        m_columns.push_back(column);
        x += column.width;
    }
    // These sums mirror the drawing: PrintTitle and PrintColumnHeadings advance by the same
    // heights and gaps, and 10 units stay free above the footer band. Changing one side alone
    // would let rows run into the footer or waste space.
    const double top = (m_bPrintTitle ? 4 * m_titleLine + 20 * kUnit : 0) + m_bodyLine + 10 * kUnit;
    const double bottom = m_area.height - (m_bPrintFooter ? m_footerLine + 4 * kUnit + 10 * kUnit : 0);
    // At least one row, so that the division below is never by zero on very small paper. With 277
    // mm, both bands and lines of 3 mm, 257.1 mm remain for rows of 3.254 mm: 79 rows.
    m_nRowsPerPage = std::max(1, int((bottom - top) / (m_bodyLine + 6 * kUnit)));
    const int rows = m_pList->GetRowCount();
    info.minPage = 1;
    // Rounds up: 100 rows at 79 a page make 2 pages. An empty list still gets one page, with its
    // headings.
    info.maxPage = std::max(1, (rows + m_nRowsPerPage - 1) / m_nRowsPerPage);
}

double CPrintListCtrl::PrintTitle(pagedevice::PageDevice& device, double y, int page) {
    const double h = m_titleLine;
    const double width = m_area.width;
    // The fill comes before the texts and the frame, which it would otherwise cover.
    if (m_bFillTitle)
        device.DrawRect(Box(0, y, width - kUnit, 4 * h), &m_titleFill, nullptr, 0);
    // Without the footer band its texts stand in the title band; with it, the custom texts do.
    if (!m_bPrintFooter)
        device.DrawText(wxString::Format("Page : %d", page), Style(Font::Title, pagedevice::Align::Right),
                        Box(0, y, width, h));
    else if (m_header.text)
        device.DrawText(*m_header.text, Style(Font::Title, AlignOf(m_header.alignment)), Box(0, y, width, h));
    // The document name in a font of twice the title font's height.
    device.DrawText(m_strDocumentName, Style(Font::Title, pagedevice::Align::Center, 2),
                    Box(0, y + h, width, 2 * h));
    if (!m_bPrintFooter)
        device.DrawText(m_strTimeStamp, Style(Font::Title, pagedevice::Align::Right),
                        Box(0, y + 3 * h, width, h));
    else if (m_footer.text)
        device.DrawText(*m_footer.text, Style(Font::Title, AlignOf(m_footer.alignment)),
                        Box(0, y + 3 * h, width, h));
    device.DrawRect(Box(0, y, width - kUnit, 4 * h), nullptr, &kBlack, kUnit);
    return y + 4 * h + 20 * kUnit;
}

double CPrintListCtrl::PrintColumnHeadings(pagedevice::PageDevice& device, double y) {
    const double h = m_bodyLine;
    double x = 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        // A heading's icon stands at its column's left; the text starts one and a half icons on.
        const double offset = DrawIcon(device, column.icon, x, y, h) * 1.5;
        const pagedevice::Rect box = Box(x + offset, y, column.width - offset - kUnit, h);
        // Without the clip a heading wider than its column would run into the next one.
        device.PushClip(box);
        device.DrawText(column.heading, Style(Font::Body, AlignOf(column.alignment)), box);
        device.PopClip();
        // The line also spans the 10 units below the heading, as those in the rows span their 6,
        // so the pieces join into one line down the page.
        if (m_bSeparators && c > 0)
            device.DrawLine(m_area.left + x - 2 * kUnit, box.top, m_area.left + x - 2 * kUnit,
                            box.top + h + 10 * kUnit, kBlack, kUnit);
        x += m_columns[c].width;
    }
    device.DrawLine(m_area.left, m_area.top + y + h, m_area.Right(), m_area.top + y + h, kBlack, 3 * kUnit);
    return y + h + 10 * kUnit;
}

void CPrintListCtrl::PrintFooter(pagedevice::PageDevice& device, double y, int page) {
    const double h = m_footerLine;
    const double half = m_area.width / 2;
    if (m_bFillFooter)
        device.DrawRect(Box(0, y, m_area.width - kUnit, h + 4 * kUnit), &m_footerFill, nullptr, 0);
    device.DrawText(wxString::Format("Page : %d", page), Style(Font::Footer, pagedevice::Align::Left),
                    Box(2 * kUnit, y + 2 * kUnit, half - 2 * kUnit, h));
    device.DrawText(m_strTimeStamp, Style(Font::Footer, pagedevice::Align::Right),
                    Box(half, y + 2 * kUnit, half - 3 * kUnit, h));
    device.DrawRect(Box(0, y, m_area.width - kUnit, h + 4 * kUnit), nullptr, &kBlack, kUnit);
}

void CPrintListCtrl::OnPrint(pagedevice::PageDevice& device, CPrintInfo& info) {
    const int page = info.curPage;
    double y = 0;
    if (m_bPrintTitle)
        y = PrintTitle(device, y, page);
    y = PrintColumnHeadings(device, y);
    if (m_bPrintFooter)
        PrintFooter(device, m_area.height - (m_footerLine + 4 * kUnit), page);
    // The rows follow from the page number alone, so pages can be drawn in any order. At 79 rows a
    // page, page 2 of 100 rows covers rows 79 to 99, counted from 0.
    const int first = (page - 1) * m_nRowsPerPage;
    const int last = std::min(m_pList->GetRowCount(), first + m_nRowsPerPage);
    const double h = m_bodyLine;
    for (int row = first; row < last; ++row) {
        double x = 0;
        // c is also the list's own column number, since columns are left off only at the end.
        for (size_t c = 0; c < m_columns.size(); ++c) {
            // The row's icon stands before its first cell's text.
            const double offset = c == 0 ? DrawIcon(device, m_pList->GetRowIcon(row), x, y, h) : 0;
            const pagedevice::Rect box = Box(x + offset, y, m_columns[c].width - offset - kUnit, h);
            device.PushClip(box);
            device.DrawText(m_pList->GetCellText(row, int(c)).Left(2047),
                            Style(Font::Body, AlignOf(m_columns[c].alignment)), box);
            device.PopClip();
            if (m_bSeparators && c > 0)
                device.DrawLine(m_area.left + x - 2 * kUnit, box.top, m_area.left + x - 2 * kUnit,
                                box.top + h + 6 * kUnit, kBlack, kUnit);
            x += m_columns[c].width;
        }
        y += h;
        if (m_bHorizontalRules)
            device.DrawLine(m_area.left, m_area.top + y + 3 * kUnit, m_area.Right(),
                            m_area.top + y + 3 * kUnit, kBlack, kUnit);
        // This gap is part of the row height in OnBeginPrinting, whether or not a rule is drawn in
        // it.
        y += 6 * kUnit;
    }
}

} // namespace printing
