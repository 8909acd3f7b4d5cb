#pragma once
// Paints the column headings of a report-style list, only those that the area to be painted
// touches. The toolkit's header paints every heading from the first column to the window's right
// edge on every paint, and a vertical scroll leaves it a strip a few pixels wide to paint again
// (the one under the scroll bar that lies over the list), so each screen of a scroll paid for a
// whole header. The headings are drawn as the toolkit draws them: the native header button with
// its sort mark, the heading's image and text placed by the column's alignment and kept inside
// the heading, and the button that fills the room right of the last column.
#include "windows/lists/ListParts.h"

#include <wx/event.h>

class wxListCtrl;
class wxWindow;

class CListHeaderPainter {
public:
    // Paints the header of `list` from now on (nothing when the list has no header window).
    explicit CListHeaderPainter(wxListCtrl& list);
    ~CListHeaderPainter();
    CListHeaderPainter(const CListHeaderPainter&) = delete;
    CListHeaderPainter& operator=(const CListHeaderPainter&) = delete;
    // Lets the toolkit paint the header again; the list calls it before its windows go.
    void Detach();

    // Off: the toolkit's own paint (tests compare the two).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsAttached() const { return m_paint.Window() != nullptr; }

private:
    wxWindow* Header() const { return m_paint.Window(); }
    void OnPaint(wxPaintEvent& event);

    wxListCtrl& m_list;
    list_parts::PaintTakeover m_paint;
    bool m_enabled = true;
};
