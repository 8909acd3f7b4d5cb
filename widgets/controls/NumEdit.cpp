/*
 * Drives a text control as a number field, holding the number both as a double and as its
 * formatted text. CNumEditRules formats, parses and judges typed characters; OnChar filters input,
 * and losing the focus runs ParseText and then UpdateText. The value therefore lags behind the
 * typing until the focus leaves or ParseText is called.
 */
#include "widgets/controls/NumEdit.h"

#include <wx/utils.h>

CNumEdit::CNumEdit() {
    m_text = m_rules.FormatValue(m_value);
}

bool CNumEdit::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) {
    m_window = new wxTextCtrl(parent, id, m_text, pos, size, style);
    m_window->Bind(wxEVT_CHAR, &CNumEdit::OnChar, this);
    // Loads the stored text on entry, which is how a value given to SetParams reaches the window.
    // The handlers hold this object's pointer, so it must outlive the window.
    m_window->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_window->ChangeValue(m_text);
        event.Skip();
    });
    m_window->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        ParseText();
        UpdateText();
        event.Skip();
    });
    m_window->Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {}); // no context menu
    return true;
}

void CNumEdit::SetValue(double value) {
    m_value = value;
    m_text = m_rules.FormatValue(value);
    if (m_window)
        m_window->ChangeValue(m_text);
}

void CNumEdit::SetParams(double value, int decimals, bool minusAllowed) {
    m_value = value;
    m_rules.decimals = decimals;
    m_rules.minusAllowed = minusAllowed;
    // Formatted last, since the text depends on the decimals just stored.
    m_text = m_rules.FormatValue(value);
}

void CNumEdit::Setup(double value, int decimals, bool minusAllowed) {
    SetParams(value, decimals, minusAllowed);
    if (m_window) {
        m_window->SetFocus();
        m_window->ChangeValue(m_text);
    }
}

void CNumEdit::ParseText() {
    // Before Create there is no window, so the stored text is parsed instead.
    m_value = CNumEditRules::ParseText(m_window ? m_window->GetValue() : m_text);
    m_text = m_rules.FormatValue(m_value);
}

void CNumEdit::UpdateText() {
    m_text = m_rules.FormatValue(m_value);
    if (m_window)
        m_window->ChangeValue(m_text);
}

void CNumEdit::OnChar(wxKeyEvent& event) {
    const wxChar c = event.GetUnicodeKey();
    // Keys without a character, Ctrl combinations, Tab and Enter bypass the number check and keep
    // their normal effect.
    if (c == WXK_NONE || event.ControlDown() || c == WXK_TAB || c == WXK_RETURN) {
        event.Skip();
        return;
    }
    long from = 0, to = 0;
    m_window->GetSelection(&from, &to);
    // The rules get the text before the insertion and the start of the selection. Skipping the
    // event lets the control insert the character; otherwise it is swallowed with a beep.
    if (m_rules.IsValidChar(c, m_window->GetValue(), static_cast<int>(from)))
        event.Skip();
    else
        wxBell();
}
