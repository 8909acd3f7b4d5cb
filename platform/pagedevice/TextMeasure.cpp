#include "platform/pagedevice/TextMeasure.h"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace pagedevice {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

PangoLayout* MakeLayout(cairo_t* cr, const wxString& text, const TextStyle& style, double widthMm,
                        const std::string* markup = nullptr) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Metrics without hinting, so that measured widths do not depend on the device's resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // One user unit is a millimetre: glyph positions rounded to whole units would jump by 1 mm.
    pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font.family.utf8_str());
    pango_font_description_set_absolute_size(font, style.font.sizePt * kMmPerPoint * PANGO_SCALE);
    pango_font_description_set_weight(font, style.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    if (markup) {
        pango_layout_set_markup(layout, markup->c_str(), static_cast<int>(markup->size()));
    } else {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    }
    if (!markup && (style.underline || style.strikeout)) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (style.underline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (style.strikeout)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    // A text that does not wrap is one line however long, cut by its box; only a wrapping text
    // is given a width, since a width makes the layout break its lines.
    if (!style.wrap)
        pango_layout_set_single_paragraph_mode(layout, TRUE);
    if (widthMm > 0 && style.wrap) {
        pango_layout_set_width(layout, static_cast<int>(widthMm * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    switch (style.align) {
    case Align::Left:
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        break;
    case Align::Center:
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        break;
    case Align::Right:
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
        break;
    }
    return layout;
}

} // namespace

Size MeasureOn(cairo_t* cr, const wxString& text, const TextStyle& style, double maxWidthMm) {
    PangoLayout* layout = MakeLayout(cr, text, style, style.wrap ? maxWidthMm : 0);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    Size size{logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
    if (maxWidthMm > 0 && size.width > maxWidthMm)
        size.width = maxWidthMm;
    return size;
}

void DrawTextOn(cairo_t* cr, const wxString& text, const TextStyle& style, const Rect& box) {
    cairo_save(cr);
    // A turned text turns with its box about the box's top left corner.
    cairo_translate(cr, box.left, box.top);
    if (style.angleDegrees != 0)
        cairo_rotate(cr, -style.angleDegrees * 3.14159265358979323846 / 180.0);
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    cairo_clip(cr);
    PangoLayout* layout = MakeLayout(cr, text, style, style.wrap ? box.width : 0);
    // The one line of a text that does not wrap is placed in its box by its alignment.
    double x = 0;
    if (!style.wrap && style.align != Align::Left) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double width = logical.width / double(PANGO_SCALE);
        x = style.align == Align::Center ? (box.width - width) / 2 : box.width - width;
    }
    cairo_set_source_rgb(cr, style.color.red, style.color.green, style.color.blue);
    cairo_move_to(cr, x, 0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

std::string ParagraphMarkup(const RichParagraph& paragraph, double baseSizePt) {
    std::string markup;
    for (const TextSpan& span : paragraph.spans) {
        const wxScopedCharBuffer utf8 = span.text.utf8_str();
        gchar* escaped = g_markup_escape_text(utf8.data(), static_cast<gssize>(utf8.length()));
        std::string open = "<span";
        if (span.bold)
            open += " weight=\"bold\"";
        if (span.italic)
            open += " style=\"italic\"";
        if (span.underline)
            open += " underline=\"single\"";
        if (span.scale != 1.0 && span.scale > 0) {
            // Absolute sizes in 1024ths of a point: the layout's unit is a millimetre.
            const int size = static_cast<int>(baseSizePt * span.scale * kMmPerPoint * PANGO_SCALE);
            open += " size=\"" + std::to_string(size) + "\"";
        }
        markup += open + ">" + escaped + "</span>";
        g_free(escaped);
    }
    return markup;
}

void DrawRichTextOn(cairo_t* cr, const RichText& text, const TextStyle& style, const Rect& box) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, style.color.red, style.color.green, style.color.blue);
    double top = box.top;
    for (const RichParagraph& paragraph : text) {
        if (top >= box.Bottom())
            break;
        TextStyle paragraphStyle = style;
        paragraphStyle.align = paragraph.align;
        paragraphStyle.wrap = true;
        const std::string markup = ParagraphMarkup(paragraph, style.font.sizePt);
        // An empty paragraph still takes the height of one line.
        const std::string shown = markup.empty() ? std::string(" ") : markup;
        PangoLayout* layout = MakeLayout(cr, {}, paragraphStyle, box.width, &shown);
        cairo_move_to(cr, box.left, top);
        pango_cairo_show_layout(cr, layout);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        top += logical.height / double(PANGO_SCALE);
        g_object_unref(layout);
    }
    cairo_restore(cr);
}

void ScaleToMillimetres(cairo_t* cr, double unitsPerInch) {
    cairo_scale(cr, unitsPerInch / 25.4, unitsPerInch / 25.4);
}

TextMeasurer::TextMeasurer() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cr_ = cairo_create(surface);
    cairo_surface_destroy(surface);
    ScaleToMillimetres(cr_, 72.0);
}

TextMeasurer::~TextMeasurer() {
    cairo_destroy(cr_);
}

Size TextMeasurer::Measure(const wxString& text, const TextStyle& style, double maxWidthMm) {
    return MeasureOn(cr_, text, style, maxWidthMm);
}

} // namespace pagedevice
