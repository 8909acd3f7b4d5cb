// Page devices: the recording device keeps what is drawn, the PDF device writes PDF files and the
// Cairo device PNG pictures that other programs read back.
#include "platform/pagedevice/CairoPageDevice.h"
#include "platform/pagedevice/PdfPageDevice.h"
#include "platform/pagedevice/RecordingPageDevice.h"
#include "platform/pagedevice/TextMeasure.h"
#include "tests/support/TempDir.h"

#include "tests/support/PdfTools.h"
#include <gtest/gtest.h>

#include <cairo.h>
#include <fstream>
#include <wx/filename.h>

namespace {

using namespace pagedevice;
using testing_support::PdfPageCount;
using testing_support::PdfPageSize;
using testing_support::PdfText;
using testing_support::TempDir;

TEST(RecordingPageDevice, KeepsPagesAndOperationsInOrder) {
    RecordingPageDevice device;
    ASSERT_TRUE(device.BeginPage(210, 297));
    EXPECT_FALSE(device.BeginPage(210, 297)) << "a page is already open";
    device.DrawText("Title", TextStyle{}, {10, 10, 100, 10});
    const Color grey = Color::FromRgb(204, 204, 255);
    device.DrawRect({10, 25, 50, 5}, &grey, nullptr, 0);
    device.PushClip({0, 0, 20, 20});
    device.DrawLine(0, 0, 20, 20, Color{}, 0.2);
    device.PopClip();
    // The failed picture is still recorded, as the sixth operation with drawn set to false, so a
    // missing file can be seen in the recording.
    EXPECT_FALSE(device.DrawImage("/no/such/picture.png", {0, 0, 10, 10}));
    ASSERT_TRUE(device.EndPage());
    ASSERT_TRUE(device.BeginPage(297, 210));
    device.DrawText("Second", TextStyle{}, {10, 10, 100, 10});
    // The second page was never ended: Finish accepts that and the page is kept.
    ASSERT_TRUE(device.Finish());

    ASSERT_EQ(device.Pages().size(), 2u);
    const RecordedPage& first = device.Pages()[0];
    EXPECT_EQ(first.Texts(), std::vector<wxString>{"Title"});
    // In order: text, rectangle, clip, line, unclip, picture. The indexes below rely on this.
    ASSERT_EQ(first.ops.size(), 6u);
    EXPECT_EQ(first.ops[1].kind, RecordedOp::Rectangle);
    EXPECT_TRUE(first.ops[1].fill == grey);
    EXPECT_EQ(first.ops[2].kind, RecordedOp::Clip);
    EXPECT_EQ(first.ops[4].kind, RecordedOp::Unclip);
    EXPECT_FALSE(first.ops[5].drawn);
    EXPECT_DOUBLE_EQ(device.Pages()[1].widthMm, 297);
    EXPECT_FALSE(device.BeginPage(210, 297)) << "no page after Finish";
}

TEST(RecordingPageDevice, ReplaysWhatItRecordedOnAnotherDevice) {
    RecordingPageDevice first;
    first.BeginPage(210, 297);
    TextStyle bold;
    bold.font.bold = true;
    first.DrawText("Caption", bold, {10, 10, 50, 5});
    first.DrawRichText({{{{"rich", true}}, Align::Center}}, TextStyle{}, {10, 20, 50, 5});
    const Color grey = Color::FromRgb(200, 200, 200);
    first.DrawRect({5, 5, 100, 40}, &grey, &grey, 0.3);
    first.PushClip({0, 0, 30, 30});
    first.DrawDashedLine(0, 0, 30, 30, Color{}, 0.2, LineDash::Dot);
    first.PopClip();
    const unsigned char pixel[3] = {0, 0, 0};
    first.DrawPixels(pixel, 1, 1, {0, 0, 5, 5});

    RecordingPageDevice second;
    second.BeginPage(210, 297);
    // Replay gets operations only, not the page they were on, so the target must have a page open
    // already.
    Replay(first.Pages()[0].ops, second);
    const auto& was = first.Pages()[0].ops;
    const auto& now = second.Pages()[0].ops;
    // Everything but the picture from memory, whose pixels the recording does not keep.
    ASSERT_EQ(now.size(), was.size() - 1);
    // Seven operations were recorded and six arrive. The pixels were drawn last, so equal indexes
    // still mean the same operation; a drawing added after them would shift the comparison.
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].kind, was[i].kind) << i;
        EXPECT_EQ(now[i].text, was[i].text) << i;
        EXPECT_DOUBLE_EQ(now[i].box.left, was[i].box.left) << i;
        EXPECT_DOUBLE_EQ(now[i].box.Bottom(), was[i].box.Bottom()) << i;
    }
    EXPECT_TRUE(now[0].style.font.bold);
    EXPECT_TRUE(now[1].rich == was[1].rich);
    EXPECT_TRUE(now[2].filled && now[2].stroked);
    EXPECT_EQ(now[4].dash, LineDash::Dot);
}

TEST(RecordingPageDevice, MeasuresWrappedTextTallerInANarrowBox) {
    RecordingPageDevice device;
    const wxString text = "The quick brown fox jumps over the lazy dog, again and again and again.";
    TextStyle style;
    const Size wide = device.MeasureText(text, style, 400);
    const Size narrow = device.MeasureText(text, style, 30);
    // These two bounds hold only for a single line, which makes the wide height the unit for the
    // comparisons that follow.
    EXPECT_GT(wide.height, 2.0) << "10 pt is about 3.5 mm";
    EXPECT_LT(wide.height, 6.0);
    EXPECT_GT(narrow.height, 3 * wide.height);
    EXPECT_LE(narrow.width, 30.0);
    // Without wrapping the 30 mm width no longer adds lines, so the height equals that of the 400
    // mm box.
    style.wrap = false;
    EXPECT_DOUBLE_EQ(device.MeasureText(text, style, 30).height, wide.height) << "one line when not wrapped";
    style.font.sizePt = 20;
    // Twice the type size should give about twice the line height; 1.8 leaves room for rounding in
    // the font's measures.
    EXPECT_GT(device.MeasureText("X", style, 100).height, 1.8 * wide.height);
}

TEST(PdfPageDevice, WritesAPdfWithItsPagesSizesAndTexts) {
    TempDir dir;
    const wxString pdf = dir.File("out.pdf");
    auto device = PdfPageDevice::Create(pdf);
    ASSERT_TRUE(device->BeginPage(210, 297));
    TextStyle bold;
    bold.font.bold = true;
    bold.font.sizePt = 16;
    device->DrawText(wxString::FromUTF8("Größe: 12 €"), bold, {20, 20, 150, 10});
    const Color black;
    device->DrawRect({20, 40, 100, 8}, nullptr, &black, 0.3);
    ASSERT_TRUE(device->EndPage());
    ASSERT_TRUE(device->BeginPage(297, 210));
    device->DrawText("Landscape page", TextStyle{}, {20, 20, 150, 10});
    // Clipped away: nothing of it reaches the file.
    device->PushClip({0, 0, 10, 10});
    device->DrawText("Hidden text", TextStyle{}, {100, 100, 50, 10});
    device->PopClip();
    // The file is read back only after Finish, which also closes the second page, left open here.
    ASSERT_TRUE(device->Finish());
    EXPECT_EQ(device->Files(), std::vector<wxString>{pdf});

    EXPECT_EQ(PdfPageCount(pdf), 2);
    // PDF sizes are in points, 72 to the inch: 210 mm / 25.4 * 72 is about 595.27, and 297 mm is
    // about 841.89. Each page keeps its own size, so the second is landscape.
    EXPECT_NE(PdfPageSize(pdf, 1).find("595.27"), std::string::npos) << PdfPageSize(pdf, 1);
    EXPECT_NE(PdfPageSize(pdf, 2).find("841.89 x 595.27"), std::string::npos) << PdfPageSize(pdf, 2);
    // Finding the umlaut, the sharp s and the euro sign shows that the text is stored as readable
    // characters, not just as shapes.
    EXPECT_NE(PdfText(pdf, 1, 1).find("Größe: 12 €"), std::string::npos) << PdfText(pdf, 1, 1);
    const std::string second = PdfText(pdf, 2, 2);
    EXPECT_NE(second.find("Landscape page"), std::string::npos);
    EXPECT_EQ(second.find("Hidden"), std::string::npos);
}

TEST(PdfPageDevice, ATextThatDoesNotWrapIsOneLineCutByItsBox) {
    TempDir dir;
    const wxString pdf = dir.File("cut.pdf");
    auto device = PdfPageDevice::Create(pdf);
    ASSERT_TRUE(device->BeginPage(210, 297));
    TextStyle oneLine;
    // Both texts get a box 22 mm wide and 30 mm high, so wrapping alone decides whether the last
    // word shows.
    oneLine.wrap = false;
    // The box is tall enough for several lines: a wrapped text would show them all.
    device->DrawText("alpha beta gamma delta epsilon zeta", oneLine, {20, 20, 22, 30});
    TextStyle wrapped;
    device->DrawText("one two three four five six", wrapped, {20, 100, 22, 30});
    ASSERT_TRUE(device->Finish());
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("alpha"), std::string::npos) << text;
    // The end of the line falls outside the 22 mm and must be missing from the extracted text too,
    // not merely be hidden from view.
    EXPECT_EQ(text.find("zeta"), std::string::npos) << text;
    EXPECT_NE(text.find("six"), std::string::npos) << "the wrapped text shows all of its words: " << text;
}

TEST(PdfPageDevice, RichTextKeepsItsSpansAsTextNeverAsMarkup) {
    RichParagraph paragraph;
    // The first flag of a span is bold and the second italic. The text holds markup characters on
    // purpose: they must come out escaped, or the tags in it would be read as formatting.
    paragraph.spans = {{"Tom & <b>Jerry</b>", true}, {" said \"hi\"", false, true}};
    EXPECT_EQ(ParagraphMarkup(paragraph, 10),
              "<span weight=\"bold\">Tom &amp; &lt;b&gt;Jerry&lt;/b&gt;</span>"
              "<span style=\"italic\"> said &quot;hi&quot;</span>");

    TempDir dir;
    const wxString pdf = dir.File("rich.pdf");
    auto device = PdfPageDevice::Create(pdf);
    ASSERT_TRUE(device->BeginPage(210, 297));
    RichParagraph second;
    second.spans = {{"Second line"}};
    device->DrawRichText({paragraph, second}, TextStyle{}, {20, 20, 150, 30});
    ASSERT_TRUE(device->Finish());
    const std::string text = PdfText(pdf);
    // The two spans read as one unbroken line, with the tags as literal text.
    EXPECT_NE(text.find("Tom & <b>Jerry</b> said \"hi\""), std::string::npos) << text;
    EXPECT_GT(text.find("Second line"), text.find("Jerry")) << "paragraphs stack downwards";
}

TEST(CairoPageDevice, WritesOnePngPerPage) {
    TempDir dir;
    const wxString png = dir.File("page.png");
    auto device = CairoPageDevice::CreatePng(png, 96);
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(device->BeginPage(100, 50));
        device->DrawText(wxString::Format("Page %d", page + 1), TextStyle{}, {5, 5, 90, 10});
        ASSERT_TRUE(device->EndPage());
    }
    ASSERT_TRUE(device->Finish());
    // The first page keeps the name given; later ones get their page number before the extension.
    const std::vector<wxString> expected{png, dir.File("page-2.png"), dir.File("page-3.png")};
    EXPECT_EQ(device->Files(), expected);
    for (const wxString& file : expected) {
        std::ifstream in(file.utf8_string(), std::ios::binary);
        // 24 bytes reach just to the end of the height: 8 of signature, 8 of chunk length and
        // type, then 4 each for width and height.
        char header[24] = {};
        in.read(header, sizeof header);
        // Byte 0 of the signature is not a letter; the name follows it in bytes 1 to 3.
        EXPECT_EQ(std::string(header + 1, 3), "PNG") << file;
        // Width and height, big-endian, at bytes 16 and 20: 100 mm and 50 mm at 96 dpi.
        const auto be = [&](int at) {
            // The casts keep bytes of 0x80 and above from turning negative where char is signed:
            // the height 189 is 0xBD and would otherwise read as -67.
            return (uint8_t(header[at]) << 24) | (uint8_t(header[at + 1]) << 16) |
                   (uint8_t(header[at + 2]) << 8) | uint8_t(header[at + 3]);
        };
        // 100 / 25.4 * 96 is 377.95 and 50 / 25.4 * 96 is 188.98; both sizes end up at the nearest
        // whole pixel.
        EXPECT_EQ(be(16), 378u);
        EXPECT_EQ(be(20), 189u);
    }
}

TEST(CairoPageDevice, AClipEndedThatWasNeverStartedLeavesThePageAsItWas) {
    TempDir dir;
    const wxString png = dir.File("clips.png");
    auto device = CairoPageDevice::CreatePng(png, 96);
    ASSERT_TRUE(device->BeginPage(100, 50));
    // No clip is open. In Cairo a restore without its save puts the context into an error state,
    // and one that undid an earlier save could take the millimetre scale with it; either way the
    // rectangle below would be lost or misplaced.
    device->PopClip();
    const Color black;
    device->DrawRect({40, 20, 20, 10}, &black, nullptr, 0);
    ASSERT_TRUE(device->EndPage());
    ASSERT_TRUE(device->Finish());

    // The rectangle still lies in millimetres: its middle, 50 mm by 25 mm, is black at 96 dpi.
    cairo_surface_t* page = cairo_image_surface_create_from_png(png.utf8_str());
    // Cairo returns a surface in an error state, not a null pointer, when the file cannot be read,
    // so the status has to be checked before the data is used.
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    // Rows are stride bytes apart, which may be more than the pixels need, so the row is found in
    // bytes and the column in 32-bit pixels. At 96 dpi 25 mm is row 94 and 50 mm is column 189.
    const uint32_t middle = reinterpret_cast<const uint32_t*>(data + 94 * stride)[189];
    // The pixel data belongs to the surface, so the value is copied out before this call.
    cairo_surface_destroy(page);
    // The mask drops the top byte, which holds alpha or is unused, and compares only the colour.
    EXPECT_EQ(middle & 0xFFFFFFu, 0u);
}

TEST(PdfPageDevice, ReportsAFileItCannotWrite) {
    TempDir dir;
    // Create hands back a device even for a path that cannot be written. The failure shows from
    // BeginPage on, and LastError names the path.
    auto device = PdfPageDevice::Create(dir.File("missing-folder/out.pdf"));
    EXPECT_FALSE(device->BeginPage(210, 297));
    EXPECT_FALSE(device->Finish());
    EXPECT_TRUE(device->LastError().Contains("missing-folder")) << device->LastError();
}

TEST(PdfPageDevice, DrawsPicturesAndRefusesMissingOnes) {
    TempDir dir;
    const wxString png = dir.File("picture.png");
    {
        auto picture = CairoPageDevice::CreatePng(png, 72);
        ASSERT_TRUE(picture->BeginPage(20, 20));
        // Finish completes the PNG, and the block ends its device, before the PDF device reads the
        // file.
        ASSERT_TRUE(picture->Finish());
    }
    auto device = PdfPageDevice::Create(dir.File("with-picture.pdf"));
    ASSERT_TRUE(device->BeginPage(210, 297));
    EXPECT_TRUE(device->DrawImage(png, {10, 10, 40, 40}));
    // A missing picture fails its own call only; the document can still be finished.
    EXPECT_FALSE(device->DrawImage(dir.File("none.jpg"), {10, 60, 40, 40}));
    EXPECT_TRUE(device->Finish());
}

} // namespace
