// Reports on the printer target under Xvfb: the report engine's print reaches the printer device
// installed at start-up, which prints through the desktop's print system. No printer queue is set
// up here, so the pages go to the print dialog's file printer and are read back from its PDF
// file; GTK's print backends are limited to that printer, so that the answers do not depend on
// the printers of the machine that runs the tests.
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ReportLib.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/ReportPrinterDevice.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/PdfPrintTarget.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/gtk/print.h>
#include <wx/log.h>

namespace {

using namespace reportlib;
using namespace report_test;
using testing_support::PdfPageCount;
using testing_support::PdfPageSize;
using testing_support::PdfText;
using testing_support::SetPdfOutputFile;
using testing_support::TempDir;

class ReportPrinterTest : public testing::Test {
protected:
    void SetUp() override {
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        saved_ = printing::RunPrintData();
        // The report engine's printer device and default paper, as the program gives them.
        reportlib::SetPrinterDeviceFactory(&printing::OpenReportPrinter);
        reportlib::SetDefaultPaperProvider(&printing::PaperOfTheRun);
        SetReportUi(&choices);
        for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
            if (printer.isVirtual)
                filePrinter = printer.name;
        ASSERT_FALSE(filePrinter.empty()) << "GTK's file printer";
    }
    void TearDown() override {
        SetReportUi(nullptr);
        SetPrinterDeviceFactory(nullptr);
        SetDefaultPaperProvider(nullptr);
        printing::RunPrintData() = saved_;
        SetOutputFile("");
    }

    // The output file of the file printer, as its print dialog leaves it in the run's settings.
    static void SetOutputFile(const wxString& path) { SetPdfOutputFile(printing::RunPrintData(), path); }

    // A new list project (on the default paper of new projects) with a title and one table of
    // descriptions; `rows` of them fill more than one page.
    wxString WriteProject(const wxString& file) {
        ProjectJob project(dir, file, {"Asset.Description"});
        project.dom.TextObject("Trovella_Report_Title", 10000, 5000, 150000, 10000);
        project.dom.Cell(project.dom.Line(project.dom.Table("Asset"), "Data"), "Asset.Description");
        EXPECT_EQ(ProjectSave(project.job, nullptr), kOk);
        EXPECT_EQ(ProjectClose(project.job), kOk);
        return project.path;
    }

    struct Printed {
        int print = kOk, end = kOk;
        wxString lastError;
    };
    // Prints the project on the printer target as a run does: start, options, page, rows, end.
    Printed PrintReport(const wxString& project, int rows) {
        Printed printed;
        const int job = OpenJobWithModel({"Asset.Description"});
        EXPECT_EQ(StartPrint(job, 2, project, 0x800, 0, nullptr, "Printed Assets"), kOk);
        EXPECT_EQ(PrintOptionsDialog(job, nullptr, "Select printing options"), kOk);
        DefineField(job, "Trovella_Report_Title", "Assets on paper");
        printed.print = Print(job);
        if (printed.print == kOk) {
            std::vector<Row> lines;
            for (int i = 1; i <= rows; ++i)
                lines.push_back({{"Asset.Description", wxString::Format("Printed item %03d", i)}});
            EXPECT_EQ(PrintTableRows(job, lines), kOk);
        }
        printed.end = EndPrint(job, 0);
        const int length = GetLastErrorText(job, nullptr, 0);
        std::vector<wchar_t> text(size_t(std::max(0, length)) + 1);
        GetLastErrorText(job, text.data(), length + 1);
        printed.lastError = wxString(text.data());
        CloseJob(job);
        return printed;
    }

    TempDir dir;
    PrinterChoices choices;
    wxString filePrinter;

private:
    wxPrintData saved_;
};

TEST_F(ReportPrinterTest, AReportOnTheFilePrinterComesOutOnThePaperOfThePrinterSettings) {
    printing::RunPrintData().SetPaperId(wxPAPER_LETTER);
    const wxString project = WriteProject("Letter.lst");
    const wxString pdf = dir.File("printed.pdf");
    SetOutputFile(pdf);
    choices.printer = filePrinter;

    const Printed printed = PrintReport(project, 120);
    EXPECT_EQ(printed.print, kOk);
    EXPECT_EQ(printed.end, kOk);
    const int pages = PdfPageCount(pdf);
    EXPECT_GE(pages, 2) << "120 lines fill more than one page";
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Assets on paper", "Printed item 001", "Printed item 120"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_NE(PdfPageSize(pdf).find("612 x 792"), std::string::npos)
        << "a new project starts on the printer's Letter: " << PdfPageSize(pdf);

    // Three copies, one after the other, on the sheet chosen for the print.
    choices.copies = 3;
    choices.paper = "A5";
    const wxString copies = dir.File("copies.pdf");
    SetOutputFile(copies);
    EXPECT_EQ(PrintReport(project, 2).end, kOk);
    EXPECT_EQ(PdfPageCount(copies), 3);
    const std::string copyText = PdfText(copies, 3, 3);
    EXPECT_NE(copyText.find("Printed item 002"), std::string::npos) << "the third copy is whole";
    EXPECT_NE(PdfPageSize(copies, 3).find("419.528 x 595.276"), std::string::npos) << PdfPageSize(copies, 3);
}

TEST_F(ReportPrinterTest, APrinterThatCannotTakeTheReportIsAnError) {
    wxLogNull quiet; // the messages are read from the job here
    const wxString project = WriteProject("Refused.lst");
    struct Case {
        const char* printer; // "*" stands for the file printer
        bool withFile;
        const char* message;
    } cases[] = {
        {"No Such Printer", true, "There is no printer \"No Such Printer\""},
        {"", true, "No printer is set up"}, // the default printer: none but the file printer
        {"*", false, "has no file to print to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        choices.printer = wxString(c.printer) == "*" ? filePrinter : wxString(c.printer);
        SetOutputFile(c.withFile ? dir.File("refused.pdf") : wxString());
        const Printed printed = PrintReport(project, 3);
        EXPECT_EQ(printed.print, kErrNoPrinter);
        EXPECT_TRUE(printed.lastError.Contains(c.message)) << printed.lastError;
        EXPECT_FALSE(wxFileExists(dir.File("refused.pdf")));
    }

    // A printer that went away before the pages are sent: an error, never a success (the print
    // system would wait for it without end). The pages were to go out with their paper and copies.
    wxPrintData data;
    data.SetPrinterName("Gone Printer");
    data.SetNoCopies(2);
    printing::ReportPrinterDevice device(data, "Gone");
    ASSERT_TRUE(device.BeginPage(297, 210));
    device.DrawText("landscape", {}, {10, 10, 100, 10});
    device.EndPage();
    EXPECT_FALSE(device.Finish());
    EXPECT_TRUE(device.LastError().Contains("\"Gone Printer\"")) << device.LastError();
    EXPECT_EQ(device.PrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(device.PrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(device.PrintData().GetNoCopies(), 2);
}

TEST_F(ReportPrinterTest, ThePaperOfThePrinterSettingsAsTheEngineNamesIt) {
    struct Case {
        wxPaperSize id;
        wxSize customMm;
        const char* name;
    } cases[] = {
        {wxPAPER_A4, {}, "A4"},
        {wxPAPER_LETTER, {}, "Letter"},
        {wxPAPER_LEGAL, {}, "Legal"},
        {wxPAPER_A3, {}, "A3"},
        {wxPAPER_A5, {}, "A5"},
        {wxPAPER_EXECUTIVE, {}, "Executive"},
        {wxPAPER_TABLOID, {}, "Tabloid"},
        {wxPAPER_LEDGER, {}, "Tabloid"},  // the same sheet turned
        {wxPAPER_B5, {}, ""},             // JIS B5, 182 x 257 mm: not the engine's (ISO) B5
        {wxPAPER_ENV_10, {}, ""},         // an envelope
        {wxPAPER_NONE, {210, 297}, "A4"}, // a sheet given by its extents
        {wxPAPER_NONE, {100, 150}, ""},   // a sheet of its own
        {wxPAPER_NONE, {}, ""},           // no paper known
    };
    for (const Case& c : cases) {
        wxPrintData data;
        data.SetPaperId(c.id);
        if (c.customMm.x > 0)
            data.SetPaperSize(c.customMm);
        EXPECT_EQ(printing::ReportPaperName(data), c.name) << int(c.id);
    }
    // Installed, the answer is the engine's default paper of new projects.
    printing::RunPrintData().SetPaperId(wxPAPER_A3);
    EXPECT_EQ(DefaultPaper().name, "A3");
    printing::RunPrintData().SetPaperId(wxPAPER_ENV_10);
    EXPECT_NE(DefaultPaper().name, "") << "a paper the engine does not know falls back to the locale's";
}

} // namespace
