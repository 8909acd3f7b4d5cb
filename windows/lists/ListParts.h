#pragma once
// The windows a list control is made of. The generic list control (every platform but Windows)
// paints its rows and its header in child windows of its own, whose classes the toolkit keeps
// private: they are found among the control's children by their addresses.
#include <functional>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>

namespace list_parts {

// The child of the list at that address; null when the list has none there.
inline wxWindow* ChildAt(const wxListCtrl& list, const void* part) {
    if (!part)
        return nullptr;
    for (wxWindow* child : list.GetChildren())
        if (static_cast<const void*>(child) == part)
            return child;
    return nullptr;
}

#ifndef __WXMSW__
// The window the rows are painted in, and the window of the column headings (null without).
inline wxWindow* RowsWindow(const wxListCtrl& list) {
    return ChildAt(list, list.m_mainWin);
}
inline wxWindow* HeaderWindow(const wxListCtrl& list) {
    return ChildAt(list, list.m_headerWin);
}
#else
// A native control has neither.
inline wxWindow* RowsWindow(const wxListCtrl&) {
    return nullptr;
}
inline wxWindow* HeaderWindow(const wxListCtrl&) {
    return nullptr;
}
#endif

// How far the rows stand scrolled sideways, in pixels (0 at the left end): the list scrolls its
// row window itself, and the header follows the rows by this same position. The scroll bar can
// stand between two scroll units, so the pixels are taken, not the units.
inline int RowsScrolledX(const wxListCtrl& list) {
    const auto* scroller = dynamic_cast<const wxScrollHelperBase*>(&list);
    return scroller ? scroller->CalcUnscrolledPosition(wxPoint(0, 0)).x : 0;
}

// Takes over the paint of one of the list's windows: a handler bound to a window runs before
// the toolkit's own one, which still paints when the handler skips the event.
class PaintTakeover {
public:
    PaintTakeover(wxWindow* window, std::function<void(wxPaintEvent&)> paint)
        : m_window(window), m_paint(std::move(paint)) {
        if (m_window)
            m_window->Bind(wxEVT_PAINT, &PaintTakeover::OnPaint, this);
    }
    ~PaintTakeover() { Detach(); }
    PaintTakeover(const PaintTakeover&) = delete;
    PaintTakeover& operator=(const PaintTakeover&) = delete;
    // Gives the window back to the toolkit (before the window goes).
    void Detach() {
        if (m_window)
            m_window->Unbind(wxEVT_PAINT, &PaintTakeover::OnPaint, this);
        m_window = nullptr;
    }
    wxWindow* Window() const { return m_window; }

private:
    void OnPaint(wxPaintEvent& event) { m_paint(event); }

    wxWindow* m_window;
    std::function<void(wxPaintEvent&)> m_paint;
};

} // namespace list_parts
