#pragma once
// A caption bar: a bold caption with an optional small picture on a band, whose caption can act
// as a push button or a toggle button that tells its parent of clicks.
#include <wx/bitmap.h>
#include <wx/control.h>

// Style bits of the bar (the class's own bits of the window style).
enum : long {
    CBC_PUSHBUTTON = 0x0100,
    CBC_TOGGLEBUTTON = 0x0200,
    CBC_PICTURERIGHT = 0x0400,
};

// A click on the caption: EVT_CAPTIONBAR_CLICK for the push button, EVT_CAPTIONBAR_TOGGLE with
// the button rectangle in screen coordinates for the toggle button.
class CCaptionBarEvent : public wxCommandEvent {
public:
    CCaptionBarEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new CCaptionBarEvent(*this); }
    wxRect m_buttonRect;
};
wxDECLARE_EVENT(EVT_CAPTIONBAR_CLICK, CCaptionBarEvent);
wxDECLARE_EVENT(EVT_CAPTIONBAR_TOGGLE, CCaptionBarEvent);

class CCaptionBarControl : public wxControl {
public:
    enum Look { Flat = 0, Raised = 1, Sunken = 2 };

    CCaptionBarControl();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // A 16 by 16 picture drawn with black transparent; an invalid bitmap removes it.
    void SetBitmap(const wxBitmap& bitmap);
    // Toggle style only: pressed or released; a change repaints and tells the parent.
    void SetCheck(bool pressed);
    bool GetCheck() const;
    void SetBackColor(const wxColour& colour);
    void SetTextColor(const wxColour& colour);
    void SetLabel(const wxString& label) override;

    Look GetLook() const { return m_look; }
    const wxRect& GetButtonRect() const { return m_buttonRect; }
    const wxRect& GetTextRect() const { return m_textRect; }
    const wxRect& GetPictureRect() const { return m_pictureRect; }
    void RecalcLayout();
    // Draws a one-pixel line in the text colour 5 pixels above the bottom of a rectangle.
    void DrawUnderline(wxDC& dc, const wxRect& rect) const;

    // The mouse on the bar, in client coordinates (the event handlers call them).
    void HandleHover(const wxPoint& point);
    void HandleLeftDown(const wxPoint& point);
    void HandleMouseMove(const wxPoint& point);
    void HandleLeftUp(const wxPoint& point);

protected:
    wxSize DoGetBestSize() const override;

private:
    bool IsButton() const { return HasFlag(CBC_PUSHBUTTON | CBC_TOGGLEBUTTON); }
    bool IsToggle() const { return HasFlag(CBC_TOGGLEBUTTON); }
    void SetLook(Look look);
    void NotifyToggle();
    void NotifyClick();
    void OnPaint(wxPaintEvent& event);

    wxRect m_buttonRect, m_pictureRect, m_textRect;
    Look m_look = Flat;
    bool m_pressed = false;
    bool m_captured = false;
    wxFont m_captionFont;
    wxBitmap m_picture;
    wxColour m_textColour, m_bandColour, m_backColour;
};
