#pragma once
// What the editor tests share: a data file opened by the program's application object, the
// clicks and typing a user does on a dialog or sheet, and reading rows back with SQLite itself.
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <string>
#include <wx/textctrl.h>

namespace editors_test {

void Pump(int rounds = 5);
// Clicks the button of that id on the window (the handler a click reaches).
void Press(wxWindow& window, int id);
// Types a text into the edit of that id, as the user's typing does (the change handlers run).
void Type(wxWindow& window, int id, const wxString& text);
wxString EditText(wxWindow& window, int id);
bool IsEnabled(wxWindow& window, int id);
// Waits until the window is on the screen, then writes its screenshot.
void Screenshot(wxWindow& window, const wxString& name);

// Runs a modal dialog or sheet and does `steps` inside it, once it runs.
template <class Window, class Steps> int RunModalSteps(Window& window, Steps&& steps) {
    window.CallAfter([&] { steps(); });
    return window.DoModal();
}

class EditorDataFileTest : public testing_support::ProgramDataFileTest {
protected:
    // A text of the first row of a query read with SQLite; "<null>" for Null, "<none>" without a row.
    std::string Text(const std::string& sql);
    long Count(const std::string& sql);
    long Insert(const wxString& sql, const wxString& table, const wxString& key);
};

} // namespace editors_test
