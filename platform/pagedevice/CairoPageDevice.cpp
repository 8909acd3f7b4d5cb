/*
 * Paints each page on an in-memory Cairo surface and saves it as a picture when the page ends.
 * BeginPage makes the white surface and hands its context to the base class with OpenPage; EndPage
 * passes the finished pixels through WritePicture to a PNG, JPEG, BMP or TIFF file. Text is
 * measured on a separate small context that lives as long as the device, so measuring needs no
 * open page. Pages come strictly one after the other, and no page can begin after Finish.
 */
#include "platform/pagedevice/CairoPageDevice.h"

#include "platform/pagedevice/CairoDrawing.h"
#include "platform/pagedevice/TextMeasure.h"
#include "platform/pagedevice/TiffWriter.h"

#include <cairo.h>
#include <mutex>
#include <vector>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace pagedevice {

namespace {

constexpr double kPointsPerInch = 72.0;

double MmToUnits(double mm, double unitsPerInch) {
    return mm * unitsPerInch / 25.4;
}

// The page's pixels as rows of RGB bytes (the surface is RGB24: one 32-bit word per pixel).
std::vector<unsigned char> RgbOf(cairo_surface_t* surface, int& width, int& height) {
    // Flushing completes any drawing Cairo still holds back, so that the bytes read below are the
    // finished page.
    cairo_surface_flush(surface);
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the surface's own stride, while the output is packed at three bytes a
        // pixel. Each pixel is read as a whole 32-bit word, so the shifts work whatever the
        // machine's byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        unsigned char* out = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            out[3 * x] = static_cast<unsigned char>(row[x] >> 16);
            out[3 * x + 1] = static_cast<unsigned char>(row[x] >> 8);
            out[3 * x + 2] = static_cast<unsigned char>(row[x]);
        }
    }
    return rgb;
}

} // namespace

CairoPageDevice::CairoPageDevice(Format format, const wxString& path, double dpi)
    : format_(format), path_(path), dpi_(dpi) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    measure_ = cairo_create(surface);
    // The context holds its own reference to the surface, which therefore lives until measure_ is
    // destroyed.
    cairo_surface_destroy(surface);
    ScaleToMillimetres(measure_, kPointsPerInch);
}

std::unique_ptr<CairoPageDevice> CairoPageDevice::CreatePng(const wxString& path, double dotsPerInch) {
    return std::unique_ptr<CairoPageDevice>(new CairoPageDevice(Format::Png, path, dotsPerInch));
}

std::unique_ptr<CairoPageDevice> CairoPageDevice::CreatePicture(const wxString& path, Format format,
                                                                double dotsPerInch) {
    return std::unique_ptr<CairoPageDevice>(new CairoPageDevice(format, path, dotsPerInch));
}

CairoPageDevice::~CairoPageDevice() {
    if (!finished_)
        Finish();
    cairo_destroy(measure_);
}

bool CairoPageDevice::Fail(const wxString& text) {
    // The first message stays; the constant false lets a caller report and return in one
    // statement.
    if (error_.empty())
        error_ = text;
    return false;
}

wxString CairoPageDevice::PngPathOfPage(int page) const {
    if (page == 1)
        return path_;
    wxFileName name(path_);
    // Only the name part changes: page 2 of out.png becomes out-2.png in the same folder.
    name.SetName(name.GetName() + wxString::Format("-%d", page));
    return name.GetFullPath();
}

bool CairoPageDevice::BeginPage(double widthMm, double heightMm) {
    if (finished_ || PageOpen())
        return false;
    // Rounded to the nearest pixel and at least one: 210 mm at 150 dpi is 1240.16, so 1240 pixels.
    const int w = std::max(1, int(MmToUnits(widthMm, dpi_) + 0.5));
    const int h = std::max(1, int(MmToUnits(heightMm, dpi_) + 0.5));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return Fail("The page is too large for a picture");
    }
    cr_ = cairo_create(surface_);
    // A new surface starts black, so the paper is painted white before anything is drawn on it.
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_save(cr_);
    ScaleToMillimetres(cr_, dpi_);
    OpenPage(cr_);
    // Counted only once the surface exists, so a refused page uses up no file number.
    ++pages_;
    return true;
}

bool CairoPageDevice::EndPage() {
    if (!PageOpen())
        return false;
    ClosePage();
    cairo_restore(cr_);
    const wxString file = format_ == Format::MultiTiff ? path_ : PngPathOfPage(pages_);
    const bool written = WritePicture(file);
    // Released after a failed write too, since the next BeginPage overwrites both pointers.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
    if (!written)
        return Fail("The file " + file + " cannot be written");
    // A multi-page TIFF has the same path for each page and is listed once.
    if (files_.empty() || files_.back() != file)
        files_.push_back(file);
    return true;
}

bool CairoPageDevice::WritePicture(const wxString& file) {
    if (format_ == Format::Png)
        return cairo_surface_write_to_png(surface_, file.utf8_str()) == CAIRO_STATUS_SUCCESS;
    int width = 0, height = 0;
    std::vector<unsigned char> rgb = RgbOf(surface_, width, height);
    if (format_ == Format::Tiff || format_ == Format::MultiTiff) {
        // A single-page TIFF gets a new writer for each page; a multi-page one is opened with its
        // first page and stays open until Finish.
        if (format_ == Format::Tiff || !tiff_) {
            tiff_ = std::make_unique<TiffWriter>();
            if (!tiff_->Open(file))
                return false;
        }
        if (!tiff_->AddPage(rgb.data(), width, height, dpi_))
            return false;
        if (format_ == Format::Tiff)
            return tiff_->Close();
        return true;
    }
    AddPictureHandlers();
    // The last argument makes the image borrow the pixels without freeing them, so rgb has to
    // outlive it.
    wxImage image(width, height, rgb.data(), true);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    image.SetOption(wxIMAGE_OPTION_RESOLUTION, int(dpi_ + 0.5));
    if (format_ == Format::Jpeg)
        image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    wxLogNull quiet;
    return image.SaveFile(file, format_ == Format::Jpeg ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_BMP);
}

void CairoPageDevice::DrawText(const wxString& text, const TextStyle& style, const Rect& box) {
    if (PageOpen())
        DrawTextWith(drawLayouts_, cr_, text, style, box);
}

Size CairoPageDevice::MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) {
    return MeasureWith(measureLayouts_, measure_, text, style, maxWidthMm);
}

bool CairoPageDevice::Finish() {
    if (finished_)
        return error_.empty();
    // A page still open is written first, as its pixels must reach a multi-page TIFF before that
    // is closed.
    if (PageOpen())
        EndPage();
    finished_ = true;
    if (tiff_ && !tiff_->Close())
        Fail("The file " + path_ + " cannot be written");
    return error_.empty();
}

} // namespace pagedevice
