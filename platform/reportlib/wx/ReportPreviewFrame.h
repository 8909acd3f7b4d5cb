#pragma once
// The preview of a report: every page of the print, one at a time, with page navigation, zoom
// and Print. A table line that drills down into a further report shows a hand over it; a click
// asks the program for that report (notification 67 on the preview's job), which prints it on a
// worker thread of its own; when its pages arrive they open in a further preview frame. Closing
// the first preview ends every drill-down of it and closes their frames.
#include "platform/reportlib/ReportLinks.h"

#include <map>
#include <memory>
#include <vector>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

class wxButton;
class wxChoice;
class wxGUIEventLoop;
class wxStaticText;

namespace reportwx {

class CReportPreviewFrame;

// The page on screen: the recorded page drawn at the zoom, centred on a grey ground.
class CPreviewCanvas : public wxScrolledWindow {
public:
    explicit CPreviewCanvas(CReportPreviewFrame& frame);

    // Redraws after a change of page or zoom.
    void PageChanged();
    // The hot spot under a point of the canvas (client coordinates), or null.
    const pagedevice::HotSpot* HotSpotAt(wxPoint point) const;
    // Where a page point (millimetres) lies on the canvas, in client coordinates.
    wxPoint ClientPointOf(double xMm, double yMm) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnClick(wxMouseEvent& event);
    wxPoint PageOrigin() const; // in unscrolled canvas coordinates
    void RenderPage();

    CReportPreviewFrame& m_frame;
    wxBitmap m_page;
};

class CReportPreviewFrame : public wxFrame {
public:
    // `requestJob`: the job drill-down requests go to (the print's job, open while the first
    // preview is); `root`: the first preview, null for the first one itself.
    CReportPreviewFrame(wxWindow* parent, int requestJob,
                        std::shared_ptr<const reportlib::PreviewPages> pages, const wxString& title,
                        CReportPreviewFrame* root = nullptr);
    ~CReportPreviewFrame() override;

    // Shows the first preview and runs until it is closed; the program's other windows take no
    // input meanwhile, its drill-down frames do.
    void RunModal();

    int PageCount() const { return int(m_pages->size()); }
    int CurrentPage() const { return m_page; } // from 0
    void ShowPage(int page);
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    const reportlib::PreviewPages& Pages() const { return *m_pages; }

    // Asks for the report the hot spot leads to; false when the program started none.
    bool DrillDown(const pagedevice::HotSpot& spot);
    // The drill-down frames now open (of the first preview: all of them).
    const std::vector<CReportPreviewFrame*>& DrillDownFrames() const { return m_children; }
    int PendingDrillDowns() const { return int(m_pending.size()); }

    CPreviewCanvas* Canvas() const { return m_canvas; }
    wxButton* NextButton() const { return m_next; }
    wxButton* PreviousButton() const { return m_previous; }
    wxButton* PrintButton() const { return m_print; }
    wxChoice* ZoomChoice() const { return m_zoomChoice; }
    wxStaticText* PageText() const { return m_pageText; }

private:
    struct Pending {
        std::unique_ptr<reportlib::PreviewLink> link;
        wxString title;
    };
    CReportPreviewFrame& Root() { return m_root ? *m_root : *this; }
    void UpdateControls();
    void OnPrint();
    void OnClose(wxCloseEvent& event);
    void OnKey(wxKeyEvent& event);
    // Opens the frames of the drill-downs whose pages have arrived.
    void CollectDrillDowns();
    void Forget(CReportPreviewFrame* child);

    int m_requestJob;
    std::shared_ptr<const reportlib::PreviewPages> m_pages;
    CReportPreviewFrame* m_root;
    int m_page = 0;
    double m_zoom = 1.0;
    CPreviewCanvas* m_canvas = nullptr;
    wxButton* m_first = nullptr;
    wxButton* m_previous = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_last = nullptr;
    wxButton* m_print = nullptr;
    wxChoice* m_zoomChoice = nullptr;
    wxStaticText* m_pageText = nullptr;
    wxGUIEventLoop* m_loop = nullptr;
    // Of the first preview: the drill-downs asked for and the frames they opened.
    std::vector<Pending> m_pending;
    std::vector<CReportPreviewFrame*> m_children;
    wxTimer m_arrivals;
};

} // namespace reportwx
