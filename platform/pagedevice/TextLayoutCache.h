#pragma once
// Laid-out texts kept for reuse. Laying a text out (choosing its fonts, shaping its glyphs,
// breaking its lines) is the costly part of measuring and of drawing it, and a list report
// measures every cell before it draws it and prints the same texts (a room, a date, an amount)
// row after row. The cache lays each text out once per style and width and hands the same layout
// to the measuring and to the drawing, for as long as the context it follows keeps its scale and
// font options; when they change, every layout is laid out again on its next use.
#include "platform/pagedevice/PageDevice.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFont PangoFont;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

namespace pagedevice {

// How every text is laid out, cached or not: the context's options (no hinting, unrounded glyph
// positions) and the layout's font, text, emphasis, wrapping and alignment. `markup` tells that
// the text is Pango markup.
void SetUpTextContext(PangoContext* context);
void SetUpTextLayout(PangoLayout* layout, const std::string& utf8, bool markup, const TextStyle& style,
                     double widthMm);

class TextLayoutCache {
public:
    TextLayoutCache();
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // Lays the texts out for that context from now on (its scale and its surface's font options).
    void Follow(cairo_t* cr);
    // The layout of the text in the style, wrapped at the width when the style wraps. Follow must
    // have been called. The cache owns the layout; it stays valid until the next call.
    PangoLayout* Layout(const wxString& text, const TextStyle& style, double widthMm);

    // A text placed on one line from the glyphs and advances its font has shown for the same
    // characters before: the glyphs, their places and the line's metrics are those its layout
    // would have, without laying it out.
    struct PlacedLine {
        PangoFont* font = nullptr; // owned by the cache
        std::string utf8;
        std::vector<unsigned> glyphs;
        std::vector<int> x; // of each glyph from the line's start, Pango units
        int width = 0, height = 0, baseline = 0;
    };
    // The line of a text of printable ASCII characters, short enough for one line of the width
    // (when the style wraps), in a style that neither turns, underlines, strikes out nor aligns a
    // wrapped text other than to the left; null when only its layout can tell. Follow must have
    // been called. The line stays valid until the next call (the cache keeps it a little longer,
    // for the same text asked again).
    const PlacedLine* Place(const wxString& text, const TextStyle& style, double widthMm);

private:
    struct Key {
        std::string text; // UTF-8
        std::string family;
        double sizePt = 0;
        int width = 0; // Pango units; 0 when the text does not wrap
        unsigned flags = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    PangoLayout* MakeLayout(const Key& key, const TextStyle& style) const;

    // A font map of the cache's own: a thread's default one must never be used from another
    // thread, and a device may be printed on by one thread after another.
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    // What the context was last set up from: the scale (without its offset) and the font options
    // of the surface. Telling Pango the same again would still lay every layout out anew.
    double followedMatrix_[4] = {0, 0, 0, 0};
    cairo_font_options_t* followedOptions_ = nullptr;
    using Layouts = std::unordered_map<Key, PangoLayout*, KeyHash>;
    static void Release(Layouts& layouts);
    // Two generations: a layout used again moves to the recent ones; when those are full the older
    // ones are dropped, so texts that come back (a room, a date) stay while one-off texts pass.
    Layouts recent_, older_;

    // What a font has shown of the printable ASCII characters, learned from layouts of one, two
    // or three of them. A text with a letter is shaped as Latin, one without as common script,
    // so each class has its own glyphs and pair adjustments.
    struct Face;
    Face* FaceOf(const TextStyle& style);
    std::vector<std::unique_ptr<Face>> faces_;
    Face* lastFace_ = nullptr;
    // The lines placed last, with what each is of: a report measures the cells of a table line,
    // then draws them, so each cell's line is asked for twice a few calls apart.
    struct Placed {
        PlacedLine line;
        bool valid = false;
        const Face* face = nullptr; // the font the line was placed in
        wxString text;
        TextStyle style;
        double width = 0;
    };
    static constexpr size_t kRecentlyPlaced = 16;
    std::array<Placed, kRecentlyPlaced> placed_;
    size_t nextPlaced_ = 0;
};

} // namespace pagedevice
