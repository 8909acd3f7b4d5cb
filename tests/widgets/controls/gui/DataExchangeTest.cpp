// The currency and date data exchange on real controls: loading shows the value, saving reads
// it back, and a text that is no amount or date shows the framework's message and keeps the
// value.
#include "platform/ui/wx/DataExchange.h"
#include "widgets/controls/DateTimeCtrlEx.h"
#include "widgets/controls/ValixTextCtrl.h"
#include "platform/ole/OleCurrency.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"
#include "tests/support/LocaleScope.h"
#include "tests/support/RecordingPrompts.h"

using namespace controls_test;

namespace {

// The exchange finds a control by its id among the panel's children, so the ids must differ within
// the panel.
constexpr int kAmountId = 1101;
constexpr int kDateTextId = 1102;
constexpr int kPickerId = 1103;

// Plays the part of a dialog: the controls sit on the panel, the three values are the frame's
// members, and DoDataExchange ties one to the other by id.
struct ExchangeFrame : TestFrame {
    ExchangeFrame() : TestFrame("Data exchange", wxSize(360, 200)) {
        amount = new CValixCurrencyEdit;
        amount->Create(panel, kAmountId);
        dateText = new wxTextCtrl(panel, kDateTextId);
        picker = new CDateTimeCtrlEx;
        picker->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(0, 0, 160, -1), panel, kPickerId);
        Add(amount);
        Add(dateText);
        Add(picker);
    }
    // One routine serves both directions; the exchange object says whether values go to the
    // controls or come back from them.
    void DoDataExchange(CDataExchange* pDX) {
        DDX_Text(pDX, kAmountId, money);
        DDX_Text(pDX, kDateTextId, when);
        DDX_DateTimeCtrl(pDX, kPickerId, picked);
    }
    // False loads the members into the controls, true saves the controls into the members. The
    // result is false when a text is refused.
    bool Update(bool save) { return UpdateDialogData(*this, panel, save); }

    CValixCurrencyEdit* amount;
    wxTextCtrl* dateText;
    CDateTimeCtrlEx* picker;
    COleCurrency money;
    COleDateTime when;
    COleDateTime picked;
};

} // namespace

TEST(DataExchange, CurrencyAndDatesLoadAndSave) {
    // The dollar sign, the comma between thousands and the order of the date's parts depend on the
    // locale, so it is fixed before a control is filled.
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    // Declared before the frame, so it is destroyed after it and still records while the frame is
    // taken down.
    testing_support::RecordingPrompts prompts;
    ExchangeFrame f;
    f.money = COleCurrency::FromDouble(1234.5);
    f.when = COleDateTime(2021, 1, 31, 0, 0, 0);
    f.picked = COleDateTime::Null();
    ASSERT_TRUE(f.Update(false));
    f.Show();
    EXPECT_EQ(f.amount->GetValue(), "$1,234.50");
    EXPECT_FALSE(f.picker->GetValue().IsValid()); // a null date shows none
    SaveScreenshot(*f.frame, "data-exchange.png");

    // Clears the members so that the values checked after saving can only have come from the
    // controls.
    f.money = COleCurrency();
    f.when = COleDateTime();
    // The picker was loaded with no date, so this one shows that a change made in the control
    // reaches the member.
    f.picker->SetValue(wxDateTime(15, wxDateTime::Mar, 2020));
    ASSERT_TRUE(f.Update(true));
    EXPECT_DOUBLE_EQ(f.money.ToDouble(), 1234.5);
    EXPECT_EQ(f.when, COleDateTime(2021, 1, 31, 0, 0, 0));
    EXPECT_EQ(f.picked, COleDateTime(2020, 3, 15, 0, 0, 0));
    EXPECT_TRUE(prompts.messages.empty());

    f.amount->SetValue("");
    f.dateText->SetValue("");
    ASSERT_TRUE(f.Update(true)); // empty texts are null values
    EXPECT_EQ(f.money.GetStatus(), COleCurrency::null);
    EXPECT_EQ(f.when.GetStatus(), COleDateTime::null);

    f.dateText->SetValue("not a date");
    // A known value in place of the null left by the last save, so that an overwrite by the failed
    // exchange would show.
    f.when = COleDateTime(2000, 1, 1, 0, 0, 0);
    EXPECT_FALSE(f.Update(true));
    // The amount is still empty, which saves as null without a message, so the single message
    // belongs to the date text.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter a date and/or time.");
    EXPECT_EQ(f.when, COleDateTime(2000, 1, 1, 0, 0, 0)); // the failed field stores nothing
}

TEST(DataExchange, MoneyEditsOfALocaleWithoutASymbolAreReadBack) {
    PIN_LOCALE_OR_SKIP(locale, "C");
    testing_support::RecordingPrompts prompts;
    // The first amount needs no group separator and the second does, so the sign is tried both
    // with and without one.
    ExchangeFrame f;
    // The edit's own sign and group separator, which the locale does not name.
    for (const double amount : {12.5, 1234.5}) {
        f.money = COleCurrency::FromDouble(amount);
        ASSERT_TRUE(f.Update(false));
        EXPECT_TRUE(f.amount->GetValue().StartsWith("$")) << f.amount->GetValue();
        f.money = COleCurrency();
        // Not an ASSERT: a failure prints the text and the message, and the loop still goes on to
        // the next amount.
        EXPECT_TRUE(f.Update(true)) << f.amount->GetValue() << ": "
                                    << (prompts.messages.empty() ? "" : prompts.messages[0].text);
        EXPECT_DOUBLE_EQ(f.money.ToDouble(), amount);
    }
}

TEST(DataExchange, TextThatIsNoAmountIsRefused) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    testing_support::RecordingPrompts prompts;
    ExchangeFrame f;
    f.Show();
    // A plain edit can hold any text; the currency edit itself would never keep one.
    auto* plain = new wxTextCtrl(f.panel, kAmountId + 10, "12abc");
    // The exchange works with any object that has a DoDataExchange; this one has a single field.
    // Its starting value of 7 shows whether a refused text was stored.
    struct Owner {
        COleCurrency value = COleCurrency::FromDouble(7);
        void DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, kAmountId + 10, value); }
    } owner;
    // The text begins with digits, yet it is refused as a whole: no 12 is taken from it.
    EXPECT_FALSE(UpdateDialogData(owner, f.panel, true));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Enter a currency.");
    EXPECT_DOUBLE_EQ(owner.value.ToDouble(), 7.0);
    // A space after the sign and a group separator are both accepted, and the same owner saves
    // normally after the earlier refusal.
    plain->SetValue("$ 2,500.25");
    EXPECT_TRUE(UpdateDialogData(owner, f.panel, true));
    EXPECT_DOUBLE_EQ(owner.value.ToDouble(), 2500.25);
}
