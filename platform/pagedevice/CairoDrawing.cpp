#include "platform/pagedevice/CairoDrawing.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <mutex>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace pagedevice {

// Picture files through wxImage (no window needed), handed to Cairo as an ARGB surface.
cairo_surface_t* LoadPictureSurface(const wxString& path) {
    static std::once_flag handlers;
    std::call_once(handlers, [] {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
    });
    if (!wxFileName::FileExists(path))
        return nullptr;
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return nullptr;
    const int w = image.GetWidth(), h = image.GetHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const uint32_t a = alpha ? alpha[i] : 255;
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

void DrawRectOn(cairo_t* cr, const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    if (fill) {
        cairo_set_source_rgb(cr, fill->red, fill->green, fill->blue);
        cairo_fill_preserve(cr);
    }
    if (stroke) {
        cairo_set_source_rgb(cr, stroke->red, stroke->green, stroke->blue);
        cairo_set_line_width(cr, strokeMm);
        cairo_stroke_preserve(cr);
    }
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
    const double scale = std::min(box.width / w, box.height / h);
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
    cairo_translate(cr, box.left, box.top);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
    return true;
}

void PushClipOn(cairo_t* cr, const Rect& box) {
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_clip(cr);
}

void PopClipOn(cairo_t* cr) {
    cairo_restore(cr);
}

} // namespace pagedevice
