// The date field with a none state: the record's side of the none state, the stored copy that
// follows the user's changes, and the changes kept from the parent while the calendar is open.
#include "controls/DateTimeCtrlEx.h"
#include "tests/controls/gui/GuiTestHelpers.h"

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
