// The list's print as a user gives it: the print choices and the desktop's printer dialog are
// answered by keys (XTest under Xvfb), the pages go to GTK's file printer, and the PDF it
// writes is read back. GTK's print backends are limited to the file printer, so the answers do
// not depend on the printers of the machine that runs the tests.
#include "windows/lists/ListPrintJob.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/lists/ListPrintDialog.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "windows/printing/jobs/WxPrintServices.h"
#include "tests/windows/lists/ListTestSupport.h"
#include "tests/support/PdfTools.h"
#include "tests/support/gui/PdfPrintTarget.h"
#include "tests/support/gui/UiInput.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace lists_test {
namespace {

using testing_support::PdfPageCount;
using testing_support::PdfText;
using testing_support::SetPdfOutputFile;

// What the printer dialog offers: "all" or the ranges it prints, and the page range it shows.
struct OfferedPages {
    bool all = false;
    wxString range;
};

OfferedPages PagesOf(GtkWidget* dialog) {
    OfferedPages offered;
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
    offered.all = gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_ALL;
    gint count = 0;
    GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
    for (gint r = 0; r < count; ++r)
        offered.range += wxString::Format("%s%d-%d", r ? "," : "", ranges[r].start + 1, ranges[r].end + 1);
    g_free(ranges);
    g_object_unref(settings);
    return offered;
}

COrvanePrintDlg* ShownPrintChoices() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<COrvanePrintDlg*>(window))
            if (dialog->IsShownOnScreen())
                return dialog;
    return nullptr;
}

class ListPrintInputTest : public ListDataFileTest {
protected:
    void SetUp() override {
        ListDataFileTest::SetUp();
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        m_saved = printing::RunPrintData();
        for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
            if (printer.isVirtual)
                m_filePrinter = printer.name;
        ASSERT_FALSE(m_filePrinter.empty()) << "GTK's file printer";
        m_previous = printing::SetPrintServices(&m_services);
    }
    void TearDown() override {
        printing::SetPrintServices(m_previous);
        printing::RunPrintData() = m_saved;
        ListDataFileTest::TearDown();
    }
    // The run's printer is the file printer, writing a PDF to `path`: the printer dialog opens
    // on it, as it would after the user chose it once.
    void PrintToFile(const wxString& path) {
        wxPrintData& data = printing::RunPrintData();
        data.SetPrinterName(m_filePrinter);
        SetPdfOutputFile(data, path);
    }

    wxString m_filePrinter;

private:
    CWxPrintServices m_services;
    printing::IPrintServices* m_previous = nullptr;
    wxPrintData m_saved;
};

// What a print through the dialogs saw.
struct PrintSeen {
    bool choicesAnswered = false, printerAnswered = false;
    OfferedPages offered;
    wxString printer; // the printer the printer dialog had chosen when it opened
};

// File > Print of the list, the print choices answered with Return and the printer dialog with
// `printerKey` (from a timer, which also fires in their modal loops).
PrintSeen PrintWithKeys(CTesselListView& list, const wxString& screenshot, int printerKey = WXK_RETURN) {
    PrintSeen seen;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator keys;
        if (!seen.choicesAnswered)
            if (COrvanePrintDlg* choices = ShownPrintChoices()) {
                // Without a window manager a new window gets the keyboard only when it asks.
                if (!choices->IsActive()) {
                    gdk_window_focus(gtk_widget_get_window(choices->GetHandle()), GDK_CURRENT_TIME);
                    return;
                }
                seen.choicesAnswered = true;
                keys.Char(WXK_RETURN);
                return;
            }
        if (seen.choicesAnswered && !seen.printerAnswered)
            if (GtkWidget* printer = testing_support::ShownPrinterDialog()) {
                GtkPrinter* selected =
                    gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(printer));
                if (!selected)
                    return; // the printers are still being listed
                seen.printerAnswered = true;
                seen.printer = wxString::FromUTF8(gtk_printer_get_name(selected));
                seen.offered = PagesOf(printer);
                if (!screenshot.empty())
                    testing_support::SaveScreenPng(screenshot);
                gdk_window_focus(gtk_widget_get_window(printer), GDK_CURRENT_TIME);
                keys.Char(printerKey);
            }
    });
    timer.Start(300);
    list.PrintList(false);
    timer.Stop();
    return seen;
}

TEST_F(ListPrintInputTest, PrintingTheListToAFileWritesItsPages) {
    for (int i = 0; i < 120; ++i)
        AddItem(wxString::Format("row%03d", i), ordinaryLocation);
    ShowListFrame();
    ASSERT_TRUE(document->ShowLocationItems(home.get())) << Messages();
    ASSERT_TRUE(testing_support::ShowAndActivate(*frame));
    const wxString pdf = dir.File("list.pdf");
    PrintToFile(pdf);

    const PrintSeen first = PrintWithKeys(*list, "lists_print_printer_dialog.png");
    EXPECT_TRUE(first.choicesAnswered);
    ASSERT_TRUE(first.printerAnswered);
    EXPECT_EQ(first.printer, m_filePrinter);
    // The dialog offers the pages the list has on the paper it starts from, all of them chosen.
    EXPECT_TRUE(first.offered.all);
    EXPECT_EQ(first.offered.range, "1-3");
    EXPECT_EQ(Messages(), "");
    ASSERT_EQ(PdfPageCount(pdf), 3);
    wxFileName::Mkdir(STOWLY_PRINTOUT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxCopyFile(pdf, wxString(STOWLY_PRINTOUT_DIR) + "/lists_print_to_file.pdf");
    const std::string text = PdfText(pdf);
    for (const char* name : {"chair", "plain", "pot", "row000", "row119", "Page 1 of 3", "Page 3 of 3"})
        EXPECT_NE(text.find(name), std::string::npos) << name << " in " << text;

    // The printer and its file stay the run's: the next print's dialog starts from them.
    ASSERT_TRUE(wxRemoveFile(pdf));
    const PrintSeen second = PrintWithKeys(*list, wxString());
    ASSERT_TRUE(second.printerAnswered);
    EXPECT_EQ(second.printer, m_filePrinter);
    EXPECT_EQ(PdfPageCount(pdf), 3);

    // Escape in the printer dialog prints nothing and says nothing.
    ASSERT_TRUE(wxRemoveFile(pdf));
    const PrintSeen cancelled = PrintWithKeys(*list, wxString(), WXK_ESCAPE);
    ASSERT_TRUE(cancelled.printerAnswered);
    EXPECT_FALSE(wxFileName::FileExists(pdf));
    EXPECT_EQ(Messages(), "");
}

} // namespace
} // namespace lists_test
