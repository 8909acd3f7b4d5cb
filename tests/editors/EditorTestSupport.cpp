/*
 * Finds controls by id inside a window and works them as a user would, and reads the results back
 * from the data file. The helpers that act report a missing control as a test failure, while those
 * that ask return a value that stands for it. An ASSERT here leaves only the helper, so the
 * calling test goes on with its next step. Rows are read through a separate raw connection in
 * Text, and through the fixture's own Scalar in Count and Insert.
 */
#include "tests/editors/EditorTestSupport.h"

#include <memory>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace editors_test {

void Press(wxWindow& window, int id) {
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->IsEnabled()) << id;
    // The event is handed straight to the button's handler, so whatever the click does has run
    // when Press returns, apart from work it queues for later.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void Type(wxWindow& window, int id, const wxString& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    // SetValue sends the text event that ChangeValue would leave out, and the change handlers
    // depend on it.
    edit->SetValue(text);
}

// The steps are tried every 20 ms until they return true, so they must return false and change
// nothing while their window is not there yet. 500 tries of 20 ms make the ten seconds.
void WhenOpen(std::function<bool()> stepsIfOpen) {
    auto* timer = new wxTimer;
    auto tries = std::make_shared<int>(0);
    timer->Bind(wxEVT_TIMER, [timer, tries, stepsIfOpen](wxTimerEvent&) {
        // Once done (or after ten seconds) the timer goes.
        if (stepsIfOpen() || ++*tries > 500) {
            timer->Stop();
            // The timer is still inside its own event here, so its deletion waits until the
            // handler has returned.
            wxTheApp->CallAfter([timer] { delete timer; });
        }
    });
    timer->Start(20);
}

// A refused OK leaves the dialog modal, and Cancel then ends it so that the test does not hang in
// DoModal.
void PressOkOrCancel(wxWindow& window) {
    Press(window, wxID_OK);
    if (auto* dialog = dynamic_cast<wxDialog*>(&window); dialog && dialog->IsModal())
        Press(window, wxID_CANCEL);
}

void TypeInCombo(wxWindow& window, int id, const wxString& text) {
    auto* combo = dynamic_cast<wxComboBox*>(window.FindWindow(id));
    ASSERT_NE(combo, nullptr) << id;
    // The selection is cleared first so that the text counts as typed and not as a chosen entry.
    combo->SetSelection(wxNOT_FOUND);
    combo->SetValue(text);
}

// The match is case-sensitive. SetSelection sends no event, so a caller that needs the change
// handler has to raise it.
bool ChooseEntry(wxWindow& window, int id, const wxString& text) {
    auto* entries = dynamic_cast<wxItemContainer*>(window.FindWindow(id));
    const int index = entries ? entries->FindString(text, true) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return false;
    entries->SetSelection(index);
    return true;
}

wxString EditText(wxWindow& window, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    return edit ? edit->GetValue() : wxString("<no edit>");
}

bool IsEnabled(wxWindow& window, int id) {
    wxWindow* control = window.FindWindow(id);
    return control && control->IsEnabled();
}

void Screenshot(wxWindow& window, const wxString& name) {
    for (int i = 0; i < 50 && !window.IsShownOnScreen(); ++i)
        Pump(1);
    // The toolkit draws a button's new state a moment after it changed.
    for (int i = 0; i < 10; ++i) {
        Pump(2);
        wxMilliSleep(20);
    }
    testing_support::SaveClientAreaPng(window, name);
}

std::string EditorDataFileTest::Text(const std::string& sql) {
    testing_support::RawFile file(DataFile());
    // The missing row is tested first, because a subquery without rows is itself NULL and would
    // otherwise be reported as "<null>".
    if (file.Scalar("SELECT COUNT(*) FROM (" + sql + ")") == 0)
        return "<none>";
    if (file.Scalar("SELECT (" + sql + ") IS NULL") == 1)
        return "<null>";
    return file.Text(sql);
}

long EditorDataFileTest::Count(const std::string& sql) {
    return Scalar(wxString::FromUTF8(sql));
}

long EditorDataFileTest::Insert(const wxString& sql, const wxString& table, const wxString& key) {
    Run(sql);
    // The highest key is the new row's only while keys grow with each insert.
    return Scalar("SELECT MAX(" + key + ") FROM " + table);
}

} // namespace editors_test
