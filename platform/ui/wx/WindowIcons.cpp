/*
 * Collects the sizes of one icon that are present under a theme folder into a bundle, then hands
 * the bundle's pictures to GTK as the default for the process. A size that is missing or fails to
 * load is skipped, so a partial set still works.
 */
#include "platform/ui/wx/WindowIcons.h"

#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>

namespace ui {

wxIconBundle LoadThemeIcons(const wxString& themeFolder, const wxString& name) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle icons;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const wxString file =
            wxString::Format("%s/%dx%d/apps/%s.png", themeFolder, size, size, name);
        if (!wxFileName::FileExists(file))
            continue;
        wxIcon icon;
        if (icon.LoadFile(file, wxBITMAP_TYPE_PNG))
            icons.AddIcon(icon);
    }
    return icons;
}

void SetDefaultWindowIcons(const wxIconBundle& icons) {
    GList* pixbufs = nullptr;
    // The temporary wxIcon shares its data with the bundle, which keeps the pixbuf alive until GTK
    // has taken its reference.
    for (size_t i = 0; i < icons.GetIconCount(); ++i)
        if (GdkPixbuf* pixbuf = icons.GetIconByIndex(i).GetPixbuf())
            pixbufs = g_list_append(pixbufs, pixbuf);
    if (!pixbufs)
        return;
    // GTK takes its own references to the pictures; the list is ours.
    gtk_window_set_default_icon_list(pixbufs);
    g_list_free(pixbufs);
}

} // namespace ui
