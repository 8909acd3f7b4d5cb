// The desktop's message boxes answered by real keys: Return takes the default button, Escape
// closes the box, and a Yes/No box closed without an answer counts as No, so that a question
// before something is destroyed or overwritten goes on only after Yes.
#include "platform/ui/wx/WxUserInterface.h"

#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/timer.h>

using namespace testing_support;

namespace {

// The message box GTK shows, once it is on the screen; null before.
GtkWindow* ShownMessageBox() {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_MESSAGE_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            found = GTK_WINDOW(w->data);
    g_list_free(windows);
    return found;
}

// Shows a box of `style` and, once it is on the screen and has the keyboard focus, presses
// `key` in it; answers what the box returned. The key goes in from a timer, since the box runs
// a loop of its own until it is answered.
int AnswerWithKey(long style, int key, const wxString& screenshot = wxString()) {
    bool pressed = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkWindow* box = ShownMessageBox();
        if (!box || pressed)
            return;
        gtk_window_present(box);
        if (GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(box)))
            gdk_window_focus(gdk, GDK_CURRENT_TIME);
        if (!gtk_window_is_active(box))
            return; // the next tick tries again
        pressed = true;
        timer.Stop();
        if (!screenshot.empty())
            SavePng(ScreenImage(), screenshot);
        PressKey(key);
    });
    timer.Start(50);
    ui::WxUserInterface desktop;
    const int answer = desktop.MessageBox("Are you sure you want to delete 'Desk'?", "Stowly", style);
    timer.Stop();
    EXPECT_TRUE(pressed) << "the box never had the focus";
    return answer;
}

} // namespace

TEST(MessageBoxInput, EscapeAndReturnAnswerAsTheBoxesOfEachKindMean) {
    wxFrame frame(nullptr, wxID_ANY, "Stowly", wxDefaultPosition, wxSize(400, 300));
    ASSERT_TRUE(ShowAndActivate(frame));
    const struct {
        long style;
        int key;
        int answer;
        const char* why;
    } cases[] = {
        {MB_YESNO, WXK_ESCAPE, IDNO, "a Yes/No box closed by Escape was not answered Yes"},
        {MB_YESNO, WXK_RETURN, IDYES, "Return takes the default button, Yes"},
        {MB_YESNO | MB_DEFBUTTON2, WXK_RETURN, IDNO, "the second button is the default"},
        {MB_YESNO | MB_DEFBUTTON2, WXK_ESCAPE, IDNO, "Escape on a box whose default is No"},
        {MB_OKCANCEL, WXK_ESCAPE, IDCANCEL, "an OK/Cancel box keeps its Cancel"},
        {MB_YESNOCANCEL, WXK_ESCAPE, IDCANCEL, "a box with Cancel keeps its Cancel"},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(AnswerWithKey(c.style | MB_ICONQUESTION, c.key, first ? "message-box-yes-no.png" : ""), c.answer);
        first = false;
    }
}
