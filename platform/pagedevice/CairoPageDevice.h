#pragma once
// Pages drawn through Cairo into pictures: one file per page (PNG, JPEG, BMP, TIFF: the given
// path for the first page, "name-2.png", "name-3.png" ... after it), or one multi-page TIFF file.
#include "platform/pagedevice/CairoContextDevice.h"
#include "platform/pagedevice/TextLayoutCache.h"

#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace pagedevice {

class TiffWriter;

class CairoPageDevice : public CairoContextDevice {
public:
    enum class Format { Png, Jpeg, Bmp, Tiff, MultiTiff };

    static std::unique_ptr<CairoPageDevice> CreatePng(const wxString& path, double dotsPerInch = 150.0);
    // Pages as pictures of the format, in 24-bit colour.
    static std::unique_ptr<CairoPageDevice> CreatePicture(const wxString& path, Format format,
                                                          double dotsPerInch = 150.0);
    ~CairoPageDevice() override;

    bool BeginPage(double widthMm, double heightMm) override;
    bool EndPage() override;
    void DrawText(const wxString& text, const TextStyle& style, const Rect& box) override;
    Size MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) override;
    bool Finish() override;
    wxString LastError() const override { return error_; }

    // The files written so far (one per page, or the one multi-page TIFF).
    const std::vector<wxString>& Files() const { return files_; }

private:
    CairoPageDevice(Format format, const wxString& path, double dpi);
    wxString PngPathOfPage(int page) const;
    bool WritePicture(const wxString& file);
    bool Fail(const wxString& text);

    Format format_;
    wxString path_;
    double dpi_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_t* measure_ = nullptr;     // measuring context while no page is open
    TextLayoutCache measureLayouts_;
    TextLayoutCache drawLayouts_; // the pages, at their own resolution
    int pages_ = 0;
    bool finished_ = false;
    wxString error_;
    std::vector<wxString> files_;
    std::unique_ptr<TiffWriter> tiff_; // the open multi-page file
};

} // namespace pagedevice
