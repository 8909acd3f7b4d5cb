#pragma once
// The drawing that the Cairo device (PDF, pictures) and the device over a window-system context
// (printer, preview) share: each operation draws on the open page's Cairo context, whose user
// space is millimetres, through the functions of CairoDrawing.h, and does nothing while no page
// is open. A page's clipping regions end with the page, and a region is never ended that was not
// started, so a page cannot undo its own set-up or hand a clip on to the next one.
#include "platform/pagedevice/PageDevice.h"

typedef struct _cairo cairo_t;

namespace pagedevice {

class CairoContextDevice : public PageDevice {
public:
    // With its emphasis and its spans' sizes, on every device: a printed page breaks and clips
    // its rich text where the saved one does.
    void DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm) override;
    void DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm,
                        LineDash dash) override;
    void DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) override;
    bool DrawImage(const wxString& path, const Rect& box) override;
    bool DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) override;
    void PushClip(const Rect& box) override;
    void PopClip() override;

protected:
    // Draws on `cr` from now on; the device has saved its state and scaled it to millimetres.
    void OpenPage(cairo_t* cr);
    // Ends the clipping regions the page left open; nothing is drawn until the next OpenPage.
    void ClosePage();
    bool PageOpen() const { return page_ != nullptr; }
    cairo_t* PageContext() const { return page_; }

private:
    cairo_t* page_ = nullptr;
    int clips_ = 0;
};

} // namespace pagedevice
