// Label and card projects: labels placed on sheets from a first position, barcodes that a reader
// reads back from the printed file, placeholders for codes a symbology cannot take, HTML text
// objects and pictures.
#include "platform/reportlib/LabelLayout.h"
#include "platform/reportlib/Barcode.h"
#include "platform/reportlib/HtmlText.h"
#include "platform/reportlib/ReportLib.h"
#include "tests/support/PdfTools.h"
#include "tests/support/TempDir.h"
#include "tests/support/reports/ProjectBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

using namespace reportlib;
using namespace report_test;
using pagedevice::RecordedOp;
using pagedevice::RecordedPage;
using testing_support::PdfPageBarcodes;
using testing_support::PdfPageCount;
using testing_support::TempDir;

// Project sizes are whole thousandths of a millimetre, so 60 mm becomes "60000". Adding 0.5 before
// the cast rounds to the nearest unit, which holds for sizes of zero or more because the cast cuts
// toward zero.
wxString Units(double mm) {
    return wxString::Format("%ld", long(mm * 1000 + 0.5));
}

// A label project of columns x rows labels of the size, 10 mm margins and 5 mm gaps.
void SetSheet(Dom& dom, int columns, int rows, double width, double height) {
    // Slots repeat at the label size plus the gap. Three columns of 60 mm end at 10 + 3 * 60 + 2 *
    // 5 = 200 mm, and ten rows of 20 mm at 10 + 10 * 20 + 9 * 5 = 255 mm.
    const int root = dom.Root();
    dom.Set(root, "Label.Columns", wxString::Format("%d", columns));
    dom.Set(root, "Label.Rows", wxString::Format("%d", rows));
    dom.Set(root, "Label.Width", Units(width));
    dom.Set(root, "Label.Height", Units(height));
    dom.Set(root, "Label.Margin.Left", "10000");
    dom.Set(root, "Label.Margin.Top", "10000");
    dom.Set(root, "Label.Gap.Horizontal", "5000");
    dom.Set(root, "Label.Gap.Vertical", "5000");
}

int AddObject(Dom& dom, const wxString& type, const wxString& contents, double left, double top, double width,
              double height) {
    // The position is measured from the corner of the label, not of the sheet, so one object is
    // repeated at the same place on every label. The handle is returned so that a test can set
    // further properties.
    const int object = dom.Append(dom.Member(dom.Root(), "Objects"), type);
    dom.Set(object, "Position.Left", Units(left));
    dom.Set(object, "Position.Top", Units(top));
    dom.Set(object, "Position.Width", Units(width));
    dom.Set(object, "Position.Height", Units(height));
    dom.Set(object, "Contents", contents);
    return object;
}

struct SheetCase {
    // Start rows and columns count from 1, and 0 for both means that the start position is not set
    // at all. Row 2, column 3 on three columns is slot (2 - 1) * 3 + (3 - 1) = 5.
    int labels, columns, rows, startRow, startColumn;
    // An early slot left empty costs room on the first sheet only: from slot 5 a sheet of 30 takes
    // 25 labels, and the other 6 of 31 go on the next one.
    std::vector<int> labelsPerPage;
    int firstSlot; // where label 1 goes on the first sheet, from 0
    const char* quirk;
};

// Every label holds exactly one text, so the number of texts on a page is the number of labels. A
// start position outside the sheet falls back to the first slot as a whole, so row 11 with column
// 1 does not end up in the last row.
TEST(LabelLayout, SheetsFillFromTheStartPosition) {
    const SheetCase cases[] = {
        {31, 3, 10, 0, 0, {30, 1}, 0, "31 labels on a 3x10 sheet give 2 pages"},
        {30, 3, 10, 0, 0, {30}, 0, "a full sheet is one page"},
        {0, 3, 10, 0, 0, {}, 0, "no labels, no page"},
        {31, 3, 10, 2, 3, {25, 6}, 5, "starting at row 2, column 3 leaves five slots empty"},
        {2, 3, 10, 10, 3, {1, 1}, 29, "starting in the last slot: the second label opens a new sheet"},
        {4, 3, 10, 11, 1, {4}, 0, "a row outside the sheet starts at the first slot"},
        {4, 3, 10, 1, 4, {4}, 0, "a column outside the sheet starts at the first slot"},
        {5, 1, 1, 1, 1, {1, 1, 1, 1, 1}, 0, "one label per sheet"},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.quirk);
        TempDir dir;
        ProjectJob p(dir, "Sheet.lbl", {}, 1);
        SetSheet(p.dom, c.columns, c.rows, 60, 20);
        p.dom.TextObject("Label.No", 1000, 1000, 50000, 8000);
        // The field has to exist when the print starts, or the project's reference to it would be
        // an expression error. Its value is replaced before each label.
        DefineField(p.job, "Label.No", "");
        p.Start("PRV");
        // The position is set after the start of the print and before the first Print, since the
        // first label fixes it.
        if (c.startRow || c.startColumn) {
            SetPrintOption(p.job, print_option::kFirstLabelRow, c.startRow);
            SetPrintOption(p.job, print_option::kFirstLabelColumn, c.startColumn);
        }
        for (int i = 1; i <= c.labels; ++i) {
            DefineField(p.job, "Label.No", wxString::Format("%d", i));
            ASSERT_EQ(Print(p.job), kOk);
        }
        const std::vector<RecordedPage> pages = p.PreviewPages();
        std::vector<int> perPage;
        for (const RecordedPage& page : pages)
            perPage.push_back(int(page.Texts().size()));
        EXPECT_EQ(perPage, c.labelsPerPage);
        // With no labels there is no page, so pages[0] below would be out of range.
        if (c.labels == 0)
            continue;
        const RecordedOp* first = pages[0].FindText("1");
        ASSERT_TRUE(first);
        // The margin is 10 mm, the step is 60 + 5 across and 20 + 5 down, and the text sits 1 mm
        // inside its label. Slot 5 on three columns is column 2, row 1 counted from 0, so the text
        // starts at 10 + 130 + 1 = 141 mm and 10 + 25 + 1 = 36 mm.
        const double left = 10 + (c.firstSlot % c.columns) * 65 + 1;
        const double top = 10 + (c.firstSlot / c.columns) * 25 + 1;
        EXPECT_NEAR(first->box.left, left, 1e-6);
        EXPECT_NEAR(first->box.top, top, 1e-6);
    }
}

// A sheet whose counts or sizes no page can hold is refused when the print starts, before a label
// is laid out: 2^32 columns once came to no column at all and 65536 x 65536 labels to no slot, and
// the first label divided by zero. The bounds are those of the largest sheet, 5080 mm a side.
TEST(LabelLayout, SheetsNoPageCanHoldAreRefusedWhenThePrintStarts) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> label; // over the 3 x 10 sheet of 60 x 20 mm
        std::vector<std::pair<const char*, const char*>> paper;
        int started;
        const char* quirk;
    };
    // The rows separate the limits. 5081 columns with no width and no gap take no room, so the
    // count alone is refused. 100 columns are a fair count, but they need 10 + 100 * 60 + 99 * 5 =
    // 6505 mm. The paper of 5080001 units is a single unit above 5080 mm.
    const Case cases[] = {
        {{{"Label.Columns", "4294967296"}}, {}, kErrBadParameter, "2^32 columns"},
        {{{"Label.Columns", "65536"}, {"Label.Rows", "65536"}}, {}, kErrBadParameter, "65536 x 65536 labels"},
        {{{"Label.Rows", "1e30"}}, {}, kErrBadParameter, "a count beyond every whole number"},
        {{{"Label.Columns", "5081"}, {"Label.Width", "0"}, {"Label.Gap.Horizontal", "0"}},
         {},
         kErrBadParameter,
         "more columns than the largest sheet has millimetres"},
        {{{"Label.Height", "9e18"}}, {}, kErrBadParameter, "a label higher than any sheet"},
        {{{"Label.Gap.Horizontal", "-9000000000"}}, {}, kErrBadParameter, "a gap beyond any sheet"},
        {{{"Label.Columns", "100"}}, {}, kErrBadParameter, "100 labels of 60 mm side by side"},
        {{}, {{"Paper.Extent.Vertical", "5080001"}}, kErrBadParameter, "paper longer than the largest sheet"},
        {{}, {{"Paper.Extent.Horizontal", "1e300"}}, kErrBadParameter, "paper beyond every whole number"},
        {{{"Label.Columns", "5080"}, {"Label.Rows", "5080"}, {"Label.Width", "1000"}, {"Label.Height", "1000"},
          {"Label.Gap.Horizontal", "0"}, {"Label.Gap.Vertical", "0"}, {"Label.Margin.Left", "0"},
          {"Label.Margin.Top", "0"}},
         {{"Paper.Extent.Horizontal", "5080000"}, {"Paper.Extent.Vertical", "5080000"}},
         kOk,
         "the largest sheet filled with 1 mm labels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quirk);
        TempDir dir;
        ProjectJob p(dir, "Huge.lbl", {}, 1);
        SetSheet(p.dom, 3, 10, 60, 20);
        // These come after SetSheet so that they replace its values; what a row does not name
        // keeps the 3 x 10 sheet.
        for (const auto& [name, value] : c.label)
            p.dom.Set(p.dom.Root(), name, value);
        const int region = p.dom.Item(p.dom.Member(p.dom.Root(), "Regions"), 0);
        for (const auto& [name, value] : c.paper)
            p.dom.Set(region, name, value);
        p.dom.TextObject("Label.No", 0, 0, 1000, 1000);
        DefineField(p.job, "Label.No", "");
        // The print is started by hand here because every row but the last expects StartPrint to
        // fail. The project must be saved and closed first, as StartPrint reads it from its path.
        ASSERT_EQ(ProjectSave(p.job, nullptr), kOk);
        ASSERT_EQ(ProjectClose(p.job), kOk);
        ASSERT_EQ(SetPrintOptionString(p.job, print_option_string::kTarget, "PRV"), kOk);
        ASSERT_EQ(StartPrint(p.job, 1, p.path, 0x800, 0, nullptr, "Labels"), c.started);
        if (c.started != kOk)
            continue;
        ASSERT_EQ(PrintOptionsDialog(p.job, nullptr, "Select printing options"), kOk);
        // The last slot of the sheet is the 25 806 400th: a label placed there lands 1 mm from the
        // sheet's corner.
        SetPrintOption(p.job, print_option::kFirstLabelRow, 5080);
        // Row and column 5080 are the last of each, so the corner lies 5079 steps of 1 mm from the
        // edge, with neither margin nor gap to add.
        SetPrintOption(p.job, print_option::kFirstLabelColumn, 5080);
        DefineField(p.job, "Label.No", "last");
        ASSERT_EQ(Print(p.job), kOk);
        const std::vector<RecordedPage> pages = p.PreviewPages();
        ASSERT_EQ(pages.size(), 1u);
        const RecordedOp* last = pages[0].FindText("last");
        ASSERT_TRUE(last);
        EXPECT_NEAR(last->box.left, 5079, 1e-6);
        EXPECT_NEAR(last->box.top, 5079, 1e-6);
    }
}

// The placer is driven directly, without a print. Row 2, column 1 of the 2 x 2 sheet is its third
// slot, at 10 mm from the top. The second SetStart comes too late and is ignored, so the next
// label takes the last slot and the one after it opens page 2.
TEST(LabelLayout, TheStartPositionIsTakenOnlyBeforeTheFirstLabel) {
    LabelSheet sheet;
    sheet.columns = 2;
    sheet.rows = 2;
    sheet.labelWidth = 10;
    sheet.labelHeight = 10;
    LabelPlacer placer(sheet);
    placer.SetStart(2, 1);
    EXPECT_EQ(placer.Next().box.top, 10);
    placer.SetStart(1, 1);
    const LabelPlacer::Place second = placer.Next();
    EXPECT_FALSE(second.newPage);
    EXPECT_EQ(second.box.left, 10);
    const LabelPlacer::Place third = placer.Next();
    EXPECT_TRUE(third.newPage);
    EXPECT_EQ(third.page, 2);
}

struct ReadBack {
    // The code is what the field gets, and the read text is what comes back, with the reader's
    // name for the symbology in front. They differ where a check digit is added: 400638133393 has
    // the weighted sum 20 + 3 * 23 = 89, so 1 is appended to reach 90.
    int symbology;
    const char* code;
    const char* read; // as the reader reports it
};

// The symbologies that the reader decodes; each is printed on a label of its own and read back
// from the PDF file.
const ReadBack kReadable[] = {
    {symbology::kEan13, "400638133393", "EAN-13:4006381333931"},
    {symbology::kEan13, "5901234123457", "EAN-13:5901234123457"}, // with its check digit
    {symbology::kEan8, "9638507", "EAN-8:96385074"},
    // The reader reports UPC codes in their EAN-13 form.
    {symbology::kUpcA, "03600029145", "EAN-13:0036000291452"},
    {symbology::kUpcE, "0123456", "EAN-13:0012345000065"},
    {symbology::k3of9, "ITEM-42", "CODE-39:ITEM-42"},
    {symbology::kCode39, "A1B2", "CODE-39:A1B2"},
    {symbology::k2of5Interleaved, "12345678", "I2/5:12345678"},
    {symbology::kCodabar, "40156", "Codabar:A40156A"},
    {symbology::kCode128, "Asset 0042", "CODE-128:Asset 0042"},
    {symbology::kCode93, "CODE93", "CODE-93:CODE93"},
    {symbology::kIsbn, "9780306406157", "EAN-13:9780306406157"},
    {symbology::kQrCode, "Stowly #17", "QR-Code:Stowly #17"},
};

TEST(LabelLayout, PrintedBarcodesReadBackAsTheirCodes) {
    TempDir dir;
    ProjectJob p(dir, "Barcodes.lbl", {}, 1);
    // Two columns of seven rows give 14 slots for the 13 codes, so a single page is enough and the
    // page count below can be exact.
    SetSheet(p.dom, 2, 7, 90, 30);
    AddObject(p.dom, "Barcode", "Asset.Code", 5, 2, 80, 26);
    DefineField(p.job, "Asset.Code", "");
    p.Start("PDF", dir.File("barcodes.pdf"));
    // Fourteen labels to the sheet: every code on one page, each with room around it.
    std::vector<std::string> expected;
    for (const ReadBack& r : kReadable) {
        // The symbology travels inside the type of the value, added to the barcode type, so one
        // Barcode object prints a different symbology on each label.
        DefineTypedField(p.job, "Asset.Code", r.code, typecode::kBarcode + uint32_t(r.symbology));
        ASSERT_EQ(Print(p.job), kOk);
        expected.push_back(r.read);
    }
    ASSERT_EQ(EndPrint(p.job, 0), kOk);
    ASSERT_EQ(PdfPageCount(dir.File("barcodes.pdf")), 1);
    std::vector<std::string> read = PdfPageBarcodes(dir.File("barcodes.pdf"));
    // The order in which the reader finds the codes on the page is not the order of printing.
    // Sorting both lists removes it, while a missing, doubled or misread code still makes them
    // differ.
    std::sort(read.begin(), read.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);
}

TEST(LabelLayout, EverySymbologyOfBarcodeValuesEncodesAFittingCode) {
    // Some symbologies appear more than once because they take several forms: EAN-14 with or
    // without its check digit, Postnet with 5, 9 or 11 digits, and EAN-128 with its identifiers in
    // square or round brackets.
    const std::pair<int, const char*> fitting[] = {
        {symbology::kEan13, "400638133393"},
        {symbology::kEan8, "9638507"},
        {symbology::kUpcA, "03600029145"},
        {symbology::kUpcE, "0123456"},
        {symbology::k3of9, "ABC"},
        {symbology::k2of5Industrial, "1234"},
        {symbology::k2of5Interleaved, "1234"},
        {symbology::k2of5DataLogic, "1234"},
        {symbology::k2of5Matrix, "1234"},
        {symbology::kPostnet, "12345"},
        {symbology::kPostnet, "123456789"},
        {symbology::kPostnet, "12345678901"},
        {symbology::kFim, "A"},
        {symbology::kCodabar, "A123B"},
        {symbology::kEan128, "[01]09501101530003"},
        {symbology::kEan128, "(01)09501101530003"},
        {symbology::kCode128, "abc 123"},
        {symbology::kCode93, "ABC"},
        {symbology::kMsi, "1234"},
        {symbology::kCode11, "12-34"},
        {symbology::kMsi10CheckDigit, "1234"},
        {symbology::kMsi10_10, "1234"},
        {symbology::kMsi11_10, "1234"},
        {symbology::kMsiPlain, "1234"},
        {symbology::kEan14, "0950110153000"},
        {symbology::kEan14, "09501101530003"},
        {symbology::kUcc14, "0950110153000"},
        {symbology::kCode39, "ABC"},
        {symbology::kCode39Mod43, "ABC"},
        {symbology::kCode39Extended, "abc"},
        {symbology::kIsbn, "9780306406157"},
        {symbology::kPdf417, "Stowly"},
        {symbology::kDataMatrix, "Stowly"},
        {symbology::kAztec, "Stowly"},
        {symbology::kQrCode, "Stowly"},
    };
    for (const auto& [number, code] : fitting) {
        BarcodeSymbol symbol;
        wxString reason;
        EXPECT_TRUE(EncodeBarcode(code, number, symbol, reason)) << number << " " << code << ": " << reason;
        // A true result is not enough by itself, since a symbol without bars would print as an
        // empty space.
        EXPECT_FALSE(symbol.bars.empty()) << number << " " << code;
    }
}

// Each code breaks one rule of its symbology, such as length, character set or check digit:
// 4006381333932 ends in 2 where the sum asks for 1. A refusal must also give a reason.
TEST(LabelLayout, CodesASymbologyCannotTakeAreRefused) {
    const std::tuple<int, const char*, const char*> refused[] = {
        {symbology::kEan13, "12345", "too few digits"},
        {symbology::kEan13, "ABCDEFGHIJKL", "letters"},
        {symbology::kEan13, "4006381333932", "a wrong check digit"},
        {symbology::kUpcA, "0360002914521", "too many digits"},
        {symbology::kPostnet, "123456", "no ZIP code length"},
        {symbology::kEan14, "09501101530004", "a wrong check digit"},
        {symbology::kEan128, "12345", "no application identifiers"},
        {symbology::k2of5Interleaved, "12A4", "letters"},
        {symbology::kCode128, "", "an empty code"},
        {0x30, "123", "an unknown symbology"},
    };
    for (const auto& [number, code, quirk] : refused) {
        BarcodeSymbol symbol;
        wxString reason;
        EXPECT_FALSE(EncodeBarcode(code, number, symbol, reason)) << quirk;
        EXPECT_FALSE(reason.empty()) << quirk;
    }
}

// A value that cannot be encoded must not stop a run of labels, so Print answers kOk and the label
// shows the code itself in a crossed frame. The second label proves that the next code is drawn
// normally.
TEST(LabelLayout, ACodeTheSymbologyCannotTakeDrawsAPlaceholderWithoutAnError) {
    TempDir dir;
    ProjectJob p(dir, "Invalid.lbl", {}, 1);
    SetSheet(p.dom, 1, 2, 90, 30);
    AddObject(p.dom, "Barcode", "Asset.Code", 5, 2, 80, 26);
    DefineField(p.job, "Asset.Code", "");
    p.Start("PRV");
    DefineTypedField(p.job, "Asset.Code", "NOT-A-NUMBER", typecode::kBarcode + symbology::kEan13);
    EXPECT_EQ(Print(p.job), kOk);
    DefineTypedField(p.job, "Asset.Code", "400638133393", typecode::kBarcode + symbology::kEan13);
    EXPECT_EQ(Print(p.job), kOk);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    // The first label: an unfilled frame, two crossing lines and the code as text.
    const auto firstLabel = [&](RecordedOp::Kind kind, bool filled) {
        return std::count_if(pages[0].ops.begin(), pages[0].ops.end(), [&](const RecordedOp& op) {
            return op.kind == kind && op.filled == filled && op.box.top < 45;
        });
    };
    EXPECT_EQ(firstLabel(RecordedOp::Rectangle, false), 1);
    EXPECT_EQ(firstLabel(RecordedOp::Rectangle, true), 0);
    EXPECT_EQ(firstLabel(RecordedOp::Line, false), 2);
    EXPECT_TRUE(pages[0].FindText("NOT-A-NUMBER"));
    // The second: bars and the code with its check digit.
    EXPECT_GT(std::count_if(pages[0].ops.begin(), pages[0].ops.end(),
                            [](const RecordedOp& op) { return op.filled && op.box.top > 45; }),
              20);
    EXPECT_TRUE(pages[0].FindText("4006381333931"));
}

TEST(LabelLayout, BarcodeObjectsDrawPlainTextsInTheirOwnSymbology) {
    TempDir dir;
    ProjectJob p(dir, "Plain.lbl", {}, 1);
    SetSheet(p.dom, 1, 1, 90, 40);
    const int object = AddObject(p.dom, "Barcode", "Asset.AssetNum", 5, 5, 80, 30);
    // A value defined as plain text carries no symbology, so the object's own property decides.
    // The reader's answer below shows that this number stands for Code 39.
    p.dom.Set(object, "Symbology", "0x04");
    DefineField(p.job, "Asset.AssetNum", "");
    p.Start("PDF", dir.File("plain.pdf"));
    DefineField(p.job, "Asset.AssetNum", "A-1001");
    ASSERT_EQ(Print(p.job), kOk);
    ASSERT_EQ(EndPrint(p.job, 0), kOk);
    EXPECT_EQ(PdfPageBarcodes(dir.File("plain.pdf")), std::vector<std::string>{"CODE-39:A-1001"});
}

TEST(LabelLayout, HtmlBecomesRichTextWhoseTagsAreNeverMarkup) {
    // Tags turn into line breaks, blanks or nothing, while entities turn into characters after the
    // tags are recognised. So "&lt;b&gt;" ends as the visible text <b> and makes nothing bold.
    // Unknown entities and a lone ampersand stay as they are, and the content of script and style
    // goes together with its tags.
    struct Case {
        const char* html;
        const char* plain;
    };
    const Case cases[] = {
        {"<p>One</p><p>Two</p>", "One\nTwo"},
        {"a<br>b<br/><br>c", "a\nb\nc"},
        {"<table><tr><td>Dealer:</td><td>Smith &amp; Sons</td></tr></table>", "Dealer: Smith & Sons"},
        {"x &lt;b&gt; &#65;&#x42; &bogus; &", "x <b> AB &bogus; &"},
        {"<script>alert(1)</script><style>p{}</style>Text", "Text"},
        {"  lots   of\n\n  blanks  ", "lots of blanks"},
        {"<h1>Title</h1>body", "Title\nbody"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlToText(c.html), c.plain) << c.html;

    const pagedevice::RichText rich =
        HtmlToRichText("<p align=\"center\">A <b>bold</b> <i>move</i></p><h2>Head</h2>");
    ASSERT_EQ(rich.size(), 2u);
    EXPECT_EQ(rich[0].align, pagedevice::Align::Center);
    // The spans are "A ", "bold", the blank between the two tags, and "move", which is why the
    // italic one has index 3. The heading below comes out as a bold span with a scale above 1.
    ASSERT_EQ(rich[0].spans.size(), 4u);
    EXPECT_TRUE(rich[0].spans[1].bold);
    EXPECT_EQ(rich[0].spans[1].text, "bold");
    EXPECT_TRUE(rich[0].spans[3].italic);
    EXPECT_TRUE(rich[1].spans[0].bold);
    EXPECT_GT(rich[1].spans[0].scale, 1.0);
}

TEST(LabelLayout, HtmlTextObjectsAndPicturesPrintOnTheirLabel) {
    TempDir dir;
    wxImage picture(40, 20);
    picture.SetRGB(wxRect(0, 0, 40, 20), 200, 30, 30);
    // The JPEG handler must be registered before SaveFile can write the format; wxWidgets takes
    // ownership of it, so it is not deleted here.
    wxImage::AddHandler(new wxJPEGHandler);
    ASSERT_TRUE(picture.SaveFile(dir.File("Asset7(1).jpg"), wxBITMAP_TYPE_JPEG));

    // No sheet is set up for this card project, and the two calls of Print below give two pages,
    // one card on each.
    ProjectJob p(dir, "Card.crd", {}, 3);
    AddObject(p.dom, "Html", "Asset.ItemDetail", 10, 10, 120, 60);
    AddObject(p.dom, "Drawing", "Asset.Image1", 140, 10, 50, 40);
    DefineField(p.job, "Asset.ItemDetail", "");
    DefineField(p.job, "Asset.Image1", "");
    p.Start("PRV");
    DefineTypedField(p.job, "Asset.ItemDetail", "<b>Lamp</b> &amp; <i>shade</i><br>Room: <u>Hall</u>",
                     typecode::kHtml);
    DefineTypedField(p.job, "Asset.Image1", dir.File("Asset7(1).jpg"), typecode::kPicture);
    ASSERT_EQ(Print(p.job), kOk);
    DefineTypedField(p.job, "Asset.ItemDetail", "<script>x</script>Second", typecode::kHtml);
    // The path is well formed but there is no such file. The card still has to print, with its
    // text and without a picture.
    DefineTypedField(p.job, "Asset.Image1", dir.File("missing.jpg"), typecode::kPicture);
    ASSERT_EQ(Print(p.job), kOk);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 2u);
    const RecordedOp* html = pages[0].FindText("Lamp");
    ASSERT_TRUE(html);
    EXPECT_EQ(html->kind, RecordedOp::Rich);
    EXPECT_EQ(html->text, "Lamp & shade\nRoom: Hall");
    EXPECT_TRUE(html->rich[0].spans[0].bold);
    // The card has no margin to add, so the object's own 10 mm is the position on the page.
    EXPECT_NEAR(html->box.left, 10, 1e-6);
    // The result is an iterator into the page passed in, so it is compared with the end of that
    // same page before it is used.
    const auto image = [](const RecordedPage& page) {
        return std::find_if(page.ops.begin(), page.ops.end(),
                            [](const RecordedOp& op) { return op.kind == RecordedOp::Image; });
    };
    ASSERT_NE(image(pages[0]), pages[0].ops.end());
    EXPECT_TRUE(image(pages[0])->drawn);
    EXPECT_EQ(pages[1].Texts(), std::vector<wxString>{"Second"});
    ASSERT_NE(image(pages[1]), pages[1].ops.end());
    // The picture is still recorded as an operation, marked as not drawn, and the texts of the
    // page above show that no message is printed in its place.
    EXPECT_FALSE(image(pages[1])->drawn) << "a missing picture draws nothing";
}

// A formed field's text is formed each time the field is read: by the label that prints it, by
// the job's contents, never for a label that does not print it. Defined again, plainly or formed,
// or reset, the name leaves the old form behind.
TEST(LabelLayout, FormedFieldsAreFormedWhenReadAndGiveWayToDefinitionsAfterThem) {
    TempDir dir;
    ProjectJob p(dir, "Formed.lbl", {}, 1);
    SetSheet(p.dom, 1, 4, 60, 20);
    p.dom.TextObject("Label.Shown", 1000, 1000, 50000, 8000);
    DefineField(p.job, "Label.Shown", "");
    p.Start("PRV");
    // The counter is shared by all the forms made below, so it shows how often any of them ran.
    int formed = 0;
    long label = 0;
    const auto form = [&](const char* prefix) {
        // The prefix is captured by value because it is a parameter of the outer lambda and gone
        // when that returns. The counter and the label are captured by reference: the text must
        // follow the label at the time of reading, not at the time of definition.
        return [&formed, &label, prefix] {
            ++formed;
            return wxString::Format("%s%ld", prefix, label);
        };
    };
    // The type is appended in hexadecimal so that one comparison covers both text and type. A name
    // that the job does not have gives "-".
    const auto contentsText = [&](const wxString& name) {
        JobContents contents;
        EXPECT_EQ(GetJobContents(p.job, contents), kOk);
        for (const JobValue& value : contents.fields)
            if (value.name == name)
                return value.text + wxString::Format("|%x", value.type);
        return wxString("-");
    };
    ASSERT_EQ(DefineFormedField(p.job, "Label.Unread", typecode::kPicture, form("unread ")), kOk);
    ASSERT_EQ(DefineFormedField(p.job, "Label.Shown", typecode::kText, form("label ")), kOk);
    for (const long next : {1, 2}) {
        label = next;
        ASSERT_EQ(Print(p.job), kOk);
    }
    // Two labels were printed and two texts formed, although two fields were defined. Reading the
    // contents on the next line runs the forms again, so the counter is not compared with a fixed
    // number after this.
    EXPECT_EQ(formed, 2) << "only the printed field is formed, once a label";
    EXPECT_EQ(contentsText("Label.Unread"), "unread 2|20000000") << "the contents form it too";
    EXPECT_EQ(DefineFormedField(p.job, "", typecode::kText, form("x")), kErrBadParameter);
    EXPECT_EQ(DefineFormedField(p.job, "Label.Shown", typecode::kText, nullptr), kErrBadParameter);

    DefineField(p.job, "Label.Shown", "plain");
    ASSERT_EQ(Print(p.job), kOk);
    ASSERT_EQ(DefineFormedField(p.job, "Label.Shown", typecode::kText, form("again ")), kOk);
    // The label number changes after the field has been defined, and the text still comes out as
    // "again 3", because forming waits until Print reads the field.
    label = 3;
    ASSERT_EQ(Print(p.job), kOk);
    const std::vector<RecordedPage> pages = p.PreviewPages();
    ASSERT_EQ(pages.size(), 1u);
    // The four labels fill the 1 x 4 sheet exactly. Their order shows each definition taking over
    // from the one before: formed, formed, plain, formed again.
    EXPECT_EQ(pages[0].Texts(), (std::vector<wxString>{"label 1", "label 2", "plain", "again 3"}));

    ResetFields(p.job);
    // The count is taken after the reset, so the contents call below would raise it if a form had
    // been left behind under its old name.
    const int before = formed;
    EXPECT_EQ(contentsText("Label.Unread"), "-");
    EXPECT_EQ(formed, before) << "a reset field is not formed any more";
}

} // namespace
