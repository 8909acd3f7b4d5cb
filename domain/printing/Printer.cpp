/*
 * Turns a PrintState in page units into calls on a device that works in millimetres: coordinates
 * go from logical units to device pixels and from there to millimetres. Lines and boxes are
 * converted and drawn directly. Text first goes through LayOut, which settles box, font and
 * wrapping, and StoreMeasured then writes its extent back into the state, where the caller can
 * read it to place what comes next. Without a context nothing is drawn. Lines and the frames of
 * DrawBox take the context's text colour, so a caller that changes it for a text must put it back.
 */
#include "domain/printing/Printer.h"

#include <algorithm>
#include <cmath>

namespace {

using pagedevice::Color;
using pagedevice::Rect;

// A little room around a measured line, so that the text device does not break or clip it again.
constexpr double kSlackMm = 0.3;

// Takes device pixels. The corners are put in order first, so a box given from right to left or
// bottom to top yields the same rectangle.
Rect MmRect(const CPrintDC& dc, double left, double top, double right, double bottom) {
    const double l = dc.DeviceToMmX(std::min(left, right)), r = dc.DeviceToMmX(std::max(left, right));
    const double t = dc.DeviceToMmY(std::min(top, bottom)), b = dc.DeviceToMmY(std::max(top, bottom));
    return {l, t, r - l, b - t};
}

pagedevice::LineDash DashOf(int lineStyle) {
    if (lineStyle & LINE_DASH)
        return pagedevice::LineDash::Dash;
    if (lineStyle & LINE_DOT)
        return pagedevice::LineDash::Dot;
    if (lineStyle & LINE_DASHDOT)
        return pagedevice::LineDash::DashDot;
    if (lineStyle & LINE_DASHDOTDOT)
        return pagedevice::LineDash::DashDotDot;
    return pagedevice::LineDash::Solid;
}

} // namespace

// The lowest set bit decides, so 5 (gray and dark gray) is gray. On false the colour is left as it
// was and must not be used.
bool CPrinter::FillColour(int fill, Color& colour) {
    if (fill & FILL_GRAY)
        colour = Color::FromRgb(128, 128, 128);
    else if (fill & FILL_LTGRAY)
        colour = Color::FromRgb(192, 192, 192);
    else if (fill & FILL_DKGRAY)
        colour = Color::FromRgb(64, 64, 64);
    else if (fill & FILL_BLACK)
        colour = Color::FromRgb(0, 0, 0);
    else
        return false;
    return true;
}

CPrinter::TextLayout CPrinter::LayOut(const PrintState& state, bool clampToPage, int escapement) const {
    const CPrintDC& dc = *state.DC;
    pagedevice::PageDevice& device = dc.GetDevice();
    TextLayout layout;
    double right = state.Right + state.OffsetX;
    // Drawing stops short of the page's right side: with a page width of 1000 and an offset of 20,
    // a right edge of 990 becomes 980 instead of 1010. Measuring skips this, so near that side it
    // can wrap a text later than DrawText does.
    if (clampToPage)
        right = std::min<double>(right, state.PageWidth - state.OffsetX);
    layout.left = dc.LogicalToDeviceX(state.Left + state.OffsetX);
    layout.top = dc.LogicalToDeviceY(state.Top);
    layout.right = dc.LogicalToDeviceX(right);
    layout.bottom = dc.LogicalToDeviceY(state.Bottom);

    pagedevice::TextStyle& style = layout.style;
    style.font.family = state.FaceName.empty() ? wxString("Sans") : state.FaceName;
    // The font's height is the point size at the device's vertical resolution.
    style.font.sizePt = state.PointSize;
    style.font.bold = (state.Flags & TEXT_BOLD) != 0;
    style.font.italic = (state.Flags & TEXT_ITALIC) != 0;
    style.underline = (state.Flags & TEXT_UNDERLINE) != 0;
    style.strikeout = (state.Flags & TEXT_STRIKEOUT) != 0;
    style.angleDegrees = escapement / 10.0;
    style.align = (state.Flags & TEXT_CENTER)  ? pagedevice::Align::Center
                  : (state.Flags & TEXT_RIGHT) ? pagedevice::Align::Right
                                               : pagedevice::Align::Left;
    // Text wraps at word breaks only: a single word stays on its line, cut at the box's edge.
    const bool single = (state.Flags & TEXT_SINGLELINE) != 0 || !state.Text.Contains(" ");
    style.wrap = !single;

    pagedevice::TextStyle natural = style;
    natural.wrap = false;
    if (state.Right == 0 && state.Bottom == 0) {
        // No box given: one that just fits the text.
        const pagedevice::Size size = device.MeasureText(state.Text, natural, 0);
        layout.right = layout.left + std::ceil(dc.MmToPixelsX(size.width));
        layout.bottom = layout.top + std::ceil(dc.MmToPixelsY(size.height));
    }
    // Wrapped text is measured at the box's width, 600 pixels at 600 dots per inch being 25.4 mm.
    // A box without a positive width cannot guide the wrapping, so its text is measured as one
    // line.
    const double boxWidthMm = (layout.right - layout.left) * 25.4 / dc.GetLogPixelsX();
    const pagedevice::Size size = single || boxWidthMm <= 0
                                      ? device.MeasureText(state.Text, natural, 0)
                                      : device.MeasureText(state.Text, style, boxWidthMm);
    layout.textWidth = std::ceil(dc.MmToPixelsX(size.width));
    layout.textHeight = std::ceil(dc.MmToPixelsY(size.height));
    return layout;
}

// The right edge is the box's left plus the text's width, whatever the alignment: a centred text
// 30 wide in a box from 100 to 200 gives a LastRight of 130.
void CPrinter::StoreMeasured(PrintState& state, const TextLayout& layout) const {
    const CPrintDC& dc = *state.DC;
    // Left and top stay; right and bottom become those of the laid-out text.
    state.LastBox.left = int(std::lround(dc.DeviceToLogicalX(layout.left)));
    state.LastBox.top = int(std::lround(dc.DeviceToLogicalY(layout.top)));
    state.LastBox.right = int(std::lround(dc.DeviceToLogicalX(layout.left + layout.textWidth)));
    state.LastBox.bottom = int(std::lround(dc.DeviceToLogicalY(layout.top + layout.textHeight)));
    state.LastHeight = state.LastBox.bottom - state.LastBox.top;
    state.LastRight = state.LastBox.right;
}

int CPrinter::MeasureText(PrintState& state, double spacing) {
    // An empty text or a missing context leaves the last measured values as they were.
    if (state.Text.empty() || !state.DC)
        return 2 * state.PointSize;
    // The angle is passed as 0 and Escapement is left alone, so measuring does not use up an angle
    // set for the next drawn text.
    StoreMeasured(state, LayOut(state, false, 0));
    return int(state.PointSize * spacing);
}

int CPrinter::DrawText(PrintState& state, double spacing) {
    if (state.Text.empty() || !state.DC)
        return 2 * state.PointSize;
    CPrintDC& dc = *state.DC;
    pagedevice::PageDevice& device = dc.GetDevice();
    TextLayout layout = LayOut(state, true, Escapement);
    const Rect box = MmRect(dc, layout.left, layout.top, layout.right, layout.bottom);

    bool transparent = dc.GetBkMode() == CPrintDC::TRANSPARENT;
    bool white = false;
    const bool shaded = (state.Flags & TEXT_SHADED) != 0;
    // Shading fills the box and frames it with a one-pixel black line, which is drawn even when no
    // fill bit is set. It has to come before the text, which the fill would cover.
    if (shaded) {
        transparent = transparent || (state.Fill & (FILL_LTGRAY | FILL_DKGRAY | FILL_BLACK));
        white = (state.Fill & (FILL_DKGRAY | FILL_BLACK)) != 0;
        Color fill;
        const bool filled = FillColour(state.Fill, fill);
        const Color pen = CPrintDC::ToDeviceColour(MakePrintColour(0, 0, 0));
        device.DrawRect(box, filled ? &fill : nullptr, &pen, dc.PixelsToMm(1));
    }

    pagedevice::TextStyle style = layout.style;
    style.color = white ? Color::FromRgb(255, 255, 255) : CPrintDC::ToDeviceColour(dc.GetTextColor());
    const bool clip = !(state.Flags & TEXT_NOCLIP);
    // Push and pop must stay paired on the same flag, or the clip would stay in force for later
    // drawing.
    if (clip)
        device.PushClip(box);
    const double widthMm = layout.textWidth * 25.4 / dc.GetLogPixelsX() + kSlackMm;
    const double heightMm = layout.textHeight * 25.4 / dc.GetLogPixelsY() + kSlackMm;
    Rect textBox;
    if (!style.wrap) {
        // One line, placed by its own width in the box; centred vertically when asked.
        double x = box.left;
        // Placement uses the width without the slack: 20 mm of text in a box that starts at 10 and
        // is 50 wide goes to 25 when centred and to 40 when right-aligned.
        const double textWidth = layout.textWidth * 25.4 / dc.GetLogPixelsX();
        if (style.align == pagedevice::Align::Center)
            x = box.left + (box.width - textWidth) / 2;
        else if (style.align == pagedevice::Align::Right)
            x = box.Right() - textWidth;
        double y = box.top;
        if ((state.Flags & TEXT_VCENTER) && (state.Flags & TEXT_SINGLELINE))
            y = box.top + (box.height - layout.textHeight * 25.4 / dc.GetLogPixelsY()) / 2;
        // The alignment is already worked into x, so the device must not apply it a second time.
        style.align = pagedevice::Align::Left;
        style.wrap = false;
        textBox = {x, y, widthMm, heightMm};
    } else {
        // Wrapped text keeps the box's width and leaves the alignment to the device. The rectangle
        // grows to the text's full height if the box is lower, but the clip still cuts at the box.
        textBox = {box.left, box.top, std::max(box.width, 0.1), std::max(box.height, heightMm)};
    }
    if (shaded && !transparent && (state.Fill & FILL_GRAY)) {
        // An opaque background paints the text's cells in the background colour (white); it shows
        // only over the gray fill.
        const Color background = Color::FromRgb(255, 255, 255);
        device.DrawRect({textBox.left, textBox.top, std::min(widthMm, textBox.width), heightMm}, &background,
                        nullptr, 0);
    }
    device.DrawText(state.Text, style, textBox);
    if (clip)
        device.PopClip();

    StoreMeasured(state, layout);
    // The metrics are sampled from letters in the font just used: "Xg" covers ascender and
    // descender, "W" stands for the widest letter and "x" for the average one.
    if (state.Metrics) {
        pagedevice::TextStyle plain = layout.style;
        plain.wrap = false;
        state.Metrics->tmHeight = int(std::ceil(dc.MmToPixelsY(device.MeasureText("Xg", plain, 0).height)));
        state.Metrics->tmMaxCharWidth =
            int(std::ceil(dc.MmToPixelsX(device.MeasureText("W", plain, 0).width)));
        state.Metrics->tmAveCharWidth =
            int(std::ceil(dc.MmToPixelsX(device.MeasureText("x", plain, 0).width)));
    }
    // The angle holds for one drawn text. The early return above does not get here, so an angle
    // survives an empty text.
    Escapement = 0;
    return int(state.PointSize * spacing);
}

// At least one pixel, so a width of 0 still gives a visible line, about 0.042 mm at 600 dots per
// inch.
double CPrinter::PenWidthMm(const PrintState& state, int width) const {
    const double pixels = std::max(1.0, state.DC->LogicalLengthToPixels(width));
    return pixels * 25.4 / state.DC->GetLogPixelsX();
}

// The ends are used as given, without the sorting that MmRect does for boxes, because sorting
// would turn a line that rises to the right into one that falls.
void CPrinter::DrawLine(PrintState& state, int width) {
    if (!state.DC)
        return;
    const CPrintDC& dc = *state.DC;
    const double x1 = dc.DeviceToMmX(dc.LogicalToDeviceX(state.Left + state.OffsetX));
    const double y1 = dc.DeviceToMmY(dc.LogicalToDeviceY(state.Top));
    const double x2 = dc.DeviceToMmX(dc.LogicalToDeviceX(state.Right + state.OffsetX));
    const double y2 = dc.DeviceToMmY(dc.LogicalToDeviceY(state.Bottom));
    dc.GetDevice().DrawDashedLine(x1, y1, x2, y2, CPrintDC::ToDeviceColour(dc.GetTextColor()),
                                  PenWidthMm(state, width), DashOf(state.LineStyle));
}

void CPrinter::DrawBox(PrintState& state, int width) {
    if (!state.DC)
        return;
    const CPrintDC& dc = *state.DC;
    pagedevice::PageDevice& device = dc.GetDevice();
    const Rect box =
        MmRect(dc, dc.LogicalToDeviceX(state.Left + state.OffsetX), dc.LogicalToDeviceY(state.Top),
               dc.LogicalToDeviceX(state.Right + state.OffsetX), dc.LogicalToDeviceY(state.Bottom));
    Color fill;
    const bool filled = FillColour(state.Fill, fill);
    const Color pen = CPrintDC::ToDeviceColour(dc.GetTextColor());
    const double penMm = PenWidthMm(state, width);
    // A box knows only dashed and dotted frames; every other style is solid.
    const pagedevice::LineDash dash = (state.LineStyle & LINE_DASH)  ? pagedevice::LineDash::Dash
                                      : (state.LineStyle & LINE_DOT) ? pagedevice::LineDash::Dot
                                                                     : pagedevice::LineDash::Solid;
    if (dash == pagedevice::LineDash::Solid) {
        device.DrawRect(box, filled ? &fill : nullptr, &pen, penMm);
        return;
    }
    // The fill goes first and without a pen, so that the dashes stay on top of it and no solid
    // frame shows between them.
    if (filled)
        device.DrawRect(box, &fill, nullptr, 0);
    device.DrawDashedLine(box.left, box.top, box.Right(), box.top, pen, penMm, dash);
    device.DrawDashedLine(box.Right(), box.top, box.Right(), box.Bottom(), pen, penMm, dash);
    device.DrawDashedLine(box.Right(), box.Bottom(), box.left, box.Bottom(), pen, penMm, dash);
    device.DrawDashedLine(box.left, box.Bottom(), box.left, box.top, pen, penMm, dash);
}

// Passes no pen, unlike DrawBox, so adjoining areas can be filled without lines between them.
void CPrinter::FillBox(PrintState& state) {
    if (!state.DC)
        return;
    Color fill;
    if (!FillColour(state.Fill, fill))
        return; // a hollow brush fills nothing
    const CPrintDC& dc = *state.DC;
    dc.GetDevice().DrawRect(
        MmRect(dc, dc.LogicalToDeviceX(state.Left + state.OffsetX), dc.LogicalToDeviceY(state.Top),
               dc.LogicalToDeviceX(state.Right + state.OffsetX), dc.LogicalToDeviceY(state.Bottom)),
        &fill, nullptr, 0);
}
