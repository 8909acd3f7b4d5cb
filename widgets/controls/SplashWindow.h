#pragma once
// The splash picture while the program starts: a borderless window of the picture's size,
// centred and above the other windows, gone after its time-out, at the first key or mouse-button
// press anywhere in the program (which goes no further), or when start-up hides it. At most one
// exists; it is reached through the class-wide operations.
#include "platform/ui/SplashScreen.h"

#include <wx/bitmap.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CSplashWindow : public wxFrame {
public:
    // Shows the splash (made when none exists); a time-out of 0 keeps it until a press or
    // HideSplashScreen. A text replaces the splash text, which the window does not draw.
    static void ShowSplashScreen(wxWindow* parent, const wxString* text, int milliseconds);
    static void HideSplashScreen();
    // A key or button press while a splash is shown hides it and is consumed (true).
    static bool PreTranslateAppMessage(const wxEvent& event);

    static CSplashWindow* GetCurrent();
    static const wxString& GetSplashText();
    // The splash picture (531 by 358 pixels).
    static wxBitmap LoadSplashBitmap();

private:
    CSplashWindow() = default;
    ~CSplashWindow() override;
    bool Create(wxWindow* parent);
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
    wxTimer m_timer;
};

// The splash as start-up and the data file's opening reach it (platform/ui/SplashScreen.h).
class CSplashScreenService : public ISplashScreen {
public:
    void ShowSplashScreen(const wxString& text, int milliseconds) override;
    void HideSplashScreen() override;
};
