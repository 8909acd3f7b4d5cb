#pragma once
// Real input for GUI tests: clicks and keys go through the X server (XTest under Xvfb) to the
// window under the pointer or with the keyboard focus, as a user's would, so a window that
// ignores its user fails the test. Every call waits until the program is idle again.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <chrono>
#include <functional>

struct _GtkWidget;
class wxDialog;
class wxImage;
class wxFileDialog;
class wxWindow;
class wxTopLevelWindow;
class wxTreeCtrl;
class wxListCtrl;
class wxNotebook;
class wxTreeItemId;

namespace testing_support {

// Runs the event loop until the display has answered what was sent and the idle handlers ran.
void WaitForIdle(int rounds = 5);
// Runs the event loop until `done` answers true or the time is up; answers `done`'s last word.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

// Runs `steps` on the next modal dialog once it is shown, from inside the dialog's own event
// loop: the key or click that opens a modal dialog returns only when the dialog has closed.
// Call it before that key or click. A dialog that never comes is a test failure.
void WhenModalDialogShown(std::function<void(wxDialog&)> steps,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// Runs `step` from a timer every `every` until it answers true or `limit` has passed: a popup
// menu or a modal dialog runs a loop of its own, inside which the test's next input goes.
void RepeatUntilDone(std::function<bool()> step, std::chrono::milliseconds every,
                     std::chrono::milliseconds limit = std::chrono::seconds(10));

// Runs `steps` on the modal dialog of class T once it is shown (the last one made, when there
// are several), activated first, from inside its modal loop; call it before what opens the
// dialog. A timer looks for it, so that the modal loops run undisturbed meanwhile. When none
// opens within five seconds, the test fails and the open modal dialogs are cancelled, so that
// it ends. A watch still waiting when the test ends is dropped by DropDialogWatches.
template <class T> void WhenShown(std::function<void(T&)> steps);
// Stops and drops the watches of WhenShown that have not run; for a fixture's end.
void DropDialogWatches();

// Clicks into the text box of that id in the window and types the text; waits until the box
// holds it.
void TypeInto(wxWindow& window, int id, const wxString& text);

// Shows the window, raises it and gives it the X keyboard focus (there is no window manager
// under Xvfb to do it); true once the toolkit says the window is active. It works for a file
// dialog too, which is the desktop's own file chooser inside a wxDialog.
bool ShowAndActivate(wxTopLevelWindow& window);

// The desktop's printer dialog (GTK's own, no wx window) while it is shown, else null.
::_GtkWidget* ShownPrinterDialog();

// Types a full path into the location entry of a shown file dialog (the desktop's file
// chooser) as a user does: Ctrl+L opens the entry, then the path goes in. Return then opens
// it. False when the entry did not take the keys or did not end up holding the path.
bool TypeFileDialogLocation(wxFileDialog& dialog, const wxString& path);

// What the screen shows in a part of it (all of it when the part is empty), read from the X
// server itself: the toolkit's screen context may give what it drew there before, not what a
// window of the desktop (a file dialog's chooser) drew since.
wxImage ScreenImage(wxRect part = wxRect());
// The same without asking the windows to paint anew first: what their last paints left there
// (a test of what a partial paint draws).
wxImage ScreenImageAsPainted(wxRect part = wxRect());

// Where a top-level window is on the screen, as the X server has it: wx knows no place for a
// window that the desktop made (a file dialog's chooser).
wxRect ScreenRectOfNativeWindow(wxTopLevelWindow& window);

// Moves the pointer to a point of the window (client coordinates) and clicks there.
void ClickAt(wxWindow& window, wxPoint point, bool right = false);
void DoubleClickAt(wxWindow& window, wxPoint point);
// Clicks the middle of the window (a button, a check box).
void Click(wxWindow& window);
// Clicks a point of the screen: a window that is no window of this program (a dialog the desktop
// shows for another program).
void ClickOnScreen(wxPoint point);
// Presses the mouse at one point, moves it in steps and releases it at another (screen
// coordinates), with `modifiers` (wxMOD_CONTROL, ...) held down from just after the press until
// after the release (a press with Ctrl held would toggle a list row instead of dragging it).
// It works when this program itself is the drag source, whose drag runs a loop of its own.
void DragAndDrop(wxPoint from, wxPoint to, int modifiers = 0);

// Types characters into the window that has the keyboard focus.
void TypeText(const wxString& text);
// Presses and releases one key (a WXK_ code or a character) with modifiers (wxMOD_CONTROL, ...).
void PressKey(int keycode, int modifiers = 0);

// The screen rectangle of a notebook's tab; empty when the tab is not in sight (scrolled away).
wxRect ScreenRectOfTab(wxNotebook& book, int index);

// The screen rectangle of a tree node's label and of a list row (its first column).
wxRect ScreenRectOfTreeItem(wxTreeCtrl& tree, const wxTreeItemId& item);
wxRect ScreenRectOfListRow(wxListCtrl& list, long row);

namespace detail {
// WhenShown's watch: `isWanted` tells the top-level windows of the dialog's class.
void WatchForDialog(std::function<bool(wxWindow*)> isWanted, std::function<void(wxDialog&)> steps);
} // namespace detail

template <class T> void WhenShown(std::function<void(T&)> steps) {
    detail::WatchForDialog([](wxWindow* window) { return dynamic_cast<T*>(window) != nullptr; },
                           [steps = std::move(steps)](wxDialog& dialog) { steps(static_cast<T&>(dialog)); });
}

} // namespace testing_support
