/*
 * Forwards each drawing call to the matching function on the open page's context, and counts the
 * clipping regions in force. A derived device brackets its drawing with OpenPage and ClosePage;
 * clips_ tells how many saved Cairo states PushClip has left to restore.
 */
#include "platform/pagedevice/CairoContextDevice.h"

#include "platform/pagedevice/CairoDrawing.h"
#include "platform/pagedevice/TextMeasure.h"

namespace pagedevice {

void CairoContextDevice::OpenPage(cairo_t* cr) {
    page_ = cr;
    // The count belongs to one context, so close the previous page before opening another, or its
    // regions are forgotten without being ended.
    clips_ = 0;
}

void CairoContextDevice::ClosePage() {
    // Each pop restores one saved state, which brings the context back to the state OpenPage
    // received.
    if (page_)
        for (; clips_ > 0; --clips_)
            PopClipOn(page_);
    page_ = nullptr;
    clips_ = 0;
}

void CairoContextDevice::DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) {
    if (page_)
        DrawRichTextOn(page_, text, style, box);
}

void CairoContextDevice::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                                  double widthMm) {
    if (page_)
        DrawLineOn(page_, x1, y1, x2, y2, color, widthMm);
}

void CairoContextDevice::DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color,
                                        double widthMm, LineDash dash) {
    if (page_)
        DrawDashedLineOn(page_, x1, y1, x2, y2, color, widthMm, dash);
}

void CairoContextDevice::DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    if (page_)
        DrawRectOn(page_, box, fill, stroke, strokeMm);
}

bool CairoContextDevice::DrawImage(const wxString& path, const Rect& box) {
    // Without a page the file is not even read, and the answer is false.
    return page_ && DrawPictureOn(page_, path, box);
}

bool CairoContextDevice::DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) {
    return page_ && DrawPixelsOn(page_, rgb, width, height, box);
}

void CairoContextDevice::PushClip(const Rect& box) {
    if (!page_)
        return;
    PushClipOn(page_, box);
    ++clips_;
}

void CairoContextDevice::PopClip() {
    if (!page_ || clips_ == 0)
        return;
    PopClipOn(page_);
    --clips_;
}

} // namespace pagedevice
