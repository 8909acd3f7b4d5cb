#include "platform/pagedevice/wx/WxDcPageDevice.h"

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
    if (finished_ || PageOpen())
        return false;
    // The graphics context made from a drawing context carries that context's logical mapping
    // (device origin, user scale), so the page is placed in the context's logical units.
    context_.reset(wxGraphicsContext::CreateFromUnknownDC(dc_));
    cairo_t* cr = context_ ? static_cast<cairo_t*>(context_->GetNativeContext()) : nullptr;
    if (!cr) {
        context_.reset();
        if (error_.empty())
            error_ = "The printer's drawing context cannot be drawn on";
        return false;
    }
    cairo_save(cr);
    cairo_translate(cr, mapping_.originX, mapping_.originY);
    cairo_scale(cr, mapping_.unitsPerMmX, mapping_.unitsPerMmY);
    OpenPage(cr);
    ++pages_;
    return true;
}

bool WxDcPageDevice::EndPage() {
    cairo_t* cr = PageContext();
    if (!cr)
        return false;
    ClosePage();
    cairo_restore(cr);
    context_->Flush();
    context_.reset(); // hands what was drawn back to the drawing context
    return true;
}

void WxDcPageDevice::DrawText(const wxString& text, const TextStyle& style, const Rect& box) {
    if (PageOpen())
        DrawTextOn(PageContext(), text, style, box);
}

Size WxDcPageDevice::MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) {
    return measurer_.Measure(text, style, maxWidthMm);
}

bool WxDcPageDevice::Finish() {
    if (PageOpen())
        EndPage();
    finished_ = true;
    return error_.empty();
}

} // namespace pagedevice
