#include "windows/pictures/capture/CaptureViews.h"

#include "records/pictures/RecordImage.h"

#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/sizer.h>

namespace capture {

// ---- The live picture ----

CWebCamWnd::CWebCamWnd(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxPanel(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_PAINT, &CWebCamWnd::OnPaint, this);
}

wxRect CWebCamWnd::PreviewRect(const wxSize& client, const wxSize& frame) {
    if (frame.x <= 0 || frame.y <= 0)
        return wxRect(wxPoint(0, 0), client);
    const int height = static_cast<int>(double(client.x) / double(frame.x) * double(frame.y));
    if (height <= client.y)
        return wxRect(0, 0, client.x, height);
    // A frame taller than the window's shape is fitted by its height, so the live picture
    // shows all that a snapshot will hold.
    const int width = static_cast<int>(double(client.y) / double(frame.y) * double(frame.x));
    return wxRect((client.x - width) / 2, 0, width, client.y);
}

void CWebCamWnd::SetFrame(const wxImage& frame) {
    m_frame = frame;
    Refresh(false);
}

void CWebCamWnd::ClearFrame() {
    m_frame = wxImage();
    Refresh(false);
}

void CWebCamWnd::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    if (!m_frame.IsOk())
        return;
    const wxRect target = PreviewRect(GetClientSize(), m_frame.GetSize());
    if (target.width > 0 && target.height > 0)
        dc.DrawBitmap(wxBitmap(m_frame.Scale(target.width, target.height, wxIMAGE_QUALITY_BILINEAR)),
                      target.x, target.y);
}

// ---- The snapshot ----

CSnapshotStatic::CSnapshotStatic(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxPanel(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSnapshotStatic::OnPaint, this);
}

bool CSnapshotStatic::LoadImageFile(const wxString& path) {
    m_image = imaging::LoadImageFile(path);
    m_file = m_image.IsOk() ? path : wxString();
    Refresh();
    return m_image.IsOk();
}

void CSnapshotStatic::DeleteImageFile() {
    if (!m_file.empty() && wxFileExists(m_file))
        wxRemoveFile(m_file);
    ClearImage();
}

void CSnapshotStatic::ClearImage() {
    m_file.clear();
    m_image = wxImage();
    Refresh();
}

void CSnapshotStatic::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!m_image.IsOk())
        return;
    const wxSize client = GetClientSize();
    const double scale =
        std::min(double(client.x) / m_image.GetWidth(), double(client.y) / m_image.GetHeight());
    const int width = std::max(1, static_cast<int>(m_image.GetWidth() * scale));
    const int height = std::max(1, static_cast<int>(m_image.GetHeight() * scale));
    dc.DrawBitmap(wxBitmap(m_image.Scale(width, height, wxIMAGE_QUALITY_HIGH)), (client.x - width) / 2,
                  (client.y - height) / 2);
}

// ---- The tabs ----

CPictureTabs::CPictureTabs(wxWindow* parent, wxWindowID id, const std::vector<wxString>& labels)
    : wxPanel(parent, id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* button =
            new wxToggleButton(this, wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->Bind(wxEVT_TOGGLEBUTTON, [this, i](wxCommandEvent&) { ClickTab(static_cast<int>(i)); });
        row->Add(button, 0, wxRIGHT, 1);
        m_buttons.push_back(button);
    }
    SetSizer(row);
    SetCurSel(0);
}

void CPictureTabs::SetCurSel(int index) {
    if (index < 0 || index >= GetCount())
        return;
    m_selected = index;
    for (int i = 0; i < GetCount(); ++i)
        m_buttons[static_cast<std::size_t>(i)]->SetValue(i == index);
}

void CPictureTabs::ClickTab(int index) {
    SetCurSel(index);
    if (m_onChange)
        m_onChange();
}

} // namespace capture
