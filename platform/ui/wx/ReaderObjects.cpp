/*
 * Answers assistive technology for wxWidgets windows on GTK with ATK objects whose replies come
 * from C++ readers. ExposeWindow hangs a maker on the window's focus widget and replaces
 * get_accessible in the widget's class; the first request runs the maker, and later ones get the
 * object it made. The GObject functions at the top forward ATK questions to the WidgetReader or
 * ChildReader that the object owns. An ATK client may hold an object longer than its window lives,
 * so readers are detached when the window goes and deleted when the object is finalized.
 */
#include "platform/ui/wx/ReaderObjects.h"

#include "platform/ui/wx/ScreenReaders.h"

#include <map>
#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace ui::readers {

namespace {

// ---- The widget accessible ----

gpointer widgetParentClass = nullptr;

ReaderWidgetAccessible* AsWidgetAccessible(gpointer object) {
    return reinterpret_cast<ReaderWidgetAccessible*>(object);
}

// ATK hands out a plain pointer that the caller does not free, so the text is kept in the object
// and stays valid until the name is asked for again. With no given name, or an empty one, GTK's
// own name is the answer.
const gchar* WidgetGetName(AtkObject* object) {
    ReaderWidgetAccessible* self = AsWidgetAccessible(object);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    if (!self->reader || !widget)
        return nullptr;
    *self->name = GivenNameOf(widget).utf8_string();
    if (self->name->empty())
        return ATK_OBJECT_CLASS(widgetParentClass)->get_name(object);
    return self->name->c_str();
}

gint WidgetGetNChildren(AtkObject* object) {
    ReaderWidgetAccessible* self = AsWidgetAccessible(object);
    return self->reader && self->reader->Window() ? self->reader->ChildCount() : 0;
}

// A negative index is turned away here; the upper end is left to RefChild. ATK callers release the
// child they get, so the result has to carry a reference for them.
AtkObject* WidgetRefChild(AtkObject* object, gint index) {
    ReaderWidgetAccessible* self = AsWidgetAccessible(object);
    if (!self->reader || !self->reader->Window() || index < 0)
        return nullptr;
    return self->reader->RefChild(index);
}

// GTK's states come first and the reader adds its own to that same set. Without a reader, window
// or widget the set goes back as GTK filled it.
AtkStateSet* WidgetRefStateSet(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(widgetParentClass)->ref_state_set(object);
    ReaderWidgetAccessible* self = AsWidgetAccessible(object);
    if (self->reader && self->reader->Window() && gtk_accessible_get_widget(GTK_ACCESSIBLE(object)))
        self->reader->AddStates(states);
    return states;
}

void WidgetFinalize(GObject* object) {
    ReaderWidgetAccessible* self = AsWidgetAccessible(object);
    if (self->reader)
        self->reader->Detach();
    delete self->reader;
    delete self->name;
    // The parent's finalize goes last: it ends the object whose fields are used above.
    G_OBJECT_CLASS(widgetParentClass)->finalize(object);
}

// The class structure starts as a copy of GTK's, so the slots not assigned here keep GTK's
// functions. Subtypes inherit the assigned ones and run their own class init, which leaves
// widgetParentClass pointing at GTK's class.
void WidgetClassInit(gpointer klass, gpointer) {
    widgetParentClass = g_type_class_peek_parent(klass);
    auto* atkClass = ATK_OBJECT_CLASS(klass);
    atkClass->get_name = WidgetGetName;
    atkClass->get_n_children = WidgetGetNChildren;
    atkClass->ref_child = WidgetRefChild;
    atkClass->ref_state_set = WidgetRefStateSet;
    G_OBJECT_CLASS(klass)->finalize = WidgetFinalize;
}

// GObject allocates the instance without running C++ constructors, so the string is made by hand.
// The reader arrives after g_object_new has returned, which is why the functions above test for
// null.
void WidgetInstanceInit(GTypeInstance* instance, gpointer) {
    ReaderWidgetAccessible* self = AsWidgetAccessible(instance);
    self->reader = nullptr;
    self->name = new std::string;
}

// ---- The child object ----

gpointer childParentClass = nullptr;

ReaderChild* AsChild(gpointer object) {
    return reinterpret_cast<ReaderChild*>(object);
}

// Gives null both before NewChild has stored the reader and after Detach, so the child functions
// handle the two cases with one test.
ChildReader* LiveReader(gpointer object) {
    ChildReader* reader = AsChild(object)->reader;
    return reader && !reader->IsDetached() ? reader : nullptr;
}

const gchar* ChildGetName(AtkObject* object) {
    ChildReader* reader = LiveReader(object);
    if (!reader)
        return nullptr;
    std::string* name = AsChild(object)->name;
    *name = reader->Name().utf8_string();
    return name->c_str();
}

AtkObject* ChildGetParent(AtkObject* object) {
    ChildReader* reader = LiveReader(object);
    return reader ? reader->Parent() : nullptr;
}

gint ChildGetIndexInParent(AtkObject* object) {
    ChildReader* reader = LiveReader(object);
    return reader ? reader->IndexInParent() : -1;
}

gint ChildGetNChildren(AtkObject* object) {
    ChildReader* reader = LiveReader(object);
    return reader ? reader->ChildCount() : 0;
}

AtkObject* ChildRefChild(AtkObject* object, gint index) {
    ChildReader* reader = LiveReader(object);
    return reader && index >= 0 ? reader->RefChild(index) : nullptr;
}

// Builds a new set without asking the parent class. A detached child reports DEFUNCT and nothing
// else.
AtkStateSet* ChildRefStateSet(AtkObject* object) {
    AtkStateSet* states = atk_state_set_new();
    if (ChildReader* reader = LiveReader(object))
        reader->AddStates(states);
    else
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
}

void ChildFinalize(GObject* object) {
    ReaderChild* self = AsChild(object);
    delete self->reader;
    delete self->name;
    G_OBJECT_CLASS(childParentClass)->finalize(object);
}

// Without a live reader the window is null and the rectangle empty, and PlaceExtents then reports
// -1 for all four values.
void ChildGetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                     AtkCoordType coordType) {
    ChildReader* reader = LiveReader(component);
    const wxRect rect = reader ? reader->ClientRect() : wxRect();
    PlaceExtents(reader ? reader->Window() : nullptr, rect, x, y, width, height, coordType);
}

AtkLayer ChildGetLayer(AtkComponent*) {
    return ATK_LAYER_WIDGET;
}

void ChildComponentInit(gpointer iface, gpointer) {
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = ChildGetExtents;
    component->get_layer = ChildGetLayer;
}

void ChildClassInit(gpointer klass, gpointer) {
    childParentClass = g_type_class_peek_parent(klass);
    auto* atkClass = ATK_OBJECT_CLASS(klass);
    atkClass->get_name = ChildGetName;
    atkClass->get_parent = ChildGetParent;
    atkClass->get_index_in_parent = ChildGetIndexInParent;
    atkClass->get_n_children = ChildGetNChildren;
    atkClass->ref_child = ChildRefChild;
    atkClass->ref_state_set = ChildRefStateSet;
    G_OBJECT_CLASS(klass)->finalize = ChildFinalize;
}

void ChildInstanceInit(GTypeInstance* instance, gpointer) {
    ReaderChild* self = AsChild(instance);
    self->reader = nullptr;
    self->name = new std::string;
}

// ---- The widgets given objects of ours ----

constexpr const char* kExposureKey = "stowly-reader-exposure";
// Separate from the exposure key, so a name can be set before the window is exposed and remains
// when the exposure is removed.
constexpr const char* kNameKey = "stowly-reader-name";

// Kept as data on the widget. The object is null until first asked for; from then on this holds
// the reference that FreeExposure releases.
struct Exposure {
    std::function<AtkObject*()> make;
    AtkObject* made = nullptr;
};

// Runs when the widget's data is cleared or replaced, or the widget is finalized. The reader and
// the widget are cut off before the unref, because a client's own reference can keep the object
// alive afterwards.
void FreeExposure(gpointer data) {
    auto* exposure = static_cast<Exposure*>(data);
    if (AtkObject* made = exposure->made) {
        if (WidgetReader* reader = WidgetReaderOf(made))
            reader->Detach();
        gtk_accessible_set_widget(GTK_ACCESSIBLE(made), nullptr);
        g_object_unref(made);
    }
    delete exposure;
}

void FreeName(gpointer data) {
    delete static_cast<wxString*>(data);
}

// The window is going: the objects a reader may still hold turn defunct now.
extern "C" void OnExposedWidgetDestroyed(GtkWidget* widget, gpointer) {
    g_object_set_data(G_OBJECT(widget), kExposureKey, nullptr);
}

using GetAccessible = AtkObject* (*)(GtkWidget*);

// The get_accessible functions that were replaced, by widget class. A hooked class also serves
// widgets that were not exposed, and those still need the original.
std::map<GType, GetAccessible>& OriginalGetters() {
    static std::map<GType, GetAccessible> getters;
    return getters;
}

// The pointer is borrowed, as callers of get_accessible expect; the exposure keeps the reference.
// If the maker returns null, it is tried again at the next request.
AtkObject* HookedGetAccessible(GtkWidget* widget) {
    if (auto* exposure = static_cast<Exposure*>(g_object_get_data(G_OBJECT(widget), kExposureKey))) {
        if (!exposure->made)
            exposure->made = exposure->make();
        return exposure->made;
    }
    // A class made from a hooked one after the hook inherits it: the nearest original answers.
    for (GType type = G_OBJECT_TYPE(widget); type; type = g_type_parent(type))
        if (auto found = OriginalGetters().find(type); found != OriginalGetters().end())
            return found->second(widget);
    return nullptr;
}

void HookClassOf(GtkWidget* widget) {
    const GType type = G_OBJECT_TYPE(widget);
    if (OriginalGetters().count(type))
        return;
    auto* klass = GTK_WIDGET_GET_CLASS(widget);
    // Recording the inherited hook as an original would make HookedGetAccessible call itself
    // without end.
    if (klass->get_accessible == HookedGetAccessible)
        return; // inherited from a hooked class
    OriginalGetters()[type] = klass->get_accessible;
    klass->get_accessible = HookedGetAccessible;
}

GType RegisterType(GType parent, const char* name, GClassInitFunc classInit, GInstanceInitFunc instanceInit,
                   std::size_t classSize, std::size_t instanceSize) {
    GTypeInfo info{};
    info.class_size = static_cast<guint16>(classSize);
    info.class_init = classInit;
    info.instance_size = static_cast<guint16>(instanceSize);
    info.instance_init = instanceInit;
    return g_type_register_static(parent, name, &info, GTypeFlags(0));
}

} // namespace

GType reader_widget_accessible_get_type() {
    static const GType type =
        RegisterType(GTK_TYPE_WIDGET_ACCESSIBLE, "StowlyReaderWidgetAccessible", WidgetClassInit,
                     WidgetInstanceInit, sizeof(ReaderWidgetAccessibleClass), sizeof(ReaderWidgetAccessible));
    return type;
}

// The component interface is added before the type is handed out, thus before an instance can
// exist. AtkObject does not bring that interface itself, while GTK's widget accessible does.
GType reader_child_get_type() {
    static const GType type = [] {
        const GType made = RegisterType(ATK_TYPE_OBJECT, "StowlyReaderChild", ChildClassInit,
                                        ChildInstanceInit, sizeof(ReaderChildClass), sizeof(ReaderChild));
        const GInterfaceInfo component{ChildComponentInit, nullptr, nullptr};
        g_type_add_interface_static(made, ATK_TYPE_COMPONENT, &component);
        return made;
    }();
    return type;
}

// The subtype adds no fields: it takes its sizes from the parent, whose instance init still runs
// for it. Type names are unique in the process, so call this once for each name.
GType RegisterReaderSubtype(GType parent, const char* name, std::initializer_list<ReaderInterface> interfaces,
                            GClassInitFunc classInit) {
    GTypeQuery query;
    g_type_query(parent, &query);
    const GType type = RegisterType(parent, name, classInit, nullptr, query.class_size, query.instance_size);
    for (const ReaderInterface& added : interfaces) {
        const GInterfaceInfo info{added.init, nullptr, nullptr};
        g_type_add_interface_static(type, added.type, &info);
    }
    return type;
}

// Accepts null and objects of other types. Unlike ChildReaderOf, it also returns a reader that is
// already detached.
WidgetReader* WidgetReaderOf(gpointer object) {
    return object && G_TYPE_CHECK_INSTANCE_TYPE(object, reader_widget_accessible_get_type())
               ? AsWidgetAccessible(object)->reader
               : nullptr;
}

ChildReader* ChildReaderOf(gpointer object) {
    return object && G_TYPE_CHECK_INSTANCE_TYPE(object, reader_child_get_type()) ? LiveReader(object)
                                                                                 : nullptr;
}

// The object takes ownership of the reader, and the caller gets the first reference. The reader is
// in place before atk_object_initialize, so functions called from there can use it; the role
// follows, so that initialization cannot overwrite it.
AtkObject* NewWidgetAccessible(GType type, GtkWidget* widget, WidgetReader* reader) {
    auto* object = ATK_OBJECT(g_object_new(type, "widget", widget, nullptr));
    AsWidgetAccessible(object)->reader = reader;
    reader->SetSelf(object);
    atk_object_initialize(object, widget);
    atk_object_set_role(object, reader->Role());
    return object;
}

// Takes ownership of the reader as NewWidgetAccessible does. Role and layer are written straight
// into the fields, so no change is signalled for an object nobody else knows yet.
AtkObject* NewChild(GType type, ChildReader* reader) {
    auto* object = ATK_OBJECT(g_object_new(type, nullptr));
    AsChild(object)->reader = reader;
    reader->SetSelf(object);
    object->role = reader->Role();
    object->layer = ATK_LAYER_WIDGET;
    return object;
}

// Gives up the caller's reference. Detaching comes before the notification, so a client that asks
// for the states in response already finds DEFUNCT. A child detached earlier is released without a
// second notification.
void DropChild(AtkObject* child) {
    if (ChildReader* reader = AsChild(child)->reader; reader && !reader->IsDetached()) {
        reader->Detach();
        atk_object_notify_state_change(child, ATK_STATE_DEFUNCT, TRUE);
    }
    g_object_unref(child);
}

// Names and exposures are both stored on the widget found here, so the functions that set and look
// them up must go through it. The result can be null, and callers test for that.
GtkWidget* FocusWidgetOf(wxWindow& window) {
    // The framework's own list is a header and a main window in an outer one; the main window
    // takes the focus. Its class is the toolkit's own: it is found among the children by its
    // address.
    wxWindow* focusWindow = &window;
    if (auto* list = dynamic_cast<wxListCtrl*>(&window))
        for (wxWindow* child : window.GetChildren())
            if (static_cast<const void*>(child) == static_cast<const void*>(list->m_mainWin))
                focusWindow = child;
    GtkWidget* focus = focusWindow->GetConnectWidget();
    return focus ? focus : focusWindow->GetHandle();
}

void ExposeWindow(wxWindow& window, std::function<AtkObject*(GtkWidget* widget)> make) {
    GtkWidget* widget = FocusWidgetOf(window);
    if (!widget)
        return;
    HookClassOf(widget);
    // Read before the new exposure is stored. Exposing again frees the old exposure, detaching its
    // object, but the handlers connected the first time still serve.
    const bool watched = g_object_get_data(G_OBJECT(widget), kExposureKey) != nullptr;
    g_object_set_data_full(G_OBJECT(widget), kExposureKey,
                           new Exposure{[make, widget] { return make(widget); }}, FreeExposure);
    if (watched)
        return;
    g_signal_connect(widget, "destroy", G_CALLBACK(OnExposedWidgetDestroyed), nullptr);
    // Destroy events of child windows travel up to their parents, so the exposure is removed only
    // when the event is this window's own.
    window.Bind(wxEVT_DESTROY, [&window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &window)
            HideFromReaders(window);
    });
}

// Looks without making: null means that nobody has asked for the object yet, or that the window is
// not exposed.
AtkObject* MadeAccessibleOf(wxWindow& window) {
    GtkWidget* widget = FocusWidgetOf(window);
    auto* exposure =
        widget ? static_cast<Exposure*>(g_object_get_data(G_OBJECT(widget), kExposureKey)) : nullptr;
    return exposure ? exposure->made : nullptr;
}

wxString GivenNameOf(GtkWidget* widget) {
    auto* name = static_cast<wxString*>(g_object_get_data(G_OBJECT(widget), kNameKey));
    return name ? *name : wxString();
}

// For a rectangle at (10, 20) in a client area starting at (300, 200) on screen, under a top-level
// window at (250, 150), screen coordinates give (310, 220), window coordinates (60, 70) and parent
// coordinates (10, 20).
void PlaceExtents(wxWindow* window, const wxRect& clientRect, gint* x, gint* y, gint* width, gint* height,
                  AtkCoordType coordType) {
    *x = *y = *width = *height = -1;
    if (!window || clientRect.IsEmpty())
        return;
    wxPoint origin = window->ClientToScreen(clientRect.GetPosition());
    if (coordType == ATK_XY_WINDOW)
        if (wxWindow* top = wxGetTopLevelParent(window))
            origin -= top->GetScreenPosition();
    if (coordType == ATK_XY_PARENT)
        origin = clientRect.GetPosition();
    *x = origin.x;
    *y = origin.y;
    *width = clientRect.width;
    *height = clientRect.height;
}

// SHOWING is the one state that varies: something scrolled out of view is still VISIBLE but not
// SHOWING.
void AddShownStates(AtkStateSet* states, bool showing) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    if (showing)
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
}

} // namespace ui::readers

namespace ui {

void SetReaderName(wxWindow& window, const wxString& name) {
    GtkWidget* widget = readers::FocusWidgetOf(window);
    if (!widget)
        return;
    // GivenNameOf returns an empty string for both an empty name and none, so the key is tested
    // too: a first empty name is stored, a repeated one changes nothing.
    if (readers::GivenNameOf(widget) == name && g_object_get_data(G_OBJECT(widget), readers::kNameKey))
        return;
    g_object_set_data_full(G_OBJECT(widget), readers::kNameKey, new wxString(name), readers::FreeName);
    // The object reads the name afresh at each request, so a notification is enough. If no object
    // has been made, there is nobody to tell.
    if (AtkObject* made = readers::MadeAccessibleOf(window))
        g_object_notify(G_OBJECT(made), "accessible-name");
}

// Clearing the key runs FreeExposure. The class stays hooked, and the widget is answered by GTK's
// original function from then on.
void HideFromReaders(wxWindow& window) {
    if (GtkWidget* widget = readers::FocusWidgetOf(window))
        g_object_set_data(G_OBJECT(widget), readers::kExposureKey, nullptr);
}

// Goes through GTK and so through the hook: for an exposed window this makes the object if needed,
// unlike MadeAccessibleOf. The pointer is borrowed.
_AtkObject* ReaderObjectOf(wxWindow& window) {
    GtkWidget* widget = readers::FocusWidgetOf(window);
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

} // namespace ui
