#pragma once
// A test's frame that one window fills, as a view fills its pane of the main window.
#include <wx/frame.h>
#include <wx/sizer.h>

namespace testing_support {

// Lays the window (a child of the frame) over all of the frame.
inline void FillFrame(wxFrame& frame, wxWindow& content) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(&content, 1, wxEXPAND);
    frame.SetSizer(sizer);
}

} // namespace testing_support
