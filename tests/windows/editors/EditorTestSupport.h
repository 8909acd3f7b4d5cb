#pragma once
// What the editor tests share: a data file opened by the program's application object, the
// clicks and typing a user does on a dialog or sheet, and reading rows back with SQLite itself.
#include "tests/support/EventPump.h"
#include "tests/support/HandlerClicks.h"
#include "tests/support/Screenshot.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <functional>
#include <string>
#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace editors_test {

using testing_support::Press;
using testing_support::Pump;
// Types a text into the edit of that id, as the user's typing does (the change handlers run).
void Type(wxWindow& window, int id, const wxString& text);
wxString EditText(wxWindow& window, int id);
bool IsEnabled(wxWindow& window, int id);
using testing_support::SaveScreenshot;

// The modal dialog of that class that is open now (one opened from a dialog or sheet), or null.
template <class Dialog> Dialog* FindOpenDialog() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}
// Does `steps` on the modal dialog of that class once it is open. A timer looks for it, since
// a dialog opened from inside a pending call runs its loop without handling pending calls.
void WhenOpen(std::function<bool()> stepsIfOpen);
template <class Dialog, class Steps> void WhenDialogOpens(Steps steps) {
    WhenOpen([steps]() mutable {
        Dialog* dialog = FindOpenDialog<Dialog>();
        if (dialog)
            steps(*dialog);
        return dialog != nullptr;
    });
}
// Presses OK; a dialog or sheet that refuses to close is cancelled, so that the test goes on
// (and sees wxID_CANCEL) instead of waiting.
void PressOkOrCancel(wxWindow& window);
// Sets the text of a combo box of that id (as typing it does).
void TypeInCombo(wxWindow& window, int id, const wxString& text);
// Selects the entry of that text in the combo box or choice of that id; false without one.
bool ChooseEntry(wxWindow& window, int id, const wxString& text);

// Runs a modal dialog or sheet and does `steps` inside it, once it runs.
template <class Window, class Steps> int RunModalSteps(Window& window, Steps&& steps) {
    window.CallAfter([&] { steps(); });
    return window.DoModal();
}

class EditorDataFileTest : public testing_support::ProgramDataFileTest {
protected:
    // The set-up of the editors that show notebook entries: the documents folder in the test's
    // folder, then the data file, the column settings and the notebook types.
    void SetUpForNotebooks();
    // A text of the first row of a query read with SQLite; "<null>" for Null, "<none>" without a row.
    std::string Text(const std::string& sql);
    long Count(const std::string& sql);
    long Insert(const wxString& sql, const wxString& table, const wxString& key);
};

} // namespace editors_test
