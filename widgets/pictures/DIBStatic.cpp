/*
 * Loading and painting are joined only by the DIB member: each load replaces it and forces a
 * repaint, and the paint handler picks the DIB or the cross by its validity at that moment.
 * Painting goes from a buffered background fill to the white area and then the contents.
 */
#include "widgets/pictures/DIBStatic.h"

#include "records/pictures/PictureLayout.h"

#include <wx/dcbuffer.h>
#include <wx/stream.h>

namespace {

// Paints a DIB's picture onto a device context.
class DcPaintTarget : public IDibPaintTarget {
public:
    explicit DcPaintTarget(wxDC& dc) : m_dc(dc) {}
    void DrawImage(const wxImage& image, int x, int y) override { m_dc.DrawBitmap(wxBitmap(image), x, y); }

private:
    wxDC& m_dc;
};

} // namespace

CDIBStatic::CDIBStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CDIBStatic::OnPaint, this);
}

bool CDIBStatic::LoadDib(const wxString& path) {
    // The box is repainted after a failed read too, so it doesn't go on showing the old contents.
    const bool read = m_dib.ReadFile(path) != 0;
    DoRealizePalette(false);
    UpdateDib();
    return read;
}

bool CDIBStatic::LoadDib(wxInputStream& in) {
    const bool read = m_dib.Serialize(in);
    DoRealizePalette(false);
    UpdateDib();
    return read;
}

void CDIBStatic::UpdateDib() {
    Refresh();
    Update();
}

bool CDIBStatic::DoRealizePalette(bool) {
    if (!IsValidDib())
        return true;
    // A true-colour display maps no palette entries, so realising one changes no colour.
    return false;
}

CRect CDIBStatic::DrawingArea() const {
    const wxSize client = GetClientSize();
    // A client area of 100 x 80 gives (1, 1, 99, 79), which is 98 x 78 pixels.
    return CRect(1, 1, client.x - 1, client.y - 1);
}

void CDIBStatic::ClearDib(wxDC& dc) {
    const CRect area = DrawingArea();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(area.left, area.top, area.Width(), area.Height());
}

void CDIBStatic::PaintDib(wxDC& dc, bool valid) {
    ClearDib(dc);
    const CRect area = DrawingArea();
    if (!valid) {
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(area.left, area.top, area.right, area.bottom);
        // DrawLine leaves out its end point, so this diagonal aims one pixel past the left edge:
        // with left 1 and right 99 it runs from x = 98 down to x = 1.
        dc.DrawLine(area.right - 1, area.top, area.left - 1, area.bottom);
        return;
    }
    const int width = static_cast<int>(m_dib.Width());
    const int height = static_cast<int>(m_dib.Height());
    DcPaintTarget target(dc);
    m_dib.Paint(target, imaging::PlaceDibInArea(area, width, height), CRect(0, 0, width, height));
}

void CDIBStatic::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // The pixel around the drawing area shows the window's background.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    PaintDib(dc, IsValidDib());
}
