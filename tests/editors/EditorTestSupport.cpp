#include "tests/editors/EditorTestSupport.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/toplevel.h>

namespace editors_test {

void Pump(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

void Press(wxWindow& window, int id) {
    wxWindow* button = window.FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->IsEnabled()) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void Type(wxWindow& window, int id, const wxString& text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(text);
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
    Pump();
    testing_support::SaveClientAreaPng(window, name);
}

std::string EditorDataFileTest::Text(const std::string& sql) {
    testing_support::RawFile file(DataFile());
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
    return Scalar("SELECT MAX(" + key + ") FROM " + table);
}

} // namespace editors_test
