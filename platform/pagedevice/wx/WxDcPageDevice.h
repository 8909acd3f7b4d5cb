#pragma once
// A page device over a window-system drawing context: the printer's, the print preview's or a
// memory bitmap's. It draws through the same Cairo and Pango code as the PDF and PNG device, on
// the context's own Cairo surface, so a printed page breaks its lines where the saved one does.
#include "platform/pagedevice/CairoContextDevice.h"
#include "platform/pagedevice/TextMeasure.h"

#include <memory>

class wxDC;
class wxGraphicsContext;

namespace pagedevice {

// Where a page lies on the context: the logical position of the page's top left corner and the
// logical units per millimetre along each axis.
struct DcMapping {
    double originX = 0, originY = 0;
    double unitsPerMmX = 1, unitsPerMmY = 1;
    // Logical units that are the context's pixels at the given resolution.
    static DcMapping ForResolution(double dotsPerInchX, double dotsPerInchY);
};

class WxDcPageDevice : public CairoContextDevice {
public:
    // The context must outlive the device. Each page is drawn onto the context as it is when
    // the page begins; the context keeps what was drawn when the page ends.
    WxDcPageDevice(wxDC& dc, const DcMapping& mapping);
    ~WxDcPageDevice() override;

    bool BeginPage(double widthMm, double heightMm) override;
    bool EndPage() override;
    void DrawText(const wxString& text, const TextStyle& style, const Rect& box) override;
    Size MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) override;
    bool Finish() override;
    wxString LastError() const override { return error_; }

    int PagesDrawn() const { return pages_; }

private:
    wxDC& dc_;
    DcMapping mapping_;
    std::unique_ptr<wxGraphicsContext> context_;
    int pages_ = 0;
    bool finished_ = false;
    wxString error_;
    TextMeasurer measurer_;
};

} // namespace pagedevice
