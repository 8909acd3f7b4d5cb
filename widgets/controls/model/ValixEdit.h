#pragma once
// The validating edits: a single-line edit whose every keystroke, paste and programmatic text
// change passes a rule (a behaviour) that keeps the text valid. The edit and its behaviours are
// display-free: an edit is anything that has a text and a selection (the in-memory
// CValixTextBuffer here, the wx control in widgets/controls/ValixTextCtrl.h); the behaviours only read
// and change the edit through this interface, so the rules are tested without a display.
#include <functional>
#include <optional>
#include <vector>
#include <wx/string.h>

// Virtual key codes of the keys the behaviours look at.
enum : int {
    VK_BACK = 0x08,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
};

class CValixEdit {
public:
    class Behavior;
    class SavedSelection;
    class AlphanumericBehavior;
    class MaskedBehavior;
    class NumericBehavior;
    class FieldsBehavior;
    class DateBehavior;
    class TimeBehavior;
    class DateTimeBehavior;

    virtual ~CValixEdit() = default;

    // The window the edit stands for.
    virtual wxString GetWindowText() const = 0;
    // Sets the text without any rule (the control's own handling of a text change); the
    // selection is then empty at the start.
    virtual void SetWindowTextDirect(const wxString& text) = 0;
    virtual void GetSel(int& start, int& end) const = 0;
    // Sets the selection; the end may be -1 for the end of the text.
    virtual void SetSel(int start, int end, bool noScroll = false) = 0;
    // Replaces the selection by a text and puts the caret after it.
    virtual void ReplaceSelDirect(const wxString& text) = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsWindowEnabled() const { return true; }
    virtual void SetFocusToEdit() {}
    // The warning sound.
    virtual void Beep() = 0;
    virtual wxString GetClipboardText() const { return wxString(); }
    virtual void SetClipboardText(const wxString& text) {}

    // Hooks of the family.
    // Replaces the text by the valid text when the two differ.
    virtual void Redraw();
    // The window text; a joined edit answers its behaviour's valid text.
    virtual wxString GetValidText() const;
    // Lets a derived edit veto any character before a behaviour enters it.
    virtual bool ShouldEnter(wxUniChar c) const { return true; }

    // The messages the host dispatches.
    void OnChar(wxUniChar c);
    void OnKeyDown(int key);
    void OnKillFocus();
    // The edit's paste: pasted as a plain edit does, then brought into the valid form with the
    // selection of before the paste put back.
    void OnPaste();
    // WM_PASTE as the edit routes it: to the behaviour's paste handling.
    void DispatchPaste();
    void OnCut();
    void OnClear();
    // The text-set path: every programmatic text ends in its valid form.
    void SetText(const wxString& text);

    wxString GetText() const { return GetWindowText(); }
    wxString GetTrimmedText() const;

    // The edit's own handling of a character, a key and a paste, as a plain edit does it.
    void DefaultChar(wxUniChar c);
    void DefaultKeyDown(int key);
    void DefaultPaste();

    Behavior* GetBehavior() const { return m_behavior; }

private:
    friend class Behavior;
    Behavior* m_behavior = nullptr;
};

// Keeps an edit's selection for one operation and puts it back (without scrolling) at the end.
class CValixEdit::SavedSelection {
public:
    explicit SavedSelection(CValixEdit* edit);
    SavedSelection(CValixEdit* edit, int start, int end) : m_edit(edit), m_start(start), m_end(end) {}
    ~SavedSelection();
    SavedSelection(const SavedSelection&) = delete;
    SavedSelection& operator=(const SavedSelection&) = delete;

    void Shift(int by) { MoveBy(by, by); }
    void MoveBy(int startBy, int endBy) {
        m_start += startBy;
        m_end += endBy;
    }
    void Set(int start, int end) {
        m_start = start;
        m_end = end;
    }
    void Update();
    void Disarm() { m_edit = nullptr; }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }

private:
    CValixEdit* m_edit;
    int m_start = 0;
    int m_end = 0;
};

// The rule of an edit. A behaviour joins the edit it serves at construction.
class CValixEdit::Behavior {
public:
    // What leaving the edit does with an empty text or an invalid one; the numeric, date and
    // time behaviours share these bits (fixing fills in a bound, the current date or time).
    enum LeaveFlag : unsigned int {
        InvalidBeep = 0x0001,
        EmptyBeep = 0x0002,
        InvalidFixRange = 0x0004,
        EmptyFixRange = 0x0008,
        InvalidKeepFocus = 0x0010,
        EmptyKeepFocus = 0x0020,
        InvalidShowMessage = 0x0040,
        EmptyShowMessage = 0x0080,
        LeaveChecks = 0x00FF,
    };

    explicit Behavior(CValixEdit* edit);
    virtual ~Behavior();
    Behavior(const Behavior&) = delete;
    Behavior& operator=(const Behavior&) = delete;

    virtual wxString GetValidText() const = 0;
    virtual void HandleChar(wxUniChar c) = 0;
    virtual void HandleKeyDown(int key) { m_edit->DefaultKeyDown(key); }
    virtual void HandleKillFocus() {}
    virtual void HandlePaste() { m_edit->OnPaste(); }
    virtual void Redraw() { m_edit->Redraw(); }
    virtual bool ShouldEnter(wxUniChar c) const { return m_edit->ShouldEnter(c); }
    // Whether the edit routes WM_KEYDOWN and WM_KILLFOCUS to the behaviour (the alphanumeric
    // edit does not, the masked edit only the key).
    virtual bool RoutesKeyDown() const { return true; }
    virtual bool RoutesKillFocus() const { return true; }

    // Adds and removes flag bits; true (after a redraw) when the word changed.
    virtual bool ChangeFlags(unsigned int add, unsigned int remove);
    // Sets or clears one flag bit through ChangeFlags.
    bool SetFlag(unsigned int flag, bool on) { return ChangeFlags(on ? flag : 0u, on ? 0u : flag); }
    unsigned int GetFlags() const { return m_flags; }

protected:
    // Gives one setting of the rule a new value; a change redraws the text.
    template <class T> void ChangeSetting(T& setting, const T& value) {
        if (setting == value)
            return;
        setting = value;
        Redraw();
    }
    // For behaviours that share one base with another (date and time in the date-time edit):
    // the base is made first, before the edit, and joins the edit from Attach.
    Behavior() = default;
    void Attach(CValixEdit* edit);
    void Detach();
    // Enters a typed character over the one at a position, or adds it at the end of the text;
    // false when ShouldEnter refuses it.
    bool EnterOver(int position, wxUniChar c);
    // The leaving checks of an empty or an invalid text in their order: beep, fix, message
    // (only with keep-focus), focus back on the edit.
    void RunLeaveChecks(bool empty, const std::function<void()>& fix, const std::function<void()>& message);

    // For texts whose fields keep their places (dates, times, masks).
    // A character that prints nothing: Backspace inside the text only moves the caret, the others
    // go to the edit. False for a printable character, which is left to the caller.
    bool HandleUnprintedChar(wxUniChar c, int position);
    // Where a printable character is typed: the caret (the start of the selection) in the text.
    struct TypedAt {
        int position;
        wxString text;
        int length;
    };
    // Nothing for a read-only edit, and nothing for a character that prints nothing (handled as
    // HandleUnprintedChar does); otherwise the place the printable character goes to.
    std::optional<TypedAt> PrintableTypedAt(wxUniChar c);
    // Delete works only where it moves no field: on the last character or a selection that
    // reaches the end of the text. Other keys go to the edit.
    void HandleKeyInPlace(int key);
    // Up and Down step the field at the caret (`step` gets the caret and whether the key is Up)
    // and never reach the edit; the other keys as HandleKeyInPlace. Nothing for a read-only edit.
    void HandleStepKeys(int key, const std::function<void(int position, bool up)>& step);
    // Enters a field's new text over the field's characters from `from` to `to` when the field is
    // there, else over the selection (the caller keeps the selection of before).
    void EnterField(bool present, int from, int to, const wxString& text);
    // True for a disabled edit or a valid text; otherwise shows the message (when asked) and puts
    // the focus back on the edit.
    bool AcceptOrComplain(bool valid, bool show, const std::function<void()>& message);

    CValixEdit* m_edit = nullptr;
    unsigned int m_flags = 0;
};

// Free text with a length limit and forbidden characters.
class CValixEdit::AlphanumericBehavior : public Behavior {
public:
    AlphanumericBehavior(CValixEdit* edit, int maxChars = 0, const wxString& invalidChars = wxString());

    void SetMaxChars(int maxChars);
    int GetMaxChars() const { return m_maxChars; }
    void SetInvalidChars(const wxString& invalidChars);
    const wxString& GetInvalidChars() const { return m_invalidChars; }

    wxString GetValidText() const override;
    void HandleChar(wxUniChar c) override;
    bool RoutesKeyDown() const override { return false; }
    bool RoutesKillFocus() const override { return false; }

private:
    int m_maxChars;
    wxString m_invalidChars;
};

// Text that follows a mask of symbols ('#' a digit) and literal characters.
class CValixEdit::MaskedBehavior : public Behavior {
public:
    class Symbol {
    public:
        using ValidateFunc = std::function<bool(wxUniChar)>;
        using ConvertFunc = std::function<wxUniChar(wxUniChar)>;
        Symbol(wxUniChar symbol, ValidateFunc validate = {}, ConvertFunc convert = {})
            : m_symbol(symbol), m_validate(std::move(validate)), m_convert(std::move(convert)) {}
        virtual ~Symbol() = default;
        virtual bool Validate(wxUniChar c) const { return !m_validate || m_validate(c); }
        virtual wxUniChar Convert(wxUniChar c) const { return m_convert ? m_convert(c) : c; }
        wxUniChar GetSymbol() const { return m_symbol; }
        void SetSymbol(wxUniChar symbol) { m_symbol = symbol; }

    private:
        wxUniChar m_symbol;
        ValidateFunc m_validate;
        ConvertFunc m_convert;
    };

    MaskedBehavior(CValixEdit* edit, const wxString& mask = wxString());

    void SetMask(const wxString& mask);
    const wxString& GetMask() const { return m_mask; }
    std::vector<Symbol>& GetSymbols() { return m_symbols; }
    wxString GetDigits() const;

    wxString GetValidText() const override;
    void HandleChar(wxUniChar c) override;
    void HandleKeyDown(int key) override;
    bool RoutesKillFocus() const override { return false; }

private:
    const Symbol* FindSymbol(wxUniChar maskChar) const;
    bool IsSymbolChar(wxUniChar maskChar) const { return FindSymbol(maskChar) != nullptr; }

    wxString m_mask;
    std::vector<Symbol> m_symbols;
};
