// The validating edits as windows: keystrokes reach the edit's rule, programmatic texts end in
// the valid form, and the rule's refusals leave the text as it was.
#include "widgets/controls/ValixTextCtrl.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

#include <wx/stattext.h>

using namespace controls_test;

namespace {

void TypeInto(wxTextCtrl* edit, const wxString& keys) {
    for (wxUniChar c : keys) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = c;
        key.m_keyCode = c;
        key.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(key);
    }
}

} // namespace

TEST(ValixTextCtrl, CurrencyAndMaskedEditsApplyTheirRules) {
    TestFrame f("Validating edits", wxSize(380, 240));
    auto* amount = new CValixCurrencyEdit;
    amount->Create(f.panel, wxID_ANY);
    auto* number = new CValixNumericEdit(12, 4);
    number->Create(f.panel, wxID_ANY);
    auto* masked = new CValixMaskedEdit("##-##");
    masked->Create(f.panel, wxID_ANY);
    f.Add(new wxStaticText(f.panel, wxID_ANY, "Purchase &Price:"));
    f.Add(amount);
    f.Add(number);
    f.Add(masked);
    f.Show();

    amount->SetValue("1234.5"); // what a dialog's data exchange does
    EXPECT_EQ(amount->GetValue(), "$1,234.50");
    amount->SetValue("");
    EXPECT_EQ(amount->GetValue(), "");
    amount->SetFocus();
    TypeInto(amount, "12x34");
    EXPECT_EQ(amount->GetValue(), "$1,234");
    amount->CValixEdit::OnKillFocus();
    EXPECT_EQ(amount->GetValue(), "$1,234.00");
    EXPECT_DOUBLE_EQ(amount->GetValueAsDouble(), 1234.0);

    number->SetValueAsDouble(12.5);
    EXPECT_EQ(number->GetValue(), "12.5");
    TypeInto(masked, "1234");
    EXPECT_EQ(masked->GetValue(), "12-34");
    SaveScreenshot(*f.frame, "validating-edits.png");
}
