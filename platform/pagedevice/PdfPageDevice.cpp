/*
 * Turns drawing calls in millimetres into PDF operators, gathered in one string for the open page
 * and written as a stream when the page ends. A matrix at the start of the page maps millimetres
 * from the top left corner to points. Colours, line width and font are mirrored in a state, so a
 * setting already in force is not written again. Glyphs gather in an open text object, which is
 * ended before a path, a picture or a saved state is written. Pictures and page contents go to the
 * file at once, while the fonts and the shared resources follow in Finish, when all uses are
 * known.
 */
#include "platform/pagedevice/PdfPageDevice.h"

#include "platform/pagedevice/CairoDrawing.h"
#include "platform/pagedevice/TextMeasure.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <pango/pangocairo.h>
#include <wx/image.h>

namespace pagedevice {

namespace {

// A page 210 mm wide becomes 210 * 72 / 25.4 = 595.28 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPi = 3.14159265358979323846;

// Pango counts in 1/PANGO_SCALE (1024) of the context's unit, here a millimetre: 2048 gives 2.0.
double Units(int pango) {
    return pango / double(PANGO_SCALE);
}

// A space follows each number, so an operator can be appended directly. Matrices ask for more
// decimals, as their rounding errors are multiplied by the coordinates.
void AppendNumbers(std::string& out, std::initializer_list<double> values, int decimals = 3) {
    for (double value : values) {
        AppendPdfNumber(out, value, decimals);
        out.push_back(' ');
    }
}

// Adds only the path: the caller must follow it with a painting or clipping operator.
void AppendRect(std::string& out, const Rect& box) {
    AppendNumbers(out, {box.left, box.top, box.width, box.height});
    out += "re ";
}

// Boxes that merely touch do not intersect: one ending at 50 and one starting at 50 give false.
bool Intersects(const Rect& a, const Rect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// Boxes apart give a size of zero, not a negative one: 0 to 10 and 20 to 30 give left 20, width 0.
// Callers test the size, as the corner then means nothing.
Rect Intersection(const Rect& a, const Rect& b) {
    const double left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const double right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

// A glyph's code as the two bytes of a string shown in a composite font.
inline void AppendGlyph(std::string& out, unsigned code) {
    // High byte first: code 0x0123 goes out as 01 23. The code must fit in 16 bits.
    const char bytes[2] = {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
    AppendPdfStringBytes(out, std::string_view(bytes, 2));
}

// A character no face has is shown as its font's missing-glyph box (glyph 0), with no text: the
// box stands for any character.
constexpr unsigned kMissingGlyph = 0;

} // namespace

PdfPageDevice::PdfPageDevice(const wxString& path) : path_(path) {
    // Texts are laid out on a PDF context with the scale and font options the Cairo devices use,
    // so that a PDF breaks and cuts its texts where a printed or pictured page does.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 1, 1);
    measure_ = cairo_create(surface);
    // The context holds its own reference on the surface, so the surface lives until the
    // destructor frees the context.
    cairo_surface_destroy(surface);
    ScaleToMillimetres(measure_, 72.0);
    // The context keeps its scale and options: the cache follows it once.
    layouts_.Follow(measure_);
}

// Opens no file yet: the first BeginPage does, and reports a failure.
std::unique_ptr<PdfPageDevice> PdfPageDevice::Create(const wxString& path) {
    return std::unique_ptr<PdfPageDevice>(new PdfPageDevice(path));
}

// Completes the file if the caller has not. The result is lost here, so a caller who must know of
// a write error calls Finish itself.
PdfPageDevice::~PdfPageDevice() {
    if (!finished_)
        Finish();
    cairo_destroy(measure_);
}

// Keeps the first error, as later ones tend to follow from it, and answers false so that callers
// can return it directly.
bool PdfPageDevice::Fail(const wxString& text) {
    if (error_.empty())
        error_ = text;
    return false;
}

// Refused while another page is open and after Finish.
bool PdfPageDevice::BeginPage(double widthMm, double heightMm) {
    if (finished_ || pageOpen_)
        return false;
    if (!file_.IsOpen()) {
        // Tried again by a later page when the file cannot be made now.
        if (!file_.Open(path_.utf8_string()))
            return Fail("The file " + path_ + " cannot be written");
        // Numbers are reserved before the objects exist, because each page names its parent and
        // resources while Finish writes those last.
        catalogId_ = file_.Reserve();
        pagesId_ = file_.Reserve();
        resourcesId_ = file_.Reserve();
        infoId_ = file_.Reserve();
        files_.push_back(path_);
    }
    pageWidthPt_ = widthMm * kPointsPerMm;
    pageHeightPt_ = heightMm * kPointsPerMm;
    pageBox_ = {0, 0, widthMm, heightMm};
    content_.clear();
    // Millimetres from the top left corner, as the callers draw.
    AppendNumbers(content_, {kPointsPerMm, 0, 0, -kPointsPerMm, 0, pageHeightPt_}, 6);
    // Height 0 maps to the top of the page: on a page 297 mm high, y = 0 gives 841.89 points and y
    // = 297 gives 0. The negative scale also mirrors glyphs and pictures, so their own matrices
    // flip them back.
    content_ += "cm\n";
    // A page's content starts with the default graphics state. Keeping the last page's state would
    // make SetFill and the like skip operators this page needs.
    state_ = State();
    inText_ = false;
    saved_.clear();
    clipBoxes_.clear();
    clips_ = 0;
    pageOpen_ = true;
    return true;
}

bool PdfPageDevice::EndPage() {
    if (!pageOpen_)
        return false;
    // Closes the clips the caller left open, so that each q has its Q. This must come before
    // pageOpen_ is cleared: PopClip does nothing on a closed page, and the loop would not end.
    while (clips_ > 0)
        PopClip();
    // PopClip has ended the text only if there was a clip to close.
    EndText();
    pageOpen_ = false;
    const int contents = file_.Reserve();
    file_.WriteStream(contents, "", content_);
    const int page = file_.Reserve();
    std::string dictionary = "<< /Type /Page /Parent " + std::to_string(pagesId_) + " 0 R /MediaBox [0 0 ";
    AppendNumbers(dictionary, {pageWidthPt_, pageHeightPt_}, 4);
    dictionary += "] /Resources " + std::to_string(resourcesId_) + " 0 R /Contents " + std::to_string(contents) +
                  " 0 R >>";
    file_.WriteObject(page, dictionary);
    // The order of this list is the order of the pages in the document.
    pageIds_.push_back(page);
    content_.clear();
    return true;
}

// Paths and q/Q are not allowed inside a text object. Colour and font outlast ET, so state_ stays
// as it is.
void PdfPageDevice::EndText() {
    if (!inText_)
        return;
    content_ += "ET\n";
    inText_ = false;
}

void PdfPageDevice::Save() {
    EndText();
    content_ += "q\n";
    // A copy is kept and state_ is left alone, since q changes no setting.
    saved_.push_back(state_);
}

// Q brings back the colours, line width, font, matrix and clip, so state_ must go back with them;
// otherwise a later setter would compare with values no longer in force. An empty stack is
// ignored, so no unmatched Q is written.
void PdfPageDevice::Restore() {
    if (saved_.empty())
        return;
    EndText();
    content_ += "Q\n";
    state_ = saved_.back();
    saved_.pop_back();
}

// The colour operator is allowed inside a text object, so the text need not be ended for it.
void PdfPageDevice::SetFill(const Color& color) {
    if (state_.fill == color)
        return;
    AppendNumbers(content_, {color.red, color.green, color.blue});
    content_ += "rg\n";
    state_.fill = color;
}

// Colour and width are checked apart, so a change of one does not repeat the other.
void PdfPageDevice::SetStroke(const Color& color, double widthMm) {
    if (!(state_.stroke == color)) {
        AppendNumbers(content_, {color.red, color.green, color.blue});
        content_ += "RG\n";
        state_.stroke = color;
    }
    if (state_.lineWidth != widthMm) {
        AppendNumbers(content_, {widthMm}, 4);
        content_ += "w\n";
        state_.lineWidth = widthMm;
    }
}

// Each entry is already cut to the ones below it, so the last one alone tells what shows.
const Rect& PdfPageDevice::ClipBox() const {
    return clipBoxes_.empty() ? pageBox_ : clipBoxes_.back();
}

// Writes glyphs, placed by the left end of their baseline in millimetres, as strings with position
// corrections. The size must be above zero, as the corrections are divided by it.
void PdfPageDevice::ShowGlyphs(PdfFont& font, double size, const std::vector<PlacedGlyph>& glyphs,
                               const Color& color) {
    if (glyphs.empty() || size <= 0)
        return;
    std::string& out = content_;
    SetFill(color);
    // Texts one after the other share one text object.
    if (!inText_) {
        out += "BT\n";
        inText_ = true;
        // BT resets the text position, so the first line of each text object must give its whole
        // matrix.
        lineStartKnown_ = false;
    }
    if (state_.font != &font || state_.fontSize != size) {
        out += '/';
        out += font.ResourceName();
        out += ' ';
        AppendNumbers(out, {size}, 4);
        out += "Tf\n";
        state_.font = &font;
        state_.fontSize = size;
    }
    // Size 3.6 gives an outline 0.12 mm wide.
    if (font.Embolden()) {
        // Filled and outlined: thicker strokes where the family has no bold face.
        SetStroke(color, size / 30);
        out += "2 Tr\n";
    }
    // Each glyph goes where the layout put it: the string's own advances (the widths the font
    // gives the document) are corrected by the difference, in thousandths of the font size.
    double pen = 0, baseline = 0;
    bool open = false;
    for (const PlacedGlyph& placed : glyphs) {
        const int width = font.Width(placed.glyph);
        if (cullGlyphs_) {
            // A glyph wholly outside the region the text is cut to is left out, so that a reader
            // of the file gets only the text that shows.
            const double right = placed.x + width * size / 1000.0;
            // A glyph is taken to reach 0.8 of the size above its baseline and 0.2 below: size 5
            // at baseline 100 spans 96 to 101. Skipping leaves the pen where it was, so the next
            // glyph kept is corrected for the gap.
            if (right <= visible_.left || placed.x >= visible_.Right() || placed.y - size * 0.8 >= visible_.Bottom() ||
                placed.y + size * 0.2 <= visible_.top) {
                continue;
            }
        }
        if (!open || placed.y != baseline) {
            if (open)
                out += ")]TJ\n";
            // Lines start in thousandths of a millimetre: a line after the first of its text
            // object is moved from the one before, in the same thousandths, so no error adds up.
            const long long x = std::llround(placed.x * 1000), y = std::llround(placed.y * 1000);
            // Td counts in the text's own axes, where y grows upward: going from y = 10 to 14.5 on
            // the page gives (10000 - 14500) / 1000 = -4.5.
            if (lineStartKnown_) {
                AppendNumbers(out, {(x - lineX_) / 1000.0, (lineY_ - y) / 1000.0});
                out += "Td [(";
            } else {
                // The -1 turns the glyphs upright again under the page's mirrored axis.
                out += "1 0 0 -1 ";
                AppendNumbers(out, {x / 1000.0, y / 1000.0});
                out += "Tm [(";
            }
            lineX_ = x;
            lineY_ = y;
            lineStartKnown_ = true;
            // Starts from the rounded position written to the file, so the first correction takes
            // up the rounding.
            pen = x / 1000.0;
            baseline = placed.y;
            open = true;
        }
        // A positive number in TJ moves left. With the pen at 12.0, the glyph at 12.1 and size 4,
        // the offset is -0.1 * 1000 / 4 = -25, which moves right by 0.1.
        const double offset = (pen - placed.x) * 1000.0 / size;
        const long adjustment = static_cast<long>(offset < 0 ? offset - 0.5 : offset + 0.5);
        if (adjustment != 0) {
            out += ')';
            out += std::to_string(adjustment);
            out += '(';
            // The pen follows the rounded number, as the reader's does, so rounding errors are
            // corrected at the next glyph and do not add up.
            pen -= adjustment * size / 1000.0;
        }
        AppendGlyph(out, font.Code(placed.glyph));
        pen += width * size / 1000.0;
    }
    if (open)
        out += ")]TJ\n";
    // The render mode outlasts ET, so it is put back at once; later text in other fonts would be
    // outlined too.
    if (font.Embolden())
        out += "0 Tr\n";
}

// Shows the layout run by run with its top left corner at x, y, then fills its rules over the
// text.
void PdfPageDevice::ShowLayout(PangoLayout* layout, double x, double y, const Color& color) {
    const char* text = pango_layout_get_text(layout);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // A null run marks the end of a line. In a do loop, continue goes on to the condition, so
        // the iterator still advances.
        if (!run)
            continue;
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        const double baseline = y + Units(pango_layout_iter_get_baseline(iter) - run->y_offset);
        const PdfFontSet::Use& use = fonts_.Find(run->item->analysis.font);
        PangoGlyphString* shaped = run->glyphs;
        const char* itemText = text + run->item->offset;
        glyphs_.clear();
        // Widths are summed in whole Pango units and converted once per glyph, so no rounding
        // builds up along the run.
        int advance = logical.x;
        // The text of a glyph's cluster, from its start to the next cluster's start; none for the
        // cluster's later glyphs.
        const auto clusterText = [&](int i) {
            // Clusters are byte offsets into the item. For "fix" with a ligature, the clusters 0
            // and 2 and length 3 give "fi" to the first glyph and "x" to the second. All glyphs
            // are scanned because offsets fall from glyph to glyph in right-to-left runs.
            const int start = shaped->log_clusters[i];
            int end = run->item->length;
            for (int k = 0; k < shaped->num_glyphs; ++k)
                if (shaped->log_clusters[k] > start && shaped->log_clusters[k] < end)
                    end = shaped->log_clusters[k];
            const bool first = i == 0 || shaped->log_clusters[i - 1] != start;
            return first ? std::string_view(itemText + start, size_t(end - start)) : std::string_view();
        };
        if (use.colour) {
            for (int i = 0; i < shaped->num_glyphs; ++i) {
                const PangoGlyphInfo& info = shaped->glyphs[i];
                if (info.glyph != PANGO_GLYPH_EMPTY && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                    ShowColourGlyph(use.pango, info.glyph, x + Units(advance + info.geometry.x_offset),
                                    baseline + Units(info.geometry.y_offset), clusterText(i));
                // Glyphs not shown advance too, so the ones after them keep their places.
                advance += info.geometry.width;
            }
            continue;
        }
        for (int i = 0; i < shaped->num_glyphs; ++i) {
            const PangoGlyphInfo& info = shaped->glyphs[i];
            // With this flag set, the rest of the value is a character code and must not be used
            // as a glyph number.
            const bool missing = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
            if (use.font && missing) {
                glyphs_.push_back({kMissingGlyph, x + Units(advance + info.geometry.x_offset),
                                   baseline + Units(info.geometry.y_offset)});
                use.font->Show(kMissingGlyph, {}); // in the width table, with no text
            } else if (use.font && info.glyph != PANGO_GLYPH_EMPTY) {
                glyphs_.push_back({info.glyph, x + Units(advance + info.geometry.x_offset),
                                   baseline + Units(info.geometry.y_offset)});
                use.font->Show(info.glyph, clusterText(i));
            }
            advance += info.geometry.width;
        }
        if (use.font)
            ShowGlyphs(*use.font, use.size, glyphs_, color);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    const std::vector<TextRule> rules = RulesOf(layout);
    if (rules.empty())
        return;
    EndText();
    SetFill(color);
    // A rule's y is its middle: y 5 and thickness 0.2 fill from 4.9 to 5.1. One fill paints all
    // the rectangles.
    for (const TextRule& rule : rules)
        AppendRect(content_, {x + rule.left, y + rule.y - rule.thickness / 2, rule.right - rule.left, rule.thickness});
    content_ += "f\n";
}

// Uses a placed line from the cache when there is one, otherwise a full Pango layout; turned text
// always takes the layout. Both are then aligned, cut to the box if need be, and shown.
void PdfPageDevice::DrawText(const wxString& text, const TextStyle& style, const Rect& box) {
    if (!pageOpen_ || text.empty() || box.width <= 0 || box.height <= 0)
        return;
    const double width = style.wrap ? box.width : 0;
    const bool turned = style.angleDegrees != 0;
    const TextLayoutCache::PlacedLine* line = turned ? nullptr : layouts_.Place(text, style, width);
    PangoLayout* layout = line ? nullptr : layouts_.Layout(text, style, width);
    double textWidth = 0, textHeight = 0;
    if (line) {
        textWidth = Units(line->width);
        textHeight = Units(line->height);
    } else {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        textWidth = Units(logical.width);
        textHeight = Units(logical.height);
    }
    double x = 0;
    // Text wider than its box starts left of it: 30 mm in a box of 20 gives -5 centred and -10
    // right-aligned, and is then clipped.
    if (!style.wrap && style.align != Align::Left)
        x = style.align == Align::Center ? (box.width - textWidth) / 2 : box.width - textWidth;
    if (!turned) {
        // What lies wholly outside the clipping regions is left out, as a page drawn on Cairo
        // leaves it out.
        const Rect shown = Intersection(box, ClipBox());
        // Covers both the box and any text that sticks out on either side. Turned text is not
        // tested, as its extent is not upright.
        const Rect extent{box.left + std::min(0.0, x), box.top, std::max(textWidth, box.width), textHeight};
        if (shown.width <= 0 || shown.height <= 0 || !Intersects(extent, shown))
            return;
    }
    // Cut at the box where the text does not fit in it.
    const bool clip = turned || x < 0 || textWidth > box.width + 1e-9 || textHeight > box.height + 1e-9;
    // Turned glyphs are placed in turned axes and cannot be compared with visible_, which is in
    // page axes. ShowGlyphs and ShowColourGlyph read both values, so they must be set before any
    // text is shown.
    cullGlyphs_ = !turned;
    visible_ = Intersection(box, ClipBox());
    double originX = box.left, originY = box.top;
    if (clip) {
        Save();
        if (turned) {
            // The sign is reversed because y grows downward here: 90 degrees sends the text's
            // direction (1, 0) to (0, -1), up the page. The matrix also moves the origin to the
            // box's corner, hence the zero origin below.
            const double angle = -style.angleDegrees * kPi / 180.0;
            AppendNumbers(content_, {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), box.left,
                                     box.top},
                          6);
            content_ += "cm\n";
            originX = originY = 0;
        }
        AppendRect(content_, {originX, originY, box.width, box.height});
        // W narrows the clip to the rectangle and n drops the path unpainted. Restore undoes it.
        content_ += "W n\n";
    }
    if (line) {
        const PdfFontSet::Use& use = fonts_.Find(line->font);
        if (use.colour) {
            const double baseline = originY + Units(line->baseline);
            // Glyph i stands for byte i of the text, here and below, so a placed line must have
            // one byte per glyph.
            for (size_t i = 0; i < line->glyphs.size(); ++i)
                ShowColourGlyph(use.pango, line->glyphs[i], originX + x + Units(line->x[i]), baseline,
                                std::string_view(line->utf8).substr(i, 1));
        } else if (use.font) {
            glyphs_.clear();
            const double baseline = originY + Units(line->baseline);
            for (size_t i = 0; i < line->glyphs.size(); ++i) {
                glyphs_.push_back({line->glyphs[i], originX + x + Units(line->x[i]), baseline});
                use.font->Show(line->glyphs[i], std::string_view(line->utf8).substr(i, 1));
            }
            ShowGlyphs(*use.font, use.size, glyphs_, style.color);
        }
    } else {
        ShowLayout(layout, originX + x, originY, style.color);
    }
    if (clip)
        Restore();
}

// Draws each glyph of a font into a picture once and places that picture at each use. A glyph with
// no ink is remembered too, so it is not measured again.
void PdfPageDevice::ShowColourGlyph(PangoFont* font, unsigned glyph, double x, double y,
                                    std::string_view text) {
    auto known = colourGlyphs_.find({font, glyph});
    if (known == colourGlyphs_.end()) {
        ColourGlyph made;
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
        cairo_glyph_t shape{glyph, 0, 0};
        cairo_text_extents_t ink{};
        if (scaled)
            cairo_scaled_font_glyph_extents(scaled, &shape, 1, &ink);
        if (scaled && ink.width > 0 && ink.height > 0) {
            // Drawn by the same library as the picture devices draw it, finer than a printer's dots.
            constexpr double kPixelsPerMm = 16;
            // One pixel, 0.0625 mm, is left free on each side for smoothed edges: ink 4 mm wide
            // gives (4 + 0.125) * 16 = 66 pixels.
            const double margin = 1 / kPixelsPerMm;
            const int width = int(std::ceil((ink.width + 2 * margin) * kPixelsPerMm));
            const int height = int(std::ceil((ink.height + 2 * margin) * kPixelsPerMm));
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            cairo_t* cr = cairo_create(surface);
            cairo_scale(cr, kPixelsPerMm, kPixelsPerMm);
            // Puts the ink's top left corner one margin inside the picture, wherever it lies from
            // the glyph's origin.
            cairo_translate(cr, margin - ink.x_bearing, margin - ink.y_bearing);
            cairo_set_font_face(cr, cairo_scaled_font_get_font_face(scaled));
            cairo_matrix_t matrix;
            cairo_scaled_font_get_font_matrix(scaled, &matrix);
            cairo_set_font_matrix(cr, &matrix);
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_scaled_font_get_font_options(scaled, options);
            cairo_set_font_options(cr, options);
            cairo_font_options_destroy(options);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_show_glyphs(cr, &shape, 1);
            cairo_destroy(cr);
            // Cairo may still hold drawing back, so it must be flushed before the pixels are read
            // directly.
            cairo_surface_flush(surface);
            // Premultiplied native-endian ARGB to rows of RGB and of alpha.
            std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3), alpha(size_t(width) * size_t(height));
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column) {
                    // Rows are found by the stride, which may be longer than width * 4.
                    const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + row * stride + column * 4);
                    const unsigned a = pixel >> 24;
                    const size_t at = size_t(row) * size_t(width) + size_t(column);
                    alpha[at] = static_cast<unsigned char>(a);
                    for (int c = 0; c < 3; ++c) {
                        const unsigned value = (pixel >> (16 - 8 * c)) & 0xFF;
                        // Undoes the premultiplication: alpha 128 and value 64 give 64 * 255 / 128
                        // = 127. Alpha 0 gives 0, which avoids a division by zero.
                        rgb[at * 3 + size_t(c)] = static_cast<unsigned char>(a ? std::min(255u, value * 255 / a) : 0);
                    }
                }
            cairo_surface_destroy(surface);
            made.image = AddImage(rgb.data(), alpha.data(), width, height);
            // The box is relative to the glyph's origin and uses the size rounded up to whole
            // pixels, so the picture is not squeezed.
            made.box = {ink.x_bearing - margin, ink.y_bearing - margin, width / kPixelsPerMm, height / kPixelsPerMm};
        }
        known = colourGlyphs_.emplace(std::make_pair(font, glyph), made).first;
    }
    const ColourGlyph& picture = known->second;
    if (picture.image < 0)
        return;
    const Rect box{x + picture.box.left, y + picture.box.top, picture.box.width, picture.box.height};
    // Left out wholly outside the region the text is cut to, as the glyphs of a font are.
    if (cullGlyphs_ && !Intersects(box, visible_))
        return;
    PlaceImage(picture.image, box);
    if (text.empty())
        return;
    content_ += PdfPictureTexts::Show(pictureTexts_.CodeOf(std::string(text)), box.left, y,
                                      fonts_.Find(font).size, box.width);
    // The text state now holds the invisible font and its size.
    state_.font = nullptr;
    // No real font or size equals these, so the next ShowGlyphs names its font again.
    state_.fontSize = -1;
}

void PdfPageDevice::DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) {
    if (!pageOpen_ || box.width <= 0 || box.height <= 0)
        return;
    // Set anew for the glyphs shown below, as DrawText leaves its own values behind.
    cullGlyphs_ = true;
    visible_ = Intersection(box, ClipBox());
    Save();
    AppendRect(content_, box);
    content_ += "W n\n";
    LayOutParagraphs(measure_, text, style, box,
                     [&](PangoLayout* layout, double top) { ShowLayout(layout, box.left, top, style.color); });
    Restore();
}

void PdfPageDevice::DrawLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm) {
    if (!pageOpen_)
        return;
    EndText();
    SetStroke(color, widthMm);
    AppendNumbers(content_, {x1, y1});
    content_ += "m ";
    AppendNumbers(content_, {x2, y2});
    content_ += "l S\n";
}

void PdfPageDevice::DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color,
                                   double widthMm, LineDash dash) {
    if (!pageOpen_)
        return;
    const std::vector<double> lengths = DashLengths(dash);
    // No lengths means a solid line.
    if (lengths.empty()) {
        DrawLine(x1, y1, x2, y2, color, widthMm);
        return;
    }
    // The dash pattern is not tracked in state_, so it is confined between Save and Restore.
    Save();
    content_ += '[';
    for (const double length : lengths) {
        AppendPdfNumber(content_, length);
        content_ += ' ';
    }
    content_ += "] 0 d\n";
    DrawLine(x1, y1, x2, y2, color, widthMm);
    Restore();
}

// A null colour leaves that part out; with both null nothing is drawn.
void PdfPageDevice::DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    if (!pageOpen_ || (!fill && !stroke))
        return;
    EndText();
    if (fill)
        SetFill(*fill);
    if (stroke)
        SetStroke(*stroke, strokeMm);
    AppendRect(content_, box);
    // B fills first and strokes after, so the inner half of the outline covers the edge of the
    // fill.
    content_ += fill && stroke ? "B\n" : fill ? "f\n" : "S\n";
}

// Writes the picture to the file at once, so the file must be open. Answers an index into images_,
// not an object number. A null alpha means opaque; otherwise it holds one byte per pixel, against
// three for the colours.
int PdfPageDevice::AddImage(const unsigned char* rgb, const unsigned char* alpha, int width, int height) {
    const std::string size = " /Width " + std::to_string(width) + " /Height " + std::to_string(height) +
                             " /BitsPerComponent 8";
    std::string dictionary = " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /Interpolate true";
    if (alpha) {
        const int mask = file_.Reserve();
        file_.WriteStream(mask, " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray",
                          std::string_view(reinterpret_cast<const char*>(alpha), size_t(width) * size_t(height)));
        dictionary += " /SMask " + std::to_string(mask) + " 0 R";
    }
    const int id = file_.Reserve();
    file_.WriteStream(id, dictionary,
                      std::string_view(reinterpret_cast<const char*>(rgb), size_t(width) * size_t(height) * 3));
    // Names count from 1: index 0 is Im1.
    images_.emplace_back("Im" + std::to_string(images_.size() + 1), id);
    return static_cast<int>(images_.size()) - 1;
}

void PdfPageDevice::PlaceImage(int image, const Rect& box) {
    EndText();
    content_ += "q ";
    // A PDF picture fills the unit square with its bottom row at y = 0. For a box at 10, 20 of
    // size 30 by 40, (0, 0) goes to (10, 60) and (0, 1) to (10, 20), so the picture stands
    // upright. The plain q and Q suffice, as no tracked setting changes between them.
    AppendNumbers(content_, {box.width, 0, 0, -box.height, box.left, box.top + box.height}, 4);
    content_ += "cm /" + images_[size_t(image)].first + " Do Q\n";
}

bool PdfPageDevice::DrawImage(const wxString& path, const Rect& box) {
    if (!pageOpen_ || box.width <= 0 || box.height <= 0)
        return false;
    // A file shown many times is stored once. A file that fails to load is not remembered, so the
    // next call tries it again.
    auto known = imageFiles_.find(path);
    if (known == imageFiles_.end()) {
        const wxImage picture = LoadPictureImage(path);
        if (!picture.IsOk())
            return false;
        const int image = AddImage(picture.GetData(), picture.HasAlpha() ? picture.GetAlpha() : nullptr,
                                   picture.GetWidth(), picture.GetHeight());
        known = imageFiles_.emplace(path, PictureFile{image, picture.GetWidth(), picture.GetHeight()}).first;
    }
    const PictureFile& picture = known->second;
    // Scaled into the box, keeping its proportions, from the box's top left corner.
    const double scale = std::min(box.width / picture.width, box.height / picture.height);
    PlaceImage(picture.image, {box.left, box.top, picture.width * scale, picture.height * scale});
    return true;
}

bool PdfPageDevice::DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) {
    if (!pageOpen_ || !rgb || width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0)
        return false;
    // Each call stores a new picture, even for the same pixels.
    PlaceImage(AddImage(rgb, nullptr, width, height), box);
    return true;
}

// A clip can only narrow the one before it. The clip rests on a saved state, so PushClip and
// PopClip must nest.
void PdfPageDevice::PushClip(const Rect& box) {
    if (!pageOpen_)
        return;
    Save();
    AppendRect(content_, box);
    content_ += "W n\n";
    clipBoxes_.push_back(Intersection(ClipBox(), box));
    ++clips_;
}

void PdfPageDevice::PopClip() {
    if (!pageOpen_ || clips_ == 0)
        return;
    // The other methods restore what they save before they return, so the last saved state is the
    // one this clip made.
    Restore();
    clipBoxes_.pop_back();
    --clips_;
}

// Uses the same cache as DrawText, so measured and drawn sizes agree. No page need be open.
Size PdfPageDevice::MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) {
    return MeasureFollowed(layouts_, text, style, maxWidthMm);
}

// Can be called again: later calls write nothing and only repeat whether an error was noted.
bool PdfPageDevice::Finish() {
    if (finished_)
        return error_.empty();
    if (pageOpen_)
        EndPage();
    finished_ = true;
    // Without an open file there is nothing to complete; this is a failure only if opening it
    // failed.
    if (!file_.IsOpen())
        return error_.empty();
    // Fonts are cut down to the glyphs shown, so they can be written only after the last page.
    std::string resources =
        "<< /Font << " + fonts_.Write(file_) + pictureTexts_.Write(file_) + ">> /XObject << ";
    // All pages share this one dictionary, so a name stands for the same picture on each of them.
    for (const auto& [name, id] : images_)
        resources += "/" + name + " " + std::to_string(id) + " 0 R ";
    resources += ">> >>";
    file_.WriteObject(resourcesId_, resources);
    std::string kids;
    for (int page : pageIds_)
        kids += std::to_string(page) + " 0 R ";
    file_.WriteObject(pagesId_, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageIds_.size()) +
                                    " >>");
    file_.WriteObject(catalogId_, "<< /Type /Catalog /Pages " + std::to_string(pagesId_) + " 0 R >>");
    file_.WriteObject(infoId_, "<< /Producer (Stowly) >>");
    if (!file_.Close(catalogId_, infoId_))
        return Fail("The file " + path_ + " cannot be written");
    return error_.empty();
}

} // namespace pagedevice
