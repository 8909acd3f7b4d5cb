#pragma once
// Paints the rows of a report-style owner-data list, asking and drawing only the cells that the
// area to be painted touches. The toolkit's generic control asks every column of each row it
// paints and sets a clip region for each of them, twice for a cell with a text, in sight or not;
// with 32 columns of which about 11 are in sight, most of a screen's paint went on cells nobody
// sees. The rows look exactly as the toolkit paints them: the selection in the native colours
// (focused or not), the row attributes' colours and font, the first column's image, each text
// placed by its column's alignment or cut with an ellipsis in the toolkit's way, and the focus
// rectangle around the current row. A list with grid lines or check boxes is left to the toolkit.
#include "windows/lists/ListParts.h"
#include <functional>
#include <unordered_map>
#include <vector>

#include <wx/event.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDC;
class wxItemAttr;
class wxListCtrl;
class wxWindow;

class CListRowPainter {
public:
    // What the list answers for its cells (its owner-data answers).
    struct Cells {
        std::function<wxString(long row, long column)> text;
        std::function<int(long row, long column)> image;
        std::function<wxItemAttr*(long row)> attributes;
        // Whether the texts of a column come already cut to fit its cells (none without it):
        // those are drawn as they come, the others cut here.
        std::function<bool(long column)> fitted;
    };

    // Paints the rows of `list` from now on (nothing on a control without a row window).
    CListRowPainter(wxListCtrl& list, Cells cells);
    ~CListRowPainter();
    CListRowPainter(const CListRowPainter&) = delete;
    CListRowPainter& operator=(const CListRowPainter&) = delete;
    // Lets the toolkit paint the rows again; the list calls it before its windows go.
    void Detach();

    // Off: the toolkit's own paint (tests and the bench compare the two).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Whether the rows are painted here now: attached, on, and a list this painter draws alike.
    bool Paints() const;

private:
    wxWindow* Rows() const { return m_paint.Window(); }
    // What the toolkit's layout of the rows depends on.
    struct Layout {
        long count = -1;
        int columns = 0, width = 0;
        const void* images = nullptr;
        wxFont font;
        bool operator==(const Layout& other) const {
            return count == other.count && columns == other.columns && width == other.width &&
                   images == other.images && font == other.font;
        }
    };
    struct Column {
        int left, width, align;
    };
    void OnPaint(wxPaintEvent& event);
    void PaintRow(wxDC& dc, long row, const wxRect& rect, bool selected, bool current,
                  const std::vector<Column>& columns, const wxPoint& origin);
    // A cell's text inside `room` pixels from `x`, placed by its alignment or, unless it came
    // `fitted` already, cut before an ellipsis; drawn inside `clip`.
    void DrawCellText(wxDC& dc, const wxString& shown, bool fitted, int align, int x, int middle, int room,
                      const wxRect& clip);
    // The size of a text in the DC's font, measured once while the font stays the same: texts
    // recur down a column, and cutting a text measures it letter by letter.
    wxSize TextExtent(wxDC& dc, const wxString& text);

    wxListCtrl& m_list;
    Cells m_cells;
    list_parts::PaintTakeover m_paint;
    bool m_enabled = true;
    std::unordered_map<wxString, wxSize> m_extents;
    wxFont m_measuredFont;
    Layout m_layout;
};
