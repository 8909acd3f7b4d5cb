// Texts measured and drawn through kept layouts look exactly as texts laid out afresh for every
// call: each text, style and width gets its own layout, a layout follows its context when the
// scale changes, and a text whose glyphs reach past its box is still cut by it.
#include "platform/pagedevice/TextLayoutCache.h"
#include "platform/pagedevice/TextMeasure.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace pagedevice;

struct Case {
    const char* name;
    wxString text;
    TextStyle style;
    Rect box;
};

TextStyle Styled(Align align, bool wrap, bool bold = false, double sizePt = 10, double angle = 0) {
    TextStyle style;
    style.align = align;
    style.wrap = wrap;
    style.font.bold = bold;
    style.font.sizePt = sizePt;
    style.angleDegrees = angle;
    return style;
}

// The same texts again and again, in styles and widths that differ in one thing each, so that a
// layout handed out for the wrong style or width shows as different pixels.
std::vector<Case> Cases() {
    const wxString long_ = "A long description that wraps over more than one line of its box";
    std::vector<Case> cases = {
        {"wrapped", long_, Styled(Align::Left, true), {2, 2, 40, 20}},
        {"same text narrower", long_, Styled(Align::Left, true), {2, 24, 25, 30}},
        {"same text right aligned", long_, Styled(Align::Right, true), {50, 2, 40, 20}},
        {"same text bold", long_, Styled(Align::Left, true, true), {50, 24, 40, 20}},
        {"same text larger", long_, Styled(Align::Center, true, false, 14), {2, 56, 60, 30}},
        {"one line cut by its box", long_, Styled(Align::Left, false), {66, 56, 30, 6}},
        {"one line centred", "Loft", Styled(Align::Center, false), {2, 88, 40, 6}},
        {"one line right", "Loft", Styled(Align::Right, false), {50, 88, 40, 6}},
        {"box lower than the text", "Kitchen", Styled(Align::Left, true, false, 16), {2, 96, 40, 3}},
        {"turned", "Garage", Styled(Align::Left, false, false, 10, 90), {60, 110, 20, 6}},
        {"accents", wxString::FromUTF8("Crème brûlée, Ärmel"), Styled(Align::Left, true), {2, 102, 50, 10}},
    };
    const std::vector<Case> again = cases;
    cases.insert(cases.end(), again.begin(), again.end());
    return cases;
}

struct Canvas {
    explicit Canvas(double pixelsPerMm) {
        surface =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(100 * pixelsPerMm), int(120 * pixelsPerMm));
        cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        ScaleToMillimetres(cr, pixelsPerMm * 25.4);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    std::vector<unsigned char> Pixels() {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return {data, data + size_t(cairo_image_surface_get_stride(surface)) *
                                 cairo_image_surface_get_height(surface)};
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

TEST(TextLayoutCache, DrawsAndMeasuresAsTextsLaidOutAfreshEveryTime) {
    TextLayoutCache layouts;
    // The same cache at two resolutions in turn: it follows each canvas's scale.
    for (const double pixelsPerMm : {4.0, 12.0, 4.0}) {
        Canvas fresh(pixelsPerMm), kept(pixelsPerMm);
        for (const Case& c : Cases()) {
            const Size expected = MeasureOn(fresh.cr, c.text, c.style, c.box.width);
            const Size measured = MeasureWith(layouts, kept.cr, c.text, c.style, c.box.width);
            EXPECT_DOUBLE_EQ(measured.width, expected.width) << c.name << " at " << pixelsPerMm;
            EXPECT_DOUBLE_EQ(measured.height, expected.height) << c.name << " at " << pixelsPerMm;
            DrawTextOn(fresh.cr, c.text, c.style, c.box);
            DrawTextWith(layouts, kept.cr, c.text, c.style, c.box);
        }
        EXPECT_TRUE(fresh.Pixels() == kept.Pixels()) << "pixels differ at " << pixelsPerMm << " per mm";
    }
}

TEST(TextLayoutCache, ATextLargerThanItsBoxIsCutAtTheBox) {
    Canvas canvas(8);
    TextLayoutCache layouts;
    DrawTextWith(layouts, canvas.cr, "Kitchen", Styled(Align::Left, true, true, 30), {10, 10, 12, 4});
    // Ink inside the box, none below it or right of it.
    const std::vector<unsigned char> pixels = canvas.Pixels();
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    const auto inked = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels[size_t(y) * stride + 4 * x] != 0xFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(80, 80, 176, 112));
    EXPECT_FALSE(inked(0, 112, 400, 400)) << "ink below the box";
    EXPECT_FALSE(inked(176, 0, 400, 400)) << "ink right of the box";
}

// The bytes of a one-page PDF file (of a fixed date) with the texts drawn on it, each in its box, by
// fresh layouts or through the cache; the measured sizes are kept beside them.
std::string PdfOf(const std::vector<Case>& cases, TextLayoutCache* layouts, std::vector<Size>& sizes) {
    std::string bytes;
    const auto write = [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, &bytes, 595, 842);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "2020-01-01T00:00:00");
    cairo_t* cr = cairo_create(surface);
    ScaleToMillimetres(cr, 72);
    for (const Case& c : cases) {
        sizes.push_back(layouts ? MeasureWith(*layouts, cr, c.text, c.style, c.box.width)
                                : MeasureOn(cr, c.text, c.style, c.box.width));
        if (layouts)
            DrawTextWith(*layouts, cr, c.text, c.style, c.box);
        else
            DrawTextOn(cr, c.text, c.style, c.box);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// The cases measured and drawn through one cache give the sizes and the PDF bytes that fresh
// layouts give.
void ExpectTheSamePdfAsFreshLayouts(const std::vector<Case>& cases) {
    std::vector<Size> fresh, kept;
    TextLayoutCache layouts;
    const std::string expected = PdfOf(cases, nullptr, fresh);
    const std::string actual = PdfOf(cases, &layouts, kept);
    ASSERT_EQ(fresh.size(), kept.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_DOUBLE_EQ(kept[i].width, fresh[i].width) << cases[i].text << " case " << i;
        EXPECT_DOUBLE_EQ(kept[i].height, fresh[i].height) << cases[i].text << " case " << i;
    }
    EXPECT_TRUE(actual == expected) << "the PDF differs from the one drawn by fresh layouts";
}

// Short texts of a list's cells: pairs that a font kerns or joins, texts with and without letters,
// spaces at either end, each on its own and repeated, and widths around the text's own.
TEST(TextLayoutCache, ShortTextsWriteTheSamePdfAsTheirLayouts) {
    const std::vector<wxString> texts = {"AVATAR",
                                         "To Yo Te",
                                         "office affine ffi fl",
                                         "PC-100123",
                                         "Des 4711",
                                         "4711 Des",
                                         "7/15/2009",
                                         "1,234.56",
                                         "-0.50",
                                         "(12)",
                                         "\"quoted\" 'text'",
                                         " lead",
                                         "trail ",
                                         "a  b",
                                         "W.A.V.",
                                         "L'Y",
                                         "T.",
                                         "x",
                                         "~`!@#$%^&*()_+={}[]|:;<>?",
                                         "Kitchen",
                                         "Living room",
                                         "Garage and garden shed",
                                         "Home"};
    std::vector<Case> cases;
    double top = 2;
    for (int round = 0; round < 2; ++round)
        for (const wxString& text : texts)
            for (const double sizePt : {8.0, 10.0, 13.0})
                for (const bool bold : {false, true}) {
                    const Align align = sizePt == 13 ? Align::Right : Align::Left;
                    cases.push_back({"", text, Styled(Align::Left, true, bold, sizePt), {5, top, 60, 8}});
                    cases.push_back({"", text, Styled(align, false, bold, sizePt), {70, top, 40, 8}});
                    top = top > 280 ? 2 : top + 0.7;
                }
    // Each text in boxes about as wide as the text: the one that wraps is laid out.
    TextMeasurer measurer;
    for (const wxString& text : {wxString("PC-100123"), wxString("To Yo Te"), wxString("1,234.56")}) {
        const double width = measurer.Measure(text, Styled(Align::Left, true), 0).width;
        for (const double delta : {-0.5, -0.001, 0.0, 0.001, 0.5})
            cases.push_back({"", text, Styled(Align::Left, true), {120, top += 3, width + delta, 12}});
    }
    ExpectTheSamePdfAsFreshLayouts(cases);
}

// A long report places thousands of texts: lines placed again soon, and again after many others,
// write the PDF their layouts write, in two fonts that share none of their glyphs and advances.
TEST(TextLayoutCache, TextsAskedAgainAfterThousandsOfOthersWriteTheSamePdf) {
    std::vector<Case> cases;
    const auto add = [&](int first, int last, bool bold) {
        for (int i = first; i < last; ++i) {
            const wxString text = wxString::Format("Row %d", i);
            const double top = 2 + (i % 200) * 1.4;
            cases.push_back({"", text, Styled(Align::Left, true, bold, 6), {5 + (i / 200) % 8 * 24, top, 24, 3}});
            if (i % 3 == 0) // a room that comes back every third row
                cases.push_back({"", "Kitchen", Styled(Align::Left, false, bold, 6), {5, top, 20, 3}});
        }
    };
    add(0, 5000, false);
    add(0, 60, false);   // asked again after thousands of others
    add(4900, 5000, true); // the same texts in another font
    add(4950, 5000, false);
    ExpectTheSamePdfAsFreshLayouts(cases);
}

} // namespace
