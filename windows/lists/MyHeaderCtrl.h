#pragma once
// CMyHeaderCtrl: lets the user drag a column heading of a list to another place. It watches the
// mouse on the header window of a list control: a press on a heading arms it, moving with the
// button held starts the drag, during which a small triangle marks the column boundary where
// the heading would land, and releasing the button reports the source heading and the target
// boundary to the owner. A drop on the heading's own left or right boundary changes nothing
// and reports nothing. A press released without a drag is a click on the heading and is
// reported as such (the toolkit's own header would report it on the press already, which would
// sort the list at the start of every drag).
#include <functional>
#include <vector>
#include <wx/gdicmn.h>

class wxListCtrl;
class wxMouseEvent;
class wxWindow;

class CMyHeaderCtrl {
public:
    using MoveHandler = std::function<void(int source, int target)>;
    using ClickHandler = std::function<void(int column)>;

    CMyHeaderCtrl() = default;
    CMyHeaderCtrl(MoveHandler onMove, ClickHandler onClick) : m_onMove(std::move(onMove)), m_onClick(std::move(onClick)) {}
    ~CMyHeaderCtrl();
    CMyHeaderCtrl(const CMyHeaderCtrl&) = delete;
    CMyHeaderCtrl& operator=(const CMyHeaderCtrl&) = delete;

    void SetOwner(MoveHandler onMove, ClickHandler onClick) {
        m_onMove = std::move(onMove);
        m_onClick = std::move(onClick);
    }
    // Watches the header window of a list control; false when the control has none.
    bool Attach(wxListCtrl& list);

    // The boundary a heading dragged to `x` lands on, the headings having these widths: the
    // first heading whose span holds x, the heading count right of all headings, 0 for x <= 0.
    static int TargetAt(const std::vector<int>& widths, int x);
    // The heading under `x` (-1 on a divider, where the toolkit resizes the column, or right of
    // all headings).
    static int HeadingAt(const std::vector<int>& widths, int x);

    // The mouse on the header, in the header's unscrolled coordinates (what the handlers of the
    // header window call; tests call them directly). Each answers whether it took the event
    // (false: the toolkit's own handling runs).
    bool OnLeftDown(const wxPoint& point);
    bool OnMotion(const wxPoint& point, bool leftDown);
    bool OnLeftUp(const wxPoint& point);

    bool IsArmed() const { return m_bArmed; }
    bool IsDragging() const { return m_bDragging; }
    int GetSource() const { return m_nSource; }
    int GetTarget() const { return m_nTarget; }
    const wxRect& GetMarkerRect() const { return m_markerRect; }

private:
    void OnMouse(wxMouseEvent& event);
    std::vector<int> ReadWidths() const;
    void DrawMarker();

    wxListCtrl* m_pList = nullptr;
    wxWindow* m_pHeader = nullptr;
    bool m_bArmed = false;
    bool m_bDragging = false;
    std::vector<int> m_widths;
    int m_nSource = -1;
    int m_nTarget = -1;
    wxRect m_markerRect;
    MoveHandler m_onMove;
    ClickHandler m_onClick;
};
