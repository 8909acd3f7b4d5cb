#pragma once
// The texts a list control's paint asks for. The toolkit's generic list control measures and
// draws the text of every cell of each row it paints, in every column whether the column is in
// sight or not, and measures a text wider than its column again to place its ellipsis. While the
// rows are painted, a cell whose column lies outside the painted area answers no text, and a text
// wider than its column comes cut to fit and ending in "...", so that each cell in sight is
// measured about once. Outside a paint (a screen reader, the type-ahead, a copy of the row) every
// cell answers its whole text.
#include <functional>
#include <unordered_map>
#include <vector>
#include <wx/event.h>
#include <wx/string.h>

class wxListCtrl;
class wxWindow;

class CListPaintedCells : public wxEvtHandler {
public:
    // The room the control leaves a cell's text: its column's width less this margin.
    static constexpr int kTextMargin = 8;

    // Follows the paints of the list's row window (its own event handler goes first in line).
    explicit CListPaintedCells(wxListCtrl& list);
    ~CListPaintedCells() override;
    CListPaintedCells(const CListPaintedCells&) = delete;
    CListPaintedCells& operator=(const CListPaintedCells&) = delete;
    // Stops following the paints; the list calls it before its windows are destroyed.
    void Detach();

    // Whether a cell of `column` shows its text now: always outside a paint, and during one when
    // the column lies in the painted area.
    bool ColumnShown(long column) const;
    // Whether the texts of `column` come cut to fit it now: during a paint, except the first
    // column's beside the rows' pictures (the control fits those itself).
    bool FitsColumn(long column) const;
    // The text a cell of `column` answers now: all of it outside a paint; during one, nothing for
    // a column outside the painted area, and a text too wide for its column cut to fit.
    wxString CellText(long column, const wxString& text);

    // The longest start of `text` that fits `room` pixels together with `ellipsis`, followed by
    // it, by the widths of its characters (a line break counts as the space the control shows
    // for it); the whole text when it fits as it is.
    static wxString FitText(const wxString& text, int room, const wxString& ellipsis,
                            const std::function<int(wxUniChar)>& widthOf);

    bool ProcessEvent(wxEvent& event) override;

private:
    // The painted part of the rows, in the rows' own (unscrolled) coordinates, and where each
    // column lies in them.
    void TakePaintedArea();
    int CharacterWidth(wxUniChar character);

    wxListCtrl& m_list;
    wxWindow* m_rows = nullptr;
    bool m_painting = false;
    int m_paintedLeft = 0, m_paintedRight = 0;
    std::vector<int> m_columnLeft, m_columnWidth;
    // Character widths in the list's font, measured once each while the font stays the same.
    std::unordered_map<wxUniChar::value_type, int> m_charWidths;
    wxString m_fontKey;
};
