#pragma once
// Lines of credits shown as a still page or scrolling upwards. The last character of a line
// styles it: a tab makes a header, a line feed a title, a carriage return a group heading, and
// "^" makes the rest of the line the name of a picture shown in its place; other lines are
// normal text. A tiled background picture may lie under the text.
#include <vector>
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/timer.h>

class CCreditStatic : public wxControl {
public:
    enum Style { Header = 0, Title = 1, Group = 2, Normal = 3, Picture = 4 };
    static constexpr int kTimerId = 150;

    CCreditStatic();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Cuts the text at every separator; each piece, the last one too, becomes a line.
    void SetCredits(const wxString& credits, wxUniChar separator = '|');
    void SetCredits(unsigned int stringId, wxUniChar separator = '|');
    // Index 0 to 2; an interval of 0 only selects the index.
    void SetSpeed(int index, int intervalMs = 0);
    // Index 0 background, 1 header, 2 title, 3 group, 4 normal text.
    void SetColor(int index, const wxColour& colour);
    // Index 0 header, 1 title, 2 group, 3 normal.
    void SetTextHeight(int index, int pixels);
    // Index 0 header, 1 title, 2 group, 3 picture marker.
    void SetEscape(int index, wxUniChar marker);
    // A picture by name for the background; false when there is none of that name.
    bool SetBkImage(const wxString& name);
    // False when there are no lines.
    bool StartScrolling();
    void EndScrolling();
    bool IsScrolling() const { return m_timer.IsRunning(); }

    const std::vector<wxString>& GetLines() const { return m_lines; }
    // How a line is drawn; a picture line whose picture cannot be had is normal text.
    Style GetLineStyle(size_t line) const;
    // One tick of the scroll (the timer calls it).
    void ScrollStep();
    int GetScrolledPixels() const { return m_scrolled; }

protected:
    wxSize DoGetBestSize() const override { return wxSize(240, 160); }

private:
    wxBitmap LinePicture(size_t line) const;
    wxString LineText(size_t line) const;
    wxFont LineFont(Style style) const;
    int LineHeight(wxDC& dc, size_t line) const;
    void DrawLine(wxDC& dc, size_t line, int top, int width) const;
    int BlockHeight(wxDC& dc) const;
    void OnPaint(wxPaintEvent& event);

    std::vector<wxString> m_lines;
    wxColour m_colours[5];
    int m_heights[4] = {21, 19, 17, 15};
    wxUniChar m_markers[4] = {'\t', '\n', '\r', '^'};
    int m_speeds[3] = {70, 40, 10};
    int m_speedIndex = 1;
    int m_step = 1;
    int m_scrolled = 0;
    wxBitmap m_background;
    wxTimer m_timer;
};
