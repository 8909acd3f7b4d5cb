/*
 * Turns the raw mouse events on a list's header window into either a click on a heading or a move
 * of it. OnMouse shifts each position into unscrolled coordinates and passes it to the press,
 * motion and release handlers, which share the armed and dragging flags, the source heading and
 * the target boundary. The column widths are copied when a drag starts and serve until its
 * release. An event that no handler takes is skipped on to the toolkit.
 */
#include "windows/lists/MyHeaderCtrl.h"

#include "windows/lists/ListParts.h"

#include <cstdlib>
#include <wx/dcclient.h>
#include <wx/listctrl.h>

namespace {

// How near a boundary the toolkit's header takes a press as the start of a resize.
constexpr int kDividerReach = 3;

} // namespace

CMyHeaderCtrl::~CMyHeaderCtrl() {
    // The header window outlives this object by a little: its list deletes its children last.
    if (m_pHeader) {
        m_pHeader->Unbind(wxEVT_LEFT_DOWN, &CMyHeaderCtrl::OnMouse, this);
        m_pHeader->Unbind(wxEVT_LEFT_UP, &CMyHeaderCtrl::OnMouse, this);
        m_pHeader->Unbind(wxEVT_MOTION, &CMyHeaderCtrl::OnMouse, this);
    }
}

bool CMyHeaderCtrl::Attach(wxListCtrl& list) {
    m_pList = &list;
    m_pHeader = list_parts::HeaderWindow(list);
    if (!m_pHeader)
        return false;
    m_pHeader->Bind(wxEVT_LEFT_DOWN, &CMyHeaderCtrl::OnMouse, this);
    m_pHeader->Bind(wxEVT_LEFT_UP, &CMyHeaderCtrl::OnMouse, this);
    m_pHeader->Bind(wxEVT_MOTION, &CMyHeaderCtrl::OnMouse, this);
    return true;
}

// The span includes its left edge but not its right. With widths 50, 80 and 30, x = 60 gives 1, x
// = 130 gives 2 and x = 200 gives 3, the boundary after the last heading.
int CMyHeaderCtrl::TargetAt(const std::vector<int>& widths, int x) {
    if (x <= 0)
        return 0;
    int left = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (x >= left && x < left + widths[i])
            return static_cast<int>(i);
        left += widths[i];
    }
    return static_cast<int>(widths.size());
}

// The divider test comes before the span test, so both sides of a boundary are left to the
// toolkit. With widths 50 and 80, x = 47 gives 0, x = 48 to 52 gives -1 and x = 53 gives 1.
int CMyHeaderCtrl::HeadingAt(const std::vector<int>& widths, int x) {
    int right = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        right += widths[i];
        if (std::abs(x - right) < kDividerReach)
            return -1;
        if (x < right)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> CMyHeaderCtrl::ReadWidths() const {
    std::vector<int> widths;
    if (m_pList)
        for (int column = 0; column < m_pList->GetColumnCount(); ++column)
            widths.push_back(m_pList->GetColumnWidth(column));
    return widths;
}

bool CMyHeaderCtrl::OnLeftDown(const wxPoint& point) {
    const int heading = HeadingAt(ReadWidths(), point.x);
    if (heading < 0)
        return false;
    m_nSource = heading;
    m_bArmed = true;
    return true;
}

bool CMyHeaderCtrl::OnMotion(const wxPoint& point, bool leftDown) {
    if (!leftDown) {
        m_bArmed = m_bDragging = false;
        return false;
    }
    if (m_bDragging) {
        const int target = TargetAt(m_widths, point.x);
        if (target != m_nTarget) {
            m_nTarget = target;
            DrawMarker();
        }
        return true;
    }
    if (!m_bArmed)
        return false;
    m_bArmed = false;
    m_bDragging = true;
    // Starting at the source means no marker is drawn until the pointer reaches another heading.
    m_nTarget = m_nSource;
    m_widths = ReadWidths();
    // With the mouse captured, motion and release still arrive when the pointer leaves the header.
    if (m_pHeader && !m_pHeader->HasCapture())
        m_pHeader->CaptureMouse();
    return true;
}

bool CMyHeaderCtrl::OnLeftUp(const wxPoint& point) {
    if (m_bArmed) {
        // A press and release on one heading is a click on it.
        m_bArmed = false;
        const int heading = HeadingAt(ReadWidths(), point.x);
        if (heading == m_nSource && m_onClick)
            m_onClick(heading);
        return true;
    }
    if (!m_bDragging)
        return false;
    // The flag, widths, capture and marker are cleared before the move is reported, so the
    // callback finds no drag running; source and target keep their values for the report.
    m_bDragging = false;
    m_widths.clear();
    if (m_pHeader) {
        if (m_pHeader->HasCapture())
            m_pHeader->ReleaseMouse();
        m_pHeader->Refresh();
    }
    m_markerRect = wxRect();
    if (m_nTarget != m_nSource && m_nTarget != m_nSource + 1 && m_onMove)
        m_onMove(m_nSource, m_nTarget);
    return true;
}

void CMyHeaderCtrl::DrawMarker() {
    int left = 0;
    for (int i = 0; i < m_nTarget && i < static_cast<int>(m_widths.size()); ++i)
        left += m_widths[static_cast<size_t>(i)];
    if (!m_pHeader) {
        m_markerRect = wxRect(wxPoint(left - 4, 0), wxSize(8, 8));
        return;
    }
    if (!m_markerRect.IsEmpty())
        m_pHeader->RefreshRect(m_markerRect);
    // Repaints the old marker's area at once; left pending, that paint could wipe the new
    // triangle, which is drawn outside a paint event.
    m_pHeader->Update();
    int x0 = left;
    if (m_pList)
        m_pList->CalcScrolledPosition(left, 0, &x0, nullptr);
    const int h = m_pHeader->GetSize().GetHeight();
    wxClientDC dc(m_pHeader);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    const wxPoint triangle[3] = {wxPoint(x0, h), wxPoint(x0 - 3, h - 7), wxPoint(x0 + 3, h - 7)};
    dc.DrawPolygon(3, triangle);
    // A pixel wider than the triangle at the sides and top, so the next refresh removes all of it.
    m_markerRect = wxRect(wxPoint(x0 - 4, h - 8), wxPoint(x0 + 4, h));
}

void CMyHeaderCtrl::OnMouse(wxMouseEvent& event) {
    wxPoint point = event.GetPosition();
    if (m_pList)
        m_pList->CalcUnscrolledPosition(point.x, 0, &point.x, nullptr);
    bool taken = false;
    if (event.LeftDown())
        taken = OnLeftDown(point);
    else if (event.LeftUp())
        taken = OnLeftUp(point);
    else if (event.Dragging() || event.Moving())
        taken = OnMotion(point, event.LeftIsDown());
    if (!taken)
        event.Skip();
}
