/*
 * Turns each drawing call into a RecordedOp on the open page, and plays such a list back on
 * another PageDevice. The drawing methods reach the page through Current(), which opens one when
 * none is open, and fill the fields their kind needs. Replay reads those same fields by kind, so a
 * change in how an op is recorded must be matched there. Pages run from BeginPage to EndPage, and
 * after Finish no further page can be begun. Page sizes and hot spots are stored beside the ops,
 * so whoever replays a page has to carry them over.
 */
#include "platform/pagedevice/RecordingPageDevice.h"

#include "platform/pagedevice/CairoDrawing.h"

#include <wx/filename.h>
#include <wx/image.h>

namespace pagedevice {

// Strokes and gaps alternate, starting with a stroke: DashDot is a 1.8 dash, a 0.5 gap, a 0.3 dot
// and a 0.5 gap. An empty list means an unbroken line.
std::vector<double> DashLengths(LineDash dash) {
    switch (dash) {
    case LineDash::Solid:
        break;
    case LineDash::Dash:
        return {1.8, 0.6};
    case LineDash::Dot:
        return {0.3, 0.3};
    case LineDash::DashDot:
        return {1.8, 0.5, 0.3, 0.5};
    case LineDash::DashDotDot:
        return {1.8, 0.5, 0.3, 0.5, 0.3, 0.5};
    }
    return {};
}

wxString PlainText(const RichText& text) {
    wxString plain;
    for (const RichParagraph& paragraph : text) {
        // The break depends on text gathered so far, not on the paragraph's index, so empty
        // paragraphs at the start leave no blank lines: "", "a", "", "b" gives "a", a blank line,
        // then "b".
        if (!plain.empty())
            plain += '\n';
        for (const TextSpan& span : paragraph.spans)
            plain += span.text;
    }
    return plain;
}

std::vector<wxString> RecordedPage::Texts() const {
    std::vector<wxString> texts;
    for (const RecordedOp& op : ops)
        if (op.kind == RecordedOp::Text || op.kind == RecordedOp::Rich)
            texts.push_back(op.text);
    return texts;
}

// The pointer leads into ops, so it is good until that vector is changed.
const RecordedOp* RecordedPage::FindText(const wxString& fragment) const {
    for (const RecordedOp& op : ops)
        if ((op.kind == RecordedOp::Text || op.kind == RecordedOp::Rich) && op.text.Contains(fragment))
            return &op;
    return nullptr;
}

// Ops go out in recorded order, which keeps clips and table rows around the drawing they enclosed.
// The target needs a page begun beforehand, since no op stands for one.
void Replay(const std::vector<RecordedOp>& ops, PageDevice& device) {
    for (const RecordedOp& op : ops) {
        switch (op.kind) {
        case RecordedOp::Text:
            device.DrawText(op.text, op.style, op.box);
            break;
        case RecordedOp::Rich:
            device.DrawRichText(op.rich, op.style, op.box);
            break;
        case RecordedOp::Line:
            if (op.dash == LineDash::Solid)
                device.DrawLine(op.box.left, op.box.top, op.box.Right(), op.box.Bottom(), op.style.color,
                                op.width);
            else
                device.DrawDashedLine(op.box.left, op.box.top, op.box.Right(), op.box.Bottom(),
                                      op.style.color, op.width, op.dash);
            break;
        case RecordedOp::Rectangle:
            device.DrawRect(op.box, op.filled ? &op.fill : nullptr, op.stroked ? &op.style.color : nullptr,
                            op.width);
            break;
        case RecordedOp::Image:
            // For an in-memory picture the text is a size label, not a path that could be opened.
            if (!op.inMemory && op.drawn)
                device.DrawImage(op.text, op.box);
            break;
        case RecordedOp::Clip:
            device.PushClip(op.box);
            break;
        case RecordedOp::Unclip:
            device.PopClip();
            break;
        case RecordedOp::RowBegin:
            device.BeginTableRow(op.row);
            break;
        case RecordedOp::RowEnd:
            device.EndTableRow();
            break;
        }
    }
}

bool RecordingPageDevice::BeginPage(double widthMm, double heightMm) {
    if (open_ || finished_)
        return false;
    pages_.push_back(RecordedPage{widthMm, heightMm, {}, {}});
    open_ = true;
    return true;
}

bool RecordingPageDevice::EndPage() {
    // The answer tells whether a page was open, so a second EndPage in a row gives false.
    const bool was = open_;
    open_ = false;
    return was;
}

RecordedPage& RecordingPageDevice::Current() {
    // Drawing outside a page goes to a page of its own, so that nothing drawn is lost silently.
    if (!open_)
        BeginPage(0, 0);
    return pages_.back();
}

void RecordingPageDevice::DrawText(const wxString& text, const TextStyle& style, const Rect& box) {
    RecordedOp op;
    op.kind = RecordedOp::Text;
    op.text = text;
    op.style = style;
    op.box = box;
    Current().ops.push_back(op);
}

void RecordingPageDevice::DrawRichText(const RichText& text, const TextStyle& style, const Rect& box) {
    RecordedOp op;
    op.kind = RecordedOp::Rich;
    op.text = PlainText(text);
    op.rich = text;
    op.style = style;
    op.box = box;
    Current().ops.push_back(op);
}

void RecordingPageDevice::DrawLine(double x1, double y1, double x2, double y2, const Color& color,
                                   double widthMm) {
    RecordedOp op;
    op.kind = RecordedOp::Line;
    // The extent is signed to keep the direction: a line from (50, 20) to (10, 20) becomes left
    // 50, top 20, width -40, height 0.
    op.box = {x1, y1, x2 - x1, y2 - y1};
    op.style.color = color;
    op.width = widthMm;
    Current().ops.push_back(op);
}

void RecordingPageDevice::DrawDashedLine(double x1, double y1, double x2, double y2, const Color& color,
                                         double widthMm, LineDash dash) {
    DrawLine(x1, y1, x2, y2, color, widthMm);
    // DrawLine has just appended its op to this page, so the last op is the one to mark.
    Current().ops.back().dash = dash;
}

void RecordingPageDevice::DrawRect(const Rect& box, const Color* fill, const Color* stroke, double strokeMm) {
    RecordedOp op;
    op.kind = RecordedOp::Rectangle;
    op.box = box;
    op.filled = fill != nullptr;
    // Colours are copied because the caller's pointers may not outlive the call; the flags let
    // Replay pass null again for a missing one.
    if (fill)
        op.fill = *fill;
    op.stroked = stroke != nullptr;
    if (stroke) {
        op.style.color = *stroke;
        op.width = strokeMm;
    }
    Current().ops.push_back(op);
}

bool RecordingPageDevice::DrawImage(const wxString& path, const Rect& box) {
    RecordedOp op;
    op.kind = RecordedOp::Image;
    op.text = path;
    op.box = box;
    // As on a drawing device, only a file that reads as a picture is drawn: anything else a
    // project names (a key file, a text) is neither shown nor handed on by the exports.
    op.drawn = LoadPictureImage(path).IsOk();
    // An unreadable picture is recorded too, with drawn false, so the attempt can still be seen.
    Current().ops.push_back(op);
    return op.drawn;
}

bool RecordingPageDevice::DrawPixels(const unsigned char* rgb, int width, int height, const Rect& box) {
    RecordedOp op;
    op.kind = RecordedOp::Image;
    op.text = wxString::Format("pixels %dx%d", width, height);
    op.inMemory = true;
    op.box = box;
    // The pixels themselves are not read, just checked for being present with a positive size.
    op.drawn = rgb && width > 0 && height > 0;
    Current().ops.push_back(op);
    return op.drawn;
}

void RecordingPageDevice::PushClip(const Rect& box) {
    RecordedOp op;
    op.kind = RecordedOp::Clip;
    op.box = box;
    Current().ops.push_back(op);
}

void RecordingPageDevice::BeginTableRow(RowKind kind) {
    RecordedOp op;
    op.kind = RecordedOp::RowBegin;
    op.row = kind;
    Current().ops.push_back(op);
}

void RecordingPageDevice::EndTableRow() {
    RecordedOp op;
    op.kind = RecordedOp::RowEnd;
    Current().ops.push_back(op);
}

void RecordingPageDevice::AddHotSpot(const Rect& box, const wxString& project, const wxString& text) {
    Current().hotSpots.push_back({box, project, text});
}

void RecordingPageDevice::PopClip() {
    RecordedOp op;
    op.kind = RecordedOp::Unclip;
    Current().ops.push_back(op);
}

Size RecordingPageDevice::MeasureText(const wxString& text, const TextStyle& style, double maxWidthMm) {
    // Measuring bypasses Current(), so it needs no page and opens none.
    return measurer_.Measure(text, style, maxWidthMm);
}

bool RecordingPageDevice::Finish() {
    // A page still open is closed here and keeps its ops.
    open_ = false;
    finished_ = true;
    return true;
}

} // namespace pagedevice
