/*
 * Draws recorded pages as bitmaps and turns mouse and key input on the layout page into calls to
 * the host. The layout canvas keeps no list of objects: it asks the host for boxes and selection
 * at each paint and press, and holds only the state of a running drag. A drag changes dragNow_
 * alone until the button goes up, when PlaceBox hands the result to the host. Host ids must
 * therefore keep their meaning from press to release. SetPage has to supply the background bitmap
 * before the first paint.
 */
#include "platform/reportlib/designer/PageCanvas.h"

#include "platform/pagedevice/wx/WxDcPageDevice.h"

#include <algorithm>
#include <cmath>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

namespace reportdesigner {

namespace {

constexpr int kHandleSize = 8;
// The smallest object a drag leaves, in millimetres.
constexpr double kSmallestBox = 1.0;

// Rounds to the nearest pixel at 3 pixels per millimetre: a 210 mm width gives 630.
int Px(double mm) {
    return int(std::lround(mm * kPixelsPerMm));
}

} // namespace

wxBitmap RenderPage(const pagedevice::RecordedPage& page) {
    // At least one pixel each way, since a bitmap of zero size is not valid.
    wxBitmap bitmap(std::max(1, Px(page.widthMm)), std::max(1, Px(page.heightMm)), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    pagedevice::WxDcPageDevice device(dc, pagedevice::DcMapping{0, 0, kPixelsPerMm, kPixelsPerMm});
    if (device.BeginPage(page.widthMm, page.heightMm)) {
        pagedevice::Replay(page.ops, device);
        device.EndPage();
    }
    device.Finish();
    // The bitmap must be released from the DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// ---- Preview ----

PreviewCanvas::PreviewCanvas(wxWindow* parent) : wxScrolledCanvas(parent, wxID_ANY) {
    SetName("designer.preview");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(10, 10);
    Bind(wxEVT_PAINT, &PreviewCanvas::OnPaint, this);
}

// Renders the pages at once, so the caller's pages are not needed afterwards. Each page adds its
// height and a margin: two pages of 891 pixels give 16 + 907 + 907 = 1830. The extra 30 leaves
// room for the error line, which pushes the pages down by 16.
void PreviewCanvas::SetPages(const reportlib::PreviewPages& pages, const wxString& error) {
    bitmaps_.clear();
    for (const auto& page : pages)
        bitmaps_.push_back(RenderPage(page));
    error_ = error;
    int width = 200, height = kPageMargin;
    for (const wxBitmap& bitmap : bitmaps_) {
        width = std::max(width, bitmap.GetWidth() + 2 * kPageMargin);
        height += bitmap.GetHeight() + kPageMargin;
    }
    SetVirtualSize(width, height + 30);
    Refresh();
}

void PreviewCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Shifts the DC by the scroll position, so the drawing below uses unscrolled coordinates.
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(wxColour(128, 128, 128)));
    dc.Clear();
    int top = kPageMargin;
    if (!error_.empty()) {
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(error_, kPageMargin, 2);
        top += 16;
    }
    for (const wxBitmap& bitmap : bitmaps_) {
        dc.DrawBitmap(bitmap, kPageMargin, top);
        top += bitmap.GetHeight() + kPageMargin;
    }
}

// ---- Layout ----

LayoutCanvas::LayoutCanvas(wxWindow* parent, LayoutCanvasHost& host)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxWANTS_CHARS | wxVSCROLL | wxHSCROLL),
      host_(host) {
    SetName("designer.layout");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(10, 10);
    Bind(wxEVT_PAINT, &LayoutCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &LayoutCanvas::OnLeftDown, this);
    Bind(wxEVT_MOTION, &LayoutCanvas::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &LayoutCanvas::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &LayoutCanvas::OnKey, this);
    // Losing the capture abandons the drag without calling PlaceBox, so the next paint shows the
    // host's own box again.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        drag_ = Drag::None;
        Refresh();
    });
}

// Without a page the background is a blank white sheet of the given size. The page is rendered
// here and its pointer is not kept.
void LayoutCanvas::SetPage(const pagedevice::RecordedPage* page, double widthMm, double heightMm) {
    widthMm_ = widthMm;
    heightMm_ = heightMm;
    if (page) {
        page_ = RenderPage(*page);
    } else {
        page_ = wxBitmap(std::max(1, Px(widthMm)), std::max(1, Px(heightMm)), 24);
        wxMemoryDC dc(page_);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    SetVirtualSize(Px(widthMm) + 2 * kPageMargin, Px(heightMm) + 2 * kPageMargin);
    Refresh();
}

// Adds the margin, then the scroll offset: 10 mm is pixel 16 + 30 = 46, or -54 once the view is
// scrolled by 100 pixels. ToPage undoes both steps.
wxPoint LayoutCanvas::ToWindow(double xMm, double yMm) const {
    return CalcScrolledPosition(wxPoint(kPageMargin + Px(xMm), kPageMargin + Px(yMm)));
}

void LayoutCanvas::ToPage(wxPoint window, double& xMm, double& yMm) const {
    const wxPoint logical = CalcUnscrolledPosition(window);
    xMm = (logical.x - kPageMargin) / kPixelsPerMm;
    yMm = (logical.y - kPageMargin) / kPixelsPerMm;
}

wxRect LayoutCanvas::WindowRect(const pagedevice::Rect& rect) const {
    const wxPoint topLeft = ToWindow(rect.left, rect.top);
    // A flat object, such as a line of zero height, still gets one pixel to draw and to hit.
    return wxRect(topLeft, wxSize(std::max(1, Px(rect.width)), std::max(1, Px(rect.height))));
}

// Centred on the bottom right corner, so part of the handle lies outside the box.
wxRect LayoutCanvas::HandleRect(const wxRect& box) const {
    return wxRect(box.GetRight() - kHandleSize / 2, box.GetBottom() - kHandleSize / 2, kHandleSize,
                  kHandleSize);
}

// Empty also when the host's selected id is not among its selectable boxes.
std::optional<LayoutCanvasHost::Box> LayoutCanvas::SelectedBox() {
    const std::optional<int> selected = host_.SelectedBox();
    if (!selected)
        return std::nullopt;
    for (const auto& box : host_.SelectableBoxes())
        if (box.id == *selected)
            return box;
    return std::nullopt;
}

void LayoutCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxColour(128, 128, 128)));
    dc.Clear();
    // ToWindow already applies the scroll position, so this DC must not go through DoPrepareDC,
    // which would shift the drawing twice.
    const wxPoint origin = ToWindow(0, 0);
    dc.DrawBitmap(page_, origin);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(180, 180, 220), 1, wxPENSTYLE_DOT));
    for (const auto& guide : host_.GuideBoxes())
        dc.DrawRectangle(WindowRect(guide));
    dc.SetPen(wxPen(wxColour(150, 150, 150), 1, wxPENSTYLE_SHORT_DASH));
    for (const auto& box : host_.SelectableBoxes())
        dc.DrawRectangle(WindowRect(box.rect));
    if (const auto selected = SelectedBox()) {
        // During a drag the outline follows dragNow_, as the host still has the old box.
        const wxRect box = WindowRect(drag_ != Drag::None ? dragNow_ : selected->rect);
        dc.SetPen(wxPen(wxColour(0, 90, 220), 2));
        dc.DrawRectangle(box);
        if (selected->movable) {
            dc.SetBrush(wxBrush(wxColour(0, 90, 220)));
            dc.DrawRectangle(HandleRect(box));
        }
    }
}

void LayoutCanvas::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    const wxPoint at = event.GetPosition();
    double x = 0, y = 0;
    ToPage(at, x, y);
    // The handle of the selection first: it lies half outside the object. A selected column
    // is widened by its right edge.
    if (const auto selected = SelectedBox()) {
        const wxRect box = WindowRect(selected->rect);
        // The 8 pixel handle accepts clicks 2 pixels beyond each side. A column has no handle; a
        // press within 3 pixels of its right edge counts instead.
        const bool onHandle = selected->movable && HandleRect(box).Inflate(2).Contains(at);
        const bool onEdge = !selected->movable && std::abs(at.x - box.GetRight()) <= 3 &&
                            at.y >= box.GetTop() && at.y <= box.GetBottom();
        if (onHandle || onEdge) {
            drag_ = onHandle ? Drag::Resize : Drag::ColumnWidth;
            dragId_ = selected->id;
            dragStart_ = dragNow_ = selected->rect;
            CaptureMouse();
            return;
        }
    }
    // The last box drawn is on top; columns come after the objects that hold them.
    const auto boxes = host_.SelectableBoxes();
    std::optional<LayoutCanvasHost::Box> hit;
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
        if (WindowRect(it->rect).Contains(at)) {
            hit = *it;
            break;
        }
    }
    // A press on empty paper clears the selection. A column is only selected by this press;
    // widening it takes another press on its edge.
    host_.SelectBox(hit ? std::optional<int>(hit->id) : std::nullopt);
    if (hit && hit->movable) {
        drag_ = Drag::Move;
        dragId_ = hit->id;
        dragStart_ = dragNow_ = hit->rect;
        // Remembers where in the object the pointer took hold, so the object does not jump to the
        // pointer on the first motion.
        grabX_ = x - hit->rect.left;
        grabY_ = y - hit->rect.top;
        CaptureMouse();
    }
    Refresh();
}

void LayoutCanvas::OnMotion(wxMouseEvent& event) {
    if (drag_ == Drag::None || !event.LeftIsDown())
        return;
    double x = 0, y = 0;
    ToPage(event.GetPosition(), x, y);
    if (drag_ == Drag::Move) {
        // Keeps the object on the page: 50 mm wide on a 210 mm page, its left edge stops at 160.
        // The inner max keeps the upper bound from going below 0, which std::clamp does not allow;
        // an object wider than the page stays at 0.
        dragNow_.left = std::clamp(x - grabX_, 0.0, std::max(0.0, widthMm_ - dragStart_.width));
        dragNow_.top = std::clamp(y - grabY_, 0.0, std::max(0.0, heightMm_ - dragStart_.height));
    } else if (drag_ == Drag::Resize) {
        dragNow_.width = std::max(kSmallestBox, x - dragStart_.left);
        dragNow_.height = std::max(kSmallestBox, y - dragStart_.top);
    } else {
        // A column changes only its width and never gets narrower than 2 mm.
        dragNow_.width = std::max(2.0, x - dragStart_.left);
    }
    Refresh();
}

void LayoutCanvas::OnLeftUp(wxMouseEvent&) {
    if (drag_ == Drag::None)
        return;
    if (HasCapture())
        ReleaseMouse();
    // The drag ends before PlaceBox is called, so a repaint from there shows the host's box, not
    // dragNow_.
    drag_ = Drag::None;
    // A plain click leaves the box as it was and makes no call to the host. One pixel is about
    // 0.33 mm, so a real drag passes the 0.05 mm threshold.
    const bool moved = std::abs(dragNow_.left - dragStart_.left) > 0.05 ||
                       std::abs(dragNow_.top - dragStart_.top) > 0.05 ||
                       std::abs(dragNow_.width - dragStart_.width) > 0.05 ||
                       std::abs(dragNow_.height - dragStart_.height) > 0.05;
    if (moved)
        host_.PlaceBox(dragId_, dragNow_);
    Refresh();
}

// Passes unit steps; the host decides how far one goes. Shift asks for a size change instead of a
// move, and other keys are skipped so that normal handling goes on.
void LayoutCanvas::OnKey(wxKeyEvent& event) {
    const bool resize = event.ShiftDown();
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
        host_.NudgeSelection(-1, 0, resize);
        break;
    case WXK_RIGHT:
        host_.NudgeSelection(1, 0, resize);
        break;
    case WXK_UP:
        host_.NudgeSelection(0, -1, resize);
        break;
    case WXK_DOWN:
        host_.NudgeSelection(0, 1, resize);
        break;
    case WXK_DELETE:
        host_.DeleteSelection();
        break;
    default:
        event.Skip();
    }
}

} // namespace reportdesigner
