#pragma once
// The accessible objects behind ScreenReaders.h. Two object types carry a C++ object that answers
// for them: a widget's accessible (a subclass of the toolkit's widget accessible, so it keeps the
// widget's own states, focus events and place among its window's objects) and a child object of
// it (a row, a cell, a tree node). The kinds of control add their interfaces in subtypes made by
// the macros at the end. The accessible of a widget is made on its first request, through a hook
// in the widget's class that answers ours for the widgets given one and the toolkit's for all
// others.
#include <atk/atk.h>
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

namespace ui::readers {

// What a widget's accessible answers. It is owned by its accessible.
class WidgetReader {
public:
    explicit WidgetReader(wxWindow& window) : m_window(&window) {}
    virtual ~WidgetReader() = default;
    WidgetReader(const WidgetReader&) = delete;
    WidgetReader& operator=(const WidgetReader&) = delete;

    virtual AtkRole Role() const = 0;
    virtual int ChildCount() { return 0; }
    // A new reference; null past the end.
    virtual AtkObject* RefChild(int) { return nullptr; }
    virtual void AddStates(AtkStateSet*) {}
    // The window is going: every object made for it is told so.
    virtual void Detach() { m_window = nullptr; }

    // The window; null once it has gone.
    wxWindow* Window() const { return m_window; }
    AtkObject* Self() const { return m_self; }
    void SetSelf(AtkObject* self) { m_self = self; }

private:
    wxWindow* m_window;
    AtkObject* m_self = nullptr;
};

// What a child object answers. It is owned by its object; a detached one is defunct.
class ChildReader {
public:
    virtual ~ChildReader() = default;

    virtual AtkRole Role() const = 0;
    virtual wxString Name() = 0;
    // Borrowed; null once detached.
    virtual AtkObject* Parent() = 0;
    virtual int IndexInParent() = 0;
    virtual int ChildCount() { return 0; }
    virtual AtkObject* RefChild(int) { return nullptr; }
    virtual void AddStates(AtkStateSet*) {}
    // Where it is drawn, in the window's client coordinates; empty when it is not shown.
    virtual wxRect ClientRect() { return wxRect(); }
    // The window it is drawn in; null once detached.
    virtual wxWindow* Window() = 0;

    bool IsDetached() const { return m_detached; }
    virtual void Detach() { m_detached = true; }

    AtkObject* Self() const { return m_self; }
    void SetSelf(AtkObject* self) { m_self = self; }

private:
    AtkObject* m_self = nullptr;
    bool m_detached = false;
};

// ---- The object types ----
struct ReaderWidgetAccessible {
    GtkWidgetAccessible parent;
    WidgetReader* reader;
    std::string* name; // the last name handed out
};
struct ReaderWidgetAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};
GType reader_widget_accessible_get_type();

struct ReaderChild {
    AtkObject parent;
    ChildReader* reader;
    std::string* name;
};
struct ReaderChildClass {
    AtkObjectClass parent_class;
};
GType reader_child_get_type();

// A subtype of one of the two with interfaces of its own (their init functions) and, with
// `classInit`, functions of its own.
struct ReaderInterface {
    GType type;
    GInterfaceInitFunc init;
};
GType RegisterReaderSubtype(GType parent, const char* name, std::initializer_list<ReaderInterface> interfaces,
                            GClassInitFunc classInit = nullptr);

// The reader of an object of ours.
WidgetReader* WidgetReaderOf(gpointer object);
ChildReader* ChildReaderOf(gpointer object);

// A new widget accessible of the type (reader_widget_accessible or a subtype) for the widget,
// answering through the reader it takes over.
AtkObject* NewWidgetAccessible(GType type, GtkWidget* widget, WidgetReader* reader);
// A new child object of the type (reader_child or a subtype), answering through the reader it
// takes over.
AtkObject* NewChild(GType type, ChildReader* reader);
// The child is detached (defunct, with its state-change told) and the caller's reference dropped.
void DropChild(AtkObject* child);

// ---- The widgets given objects of ours ----
// The widget of a window that takes the focus, which is what a reader follows.
GtkWidget* FocusWidgetOf(wxWindow& window);
// From now on the accessible of the window's focus widget is the one `make` answers (a new
// reference) on the first request; a widget asked before keeps the toolkit's object only until
// then. The window going hides it again.
void ExposeWindow(wxWindow& window, std::function<AtkObject*(GtkWidget* widget)> make);
// The accessible made for the window's focus widget; null when no reader asked for it yet.
AtkObject* MadeAccessibleOf(wxWindow& window);

// Passes the window's events of the type on to its reader of that class, once a reader has asked
// for the window's object (nothing is made for an event); the events go on to the window's other
// handlers.
template <class Reader, class Event, class Pass>
void PassToReader(wxWindow& window, const wxEventTypeTag<Event>& type, Pass pass) {
    window.Bind(type, [&window, pass](Event& event) {
        event.Skip();
        if (auto* reader = dynamic_cast<Reader*>(WidgetReaderOf(MadeAccessibleOf(window))))
            pass(*reader, event);
    });
}

// The name a widget of ours was given (SetReaderName), empty for none.
wxString GivenNameOf(GtkWidget* widget);

// The rectangle in the coordinate kind a reader asks for.
void PlaceExtents(wxWindow* window, const wxRect& clientRect, gint* x, gint* y, gint* width, gint* height,
                  AtkCoordType coordType);
// The common states of a shown child: enabled, sensitive, visible, showing when drawn.
void AddShownStates(AtkStateSet* states, bool showing);

} // namespace ui::readers
