/*
 * Measures and draws plain and rich text through Pango on a Cairo context, with sizes and
 * positions in the context's own units. One-off calls build a layout, use it and release it; calls
 * given a cache first ask it for a line placed without a layout and fall back to a full layout
 * when there is none. Measuring and drawing choose the wrap width by the same rule, so equal
 * widths break lines alike. Underlines and strike-outs are worked out from the layout's runs and
 * filled as rectangles after the glyphs.
 */
#include "platform/pagedevice/TextMeasure.h"

#include "platform/pagedevice/TextLayoutCache.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <functional>
#include <vector>

namespace pagedevice {

namespace {

// One point is about 0.3528 mm, so 12 pt come to 4.23 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// The caller owns the returned layout and must unref it. When `markup` is given it replaces
// `text`, which is then ignored.
PangoLayout* MakeLayout(cairo_t* cr, const wxString& text, const TextStyle& style, double widthMm,
                        const std::string* markup = nullptr) {
    // The Pango context takes over the transformation and font options of `cr` as they are now, so
    // any scaling or turning has to be done before this call.
    PangoContext* context = pango_cairo_create_context(cr);
    SetUpTextContext(context);
    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context, which therefore lives exactly as long as
    // the layout needs it.
    g_object_unref(context);
    SetUpTextLayout(layout, markup ? *markup : text.utf8_string(), markup != nullptr, style, widthMm);
    return layout;
}

Size SizeOf(PangoLayout* layout, double maxWidthMm) {
    PangoRectangle logical;
    // The logical extents count spaces and the full line height, not just the inked area, so blank
    // text still has a height. They come in Pango units: 20480 is 20 mm.
    pango_layout_get_extents(layout, nullptr, &logical);
    Size size{logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
    // A limit of 0 or less means no limit. Otherwise an unwrapped line of 42 mm under a limit of
    // 30 is reported as 30; the height stays as laid out.
    if (maxWidthMm > 0 && size.width > maxWidthMm)
        size.width = maxWidthMm;
    return size;
}

} // namespace

Size MeasureOn(cairo_t* cr, const wxString& text, const TextStyle& style, double maxWidthMm) {
    PangoLayout* layout = MakeLayout(cr, text, style, style.wrap ? maxWidthMm : 0);
    const Size size = SizeOf(layout, maxWidthMm);
    g_object_unref(layout);
    return size;
}

Size MeasureWith(TextLayoutCache& layouts, cairo_t* cr, const wxString& text, const TextStyle& style,
                 double maxWidthMm) {
    // Follow comes first because both Place and Layout rely on the scale and font options it hands
    // over.
    layouts.Follow(cr);
    return MeasureFollowed(layouts, text, style, maxWidthMm);
}

Size MeasureFollowed(TextLayoutCache& layouts, const wxString& text, const TextStyle& style, double maxWidthMm) {
    // The placed line belongs to the cache and lasts only until the next call, so its numbers are
    // copied out at once.
    if (const TextLayoutCache::PlacedLine* line = layouts.Place(text, style, style.wrap ? maxWidthMm : 0)) {
        Size size{line->width / double(PANGO_SCALE), line->height / double(PANGO_SCALE)};
        // The same cap as in SizeOf, so a text gets the same width whichever way it was measured.
        if (maxWidthMm > 0 && size.width > maxWidthMm)
            size.width = maxWidthMm;
        return size;
    }
    // This layout is the cache's own and must not be unreferenced here.
    return SizeOf(layouts.Layout(text, style, style.wrap ? maxWidthMm : 0), maxWidthMm);
}

// Walks the layout run by run; a run that is both underlined and struck out yields two rules.
std::vector<TextRule> RulesOf(PangoLayout* layout) {
    std::vector<TextRule> rules;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // A null run marks the end of a line. In a do-while, `continue` jumps to the condition, so
        // the iterator still moves on.
        if (!run)
            continue;
        bool underline = false, strikeout = false;
        // The attribute's type tells which struct it really is, so the cast to an integer
        // attribute is made only after that check. If a type occurs twice, the later one decides.
        for (GSList* item = run->item->analysis.extra_attrs; item; item = item->next) {
            const auto* attribute = static_cast<const PangoAttribute*>(item->data);
            if (attribute->klass->type == PANGO_ATTR_UNDERLINE)
                underline = reinterpret_cast<const PangoAttrInt*>(attribute)->value != PANGO_UNDERLINE_NONE;
            else if (attribute->klass->type == PANGO_ATTR_STRIKETHROUGH)
                strikeout = reinterpret_cast<const PangoAttrInt*>(attribute)->value != 0;
        }
        if (!underline && !strikeout)
            continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        // y grows downwards, so subtracting the run's offset lifts the rules along with a raised
        // run.
        const int baseline = pango_layout_iter_get_baseline(iter) - run->y_offset;
        // Taken from the run's own font, since one line may mix fonts with different rule
        // positions. The reference is released at the end of the pass.
        PangoFontMetrics* metrics = pango_font_get_metrics(run->item->analysis.font, nullptr);
        // A position is the distance of the rule's top above the baseline.
        const auto add = [&](int position, int thickness) {
            const double size = thickness / double(PANGO_SCALE);
            // With baseline 4096, position -512 and thickness 256, the top lies at 4.5 and the
            // size is 0.25, so the middle is stored as 4.625.
            rules.push_back({logical.x / double(PANGO_SCALE), (logical.x + logical.width) / double(PANGO_SCALE),
                             (baseline - position) / double(PANGO_SCALE) + size / 2, size});
        };
        if (underline)
            add(pango_font_metrics_get_underline_position(metrics),
                pango_font_metrics_get_underline_thickness(metrics));
        if (strikeout)
            add(pango_font_metrics_get_strikethrough_position(metrics),
                pango_font_metrics_get_strikethrough_thickness(metrics));
        pango_font_metrics_unref(metrics);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return rules;
}

// The layout's rules filled in the source colour, its top left corner at (x, y).
static void FillRules(cairo_t* cr, PangoLayout* layout, double x, double y) {
    const std::vector<TextRule> rules = RulesOf(layout);
    if (rules.empty())
        return;
    // Drops whatever path or current point the text drawing left, so that only the rules are
    // filled.
    cairo_new_path(cr);
    for (const TextRule& rule : rules)
        cairo_rectangle(cr, x + rule.left, y + rule.y - rule.thickness / 2, rule.right - rule.left, rule.thickness);
    cairo_fill(cr);
}

// The laid-out text at the top of its box (translated to the box's corner), the one line of a
// text that does not wrap placed by its alignment.
static void ShowLaidOut(cairo_t* cr, PangoLayout* layout, const TextStyle& style, double boxWidth) {
    double x = 0;
    // A wrapped layout aligns its lines within its own width; a line that does not wrap has no
    // such width and is shifted here. In a box of 50, a line of 20 starts at 15 when centred and
    // at 30 when right-aligned.
    if (!style.wrap && style.align != Align::Left) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double width = logical.width / double(PANGO_SCALE);
        x = style.align == Align::Center ? (boxWidth - width) / 2 : boxWidth - width;
    }
    cairo_set_source_rgb(cr, style.color.red, style.color.green, style.color.blue);
    // Pango takes the current point as the layout's top left corner, not as its baseline.
    cairo_move_to(cr, x, 0);
    pango_cairo_show_layout(cr, layout);
    FillRules(cr, layout, x, 0);
}

// A placed line shown as the Cairo renderer shows the one run of its layout: from the current
// point, the glyphs on the line's baseline, each character its own cluster where the surface keeps
// the text of its glyphs, in the font installed for the run.
static void ShowPlaced(cairo_t* cr, const TextLayoutCache::PlacedLine& line, const TextStyle& style,
                       double boxWidth) {
    double x = 0;
    if (!style.wrap && style.align != Align::Left) {
        const double width = line.width / double(PANGO_SCALE);
        x = style.align == Align::Center ? (boxWidth - width) / 2 : boxWidth - width;
    }
    cairo_set_source_rgb(cr, style.color.red, style.color.green, style.color.blue);
    cairo_move_to(cr, x, 0);
    double originX = 0, originY = 0;
    // Read back instead of reusing `x`: Cairo keeps path points in fixed-point device coordinates,
    // so the value may return slightly rounded, and Pango's renderer also starts from the point it
    // reads back.
    cairo_get_current_point(cr, &originX, &originY);
    // The run starts at the line's start; the baseline lies the line's ascent below its top.
    const double baseX = originX;
    const double baseY = originY + line.baseline / double(PANGO_SCALE);
    cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(line.font));
    // Returns before the save below, so the context's saves and restores stay paired.
    if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
        return;
    const size_t count = line.glyphs.size();
    std::vector<cairo_glyph_t> glyphs(count);
    for (size_t i = 0; i < count; ++i)
        glyphs[i] = {line.glyphs[i], baseX + line.x[i] / double(PANGO_SCALE), baseY};
    cairo_save(cr);
    cairo_set_scaled_font(cr, font);
    // Surfaces that keep text, such as PDF, get the characters along with the glyphs. Each cluster
    // maps one byte to one glyph, which fits only because a placed line is ASCII; Cairo rejects
    // clusters that do not add up to both counts.
    if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr))) {
        std::vector<cairo_text_cluster_t> clusters(count, cairo_text_cluster_t{1, 1});
        cairo_show_text_glyphs(cr, line.utf8.data(), int(line.utf8.size()), glyphs.data(), int(count),
                               clusters.data(), int(count), cairo_text_cluster_flags_t(0));
    } else {
        cairo_show_glyphs(cr, glyphs.data(), int(count));
    }
    cairo_restore(cr);
}

void DrawTextOn(cairo_t* cr, const wxString& text, const TextStyle& style, const Rect& box) {
    cairo_save(cr);
    // A turned text turns with its box about the box's top left corner.
    cairo_translate(cr, box.left, box.top);
    // Cairo turns clockwise for positive angles when y points down, so the minus makes positive
    // degrees turn counter-clockwise.
    if (style.angleDegrees != 0)
        cairo_rotate(cr, -style.angleDegrees * 3.14159265358979323846 / 180.0);
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    cairo_clip(cr);
    // Made after the translation and rotation, so that the layout is set up for the turned
    // context.
    PangoLayout* layout = MakeLayout(cr, text, style, style.wrap ? box.width : 0);
    ShowLaidOut(cr, layout, style, box.width);
    g_object_unref(layout);
    cairo_restore(cr);
}

void DrawTextWith(TextLayoutCache& layouts, cairo_t* cr, const wxString& text, const TextStyle& style,
                  const Rect& box) {
    // A turned text is laid out for its turned context, which no other text shares.
    if (style.angleDegrees != 0) {
        DrawTextOn(cr, text, style, box);
        return;
    }
    if (text.empty())
        return;
    cairo_save(cr);
    cairo_translate(cr, box.left, box.top);
    // Clipped even where the glyphs lie inside the box: a PDF writes the text positions of
    // unclipped neighbours relative to each other, which moves them by hundredths of a point.
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    cairo_clip(cr);
    // The cache follows the scale without the offset, so moving to another box does not by itself
    // discard its layouts.
    layouts.Follow(cr);
    if (const TextLayoutCache::PlacedLine* line = layouts.Place(text, style, style.wrap ? box.width : 0))
        ShowPlaced(cr, *line, style, box.width);
    else
        ShowLaidOut(cr, layouts.Layout(text, style, style.wrap ? box.width : 0), style, box.width);
    cairo_restore(cr);
}

std::string ParagraphMarkup(const RichParagraph& paragraph, double baseSizePt) {
    std::string markup;
    for (const TextSpan& span : paragraph.spans) {
        const wxScopedCharBuffer utf8 = span.text.utf8_str();
        // Escaping keeps characters such as an ampersand or an angle bracket from being read as
        // markup. The copy is GLib's and is freed with g_free below.
        gchar* escaped = g_markup_escape_text(utf8.data(), static_cast<gssize>(utf8.length()));
        std::string open = "<span";
        if (span.bold)
            open += " weight=\"bold\"";
        if (span.italic)
            open += " style=\"italic\"";
        if (span.underline)
            open += " underline=\"single\"";
        // A scale of 1, 0 or less writes no size, leaving the span at the layout's font size.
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

void LayOutParagraphs(cairo_t* cr, const RichText& text, const TextStyle& style, const Rect& box,
                      const std::function<void(PangoLayout*, double top)>& show) {
    double top = box.top;
    for (const RichParagraph& paragraph : text) {
        // Only the start is tested: a paragraph that begins inside the box is shown whole even if
        // it runs past the bottom, so drawing callers must clip.
        if (top >= box.Bottom())
            break;
        // A copy, because each paragraph brings its own alignment, and wrapping is forced whatever
        // the given style says.
        TextStyle paragraphStyle = style;
        paragraphStyle.align = paragraph.align;
        paragraphStyle.wrap = true;
        const std::string markup = ParagraphMarkup(paragraph, style.font.sizePt);
        // An empty paragraph still takes the height of one line.
        const std::string shown = markup.empty() ? std::string(" ") : markup;
        PangoLayout* layout = MakeLayout(cr, {}, paragraphStyle, box.width, &shown);
        // The layout is released at the end of this pass, so `show` must take its own reference to
        // keep it longer.
        show(layout, top);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // A paragraph at 10 with a height of 8192 units puts the next one at 18.
        top += logical.height / double(PANGO_SCALE);
        g_object_unref(layout);
    }
}

void DrawRichTextOn(cairo_t* cr, const RichText& text, const TextStyle& style, const Rect& box) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    // Set once for all paragraphs; both the glyphs and the rules are painted in it.
    cairo_set_source_rgb(cr, style.color.red, style.color.green, style.color.blue);
    LayOutParagraphs(cr, text, style, box, [&](PangoLayout* layout, double top) {
        cairo_move_to(cr, box.left, top);
        pango_cairo_show_layout(cr, layout);
        FillRules(cr, layout, box.left, top);
    });
    cairo_restore(cr);
}

void ScaleToMillimetres(cairo_t* cr, double unitsPerInch) {
    // Multiplies onto the current transformation, so it must be applied only once to a context. At
    // 72 units per inch, one millimetre becomes about 2.835 units.
    cairo_scale(cr, unitsPerInch / 25.4, unitsPerInch / 25.4);
}

TextMeasurer::TextMeasurer() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cr_ = cairo_create(surface);
    // The context keeps its own reference to the surface, which goes when the destructor destroys
    // the context.
    cairo_surface_destroy(surface);
    ScaleToMillimetres(cr_, 72.0);
}

TextMeasurer::~TextMeasurer() {
    cairo_destroy(cr_);
}

Size TextMeasurer::Measure(const wxString& text, const TextStyle& style, double maxWidthMm) {
    return MeasureWith(layouts_, cr_, text, style, maxWidthMm);
}

} // namespace pagedevice
