/*
 * Asks GTK for the desktop's printers, picks one by name or by default, and reads the chosen
 * output file from a job's GTK print settings. The lookup returns a pointer into the caller's
 * vector, so that vector must outlive the pointer and stay unchanged while it is used.
 */
#include "windows/printing/jobs/DesktopPrinters.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/gtk/print.h>

namespace printing {

namespace {

gboolean AddPrinter(GtkPrinter* printer, gpointer data) {
    auto& printers = *static_cast<std::vector<DesktopPrinter>*>(data);
    printers.push_back({wxString::FromUTF8(gtk_printer_get_name(printer)),
                        gtk_printer_is_default(printer) != 0, gtk_printer_is_virtual(printer) != 0});
    return FALSE; // go on with the next printer
}

} // namespace

std::vector<DesktopPrinter> ListDesktopPrinters() {
    std::vector<DesktopPrinter> printers;
    // Because the call waits (the TRUE), the pointer to the local vector is still valid whenever
    // the callback runs.
    gtk_enumerate_printers(&AddPrinter, &printers, nullptr, TRUE);
    return printers;
}

const DesktopPrinter* FindDesktopPrinter(const std::vector<DesktopPrinter>& printers, const wxString& name) {
    // A given name must match exactly and may be a virtual printer; virtual ones are skipped only
    // when the name is empty.
    if (!name.empty()) {
        for (const DesktopPrinter& printer : printers)
            if (printer.name == name)
                return &printer;
        return nullptr;
    }
    const DesktopPrinter* first = nullptr;
    for (const DesktopPrinter& printer : printers) {
        if (printer.isVirtual)
            continue;
        if (printer.isDefault)
            return &printer;
        if (!first)
            first = &printer;
    }
    return first;
}

PrintToFile PrintToFileOf(const wxPrintData& data) {
    PrintToFile file;
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* settings = native ? native->GetPrintConfig() : nullptr;
    if (!settings)
        return file;
    if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        // A URI that names no local file gives null and leaves the path empty; a returned string
        // is ours to free.
        if (gchar* path = g_filename_from_uri(uri, nullptr, nullptr)) {
            file.path = wxString::FromUTF8(path);
            g_free(path);
        }
    }
    const char* format = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT);
    file.format = format && *format ? wxString::FromUTF8(format).Lower() : wxString("pdf");
    return file;
}

} // namespace printing
