#pragma once
// The main window as the program makes it: the window layer's frame factory, and while the
// frame is open what it gives the rest of the program (windows/mainframe/MainFrameServices.h),
// put in place when it has been made and taken back when it goes, with the ones it replaced put
// back. The program's main hands it to start-up; a test that starts the whole program does too.
#include "windows/mainframe/MainFrameFactory.h"

#include <memory>

class wxWindowDestroyEvent;

class CProgramFrames : public startup::IMainFrameFactory {
public:
    CProgramFrames();
    ~CProgramFrames() override;
    CProgramFrames(const CProgramFrames&) = delete;
    CProgramFrames& operator=(const CProgramFrames&) = delete;

    bool CreateMainFrame(CCollectApp& app, CCollectDoc& document) override;
    unsigned int RegisterClipboardFormat(const wxString& name) override;
    // The frame made last; null before and after it was destroyed.
    CMainFrame* GetFrame() const { return m_frames.GetFrame(); }

private:
    class InstalledServices;
    void OnFrameDestroyed(wxWindowDestroyEvent& event);

    CMainFrameFactory m_frames;
    CMainFrame* m_servingFrame = nullptr;
    std::unique_ptr<InstalledServices> m_installed;
};
