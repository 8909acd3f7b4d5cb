/*
 * Shows a list of text lines and pictures, either as a still page or as a block scrolling upwards
 * on a timer. SetCredits splits the text into m_lines, and the last character of a line selects
 * its style through m_markers. That style is worked out afresh whenever a line is measured or
 * drawn, so changed markers or heights need no new split. Each timer tick advances m_scrolled and
 * asks for a repaint; OnPaint turns the offset into a top position and stacks the lines from
 * there. Whether the timer runs is itself the switch between the two layouts.
 */
#include "widgets/controls/CreditStatic.h"

#include "platform/ui/StringTable.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>

// Slot 0 is the background; DrawLine takes slots 1 to 4 for the text, according to the line's
// style.
CCreditStatic::CCreditStatic()
    : m_colours{*wxBLACK, wxColour(255, 0, 0), wxColour(255, 255, 0), wxColour(0, 255, 255), *wxWHITE} {}

bool CCreditStatic::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_timer.SetOwner(this, kTimerId);
    Bind(wxEVT_PAINT, &CCreditStatic::OnPaint, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ScrollStep(); }, kTimerId);
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Destroy events of child windows also travel up to this handler, and those must not stop
        // the credits.
        if (event.GetEventObject() == this) {
            m_lines.clear();
            m_timer.Stop();
        }
        event.Skip();
    });
    return true;
}

// Empty pieces are kept as blank lines: with the separator '|', "A||B" gives "A", "" and "B", and
// a trailing separator adds a blank line at the end. An empty text still gives one blank line.
void CCreditStatic::SetCredits(const wxString& credits, wxUniChar separator) {
    m_lines.clear();
    wxString rest = credits;
    for (int at = rest.Find(separator); at != wxNOT_FOUND; at = rest.Find(separator)) {
        m_lines.push_back(rest.Left(at));
        rest = rest.Mid(at + 1);
    }
    m_lines.push_back(rest);
    m_scrolled = 0;
    Refresh();
}

void CCreditStatic::SetCredits(unsigned int stringId, wxUniChar separator) {
    SetCredits(LoadStringResource(stringId), separator);
}

void CCreditStatic::SetSpeed(int index, int intervalMs) {
    if (index < 0 || index > 2)
        return;
    // An interval of zero or less keeps the stored one, so the call then merely selects a speed.
    if (intervalMs > 0)
        m_speeds[index] = intervalMs;
    m_speedIndex = index;
    // A running timer keeps its old interval until it is started again.
    if (m_timer.IsRunning())
        m_timer.Start(m_speeds[m_speedIndex]);
}

void CCreditStatic::SetColor(int index, const wxColour& colour) {
    if (index >= 0 && index < 5)
        m_colours[index] = colour;
    Refresh();
}

void CCreditStatic::SetTextHeight(int index, int pixels) {
    if (index >= 0 && index < 4)
        m_heights[index] = pixels;
    Refresh();
}

void CCreditStatic::SetEscape(int index, wxUniChar marker) {
    if (index >= 0 && index < 4)
        m_markers[index] = marker;
}

bool CCreditStatic::SetBkImage(const wxString& name) {
    // When no picture is found under the name, the bitmap is invalid, the call returns false and
    // the plain background colour shows.
    m_background = wxArtProvider::GetBitmap(name, wxART_OTHER);
    Refresh();
    return m_background.IsOk();
}

bool CCreditStatic::StartScrolling() {
    if (m_lines.empty())
        return false;
    // Offset 0 puts the top of the block exactly at the bottom edge, so scrolling begins with
    // nothing in view.
    m_scrolled = 0;
    m_timer.Start(m_speeds[m_speedIndex]);
    return true;
}

void CCreditStatic::EndScrolling() {
    // The timer must stop before the repaint, because OnPaint asks it which layout to use.
    m_timer.Stop();
    Refresh();
}

wxBitmap CCreditStatic::LinePicture(size_t line) const {
    const wxString& text = m_lines[line];
    if (text.empty() || text.Last() != m_markers[3])
        return wxBitmap();
    // The text in front of the marker is the name by which the art provider is asked.
    return wxArtProvider::GetBitmap(text.Left(text.length() - 1), wxART_OTHER);
}

// The text markers are tried in order, so if two styles share a marker the earlier one wins. A
// picture line counts as one only if its picture can be found; otherwise it is shown as normal
// text.
CCreditStatic::Style CCreditStatic::GetLineStyle(size_t line) const {
    const wxString& text = m_lines[line];
    if (text.empty())
        return Normal;
    const wxUniChar last = text.Last();
    for (int style = Header; style <= Group; ++style)
        if (last == m_markers[style])
            return static_cast<Style>(style);
    if (last == m_markers[3] && LinePicture(line).IsOk())
        return Picture;
    return Normal;
}

wxString CCreditStatic::LineText(size_t line) const {
    const Style style = GetLineStyle(line);
    const wxString& text = m_lines[line];
    // The style markers are not drawn; a picture line without its picture keeps its marker.
    return style == Header || style == Title || style == Group ? text.Left(text.length() - 1) : text;
}

wxFont CCreditStatic::LineFont(Style style) const {
    // Picture has no text height of its own, so it borrows the one for Normal.
    const int height = m_heights[style == Picture ? Normal : style];
    wxFontInfo info(wxSize(0, height));
    info.Family(wxFONTFAMILY_SWISS).FaceName("Arial");
    if (style == Normal)
        info.Light();
    else
        info.Bold();
    return wxFont(info);
}

// Measures with the same style, font and text that DrawLine uses, so stacked lines neither overlap
// nor drift apart. It leaves the line's font selected in the DC.
int CCreditStatic::LineHeight(wxDC& dc, size_t line) const {
    const Style style = GetLineStyle(line);
    if (style == Picture)
        return LinePicture(line).GetHeight();
    dc.SetFont(LineFont(style));
    const wxString text = LineText(line);
    return dc.GetTextExtent(text.empty() ? wxString("W") : text).y; // a blank line is as high as "W"
}

int CCreditStatic::BlockHeight(wxDC& dc) const {
    int height = 0;
    for (size_t line = 0; line < m_lines.size(); ++line)
        height += LineHeight(dc, line);
    return height;
}

void CCreditStatic::DrawLine(wxDC& dc, size_t line, int top, int width) const {
    const Style style = GetLineStyle(line);
    if (style == Picture) {
        const wxBitmap picture = LinePicture(line);
        // A picture wider than the control gets a negative x and loses the same amount on both
        // sides: width 140 in 100 starts at -20.
        dc.DrawBitmap(picture, (width - picture.GetWidth()) / 2, top, true);
        return;
    }
    const wxColour colours[] = {m_colours[1], m_colours[2], m_colours[3], m_colours[4]};
    dc.SetFont(LineFont(style));
    dc.SetTextForeground(colours[style]);
    const wxString text = LineText(line);
    const int textWidth = dc.GetTextExtent(text).x;
    dc.DrawText(text, (width - textWidth) / 2, top);
}

void CCreditStatic::ScrollStep() {
    if (m_lines.empty())
        return;
    wxClientDC dc(this);
    m_scrolled += m_step;
    // The block moves up from below the bottom edge; once it has gone past the top it starts
    // again (the list wraps).
    if (m_scrolled > GetClientSize().y + BlockHeight(dc))
        m_scrolled = 0;
    // OnPaint covers the whole area, so erasing first is unnecessary.
    Refresh(false);
}

void CCreditStatic::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(m_colours[0]));
    dc.Clear();
    if (m_background.IsOk()) {
        // The picture is tiled from the top left corner, and tiles at the right and bottom edges
        // are cut off.
        for (int y = 0; y < client.y; y += m_background.GetHeight())
            for (int x = 0; x < client.x; x += m_background.GetWidth())
                dc.DrawBitmap(m_background, x, y, true);
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int top = 0;
    if (m_timer.IsRunning()) {
        top = client.y - m_scrolled;
    } else {
        // The still page: from the top, or centred when the lines end higher.
        const int block = BlockHeight(dc);
        // A block 80 high in a client area of 200 starts at 60. One as high as the area or higher
        // starts at 0 and is cut at the bottom.
        if (block < client.y)
            top = (client.y - block) / 2;
    }
    // Lines above the top edge are still measured, since their heights place the lines after them,
    // but they are not drawn. The loop ends at the first line that would start below the bottom
    // edge.
    for (size_t line = 0; line < m_lines.size() && top < client.y; ++line) {
        const int height = LineHeight(dc, line);
        if (top + height > 0)
            DrawLine(dc, line, top, client.x);
        top += height;
    }
}
