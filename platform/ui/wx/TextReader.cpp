// A window as a read-only text a reader can read by character, word and line. The text is asked
// of the window's owner when a reader first wants it after a change, not at every change.
#include "platform/ui/wx/ReaderObjects.h"
#include "platform/ui/wx/ScreenReaders.h"

#include <optional>
#include <wx/window.h>

namespace ui {

namespace {

using namespace readers;

// Answers a reader's text questions from one cached page of name and text. The functions set by
// TextInit find the TextReader behind an accessible, UnitAround turns an offset into bounds, and
// Copy cuts out the UTF-8. The page is fetched on the first question and kept until Changed drops
// it, so successive offsets refer to the same text. Offsets count characters of the wxString, not
// bytes of the UTF-8 handed out. ExposeTextToReaders installs the maker of the accessible, and
// ReaderTextChanged does nothing until one has been made.
class TextReader : public WidgetReader {
public:
    TextReader(wxWindow& window, std::function<ReaderPage()> page)
        : WidgetReader(window), m_source(std::move(page)) {}

    AtkRole Role() const override { return ATK_ROLE_TEXT; }
    void AddStates(AtkStateSet* states) override {
        atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
        atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
    }

    const ReaderPage& Page() {
        // Once the window has gone the source is not called: a page already cached stays,
        // otherwise an empty one is stored. The returned reference holds until Changed resets the
        // page.
        if (!m_page)
            m_page = Window() ? m_source() : ReaderPage();
        return *m_page;
    }
    const wxString& Text() { return Page().text; }
    int Length() { return static_cast<int>(Text().length()); }

    void Changed() {
        // The old length has to be taken before the reset. -1 means no page was fetched since the
        // last change, so there is no text to report as deleted.
        const int oldLength = m_page ? static_cast<int>(m_page->text.length()) : -1;
        m_page.reset();
        if (oldLength > 0)
            g_signal_emit_by_name(Self(), "text-changed::delete", 0, oldLength);
        // Length() fetches the new page here, so it is cached before the signals below are sent.
        // Going from 5 characters to 8 sends a delete of 0, 5 and then an insert of 0, 8; an empty
        // text sends no insert.
        if (const int length = Length(); length > 0)
            g_signal_emit_by_name(Self(), "text-changed::insert", 0, length);
        g_object_notify(G_OBJECT(Self()), "accessible-name");
        g_signal_emit_by_name(Self(), "visible-data-changed");
    }

    // The UTF-8 of a part of the text, as a new string.
    gchar* Copy(int start, int end) {
        const int length = Length();
        // The start is clamped first because it is the lower limit for the end. A negative end
        // means the end of the text, and an end before the start gives an empty string: in 10
        // characters, (5, 2) becomes (5, 5).
        start = std::clamp(start, 0, length);
        end = end < 0 ? length : std::clamp(end, start, length);
        return g_strdup(Text().Mid(start, end - start).utf8_str());
    }

    // Keeps the UTF-8 of the name alive after TextGetName returns, since its caller gets a
    // borrowed pointer. The next request for the name overwrites it.
    std::string& NameBuffer() { return m_name; }

private:
    std::function<ReaderPage()> m_source;
    std::optional<ReaderPage> m_page;
    std::string m_name;
};

// Null when the object has no reader of this class, so the callers test the result before using
// it.
TextReader* TextReaderOf(gpointer object) {
    return dynamic_cast<TextReader*>(WidgetReaderOf(object));
}

bool IsWordCharacter(wxUniChar c) {
    return wxIsalnum(c) || c == '\'' || c == '-';
}

// The bounds of the unit of text around an offset: its start and its end (past its trailing
// separators, as the toolkit's own texts do, so that moving unit by unit reaches every one).
std::pair<int, int> UnitAround(const wxString& text, int offset, AtkTextGranularity granularity) {
    const int length = static_cast<int>(text.length());
    offset = std::clamp(offset, 0, length);
    if (granularity == ATK_TEXT_GRANULARITY_CHAR)
        return {offset, std::min(offset + 1, length)};
    if (granularity == ATK_TEXT_GRANULARITY_WORD) {
        // Steps back to the nearest word beginning, or to 0. In "one two", offset 5 gives (4, 7),
        // and offset 3, the space, belongs to the word before it and gives (0, 4).
        int start = offset;
        while (start > 0 && !(IsWordCharacter(text[start]) && !IsWordCharacter(text[start - 1])))
            --start;
        int end = start;
        while (end < length && IsWordCharacter(text[end]))
            ++end;
        // Taking in the separators makes each unit end where the next begins, which stepping to
        // the next or previous unit relies on.
        while (end < length && !IsWordCharacter(text[end]))
            ++end;
        return {start, end};
    }
    // Lines, sentences and paragraphs: a page's lines are its paragraphs.
    int start = offset;
    while (start > 0 && text[start - 1] != '\n')
        --start;
    int end = offset;
    while (end < length && text[end] != '\n')
        ++end;
    // The line break belongs to the line it ends; the last line may have none, hence the limit.
    return {start, std::min(end + 1, length)};
}

AtkTextGranularity GranularityOf(AtkTextBoundary boundary) {
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
        return ATK_TEXT_GRANULARITY_CHAR;
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
        return ATK_TEXT_GRANULARITY_WORD;
    default:
        return ATK_TEXT_GRANULARITY_LINE;
    }
}

gchar* TextGetText(AtkText* text, gint start, gint end) {
    TextReader* reader = TextReaderOf(text);
    return reader ? reader->Copy(start, end) : nullptr;
}

gint TextGetCharacterCount(AtkText* text) {
    TextReader* reader = TextReaderOf(text);
    return reader ? reader->Length() : 0;
}

gunichar TextGetCharacterAtOffset(AtkText* text, gint offset) {
    TextReader* reader = TextReaderOf(text);
    if (!reader || offset < 0 || offset >= reader->Length())
        return 0;
    return static_cast<gunichar>(reader->Text()[offset].GetValue());
}

gchar* TextGetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                             gint* end) {
    TextReader* reader = TextReaderOf(text);
    if (!reader) {
        *start = *end = -1;
        return nullptr;
    }
    // The bounds are stored before the copy, which reads them back, so the string and the reported
    // offsets agree.
    std::tie(*start, *end) = UnitAround(reader->Text(), offset, granularity);
    return reader->Copy(*start, *end);
}

gchar* TextGetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    return TextGetStringAtOffset(text, offset, GranularityOf(boundary), start, end);
}

gchar* TextGetTextAfterOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    TextReader* reader = TextReaderOf(text);
    if (!reader) {
        *start = *end = -1;
        return nullptr;
    }
    // The end of the unit around the offset is the first offset of the next one: in "one two",
    // word offset 1 gives 4, and the unit there is (4, 7).
    const int after = UnitAround(reader->Text(), offset, GranularityOf(boundary)).second;
    return TextGetStringAtOffset(text, after, GranularityOf(boundary), start, end);
}

gchar* TextGetTextBeforeOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    TextReader* reader = TextReaderOf(text);
    if (!reader) {
        *start = *end = -1;
        return nullptr;
    }
    const int before = UnitAround(reader->Text(), offset, GranularityOf(boundary)).first;
    if (before == 0) {
        *start = *end = 0;
        return g_strdup("");
    }
    // One character before this unit's start lies in the previous unit: in "one two", word offset
    // 5 starts at 4, and offset 3 gives "one " as (0, 4). A start of 0 was answered above with an
    // empty string.
    return TextGetStringAtOffset(text, before - 1, GranularityOf(boundary), start, end);
}

// A read-only page has no caret of its own: a reader starts at the top.
gint TextGetCaretOffset(AtkText*) {
    return 0;
}

void TextInit(gpointer iface, gpointer) {
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = TextGetText;
    text->get_character_count = TextGetCharacterCount;
    text->get_character_at_offset = TextGetCharacterAtOffset;
    text->get_string_at_offset = TextGetStringAtOffset;
    text->get_text_at_offset = TextGetTextAtOffset;
    text->get_text_after_offset = TextGetTextAfterOffset;
    text->get_text_before_offset = TextGetTextBeforeOffset;
    text->get_caret_offset = TextGetCaretOffset;
}

// Set by TextClassInit, before an object of the type can exist; TextGetName falls back on its
// get_name.
gpointer textParentClass = nullptr;

// The page's own name (its title), else the name given to the window.
const gchar* TextGetName(AtkObject* object) {
    TextReader* reader = TextReaderOf(object);
    if (!reader || reader->Page().name.empty())
        return ATK_OBJECT_CLASS(textParentClass)->get_name(object);
    reader->NameBuffer() = reader->Page().name.utf8_string();
    return reader->NameBuffer().c_str();
}

void TextClassInit(gpointer klass, gpointer) {
    textParentClass = g_type_class_peek_parent(klass);
    ATK_OBJECT_CLASS(klass)->get_name = TextGetName;
}

GType TextType() {
    // A GObject type name can be registered only once in a process, so the type is kept in a
    // static.
    static const GType type = RegisterReaderSubtype(reader_widget_accessible_get_type(), "StowlyReaderText",
                                                    {{ATK_TYPE_TEXT, TextInit}}, TextClassInit);
    return type;
}

} // namespace

void ExposeTextToReaders(wxWindow& window, std::function<ReaderPage()> page) {
    // The maker keeps its own copy of the page function and copies it into each reader it makes.
    // NewWidgetAccessible takes over the reader.
    ExposeWindow(window, [&window, page = std::move(page)](GtkWidget* widget) {
        return NewWidgetAccessible(TextType(), widget, new TextReader(window, page));
    });
}

void ReaderTextChanged(wxWindow& window) {
    if (TextReader* reader = TextReaderOf(MadeAccessibleOf(window)))
        reader->Changed();
}

} // namespace ui
