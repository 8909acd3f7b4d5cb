// Texts measured and drawn through kept layouts look exactly as texts laid out afresh for every
// call: each text, style and width gets its own layout, a layout follows its context when the
// scale changes, and a text whose glyphs reach past its box is still cut by it.
#include "platform/pagedevice/TextLayoutCache.h"
#include "platform/pagedevice/TextMeasure.h"

#include <cairo.h>
#include <gtest/gtest.h>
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

} // namespace
