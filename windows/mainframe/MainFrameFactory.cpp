/*
 * Creates and shows the main window, keeps a pointer to it until it is destroyed, and drives the
 * progress gauge in its status bar. The progress calls look up the frame afresh each time and do
 * nothing without a frame or status bar. ShowPaneProgress goes first, as it sets the range that
 * limits later positions.
 */
#include "windows/mainframe/MainFrameFactory.h"

#include "windows/itemeditor/ItemEditorInstall.h"
#include "windows/mainframe/MainFrame.h"
#include "windows/pictures/WxPictureInputs.h"

#include <algorithm>
#include <cstdint>
#include <wx/dataobj.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>

bool CMainFrameFactory::CreateMainFrame(CCollectApp& app, CCollectDoc& document) {
    // The lists' dialogs: the item editor's over their rows, and the picture file chooser.
    ListServices listDialogs = itemeditor::ItemListDialogs(app);
    listDialogs.pictureFileChooser = [](wxWindow* parent) { return imaging::ChoosePictureFile(parent); };
    auto* frame = new CMainFrame(app, document, std::move(listDialogs));
    // Destroy events of child windows also propagate up to the frame, so only the frame's own
    // event may clear m_frame.
    frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
        if (event.GetWindow() == frame)
            m_frame = nullptr;
        event.Skip();
    });
    m_frame = frame;
    frame->Show();
    return true;
}

unsigned int CMainFrameFactory::RegisterClipboardFormat(const wxString& name) {
    // The toolkit's number for the format (an atom, unique per name for the session).
    const wxDataFormat format(name);
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(format.GetFormatId()));
}

namespace {

// Null for any pane other than kProgressId, which makes the callers skip their work.
wxGauge* PaneGauge(int paneId) {
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame || paneId != CMainFrame::kProgressId || !frame->GetStatusBar())
        return nullptr;
    return frame->GetProgressGauge();
}

} // namespace

bool CMainFrameUserInterface::HasStatusBar() {
    CMainFrame* frame = CMainFrame::GetMainFrame();
    return frame && frame->GetStatusBar();
}

void CMainFrameUserInterface::ShowPaneProgress(int paneId, int range, bool) {
    if (wxGauge* gauge = PaneGauge(paneId)) {
        gauge->SetRange(range > 0 ? range : 100);
        gauge->SetValue(0);
        gauge->Show();
    }
}

void CMainFrameUserInterface::SetPaneProgress(int paneId, int position) {
    if (wxGauge* gauge = PaneGauge(paneId)) {
        // With a range of 40, position 55 shows as 40 and -3 as 0.
        gauge->SetValue(std::min(std::max(position, 0), gauge->GetRange()));
        // Repaints at once, even while a long task holds up the event loop.
        gauge->Update();
    }
}

void CMainFrameUserInterface::HidePaneProgress(int paneId) {
    if (wxGauge* gauge = PaneGauge(paneId))
        gauge->Hide();
}
