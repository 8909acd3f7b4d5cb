// A print job on the desktop's printer under Xvfb: the printer dialog's choice (its page range
// among them) goes through the window layer's print services to GTK's file printer, and the PDF
// it writes is read back. GTK's print backends are limited to the file printer, so that the
// answers do not depend on the printers of the machine that runs the tests.
#include "domain/printing/jobs/PrinterJob.h"
#include "windows/printing/jobs/DesktopPrinters.h"
#include "windows/printing/jobs/RunPrintData.h"
#include "windows/printing/jobs/WxPrintServices.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/PdfPrintTarget.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/gtk/print.h>

namespace {

using testing_support::PdfPageCount;
using testing_support::PdfText;
using testing_support::SetPdfOutputFile;
using testing_support::TempDir;

// Five pages, each with its number in large print.
class NumberedPagesJob : public printing::CPrinterJob {
public:
    NumberedPagesJob() { m_strTitle = "Numbered pages"; }
    void OnBeginPrinting(pagedevice::PageDevice&, printing::CPrintInfo& info) override { info.maxPage = 5; }
    void OnPrint(pagedevice::PageDevice& device, printing::CPrintInfo& info) override {
        pagedevice::TextStyle style;
        style.font.sizePt = 24;
        device.DrawText(wxString::Format("Numbered page %d", info.curPage), style,
                        {info.rectDraw.left, info.rectDraw.top, info.rectDraw.width, 20});
    }
};

// The page lines the status window is given.
class RecordingStatus : public printing::IPrintStatus {
public:
    explicit RecordingStatus(std::vector<wxString>& lines) : m_lines(lines) {}
    void SetCaption(const wxString&) override {}
    void SetJobLine(const wxString&) override {}
    void SetPageLine(const wxString& text) override { m_lines.push_back(text.BeforeFirst(',')); }
    void SetProgressRange(int) override {}
    void SetProgress(int) override {}
    void SetPercentText(const wxString&) override {}
    bool ContinuePrinting() override { return true; }

private:
    std::vector<wxString>& m_lines;
};

// The toolkit's print services with the printer dialog answered as a user would: the file
// printer writing a PDF, and a page range when one is given. The dialog leaves the range both
// in the dialog data and in GTK's own settings.
class FilePrinterServices : public CWxPrintServices {
public:
    wxString printer, pdf;
    int from = 0, to = 0; // 0: all pages
    std::vector<wxString> pageLines;

    std::unique_ptr<printing::IPrintStatus> CreateStatus(wxWindow*) override {
        return std::make_unique<RecordingStatus>(pageLines);
    }

protected:
    bool RunPrinterDialog(wxPrintDialogData& data, wxWindow*) override {
        wxPrintData& print = data.GetPrintData();
        print.SetPrinterName(printer);
        GtkPrintSettings* settings = SetPdfOutputFile(print, pdf);
        data.SetAllPages(from == 0);
        if (from == 0) {
            gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_ALL);
            return true;
        }
        data.SetFromPage(from);
        data.SetToPage(to);
        gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
        GtkPageRange range{from - 1, to - 1};
        gtk_print_settings_set_page_ranges(settings, &range, 1);
        return true;
    }
};

class PrinterJobPrintTest : public testing::Test {
protected:
    void SetUp() override {
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        saved_ = printing::RunPrintData();
        for (const printing::DesktopPrinter& printer : printing::ListDesktopPrinters())
            if (printer.isVirtual)
                services.printer = printer.name;
        ASSERT_FALSE(services.printer.empty()) << "GTK's file printer";
        previous_ = printing::SetPrintServices(&services);
    }
    void TearDown() override {
        printing::SetPrintServices(previous_);
        printing::RunPrintData() = saved_;
    }

    TempDir dir;
    FilePrinterServices services;

private:
    wxPrintData saved_;
    printing::IPrintServices* previous_ = nullptr;
};

TEST_F(PrinterJobPrintTest, ThePageRangeOfThePrinterDialogPrintsThosePagesOnce) {
    struct Case {
        int from, to;
        std::vector<int> printed;
    } cases[] = {
        {2, 3, {2, 3}},
        {4, 4, {4}},
        {0, 0, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pages " << c.from << "-" << c.to);
        services.from = c.from;
        services.to = c.to;
        services.pdf = dir.File(wxString::Format("pages-%d-%d.pdf", c.from, c.to));
        services.pageLines.clear();
        NumberedPagesJob job;
        job.Print();
        ASSERT_EQ(PdfPageCount(services.pdf), int(c.printed.size()));
        std::vector<wxString> expectedLines;
        for (size_t k = 0; k < c.printed.size(); ++k) {
            const std::string text = PdfText(services.pdf, int(k) + 1, int(k) + 1);
            const std::string expected = "Numbered page " + std::to_string(c.printed[k]);
            EXPECT_NE(text.find(expected), std::string::npos) << "sheet " << k + 1 << ": " << text;
            expectedLines.push_back(wxString::Format("Page %d of %d", int(k) + 1, int(c.printed.size())));
        }
        EXPECT_EQ(services.pageLines, expectedLines);
    }
}

} // namespace

namespace {

// On a printer of the print system, the dialog's range stays with the job: the printer gets all
// of the job's pages, in the dialog data and in the print system's own settings alike.
TEST(PrinterJobPrinterDataTest, ThePrinterIsHandedAllPagesOfTheJob) {
    wxPrintDialogData data;
    data.SetAllPages(false);
    data.SetFromPage(2);
    data.SetToPage(3);
    wxPrintData& print = data.GetPrintData();
    print.ConvertToNative();
    GtkPrintSettings* settings = static_cast<wxGtkPrintNativeData*>(print.GetNativeData())->GetPrintConfig();
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
    GtkPageRange range{1, 2};
    gtk_print_settings_set_page_ranges(settings, &range, 1);

    HandAllPagesToPrinter(data);
    EXPECT_TRUE(data.GetAllPages());
    settings = static_cast<wxGtkPrintNativeData*>(data.GetPrintData().GetNativeData())->GetPrintConfig();
    EXPECT_EQ(gtk_print_settings_get_print_pages(settings), GTK_PRINT_PAGES_ALL);
    gint ranges = 0;
    g_free(gtk_print_settings_get_page_ranges(settings, &ranges));
    EXPECT_EQ(ranges, 0);
}

} // namespace
