#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// The X headers last: their macros (None, Status, ...) would change what the others declare.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace testing_support {

namespace {

// When the last click of these helpers went out: a press within the toolkit's double-click time
// of it would be taken as the second click of a double click.
std::chrono::steady_clock::time_point& LastClick() {
    static std::chrono::steady_clock::time_point last;
    return last;
}

std::chrono::milliseconds DoubleClickTime() {
    gint ms = 400;
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-double-click-time", &ms, nullptr);
    return std::chrono::milliseconds(ms);
}

} // namespace

void WaitForIdle(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        // What XTest sent comes back from the X server as events: wait until the server has
        // handled every request, then let the toolkit dispatch what came of it.
        if (GdkDisplay* display = gdk_display_get_default())
            gdk_display_sync(display);
        wxMilliSleep(10);
        if (wxTheApp) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
        }
    }
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        WaitForIdle(1);
    }
    return true;
}

bool ShowAndActivate(wxTopLevelWindow& window) {
    window.Show();
    window.Raise();
    WaitUntil([&] { return window.IsShownOnScreen(); });
    WaitForIdle();
    // Without a window manager the X focus stays where it is; GDK gives it to the window
    // itself when no manager answers its request.
    if (GdkWindow* gdk = gtk_widget_get_window(window.GetHandle()))
        gdk_window_focus(gdk, GDK_CURRENT_TIME);
    // wx follows the activation of the windows it made; the file chooser of a file dialog is
    // GTK's own window, whose activation only GTK follows.
    GtkWindow* native = GTK_WINDOW(window.GetHandle());
    const bool active = WaitUntil([&] { return window.IsActive() || gtk_window_is_active(native); });
    WaitForIdle();
    return active;
}

namespace {

// The dialogs inside ShowModal, in the order they entered it. A file dialog is the desktop's own
// window, which wx keeps out of its list of top-level windows; every ShowModal passes this hook.
class ModalDialogHook : public wxModalDialogHook {
public:
    // Registered on first use; it stays for the rest of the run.
    static const std::vector<wxDialog*>& Entered() {
        static ModalDialogHook* hook = [] {
            auto* made = new ModalDialogHook;
            made->Register();
            return made;
        }();
        return hook->m_entered;
    }

protected:
    int Enter(wxDialog* dialog) override {
        // A dialog destroyed without leaving ShowModal through the hook goes from the list with
        // its window, so that the list never holds a deleted dialog.
        if (std::find(m_entered.begin(), m_entered.end(), dialog) == m_entered.end())
            dialog->Bind(wxEVT_DESTROY, [this, dialog](wxWindowDestroyEvent& event) {
                event.Skip();
                if (event.GetEventObject() == dialog)
                    m_entered.erase(std::remove(m_entered.begin(), m_entered.end(), dialog), m_entered.end());
            });
        m_entered.push_back(dialog);
        return wxID_NONE; // shown as usual
    }
    void Exit(wxDialog* dialog) override {
        // A file dialog passes twice (its own ShowModal and the dialog's).
        const auto last = std::find(m_entered.rbegin(), m_entered.rend(), dialog);
        if (last != m_entered.rend())
            m_entered.erase(std::next(last).base());
    }

private:
    std::vector<wxDialog*> m_entered;
};

bool IsModalOnScreen(wxDialog* dialog) {
    return dialog && dialog->IsModal() && dialog->IsShownOnScreen();
}

// The top of the modal stack: the last dialog that entered ShowModal, else the last modal
// dialog made (one that was shown before the hook was there).
wxDialog* TopModalDialog() {
    const std::vector<wxDialog*>& entered = ModalDialogHook::Entered();
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (IsModalOnScreen(*it))
            return *it;
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
        if (auto* dialog = dynamic_cast<wxDialog*>(*it); IsModalOnScreen(dialog))
            return dialog;
    return nullptr;
}

// Looks for the modal dialog every few milliseconds; deletes itself once it ran or gave up.
class ModalDialogWatch : public wxTimer {
public:
    ModalDialogWatch(std::function<void(wxDialog&)> steps, std::chrono::milliseconds limit)
        : m_steps(std::move(steps)), m_end(std::chrono::steady_clock::now() + limit) {
        ModalDialogHook::Entered(); // before the dialog comes
        Start(30);
    }

    void Notify() override {
        if (wxDialog* dialog = TopModalDialog()) {
            Stop();
            ShowAndActivate(*dialog);
            m_steps(*dialog);
            delete this;
            return;
        }
        if (std::chrono::steady_clock::now() > m_end) {
            Stop();
            ADD_FAILURE() << "no modal dialog was shown";
            delete this;
        }
    }

private:
    std::function<void(wxDialog&)> m_steps;
    std::chrono::steady_clock::time_point m_end;
};

} // namespace

void WhenModalDialogShown(std::function<void(wxDialog&)> steps, std::chrono::milliseconds limit) {
    new ModalDialogWatch(std::move(steps), limit);
}

void RepeatUntilDone(std::function<bool()> step, std::chrono::milliseconds every, std::chrono::milliseconds limit) {
    auto* timer = new wxTimer;
    auto tries = std::make_shared<long>(0);
    const long most = static_cast<long>(limit / every);
    timer->Bind(wxEVT_TIMER, [timer, tries, most, step](wxTimerEvent&) {
        // Once done (or given up) the timer goes, after the event that it is handling.
        if (step() || ++*tries > most) {
            timer->Stop();
            wxTheApp->CallAfter([timer] { delete timer; });
        }
    });
    timer->Start(static_cast<int>(every.count()));
}

namespace {

// Looks for the dialog of WhenShown every 20 ms, for five seconds at the most.
class DialogClassWatch : public wxTimer {
public:
    DialogClassWatch(std::function<bool(wxWindow*)> isWanted, std::function<void(wxDialog&)> steps)
        : isWanted_(std::move(isWanted)), steps_(std::move(steps)) {
        Start(20);
    }

    void Notify() override {
        wxDialog* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* candidate = dynamic_cast<wxDialog*>(window);
                candidate && isWanted_(candidate) && candidate->IsModal() && candidate->IsShown())
                dialog = candidate;
        if (!dialog && ++ticks_ < 250)
            return;
        Stop();
        if (!dialog) {
            ADD_FAILURE() << "the dialog did not open";
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* open = dynamic_cast<wxDialog*>(window); open && open->IsModal())
                    open->EndModal(wxID_CANCEL);
            return;
        }
        // The steps run nested event loops: nothing of this timer is touched after them.
        const std::function<void(wxDialog&)> steps = std::move(steps_);
        EXPECT_TRUE(ShowAndActivate(*dialog));
        steps(*dialog);
    }

private:
    std::function<bool(wxWindow*)> isWanted_;
    std::function<void(wxDialog&)> steps_;
    int ticks_ = 0;
};

// The watches of the running test; each is stopped once it ran or gave up.
std::vector<std::unique_ptr<DialogClassWatch>>& DialogWatches() {
    static std::vector<std::unique_ptr<DialogClassWatch>> watches;
    return watches;
}

} // namespace

namespace detail {

void WatchForDialog(std::function<bool(wxWindow*)> isWanted, std::function<void(wxDialog&)> steps) {
    DialogWatches().push_back(std::make_unique<DialogClassWatch>(std::move(isWanted), std::move(steps)));
}

} // namespace detail

void DropDialogWatches() {
    DialogWatches().clear();
}

void TypeInto(wxWindow& window, int id, const wxString& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    Click(*edit);
    TypeText(text);
    WaitUntil([&] { return edit->GetValue().EndsWith(text); });
}

GtkWidget* ShownPrinterDialog() {
    GtkWidget* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            shown = GTK_WIDGET(w->data);
    g_list_free(windows);
    return shown;
}

bool TypeFileDialogLocation(wxFileDialog& dialog, const wxString& path) {
    GtkWindow* window = GTK_WINDOW(dialog.GetHandle());
    GtkWidget* options = gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(window));
    // The chooser's own entry, not a text box of the dialog's options below it.
    auto location = [&]() -> GtkEntry* {
        GtkWidget* focus = gtk_window_get_focus(window);
        if (!focus || !GTK_IS_ENTRY(focus) || (options && gtk_widget_is_ancestor(focus, options)))
            return nullptr;
        return GTK_ENTRY(focus);
    };
    PressKey('l', wxMOD_CONTROL);
    if (!WaitUntil([&] { return location() != nullptr; }))
        return false;
    TypeText(path);
    // The chooser reads the typed folder after the keys: it may complete a name from it, and
    // until it has read it, Open stays greyed and Return does nothing.
    return WaitUntil([&] {
        GtkEntry* entry = location();
        GtkWidget* open = gtk_window_get_default_widget(window);
        return entry && wxString::FromUTF8(gtk_entry_get_text(entry)) == path && open &&
               gtk_widget_is_sensitive(open);
    });
}

namespace {

// Has every shown window draw what it shows now. GTK draws on each window's frame clock, a
// while after the events that changed it: a capture right after them can show a button
// greyed that is no longer.
void PaintShownWindows() {
    struct Paint {
        GtkWidget* window;
        GdkFrameClock* clock;
        gulong handler;
        bool done;
    };
    std::vector<std::unique_ptr<Paint>> paints;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        GdkFrameClock* clock = gtk_widget_get_mapped(window) ? gtk_widget_get_frame_clock(window) : nullptr;
        if (!clock)
            continue;
        auto paint = std::make_unique<Paint>(Paint{window, clock, 0, false});
        paint->handler = g_signal_connect_swapped(clock, "after-paint",
                                                  G_CALLBACK(+[](Paint* p) { p->done = true; }), paint.get());
        gtk_widget_queue_draw(window);
        paints.push_back(std::move(paint));
    }
    g_list_free(windows);
    WaitUntil(
        [&] { return std::all_of(paints.begin(), paints.end(), [](const auto& p) { return p->done; }); },
        std::chrono::seconds(1));
    for (const auto& paint : paints)
        g_signal_handler_disconnect(paint->clock, paint->handler);
}

} // namespace

wxImage ScreenImage(wxRect part) {
    WaitForIdle();
    PaintShownWindows();
    return ScreenImageAsPainted(part);
}

wxImage ScreenImageAsPainted(wxRect part) {
    GdkWindow* root = gdk_get_default_root_window();
    const wxRect whole(0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    part = part.IsEmpty() ? whole : part.Intersect(whole);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, part.x, part.y, part.width, part.height);
    if (!shot)
        return wxImage();
    // Rows of the pixbuf may be padded and carry an alpha channel; the image takes plain RGB.
    wxImage image(part.width, part.height);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(shot);
    return image;
}

wxRect ScreenRectOfNativeWindow(wxTopLevelWindow& window) {
    GdkWindow* gdk = gtk_widget_get_window(window.GetHandle());
    if (!gdk)
        return wxRect();
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdk, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

void ClickAt(wxWindow& window, wxPoint point, bool right) {
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(point));
    WaitForIdle(2);
    sim.MouseClick(right ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT);
    LastClick() = std::chrono::steady_clock::now();
    WaitForIdle();
}

void DoubleClickAt(wxWindow& window, wxPoint point) {
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(point));
    WaitForIdle(2);
    sim.MouseDblClick();
    LastClick() = std::chrono::steady_clock::now();
    WaitForIdle();
}

void Click(wxWindow& window) {
    const wxSize size = window.GetClientSize();
    ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

namespace {

// XTest on the toolkit's own display connection, without the simulator's wait for the event to
// be handled: during a drag, that wait would run the drag's whole loop inside one step.
Display* XDisplay() {
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

void FakeModifiers(Display* display, int modifiers, bool down) {
    const std::pair<int, KeySym> keys[] = {
        {wxMOD_CONTROL, XK_Control_L}, {wxMOD_SHIFT, XK_Shift_L}, {wxMOD_ALT, XK_Alt_L}};
    for (const auto& [flag, key] : keys)
        if (modifiers & flag)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
}

} // namespace

void ClickOnScreen(wxPoint point) {
    Display* display = XDisplay();
    if (!display)
        return;
    XTestFakeMotionEvent(display, -1, point.x, point.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    WaitForIdle();
}

void DragAndDrop(wxPoint from, wxPoint to, int modifiers) {
    Display* display = XDisplay();
    if (!display)
        return;
    // A press soon after a click on the same spot would be a double click, not a drag.
    const auto pressAllowed = LastClick() + DoubleClickTime() + std::chrono::milliseconds(100);
    WaitUntil([&] { return std::chrono::steady_clock::now() > pressAllowed; }, DoubleClickTime() * 2);

    // The steps go out one per timer tick rather than from here: once the pointer has moved
    // with the button down, a drag source of this program runs the toolkit's loop until the
    // drop, and only timers still run inside it.
    std::vector<std::function<void()>> steps;
    auto move = [display](wxPoint point) {
        return [display, point] { XTestFakeMotionEvent(display, -1, point.x, point.y, CurrentTime); };
    };
    steps.push_back(move(from));
    // The keys go down after the button: a press with Ctrl held would toggle a list's row.
    steps.push_back([display] { XTestFakeButtonEvent(display, 1, True, CurrentTime); });
    steps.push_back([display, modifiers] { FakeModifiers(display, modifiers, true); });
    // The toolkit starts a drag only after the pointer has moved some pixels with the button
    // down, and some sources (a list) only while it is still inside them: a few short moves
    // first, as a hand makes them. Then the drop target follows the pointer's motion events.
    const double length = std::hypot(double(to.x - from.x), double(to.y - from.y));
    for (int nudge = 1; nudge <= 4 && length > 0; ++nudge)
        steps.push_back(move(from + wxPoint(int((to.x - from.x) * 2 * nudge / length),
                                            int((to.y - from.y) * 2 * nudge / length))));
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step)
        steps.push_back(move(from + (to - from) * step / kSteps));
    // A last small move over the target, so that it has seen the pointer there before the drop.
    steps.push_back(move(to + wxPoint(1, 0)));
    steps.push_back(move(to));
    steps.push_back([display] { XTestFakeButtonEvent(display, 1, False, CurrentTime); });
    steps.push_back([display, modifiers] { FakeModifiers(display, modifiers, false); });

    std::size_t next = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (next < steps.size()) {
            steps[next++]();
            XFlush(display);
        }
        if (next == steps.size())
            timer.Stop();
    });
    timer.Start(40);
    WaitUntil([&] { return next == steps.size(); }, std::chrono::seconds(20));
    timer.Stop();
    WaitForIdle();
}

void TypeText(const wxString& text) {
    wxUIActionSimulator sim;
    sim.Text(text.utf8_str());
    WaitForIdle();
}

void PressKey(int keycode, int modifiers) {
    wxUIActionSimulator sim;
    sim.Char(keycode, modifiers);
    WaitForIdle();
}

wxRect ScreenRectOfTab(wxNotebook& book, int index) {
    GtkNotebook* notebook = GTK_NOTEBOOK(book.GetHandle());
    GtkWidget* page = gtk_notebook_get_nth_page(notebook, index);
    GtkWidget* label = page ? gtk_notebook_get_tab_label(notebook, page) : nullptr;
    if (!label || !gtk_widget_get_mapped(label) || !gtk_widget_get_child_visible(label))
        return wxRect();
    // The label draws on a window of the notebook's; its allocation is relative to that window.
    GtkAllocation allocation;
    gtk_widget_get_allocation(label, &allocation);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(label), &x, &y);
    const wxRect rect(x + allocation.x, y + allocation.y, allocation.width, allocation.height);
    // A tab is in sight only when all of it lies inside the notebook.
    return book.GetScreenRect().Contains(rect) ? rect : wxRect();
}

wxRect ScreenRectOfTreeItem(wxTreeCtrl& tree, const wxTreeItemId& item) {
    wxRect rect;
    tree.GetBoundingRect(item, rect, true);
    rect.SetPosition(tree.ClientToScreen(rect.GetPosition()));
    return rect;
}

wxRect ScreenRectOfListRow(wxListCtrl& list, long row) {
    wxRect rect;
    list.GetItemRect(row, rect, wxLIST_RECT_LABEL);
    rect.SetPosition(list.ClientToScreen(rect.GetPosition()));
    return rect;
}

} // namespace testing_support
