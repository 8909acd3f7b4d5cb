#pragma once
// A device that keeps what is drawn, page by page, so that tests can read a layout back without
// rasterising it. Text is measured exactly as the Cairo device measures it.
#include "platform/pagedevice/PageDevice.h"
#include "platform/pagedevice/TextMeasure.h"

#include <vector>

namespace pagedevice {

struct RecordedOp {
    enum Kind { Text, Line, Rectangle, Image, Clip, Unclip, Rich, RowBegin, RowEnd };
    Kind kind = Text;
    wxString text; // the text, the picture path, or the plain form of rich text
    RichText rich; // Rich
    TextStyle style;
    Rect box; // Line: left/top = start, Right()/Bottom() = end
    bool filled = false;
    Color fill;
    bool drawn = true;     // false for a picture that could not be read
    bool inMemory = false; // Image: drawn from pixels in memory, not from a file
    bool stroked = false;  // Rectangle: framed
    double width = 0;      // Line and framed Rectangle: the pen's width
    LineDash dash = LineDash::Solid;
    RowKind row = RowKind::Data; // RowBegin
};

// A place of a recorded page that leads to a further report (PageDevice::AddHotSpot).
struct HotSpot {
    Rect box;
    wxString project;
    wxString text;
};

struct RecordedPage {
    double widthMm = 0, heightMm = 0;
    std::vector<RecordedOp> ops;
    std::vector<HotSpot> hotSpots; // kept beside the drawing: replaying a page draws none

    // The texts of the page in drawing order (rich text in its plain form).
    std::vector<wxString> Texts() const;
    // The first text op whose text contains the fragment, or null.
    const RecordedOp* FindText(const wxString& fragment) const;
};

// Draws recorded ops again on another device, as they were drawn. A picture that was drawn
// from memory is left out: the recording keeps only its size.
void Replay(const std::vector<RecordedOp>& ops, PageDevice& device);

class RecordingPageDevice : public PageDevice {
public:
    bool BeginPage(double widthMm, double heightMm) override;
    bool EndPage() override;
    void DrawText(const wxString& text, const TextStyle& style, const Rect& box) override;
    void DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm) override;
    void DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color, double widthMm,
                        LineDash dash) override;
    void DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) override;
    bool DrawImage(const wxString& path, const Rect& box) override;
    // Recorded as an Image whose text is "pixels WxH".
    bool DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) override;
    void BeginTableRow(RowKind kind) override;
    void EndTableRow() override;
    void AddHotSpot(const Rect& box, const wxString& project, const wxString& text) override;
    void PushClip(const Rect& box) override;
    void PopClip() override;
    Size MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) override;
    bool Finish() override;

    const std::vector<RecordedPage>& Pages() const { return pages_; }
    bool Finished() const { return finished_; }

private:
    RecordedPage& Current();
    std::vector<RecordedPage> pages_;
    bool open_ = false;
    bool finished_ = false;
    TextMeasurer measurer_;
};

} // namespace pagedevice
