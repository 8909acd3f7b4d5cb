// A report printed on the desktop's printer through the print-options window, as a user does it:
// the window lists the print system's printers, and the print goes to the one chosen. Only GTK's
// file printer is offered here (it writes a PDF file, read back); with no printer at all the
// window says so and the print ends with the engine's no-printer answer, without a crash.
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/reportlib/wx/PrintOptionsDlg.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/ReportPrinterDevice.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/PdfPrintTarget.h"
#include "tests/support/gui/UiInput.h"
#include "tests/support/reports/PrintOptionsInput.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/gtk/print.h>
#include <wx/log.h>
#include <wx/textctrl.h>

namespace {

using namespace reportlib;
using namespace report_test;
using namespace testing_support;

// The PDF file the file printer's settings name, as the program's lister offers it.
wxString PdfFileOfThePrintSettings() {
    const printing::PrintToFile file = printing::PrintToFileOf(printing::RunPrintData());
    return file.format == "pdf" ? file.path : wxString();
}

class ReportWindowsPrinterTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = printing::RunPrintData();
        // The report engine's printer device and default paper, as the program gives them.
        reportlib::SetPrinterDeviceFactory(&printing::OpenReportPrinter);
        reportlib::SetDefaultPaperProvider(&printing::PaperOfTheRun);
        // The program's lister: the print system's printers, the default one first.
        reportwx::SetPrinterLister([] {
            std::vector<reportwx::DesktopPrinterName> names;
            for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
                names.insert(printer.isDefault ? names.begin() : names.end(),
                         {printer.name, printer.isVirtual, printer.isVirtual ? PdfFileOfThePrintSettings() : wxString()});
            return names;
        });
        SetReportUi(&windows);
        ProjectJob builder(dir, "Printed.lst", {"Asset.Description"});
        builder.dom.Cell(builder.dom.Line(builder.dom.Table("Asset"), "Data"), "Asset.Description");
        EXPECT_EQ(ProjectSave(builder.job, nullptr), kOk);
        EXPECT_EQ(ProjectClose(builder.job), kOk);
        project = builder.path;
    }
    void TearDown() override {
        SetReportUi(nullptr);
        reportwx::SetPrinterLister(nullptr);
        SetPrinterDeviceFactory(nullptr);
        SetDefaultPaperProvider(nullptr);
        printing::RunPrintData() = saved_;
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    }

    // The file printer's output file, as its print dialog leaves it in the run's settings.
    static void SetOutputFile(const wxString& path) { SetPdfOutputFile(printing::RunPrintData(), path); }

    // Starts the print, lets the window be answered by `steps`, prints 5 rows and ends.
    int PrintThroughTheWindow(const std::function<void(reportwx::CPrintOptionsDlg&)>& steps) {
        const int job = OpenJobWithModel({"Asset.Description"});
        EXPECT_EQ(StartPrint(job, 2, project, 0x800, 0, nullptr, "Printed Assets"), kOk);
        WhenModalDialogShown(
            [&](wxDialog& dialog) { steps(dynamic_cast<reportwx::CPrintOptionsDlg&>(dialog)); });
        EXPECT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
        int rc = Print(job);
        std::vector<Row> rows;
        for (int i = 1; i <= 5; ++i)
            rows.push_back({{"Asset.Description", wxString::Format("On paper %d", i)}});
        if (rc == kOk)
            rc = PrintTableRows(job, rows);
        const int end = EndPrint(job, 0);
        const int length = GetLastErrorText(job, nullptr, 0);
        std::vector<wchar_t> text(size_t(std::max(0, length)) + 1);
        GetLastErrorText(job, text.data(), length + 1);
        lastError = wxString(text.data());
        CloseJob(job);
        return rc != kOk ? rc : end;
    }

    TempDir dir;
    reportwx::CReportWindows windows;
    wxString project, lastError;

private:
    wxPrintData saved_;
};

TEST_F(ReportWindowsPrinterTest, TheChosenPrinterOfThePrintSystemPrintsTheReport) {
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    const wxString pdf = dir.File("on-paper.pdf");
    SetOutputFile(pdf);
    wxString offered;
    const int rc = PrintThroughTheWindow([&](reportwx::CPrintOptionsDlg& dialog) {
        EXPECT_EQ(dialog.TargetChoice()->GetStringSelection(), "Printer");
        EXPECT_TRUE(dialog.PrinterChoice()->IsEnabled());
        offered = dialog.PrinterChoice()->GetStringSelection();
        Click(*dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(rc, kOk) << lastError;
    EXPECT_FALSE(offered.empty()) << "the file printer is offered";
    ASSERT_TRUE(wxFileExists(pdf));
    EXPECT_NE(PdfText(pdf).find("On paper 5"), std::string::npos);
}

// The file printer chosen in the window before its own print dialog ever named a file: the
// window asks for the file, and the report is printed into the one typed there.
TEST_F(ReportWindowsPrinterTest, TheFilePrinterPrintsIntoTheFileTypedInTheWindow) {
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
    printing::RunPrintData() = wxPrintData();
    const wxString pdf = dir.File("chosen-here.pdf");
    bool fileAsked = false;
    const int rc = PrintThroughTheWindow([&](reportwx::CPrintOptionsDlg& dialog) {
        ASSERT_TRUE(ShowAndActivate(dialog));
        EXPECT_EQ(dialog.TargetChoice()->GetStringSelection(), "Printer");
        wxChoice& printers = *dialog.PrinterChoice();
        for (unsigned i = 0; i < printers.GetCount(); ++i)
            if (printers.GetString(i) != "No printer is set up")
                printers.SetSelection(int(i));
        wxCommandEvent changed(wxEVT_CHOICE, printers.GetId());
        changed.SetEventObject(&printers);
        printers.GetEventHandler()->ProcessEvent(changed);
        fileAsked = dialog.FileText()->IsEnabled();
        if (fileAsked)
            TypeTargetFile(dialog, pdf);
        WaitForIdle();
        SaveClientAreaPng(dialog, "print-options-file-printer.png");
        Click(*dialog.FindWindow(wxID_OK));
    });
    EXPECT_TRUE(fileAsked) << "the file printer asks for its file";
    EXPECT_EQ(rc, kOk) << lastError;
    ASSERT_TRUE(wxFileExists(pdf)) << lastError;
    EXPECT_NE(PdfText(pdf).find("On paper 5"), std::string::npos);
}

TEST_F(ReportWindowsPrinterTest, WithoutAnyPrinterTheWindowSaysSoAndThePrintEndsWithItsMessage) {
    wxLogNull quiet; // the message is read from the job
    g_object_set(gtk_settings_get_default(), "gtk-print-backends", "stowly-none", nullptr);
    wxString shown;
    const int rc = PrintThroughTheWindow([&](reportwx::CPrintOptionsDlg& dialog) {
        shown = dialog.PrinterChoice()->GetStringSelection();
        EXPECT_FALSE(dialog.PrinterChoice()->IsEnabled());
        Click(*dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(shown, "No printer is set up");
    EXPECT_EQ(rc, kErrNoPrinter);
    EXPECT_TRUE(lastError.Contains("No printer is set up")) << lastError;
}

} // namespace
