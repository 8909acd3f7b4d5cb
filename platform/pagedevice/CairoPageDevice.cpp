#include "platform/pagedevice/CairoPageDevice.h"

#include "platform/pagedevice/TextMeasure.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <mutex>
#include <wx/filename.h>
#include <wx/image.h>

namespace pagedevice {

namespace {

constexpr double kPointsPerInch = 72.0;

double MmToUnits(double mm, double unitsPerInch) {
    return mm * unitsPerInch / 25.4;
}

// Picture files through wxImage (no window needed), handed to Cairo as an ARGB surface.
cairo_surface_t* LoadPicture(const wxString& path) {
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

} // namespace

CairoPageDevice::CairoPageDevice(Format format, const wxString& path, double dpi)
    : format_(format), path_(path), dpi_(dpi) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measure_ = cairo_create(surface);
    cairo_surface_destroy(surface);
    ScaleToMillimetres(measure_, kPointsPerInch);
}

std::unique_ptr<CairoPageDevice> CairoPageDevice::CreatePdf(const wxString& path) {
    return std::unique_ptr<CairoPageDevice>(new CairoPageDevice(Format::Pdf, path, kPointsPerInch));
}

std::unique_ptr<CairoPageDevice> CairoPageDevice::CreatePng(const wxString& path, double dotsPerInch) {
    return std::unique_ptr<CairoPageDevice>(new CairoPageDevice(Format::Png, path, dotsPerInch));
}

CairoPageDevice::~CairoPageDevice() {
    if (!finished_)
        Finish();
    cairo_destroy(measure_);
}

bool CairoPageDevice::Fail(const wxString& text) {
    if (error_.empty())
        error_ = text;
    return false;
}

wxString CairoPageDevice::PngPathOfPage(int page) const {
    if (page == 1)
        return path_;
    wxFileName name(path_);
    name.SetName(name.GetName() + wxString::Format("-%d", page));
    return name.GetFullPath();
}

bool CairoPageDevice::BeginPage(double widthMm, double heightMm) {
    if (finished_ || pageOpen_)
        return false;
    if (format_ == Format::Pdf) {
        const double w = MmToUnits(widthMm, kPointsPerInch), h = MmToUnits(heightMm, kPointsPerInch);
        if (!surface_) {
            surface_ = cairo_pdf_surface_create(path_.utf8_str(), w, h);
            if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
                return Fail("The file " + path_ + " cannot be written");
            files_.push_back(path_);
            cr_ = cairo_create(surface_);
        } else {
            cairo_pdf_surface_set_size(surface_, w, h);
        }
    } else {
        const int w = std::max(1, int(MmToUnits(widthMm, dpi_) + 0.5));
        const int h = std::max(1, int(MmToUnits(heightMm, dpi_) + 0.5));
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
            return Fail("The page is too large for a picture");
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    cairo_save(cr_);
    ScaleToMillimetres(cr_, format_ == Format::Pdf ? kPointsPerInch : dpi_);
    pageOpen_ = true;
    ++pages_;
    return true;
}

bool CairoPageDevice::EndPage() {
    if (!pageOpen_)
        return false;
    pageOpen_ = false;
    cairo_restore(cr_);
    if (format_ == Format::Pdf) {
        cairo_show_page(cr_);
        return true;
    }
    const wxString file = PngPathOfPage(pages_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, file.utf8_str());
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
    if (status != CAIRO_STATUS_SUCCESS)
        return Fail("The file " + file + " cannot be written");
    files_.push_back(file);
    return true;
}

void CairoPageDevice::DrawText(const wxString& text, const TextStyle& style, const Rect& box) {
    if (pageOpen_)
        DrawTextOn(cr_, text, style, box);
}

void CairoPageDevice::DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) {
    if (pageOpen_)
        DrawRichTextOn(cr_, text, style, box);
}

void CairoPageDevice::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                               double widthMm) {
    if (!pageOpen_)
        return;
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, color.red, color.green, color.blue);
    cairo_set_line_width(cr_, widthMm);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void CairoPageDevice::DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    if (!pageOpen_)
        return;
    cairo_save(cr_);
    cairo_rectangle(cr_, box.left, box.top, box.width, box.height);
    if (fill) {
        cairo_set_source_rgb(cr_, fill->red, fill->green, fill->blue);
        cairo_fill_preserve(cr_);
    }
    if (stroke) {
        cairo_set_source_rgb(cr_, stroke->red, stroke->green, stroke->blue);
        cairo_set_line_width(cr_, strokeMm);
        cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
    cairo_restore(cr_);
}

bool CairoPageDevice::DrawImage(const wxString& path, const Rect& box) {
    if (!pageOpen_ || box.width <= 0 || box.height <= 0)
        return false;
    cairo_surface_t* picture = LoadPicture(path);
    if (!picture)
        return false;
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const double scale = std::min(box.width / w, box.height / h);
    cairo_save(cr_);
    cairo_rectangle(cr_, box.left, box.top, box.width, box.height);
    cairo_clip(cr_);
    cairo_translate(cr_, box.left, box.top);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(picture);
    return true;
}

void CairoPageDevice::PushClip(const Rect& box) {
    if (!pageOpen_)
        return;
    cairo_save(cr_);
    cairo_rectangle(cr_, box.left, box.top, box.width, box.height);
    cairo_clip(cr_);
}

void CairoPageDevice::PopClip() {
    if (pageOpen_)
        cairo_restore(cr_);
}

Size CairoPageDevice::MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) {
    return MeasureOn(measure_, text, style, maxWidthMm);
}

bool CairoPageDevice::Finish() {
    if (finished_)
        return error_.empty();
    if (pageOpen_)
        EndPage();
    finished_ = true;
    if (format_ == Format::Pdf && surface_) {
        cairo_destroy(cr_);
        cr_ = nullptr;
        cairo_surface_finish(surface_);
        const cairo_status_t status = cairo_surface_status(surface_);
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        if (status != CAIRO_STATUS_SUCCESS)
            return Fail("The file " + path_ + " cannot be written");
    }
    return error_.empty();
}

} // namespace pagedevice
