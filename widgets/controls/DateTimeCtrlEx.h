#pragma once
// The date field of the record dialogs: a drop-down date picker that allows "no date" (its own
// none state), keeps a copy of the shown date that follows every change the user makes, and
// keeps changes made while its calendar is dropped down from the parent window. Picking a day
// in the calendar closes it. A text typed into the field that is no date (02/31/2026) is
// refused with a message when the user leaves the field or the dialog stores it, and stays in
// the field to be mended; an empty field is no date.
#include "platform/ole/OleDateTime.h"
#include "platform/ui/wx/WxDates.h"

// The calendar's class first: the generic picker names it in GetCalendar.
#include <wx/calctrl.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>

class wxComboCtrl;

class CDateTimeCtrlEx : public wxDatePickerCtrl {
public:
    // Style bits beside the framework's: the up-down form (no calendar) and the none state.
    static constexpr long DTS_UPDOWN = 0x0001;
    static constexpr long DTS_SHOWNONE = 0x0002;

    CDateTimeCtrlEx();
    // False when the window could not be made ("Cannot create Date/Time Control").
    bool Create(long style, const wxRect& rect, wxWindow* parent, wxWindowID id);

    // The stored value without its time of day; an invalid value gives an invalid result.
    COleDateTime GetDate() const;
    // Stores the value and shows it.
    bool SetDateTime(const COleDateTime& value);
    // The control's date, or now when it shows none.
    COleDateTime GetControlTime() const;
    bool SetControlTime(const COleDateTime& value);
    // Whether the control shows a date (its none state cleared).
    bool HasDate() const { return GetValue().IsValid(); }
    void SetNone();
    // The record's side of the none state: a valid date above 0 is shown, anything else shows
    // none; saving answers a null date for none.
    void LoadRecordDate(const COleDateTime& value);
    COleDateTime SaveRecordDate() const;
    bool SetRange(const COleDateTime* minimum, const COleDateTime* maximum);

    // The typed text is a date or empty; otherwise the user is told so, the field keeps the text
    // and gets the focus. The dialogs' data exchange asks it before storing the date.
    bool Validate() override;
    // Whether the field holds a text that is no date.
    bool HasUnreadableText() const;

    bool IsChanged() const { return m_changed; }
    bool IsDroppedDown() const { return m_droppedDown; }
    const COleDateTime& GetStoredValue() const { return m_value; }

    // Notification handlers; the answer is true when the parent must not see the notification.
    virtual bool OnDateTimeChange(bool validDate);
    virtual bool OnDropDown();
    virtual bool OnCloseUp();
    // Called after the stored value changed.
    virtual void OnValueChanged() {}

private:
    void OnDateChangedEvent(wxDateEvent& event);
    void HookGenericParts();
    wxString TypedText() const;
    // The strftime picture of the dates the field shows and reads.
    wxString ShownDateFormat() const;
    void RefuseTypedText();

    COleDateTime m_value;
    bool m_changed = false;
    bool m_droppedDown = false;
    long m_ownStyle = 0;
    // The generic picker's parts (null where the picker is native).
    wxComboCtrl* m_combo = nullptr;
    wxWindow* m_calendar = nullptr;
    bool m_pageTurned = false; // the calendar showed another month since the last day change
    bool m_refusing = false;
    int m_refusals = 0; // messages shown about the typed text
};

// A drop-down date picker whose check box clears the date, at the default place and size; null
// (nothing made) when the window could not be made.
CDateTimeCtrlEx* MakeDatePicker(wxWindow* parent, wxWindowID id);
