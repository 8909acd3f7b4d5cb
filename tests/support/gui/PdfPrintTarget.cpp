/*
 * Edits the GTK print settings held inside a wxPrintData, so that printing goes to a file.
 */
#include "tests/support/gui/PdfPrintTarget.h"

#include <gtk/gtk.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>

namespace testing_support {

GtkPrintSettings* SetPdfOutputFile(wxPrintData& data, const wxString& path) {
    data.ConvertToNative();
    GtkPrintSettings* settings = static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig();
    if (path.empty()) {
        // Only the URI goes; a "pdf" format from an earlier call stays.
        gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
        return settings;
    }
    // Needs an absolute path: a relative one gives a null URI.
    gchar* uri = g_filename_to_uri(path.utf8_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    // The settings keep their own copy.
    g_free(uri);
    return settings;
}

} // namespace testing_support
