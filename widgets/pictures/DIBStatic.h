#pragma once
// CDIBStatic: a box that shows a .bmp file's DIB scaled to fit it, centred, or a cross while it
// holds no valid DIB. The DIB is painted whenever the box is.
#include "records/pictures/Dib3.h"

#include <wx/window.h>

class wxDC;
class wxInputStream;

class CDIBStatic : public wxWindow {
public:
    CDIBStatic(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    // Loads a .bmp file and shows it; false when the file cannot be opened or holds no DIB
    // this code reads (the box then shows the cross).
    bool LoadDib(const wxString& path);
    // The same from a stream's position.
    bool LoadDib(wxInputStream& in);
    bool IsValidDib() const { return m_dib.IsValid(); }
    const CDib3& GetDib() const { return m_dib; }
    // Repaints the box with its DIB.
    void UpdateDib();

    // Fills the drawing area (the client area less one pixel on every side) with white.
    void ClearDib(wxDC& dc);
    // Clears the drawing area, then draws the DIB into it (`valid`) or the cross.
    void PaintDib(wxDC& dc, bool valid);
    // Realises the DIB's palette: true without a valid DIB; false with no palette or when no
    // colour changed, which on a true-colour display is always so; true after a repaint.
    bool DoRealizePalette(bool forceBackground);

private:
    void OnPaint(wxPaintEvent& event);
    CRect DrawingArea() const;

    CDib3 m_dib;
};
