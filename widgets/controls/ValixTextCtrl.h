#pragma once
// The validating edits as wx controls: a wxTextCtrl that hands its keystrokes, pastes, cuts and
// programmatic text changes to the edit's behaviour (widgets/controls/model) instead of changing its
// text itself. Dialogs make them as members and create them on their panels.
#include "widgets/controls/model/DateTimeBehaviors.h"
#include "widgets/controls/model/NumericBehavior.h"
#include "widgets/controls/model/ValixEdit.h"

#include <wx/textctrl.h>

class CValixTextCtrl : public wxTextCtrl, public CValixEdit {
public:
    CValixTextCtrl() = default;
    // Makes the window (the text then passes the behaviour).
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Colours; a text colour of 0 is stored but never applied (the theme's colour stays).
    void SetBackgroundColor(unsigned long rgb);
    unsigned long GetBackgroundColor() const;
    void SetTextColor(unsigned long rgb);
    unsigned long GetTextColor() const;

    // CValixEdit
    wxString GetWindowText() const override { return GetHandle() ? wxTextCtrl::GetValue() : wxString(); }
    void SetWindowTextDirect(const wxString& text) override;
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end, bool noScroll = false) override;
    void ReplaceSelDirect(const wxString& text) override;
    bool IsReadOnly() const override { return !IsEditable(); }
    bool IsWindowEnabled() const override { return IsEnabled(); }
    void SetFocusToEdit() override { SetFocus(); }
    void Beep() override;
    wxString GetClipboardText() const override;
    void SetClipboardText(const wxString& text) override;

protected:
    // Every programmatic SetValue ends in the valid text.
    void DoSetValue(const wxString& value, int flags) override;

private:
    void OnKeyDownEvent(wxKeyEvent& event);
    void OnCharEvent(wxKeyEvent& event);
    void OnKillFocusEvent(wxFocusEvent& event);
    void OnPasteEvent(wxClipboardTextEvent& event);
    void OnCutEvent(wxClipboardTextEvent& event);

    bool m_settingDirect = false;
    unsigned long m_textColor = 0;
    unsigned long m_colorFlags = 0;
};

class CValixAlphanumericEdit : public CValixTextCtrl, public CValixEdit::AlphanumericBehavior {
public:
    explicit CValixAlphanumericEdit(int maxChars = 0, const wxString& invalidChars = wxString())
        : CValixEdit::AlphanumericBehavior(this, maxChars, invalidChars) {}
};

class CValixMaskedEdit : public CValixTextCtrl, public CValixEdit::MaskedBehavior {
public:
    explicit CValixMaskedEdit(const wxString& mask = wxString()) : CValixEdit::MaskedBehavior(this, mask) {}
};

class CValixNumericEdit : public CValixTextCtrl, public CValixEdit::NumericBehavior {
public:
    CValixNumericEdit(int maxWholeDigits = 12, int maxDecimalPlaces = 4)
        : CValixEdit::NumericBehavior(this, maxWholeDigits, maxDecimalPlaces) {}
};

class CValixIntegerEdit : public CValixNumericEdit {
public:
    explicit CValixIntegerEdit(int maxWholeDigits = 12) : CValixNumericEdit(maxWholeDigits, 0) {}
};

// Money amounts after the user's locale.
class CValixCurrencyEdit : public CValixNumericEdit {
public:
    CValixCurrencyEdit() : CValixNumericEdit(12, 4) {
        ApplyCurrencyLocale(*this, NumericLocaleInfo::FromUserLocale());
    }
};

// A date typed field by field in the user's locale order.
class CValixDateEdit : public CValixTextCtrl, public CValixEdit::DateBehavior {
public:
    CValixDateEdit() : CValixEdit::DateBehavior(this) {}
};

// A time of day in the user's clock form.
class CValixTimeEdit : public CValixTextCtrl, public CValixEdit::TimeBehavior {
public:
    CValixTimeEdit() : CValixEdit::TimeBehavior(this) {}
};

// A date, a blank and a time of day in one text.
class CValixDateTimeEdit : public CValixTextCtrl, public CValixEdit::DateTimeBehavior {
public:
    CValixDateTimeEdit() : CValixEdit::DateTimeBehavior(this) {}
};
