// The alphanumeric and masked edit rules and the shared text-set, paste, cut and clear paths.
// A state is written with "|" for the caret and "[...]" around a selection.
#include "widgets/controls/model/ValixEdit.h"
#include "widgets/controls/model/ValixTextBuffer.h"

#include <gtest/gtest.h>

namespace {

struct AlphanumericEdit : CValixTextBuffer, CValixEdit::AlphanumericBehavior {
    AlphanumericEdit() : CValixEdit::AlphanumericBehavior(this, 5, "<>") {}
};

struct MaskedEdit : CValixTextBuffer, CValixEdit::MaskedBehavior {
    MaskedEdit() : CValixEdit::MaskedBehavior(this, "##-##") {}
};

// "\b" is Backspace, "\x7f" stands for the Delete key.
struct TypingCase {
    const char* before;
    const char* keys;
    const char* after;
};

template <class Edit> void ExpectTyping(std::initializer_list<TypingCase> cases) {
    for (const TypingCase& c : cases) {
        Edit edit;
        edit.Load(c.before);
        for (wxUniChar key : wxString(c.keys)) {
            if (key == 0x7f)
                edit.OnKeyDown(VK_DELETE);
            else
                edit.OnChar(key);
        }
        EXPECT_EQ(edit.Show(), c.after) << c.before << " + " << c.keys;
    }
}

TEST(AlphanumericEdit, LimitOverwritesAndForbiddenCharactersBeep) {
    ExpectTyping<AlphanumericEdit>({
        {"ab|cde", "X", "abX|de"}, // a full edit overwrites at the caret
        {"abcde|", "X", "abcde|"}, // at the end nothing is entered
        {"abcde|", "\b", "abcd|"}, // Backspace still works
        {"ab|", "c<d", "abcd|"},
    });
    AlphanumericEdit edit;
    edit.Type("a<");
    EXPECT_EQ(edit.m_beeps, 1);
    edit.SetText("a<b>cdefgh"); // the text-set path cuts first, then removes
    EXPECT_EQ(edit.GetWindowText(), "abc");
}

TEST(AlphanumericEdit, PastedForbiddenCharactersAreRemovedAndTheSelectionKept) {
    AlphanumericEdit edit;
    edit.SetText("ab");
    edit.SetSel(1, 1);
    edit.m_clipboard = "<x>";
    edit.OnPaste();
    EXPECT_EQ(edit.GetWindowText(), "axb");
    EXPECT_EQ(edit.Show(), "a|xb");
}

TEST(AlphanumericEdit, ReadOnlyIgnoresTypingButFormatsSetText) {
    AlphanumericEdit edit;
    edit.m_readOnly = true;
    edit.Type("abc");
    EXPECT_EQ(edit.GetWindowText(), "");
    edit.SetText("x<y");
    EXPECT_EQ(edit.GetWindowText(), "xy");
}

TEST(MaskedEdit, LiteralsAreFilledInAndKeptInPlace) {
    ExpectTyping<MaskedEdit>({
        {"|", "1234", "12-34|"},
        {"12|", "5", "12-5|"}, // on the literal: '-' is entered, then the 5
        {"12|", "-5", "12-5|"},
        {"|", "a1", "1|"},          // a letter fits no symbol
        {"12-34|", "9", "12-34|"},  // beyond the mask
        {"12-|34", "\b", "12|-34"}, // Backspace inside only moves the caret
        {"12-34|", "\b", "12-3|"},
        {"1|2-34", "\x7f", "1|2-34"}, // Delete in the middle is ignored
        {"12-3|4", "\x7f", "12-3|"},  // before the last character it deletes
        {"1|2-34", "7", "17|-34"},
    });
    MaskedEdit edit;
    edit.SetText("12x34");
    EXPECT_EQ(edit.GetWindowText(), "12"); // the walk stops at the first misfit
    edit.SetText("98-76");
    EXPECT_EQ(edit.GetDigits(), "9876");
}

TEST(MaskedEdit, ExtraSymbolsConvert) {
    MaskedEdit edit;
    edit.GetSymbols().emplace_back(
        'A', [](wxUniChar c) { return wxIsalpha(c); }, [](wxUniChar c) { return wxUniChar(wxToupper(c)); });
    edit.SetMask("AA-##");
    edit.Type("ab12");
    EXPECT_EQ(edit.GetWindowText(), "AB-12");
}

TEST(ValixEdit, ClearRunsTheDeleteRules) {
    MaskedEdit edit;
    edit.SetText("12-34");
    edit.SetSel(1, 2);
    edit.OnClear(); // Delete in the middle is ignored by the mask
    EXPECT_EQ(edit.GetWindowText(), "12-34");
    edit.SetSel(3, 5);
    edit.OnClear();
    EXPECT_EQ(edit.GetWindowText(), "12-");
}

} // namespace
