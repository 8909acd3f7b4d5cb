#pragma once
// The windows that show printed pages in the designer: the layout page, with its objects'
// outlines, the selection and the handles a user moves and sizes them with, and the preview,
// every page of the sample print one below the other.
#include "platform/reportlib/ReportHooks.h"

#include <functional>
#include <optional>
#include <wx/bitmap.h>
#include <wx/scrolwin.h>

namespace reportdesigner {

// Screen pixels per millimetre of paper at the designer's zoom.
constexpr double kPixelsPerMm = 3.0;
// The grey border around a page.
constexpr int kPageMargin = 16;

// Draws a recorded page onto a bitmap of its size at the designer's zoom.
wxBitmap RenderPage(const pagedevice::RecordedPage& page);

class PreviewCanvas : public wxScrolledCanvas {
public:
    explicit PreviewCanvas(wxWindow* parent);
    void SetPages(const reportlib::PreviewPages& pages, const wxString& error);
    int PageCount() const { return int(bitmaps_.size()); }

private:
    void OnPaint(wxPaintEvent& event);
    std::vector<wxBitmap> bitmaps_;
    wxString error_;
};

// What the layout page asks of the designer window: the boxes of the objects it can select (in
// millimetres on the page), the selection, and the moves and size changes the user makes.
class LayoutCanvasHost {
public:
    virtual ~LayoutCanvasHost() = default;
    struct Box {
        int id; // the host's number of the object
        pagedevice::Rect rect;
        bool movable; // a page object (else a table column, which is only selected and widened)
    };
    virtual std::vector<Box> SelectableBoxes() = 0;
    virtual std::optional<int> SelectedBox() = 0;
    virtual void SelectBox(std::optional<int> id) = 0;
    // The user moved or sized the object to the box (millimetres), or dragged a column's right
    // edge to a new width; one step of the history.
    virtual void PlaceBox(int id, const pagedevice::Rect& rect) = 0;
    // Arrow keys and Delete on the page: the host moves, sizes or removes the selection.
    virtual void NudgeSelection(int dx, int dy, bool resize) = 0;
    virtual void DeleteSelection() = 0;
    // The outlines of a label sheet's other labels, drawn as a guide.
    virtual std::vector<pagedevice::Rect> GuideBoxes() = 0;
};

class LayoutCanvas : public wxScrolledCanvas {
public:
    LayoutCanvas(wxWindow* parent, LayoutCanvasHost& host);
    // The first page of the sample print as the background of the objects.
    void SetPage(const pagedevice::RecordedPage* page, double widthMm, double heightMm);
    // Where a point of the page (millimetres) is on the window, and back.
    wxPoint ToWindow(double xMm, double yMm) const;
    void ToPage(wxPoint window, double& xMm, double& yMm) const;
    // The window rectangle of a box of the page.
    wxRect WindowRect(const pagedevice::Rect& rect) const;

private:
    enum class Drag { None, Move, Resize, ColumnWidth };
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    std::optional<LayoutCanvasHost::Box> SelectedBox();
    wxRect HandleRect(const wxRect& box) const;

    LayoutCanvasHost& host_;
    wxBitmap page_;
    double widthMm_ = 210, heightMm_ = 297;
    Drag drag_ = Drag::None;
    int dragId_ = 0;
    pagedevice::Rect dragStart_, dragNow_;
    double grabX_ = 0, grabY_ = 0;
};

} // namespace reportdesigner
