// The date field with a none state: the record's side of the none state, the stored copy that
// follows the user's changes, and the changes kept from the parent while the calendar is open.
#include "widgets/controls/DateTimeCtrlEx.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/gui/UiInput.h"

#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

using namespace controls_test;

namespace {

struct PickerFrame : TestFrame {
    PickerFrame() : TestFrame("Date picker") {
        picker = new CDateTimeCtrlEx;
        picker->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(0, 0, 200, -1), panel, wxID_ANY);
        Add(picker);
        panel->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { ++parentNotified; });
        Show();
    }
    // The user sets a date in the control: the control's own notification.
    void UserPicks(const wxDateTime& date) {
        picker->SetValue(date);
        wxDateEvent event(picker, date, wxEVT_DATE_CHANGED);
        picker->GetEventHandler()->ProcessEvent(event);
    }
    CDateTimeCtrlEx* picker;
    int parentNotified = 0;
};

} // namespace

TEST(DateTimeCtrlEx, RecordDatesOfZeroOrNullShowNone) {
    PickerFrame f;
    f.picker->LoadRecordDate(COleDateTime(0.0));
    EXPECT_FALSE(f.picker->HasDate());
    SaveScreenshot(*f.frame, "date-picker-none.png");
    const COleDateTime saved = f.picker->SaveRecordDate();
    EXPECT_EQ(saved.GetStatus(), COleDateTime::null);
    EXPECT_EQ(saved.m_dt, 0.0);

    f.picker->LoadRecordDate(COleDateTime::Null());
    EXPECT_FALSE(f.picker->HasDate());

    f.picker->LoadRecordDate(COleDateTime(2024, 2, 29, 14, 30, 0));
    EXPECT_TRUE(f.picker->HasDate());
    SaveScreenshot(*f.frame, "date-picker-date.png");
    const COleDateTime date = f.picker->SaveRecordDate();
    EXPECT_EQ(date, COleDateTime(2024, 2, 29, 0, 0, 0)); // the time of day is dropped
}

TEST(DateTimeCtrlEx, ChangesFollowAndReachTheParentUnlessTheCalendarIsOpen) {
    PickerFrame f;
    f.picker->SetDateTime(COleDateTime(2021, 1, 31, 0, 0, 0));

    f.UserPicks(wxDateTime(31, wxDateTime::Jan, 2021)); // the date already shown
    EXPECT_FALSE(f.picker->IsChanged());
    EXPECT_EQ(f.parentNotified, 1);

    f.UserPicks(wxDateTime(5, wxDateTime::Feb, 2021));
    EXPECT_TRUE(f.picker->IsChanged());
    EXPECT_EQ(f.picker->GetStoredValue(), COleDateTime(2021, 2, 5, 0, 0, 0));
    EXPECT_EQ(f.parentNotified, 2);

    f.picker->OnDropDown();
    f.UserPicks(wxDateTime(6, wxDateTime::Feb, 2021));
    EXPECT_EQ(f.picker->GetStoredValue(), COleDateTime(2021, 2, 6, 0, 0, 0));
    EXPECT_EQ(f.parentNotified, 2); // browsing the calendar is not reported
    f.picker->OnCloseUp();
    EXPECT_FALSE(f.picker->IsDroppedDown());

    // Cleared to none: the stored value stays and the parent hears of it.
    f.picker->SetNone();
    wxDateEvent none(f.picker, wxInvalidDateTime, wxEVT_DATE_CHANGED);
    f.picker->GetEventHandler()->ProcessEvent(none);
    EXPECT_EQ(f.picker->GetStoredValue(), COleDateTime(2021, 2, 6, 0, 0, 0));
    EXPECT_EQ(f.parentNotified, 3);
}

// ---- Real input: typing, leaving the field, the calendar ----

namespace {

// A frame with the date field and an edit after it (where Tab takes the focus).
struct TypingFrame : TestFrame {
    TypingFrame() : TestFrame("Date field", wxSize(420, 320)) {
        picker = new CDateTimeCtrlEx;
        picker->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(0, 0, 200, -1), panel, wxID_ANY);
        Add(picker);
        next = new wxTextCtrl(panel, wxID_ANY);
        Add(next);
        panel->Layout();
        EXPECT_TRUE(testing_support::ShowAndActivate(*frame));
    }
    wxComboCtrl* Combo() const {
        for (wxWindow* child : picker->GetChildren())
            if (auto* combo = dynamic_cast<wxComboCtrl*>(child))
                return combo;
        return nullptr;
    }
    wxString FieldText() const { return Combo()->GetValue(); }
    // The user clicks into the field's text, selects all of it and types.
    void TypeIntoField(const wxString& text) {
        wxTextCtrl* edit = Combo()->GetTextCtrl();
        testing_support::ClickAt(*edit, wxPoint(10, edit->GetSize().y / 2));
        testing_support::PressKey('A', wxMOD_CONTROL);
        testing_support::TypeText(text);
    }
    // The calendar dropped down by a click on the field's button.
    wxCalendarCtrl* DropDown() {
        const wxSize size = Combo()->GetSize();
        testing_support::ClickAt(*Combo(), wxPoint(size.x - 8, size.y / 2));
        testing_support::WaitUntil([&] { return Combo()->IsPopupShown(); });
        return dynamic_cast<wxCalendarCtrl*>(Combo()->GetPopupControl()->GetControl());
    }
    CDateTimeCtrlEx* picker;
    wxTextCtrl* next;
};

// What the screen shows over a window and a margin below it (an open calendar), as a PNG.
void SaveScreenBelow(wxWindow& window, int below, const wxString& name) {
    testing_support::WaitForIdle();
    const wxRect shown = window.GetScreenRect();
    const wxRect rect(shown.x, shown.y, std::max(shown.width, 320), shown.height + below);
    // Read from the X server itself: the toolkit's screen context may give what it drew before.
    GdkPixbuf* shot =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    ASSERT_NE(shot, nullptr);
    wxFileName::Mkdir(STOWLY_SCREENSHOT_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = wxString(STOWLY_SCREENSHOT_DIR) + "/" + name;
    EXPECT_TRUE(gdk_pixbuf_save(shot, path.utf8_str(), "png", nullptr, nullptr));
    g_object_unref(shot);
}

} // namespace

TEST(DateTimeCtrlEx, ADayThatDoesNotExistIsRefusedAndKeptForCorrection) {
    testing_support::RecordingPrompts prompts;
    TypingFrame f;
    f.picker->SetDateTime(COleDateTime(2026, 2, 10, 0, 0, 0));
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"02/31/2026", true}, {"13/01/2026", true}, {"02/29/2026", true}, {"02/28/2026", false}};
    for (const auto& c : cases) {
        prompts.messages.clear();
        f.TypeIntoField(c.typed);
        testing_support::PressKey(WXK_TAB); // the user leaves the field
        testing_support::WaitForIdle();
        EXPECT_EQ(f.FieldText(), c.typed) << c.typed;
        if (c.refused) {
            ASSERT_EQ(prompts.messages.size(), 1u) << c.typed;
            EXPECT_TRUE(
                prompts.messages[0].text.StartsWith(wxString("\"") + c.typed + "\" is not a valid date."))
                << prompts.messages[0].text;
            EXPECT_FALSE(f.picker->Validate()) << c.typed; // the dialog's exchange refuses it too
            // The field has the focus back, for the user to mend the text.
            EXPECT_TRUE(testing_support::WaitUntil([&] {
                wxWindow* focus = wxWindow::FindFocus();
                return focus && (focus == f.picker || f.picker->IsDescendant(focus));
            })) << c.typed;
            if (std::string(c.typed) == "02/31/2026")
                SaveScreenshot(*f.frame, "date-field-refused.png");
        } else {
            EXPECT_TRUE(prompts.messages.empty()) << c.typed;
            EXPECT_EQ(f.picker->GetValue(), wxDateTime(28, wxDateTime::Feb, 2026));
        }
    }
    prompts.messages.clear();
    // An emptied field is no date, which is no fault.
    f.TypeIntoField("");
    testing_support::PressKey(WXK_BACK);
    testing_support::PressKey(WXK_TAB);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(f.picker->Validate());
}

TEST(DateTimeCtrlEx, PickingADayClosesTheCalendarAndTurningTheMonthDoesNot) {
    testing_support::RecordingPrompts prompts;
    TypingFrame f;
    f.picker->SetDateTime(COleDateTime(2026, 3, 1, 0, 0, 0));
    wxCalendarCtrl* calendar = f.DropDown();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(f.Combo()->IsPopupShown());
    SaveScreenBelow(*f.picker, 260, "date-field-calendar.png");
    const wxSize size = calendar->GetSize();
    // The month's arrow at the top left turns to February: the calendar stays.
    testing_support::ClickAt(*calendar, wxPoint(10, 12));
    testing_support::WaitForIdle();
    EXPECT_TRUE(f.Combo()->IsPopupShown());
    EXPECT_EQ(calendar->GetDate().GetMonth(), wxDateTime::Feb);
    // A day in the middle of the month's grid: picked, the calendar closes.
    testing_support::ClickAt(*calendar, wxPoint(size.x / 2, size.y * 3 / 5));
    EXPECT_TRUE(testing_support::WaitUntil([&] { return !f.Combo()->IsPopupShown(); }));
    const wxDateTime picked = f.picker->GetValue();
    EXPECT_EQ(picked.GetMonth(), wxDateTime::Feb);
    EXPECT_EQ(picked.GetYear(), 2026);
    EXPECT_NE(picked.GetDay(), 1);
    EXPECT_EQ(f.picker->GetStoredValue(), FromWxDate(picked));
    SaveScreenshot(*f.frame, "date-field-picked.png");
    EXPECT_TRUE(prompts.messages.empty());
}
