#include "windows/lists/ListRowPainter.h"

#include <algorithm>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

namespace {

// Where the toolkit places a row's contents: the first cell starts this far in, each cell keeps
// this much of its column free on the right, and an image keeps this much room before the text.
constexpr int kRowIndent = 2;
constexpr int kCellMargin = 8;
constexpr int kImageMargin = 5;
// The most text sizes kept: a few screens of cells.
constexpr size_t kMaxExtents = 8192;

} // namespace

CListRowPainter::CListRowPainter(wxListCtrl& list, Cells cells)
    : m_list(list), m_cells(std::move(cells)),
      m_paint(list_parts::RowsWindow(list), [this](wxPaintEvent& event) { OnPaint(event); }) {}

CListRowPainter::~CListRowPainter() = default;

void CListRowPainter::Detach() {
    m_paint.Detach();
}

bool CListRowPainter::Paints() const {
    return Rows() && m_enabled && m_list.InReportView() && m_list.IsVirtual() &&
           !m_list.HasFlag(wxLC_HRULES | wxLC_VRULES) && !m_list.HasCheckBoxes();
}

void CListRowPainter::OnPaint(wxPaintEvent& event) {
    if (!Paints()) {
        event.Skip();
        return;
    }
    const long count = m_list.GetItemCount();
    std::vector<Column> columns;
    int rowWidth = 0;
    for (int column = 0; column < m_list.GetColumnCount(); ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        m_list.GetColumn(column, heading);
        columns.push_back({rowWidth, m_list.GetColumnWidth(column), heading.GetAlign()});
        rowWidth += columns.back().width;
    }
    // After a change of the rows' count, columns, images or font the toolkit lays the rows out
    // anew: its paint does that, paints nothing and asks for the paint that shows the new layout.
    const Layout layout{count, static_cast<int>(columns.size()), rowWidth,
                        m_list.GetImageList(wxIMAGE_LIST_SMALL), m_list.GetFont()};
    if (!(layout == m_layout)) {
        m_layout = layout;
        event.Skip();
        return;
    }
    wxPaintDC dc(Rows());
    if (count <= 0)
        return;
    wxRect first;
    if (!m_list.GetItemRect(0, first) || first.height <= 0)
        return;
    const int rowHeight = first.height;
    if (auto* scroller = dynamic_cast<wxScrollHelperBase*>(&m_list))
        scroller->DoPrepareDC(dc);
    dc.SetFont(Rows()->GetFont());
    const long top = m_list.GetTopItem();
    const long bottom = std::min(count - 1, top + m_list.GetCountPerPage());
    // The list fills its row cache for the rows about to be painted.
    wxListEvent hint(wxEVT_LIST_CACHE_HINT, m_list.GetId());
    hint.SetEventObject(&m_list);
    hint.SetCacheFrom(top);
    hint.m_item.m_itemId = hint.m_itemIndex = bottom;
    m_list.GetEventHandler()->ProcessEvent(hint);

    const wxPoint origin(dc.LogicalToDeviceX(0), dc.LogicalToDeviceY(0));
    long current = -1;
    bool currentSelected = false;
    for (long row = top; row <= bottom; ++row) {
        const int state = m_list.GetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        if (state & wxLIST_STATE_FOCUSED) {
            current = row;
            currentSelected = (state & wxLIST_STATE_SELECTED) != 0;
        }
        const wxRect rect(0, static_cast<int>(row) * rowHeight, rowWidth, rowHeight);
        if (Rows()->IsExposed(rect.x + origin.x, rect.y + origin.y, rect.width, rect.height))
            PaintRow(dc, row, rect, (state & wxLIST_STATE_SELECTED) != 0, (state & wxLIST_STATE_FOCUSED) != 0,
                     columns, origin);
    }
    if (current >= 0) {
        wxRendererNative::Get().DrawFocusRect(
            Rows(), dc, wxRect(0, static_cast<int>(current) * rowHeight, rowWidth, rowHeight),
            currentSelected ? int(wxCONTROL_SELECTED) : 0);
    }
}

void CListRowPainter::PaintRow(wxDC& dc, long row, const wxRect& rect, bool selected, bool current,
                               const std::vector<Column>& columns, const wxPoint& origin) {
    const wxItemAttr* attributes = m_cells.attributes ? m_cells.attributes(row) : nullptr;
    const bool focused = m_list.HasFocus();
    wxColour textColour;
    if (selected)
        textColour = wxSystemSettings::GetColour(focused ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                         : wxSYS_COLOUR_LISTBOXHIGHLIGHTTEXT);
    else if (attributes && attributes->HasTextColour())
        textColour = attributes->GetTextColour();
    else
        textColour = m_list.GetForegroundColour();
    dc.SetTextForeground(textColour);
    dc.SetFont(attributes && attributes->HasFont() ? attributes->GetFont() : m_list.GetFont());
    if (selected) {
        int flags = wxCONTROL_SELECTED;
        if (focused)
            flags |= wxCONTROL_FOCUSED;
        if (current)
            flags |= wxCONTROL_CURRENT;
        wxRendererNative::Get().DrawItemSelectionRect(Rows(), dc, rect, flags);
    } else if (attributes && attributes->HasBackgroundColour()) {
        dc.SetBrush(attributes->GetBackgroundColour());
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }

    wxImageList* images = m_list.GetImageList(wxIMAGE_LIST_SMALL);
    const int middle = rect.y + rect.height / 2;
    for (size_t column = 0; column < columns.size(); ++column) {
        // A cell draws inside its column less the margin; one out of the painted area is skipped.
        int left = kRowIndent + columns[column].left;
        int room = columns[column].width - kCellMargin;
        const wxRect cell(left, rect.y, room, rect.height);
        if (room <= 0 || !Rows()->IsExposed(cell.x + origin.x, cell.y + origin.y, cell.width, cell.height))
            continue;
        const int image = m_cells.image ? m_cells.image(row, static_cast<long>(column)) : -1;
        if (image != -1) {
            // Every image of the list has the list's size; none is drawn without a list.
            const wxSize size = images ? images->GetSize() : wxSize();
            if (images) {
                wxDCClipper clipper(dc, cell);
                images->Draw(image, dc, left, middle - size.y / 2, wxIMAGELIST_DRAW_TRANSPARENT);
            }
            left += size.x + kImageMargin;
            room -= size.x + kImageMargin;
        }
        const wxString text = m_cells.text ? m_cells.text(row, static_cast<long>(column)) : wxString();
        if (!text.empty()) {
            const bool fitted = m_cells.fitted && m_cells.fitted(static_cast<long>(column));
            DrawCellText(dc, text, fitted, columns[column].align, left, middle, room, cell);
        }
    }
}

void CListRowPainter::DrawCellText(wxDC& dc, const wxString& shown, bool fitted, int align, int x, int middle,
                                   int room, const wxRect& clip) {
    // One line: a line break shows as a space.
    wxString text(shown);
    if (text.find('\n') != wxString::npos)
        text.Replace("\n", " ");
    const wxSize extent = TextExtent(dc, text);
    wxCoord width = extent.x;
    const wxCoord height = extent.y;
    const wxCoord y = middle - (height + 1) / 2;
    wxDCClipper clipper(dc, clip.Intersect(wxRect(x, y, room, height)));
    // A text cut to fit before it came is not cut again: it starts the cell whatever its
    // alignment, as a cut text does.
    if (fitted && width > room) {
        dc.DrawText(text, x, y);
        return;
    }
    if (width <= room) {
        if (align == wxLIST_FORMAT_RIGHT)
            x += room - width;
        else if (align == wxLIST_FORMAT_CENTRE)
            x += (room - width) / 2;
        dc.DrawText(text, x, y);
        return;
    }
    // Too wide: letters come off the end until the rest and the ellipsis fit (one letter stays),
    // then the ellipsis loses dots while it still does not fit.
    wxString ellipsis("...");
    wxCoord ellipsisWidth = TextExtent(dc, ellipsis).x;
    wxString drawn = text;
    for (size_t length = text.length(); length > 1;) {
        width -= TextExtent(dc, wxString(drawn.Last())).x;
        drawn.RemoveLast();
        --length;
        if (width + ellipsisWidth <= room)
            break;
    }
    while (!ellipsis.empty() && width + ellipsisWidth > room) {
        ellipsis.RemoveLast();
        ellipsisWidth = TextExtent(dc, ellipsis).x;
    }
    dc.DrawText(drawn, x, y);
    dc.DrawText(ellipsis, x + width, y);
}

wxSize CListRowPainter::TextExtent(wxDC& dc, const wxString& text) {
    if (!(dc.GetFont() == m_measuredFont) || m_extents.size() >= kMaxExtents) {
        m_extents.clear();
        m_measuredFont = dc.GetFont();
    }
    const auto [entry, fresh] = m_extents.try_emplace(text);
    if (fresh) {
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(text, &width, &height);
        entry->second = wxSize(width, height);
    }
    return entry->second;
}
