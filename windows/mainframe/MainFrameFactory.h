#pragma once
// The main window as start-up makes it: the frame with its bars, trees and panes for the
// document, shown; and the user-interface services that reach its status bar.
#include "document/startup/Startup.h"
#include "platform/ui/wx/WxUserInterface.h"

class CMainFrame;

class CMainFrameFactory : public startup::IMainFrameFactory {
public:
    bool CreateMainFrame(CCollectApp& app, CCollectDoc& document) override;
    unsigned int RegisterClipboardFormat(const wxString& name) override;
    // The frame made last; null before and after it was destroyed.
    CMainFrame* GetFrame() const { return m_frame; }

private:
    CMainFrame* m_frame = nullptr;
};

// The program's user-interface services with the main frame's status-bar progress pane.
class CMainFrameUserInterface : public ui::WxUserInterface {
public:
    bool HasStatusBar() override;
    void ShowPaneProgress(int paneId, int range, bool showPercentText) override;
    void SetPaneProgress(int paneId, int position) override;
    void HidePaneProgress(int paneId) override;
};
