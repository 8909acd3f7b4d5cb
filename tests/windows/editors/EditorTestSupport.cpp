/*
 * Drives editor windows the way a user would and reads their state and the data file back for the
 * tests. Controls are found by id below the given window, so a sheet or one of its pages will do.
 * Typing helpers fail the test when the control is missing, while the reading helpers return a
 * value that tells so. The set-up for notebooks has a fixed order: the documents folder, the data
 * file, then the settings loaded from it.
 */
#include "tests/windows/editors/EditorTestSupport.h"

#include "domain/columns/HeaderMgr.h"
#include "tests/support/gui/UiInput.h"

#include <memory>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace editors_test {

void Type(wxWindow& window, int id, const wxString& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(text);
}

void WhenOpen(std::function<bool()> stepsIfOpen) {
    testing_support::RepeatUntilDone(std::move(stepsIfOpen), std::chrono::milliseconds(20));
}

void PressOkOrCancel(wxWindow& window) {
    Press(window, wxID_OK);
    if (auto* dialog = dynamic_cast<wxDialog*>(&window); dialog && dialog->IsModal())
        Press(window, wxID_CANCEL);
}

void TypeInCombo(wxWindow& window, int id, const wxString& text) {
    auto* combo = dynamic_cast<wxComboBox*>(window.FindWindow(id));
    ASSERT_NE(combo, nullptr) << id;
    // Drops the selected list entry first, so the text counts as typed and not as a choice from
    // the list.
    combo->SetSelection(wxNOT_FOUND);
    combo->SetValue(text);
}

bool ChooseEntry(wxWindow& window, int id, const wxString& text) {
    // wxItemContainer is the base that combo boxes and choices share, which lets one cast serve
    // both. The comparison respects case.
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
    // A control that does not exist counts as disabled.
    return control && control->IsEnabled();
}

void EditorDataFileTest::SetUpForNotebooks() {
    env.Set("XDG_DOCUMENTS_DIR", dir.File("Documents"));
    wxMkdir(dir.File("Documents"));
    // The qualified name skips the virtual call: a derived SetUp that calls this method would
    // otherwise be entered again without end.
    EditorDataFileTest::SetUp();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(columns.GetHeaderMgr().LoadColumnSettings());
    ASSERT_TRUE(lookups.LoadNotebookTypes());
}

std::string EditorDataFileTest::Text(const std::string& sql) {
    return testing_support::RawFile(DataFile()).ShownText(sql);
}

long EditorDataFileTest::Count(const std::string& sql) {
    return Scalar(wxString::FromUTF8(sql));
}

long EditorDataFileTest::Insert(const wxString& sql, const wxString& table, const wxString& key) {
    Run(sql);
    return Scalar("SELECT MAX(" + key + ") FROM " + table);
}

} // namespace editors_test
