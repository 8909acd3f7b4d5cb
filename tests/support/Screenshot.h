#pragma once
// Writes what a window shows in its client area as a PNG into build/screenshots/, so that
// anyone can look at what a GUI test saw. Only GUI tests include this header.
#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/window.h>

namespace testing_support {

// With `runEvents` false no event waiting in the queue is handled first: the window is captured
// in a state that the next round of the event loop would end.
inline void SaveClientAreaPng(wxWindow& window, const wxString& name, bool runEvents = true) {
    wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Paint what changed since the last paint first: a test that changed the window and took no
    // round of the event loop would otherwise capture the window as it was before.
    window.Refresh();
    window.Update();
    for (int round = 0; round < 3 && wxTheApp && runEvents; ++round)
        wxTheApp->Yield(true);
    const wxSize size = window.GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    wxClientDC client(&window);
    memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    memory.SelectObject(wxNullBitmap);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(bitmap.SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/" + name, wxBITMAP_TYPE_PNG));
}

// Waits until the window is on the screen and the toolkit has drawn its last changes (it draws
// a button's new state or a check mark a moment after it changed), then writes the screenshot.
inline void SaveScreenshot(wxWindow& window, const wxString& name) {
    for (int i = 0; i < 50 && !window.IsShownOnScreen(); ++i)
        Pump(1);
    for (int i = 0; i < 10; ++i) {
        Pump(2);
        wxMilliSleep(20);
    }
    SaveClientAreaPng(window, name);
}

// An image of what a test saw (ScreenImage of the real-input helpers reads the X server).
inline void SavePng(const wxImage& image, const wxString& name) {
    ASSERT_TRUE(image.IsOk());
    wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(image.SaveFile(wxString(STOWLY_SCREENSHOT_DIR) + "/" + name, wxBITMAP_TYPE_PNG));
}

// The whole screen, for a window of the desktop that is no wx window (the printer dialog).
inline void SaveScreenPng(const wxString& name) {
    for (int round = 0; round < 3 && wxTheApp; ++round)
        wxTheApp->Yield(true);
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap bitmap(size);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    SavePng(bitmap.ConvertToImage(), name);
}

} // namespace testing_support
