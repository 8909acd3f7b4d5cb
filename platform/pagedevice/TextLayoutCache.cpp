#include "platform/pagedevice/TextLayoutCache.h"

#include <algorithm>
#include <cairo.h>
#include <climits>
#include <cwchar>
#include <functional>
#include <optional>
#include <pango/pangocairo.h>

namespace pagedevice {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
// Each generation holds this many layouts: enough for the distinct texts of many pages of a list.
constexpr size_t kLayoutsPerGeneration = 2048;

// The style bits of a layout's key.
constexpr unsigned kBold = 1;
constexpr unsigned kItalic = 2;
constexpr unsigned kUnderline = 4;
constexpr unsigned kStrikeout = 8;
constexpr unsigned kWrap = 16;
constexpr unsigned kAlignShift = 5; // two bits of alignment above the flags

// The printable ASCII characters, space to tilde, are placed from what their font has shown.
constexpr int kFirstPlaced = 0x20;
constexpr int kPlacedChars = 0x7F - kFirstPlaced;
// Longer texts are laid out: they often wrap, and the line is built again for every call.
constexpr size_t kLongestPlaced = 64;
// The two classes of placed texts: with a letter (shaped as Latin) and without (common script).
constexpr int kLatin = 0, kCommon = 1;
// A pair adjustment not learned yet, and a pair whose glyphs are more than two glyphs side by side
// (a ligature, a mark, a placement of the second glyph): texts with it are laid out.
constexpr int kUnlearned = INT_MIN, kNotPlaced = INT_MIN + 1;
// Characters tried before a character that is no letter, to learn it as part of a Latin text.
constexpr char kAnchors[] = {'H', 'l', 'n'};

bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

struct TextLayoutCache::Face {
    wxString family;
    double sizePt = 0;
    bool bold = false, italic = false;
    PangoFont* font = nullptr;
    bool usable = false;
    int height = 0, baseline = 0;
    struct Glyph {
        int state = kUnlearned; // or kNotPlaced, or the anchor (0 for none) it was learned after
        unsigned glyph = 0;
        int width = 0;
    };
    std::array<Glyph, kPlacedChars> singles[2];
    std::vector<int> adjustments[2]; // of the first glyph's advance, kPlacedChars per first character
    ~Face() {
        if (font)
            g_object_unref(font);
    }
};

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

TextLayoutCache::TextLayoutCache() = default;

TextLayoutCache::~TextLayoutCache() {
    faces_.clear();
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
    // The fonts of another scale or other options show other glyphs and advances.
    faces_.clear();
    lastFace_ = nullptr;
    for (Placed& placed : placed_)
        placed.valid = false;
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
    key.flags = (style.font.bold ? kBold : 0u) | (style.font.italic ? kItalic : 0u) |
                (style.underline ? kUnderline : 0u) | (style.strikeout ? kStrikeout : 0u) |
                (style.wrap ? kWrap : 0u) | (static_cast<unsigned>(style.align) << kAlignShift);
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

namespace {

struct ShownGlyph {
    unsigned glyph;
    int width;
};

// The glyphs a layout of the text shows in the font: false unless they are one line, one run in
// that font (any font the first time, which it then names), one glyph per character in order, none
// missing and none moved off its place.
bool Shown(PangoContext* context, const std::string& text, const TextStyle& style, PangoFont*& font,
           std::vector<ShownGlyph>& glyphs, int* height = nullptr, int* baseline = nullptr) {
    PangoLayout* layout = pango_layout_new(context);
    SetUpTextLayout(layout, text, false, style, 0);
    bool shown = pango_layout_get_line_count(layout) == 1;
    PangoLayoutLine* line = shown ? pango_layout_get_line_readonly(layout, 0) : nullptr;
    shown = line && line->runs && !line->runs->next;
    if (shown) {
        const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
        const PangoGlyphString* string = run->glyphs;
        shown = run->y_offset == 0 && string->num_glyphs == int(text.size()) &&
                (font == nullptr || run->item->analysis.font == font) && (run->item->analysis.level & 1) == 0;
        glyphs.clear();
        for (int i = 0; shown && i < string->num_glyphs; ++i) {
            const PangoGlyphInfo& info = string->glyphs[i];
            shown = string->log_clusters[i] == i && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) &&
                    info.geometry.x_offset == 0 && info.geometry.y_offset == 0;
            glyphs.push_back({info.glyph, info.geometry.width});
        }
        if (shown && font == nullptr) {
            font = run->item->analysis.font;
            g_object_ref(font);
        }
    }
    if (shown && height) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        *height = logical.height;
        *baseline = pango_layout_get_baseline(layout);
    }
    g_object_unref(layout);
    return shown;
}

// The style the characters of a face are learned in: its font, left aligned on one line.
TextStyle LearningStyle(const TextStyle& style) {
    TextStyle learning;
    learning.font = style.font;
    learning.wrap = false;
    return learning;
}

} // namespace

TextLayoutCache::Face* TextLayoutCache::FaceOf(const TextStyle& style) {
    const auto same = [&style](const Face& face) {
        const wxString& family = style.font.family;
        return face.sizePt == style.font.sizePt && face.bold == style.font.bold &&
               face.italic == style.font.italic && face.family.length() == family.length() &&
               std::wmemcmp(face.family.wc_str(), family.wc_str(), family.length()) == 0;
    };
    if (lastFace_ && same(*lastFace_))
        return lastFace_;
    for (const auto& face : faces_)
        if (same(*face))
            return lastFace_ = face.get();
    auto face = std::make_unique<Face>();
    face->family = style.font.family;
    face->sizePt = style.font.sizePt;
    face->bold = style.font.bold;
    face->italic = style.font.italic;
    std::vector<ShownGlyph> glyphs;
    face->usable =
        Shown(context_, "H", LearningStyle(style), face->font, glyphs, &face->height, &face->baseline);
    for (auto& adjustments : face->adjustments)
        adjustments.assign(size_t(kPlacedChars) * kPlacedChars, kUnlearned);
    faces_.push_back(std::move(face));
    return lastFace_ = faces_.back().get();
}

const TextLayoutCache::PlacedLine* TextLayoutCache::Place(const wxString& text, const TextStyle& style,
                                                          double widthMm) {
    if (style.angleDegrees != 0 || style.underline || style.strikeout ||
        (style.wrap && style.align != Align::Left))
        return nullptr;
    const size_t length = text.length();
    if (length == 0 || length > kLongestPlaced)
        return nullptr;
    Face& face = *FaceOf(style);
    // A cell is measured, then drawn at the same width: the line placed for it is still here. The
    // face stands for the font, and the text is compared by its characters where it lies.
    for (const Placed& placed : placed_)
        if (placed.valid && placed.face == &face && placed.width == widthMm && placed.style.wrap == style.wrap &&
            placed.style.align == style.align && placed.text.length() == length &&
            std::wmemcmp(placed.text.wc_str(), text.wc_str(), length) == 0)
            return &placed.line;
    Placed& slot = placed_[nextPlaced_];
    nextPlaced_ = (nextPlaced_ + 1) % kRecentlyPlaced;
    slot.valid = false;
    PlacedLine& line = slot.line;
    line.utf8.clear();
    int kind = kCommon;
    for (const wxUniChar c : text) {
        const auto code = static_cast<unsigned>(c.GetValue());
        if (code < unsigned(kFirstPlaced) || code >= unsigned(kFirstPlaced + kPlacedChars))
            return nullptr;
        if (IsLetter(int(code)))
            kind = kLatin;
        line.utf8 += static_cast<char>(code);
    }
    if (!face.usable)
        return nullptr;
    // Most lines are placed from what the face has learned already: the style to learn in is
    // made only when a character or a pair is new.
    std::optional<TextStyle> learningStyle;
    const auto learning = [&]() -> const TextStyle& {
        if (!learningStyle)
            learningStyle = LearningStyle(style);
        return *learningStyle;
    };
    std::vector<ShownGlyph> shown;

    // A character alone, or in a Latin text after an anchor it does not move.
    const auto single = [&](int c) -> const Face::Glyph* {
        Face::Glyph& glyph = face.singles[kind][size_t(c - kFirstPlaced)];
        if (glyph.state == kUnlearned) {
            glyph.state = kNotPlaced;
            if (kind == kCommon || IsLetter(c)) {
                if (Shown(context_, std::string(1, char(c)), learning(), face.font, shown))
                    glyph = {0, shown[0].glyph, shown[0].width};
            } else {
                for (const char anchor : kAnchors) {
                    const Face::Glyph& before = face.singles[kLatin][size_t(anchor - kFirstPlaced)];
                    if (before.state == kUnlearned || before.state == kNotPlaced)
                        continue; // learned below when the anchor itself is asked for
                    const std::string probe{anchor, char(c)};
                    if (Shown(context_, probe, learning(), face.font, shown) &&
                        shown[0].glyph == before.glyph && shown[0].width == before.width) {
                        glyph = {anchor, shown[1].glyph, shown[1].width};
                        break;
                    }
                }
            }
        }
        return glyph.state == kNotPlaced ? nullptr : &glyph;
    };
    // The adjustment of the first glyph's advance when the second follows it.
    const auto adjustment = [&](int first, int second, const Face::Glyph& a, const Face::Glyph& b) {
        int& known = face.adjustments[kind][size_t(first - kFirstPlaced) * kPlacedChars +
                                            size_t(second - kFirstPlaced)];
        if (known == kUnlearned) {
            known = kNotPlaced;
            const char anchor = static_cast<char>(a.state);
            std::string probe;
            if (anchor)
                probe += anchor;
            probe += char(first);
            probe += char(second);
            const size_t at = anchor ? 1 : 0;
            if (Shown(context_, probe, learning(), face.font, shown) && shown[at].glyph == a.glyph &&
                shown[at + 1].glyph == b.glyph && shown[at + 1].width == b.width) {
                const Face::Glyph* before = anchor ? single(anchor) : nullptr;
                if (!anchor || (before && shown[0].glyph == before->glyph && shown[0].width == before->width))
                    known = shown[at].width - a.width;
            }
        }
        return known;
    };

    // Anchors are learned before the characters that need them.
    if (kind == kLatin)
        for (const char anchor : kAnchors)
            single(anchor);
    line.font = face.font;
    line.height = face.height;
    line.baseline = face.baseline;
    line.glyphs.resize(length);
    line.x.resize(length);
    int x = 0;
    const Face::Glyph* previous = nullptr;
    for (size_t i = 0; i < length; ++i) {
        const int c = static_cast<unsigned char>(line.utf8[i]);
        const Face::Glyph* glyph = single(c);
        if (!glyph)
            return nullptr;
        if (previous) {
            const int adjusted =
                adjustment(static_cast<unsigned char>(line.utf8[i - 1]), c, *previous, *glyph);
            if (adjusted == kNotPlaced)
                return nullptr;
            x += adjusted;
        }
        line.glyphs[i] = glyph->glyph;
        line.x[i] = x;
        x += glyph->width;
        previous = glyph;
    }
    line.width = x;
    // A wrapped text that does not fit its width exactly is laid out, line breaks and all.
    if (style.wrap && widthMm > 0 && x >= static_cast<int>(widthMm * PANGO_SCALE))
        return nullptr;
    slot.valid = true;
    slot.face = &face;
    slot.text = text;
    slot.style = style;
    slot.width = widthMm;
    return &line;
}

} // namespace pagedevice
