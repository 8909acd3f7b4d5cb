/*
 * Shortens the cell texts that a list control asks for while it paints its rows. The object pushes
 * itself onto the row window's event handlers; on a paint event ProcessEvent notes the columns and
 * the painted area, raises m_painting and lets the toolkit paint, and CellText answers from that
 * state meanwhile. Detach has to run while the row window still exists, because it takes the
 * handler off that window.
 */
#include "windows/lists/ListPaintedCells.h"

#include "windows/lists/ListParts.h"

#include <algorithm>
#include <climits>
#include <wx/font.h>
#include <wx/listctrl.h>

namespace {

// The control shows a line break of a cell as a space.
wxUniChar ShownCharacter(wxUniChar character) {
    return character == '\n' ? wxUniChar(' ') : character;
}

} // namespace

CListPaintedCells::CListPaintedCells(wxListCtrl& list) : m_list(list), m_rows(list_parts::RowsWindow(list)) {
    if (m_rows)
        m_rows->PushEventHandler(this);
}

CListPaintedCells::~CListPaintedCells() {
    Detach();
}

// Can be called more than once, as the destructor does after an earlier call: without a row window
// there is nothing left to remove.
void CListPaintedCells::Detach() {
    if (m_rows)
        m_rows->RemoveEventHandler(this);
    m_rows = nullptr;
    m_painting = false;
}

bool CListPaintedCells::ProcessEvent(wxEvent& event) {
    // A paint raised inside another one passes straight through, so the area noted for the outer
    // paint stays valid.
    if (event.GetEventType() != wxEVT_PAINT || m_painting || !m_rows)
        return wxEvtHandler::ProcessEvent(event);
    TakePaintedArea();
    m_painting = true;
    bool handled = false;
    // The flag has to drop on an exception too, or cells would go on answering cut texts outside a
    // paint.
    try {
        handled = wxEvtHandler::ProcessEvent(event);
    } catch (...) {
        m_painting = false;
        throw;
    }
    m_painting = false;
    return handled;
}

void CListPaintedCells::TakePaintedArea() {
    m_columnLeft.clear();
    m_columnWidth.clear();
    int left = 0;
    for (int column = 0; column < m_list.GetColumnCount(); ++column) {
        const int width = m_list.GetColumnWidth(column);
        m_columnLeft.push_back(left);
        m_columnWidth.push_back(width);
        left += width;
    }
    // Without an area to paint every column counts as painted; the area lies where the rows
    // stand scrolled sideways.
    m_paintedLeft = INT_MIN / 2;
    // Half of the extreme values leaves room for the margin that ColumnShown adds, without
    // overflow.
    m_paintedRight = INT_MAX / 2;
    const wxRect box = m_rows->GetUpdateRegion().GetBox();
    if (!box.IsEmpty()) {
        // With the rows scrolled by 200 pixels, a box from 0 to 99 becomes 200 up to, but not
        // including, 300.
        const int origin = list_parts::RowsScrolledX(m_list);
        m_paintedLeft = origin + box.GetLeft();
        m_paintedRight = origin + box.GetRight() + 1;
    }
    // The kept character widths hold for one font only.
    const wxString fontKey = m_list.GetFont().GetNativeFontInfoDesc();
    if (fontKey != m_fontKey) {
        m_charWidths.clear();
        m_fontKey = fontKey;
    }
}

int CListPaintedCells::CharacterWidth(wxUniChar character) {
    const auto [it, fresh] = m_charWidths.try_emplace(character.GetValue(), 0);
    if (fresh) {
        const wxFont font = m_list.GetFont();
        int width = 0, height = 0;
        m_rows->GetTextExtent(wxString(character), &width, &height, nullptr, nullptr, &font);
        it->second = width;
    }
    return it->second;
}

bool CListPaintedCells::ColumnShown(long column) const {
    if (!m_painting || column < 0 || column >= static_cast<long>(m_columnLeft.size()))
        return true;
    // The margin widens the test on both sides: a column at 100, 50 wide, still counts when the
    // painted area begins at 157.
    const int left = m_columnLeft[column];
    return left + m_columnWidth[column] + kTextMargin > m_paintedLeft && left < m_paintedRight + kTextMargin;
}

bool CListPaintedCells::FitsColumn(long column) const {
    if (!m_painting || column < 0 || column >= static_cast<long>(m_columnLeft.size()))
        return false;
    // The first column's text shares its room with the row's picture.
    return column != 0 || !m_list.GetImageList(wxIMAGE_LIST_SMALL);
}

wxString CListPaintedCells::CellText(long column, const wxString& text) {
    if (text.empty() || !ColumnShown(column))
        return wxString();
    if (!FitsColumn(column))
        return text;
    return FitText(text, m_columnWidth[column] - kTextMargin, "...",
                   [this](wxUniChar c) { return CharacterWidth(c); });
}

wxString CListPaintedCells::FitText(const wxString& text, int room, const wxString& ellipsis,
                                    const std::function<int(wxUniChar)>& widthOf) {
    // With characters 5 wide, an ellipsis of 15 and a room of 30, "abcdefgh" becomes "abc...". At
    // least one character stays, however small the room.
    int ellipsisWidth = 0;
    for (const wxUniChar c : ellipsis)
        ellipsisWidth += widthOf(c);
    // One pass: the width so far, and how many characters fit before the ellipsis.
    int width = 0;
    size_t fitting = 0;
    size_t index = 0;
    for (const wxUniChar c : text) {
        width += widthOf(ShownCharacter(c));
        if (width > room)
            return text.Left(std::max<size_t>(fitting, 1)) + ellipsis;
        ++index;
        if (width + ellipsisWidth <= room)
            fitting = index;
    }
    return text;
}
