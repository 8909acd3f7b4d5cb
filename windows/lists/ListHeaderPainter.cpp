/*
 * Paints the heading row of a list control in place of the toolkit, with button, sort mark, text
 * and image for each column. The constructor hooks the paint event of the list's header window,
 * and each event reads widths, texts and sort state afresh from the list, so no copy of them can
 * go stale. While the painter is switched off, or there is no header window, the event passes on
 * to the toolkit.
 */
#include "windows/lists/ListHeaderPainter.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>

namespace {

// The room the toolkit leaves either side of a heading's text, and between its text and image.
constexpr int kTextMargin = 6;
constexpr int kImageMargin = 2;

} // namespace

CListHeaderPainter::CListHeaderPainter(wxListCtrl& list)
    : m_list(list), m_paint(list_parts::HeaderWindow(list), [this](wxPaintEvent& event) { OnPaint(event); }) {
}

CListHeaderPainter::~CListHeaderPainter() = default;

void CListHeaderPainter::Detach() {
    m_paint.Detach();
}

void CListHeaderPainter::OnPaint(wxPaintEvent& event) {
    if (!m_enabled || !Header()) {
        event.Skip();
        return;
    }
    wxPaintDC dc(Header());
    // The headings scroll sideways with the rows: they are placed in the rows' own coordinates.
    const int scrolled = list_parts::RowsScrolledX(m_list);
    int originX = 0, originY = 0;
    dc.GetDeviceOrigin(&originX, &originY);
    // From here on drawing uses the rows' coordinates. With the rows scrolled by 120, a heading
    // that starts at 200 appears at 80 in the window.
    dc.SetDeviceOrigin(originX - scrolled, originY);
    dc.SetFont(Header()->GetFont());
    int right = 0, height = 0;
    Header()->GetClientSize(&right, &height);
    // The right edge moves into the same coordinates: a window 400 wide scrolled by 120 ends at
    // 520, and the loop stops at the first column starting there or beyond.
    right += scrolled;
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(Header()->GetForegroundColour());

    wxRendererNative& renderer = wxRendererNative::Get();
    wxImageList* images = m_list.GetImageList(wxIMAGE_LIST_SMALL);
    const int sortColumn = m_list.GetSortIndicator();
    const bool ascending = m_list.IsAscendingSortIndicator();
    const int columns = m_list.GetColumnCount();
    int x = 0;
    for (int column = 0; column < columns && x < right; ++column) {
        const int width = m_list.GetColumnWidth(column);
        const int left = x;
        x += width;
        // IsExposed expects window coordinates, so the scrolling is taken off again.
        if (!Header()->IsExposed(left - scrolled, 0, width, height))
            continue;
        wxListItem heading;
        m_list.GetColumn(column, heading);
        int flags = column == 0 ? int(wxCONTROL_SPECIAL) : 0;
        if (!m_list.IsEnabled())
            flags |= wxCONTROL_DISABLED;
        const wxHeaderSortIconType sortMark = column != sortColumn ? wxHDR_SORT_ICON_NONE
                                              : ascending          ? wxHDR_SORT_ICON_UP
                                                                   : wxHDR_SORT_ICON_DOWN;
        renderer.DrawHeaderButton(Header(), dc, wxRect(left, 0, width, height), flags, sortMark);

        wxCoord labelWidth = 0, labelHeight = 0;
        dc.GetTextExtent(heading.GetText(), &labelWidth, &labelHeight);
        // A text 40 wide with an image 16 wide needs 40 + 12 + 16 + 2 = 70. In a column 100 wide
        // the label then starts 30 from the left if aligned right, and 15 if centred.
        labelWidth += 2 * kTextMargin;
        int imageWidth = 0, imageHeight = 0;
        const int image = heading.GetImage();
        const bool hasImage = image != -1 && images;
        if (hasImage) {
            // Every image of the list has the list's size.
            imageWidth = images->GetSize().x;
            imageHeight = images->GetSize().y;
            labelWidth += imageWidth + kImageMargin;
        }
        // Without room for the whole label it starts at the heading's left, whatever its alignment.
        int labelLeft = left;
        if (labelWidth < width) {
            if (heading.GetAlign() == wxLIST_FORMAT_RIGHT)
                labelLeft = left + width - labelWidth;
            else if (heading.GetAlign() == wxLIST_FORMAT_CENTRE)
                labelLeft = left + (width - labelWidth) / 2;
        }
        // The clipping lasts until the end of this pass and keeps a long heading out of its
        // neighbour.
        wxDCClipper clipper(dc, left, 0, width, height);
        if (hasImage)
            images->Draw(image, dc, labelLeft + labelWidth - imageWidth - kImageMargin,
                         (height - imageHeight) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
        dc.DrawText(heading.GetText(), labelLeft + kTextMargin, (height - labelHeight) / 2);
    }
    // The room right of the last heading is a button of its own.
    if (x < right && Header()->IsExposed(x - scrolled, 0, right - x, height))
        renderer.DrawHeaderButton(Header(), dc, wxRect(x, 0, right - x, height), wxCONTROL_DIRTY);
}
