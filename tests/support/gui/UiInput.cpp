#include "tests/support/gui/UiInput.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <thread>

namespace testing_support {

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
    const bool active = WaitUntil([&] { return window.IsActive(); });
    WaitForIdle();
    return active;
}

namespace {

// Looks for the modal dialog every few milliseconds; deletes itself once it ran or gave up.
class ModalDialogWatch : public wxTimer {
public:
    ModalDialogWatch(std::function<void(wxDialog&)> steps, std::chrono::milliseconds limit)
        : m_steps(std::move(steps)), m_end(std::chrono::steady_clock::now() + limit) {
        Start(30);
    }

    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window);
                dialog && dialog->IsModal() && dialog->IsShownOnScreen()) {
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

void ClickAt(wxWindow& window, wxPoint point, bool right) {
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(point));
    WaitForIdle(2);
    sim.MouseClick(right ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT);
    WaitForIdle();
}

void DoubleClickAt(wxWindow& window, wxPoint point) {
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(point));
    WaitForIdle(2);
    sim.MouseDblClick();
    WaitForIdle();
}

void Click(wxWindow& window) {
    const wxSize size = window.GetClientSize();
    ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

namespace {

void HoldModifiers(wxUIActionSimulator& sim, int modifiers, bool down) {
    const std::pair<int, int> keys[] = {
        {wxMOD_CONTROL, WXK_CONTROL}, {wxMOD_SHIFT, WXK_SHIFT}, {wxMOD_ALT, WXK_ALT}};
    for (const auto& [flag, key] : keys)
        if (modifiers & flag) {
            if (down)
                sim.KeyDown(key);
            else
                sim.KeyUp(key);
        }
}

} // namespace

void DragAndDrop(wxPoint from, wxPoint to, int modifiers) {
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    WaitForIdle(2);
    HoldModifiers(sim, modifiers, true);
    sim.MouseDown();
    WaitForIdle(2);
    // The toolkit starts a drag only after the pointer has moved some pixels with the button
    // down, and the drop target follows the pointer's motion events.
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
        sim.MouseMove(from + (to - from) * step / kSteps);
        WaitForIdle(2);
    }
    sim.MouseUp();
    WaitForIdle();
    HoldModifiers(sim, modifiers, false);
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
