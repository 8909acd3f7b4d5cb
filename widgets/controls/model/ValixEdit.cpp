/*
 * Runs an edit control whose text an attached behaviour can restrict. Characters, keys and loss of
 * focus go to the behaviour when there is one that takes them, otherwise to the default handlers,
 * which change the text through SetSel and ReplaceSelDirect. Whole texts are written first and
 * then corrected from GetValidText, because the behaviours work out the valid text from what the
 * window holds. Edit and behaviour point to each other from construction or Attach until Detach.
 * The shared helpers of Behavior come next, then a filter by length and characters and one by
 * mask.
 */
#include "widgets/controls/model/ValixEdit.h"

#include <algorithm>

namespace {

bool IsPrintable(wxUniChar c) {
    return c.GetValue() >= 0x20 && c.GetValue() != 0x7F;
}

} // namespace

// ---- CValixEdit ----

void CValixEdit::Redraw() {
    const wxString valid = GetValidText();
    // An unchanged text is not written again, so a setting that leaves the text valid does not
    // touch the window.
    if (GetWindowText() != valid)
        SetWindowTextDirect(valid);
}

wxString CValixEdit::GetValidText() const {
    return m_behavior ? m_behavior->GetValidText() : GetWindowText();
}

wxString CValixEdit::GetTrimmedText() const {
    wxString text = GetWindowText();
    text.Trim(true).Trim(false);
    return text;
}

void CValixEdit::OnChar(wxUniChar c) {
    if (m_behavior)
        m_behavior->HandleChar(c);
    else
        DefaultChar(c);
}

void CValixEdit::OnKeyDown(int key) {
    // Characters reach any attached behaviour, but keys only one that asks for them; the rest keep
    // the default caret and delete handling.
    if (m_behavior && m_behavior->RoutesKeyDown())
        m_behavior->HandleKeyDown(key);
    else
        DefaultKeyDown(key);
}

void CValixEdit::OnKillFocus() {
    if (m_behavior && m_behavior->RoutesKillFocus())
        m_behavior->HandleKillFocus();
}

// The paste lands unchecked and the text is then corrected as a whole. Only a correction puts the
// old selection back; a paste that was valid leaves the caret where it ended.
void CValixEdit::OnPaste() {
    int start = 0, end = 0;
    GetSel(start, end);
    DefaultPaste();
    const wxString valid = GetValidText();
    if (valid != GetWindowText()) {
        SetText(valid);
        SetSel(start, end);
    }
}

void CValixEdit::DispatchPaste() {
    if (m_behavior)
        m_behavior->HandlePaste();
    else
        OnPaste();
}

void CValixEdit::OnCut() {
    int start = 0, end = 0;
    GetSel(start, end);
    // Without this return, cutting with nothing selected would replace the clipboard's content
    // with an empty text.
    if (start == end)
        return;
    SetClipboardText(GetWindowText().Mid(start, end - start));
    ReplaceSelDirect(wxString());
}

void CValixEdit::OnClear() {
    int start = 0, end = 0;
    GetSel(start, end);
    // Sent as a key so that a behaviour can refuse a deletion that would shift its text. The test
    // for a selection matters: with a bare caret the key would delete the character after it.
    if (start != end)
        OnKeyDown(VK_DELETE);
}

void CValixEdit::SetText(const wxString& text) {
    // The raw text has to be in the window before GetValidText is called, since that reads the
    // window and not the argument.
    SetWindowTextDirect(text);
    const wxString valid = GetValidText();
    if (valid != text)
        SetWindowTextDirect(valid);
}

void CValixEdit::DefaultChar(wxUniChar c) {
    int start = 0, end = 0;
    GetSel(start, end);
    if (c == wxUniChar(VK_BACK)) {
        // A bare caret is widened to the character before it; at position 0 the selection stays
        // empty and the replacement changes nothing.
        if (start == end && start > 0)
            SetSel(start - 1, end);
        ReplaceSelDirect(wxString());
        return;
    }
    if (!IsPrintable(c))
        return;
    ReplaceSelDirect(wxString(c));
}

void CValixEdit::DefaultKeyDown(int key) {
    int start = 0, end = 0;
    GetSel(start, end);
    const int length = static_cast<int>(GetWindowText().length());
    switch (key) {
    case VK_DELETE:
        if (start == end && end < length)
            SetSel(start, end + 1);
        ReplaceSelDirect(wxString());
        break;
    case VK_LEFT:
        // A selection collapses to its near edge without a further step: from 2..5, left goes to 2
        // and right to 5. A bare caret moves by one, held within the text.
        start = start == end ? std::max(0, start - 1) : start;
        SetSel(start, start);
        break;
    case VK_RIGHT:
        end = start == end ? std::min(length, end + 1) : end;
        SetSel(end, end);
        break;
    case VK_HOME:
        SetSel(0, 0);
        break;
    case VK_END:
        SetSel(length, length);
        break;
    default:
        break;
    }
}

void CValixEdit::DefaultPaste() {
    ReplaceSelDirect(GetClipboardText());
}

// ---- SavedSelection ----

CValixEdit::SavedSelection::SavedSelection(CValixEdit* edit) : m_edit(edit) {
    Update();
}

// Puts back the selection last read, so a scope can change the text and selection freely; calling
// Update in between chooses a newer one to restore.
CValixEdit::SavedSelection::~SavedSelection() {
    if (m_edit)
        m_edit->SetSel(m_start, m_end, true);
}

void CValixEdit::SavedSelection::Update() {
    if (m_edit)
        m_edit->GetSel(m_start, m_end);
}

// ---- Behavior ----

CValixEdit::Behavior::Behavior(CValixEdit* edit) : m_edit(edit) {
    edit->m_behavior = this;
}

CValixEdit::Behavior::~Behavior() {
    Detach();
}

void CValixEdit::Behavior::Attach(CValixEdit* edit) {
    m_edit = edit;
    edit->m_behavior = this;
}

void CValixEdit::Behavior::Detach() {
    // The edit knows one behaviour, the latest attached. An earlier one that goes away must not
    // clear the pointer to its successor.
    if (m_edit && m_edit->m_behavior == this)
        m_edit->m_behavior = nullptr;
    m_edit = nullptr;
}

// Overwrites the character at the position, or appends at the end of the text, so a fixed layout
// never shifts. False means that ShouldEnter refused and nothing changed.
bool CValixEdit::Behavior::EnterOver(int position, wxUniChar c) {
    if (!ShouldEnter(c))
        return false;
    if (position < static_cast<int>(m_edit->GetWindowText().length())) {
        m_edit->SetSel(position, position + 1);
        m_edit->ReplaceSelDirect(wxString(c));
    } else {
        m_edit->SetSel(position, position);
        m_edit->DefaultChar(c);
    }
    return true;
}

void CValixEdit::Behavior::RunLeaveChecks(bool empty, const std::function<void()>& fix,
                                          const std::function<void()>& message) {
    // Each action has one flag for an empty text and another for an invalid one, so the two cases
    // are set up independently.
    const unsigned int beep = empty ? EmptyBeep : InvalidBeep;
    const unsigned int fixRange = empty ? EmptyFixRange : InvalidFixRange;
    const unsigned int showMessage = empty ? EmptyShowMessage : InvalidShowMessage;
    const unsigned int keepFocus = empty ? EmptyKeepFocus : InvalidKeepFocus;
    if (m_flags & beep)
        m_edit->Beep();
    if (m_flags & fixRange)
        fix();
    // The message needs the focus flag as well as its own, and comes before the focus is set back;
    // the fix has already run by then.
    if ((m_flags & showMessage) && (m_flags & keepFocus))
        message();
    if (m_flags & keepFocus)
        m_edit->SetFocusToEdit();
}

// True means the character is dealt with and the caller must stop. Backspace deletes only at the
// end of the text; further in it just moves the caret left, so the characters behind it keep their
// places.
bool CValixEdit::Behavior::HandleUnprintedChar(wxUniChar c, int position) {
    if (IsPrintable(c))
        return false;
    if (c == wxUniChar(VK_BACK) && position != static_cast<int>(m_edit->GetWindowText().length()))
        m_edit->OnKeyDown(VK_LEFT);
    else if (ShouldEnter(c))
        m_edit->DefaultChar(c);
    return true;
}

// Does the work common to typing and answers only when a printable character is left for the
// caller to place. An empty result means the edit is read-only or the character was already
// handled.
std::optional<CValixEdit::Behavior::TypedAt> CValixEdit::Behavior::PrintableTypedAt(wxUniChar c) {
    if (m_edit->IsReadOnly())
        return std::nullopt;
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    if (HandleUnprintedChar(c, start))
        return std::nullopt;
    const wxString text = m_edit->GetWindowText();
    return TypedAt{start, text, static_cast<int>(text.length())};
}

void CValixEdit::Behavior::HandleKeyInPlace(int key) {
    if (key == VK_DELETE) {
        int start = 0, end = 0;
        m_edit->GetSel(start, end);
        const int length = static_cast<int>(m_edit->GetWindowText().length());
        // Deletes only where nothing behind would move up. In a text of 10 characters, a selection
        // 6..10 or a caret at 9 deletes, while a caret at 4 or a selection 2..5 does nothing.
        if (end == length || (start == end && start == length - 1))
            m_edit->DefaultKeyDown(key);
        return;
    }
    m_edit->DefaultKeyDown(key);
}

void CValixEdit::Behavior::HandleStepKeys(int key, const std::function<void(int position, bool up)>& step) {
    if (m_edit->IsReadOnly())
        return;
    if (key != VK_UP && key != VK_DOWN) {
        HandleKeyInPlace(key);
        return;
    }
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    // The step is told the start of the selection, from which it can find the part of the text to
    // change.
    step(start, key == VK_UP);
}

void CValixEdit::Behavior::EnterField(bool present, int from, int to, const wxString& text) {
    // A field already in the text is replaced; a missing one goes in at the current selection.
    if (present)
        m_edit->SetSel(from, to);
    m_edit->ReplaceSelDirect(text);
}

bool CValixEdit::Behavior::AcceptOrComplain(bool valid, bool show, const std::function<void()>& message) {
    // A disabled edit passes whatever it holds, as the user could not correct it.
    if (!m_edit->IsWindowEnabled() || valid)
        return true;
    if (show) {
        message();
        m_edit->SetFocusToEdit();
    }
    return false;
}

bool CValixEdit::Behavior::ChangeFlags(unsigned int add, unsigned int remove) {
    // A flag in both sets ends up set, because the removal is applied to the old flags only: 0x3
    // with add 0x1 and remove 0x3 gives 0x1.
    const unsigned int flags = add | (m_flags & ~remove);
    if (flags == m_flags)
        return false;
    m_flags = flags;
    Redraw();
    return true;
}

// ---- AlphanumericBehavior ----

CValixEdit::AlphanumericBehavior::AlphanumericBehavior(CValixEdit* edit, int maxChars,
                                                       const wxString& invalidChars)
    : Behavior(edit), m_maxChars(maxChars), m_invalidChars(invalidChars) {}

void CValixEdit::AlphanumericBehavior::SetMaxChars(int maxChars) {
    ChangeSetting(m_maxChars, maxChars);
}

void CValixEdit::AlphanumericBehavior::SetInvalidChars(const wxString& invalidChars) {
    ChangeSetting(m_invalidChars, invalidChars);
}

wxString CValixEdit::AlphanumericBehavior::GetValidText() const {
    wxString text = m_edit->GetWindowText();
    // The cut comes before the filter, so characters beyond the limit do not move up into freed
    // places: with a limit of 5 and "-" invalid, "12-3456" becomes "12-34" and then "1234". A
    // limit of 0 or less means none.
    if (m_maxChars > 0)
        text.Truncate(m_maxChars);
    wxString valid;
    for (wxUniChar c : text)
        if (m_invalidChars.Find(c) == wxNOT_FOUND)
            valid += c;
    return valid;
}

void CValixEdit::AlphanumericBehavior::HandleChar(wxUniChar c) {
    if (m_edit->IsReadOnly())
        return;
    if (!m_invalidChars.empty() && m_invalidChars.Find(c) != wxNOT_FOUND) {
        m_edit->Beep();
        return;
    }
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    // Only printable characters are held back by a full edit; backspace goes on to DefaultChar, so
    // the text can still be shortened.
    if (m_maxChars > 0 && static_cast<int>(m_edit->GetWindowText().length()) >= m_maxChars &&
        IsPrintable(c)) {
        // A full edit overwrites the character at the caret instead of growing.
        if (start < m_maxChars && ShouldEnter(c)) {
            m_edit->SetSel(start, start + 1);
            m_edit->ReplaceSelDirect(wxString(c));
        }
        return;
    }
    if (ShouldEnter(c))
        m_edit->DefaultChar(c);
}

// ---- MaskedBehavior ----

CValixEdit::MaskedBehavior::MaskedBehavior(CValixEdit* edit, const wxString& mask)
    : Behavior(edit), m_mask(mask) {
    m_symbols.emplace_back('#', [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

void CValixEdit::MaskedBehavior::SetMask(const wxString& mask) {
    ChangeSetting(m_mask, mask);
}

const CValixEdit::MaskedBehavior::Symbol* CValixEdit::MaskedBehavior::FindSymbol(wxUniChar maskChar) const {
    for (const Symbol& symbol : m_symbols)
        if (symbol.GetSymbol() == maskChar)
            return &symbol;
    return nullptr;
}

wxString CValixEdit::MaskedBehavior::GetDigits() const {
    wxString digits;
    for (wxUniChar c : m_edit->GetWindowText())
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Keeps the longest beginning that fits the mask and stops at the first misfit, since later
// characters would no longer line up: "555-12a4" under "###-####" gives "555-12". A partly typed
// text is therefore valid.
wxString CValixEdit::MaskedBehavior::GetValidText() const {
    const wxString text = m_edit->GetWindowText();
    if (m_mask.empty())
        return text;
    wxString valid;
    for (size_t i = 0; i < text.length() && i < m_mask.length(); ++i) {
        const wxUniChar t = text[i];
        const wxUniChar m = m_mask[i];
        if (const Symbol* symbol = FindSymbol(m)) {
            if (!symbol->Validate(t))
                break;
            valid += symbol->Convert(t);
        } else if (t == m) {
            valid += t;
        } else {
            break;
        }
    }
    return valid;
}

void CValixEdit::MaskedBehavior::HandleChar(wxUniChar c) {
    if (m_edit->IsReadOnly())
        return;
    if (m_mask.empty()) {
        if (ShouldEnter(c))
            m_edit->DefaultChar(c);
        return;
    }
    int start = 0, end = 0;
    m_edit->GetSel(start, end);
    const int length = static_cast<int>(m_edit->GetWindowText().length());
    const int maskLength = static_cast<int>(m_mask.length());

    if (c == wxUniChar(VK_BACK)) {
        // Backspace inside the text only moves the caret: the literals stay where they are.
        if (start != length)
            m_edit->OnKeyDown(VK_LEFT);
        else if (ShouldEnter(c))
            m_edit->DefaultChar(c);
        return;
    }
    // Tested after backspace, so that a completely filled mask can still be deleted from its end.
    if (start >= maskLength)
        return;
    if (!IsPrintable(c)) {
        if (ShouldEnter(c))
            m_edit->DefaultChar(c);
        return;
    }
    const auto enterAt = [&](const wxString& text) {
        // A selection that reaches the end is replaced whole. Any other gives up only its first
        // character, which keeps the text behind it in step with the mask.
        m_edit->SetSel(start, end == length ? end : start + 1);
        m_edit->ReplaceSelDirect(text);
    };
    const wxUniChar maskChar = m_mask[start];
    if (const Symbol* symbol = FindSymbol(maskChar)) {
        if (symbol->Validate(c) && ShouldEnter(c))
            enterAt(wxString(symbol->Convert(c)));
        return;
    }
    if (maskChar == c) {
        if (ShouldEnter(c))
            enterAt(wxString(c));
        return;
    }
    // A character for a later symbol: fill in the literals up to it, then enter it there.
    for (const Symbol& symbol : m_symbols) {
        if (!symbol.Validate(c))
            continue;
        int position = start;
        while (position < maskLength && !IsSymbolChar(m_mask[position]))
            ++position;
        // The next symbol must be the very one that accepts the character. ShouldEnter is asked
        // before the literals go in, so a refused character leaves none behind.
        if (position >= maskLength || m_mask[position] != symbol.GetSymbol() || !ShouldEnter(c))
            continue;
        // With the mask "(###) ###-####" and "(555" typed, a "1" at 4 finds the next symbol at 6
        // and first enters ") ".
        m_edit->SetSel(start, position);
        m_edit->ReplaceSelDirect(m_mask.Mid(start, position - start));
        // The caret now stands behind the literals, on a symbol that accepts the character, so
        // this second call enters it and goes no deeper.
        HandleChar(c);
        return;
    }
}

void CValixEdit::MaskedBehavior::HandleKeyDown(int key) {
    HandleKeyInPlace(key); // deleting inside the text would shift the characters against the mask
}
