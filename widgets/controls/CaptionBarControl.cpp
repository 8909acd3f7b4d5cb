/*
 * Draws a caption on a coloured band and lets the caption behave as a flat, push or toggle button.
 * RecalcLayout works out the button, picture and text rectangles from the font, label, picture and
 * client width; painting and mouse hit tests both use them, so a change to any of these inputs has
 * to run it again. Mouse events pass to the Handle methods, which move the look between Flat,
 * Raised and Sunken and notify on a release over the button. For a toggle, m_pressed holds the
 * lasting state, while m_look shows only what is drawn at the moment.
 */
#include "widgets/controls/CaptionBarControl.h"

#include "platform/ui/wx/TransparentBitmap.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

wxDEFINE_EVENT(EVT_CAPTIONBAR_CLICK, CCaptionBarEvent);
wxDEFINE_EVENT(EVT_CAPTIONBAR_TOGGLE, CCaptionBarEvent);

namespace {

constexpr int kPictureSize = 16;

// DrawLine leaves out its end point, so each line ends on the pixel where the next one starts. The
// last line runs to one pixel left of the rectangle to cover the bottom left corner.
void Draw3dFrame(wxDC& dc, const wxRect& rect, const wxColour& topLeft, const wxColour& bottomRight) {
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
    dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
    dc.SetPen(wxPen(bottomRight));
    dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    dc.DrawLine(rect.GetRight(), rect.GetBottom(), rect.GetLeft() - 1, rect.GetBottom());
}

} // namespace

CCaptionBarControl::CCaptionBarControl()
    : m_textColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
      m_bandColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)),
      m_backColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)) {}

bool CCaptionBarControl::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style) {
    // The font is set before the window exists, so that any measuring from creation onwards
    // already uses it.
    m_captionFont = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold().FaceName("Verdana"));
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // wxAutoBufferedPaintDC needs this style; OnPaint then has to fill the whole client area
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::SetLabel(caption);
    Bind(wxEVT_PAINT, &CCaptionBarControl::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        RecalcLayout();
        event.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { HandleLeftDown(event.GetPosition()); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { HandleLeftUp(event.GetPosition()); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        if (m_captured)
            HandleMouseMove(event.GetPosition());
        else
            HandleHover(event.GetPosition());
    });
    // The point (-1, -1) lies outside the button rectangle, so a raised button goes flat when the
    // pointer leaves the window.
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        if (!m_captured)
            HandleHover(wxPoint(-1, -1));
    });
    // wxWidgets requires a window that captures the mouse to handle this event. Clearing the flag
    // abandons the press, so a later button release toggles nothing and notifies nobody.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_captured = false; });
    RecalcLayout();
    return true;
}

wxSize CCaptionBarControl::DoGetBestSize() const {
    wxClientDC dc(const_cast<CCaptionBarControl*>(this));
    dc.SetFont(m_captionFont);
    const wxSize text = dc.GetTextExtent(GetLabel());
    // The height follows the same rule as RecalcLayout plus 2 pixels: text 20 high gives max(16,
    // 30) + 2 = 32 with a picture. The width reserves room for the picture even when there is
    // none.
    return wxSize(text.x + kPictureSize + 30, std::max(m_picture.IsOk() ? kPictureSize : 0, text.y + 10) + 2);
}

void CCaptionBarControl::SetLabel(const wxString& label) {
    wxControl::SetLabel(label);
    RecalcLayout();
}

void CCaptionBarControl::SetBitmap(const wxBitmap& bitmap) {
    m_picture = bitmap;
    RecalcLayout();
}

void CCaptionBarControl::SetCheck(bool pressed) {
    // The equality test also ends the recursion when a toggle handler calls SetCheck with the
    // state it was just told.
    if (!IsToggle() || pressed == m_pressed)
        return;
    m_pressed = pressed;
    SetLook(pressed ? Sunken : Flat);
    NotifyToggle();
}

bool CCaptionBarControl::GetCheck() const {
    return IsToggle() && m_pressed;
}

void CCaptionBarControl::SetBackColor(const wxColour& colour) {
    m_backColour = colour;
    Refresh();
}

void CCaptionBarControl::SetTextColor(const wxColour& colour) {
    m_textColour = colour;
    Refresh();
}

// Example for a toggle 200 wide without a picture and text of 100 by 20: the button starts as x 1
// to 198, the text area as 4 to 195. The text is then cut to 4 to 104, and the button shrinks to
// 104 + 3 + 10 = 117; a push button would end at 107.
void CCaptionBarControl::RecalcLayout() {
    // Setters may run before Create, when there is no window to measure with; Create lays out at
    // its end.
    if (!GetHandle())
        return;
    wxClientDC dc(this);
    dc.SetFont(m_captionFont);
    const wxSize text = dc.GetTextExtent(GetLabel());
    const int pictureHeight = m_picture.IsOk() ? kPictureSize : 0;
    const int clientWidth = GetClientSize().x;
    m_buttonRect = wxRect(0, 0, clientWidth, std::max(pictureHeight, text.y + 10)).Deflate(1);
    if (m_picture.IsOk()) {
        m_pictureRect = m_buttonRect.Deflate(3);
        // A picture on the right is taken off the button first, so the text area computed below
        // stays clear of it. At a client width of 200 it takes x 180 to 195 and the button may
        // reach 177 at most.
        if (HasFlag(CBC_PICTURERIGHT)) {
            m_pictureRect.x = m_pictureRect.GetRight() + 1 - kPictureSize;
            m_buttonRect.SetRight(m_pictureRect.GetLeft() - 3);
        }
        m_pictureRect.width = kPictureSize;
        m_pictureRect.y = (m_pictureRect.GetTop() + m_pictureRect.GetBottom() + 1 - kPictureSize) / 2;
        m_pictureRect.height = kPictureSize;
    } else {
        m_pictureRect = wxRect();
    }
    m_textRect = m_buttonRect.Deflate(3);
    // A picture on the left covers x 4 to 19, so the text starts at 4 + 19 + 1 = 24. The picture
    // stays inside the button here.
    if (m_picture.IsOk() && !HasFlag(CBC_PICTURERIGHT))
        m_textRect.SetLeft(m_textRect.GetLeft() + m_pictureRect.GetRight() + 1);
    m_textRect.SetRight(std::min(m_textRect.GetRight(), m_textRect.GetLeft() + text.x));
    m_buttonRect.SetRight(std::min(m_buttonRect.GetRight(), m_textRect.GetRight() + 3 + (IsToggle() ? 10 : 0)));
    Refresh();
}

void CCaptionBarControl::SetLook(Look look) {
    // Mouse moves call this constantly; repainting only on a change avoids needless redraws.
    if (m_look == look)
        return;
    m_look = look;
    Refresh();
}

void CCaptionBarControl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetBrush(wxBrush(m_backColour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxRect(client));
    dc.SetBrush(wxBrush(m_bandColour));
    // The band leaves 3 pixels of the background colour free at the top and at the bottom.
    dc.DrawRectangle(wxRect(0, 3, client.x, client.y - 6));
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    switch (m_look) {
    case Flat:
        dc.SetBrush(wxBrush(m_bandColour));
        dc.DrawRectangle(wxRect(m_buttonRect.x, m_buttonRect.y + 3, m_buttonRect.width, m_buttonRect.height - 6));
        break;
    case Raised:
    case Sunken:
        dc.SetBrush(wxBrush(m_backColour));
        dc.DrawRectangle(m_buttonRect.Deflate(1));
        if (m_look == Raised)
            Draw3dFrame(dc, m_buttonRect, highlight, shadow);
        else
            Draw3dFrame(dc, m_buttonRect, shadow, highlight);
        break;
    }
    dc.SetFont(m_captionFont);
    dc.SetTextForeground(m_textColour);
    // Ellipsize measures with the font selected in the DC, so the font must be set beforehand.
    const wxString caption = wxControl::Ellipsize(GetLabel(), dc, wxELLIPSIZE_END, m_textRect.width);
    dc.DrawLabel(caption, m_textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    if (m_picture.IsOk())
        ui::DrawTransparentBitmap(m_picture, dc, m_pictureRect.x, m_pictureRect.y, *wxBLACK);
}

void CCaptionBarControl::DrawUnderline(wxDC& dc, const wxRect& rect) const {
    if (rect.IsEmpty())
        return;
    dc.SetPen(wxPen(m_textColour));
    // For a rectangle with rows 0 to 29 the line falls on row 25.
    const int y = rect.GetBottom() + 1 - 5;
    dc.DrawLine(rect.GetLeft() + 3, y, rect.GetRight() + 1 - 2, y);
}

// ---- the mouse ----

void CCaptionBarControl::HandleHover(const wxPoint& point) {
    // A pressed toggle ignores hovering and stays sunken, and during a press HandleMouseMove
    // decides the look.
    if (!IsButton() || m_captured || m_pressed)
        return;
    SetLook(m_buttonRect.Contains(point) ? Raised : Flat);
}

void CCaptionBarControl::HandleLeftDown(const wxPoint& point) {
    if (!IsButton() || !m_buttonRect.Contains(point))
        return;
    if (!HasCapture())
        CaptureMouse();
    m_captured = true;
    // The look previews the result of a release: a pressed toggle rises, anything else sinks.
    SetLook(m_pressed ? Raised : Sunken);
}

void CCaptionBarControl::HandleMouseMove(const wxPoint& point) {
    if (!m_captured)
        return;
    // Dragging off the button brings back the look from before the press, as a release there
    // changes nothing; dragging back on shows the preview again.
    const bool on = m_buttonRect.Contains(point);
    if (m_pressed)
        SetLook(on ? Raised : Sunken);
    else
        SetLook(on ? Sunken : Flat);
}

void CCaptionBarControl::HandleLeftUp(const wxPoint& point) {
    if (!m_captured)
        return;
    m_captured = false;
    if (HasCapture())
        ReleaseMouse();
    const bool on = m_buttonRect.Contains(point);
    if (IsToggle()) {
        // The state flips only when the release is over the button. State and look are settled
        // before the notification below, so a handler reading GetCheck gets the new value.
        if (on)
            m_pressed = !m_pressed;
        SetLook(m_pressed ? Sunken : Flat);
    } else {
        SetLook(Flat);
    }
    if (!on)
        return;
    if (IsToggle())
        NotifyToggle();
    else
        NotifyClick();
}

void CCaptionBarControl::NotifyToggle() {
    CCaptionBarEvent event(EVT_CAPTIONBAR_TOGGLE, GetId());
    event.SetEventObject(this);
    event.m_buttonRect = wxRect(ClientToScreen(m_buttonRect.GetTopLeft()), m_buttonRect.GetSize());
    event.SetInt(m_pressed ? 1 : 0);
    // Handlers run before this call returns, and as a command event it travels up to the parent
    // windows if unhandled.
    ProcessWindowEvent(event);
}

void CCaptionBarControl::NotifyClick() {
    CCaptionBarEvent event(EVT_CAPTIONBAR_CLICK, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}
