/*
 * Connects a native single-line text control to the CValixEdit behaviours. Key, character, paste,
 * cut and focus events are caught and passed to the CValixEdit side, which writes its results back
 * through SetWindowTextDirect and ReplaceSelDirect. Those two raise m_settingDirect while they
 * write, so that DoSetValue can tell the behaviour's own writes from a caller's SetValue, which
 * goes through SetText instead. The text and selection calls also tolerate a control whose window
 * does not exist yet.
 */
#include "widgets/controls/ValixTextCtrl.h"

#include <wx/clipbrd.h>
#include <wx/utils.h>

namespace {

// Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue. ToRgb packs in the
// same order.
wxColour FromRgb(unsigned long rgb) {
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
unsigned long ToRgb(const wxColour& c) {
    return c.Red() | (c.Green() << 8) | (c.Blue() << 16);
}

// The virtual key of the keys the behaviours handle themselves; 0 for the others.
int VirtualKey(int wxKey) {
    switch (wxKey) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        return VK_DELETE;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return VK_UP;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return VK_DOWN;
    default:
        return 0;
    }
}

} // namespace

bool CValixTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                            const wxSize& size, long style) {
    // The window starts empty and the value follows through SetText, so that the first text also
    // passes the behaviour. The multi-line style is removed whatever the caller asks for.
    if (!wxTextCtrl::Create(parent, id, wxString(), pos, size, style & ~wxTE_MULTILINE))
        return false;
    Bind(wxEVT_KEY_DOWN, &CValixTextCtrl::OnKeyDownEvent, this);
    Bind(wxEVT_CHAR, &CValixTextCtrl::OnCharEvent, this);
    Bind(wxEVT_KILL_FOCUS, &CValixTextCtrl::OnKillFocusEvent, this);
    Bind(wxEVT_TEXT_PASTE, &CValixTextCtrl::OnPasteEvent, this);
    Bind(wxEVT_TEXT_CUT, &CValixTextCtrl::OnCutEvent, this);
    SetText(value);
    return true;
}

// With the flag raised the value goes to the control as it is; without that route, a write made by
// the behaviour could be led back into SetText.
void CValixTextCtrl::DoSetValue(const wxString& value, int flags) {
    if (m_settingDirect) {
        wxTextCtrl::DoSetValue(value, flags);
        return;
    }
    SetText(value);
}

void CValixTextCtrl::SetWindowTextDirect(const wxString& text) {
    if (!GetHandle())
        return; // settings made before the window exists reach the text at Create
    m_settingDirect = true;
    wxTextCtrl::DoSetValue(text, SetValue_SendEvent);
    m_settingDirect = false;
    wxTextCtrl::SetSelection(0, 0);
}

void CValixTextCtrl::GetSel(int& start, int& end) const {
    long from = 0, to = 0;
    if (!GetHandle()) {
        start = end = 0;
        return;
    }
    wxTextCtrl::GetSelection(&from, &to);
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void CValixTextCtrl::SetSel(int start, int end, bool noScroll) {
    if (!GetHandle())
        return;
    // A negative end stands for the end of the text, so SetSel(0, -1) selects everything.
    const long length = GetLastPosition();
    wxTextCtrl::SetSelection(start, end < 0 ? length : end);
}

void CValixTextCtrl::ReplaceSelDirect(const wxString& text) {
    if (!GetHandle())
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    m_settingDirect = true;
    wxTextCtrl::Replace(start, end, text);
    m_settingDirect = false;
    // The caret goes behind the new text: replacing the selection from 2 to 4 with "7" leaves it
    // at 3.
    const long caret = start + static_cast<long>(text.length());
    wxTextCtrl::SetSelection(caret, caret);
}

void CValixTextCtrl::Beep() {
    wxBell();
}

wxString CValixTextCtrl::GetClipboardText() const {
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

void CValixTextCtrl::SetClipboardText(const wxString& text) {
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

void CValixTextCtrl::SetBackgroundColor(unsigned long rgb) {
    SetBackgroundColour(FromRgb(rgb));
    Refresh();
}

unsigned long CValixTextCtrl::GetBackgroundColor() const {
    return ToRgb(GetBackgroundColour());
}

void CValixTextCtrl::SetTextColor(unsigned long rgb) {
    m_textColor = rgb;
    m_colorFlags |= 0x1;
    if (rgb != 0)
        SetForegroundColour(FromRgb(rgb));
    Refresh();
}

unsigned long CValixTextCtrl::GetTextColor() const {
    return (m_colorFlags & 0x1) ? m_textColor : ToRgb(GetForegroundColour());
}

void CValixTextCtrl::OnKeyDownEvent(wxKeyEvent& event) {
    const int key = VirtualKey(event.GetKeyCode());
    if (key == 0 || event.HasAnyModifiers()) {
        event.Skip(); // comes back as a character, or is the control's own (arrows, Home, End)
        return;
    }
    // The event is not skipped, so the control does not also act on the key itself. Shift counts
    // as a modifier above, which leaves Shift+Delete to the control.
    CValixEdit::OnKeyDown(key);
}

void CValixTextCtrl::OnCharEvent(wxKeyEvent& event) {
    const wxChar c = event.GetUnicodeKey();
    // Shortcuts (Ctrl+C, Ctrl+V ...) and keys without a character stay the control's own; the
    // paste and cut they start come back as their own events.
    if (c == WXK_NONE || event.ControlDown() || event.AltDown() || c == WXK_TAB || c == WXK_RETURN ||
        c == WXK_ESCAPE) {
        event.Skip();
        return;
    }
    CValixEdit::OnChar(c);
}

void CValixTextCtrl::OnKillFocusEvent(wxFocusEvent& event) {
    // wx needs focus events to be skipped, so that the native control can also do its own work on
    // losing the focus.
    event.Skip();
    CValixEdit::OnKillFocus();
}

// Without Skip the control's own paste does not run, and the text enters only by way of the
// behaviour.
void CValixTextCtrl::OnPasteEvent(wxClipboardTextEvent&) {
    DispatchPaste();
}

void CValixTextCtrl::OnCutEvent(wxClipboardTextEvent&) {
    CValixEdit::OnCut();
}
