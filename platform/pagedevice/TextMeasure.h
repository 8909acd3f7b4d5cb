#pragma once
// Text layout through Pango on a Cairo context whose user space is millimetres. Every device
// measures and draws text through these, so that a recorded page and a printed one break their
// lines at the same places.
#include "platform/pagedevice/PageDevice.h"
#include "platform/pagedevice/TextLayoutCache.h"

#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace pagedevice {

// The size of the laid-out text.
Size MeasureOn(cairo_t* cr, const wxString& text, const TextStyle& style, double maxWidthMm);
// Draws the text into the box, clipped to it.
void DrawTextOn(cairo_t* cr, const wxString& text, const TextStyle& style, const Rect& box);
// The same through laid-out texts kept for reuse: the cache follows the context.
Size MeasureWith(TextLayoutCache& layouts, cairo_t* cr, const wxString& text, const TextStyle& style,
                 double maxWidthMm);
// The same through a cache that follows its context already (the context unchanged since Follow).
Size MeasureFollowed(TextLayoutCache& layouts, const wxString& text, const TextStyle& style, double maxWidthMm);
void DrawTextWith(TextLayoutCache& layouts, cairo_t* cr, const wxString& text, const TextStyle& style,
                  const Rect& box);
// Lays rich text out for the box, paragraph under paragraph, and hands each paragraph's layout
// and top to `show`, until a paragraph would start below the box.
void LayOutParagraphs(cairo_t* cr, const RichText& text, const TextStyle& style, const Rect& box,
                      const std::function<void(PangoLayout*, double top)>& show);
// Draws rich text into the box, paragraph under paragraph, clipped to it.
void DrawRichTextOn(cairo_t* cr, const RichText& text, const TextStyle& style, const Rect& box);
// The Pango markup of one paragraph: every span's text escaped, its emphasis as markup.
std::string ParagraphMarkup(const RichParagraph& paragraph, double baseSizePt);
// An underline or a strike-out of a laid-out text, from left to right at `y` (the middle of the
// rule), in the layout's space (its top left corner at 0, 0). Pango's own renderer rounds rules to
// whole units, which are millimetres here, so the devices draw them from these.
struct TextRule {
    double left = 0, right = 0, y = 0, thickness = 0;
};
std::vector<TextRule> RulesOf(PangoLayout* layout);
// Scales a context so that one unit is one millimetre, for a surface of the given pixels per inch.
void ScaleToMillimetres(cairo_t* cr, double unitsPerInch);

// A measuring context of its own (a tiny image surface), for devices that do not draw.
class TextMeasurer {
public:
    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;
    Size Measure(const wxString& text, const TextStyle& style, double maxWidthMm);

private:
    cairo_t* cr_ = nullptr;
    TextLayoutCache layouts_;
};

} // namespace pagedevice
