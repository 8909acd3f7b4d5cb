#include "platform/pagedevice/wx/WxDcPageDevice.h"

#include "platform/pagedevice/CairoDrawing.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

namespace pagedevice {

DcMapping DcMapping::ForResolution(double dotsPerInchX, double dotsPerInchY) {
    DcMapping mapping;
    mapping.unitsPerMmX = dotsPerInchX / 25.4;
    mapping.unitsPerMmY = dotsPerInchY / 25.4;
    return mapping;
}

WxDcPageDevice::WxDcPageDevice(wxDC& dc, const DcMapping& mapping) : dc_(dc), mapping_(mapping) {}

WxDcPageDevice::~WxDcPageDevice() {
    if (!finished_)
        Finish();
}

bool WxDcPageDevice::BeginPage(double widthMm, double heightMm) {
    if (finished_ || cr_)
        return false;
    // The graphics context made from a drawing context carries that context's logical mapping
    // (device origin, user scale), so the page is placed in the context's logical units.
    context_.reset(wxGraphicsContext::CreateFromUnknownDC(dc_));
    cr_ = context_ ? static_cast<cairo_t*>(context_->GetNativeContext()) : nullptr;
    if (!cr_) {
        context_.reset();
        if (error_.empty())
            error_ = "The printer's drawing context cannot be drawn on";
        return false;
    }
    cairo_save(cr_);
    cairo_translate(cr_, mapping_.originX, mapping_.originY);
    cairo_scale(cr_, mapping_.unitsPerMmX, mapping_.unitsPerMmY);
    ++pages_;
    return true;
}

bool WxDcPageDevice::EndPage() {
    if (!cr_)
        return false;
    for (; clips_ > 0; --clips_)
        PopClipOn(cr_);
    cairo_restore(cr_);
    cr_ = nullptr;
    context_->Flush();
    context_.reset(); // hands what was drawn back to the drawing context
    return true;
}

void WxDcPageDevice::DrawText(const wxString& text, const TextStyle& style, const Rect& box) {
    if (cr_)
        DrawTextOn(cr_, text, style, box);
}

void WxDcPageDevice::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                              double widthMm) {
    if (cr_)
        DrawLineOn(cr_, x1, y1, x2, y2, color, widthMm);
}

void WxDcPageDevice::DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color,
                                    double widthMm, LineDash dash) {
    if (cr_)
        DrawDashedLineOn(cr_, x1, y1, x2, y2, color, widthMm, dash);
}

void WxDcPageDevice::DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    if (cr_)
        DrawRectOn(cr_, box, fill, stroke, strokeMm);
}

bool WxDcPageDevice::DrawImage(const wxString& path, const Rect& box) {
    return cr_ && DrawPictureOn(cr_, path, box);
}

bool WxDcPageDevice::DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) {
    return cr_ && DrawPixelsOn(cr_, rgb, width, height, box);
}

void WxDcPageDevice::PushClip(const Rect& box) {
    if (!cr_)
        return;
    PushClipOn(cr_, box);
    ++clips_;
}

void WxDcPageDevice::PopClip() {
    if (!cr_ || clips_ == 0)
        return;
    PopClipOn(cr_);
    --clips_;
}

Size WxDcPageDevice::MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) {
    return measurer_.Measure(text, style, maxWidthMm);
}

bool WxDcPageDevice::Finish() {
    if (cr_)
        EndPage();
    finished_ = true;
    return error_.empty();
}

} // namespace pagedevice
