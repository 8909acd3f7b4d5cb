#pragma once
// Clicks on a window's buttons sent straight to the button's event handler, as the toolkit
// hands it a user's click: for the tests that drive a dialog or sheet without real input.
#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

namespace testing_support {

// The click event of the button of that id in the window, whatever the button's state (as the
// program's own code presses a button); a missing button fails the test.
inline void SendButtonClick(wxWindow& window, int id) {
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// A user's click on the button of that id: a greyed button fails the test and gets no click.
inline void Press(wxWindow& window, int id) {
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->IsEnabled()) << id;
    SendButtonClick(window, id);
}

} // namespace testing_support
