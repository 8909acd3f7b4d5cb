/*
 * Shows recorded report pages in a window and prints them to a printer, a PDF or PNG pictures. The
 * frame holds the shared pages, the current page and the zoom; the canvas draws that page into a
 * bitmap and turns mouse positions into hot spots. A click on a hot spot requests a drill-down,
 * whose link waits in the first preview until a timer finds its pages and opens a child frame. The
 * child frames belong to that first preview, which ends outstanding requests and destroys them
 * when it closes. RunModal blocks in its own event loop until OnClose leaves it.
 */
#include "platform/reportlib/wx/ReportPreviewFrame.h"

#include "platform/pagedevice/CairoPageDevice.h"
#include "platform/pagedevice/PdfPageDevice.h"
#include "platform/pagedevice/wx/WxDcPageDevice.h"
#include "platform/reportlib/ReportLib.h"
#include "platform/reportlib/wx/PrintOptionsDlg.h"
#include "platform/reportlib/wx/ReportWindows.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace reportwx {

namespace {

constexpr int kMargin = 16; // grey ground around the page, in pixels
// 96 pixels per inch over 25.4 mm per inch, about 3.78 pixels per mm: an A4 page of 210 x 297 mm
// is 794 x 1123 pixels at 100%.
constexpr double kScreenPixelsPerMm = 96.0 / 25.4;
const double kZooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};

} // namespace

// ---- Canvas ----

CPreviewCanvas::CPreviewCanvas(CReportPreviewFrame& frame)
    : wxScrolledWindow(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS),
      m_frame(frame) {
    // wxAutoBufferedPaintDC needs this style; it also stops the system from erasing the background
    // before OnPaint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(16, 16);
    Bind(wxEVT_PAINT, &CPreviewCanvas::OnPaint, this);
    Bind(wxEVT_MOTION, &CPreviewCanvas::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &CPreviewCanvas::OnClick, this);
    // The page is centred in the client width, so a resize moves it and the whole canvas must be
    // repainted. Skip lets the scrolled window still adjust its scroll bars.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh();
        event.Skip();
    });
}

// Draws the current page once into m_page, so that painting and scrolling just copy a bitmap.
// Without pages the bitmap stays invalid, which PageChanged, PageOrigin and OnPaint test with
// IsOk.
void CPreviewCanvas::RenderPage() {
    m_page = wxBitmap();
    if (m_frame.PageCount() == 0)
        return;
    const pagedevice::RecordedPage& page = m_frame.Pages()[size_t(m_frame.CurrentPage())];
    const double pixelsPerMm = kScreenPixelsPerMm * m_frame.Zoom();
    const wxSize size(std::max(1, wxRound(page.widthMm * pixelsPerMm)),
                      std::max(1, wxRound(page.heightMm * pixelsPerMm)));
    m_page = wxBitmap(size, 24);
    wxMemoryDC dc(m_page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    pagedevice::DcMapping mapping;
    mapping.unitsPerMmX = mapping.unitsPerMmY = pixelsPerMm;
    pagedevice::WxDcPageDevice device(dc, mapping);
    if (device.BeginPage(page.widthMm, page.heightMm)) {
        pagedevice::Replay(page.ops, device);
        device.EndPage();
    }
    device.Finish();
    dc.SelectObject(wxNullBitmap);
}

void CPreviewCanvas::PageChanged() {
    RenderPage();
    const wxSize size = m_page.IsOk() ? m_page.GetSize() : wxSize(0, 0);
    SetVirtualSize(size.x + 2 * kMargin, size.y + 2 * kMargin);
    Scroll(0, 0);
    Refresh();
}

// In unscrolled coordinates. With a client width of 900 and a page 794 wide the left edge is at
// 53; a window narrower than the page gets the margin of 16.
wxPoint CPreviewCanvas::PageOrigin() const {
    const int width = m_page.IsOk() ? m_page.GetWidth() : 0;
    const int client = GetClientSize().x;
    return {std::max(kMargin, (client - width) / 2), kMargin};
}

void CPreviewCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxColour(128, 128, 128)));
    dc.Clear();
    if (!m_page.IsOk())
        return;
    // The grey ground is cleared before the scroll offset is applied, so it fills the visible
    // area; the outline and the page drawn after it move with the scrolling.
    DoPrepareDC(dc);
    const wxPoint origin = PageOrigin();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(origin.x - 1, origin.y - 1, m_page.GetWidth() + 2, m_page.GetHeight() + 2);
    dc.DrawBitmap(m_page, origin);
}

// Reverses the drawing: undoes the scrolling, takes off the page origin and divides by the pixels
// per mm. The right and bottom edges are exclusive, so two boxes that touch do not both match;
// where boxes overlap, the first in the list wins. The result points into the frame's pages.
const pagedevice::HotSpot* CPreviewCanvas::HotSpotAt(wxPoint point) const {
    if (m_frame.PageCount() == 0)
        return nullptr;
    const wxPoint unscrolled = CalcUnscrolledPosition(point) - PageOrigin();
    const double pixelsPerMm = kScreenPixelsPerMm * m_frame.Zoom();
    const double x = unscrolled.x / pixelsPerMm, y = unscrolled.y / pixelsPerMm;
    for (const pagedevice::HotSpot& spot : m_frame.Pages()[size_t(m_frame.CurrentPage())].hotSpots)
        if (x >= spot.box.left && x < spot.box.Right() && y >= spot.box.top && y < spot.box.Bottom())
            return &spot;
    return nullptr;
}

wxPoint CPreviewCanvas::ClientPointOf(double xMm, double yMm) const {
    const double pixelsPerMm = kScreenPixelsPerMm * m_frame.Zoom();
    return CalcScrolledPosition(PageOrigin() +
                                wxPoint(wxRound(xMm * pixelsPerMm), wxRound(yMm * pixelsPerMm)));
}

void CPreviewCanvas::OnMotion(wxMouseEvent& event) {
    SetCursor(HotSpotAt(event.GetPosition()) ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
    event.Skip();
}

void CPreviewCanvas::OnClick(wxMouseEvent& event) {
    SetFocus();
    if (const pagedevice::HotSpot* spot = HotSpotAt(event.GetPosition())) {
        const pagedevice::HotSpot copy = *spot; // the page may change before the request returns
        m_frame.DrillDown(copy);
        return;
    }
    event.Skip();
}

// ---- Frame ----

CReportPreviewFrame::CReportPreviewFrame(wxWindow* parent, int requestJob,
                                         std::shared_ptr<const reportlib::PreviewPages> pages,
                                         const wxString& title, CReportPreviewFrame* root)
    : wxFrame(parent, wxID_ANY, title.empty() ? wxString("Print Preview") : title, wxDefaultPosition,
              wxSize(900, 760)),
      m_requestJob(requestJob),
      m_pages(pages ? std::move(pages) : std::make_shared<const reportlib::PreviewPages>()), m_root(root),
      m_arrivals(this) {
    auto* bar = new wxPanel(this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_first = new wxButton(bar, wxID_ANY, "|<", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_previous = new wxButton(bar, wxID_ANY, "< &Previous");
    m_pageText = new wxStaticText(bar, wxID_ANY, "Page 1 of 1", wxDefaultPosition, wxSize(120, -1),
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_next = new wxButton(bar, wxID_ANY, "&Next >");
    m_last = new wxButton(bar, wxID_ANY, ">|", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_zoomChoice = new wxChoice(bar, wxID_ANY);
    for (double zoom : kZooms)
        m_zoomChoice->Append(wxString::Format("%d%%", wxRound(zoom * 100)));
    m_zoomChoice->SetSelection(2);
    m_print = new wxButton(bar, wxID_PRINT, "P&rint...");
    auto* close = new wxButton(bar, wxID_CLOSE, "&Close");
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_first, m_previous, m_pageText, m_next, m_last})
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->AddSpacer(16);
    row->Add(new wxStaticText(bar, wxID_ANY, "&Zoom:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(m_zoomChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->AddStretchSpacer();
    row->Add(m_print, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    bar->SetSizer(row);

    m_canvas = new CPreviewCanvas(*this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(bar, 0, wxEXPAND);
    top->Add(m_canvas, 1, wxEXPAND);
    SetSizer(top);
    CreateStatusBar();
    if (m_root)
        SetStatusText("A drill-down of " + m_root->GetTitle());

    m_first->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPage(0); });
    m_previous->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPage(m_page - 1); });
    m_next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPage(m_page + 1); });
    m_last->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPage(PageCount() - 1); });
    m_zoomChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        SetZoom(kZooms[std::clamp(m_zoomChoice->GetSelection(), 0, int(std::size(kZooms)) - 1)]);
    });
    m_print->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    Bind(wxEVT_CLOSE_WINDOW, &CReportPreviewFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CReportPreviewFrame::OnKey, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CollectDrillDowns(); });

    m_canvas->PageChanged();
    UpdateControls();
}

CReportPreviewFrame::~CReportPreviewFrame() {
    m_arrivals.Stop();
}

// Expects a frame created on the heap, since it ends with Destroy. The disabler blocks the
// top-level windows that exist now, so drill-down frames opened later can still be used. OnClose
// sees m_loop and exits the loop instead of destroying the frame, which must outlive the loop.
void CReportPreviewFrame::RunModal() {
    Show();
    Raise();
    wxWindowDisabler others(this);
    wxGUIEventLoop loop;
    m_loop = &loop;
    loop.Run();
    m_loop = nullptr;
    Destroy();
}

// Callers may pass any number: Previous on page 0 asks for -1 and stays at 0, and without pages
// the result is 0 too. An unchanged page returns early and keeps its scroll position.
void CReportPreviewFrame::ShowPage(int page) {
    const int clamped = std::clamp(page, 0, std::max(0, PageCount() - 1));
    if (clamped == m_page)
        return;
    m_page = clamped;
    m_canvas->PageChanged();
    UpdateControls();
}

void CReportPreviewFrame::SetZoom(double zoom) {
    m_zoom = zoom;
    // Callers here pass values taken from kZooms, so the exact comparison finds them; another zoom
    // is applied but leaves the choice as it was.
    for (size_t i = 0; i < std::size(kZooms); ++i)
        if (kZooms[i] == zoom)
            m_zoomChoice->SetSelection(int(i));
    m_canvas->PageChanged();
}

void CReportPreviewFrame::UpdateControls() {
    const int count = PageCount();
    m_pageText->SetLabel(count == 0 ? wxString("No pages")
                                    : wxString::Format("Page %d of %d", m_page + 1, count));
    m_first->Enable(m_page > 0);
    m_previous->Enable(m_page > 0);
    m_next->Enable(m_page + 1 < count);
    m_last->Enable(m_page + 1 < count);
    m_print->Enable(count > 0);
}

// The char hook sees keys before the focused control does, so the arrows turn pages instead of
// moving between buttons or scrolling. Keys not handled here are skipped on to that control.
void CReportPreviewFrame::OnKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_PAGEDOWN:
    case WXK_RIGHT:
        ShowPage(m_page + 1);
        return;
    case WXK_PAGEUP:
    case WXK_LEFT:
        ShowPage(m_page - 1);
        return;
    case WXK_HOME:
        ShowPage(0);
        return;
    case WXK_END:
        ShowPage(PageCount() - 1);
        return;
    case WXK_ESCAPE:
        Close();
        return;
    case '+':
    case '=': // the plus key without its shift
    case WXK_NUMPAD_ADD:
    case '-':
    case WXK_NUMPAD_SUBTRACT: {
        const bool in = event.GetKeyCode() != '-' && event.GetKeyCode() != WXK_NUMPAD_SUBTRACT;
        const int at = m_zoomChoice->GetSelection() + (in ? 1 : -1);
        SetZoom(kZooms[std::clamp(at, 0, int(std::size(kZooms)) - 1)]);
        return;
    }
    default:
        event.Skip();
    }
}

// Starts the request and returns; true means it was accepted, not that pages have arrived. The
// job, the pending list and the timer are those of the root, so the request does not depend on the
// clicked drill-down window staying open. The link is held by pointer and keeps its address while
// m_pending grows or shrinks.
bool CReportPreviewFrame::DrillDown(const pagedevice::HotSpot& spot) {
    CReportPreviewFrame& root = Root();
    auto link = std::make_unique<reportlib::PreviewLink>(reportlib::link_mode::kDrillDown);
    const intptr_t key = reportlib::RequestDrillDown(root.m_requestJob, *link, spot.project, spot.text);
    if (key <= 0) {
        SetStatusText("\"" + spot.text + "\" has no further report here.");
        return false;
    }
    SetStatusText("Preparing the report of \"" + spot.text + "\"...");
    root.m_pending.push_back({std::move(link), spot.text});
    if (!root.m_arrivals.IsRunning())
        root.m_arrivals.Start(50);
    return true;
}

// Runs on the root, whose timer DrillDown starts, and so passes itself as parent and root of each
// new frame, even for a drill-down from a drill-down. Entries without pages stay for the next
// tick; the new frame shares the pages, which therefore outlive the erased link.
void CReportPreviewFrame::CollectDrillDowns() {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        std::shared_ptr<const reportlib::PreviewPages> pages =
            it->link->Deliveries() > 0 ? it->link->Pages() : nullptr;
        if (!pages) {
            ++it;
            continue;
        }
        auto* frame =
            new CReportPreviewFrame(this, m_requestJob, pages, GetTitle() + " - " + it->title, this);
        m_children.push_back(frame);
        frame->Show();
        frame->Raise();
        it = m_pending.erase(it);
    }
    if (m_pending.empty())
        m_arrivals.Stop();
}

void CReportPreviewFrame::Forget(CReportPreviewFrame* child) {
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

void CReportPreviewFrame::OnClose(wxCloseEvent&) {
    // A drill-down window leaves the root's list first, so that the root does not later destroy a
    // frame that is already gone.
    if (m_root) {
        m_root->Forget(this);
        Destroy();
        return;
    }
    // The first preview ends every drill-down of it: the program stops and waits for their
    // prints, and the pages still on their way go nowhere.
    m_arrivals.Stop();
    if (!m_pending.empty() || !m_children.empty())
        reportlib::EndDrillDown(m_requestJob, 0);
    // The links go after EndDrillDown, because the requests were handed these objects to deliver
    // to.
    m_pending.clear();
    for (CReportPreviewFrame* child : std::vector<CReportPreviewFrame*>(m_children))
        child->Destroy();
    m_children.clear();
    Hide();
    if (m_loop)
        m_loop->Exit();
    else
        Destroy();
}

void CReportPreviewFrame::OnPrint() {
    reportlib::PrintChoices choices;
    choices.target = "PRN";
    wxFileName pdf(wxFileName::GetHomeDir(), GetTitle());
    pdf.SetExt("pdf");
    CPrintOptionsDlg dialog(this, "Print the Preview", choices, DesktopPrinterNames(), pdf.GetFullPath(),
                            true);
    if (dialog.ShowModal() != wxID_OK)
        return;
    choices = dialog.Choices();
    // A copy, so that cutting it leaves the preview whole. Of 10 pages, a last page of 3 prints 3,
    // and 12 prints all 10.
    reportlib::PreviewPages pages(*m_pages);
    if (choices.lastPage > 0 && size_t(choices.lastPage) < pages.size())
        pages.resize(size_t(choices.lastPage));
    std::unique_ptr<pagedevice::PageDevice> device;
    wxString error;
    if (choices.target == "PRN") {
        reportlib::PrinterRequest request;
        request.printer = choices.printer;
        request.copies = choices.copies;
        request.documentName = GetTitle();
        request.outputFile = choices.file;
        device = reportlib::OpenPrinterDevice(request, error);
    } else if (choices.target == "PDF") {
        device = pagedevice::PdfPageDevice::Create(choices.file);
    } else {
        device = pagedevice::CairoPageDevice::CreatePicture(choices.file,
                                                            pagedevice::CairoPageDevice::Format::Png);
    }
    bool printed = device && reportlib::ReplayPages(pages, *device);
    if (device) {
        // Finish stands first so that it runs even after a failed replay; the result is true only
        // when both succeed.
        printed = device->Finish() && printed;
        if (!printed && error.empty())
            error = device->LastError();
    }
    if (!printed)
        ui::UserInterface().MessageBox(error.empty() ? wxString("The preview could not be printed.") : error,
                                       GetTitle(), MB_OK | MB_ICONEXCLAMATION);
    else
        SetStatusText(wxString::Format("%d pages printed.", int(pages.size())));
}

} // namespace reportwx
