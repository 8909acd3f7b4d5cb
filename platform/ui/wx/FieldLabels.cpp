#include "platform/ui/wx/FieldLabels.h"

#include "platform/ui/wx/Mnemonics.h"

#include <iterator>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace ui {

namespace {

#ifdef __WXGTK__

// On a label the program tied: a weak reference to the outer widget of its field (empty for a
// label that names no field).
constexpr const char* kFieldKey = "stowly-label-field";
// On a field's outer widget: its widget that takes the focus.
constexpr const char* kFocusKey = "stowly-focus-widget";
constexpr const char* kMnemonicHandledKey = "stowly-mnemonic-handled";

GtkLabel* LabelWidget(const wxStaticText& label) {
    GtkWidget* widget = label.GetHandle();
    return widget && GTK_IS_LABEL(widget) ? GTK_LABEL(widget) : nullptr;
}

// The widget of the field that takes the keyboard focus: the entry of a combo box, the text view
// of a multi-line edit, the outer widget of a simple control.
GtkWidget* FocusWidgetOf(wxWindow& field) {
    GtkWidget* focus = field.GetConnectWidget();
    return focus ? focus : field.GetHandle();
}

// The field's accessible name: the label as shown, without its mnemonic's mark.
void NameField(GtkLabel* label) {
    GtkWidget* outer = gtk_label_get_mnemonic_widget(label);
    if (!outer)
        return;
    wxString text = wxString::FromUTF8(gtk_label_get_text(label));
    text.Trim(true).Trim(false);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    atk_object_set_name(gtk_widget_get_accessible(outer), utf8.data());
    if (auto* focus = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(outer), kFocusKey)); focus && focus != outer)
        atk_object_set_name(gtk_widget_get_accessible(focus), utf8.data());
}

extern "C" void OnLabelTextChanged(GObject* label, GParamSpec*, gpointer) {
    NameField(GTK_LABEL(label));
}

// The framework ties the labels of a parent again whenever its windows change (at its next idle
// time, each to the window made after it): the program's tie is put back.
extern "C" void OnLabelTieChanged(GObject* label, GParamSpec*, gpointer) {
    auto* ref = static_cast<GWeakRef*>(g_object_get_data(label, kFieldKey));
    if (!ref)
        return;
    auto* field = static_cast<GObject*>(g_weak_ref_get(ref)); // null for none, or once the field is gone
    if (gtk_label_get_mnemonic_widget(GTK_LABEL(label)) != GTK_WIDGET(field))
        gtk_label_set_mnemonic_widget(GTK_LABEL(label), field ? GTK_WIDGET(field) : nullptr);
    if (field)
        g_object_unref(field);
}

void FreeFieldRef(gpointer data) {
    auto* ref = static_cast<GWeakRef*>(data);
    g_weak_ref_clear(ref);
    g_free(ref);
}

// Ties the label to the field's outer widget (or to none) and keeps it so.
void KeepTie(GtkLabel* label, GtkWidget* field) {
    const bool watched = g_object_get_data(G_OBJECT(label), kFieldKey) != nullptr;
    auto* ref = g_new0(GWeakRef, 1);
    g_weak_ref_init(ref, field);
    g_object_set_data_full(G_OBJECT(label), kFieldKey, ref, FreeFieldRef);
    if (!watched) {
        g_signal_connect(label, "notify::mnemonic-widget", G_CALLBACK(OnLabelTieChanged), nullptr);
        g_signal_connect(label, "notify::label", G_CALLBACK(OnLabelTextChanged), nullptr);
    }
    gtk_label_set_mnemonic_widget(label, field);
}

// The mnemonic gives the focus as the framework gives it (it knows which widget of a composite
// control takes it), instead of the toolkit's own activation of the outer widget.
extern "C" gboolean OnFieldMnemonic(GtkWidget*, gboolean, gpointer field) {
    static_cast<wxWindow*>(field)->SetFocus();
    return TRUE;
}

bool IsTiedByProgram(const wxStaticText& label) {
    GtkLabel* widget = LabelWidget(label);
    return widget && g_object_get_data(G_OBJECT(widget), kFieldKey);
}

void Untie(wxStaticText& label) {
    if (GtkLabel* widget = LabelWidget(label))
        KeepTie(widget, nullptr);
}

// The window of the widget among the window and the windows in it.
wxWindow* WindowOfWidget(wxWindow& window, void* widget) {
    if (window.GetHandle() == widget)
        return &window;
    for (wxWindow* child : window.GetChildren())
        if (wxWindow* found = WindowOfWidget(*child, widget))
            return found;
    return nullptr;
}

#else

bool IsTiedByProgram(const wxStaticText&) {
    return false;
}

void Untie(wxStaticText&) {}

#endif // __WXGTK__

bool IsLabel(const wxWindow* window) {
    return dynamic_cast<const wxStaticText*>(window) != nullptr;
}

// A control that a label can name: no label, no group box.
wxWindow* AsField(wxWindow* window) {
    return window && !IsLabel(window) && !dynamic_cast<wxStaticBox*>(window) ? window : nullptr;
}

// The first control of a sizer's items, depth first; null when a label or nothing comes first,
// or a group box (which its own title names).
wxWindow* FirstControlOf(wxSizer& sizer) {
    for (wxSizerItem* item : sizer.GetChildren()) {
        if (item->IsSpacer())
            continue;
        if (wxWindow* window = item->GetWindow())
            return AsField(window);
        wxSizer* inner = item->GetSizer();
        if (!inner || dynamic_cast<wxStaticBoxSizer*>(inner))
            return nullptr;
        if (!inner->GetChildren().empty())
            return FirstControlOf(*inner);
    }
    return nullptr;
}

void TieLabelsOfSizer(wxSizer& sizer) {
    const wxSizerItemList& items = sizer.GetChildren();
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (wxSizer* inner = (*it)->GetSizer()) {
            TieLabelsOfSizer(*inner);
            continue;
        }
        auto* label = dynamic_cast<wxStaticText*>((*it)->GetWindow());
        if (!label || IsTiedByProgram(*label))
            continue;
        auto next = std::next(it);
        while (next != items.end() && (*next)->IsSpacer())
            ++next;
        wxWindow* field = nullptr;
        if (next != items.end()) {
            if (wxWindow* window = (*next)->GetWindow())
                field = AsField(window);
            else if (wxSizer* nextSizer = (*next)->GetSizer(); nextSizer && !dynamic_cast<wxStaticBoxSizer*>(nextSizer))
                field = FirstControlOf(*nextSizer);
        }
        if (field)
            TieLabelToField(*label, *field);
        else
            Untie(*label);
    }
}

} // namespace

void TieLabelToField(wxStaticText& label, wxWindow& field) {
#ifdef __WXGTK__
    GtkLabel* labelWidget = LabelWidget(label);
    GtkWidget* outer = field.GetHandle();
    if (!labelWidget || !outer)
        return;
    GtkWidget* focus = FocusWidgetOf(field);
    g_object_set_data(G_OBJECT(outer), kFocusKey, focus);
    if (!g_object_get_data(G_OBJECT(outer), kMnemonicHandledKey)) {
        g_signal_connect(outer, "mnemonic-activate", G_CALLBACK(OnFieldMnemonic), &field);
        g_object_set_data(G_OBJECT(outer), kMnemonicHandledKey, GINT_TO_POINTER(1));
    }
    KeepTie(labelWidget, outer);
    // The toolkit relates the label to the outer widget; the widget inside it that has the focus,
    // which is what a screen reader announces, is related to it too.
    if (focus != outer) {
        AtkObject* labelAccessible = gtk_widget_get_accessible(GTK_WIDGET(labelWidget));
        AtkObject* focusAccessible = gtk_widget_get_accessible(focus);
        atk_object_add_relationship(focusAccessible, ATK_RELATION_LABELLED_BY, labelAccessible);
        atk_object_add_relationship(labelAccessible, ATK_RELATION_LABEL_FOR, focusAccessible);
    }
    NameField(labelWidget);
#else
    (void)label;
    (void)field;
#endif
}

void TieLabelsToFields(wxWindow& window) {
    if (wxSizer* sizer = window.GetSizer())
        TieLabelsOfSizer(*sizer);
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            TieLabelsToFields(*child);
}

wxWindow* FieldOfLabel(const wxStaticText& label) {
#ifdef __WXGTK__
    GtkLabel* widget = LabelWidget(label);
    GtkWidget* field = widget ? gtk_label_get_mnemonic_widget(widget) : nullptr;
    if (!field)
        return nullptr;
    return WindowOfWidget(*wxGetTopLevelParent(const_cast<wxStaticText*>(&label)), field);
#else
    (void)label;
    return nullptr;
#endif
}

DialogLabels::DialogLabels() {
    wxEvtHandler::AddFilter(this);
}

DialogLabels::~DialogLabels() {
    wxEvtHandler::RemoveFilter(this);
}

int DialogLabels::FilterEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_INIT_DIALOG)
        if (auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject())) {
            TieLabelsToFields(*dialog);
            // After the dialog's own handlers of this event, which may set its texts.
            dialog->CallAfter([dialog] { SeparateMnemonics(*dialog); });
        }
    return Event_Skip;
}

} // namespace ui
