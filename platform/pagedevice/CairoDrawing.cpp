/*
 * Draws lines, boxes, pictures and clipping regions on a Cairo context, and turns picture files
 * into Cairo surfaces. A file passes through LoadPictureImage, where the installed decoder or else
 * a check of its first bytes yields a wxImage; LoadPictureSurface converts the pixels and
 * DrawPictureOn fits them into the box. The drawing functions save and restore the context's
 * state, so colour, width and dashes do not leak into later calls. PushClipOn and PopClipOn split
 * that pair between them, so their calls must balance.
 */
#include "platform/pagedevice/CairoDrawing.h"

#include <algorithm>
#include <atomic>
#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace pagedevice {

void AddPictureHandlers() {
    // wxImage's handler list is global and not guarded: every device adds its handlers here, once.
    static std::once_flag handlers;
    std::call_once(handlers, [] {
        // A handler may already be registered by other code, so each kind is looked up first;
        // wxImage owns the handlers it is given.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
    });
}

namespace {

// Null means no decoder is installed, and DecodeByContent is used instead. It is atomic because it
// may be replaced while another thread loads a picture.
std::atomic<PictureFileDecoder> installedDecoder{nullptr};

// Before the picture code installs its decoder: a PNG or JPEG by its first bytes, through the
// handler of that kind only.
wxImage DecodeByContent(const wxString& path) {
    wxFFile in;
    unsigned char magic[8] = {};
    // A file shorter than eight bytes fails the read and yields an invalid image.
    if (!in.Open(path, "rb") || in.Read(magic, sizeof magic) != sizeof magic)
        return wxImage();
    in.Close();
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    if (std::memcmp(magic, "\x89PNG\r\n\x1A\n", 8) == 0)
        type = wxBITMAP_TYPE_PNG;
    else if (std::memcmp(magic, "\xFF\xD8\xFF", 3) == 0)
        type = wxBITMAP_TYPE_JPEG;
    wxImage image;
    // The type found above is passed on, so the file's extension plays no part in choosing the
    // handler.
    if (type == wxBITMAP_TYPE_INVALID || !image.LoadFile(path, type))
        return wxImage();
    return image;
}

} // namespace

PictureFileDecoder SetPictureFileDecoder(PictureFileDecoder decoder) {
    // The previous decoder is returned, so a caller can put it back later; passing null returns to
    // DecodeByContent.
    return installedDecoder.exchange(decoder);
}

// Picture files through wxImage (no window needed).
wxImage LoadPictureImage(const wxString& path) {
    AddPictureHandlers();
    if (!wxFileName::FileExists(path))
        return wxImage();
    // Silences wxWidgets' log messages until the function returns; a failed load shows only as an
    // image that is not IsOk.
    wxLogNull quiet;
    // Read once into a local, so the test and the call use the same pointer even if it is
    // exchanged in between.
    const PictureFileDecoder decoder = installedDecoder;
    return decoder ? decoder(path) : DecodeByContent(path);
}

// The caller owns the surface returned and must destroy it; null means the picture could not be
// loaded or the surface not created.
cairo_surface_t* LoadPictureSurface(const wxString& path) {
    const wxImage image = LoadPictureImage(path);
    if (!image.IsOk())
        return nullptr;
    const int w = image.GetWidth(), h = image.GetHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface rather than a null pointer, so the status
        // is tested and the object is still released.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its pixels are touched directly, and mark_dirty afterwards so
    // that it notices the change.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by Cairo's stride, which may be larger than the width times four.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const uint32_t a = alpha ? alpha[i] : 255;
            // ARGB32 expects colours already multiplied by alpha: red 200 at alpha 128 is stored
            // as 100. wxImage keeps them unmultiplied, with alpha in a separate array.
            const uint32_t r = rgb[3 * i] * a / 255, g = rgb[3 * i + 1] * a / 255,
                           b = rgb[3 * i + 2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

void DrawLineOn(cairo_t* cr, double x1, double y1, double x2, double y2, const Color& color, double widthMm) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, color.red, color.green, color.blue);
    cairo_set_line_width(cr, widthMm);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawDashedLineOn(cairo_t* cr, double x1, double y1, double x2, double y2, const Color& color,
                      double widthMm, LineDash dash) {
    const std::vector<double> lengths = DashLengths(dash);
    cairo_save(cr);
    if (!lengths.empty())
        cairo_set_dash(cr, lengths.data(), static_cast<int>(lengths.size()), 0);
    // DrawLineOn saves the state again and inherits the dash set here; the outer restore then
    // removes it. With no lengths the line is solid.
    DrawLineOn(cr, x1, y1, x2, y2, color, widthMm);
    cairo_restore(cr);
}

void DrawRectOn(cairo_t* cr, const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    if (fill) {
        cairo_set_source_rgb(cr, fill->red, fill->green, fill->blue);
        // The path is kept for the stroke, which comes second so that the fill does not cover the
        // inner half of the outline.
        cairo_fill_preserve(cr);
    }
    if (stroke) {
        cairo_set_source_rgb(cr, stroke->red, stroke->green, stroke->blue);
        cairo_set_line_width(cr, strokeMm);
        cairo_stroke_preserve(cr);
    }
    // The path is not part of what cairo_save and cairo_restore handle, so it would otherwise be
    // added to the next shape drawn.
    cairo_new_path(cr);
    cairo_restore(cr);
}

bool DrawPictureOn(cairo_t* cr, const wxString& path, const Rect& box) {
    if (box.width <= 0 || box.height <= 0)
        return false;
    cairo_surface_t* picture = LoadPictureSurface(path);
    if (!picture)
        return false;
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // The smaller ratio keeps the proportions: 200 by 100 pixels in a 50 by 50 box scale by 0.25
    // to 50 by 25, placed at the top left.
    const double scale = std::min(box.width / w, box.height / h);
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    cairo_translate(cr, box.left, box.top);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // The restore has dropped the context's use of the surface as its source, and this releases
    // the reference held here.
    cairo_surface_destroy(picture);
    return true;
}

// Expects tightly packed rows of three bytes per pixel, red first, with width * height * 3 bytes
// readable at rgb.
bool DrawPixelsOn(cairo_t* cr, const unsigned char* rgb, int width, int height, const Rect& box) {
    if (!rgb || width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0)
        return false;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        return false;
    }
    cairo_surface_flush(picture);
    unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        const unsigned char* source = rgb + 3 * width * y;
        for (int x = 0; x < width; ++x)
            row[x] = (uint32_t(source[3 * x]) << 16) | (uint32_t(source[3 * x + 1]) << 8) | source[3 * x + 2];
    }
    cairo_surface_mark_dirty(picture);
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    cairo_translate(cr, box.left, box.top);
    // Each axis has its own scale, so the pixels fill the box even if that distorts them: 300 by
    // 200 in a 60 by 50 box scale by 0.2 and 0.25.
    cairo_scale(cr, box.width / width, box.height / height);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
    return true;
}

// The state saved here stays open until PopClipOn. A nested region is intersected with the one
// around it, so it can only narrow the drawing area.
void PushClipOn(cairo_t* cr, const Rect& box) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
}

void PopClipOn(cairo_t* cr) {
    // Restores the whole state, so other settings changed since the matching PushClipOn, such as a
    // transformation, are undone as well.
    cairo_restore(cr);
}

} // namespace pagedevice
