/*
 * Shows one borderless splash at a time, held in a file-wide pointer next to its time-out, its
 * text and an event filter. ShowSplashScreen makes or reuses the window, starts the timer,
 * installs the filter and lets the window paint before it returns. The timer, a key or mouse press
 * seen by the filter, and outside callers all end in HideSplashScreen, which removes the filter,
 * clears the pointer and destroys the window. The service class at the end only forwards to these
 * static functions.
 */
#include "widgets/controls/SplashWindow.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/graphics.h>

namespace {

CSplashWindow* g_current = nullptr;
int g_timeout = 0;

// A function-local static is built on first use, so the text is ready even for a call made during
// static initialisation.
wxString& SplashText() {
    static wxString text;
    return text;
}

// Double clicks are listed because wx reports the second press of a quick pair as a double-click
// event instead of a button-down. Releases and movement do not count.
bool IsPress(wxEventType type) {
    return type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_MIDDLE_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DCLICK ||
           type == wxEVT_MIDDLE_DCLICK;
}

// Sees every event of the program while a splash is shown.
class SplashPressFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        return CSplashWindow::PreTranslateAppMessage(event) ? Event_Processed : Event_Skip;
    }
};

SplashPressFilter g_filter;
bool g_filterInstalled = false;

// wxEvtHandler chains its filters in a linked list, so adding the same object twice would break
// the chain, and removing an absent one asserts. The flag turns a repeated call, such as showing
// the splash twice, into a no-op.
void InstallFilter(bool on) {
    if (on == g_filterInstalled)
        return;
    if (on)
        wxEvtHandler::AddFilter(&g_filter);
    else
        wxEvtHandler::RemoveFilter(&g_filter);
    g_filterInstalled = on;
}

} // namespace

CSplashWindow* CSplashWindow::GetCurrent() {
    return g_current;
}
const wxString& CSplashWindow::GetSplashText() {
    return SplashText();
}

wxBitmap CSplashWindow::LoadSplashBitmap() {
    // The program's splash picture, drawn: the name over a deep blue band.
    const wxSize size(531, 358);
    wxBitmap bitmap(size, 24);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(size), wxColour(24, 58, 112), wxColour(58, 118, 186), wxSOUTH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255, 40)));
    dc.DrawRectangle(0, 250, size.x, 4);
    wxFont title(wxFontInfo(40).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetFont(title);
    dc.SetTextForeground(*wxWHITE);
    const wxString name = "Stowly";
    wxSize extent = dc.GetTextExtent(name);
    dc.DrawText(name, (size.x - extent.x) / 2, 110);
    wxFont subtitle(wxFontInfo(15).Family(wxFONTFAMILY_SWISS));
    dc.SetFont(subtitle);
    dc.SetTextForeground(wxColour(220, 232, 248));
    const wxString line = "Home Inventory";
    extent = dc.GetTextExtent(line);
    dc.DrawText(line, (size.x - extent.x) / 2, 180);
    // The bitmap has to leave the memory DC before anyone else uses it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void CSplashWindow::ShowSplashScreen(wxWindow* parent, const wxString* text, int milliseconds) {
    if (text)
        SplashText() = *text;
    g_timeout = milliseconds;
    if (!g_current) {
        auto* splash = new CSplashWindow;
        g_current = splash;
        // On failure the pointer is taken back and the object deleted directly, since there is no
        // window to destroy; neither the timer nor the filter has been started yet.
        if (!splash->Create(parent)) {
            g_current = nullptr;
            delete splash;
            return;
        }
    }
    if (g_timeout != 0)
        g_current->m_timer.StartOnce(g_timeout);
    g_current->Show();
    g_current->Raise();
    g_current->Refresh(false);
    g_current->Update();
    InstallFilter(true);
    // Let the window paint before start-up goes on.
    if (wxTheApp) {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI);
        else
            wxTheApp->Yield(true);
    }
}

bool CSplashWindow::Create(wxWindow* parent) {
    m_bitmap = LoadSplashBitmap();
    if (!m_bitmap.IsOk())
        return false;
    long style = wxBORDER_NONE | wxFRAME_NO_TASKBAR;
    if (!parent)
        style |= wxSTAY_ON_TOP;
    else
        style |= wxFRAME_FLOAT_ON_PARENT;
    if (!wxFrame::Create(parent, wxID_ANY, wxString(), wxDefaultPosition, m_bitmap.GetSize(), style))
        return false;
    // Borderless: the window's size is the picture's (setting a client size here would ask GTK
    // for decorations it does not know yet).
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplashWindow::OnPaint, this);
    m_timer.SetOwner(this);
    Bind(wxEVT_TIMER, [](wxTimerEvent&) { HideSplashScreen(); });
    if (parent)
        CentreOnParent();
    else
        CentreOnScreen();
    return true;
}

CSplashWindow::~CSplashWindow() {
    if (g_current == this)
        g_current = nullptr;
}

// wxAutoBufferedPaintDC needs the wxBG_STYLE_PAINT style that Create sets.
void CSplashWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
}

void CSplashWindow::HideSplashScreen() {
    InstallFilter(false);
    if (CSplashWindow* splash = g_current) {
        // Cleared first, so that a nested call finds no splash left to close. Destroy only queues
        // the deletion of a top-level window, which lets the timer handler or filter that led here
        // return before the object goes.
        g_current = nullptr;
        splash->m_timer.Stop();
        splash->Hide();
        splash->Destroy();
    }
    if (wxTheApp)
        if (wxWindow* top = wxTheApp->GetTopWindow())
            top->Update();
}

bool CSplashWindow::PreTranslateAppMessage(const wxEvent& event) {
    if (!g_current || !IsPress(event.GetEventType()))
        return false;
    HideSplashScreen();
    return true;
}

void CSplashScreenService::ShowSplashScreen(const wxString& text, int milliseconds) {
    CSplashWindow::ShowSplashScreen(nullptr, &text, milliseconds);
}

void CSplashScreenService::HideSplashScreen() {
    CSplashWindow::HideSplashScreen();
}
