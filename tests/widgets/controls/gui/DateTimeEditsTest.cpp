// The date, time and date-time edits as wx controls under the en_US locale: programmatic text
// and typed keys pass the behaviour, and the three edits on one panel for the screenshot.
#include "widgets/controls/ValixTextCtrl.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"
#include "tests/support/LocaleScope.h"

#include <wx/stattext.h>

using namespace controls_test;

namespace {

struct EditsFrame : TestFrame {
    EditsFrame() : TestFrame("Date and time edits", wxSize(360, 260)) {
        date = new CValixDateEdit;
        time = new CValixTimeEdit;
        both = new CValixDateTimeEdit;
        AddLabelled("&Date:", date);
        AddLabelled("&Time:", time);
        AddLabelled("Date &and time:", both);
    }
    void AddLabelled(const wxString& label, CValixTextCtrl* edit) {
        Add(new wxStaticText(panel, wxID_ANY, label));
        edit->Create(panel, wxID_ANY);
        sizer->Add(edit, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    }
    CValixDateEdit* date;
    CValixTimeEdit* time;
    CValixDateTimeEdit* both;
};

} // namespace

TEST(DateTimeEdits, TextAndKeysPassTheRules) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    EditsFrame f;
    f.Show();
    f.date->SetValue("02/30/2021"); // a programmatic text ends valid
    EXPECT_EQ(f.date->GetValue(), "02/28/2021");
    f.date->SetValue("");
    f.date->SetFocus();
    for (wxUniChar c : wxString("12312021"))
        f.date->CValixEdit::OnChar(c);
    EXPECT_EQ(f.date->GetValue(), "12/31/2021");
    f.date->SetSelection(7, 7);
    f.date->CValixEdit::OnKeyDown(VK_UP);
    EXPECT_EQ(f.date->GetValue(), "12/31/2022");

    for (wxUniChar c : wxString("730p"))
        f.time->CValixEdit::OnChar(c);
    EXPECT_EQ(f.time->GetValue(), "07:30 PM");
    EXPECT_EQ(f.time->GetOleTime(), COleDateTime(1899, 12, 30, 19, 30, 0));

    f.both->SetDateTime(2021, 1, 31, 9, 5, 0);
    EXPECT_EQ(f.both->GetValue(), "01/31/2021 09:05 AM");
    SaveScreenshot(*f.frame, "date-time-edits.png");
}
