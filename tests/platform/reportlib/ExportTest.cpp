// Exports and paper sizes of list prints, read back by readers that share no code with the
// writers: poppler for PDF, wx's picture readers, libxml2 for HTML, the workbook reader.
#include "platform/reportlib/Paper.h"
#include "platform/reportlib/ProjectModel.h"
#include "platform/reportlib/ReportExports.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/EnvScope.h"
#include "tests/support/ExportReaders.h"
#include "tests/support/OoxmlValidator.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

using namespace report_test;
using testing_support::TempDir;

// A one-table project: a title, a header line and a data line of description, value and a
// picture; 80 rows take two pages.
void BuildInventory(Dom& dom, const wxString& picture = {}) {
    // Lengths here are thousandths of a millimetre, so the 60000 of the first column is 60 mm. The
    // single quotes inside the C++ string make the title a text of the formula language; without
    // them Inventory would be read as a name.
    dom.TextObject("'Inventory'", 10000, 5000, 100000, 10000);
    // Dom hands back a number for each object it adds, and the next level down needs it: the table
    // first, then its lines, then their cells.
    const int table = dom.Table("Asset");
    const int header = dom.Line(table, "Header");
    const int caption = dom.Cell(header, "'Description'", 60000);
    dom.Set(caption, "Filling.Style", "1");
    // Two tests look for this colour again: as #ccccff in the HTML styles (204 is hex CC, 255 is
    // FF) and as red 204 and blue 255 in the page pictures.
    dom.Set(caption, "Filling.Color", "RGB(204,204,255)");
    dom.Set(caption, "Font.Bold", "True");
    dom.Cell(header, "'Value'", 30000);
    const int data = dom.Line(table, "Data");
    dom.Cell(data, "Asset.Description", 60000);
    dom.Cell(data, "Asset.Value", 30000);
    // Without a picture the table has two columns, with one it has three; the HTML test counts on
    // three cells in a data line.
    if (!picture.empty()) {
        const int cell = dom.Cell(data, "Asset.Image1", 20000, "Drawing");
        dom.Set(cell, "Height", "3000");
    }
}

// Row i carries the value i * 10, so row 80 reads 800. The description holds <, >, & and double
// quotes, which a writer of HTML or workbook XML must escape for the text to come back unchanged.
// The picture field is filled even when it is empty, so each row gives a value for all three names
// of the job.
std::vector<Row> InventoryRows(int count, const wxString& picture = {}) {
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"Asset.Description", wxString::Format("Chair <%d> & \"desk\"", i)},
                        {"Asset.Value", wxString::Format("%d", i * 10)},
                        {"Asset.Image1", picture}});
    return rows;
}

// Prints the inventory to the target; the export's file name (Export.File) is given.
void PrintInventory(const TempDir& dir, const wxString& target, const wxString& output, int rows = 80,
                    const wxString& picture = {}) {
    // The names listed here are the ones the rows supply later; a cell formula such as Asset.Value
    // needs its name in this list.
    ProjectJob p(dir, "Inventory.lst", {"Asset.Description", "Asset.Value", "Asset.Image1"});
    BuildInventory(p.dom, picture);
    p.Start(target, output);
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's checks
    // still run and may fail as well.
    ASSERT_EQ(Print(p.job), kOk);
    ASSERT_EQ(PrintTableRows(p.job, InventoryRows(rows, picture)), kOk);
    // The callers read the output after this call, when the print is finished.
    ASSERT_EQ(EndPrint(p.job, 0), kOk);
}

// Pins the default paper to A4 for the tests that rely on where a new project starts, so that the
// machine's locale has no say in the extents they compare.
class PaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaultPaperProvider([] { return wxString("A4"); });
    }
    // The provider outlives the test object, so it is taken out again; with nullptr the choice
    // goes back to the locale.
    void TearDown() override { SetDefaultPaperProvider(nullptr); }
};

// Sets a sheet by name, checks the extents the project derives from it, then prints three rows and
// compares the page size that is read back from the PDF.
TEST_F(PaperTest, NamedSheetsSetTheExtentsAndThePdfPageSize) {
    struct Case {
        const char* format;
        bool landscape;
        const char* horizontal;
        const char* vertical;
        // Page size in points of 1/72 inch: A4's 210 mm / 25.4 * 72 gives 595.276, and Letter's
        // 215.9 mm gives 612.
        const char* pdfSize;
    };
    // The lower-case "legal" shows that sheet names match whatever their case. The last case
    // expects Letter's two extents swapped by the landscape orientation.
    const Case cases[] = {
        {"A4", false, "210000", "297000", "595.276 x 841.89 pts (A4)"},
        {"Letter", false, "215900", "279400", "612 x 792 pts (letter)"},
        {"legal", false, "215900", "355600", "612 x 1008 pts"},
        {"Letter", true, "279400", "215900", "792 x 612 pts (letter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%s%s", c.format, c.landscape ? " landscape" : "").utf8_string());
        TempDir dir;
        ProjectJob p(dir, "Paper.lst", {"Asset.Description", "Asset.Value", "Asset.Image1"});
        const int region = p.dom.Item(p.dom.Member(p.dom.Root(), "Regions"), 0);
        if (c.landscape)
            p.dom.Set(region, "Paper.Orientation", "2");
        // The orientation is already in place when the sheet is named, and naming the sheet must
        // not lose it: Letter then measures 279400 by 215900, not the other way round.
        p.dom.Set(region, "Paper.Format", c.format);
        EXPECT_EQ(p.dom.Get(region, "Paper.Extent.Horizontal"), c.horizontal);
        EXPECT_EQ(p.dom.Get(region, "Paper.Extent.Vertical"), c.vertical);
        // The printable area keeps its margins on the new sheet.
        EXPECT_EQ(p.dom.Get(region, "Paper.PrintableArea.Offset.Horizontal"), "5000");
        // The 5 mm margins at the top and the bottom take 10000 from the height: portrait Letter,
        // 279400 high, leaves 269400 to print on.
        long printable = 0, extent = 0;
        p.dom.Get(region, "Paper.PrintableArea.Extent.Vertical").ToLong(&printable);
        p.dom.Get(region, "Paper.Extent.Vertical").ToLong(&extent);
        EXPECT_EQ(printable, extent - 10000);
        BuildInventory(p.dom);
        const wxString pdf = dir.File("paper.pdf");
        p.Start("PDF", pdf);
        Print(p.job);
        ASSERT_EQ(PrintTableRows(p.job, InventoryRows(3)), kOk);
        ASSERT_EQ(EndPrint(p.job, 0), kOk);
        EXPECT_EQ(testing_support::PdfPageSize(pdf), c.pdfSize);
    }
}

// A refused name has to leave both the format and the extents alone, or the project would name one
// sheet and measure as another.
TEST_F(PaperTest, AnUnknownSheetIsRefusedAndChangesNothing) {
    TempDir dir;
    ProjectJob p(dir, "Paper.lst", {});
    const int region = p.dom.Item(p.dom.Member(p.dom.Root(), "Regions"), 0);
    EXPECT_EQ(ObjectSetProperty(region, "Paper.Format", "Napkin"), kErrBadParameter);
    EXPECT_EQ(p.dom.Get(region, "Paper.Format"), "A4");
    EXPECT_EQ(p.dom.Get(region, "Paper.Extent.Vertical"), "297000");
}

TEST_F(PaperTest, NewProjectsStartOnTheDefaultPaper) {
    // Replaces the A4 provider of SetUp. The new project must take its height from this one:
    // 355600, the 14 inches of Legal.
    SetDefaultPaperProvider([] { return wxString("Legal"); });
    EXPECT_EQ(DefaultPaper().name, "Legal");
    Project legal = NewProject(ProjectType::List);
    EXPECT_EQ(legal.root->Member("Regions")->items[0]->Property("Paper.Extent.Vertical"), "355600");
    // Without a provider the user's paper locale decides.
    SetDefaultPaperProvider(nullptr);
    {
        // LC_ALL outranks the single locale variables, so a paper setting of the machine cannot
        // disturb the result. The block ends the scope before the next locale is tried.
        testing_support::EnvScope env("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(DefaultPaper().name, "Letter");
    }
    {
        // The second locale must give another sheet within the same process, so an answer
        // remembered from the first call would fail here.
        testing_support::EnvScope env("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(DefaultPaper().name, "A4");
    }
}

// The print-options dialog's choices: the printer's sheet.
class PaperChoosingUi : public IReportUi {
public:
    explicit PaperChoosingUi(const wxString& paper) : paper_(paper) {}
    // Stands in for a user who picks a sheet and confirms: the choice goes back through choices,
    // and kOk lets the print go on.
    int PrintOptionsDialog(int, void*, const wxString&, PrintChoices& choices) override {
        choices.paper = paper_;
        return kOk;
    }
    int ShowPreview(int, const wxString&, const PreviewPages&, void*) override { return kOk; }
    int RunDesigner(int, void*, const wxString&, int, const wxString&) override { return kOk; }
    // Answers as if the user had cancelled, which leaves the file name unset.
    int SelectProjectFile(int, void*, const wxString&, int, wxString&) override { return kErrUserAbort; }

private:
    wxString paper_;
};

// The project is A4 landscape, 297 by 210 mm, and the dialog picks Letter. The pages must take
// Letter's size but keep the project's orientation, hence 279.4 wide and 215.9 high.
TEST_F(PaperTest, ThePrintersSheetReplacesTheProjectsAndKeepsLinesOnThePage) {
    PaperChoosingUi ui("Letter");
    SetReportUi(&ui);
    TempDir dir;
    ProjectJob p(dir, "Paper.lst", {"Asset.Description", "Asset.Value", "Asset.Image1"});
    const int region = p.dom.Item(p.dom.Member(p.dom.Root(), "Regions"), 0);
    p.dom.Set(region, "Paper.Orientation", "2"); // an A4 landscape project
    BuildInventory(p.dom);
    // The preview target needs no output file; its pages are kept as recorded drawing operations,
    // with positions in millimetres that can be compared directly.
    p.Start("PRV");
    Print(p.job);
    ASSERT_EQ(PrintTableRows(p.job, InventoryRows(60)), kOk);
    const std::vector<pagedevice::RecordedPage> pages = p.PreviewPages();
    // The ui is a local of this test, so its registration ends here, before the checks on the
    // copied pages.
    SetReportUi(nullptr);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NEAR(pages[0].widthMm, 279.4, 1e-6);
    EXPECT_NEAR(pages[0].heightMm, 215.9, 1e-6);
    // The A4 container is cut at the Letter sheet's printable area.
    for (const auto& page : pages) {
        for (const auto& op : page.ops) {
            if (op.kind == pagedevice::RecordedOp::Text) {
                // 210.9 mm down is the lower edge of the printable area, the sheet's height less
                // its 5 mm margin. Each text must begin at or above it.
                EXPECT_LE(op.box.top, 215.9 - 5.0) << op.text;
            }
        }
    }
}

// Prints the two-page inventory to each picture format and loads the files again. One-page formats
// must give a file per page, the multi-page TIFF one file with two images.
TEST(ReportExport, PicturesOfEveryPage) {
    // wx can load a format only after its handler is registered, and AddHandler takes ownership of
    // the handler, so nothing is deleted here.
    wxImage::AddHandler(new wxTIFFHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
        wxImage::AddHandler(new wxBMPHandler);
    struct Case {
        const char* target;
        const char* file;
        const char* second; // the file of page 2, empty when page 2 is in the same file
        wxBitmapType type;
    };
    // The files of later pages get a number before the extension: page 2 of pages.jpg is
    // pages-2.jpg.
    const Case cases[] = {
        {"PICTURE_JPEG", "pages.jpg", "pages-2.jpg", wxBITMAP_TYPE_JPEG},
        {"PICTURE_BMP", "pages.bmp", "pages-2.bmp", wxBITMAP_TYPE_BMP},
        {"PICTURE_TIFF", "pages.tif", "pages-2.tif", wxBITMAP_TYPE_TIFF},
        {"PICTURE_MULTITIFF", "pages.tif", "", wxBITMAP_TYPE_TIFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        TempDir dir;
        PrintInventory(dir, c.target, dir.File(c.file));
        // Silences wx's messages while the pictures are loaded. It is declared after the print, so
        // errors logged by the print itself still show.
        wxLogNull quiet;
        std::vector<wxImage> pages;
        // Tests the first character: an empty name means that page 2 is looked for inside the
        // first file.
        if (*c.second) {
            for (const char* file : {c.file, c.second})
                pages.emplace_back(dir.File(file), c.type);
            // The 80 rows fill two pages, so a third file would mean that an extra page was
            // written.
            EXPECT_FALSE(wxFileName::FileExists(dir.File("pages-3." + wxString(c.file).AfterLast('.'))));
        } else {
            // Stops here if the count is wrong, since the loop below loads the images at index 0
            // and 1.
            ASSERT_EQ(wxImage::GetImageCount(dir.File(c.file), c.type), 2);
            for (int index = 0; index < 2; ++index)
                pages.emplace_back(dir.File(c.file), c.type, index);
        }
        // Raw pixels of one page take 1240 * 1754 * 3 = 6,524,880 bytes; the limit is a quarter of
        // that, 1,631,220. For the multi-page file both pages together must stay below it.
        if (c.type == wxBITMAP_TYPE_TIFF) {
            // Compressed: the mostly white pages take far less than their raw pixels.
            EXPECT_LT(wxFileName::GetSize(dir.File(c.file)).ToULong(), 1240u * 1754u * 3u / 4u);
        }
        // 210 mm / 25.4 * 150 is 1240.16 and 297 mm gives 1753.94, so the expected size is the
        // nearest whole pixel.
        for (const wxImage& page : pages) {
            ASSERT_TRUE(page.IsOk());
            // A4 at 150 pixels an inch.
            EXPECT_EQ(page.GetWidth(), 1240);
            EXPECT_EQ(page.GetHeight(), 1754);
        }
        // The header's background is on the page (right of its caption).
        const wxImage& first = pages[0];
        // A point 65 mm from the left and 22 mm from the top, at 150 pixels an inch: x is 383 and
        // y is 129 once the fractions are cut.
        const int x = int(65 / 25.4 * 150), y = int(22 / 25.4 * 150);
        // JPEG is lossy and may shift a colour slightly, so a difference of up to 12 is allowed.
        EXPECT_NEAR(first.GetRed(x, y), 204, 12);
        EXPECT_NEAR(first.GetBlue(x, y), 255, 12);
    }
}

// The HTML document as an XML tree; the tests query it with XPath.
class XmlDocument {
public:
    // libxml2 returns no tree for a document that is not well-formed, and then the XPath context
    // stays null too; call Ok() before any query. NONET keeps the parser off the network, and
    // NOERROR keeps its messages out of the test output.
    explicit XmlDocument(const wxString& path) {
        doc_ = xmlReadFile(path.utf8_string().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
        if (doc_) {
            context_ = xmlXPathNewContext(doc_);
            // XPath 1.0 has no default namespace: a plain //table would match nothing in an XHTML
            // document, so the queries write h:table.
            xmlXPathRegisterNs(context_, BAD_CAST "h", BAD_CAST "http://www.w3.org/1999/xhtml");
        }
    }
    // The context refers to the document, so it is freed first.
    ~XmlDocument() {
        if (context_)
            xmlXPathFreeContext(context_);
        if (doc_)
            xmlFreeDoc(doc_);
    }
    bool Ok() const { return doc_ != nullptr; }
    // Returns the text content of each matching node, in document order, with entities already
    // decoded. It works for attributes as well, as with //h:img/@src, and a query without a match
    // gives an empty list.
    std::vector<wxString> Texts(const char* xpath) const {
        std::vector<wxString> texts;
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST xpath, context_);
        if (result && result->nodesetval)
            for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
                xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
                texts.push_back(wxString::FromUTF8(reinterpret_cast<const char*>(text)));
                // libxml2 allocates the text for the caller; it has been copied into the wxString
                // by now.
                xmlFree(text);
            }
        xmlXPathFreeObject(result);
        return texts;
    }

private:
    xmlDocPtr doc_ = nullptr;
    xmlXPathContextPtr context_ = nullptr;
};

TEST(ReportExport, HtmlKeepsTextsTablesAndPictures) {
    TempDir dir;
    // A picture for the rows (a small PNG written by wx).
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The blank in the name is deliberate: the copied file keeps it on disk, while the link in the
    // document must write it as %20.
    const wxString picture = dir.File("chair picture.png");
    // The pixels do not matter; the export just needs a real picture file to copy and link.
    ASSERT_TRUE(wxImage(8, 8).SaveFile(picture, wxBITMAP_TYPE_PNG));
    const wxString html = dir.File("inventory.htm");
    PrintInventory(dir, "HTML", html, 80, picture);
    XmlDocument doc(html);
    ASSERT_TRUE(doc.Ok()) << "the document is well-formed";
    EXPECT_EQ(doc.Texts("//h:div[@class='page']").size(), 2u);
    EXPECT_EQ(doc.Texts("//h:div[@class='page'][1]/h:div")[0], "Inventory");
    // One table row a line: the header on each page, then the data lines.
    const std::vector<wxString> headers = doc.Texts("//h:table[h:tr/h:td='Description']");
    // Each printed line is a table of its own, so two tables with this caption mean one header on
    // each of the two pages.
    EXPECT_EQ(headers.size(), 2u);
    // The parentheses make [2] count through the whole document instead of within each parent. The
    // first row table is the header, the second the first data line.
    const std::vector<wxString> first = doc.Texts("(//h:table[@class='row'])[2]/h:tr/h:td");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], "Chair <1> & \"desk\"") << "texts stay texts, never markup";
    EXPECT_EQ(first[1], "10");
    // The last row must appear exactly once, neither lost nor repeated over the page break.
    EXPECT_EQ(doc.Texts("//h:td[.='Chair <80> & \"desk\"']").size(), 1u);
    // The header's background and the pictures, copied beside the document.
    EXPECT_EQ(doc.Texts("//h:td[contains(@style,'background:#ccccff')]").size(), 2u);
    const std::vector<wxString> sources = doc.Texts("//h:img/@src");
    ASSERT_EQ(sources.size(), 80u);
    EXPECT_EQ(sources[0], sources[79]) << "a picture is copied once";
    EXPECT_TRUE(sources[0].StartsWith("inventory_files/")) << sources[0];
    EXPECT_TRUE(wxFileName::FileExists(dir.File("inventory_files/1-chair picture.png")));
    EXPECT_TRUE(sources[0].EndsWith("chair%20picture.png")) << sources[0];
}

TEST(ReportExport, XlsIsWrittenAsAWorkbookOfTheTableLines) {
    TempDir dir;
    // The target is asked for an .xls name, but the file is written beside it as .xlsx, so the old
    // name must not exist afterwards.
    PrintInventory(dir, "XLS", dir.File("inventory.xls"), 80);
    EXPECT_FALSE(wxFileName::FileExists(dir.File("inventory.xls")));
    const auto sheets = testing_support::ReadXlsx(dir.File("inventory.xlsx"));
    ASSERT_EQ(sheets.size(), 1u);
    const auto& sheet = sheets[0];
    // The header repeated on the second page is one row; no title or page objects.
    EXPECT_EQ(sheet.RowCount(), 81);
    // Cells are addressed by row and column from 0, so row 0 is the header and row n holds data
    // line n.
    EXPECT_EQ(sheet.At(0, 0), "Description");
    EXPECT_EQ(sheet.At(0, 1), "Value");
    EXPECT_EQ(sheet.At(1, 0), "Chair <1> & \"desk\"");
    // Row 80 is the last data line: 80 * 10.
    EXPECT_EQ(sheet.At(80, 1), "800") << "numbers are kept as numbers";
    // The extension is replaced whatever its case, and a name that already ends in .xlsx stays as
    // it is.
    EXPECT_EQ(WorkbookFileName("/a/b.XLS"), "/a/b.xlsx");
    EXPECT_EQ(WorkbookFileName("/a/b.xlsx"), "/a/b.xlsx");
    // The schema check counts only when it returns a result; an empty text in it means no
    // complaints.
    if (const auto complaints = testing_support::OoxmlValidation(dir.File("inventory.xlsx")))
        EXPECT_EQ(*complaints, "") << "the workbook keeps to the Office Open XML schemas";
}

// The target is not turned down until Print, and the message must name both the refused format and
// formats to use instead.
TEST(ReportExport, EmfIsRefusedWithTheFormatsThatAreWritten) {
    TempDir dir;
    ProjectJob p(dir, "Inventory.lst", {"Asset.Description", "Asset.Value", "Asset.Image1"});
    BuildInventory(p.dom);
    p.Start("PICTURE_EMF", dir.File("inventory.emf"));
    wxLogNull quiet;
    EXPECT_EQ(Print(p.job), kErrPrintWrite);
    std::vector<wchar_t> text(1024);
    // The buffer's size is given in characters, not bytes. A result above 0 means that there is a
    // text to read.
    ASSERT_GT(GetLastErrorText(p.job, text.data(), int(text.size())), 0);
    const wxString message(text.data());
    EXPECT_TRUE(message.Contains("PICTURE_EMF")) << message;
    EXPECT_TRUE(message.Contains("PDF") && message.Contains("HTML") && message.Contains("TIFF")) << message;
    EXPECT_FALSE(wxFileName::FileExists(dir.File("inventory.emf")));
    // The job is ended after the failed print too; its result is not part of this test.
    EndPrint(p.job, 0);
}

} // namespace

namespace {

using namespace report_test;
using testing_support::TempDir;

// The errors logged while it lives.
class ErrorLog : public wxLog {
public:
    // Becomes wx's active log target and remembers the one before, which the destructor puts back.
    // Two of these must therefore end in the reverse order of their making.
    ErrorLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~ErrorLog() override { wxLog::SetActiveTarget(previous_); }
    std::vector<wxString> errors;

protected:
    // Keeps errors alone, in the order they are logged. Warnings and messages are dropped, and
    // nothing is passed on to the previous target.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
        if (level == wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* previous_;
};

// The buffer starts filled with zeros, so a job without an error text reads as an empty string if
// the call writes nothing.
wxString LastErrorText(int job) {
    std::vector<wchar_t> text(1024);
    GetLastErrorText(job, text.data(), int(text.size()));
    return wxString(text.data());
}

// A file that cannot be written fails the print: the reason is logged once, kept for the job,
// and end-print answers the error, whichever call of the loop the device fails on.
TEST(ReportExport, AnOutputThatCannotBeWrittenFailsEndPrintWithItsReason) {
    const char* const targets[] = {"PDF", "PICTURE_PNG", "PICTURE_MULTITIFF", "HTML", "XLS"};
    for (const char* target : targets) {
        SCOPED_TRACE(target);
        TempDir dir;
        // The folder does not exist, so creating the file fails whatever rights the user running
        // the tests has.
        const wxString output = dir.File("no-such-folder/inventory.out");
        ProjectJob p(dir, "Inventory.lst", {"Asset.Description", "Asset.Value", "Asset.Image1"});
        BuildInventory(p.dom);
        p.Start(target, output);
        // Made after Start, so the count below covers the calls from Print on.
        ErrorLog log;
        Print(p.job);
        PrintTableRows(p.job, InventoryRows(80)); // the loops of the program go on after a failure
        EXPECT_EQ(EndPrint(p.job, 0), kErrPrintWrite);
        // The 80 rows would fill two pages, so a reason logged for each page would show up here as
        // two errors.
        ASSERT_EQ(log.errors.size(), 1u) << "once per job, not once per page";
        const wxString reason = LastErrorText(p.job);
        EXPECT_EQ(log.errors[0], reason);
        EXPECT_TRUE(reason.Contains("no-such-folder")) << reason;
    }
}

TEST(ReportExport, ThePrintersReasonIsKeptWhenNoPrinterDeviceIsMade) {
    TempDir dir;
    ProjectJob p(dir, "Printer.lst", {"Asset.Description"});
    p.dom.Table("Asset");
    p.Start("PRN");
    ErrorLog log;
    // A factory reports failure by returning no device and putting the reason into error; that
    // text, not a general one, must reach the log and the job.
    SetPrinterDeviceFactory([](const PrinterRequest&, wxString& error) {
        error = "The printer Office is offline";
        return std::unique_ptr<pagedevice::PageDevice>();
    });
    EXPECT_EQ(Print(p.job), kErrNoPrinter);
    // The second try fails again with the same code, yet the log below holds the reason once.
    EXPECT_EQ(Print(p.job), kErrNoPrinter);
    SetPrinterDeviceFactory(nullptr);
    EXPECT_EQ(LastErrorText(p.job), "The printer Office is offline");
    EXPECT_EQ(log.errors, (std::vector<wxString>{"The printer Office is offline"}));
    EndPrint(p.job, 0);
}

// End-print after a print that never began a page (the print options were cancelled) makes no
// device: no printer job, and the export file of an earlier print on the job stays as it was.
TEST(ReportExport, EndPrintWithoutAPageWritesNothing) {
    TempDir dir;
    const wxString pdf = dir.File("inventory.pdf");
    ProjectJob p(dir, "Inventory.lst", {"Asset.Description", "Asset.Value", "Asset.Image1"});
    BuildInventory(p.dom);
    p.Start("PDF", pdf);
    // A complete print first, so that there is a two-page file which the next print on the same
    // job could damage.
    ASSERT_EQ(Print(p.job), kOk);
    ASSERT_EQ(PrintTableRows(p.job, InventoryRows(80)), kOk);
    ASSERT_EQ(EndPrint(p.job, 0), kOk);
    ASSERT_EQ(testing_support::PdfPageCount(pdf), 2);

    // Started and ended with no Print between, so no page begins. If EndPrint made a device all
    // the same, it could open the earlier file again and replace its two pages.
    ASSERT_EQ(StartPrint(p.job, 2, p.path, 0x800, 0, nullptr, "All Assets"), kOk);
    EXPECT_EQ(EndPrint(p.job, 0), kOk);
    EXPECT_EQ(testing_support::PdfPageCount(pdf), 2) << "the earlier export is kept";

    int printers = 0;
    // Counts the devices asked for. The recording device lets the print go on without a printer,
    // so a wrongly made device would show in the count and not as an error.
    SetPrinterDeviceFactory([&](const PrinterRequest&, wxString&) {
        ++printers;
        return std::unique_ptr<pagedevice::PageDevice>(std::make_unique<pagedevice::RecordingPageDevice>());
    });
    ASSERT_EQ(SetPrintOptionString(p.job, print_option_string::kTarget, "PRN"), kOk);
    ASSERT_EQ(StartPrint(p.job, 2, p.path, 0x800, 0, nullptr, "All Assets"), kOk);
    EXPECT_EQ(EndPrint(p.job, 0), kOk);
    // The factory refers to the local counter, so it is removed before the test ends.
    SetPrinterDeviceFactory(nullptr);
    EXPECT_EQ(printers, 0) << "no blank job goes to the printer";
}

} // namespace
