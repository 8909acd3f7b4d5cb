#pragma once
// An edit without a window: a text, a selection, a clipboard and counters of the sounds and
// focus requests. The validating behaviours run on it exactly as on the wx control, so their
// rules are tested (and can be used) without a display.
#include "widgets/controls/model/ValixEdit.h"

#include <algorithm>

class CValixTextBuffer : public CValixEdit {
public:
    wxString GetWindowText() const override { return m_text; }
    void SetWindowTextDirect(const wxString& text) override {
        m_text = text;
        m_start = m_end = 0;
    }
    void GetSel(int& start, int& end) const override {
        start = m_start;
        end = m_end;
    }
    void SetSel(int start, int end, bool noScroll = false) override {
        const int length = static_cast<int>(m_text.length());
        if (end < 0)
            end = length;
        m_start = std::clamp(start, 0, length);
        m_end = std::clamp(end, m_start, length);
    }
    void ReplaceSelDirect(const wxString& text) override {
        m_text = m_text.Left(m_start) + text + m_text.Mid(m_end);
        m_start = m_end = m_start + static_cast<int>(text.length());
    }
    bool IsReadOnly() const override { return m_readOnly; }
    bool IsWindowEnabled() const override { return m_enabled; }
    void SetFocusToEdit() override { ++m_focusRequests; }
    void Beep() override { ++m_beeps; }
    wxString GetClipboardText() const override { return m_clipboard; }
    void SetClipboardText(const wxString& text) override { m_clipboard = text; }

    // Types each character of a text as keystrokes.
    void Type(const wxString& text) {
        for (wxUniChar c : text)
            OnChar(c);
    }
    // The text with the selection marked: "|" for the caret, "[...]" around a selection.
    wxString Show() const {
        if (m_start == m_end)
            return m_text.Left(m_start) + "|" + m_text.Mid(m_start);
        return m_text.Left(m_start) + "[" + m_text.Mid(m_start, m_end - m_start) + "]" + m_text.Mid(m_end);
    }
    // Sets text and selection from the same notation.
    void Load(const wxString& shown) {
        m_text = shown;
        const int caret = m_text.Find('|');
        if (caret != wxNOT_FOUND) {
            m_text.Remove(caret, 1);
            m_start = m_end = caret;
            return;
        }
        const int open = m_text.Find('[');
        const int close = m_text.Find(']');
        if (open != wxNOT_FOUND && close > open) {
            m_text.Remove(close, 1);
            m_text.Remove(open, 1);
            m_start = open;
            m_end = close - 1;
            return;
        }
        m_start = m_end = static_cast<int>(m_text.length());
    }

    bool m_readOnly = false;
    bool m_enabled = true;
    int m_beeps = 0;
    int m_focusRequests = 0;
    wxString m_clipboard;

private:
    wxString m_text;
    int m_start = 0;
    int m_end = 0;
};
