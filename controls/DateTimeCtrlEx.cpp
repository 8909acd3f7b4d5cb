/*
 * A date picker that keeps its own value, m_value, beside the date the control shows. Setting a
 * date writes both, while a change by the user arrives as an event that copies the shown date into
 * m_value and calls OnValueChanged. Records are loaded and saved through a pair of methods that
 * turn an empty date into the control's "none" state and back.
 */
#include "controls/DateTimeCtrlEx.h"

#include "platform/ui/Prompt.h"

CDateTimeCtrlEx::CDateTimeCtrlEx() : m_value(COleDateTime::GetCurrentTime()) {}

bool CDateTimeCtrlEx::Create(long style, const wxRect& rect, wxWindow* parent, wxWindowID id) {
    // Kept in its original form because OnDateTimeChange later tests it for DTS_UPDOWN.
    m_ownStyle = style;
    long wxStyle = (style & DTS_UPDOWN) ? wxDP_SPIN : wxDP_DROPDOWN;
    if (style & DTS_SHOWNONE)
        wxStyle |= wxDP_ALLOWNONE;
    wxStyle |= wxDP_SHOWCENTURY;
    if (!wxDatePickerCtrl::Create(parent, id, wxDefaultDateTime, rect.GetPosition(), rect.GetSize(), wxStyle))
        return false;
    Bind(wxEVT_DATE_CHANGED, &CDateTimeCtrlEx::OnDateChangedEvent, this);
    return true;
}

COleDateTime CDateTimeCtrlEx::GetDate() const {
    // An invalid value goes back as it is, so its status reaches the caller; a valid one loses its
    // time of day.
    if (!m_value.IsValid())
        return m_value;
    return COleDateTime(m_value.GetYear(), m_value.GetMonth(), m_value.GetDay(), 0, 0, 0);
}

bool CDateTimeCtrlEx::SetDateTime(const COleDateTime& value) {
    m_value = value;
    return SetControlTime(value);
}

COleDateTime CDateTimeCtrlEx::GetControlTime() const {
    const wxDateTime shown = GetValue();
    if (!shown.IsValid())
        return COleDateTime::GetCurrentTime();
    return FromWxDate(shown);
}

bool CDateTimeCtrlEx::SetControlTime(const COleDateTime& value) {
    const wxDateTime date = ToWxDate(value);
    if (!date.IsValid())
        return false;
    SetValue(date);
    return true;
}

void CDateTimeCtrlEx::SetNone() {
    SetValue(wxInvalidDateTime);
}

// A zero date counts as no date, as does an invalid one; SetNone clears only the control and
// leaves m_value alone.
void CDateTimeCtrlEx::LoadRecordDate(const COleDateTime& value) {
    if (value.IsValid() && value.m_dt > 0)
        SetDateTime(value);
    else
        SetNone();
}

COleDateTime CDateTimeCtrlEx::SaveRecordDate() const {
    if (!HasDate()) {
        COleDateTime none(0.0);
        none.SetStatus(COleDateTime::null);
        return none;
    }
    return GetDate();
}

bool CDateTimeCtrlEx::SetRange(const COleDateTime* minimum, const COleDateTime* maximum) {
    // A missing limit is passed as wxDefaultDateTime, which leaves that end of the range open.
    wxDatePickerCtrl::SetRange(minimum ? ToWxDate(*minimum) : wxDefaultDateTime,
                               maximum ? ToWxDate(*maximum) : wxDefaultDateTime);
    return true;
}

bool CDateTimeCtrlEx::OnDateTimeChange(bool validDate) {
    m_changed = false;
    if (validDate) {
        const COleDateTime shown = GetControlTime();
        if (shown != m_value) {
            // Stored before OnValueChanged runs, so an override already reads the new date.
            m_value = shown;
            m_changed = true;
            OnValueChanged();
        }
    }
    // True only for a change made while the calendar is open; the event handler then does not skip
    // the event. The spin style gives false throughout.
    return !(m_ownStyle & DTS_UPDOWN) && m_droppedDown && m_changed;
}

bool CDateTimeCtrlEx::OnDropDown() {
    m_droppedDown = true;
    return false;
}

bool CDateTimeCtrlEx::OnCloseUp() {
    m_droppedDown = false;
    return false;
}

void CDateTimeCtrlEx::OnDateChangedEvent(wxDateEvent& event) {
    // The change goes on to the parent unless the calendar is browsed.
    if (!OnDateTimeChange(event.GetDate().IsValid()))
        event.Skip();
}
