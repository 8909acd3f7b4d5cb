#include "platform/pagedevice/CairoPageDevice.h"

#include "platform/pagedevice/CairoDrawing.h"
#include "platform/pagedevice/TextMeasure.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/filename.h>

namespace pagedevice {

namespace {

constexpr double kPointsPerInch = 72.0;

double MmToUnits(double mm, double unitsPerInch) {
    return mm * unitsPerInch / 25.4;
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
    if (pageOpen_)
        DrawLineOn(cr_, x1, y1, x2, y2, color, widthMm);
}

void CairoPageDevice::DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color,
                                     double widthMm, LineDash dash) {
    if (pageOpen_)
        DrawDashedLineOn(cr_, x1, y1, x2, y2, color, widthMm, dash);
}

void CairoPageDevice::DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    if (pageOpen_)
        DrawRectOn(cr_, box, fill, stroke, strokeMm);
}

bool CairoPageDevice::DrawImage(const wxString& path, const Rect& box) {
    return pageOpen_ && DrawPictureOn(cr_, path, box);
}

bool CairoPageDevice::DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) {
    return pageOpen_ && DrawPixelsOn(cr_, rgb, width, height, box);
}

void CairoPageDevice::PushClip(const Rect& box) {
    if (pageOpen_)
        PushClipOn(cr_, box);
}

void CairoPageDevice::PopClip() {
    if (pageOpen_)
        PopClipOn(cr_);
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
