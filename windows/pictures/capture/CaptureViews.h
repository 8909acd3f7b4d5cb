#pragma once
// The small windows of the capture dialogs: the live picture of a webcam, the picture of a
// snapshot file, and a row of picture tabs drawn as buttons.
#include <functional>
#include <vector>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/tglbtn.h>

namespace capture {

// The live picture: each frame drawn at the top left, as wide as the window, its height
// following the frame's aspect (a frame too tall for that is fitted by its height, centred).
// The hand cursor shows over it.
class CWebCamWnd : public wxPanel {
public:
    CWebCamWnd(wxWindow* parent, wxWindowID id, const wxSize& size);
    void SetFrame(const wxImage& frame);
    void ClearFrame();
    const wxImage& GetFrame() const { return m_frame; }
    // The rectangle a frame of that size takes in a client area of that size.
    static wxRect PreviewRect(const wxSize& client, const wxSize& frame);

private:
    void OnPaint(wxPaintEvent& event);
    wxImage m_frame;
};

// The picture of a snapshot file, fitted into the window with its aspect.
class CSnapshotStatic : public wxPanel {
public:
    CSnapshotStatic(wxWindow* parent, wxWindowID id, const wxSize& size);
    // Shows the picture of a file; false (the window cleared) when it cannot be read.
    bool LoadImageFile(const wxString& path);
    // Deletes the file the window shows and clears it.
    void DeleteImageFile();
    void ClearImage();
    const wxString& GetFile() const { return m_file; }
    bool HasImage() const { return m_image.IsOk(); }

private:
    void OnPaint(wxPaintEvent& event);
    wxString m_file;
    wxImage m_image;
};

// Tabs of button style: one selected at a time. A click calls the change handler after the
// selection moved; SetCurSel moves it without calling it.
class CPictureTabs : public wxPanel {
public:
    CPictureTabs(wxWindow* parent, wxWindowID id, const std::vector<wxString>& labels);
    int GetCurSel() const { return m_selected; }
    void SetCurSel(int index);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    // What a click on tab `index` does.
    void ClickTab(int index);

private:
    std::vector<wxToggleButton*> m_buttons;
    int m_selected = 0;
    std::function<void()> m_onChange;
};

} // namespace capture
