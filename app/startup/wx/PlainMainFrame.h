#pragma once
// The main window that start-up shows for the document: a frame with the application's title.
// It stands until the main window with its bars, trees and lists takes its place; closing it
// closes the document and ends the program.
#include "app/startup/Startup.h"

#include <wx/frame.h>

class CPlainMainFrame : public wxFrame {
public:
    CPlainMainFrame(CCollectApp& app, CCollectDoc& document);
    ~CPlainMainFrame() override;

private:
    void OnClose(wxCloseEvent& event);

    CCollectDoc& m_document;
};

class CPlainMainFrameFactory : public startup::IMainFrameFactory {
public:
    bool CreateMainFrame(CCollectApp& app, CCollectDoc& document) override;
    unsigned int RegisterClipboardFormat(const wxString& name) override;
    // The frame made last; null before and after it was destroyed.
    wxFrame* GetFrame() const { return m_frame; }

private:
    wxFrame* m_frame = nullptr;
};
