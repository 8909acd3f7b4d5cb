/*
 * Walks a window's GTK widget tree to list the mnemonics in sight, and groups them by letter to
 * find clashes. Collect appends to one list as it descends, and SharedMnemonics builds its report
 * from that list. Key presses and focus checks go through the input helper and wxWidgets instead.
 */
#include "tests/support/gui/Mnemonics.h"

#include "tests/support/gui/UiInput.h"

#include <gtk/gtk.h>
#include <map>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace testing_support {

namespace {

void Collect(GtkWidget* widget, std::vector<ShownMnemonic>& found) {
    // Returning here skips the children too, which leaves out the pages of a notebook that are not
    // shown.
    if (!gtk_widget_get_mapped(widget))
        return;
    if (GTK_IS_LABEL(widget)) {
        const guint keyval = gtk_label_get_mnemonic_keyval(GTK_LABEL(widget));
        if (keyval != GDK_KEY_VoidSymbol) {
            ShownMnemonic entry;
            // Lower case makes "C" and "c" the same key when entries are grouped.
            entry.key = wxUniChar(gdk_keyval_to_unicode(gdk_keyval_to_lower(keyval)));
            entry.text = wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget)));
            // The grandparent is looked at as well, because a button with an image holds its label
            // in a box.
            GtkWidget* parent = gtk_widget_get_parent(widget);
            // A label inside a button or a group box's frame is that control's.
            entry.label = !(parent && (GTK_IS_BUTTON(parent) || GTK_IS_FRAME(parent) ||
                                       (gtk_widget_get_parent(parent) && GTK_IS_BUTTON(gtk_widget_get_parent(parent)))));
            found.push_back(entry);
        }
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) { Collect(child, *static_cast<std::vector<ShownMnemonic>*>(data)); },
            &found);
}

} // namespace

std::vector<ShownMnemonic> ShownMnemonics(wxTopLevelWindow& window) {
    std::vector<ShownMnemonic> found;
    if (GtkWidget* widget = window.GetHandle())
        Collect(widget, found);
    return found;
}

wxString SharedMnemonics(wxTopLevelWindow& window) {
    std::map<wxUniChar, std::vector<wxString>> byKey;
    for (const ShownMnemonic& entry : ShownMnemonics(window))
        byKey[entry.key].push_back(entry.text);
    wxString shared;
    for (const auto& [key, texts] : byKey) {
        if (texts.size() < 2)
            continue;
        if (!shared.empty())
            shared += "; ";
        shared += wxString(key) + ":";
        // For c with "Category:" and "Cancel", the first text follows a space and the next a
        // comma, giving "c: Category:, Cancel".
        for (size_t i = 0; i < texts.size(); ++i)
            shared += (i ? ", " : " ") + texts[i];
    }
    return shared;
}

void PressMnemonic(wxUniChar key) {
    PressKey(static_cast<int>(key.GetValue()), wxMOD_ALT);
}

bool HasFocusWithin(wxWindow& control) {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == &control || control.IsDescendant(focus));
}

} // namespace testing_support
