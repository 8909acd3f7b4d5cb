#include "platform/pagedevice/TextLayoutCache.h"

#include <algorithm>
#include <cairo.h>
#include <functional>
#include <pango/pangocairo.h>

namespace pagedevice {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
// Each generation holds this many layouts: enough for the distinct texts of many pages of a list.
constexpr size_t kLayoutsPerGeneration = 2048;

enum Flag : unsigned {
    kBold = 1,
    kItalic = 2,
    kUnderline = 4,
    kStrikeout = 8,
    kWrap = 16,
    kAlignShift = 5, // two bits of alignment above the flags
};

} // namespace

void SetUpTextContext(PangoContext* context) {
    // Metrics without hinting, so that measured widths do not depend on the device's resolution.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // One user unit is a millimetre: glyph positions rounded to whole units would jump by 1 mm.
    pango_context_set_round_glyph_positions(context, FALSE);
}

void SetUpTextLayout(PangoLayout* layout, const std::string& utf8, bool markup, const TextStyle& style,
                     double widthMm) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font.family.utf8_str());
    pango_font_description_set_absolute_size(font, style.font.sizePt * kMmPerPoint * PANGO_SCALE);
    pango_font_description_set_weight(font, style.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    if (markup)
        pango_layout_set_markup(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    else
        pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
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
}

size_t TextLayoutCache::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<std::string>()(key.text);
    const auto mix = [&hash](size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<std::string>()(key.family));
    mix(std::hash<double>()(key.sizePt));
    mix(std::hash<int>()(key.width));
    mix(key.flags);
    return hash;
}

void TextLayoutCache::Release(Layouts& layouts) {
    for (auto& [key, layout] : layouts)
        g_object_unref(layout);
    layouts.clear();
}

TextLayoutCache::~TextLayoutCache() {
    Release(recent_);
    Release(older_);
    if (context_)
        g_object_unref(context_);
    if (fontMap_)
        g_object_unref(fontMap_);
    if (followedOptions_)
        cairo_font_options_destroy(followedOptions_);
}

void TextLayoutCache::Follow(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const double linear[4] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy};
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    if (context_ && std::equal(linear, linear + 4, followedMatrix_) &&
        cairo_font_options_equal(options, followedOptions_)) {
        cairo_font_options_destroy(options);
        return;
    }
    if (!context_) {
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        SetUpTextContext(context_);
    }
    pango_cairo_update_context(cr, context_);
    std::copy(linear, linear + 4, followedMatrix_);
    if (followedOptions_)
        cairo_font_options_destroy(followedOptions_);
    followedOptions_ = options;
}

PangoLayout* TextLayoutCache::Layout(const wxString& text, const TextStyle& style, double widthMm) {
    Key key;
    key.text = text.utf8_string();
    key.family = style.font.family.utf8_string();
    key.sizePt = style.font.sizePt;
    // The width as the layout is given it, so that widths the layout cannot tell apart share it.
    key.width = widthMm > 0 && style.wrap ? static_cast<int>(widthMm * PANGO_SCALE) : 0;
    key.flags = (style.font.bold ? kBold : 0) | (style.font.italic ? kItalic : 0) |
                (style.underline ? kUnderline : 0) | (style.strikeout ? kStrikeout : 0) |
                (style.wrap ? kWrap : 0) | (static_cast<unsigned>(style.align) << kAlignShift);
    if (auto found = recent_.find(key); found != recent_.end())
        return found->second;
    PangoLayout* layout = nullptr;
    if (auto found = older_.find(key); found != older_.end()) {
        layout = found->second;
        older_.erase(found);
    } else {
        layout = MakeLayout(key, style);
    }
    if (recent_.size() >= kLayoutsPerGeneration) {
        Release(older_);
        std::swap(recent_, older_);
    }
    recent_.emplace(std::move(key), layout);
    return layout;
}

PangoLayout* TextLayoutCache::MakeLayout(const Key& key, const TextStyle& style) const {
    PangoLayout* layout = pango_layout_new(context_);
    SetUpTextLayout(layout, key.text, false, style, key.width / double(PANGO_SCALE));
    return layout;
}

} // namespace pagedevice
