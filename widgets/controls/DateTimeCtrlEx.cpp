#include "widgets/controls/DateTimeCtrlEx.h"

#include "platform/ui/Prompt.h"

#include <wx/calctrl.h>
#include <wx/combo.h>
#include <wx/textctrl.h>
#include <wx/uilocale.h>

CDateTimeCtrlEx::CDateTimeCtrlEx() : m_value(COleDateTime::GetCurrentTime()) {}

bool CDateTimeCtrlEx::Create(long style, const wxRect& rect, wxWindow* parent, wxWindowID id) {
    m_ownStyle = style;
    long wxStyle = (style & DTS_UPDOWN) ? wxDP_SPIN : wxDP_DROPDOWN;
    if (style & DTS_SHOWNONE)
        wxStyle |= wxDP_ALLOWNONE;
    wxStyle |= wxDP_SHOWCENTURY;
    if (!wxDatePickerCtrl::Create(parent, id, wxDefaultDateTime, rect.GetPosition(), rect.GetSize(), wxStyle))
        return false;
    Bind(wxEVT_DATE_CHANGED, &CDateTimeCtrlEx::OnDateChangedEvent, this);
    HookGenericParts();
    return true;
}

CDateTimeCtrlEx* MakeDatePicker(wxWindow* parent, wxWindowID id) {
    auto* picker = new CDateTimeCtrlEx;
    if (!picker->Create(CDateTimeCtrlEx::DTS_SHOWNONE, wxRect(wxDefaultPosition, wxDefaultSize), parent,
                        id)) {
        delete picker;
        return nullptr;
    }
    return picker;
}

void CDateTimeCtrlEx::HookGenericParts() {
#ifndef wxHAS_NATIVE_DATEPICKCTRL
    // The generic picker is a combo control: a text field and a calendar that drops down.
    for (wxWindow* child : GetChildren())
        if ((m_combo = dynamic_cast<wxComboCtrl*>(child)) != nullptr)
            break;
    m_calendar = GetCalendar();
    if (!m_combo || !m_calendar)
        return;
    // A day picked in the calendar closes it, once the calendar has shown the day in the field.
    // Turning to another month (its arrows) also selects a day, the same one there: that keeps
    // the calendar open.
    m_calendar->Bind(wxEVT_CALENDAR_PAGE_CHANGED, [this](wxCalendarEvent& event) {
        m_pageTurned = true;
        event.Skip();
    });
    m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent& event) {
        event.Skip();
        const bool turned = m_pageTurned;
        m_pageTurned = false;
        if (turned || !m_combo->IsPopupShown())
            return;
        CallAfter([this] {
            if (m_combo && m_combo->IsPopupShown())
                m_combo->Dismiss();
        });
    });
    // The picker would empty a field whose text is no date when the user leaves it: the text
    // is refused here, before the picker sees the focus go.
    if (wxTextCtrl* text = m_combo->GetTextCtrl())
        text->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            if (m_refusing || !HasUnreadableText()) {
                event.Skip();
                return;
            }
            // Once the focus has gone where the user sent it; unless the dialog's own check
            // (leaving the page, OK) has told the user already.
            CallAfter([this, refusals = m_refusals] {
                if (refusals == m_refusals)
                    RefuseTypedText();
            });
        });
#endif
}

wxString CDateTimeCtrlEx::TypedText() const {
    return m_combo ? m_combo->GetValue() : wxString();
}

bool CDateTimeCtrlEx::HasUnreadableText() const {
    const wxString text = TypedText().Strip(wxString::both);
    if (text.empty())
        return false;
    wxDateTime date;
    wxString::const_iterator end;
    return !date.ParseFormat(text, ShownDateFormat(), &end) || end != text.end() || !date.IsValid();
}

wxString CDateTimeCtrlEx::ShownDateFormat() const {
    // The picker reads and shows dates in the user's short form, with the century.
    wxString format = wxGetUIDateFormat();
    if (HasFlag(wxDP_SHOWCENTURY))
        format.Replace("%y", "%Y");
    return format;
}

void CDateTimeCtrlEx::RefuseTypedText() {
    if (m_refusing || !HasUnreadableText())
        return;
    m_refusing = true;
    ++m_refusals;
    AfxMessageBox(wxString::Format("\"%s\" is not a valid date. Enter a date such as %s, or clear the "
                                   "field for no date.",
                                   TypedText().Strip(wxString::both),
                                   wxDateTime::Today().Format(ShownDateFormat())),
                  MB_OK | MB_ICONEXCLAMATION);
    // The text stays for the user to mend.
    if (wxTextCtrl* text = m_combo->GetTextCtrl()) {
        text->SetFocus();
        text->SelectAll();
    }
    m_refusing = false;
}

bool CDateTimeCtrlEx::Validate() {
    if (!HasUnreadableText())
        return true;
    RefuseTypedText();
    return false;
}

COleDateTime CDateTimeCtrlEx::GetDate() const {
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
    wxDatePickerCtrl::SetRange(minimum ? ToWxDate(*minimum) : wxDefaultDateTime,
                               maximum ? ToWxDate(*maximum) : wxDefaultDateTime);
    return true;
}

bool CDateTimeCtrlEx::OnDateTimeChange(bool validDate) {
    m_changed = false;
    if (validDate) {
        const COleDateTime shown = GetControlTime();
        if (shown != m_value) {
            m_value = shown;
            m_changed = true;
            OnValueChanged();
        }
    }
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
