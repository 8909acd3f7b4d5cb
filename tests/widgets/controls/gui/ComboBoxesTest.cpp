// The completing combo boxes and the font-name combo box.
#include "widgets/controls/ComboBoxes.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

#include <wx/dcmemory.h>
#include <wx/stattext.h>

using namespace controls_test;

namespace {

// The order matters to the tests: Banana stands before Blueberry, so "b" completes to the former
// and it takes "bl" to reach the latter.
const wxArrayString kFruits = [] {
    wxArrayString a;
    a.Add("Apple");
    a.Add("Banana");
    a.Add("Blueberry");
    a.Add("Cherry");
    return a;
}();

// The user's edit of the text: the new text and the control's change notification.
void UserTypes(wxComboBox* combo, const wxString& text) {
    // ChangeValue sends no text event of its own, so the one built below is the single
    // notification the control gets for this edit.
    combo->ChangeValue(text);
    combo->SetInsertionPointEnd();
    wxCommandEvent changed(wxEVT_TEXT, combo->GetId());
    changed.SetEventObject(combo);
    changed.SetString(text);
    combo->GetEventHandler()->ProcessEvent(changed);
    // Lets anything the handler queued run before the caller looks at the text and the selection.
    Pump();
}

// Gives the selection as "from-to"; two equal numbers mean a bare insertion point with nothing
// selected.
wxString Selected(wxComboBox* combo) {
    long from = 0, to = 0;
    combo->GetSelection(&from, &to);
    return wxString::Format("%ld-%ld", from, to);
}

} // namespace

TEST(ComboBoxes, TypingCompletesWithTheFirstEntryThatBeginsWithIt) {
    TestFrame f("Combo boxes", wxSize(420, 220));
    auto* combo = new CAutoCompleteCbo;
    combo->Create(f.panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, kFruits);
    auto* flat = new CFlatComboBox;
    flat->Create(f.panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, kFruits);
    auto* fonts = new CFontCombo;
    fonts->Create(f.panel, wxID_ANY);
    f.Add(new wxStaticText(f.panel, wxID_ANY, "Completing, flat and font name:"));
    f.Add(combo);
    f.Add(flat);
    f.Add(fonts);
    f.Show();

    UserTypes(combo, "bl");
    EXPECT_EQ(combo->GetValue(), "Blueberry");
    // Two letters were typed and Blueberry has nine, so the selection runs from 2 to 9. The typed
    // "bl" also takes on the entry's capital.
    EXPECT_EQ(Selected(combo), "2-9"); // the completed tail is selected
    UserTypes(combo, "b");             // Backspace over the tail completes again
    EXPECT_EQ(combo->GetValue(), "Banana");
    UserTypes(combo, "xyz");
    EXPECT_EQ(combo->GetValue(), "xyz");
    // No entry begins with this text, so it stays as typed with the insertion point at its end.
    EXPECT_EQ(Selected(combo), "3-3");

    // The flat box goes by the last key it was told of, so the key has to be reported before the
    // text changes.
    flat->OnKeyPressed(WXK_BACK);
    UserTypes(flat, "ch");
    EXPECT_EQ(flat->GetValue(), "ch"); // Backspace turned completion off
    // An ordinary key turns completion on again for the edit that follows.
    flat->OnKeyPressed('e');
    UserTypes(flat, "che");
    EXPECT_EQ(flat->GetValue(), "Cherry");

    Pump();
    // This test does not call FillFonts, so the list has to have filled itself by now.
    EXPECT_TRUE(fonts->IsFilled());
    EXPECT_GT(fonts->GetCount(), 0u);
    fonts->SetSelection(0);
    wxFont font;
    // The return value 0 goes with a font that was filled in, at 9 points.
    EXPECT_EQ(fonts->GetSelectedFont(font), 0);
    EXPECT_EQ(font.GetPointSize(), 9);
    UserTypes(combo, "ap");
    SaveScreenshot(*f.frame, "combo-boxes.png");
}

namespace {

// The font combo's drawing of an entry, as the control's box and its list call it.
class DrawnFontCombo : public CFontCombo {
public:
    using CFontCombo::CFontCombo;
    // Makes the inherited drawing callable from the test, with no drawing flags set.
    void Draw(wxDC& dc, const wxRect& rect, int item) const { OnDrawItem(dc, rect, item, 0); }
};

} // namespace

TEST(ComboBoxes, TheFontComboDrawsItsTextInTheMiddleOfItsBox) {
    TestFrame f("Font combo", wxSize(300, 120));
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        auto* fonts = new DrawnFontCombo(style);
        fonts->Create(f.panel, wxID_ANY);
        // Filled by a direct call, since the entry is drawn below without pumping events first.
        fonts->FillFonts();
        ASSERT_GT(fonts->GetCount(), 0u);
        // A box as tall as the control's own, taller than a row of its list.
        const wxRect box(0, 0, 200, 34);
        wxBitmap bitmap(box.GetSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetTextForeground(*wxBLACK);
            fonts->Draw(dc, box, 0);
        }
        const wxImage image = bitmap.ConvertToImage();
        // Finds the first and last rows that hold ink. The text is black on white, so a red value
        // below 128 is enough to tell ink from paper, and one such pixel settles a row. Both stay
        // at -1 if nothing was drawn.
        int top = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) < 128) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        ASSERT_GE(top, 0) << "the entry's text is drawn";
        // Counts the empty rows on either side: in the box of 34 rows, ink from row 10 to row 22
        // leaves 10 above and 34 - 1 - 22 = 11 below.
        const int above = top, below = box.height - 1 - bottom;
        // The margins are measured to the ink of the letters, which need not fill the font's line
        // height evenly, so a difference of up to 6 rows passes.
        EXPECT_LE(std::abs(above - below), 6) << "above " << above << ", below " << below;
    }
}
