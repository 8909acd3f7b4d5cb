#pragma once
// What the control tests share: a frame that holds the controls under test in a vertical
// sizer, waiting until it is on the screen, and screenshots into build/screenshots/.
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace controls_test {

using testing_support::Pump;
using testing_support::SaveScreenshot;
using testing_support::WaitShown;

// A frame with a panel whose vertical sizer takes the controls; destroyed with the test.
class TestFrame {
public:
    explicit TestFrame(const wxString& title, wxSize size = wxSize(420, 240)) {
        frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size);
        panel = new wxPanel(frame);
        sizer = new wxBoxSizer(wxVERTICAL);
        panel->SetSizer(sizer);
    }
    ~TestFrame() {
        frame->Destroy();
        Pump(2);
    }
    void Add(wxWindow* window, int proportion = 0) { sizer->Add(window, proportion, wxEXPAND | wxALL, 8); }
    void Show() {
        panel->Layout();
        frame->Show();
        WaitShown(*frame);
    }
    wxFrame* frame;
    wxPanel* panel;
    wxBoxSizer* sizer;
};

} // namespace controls_test
