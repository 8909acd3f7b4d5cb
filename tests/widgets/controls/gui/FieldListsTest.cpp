// The field lists: the drag list of shown columns moves an entry where it is let go and keeps
// its Move Up and Move Down buttons in step; the field pickers' drag payload and drop effects.
#include "widgets/controls/FieldLists.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

#include <wx/button.h>

using namespace controls_test;

namespace {

// Both lists of ListFrame start with these four entries in this order, so the row numbers in the
// tests refer to it: 0 is Description and 3 is Purchase Price, until a drag changes the order.
wxArrayString Columns() {
    wxArrayString a;
    for (const char* name : {"Description", "Asset Number", "Location", "Purchase Price"})
        a.Add(name);
    return a;
}

// Copies the entries from top to bottom, so that one comparison checks the whole order and a copy
// taken earlier is unaffected by later moves.
std::vector<wxString> Entries(const wxListBox* list) {
    std::vector<wxString> a;
    for (unsigned int i = 0; i < list->GetCount(); ++i)
        a.push_back(list->GetString(i));
    return a;
}

// Shows the frame at the end of its constructor, because PointOf needs lists that already have
// their laid-out size and entries that HitTest can find. The controls are children of the panel,
// so the raw pointers are good only while the frame exists.
struct ListFrame : TestFrame {
    ListFrame() : TestFrame("Field lists", wxSize(460, 260)) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        fields = new CTextList;
        fields->Create(panel, wxID_ANY, wxDefaultPosition, wxSize(160, 140), Columns());
        fields->RegisterDropTarget();
        shown = new CBrindleDragListBox;
        shown->Create(panel, wxID_ANY, wxDefaultPosition, wxSize(160, 140), Columns());
        shown->RegisterDropTarget();
        auto* buttons = new wxBoxSizer(wxVERTICAL);
        up = new wxButton(panel, wxID_ANY, "Move &Up");
        down = new wxButton(panel, wxID_ANY, "Move &Down");
        buttons->Add(up, 0, wxBOTTOM, 6);
        buttons->Add(down);
        shown->SetMoveButtons(up, down);
        row->Add(fields, 1, wxEXPAND | wxALL, 8);
        row->Add(shown, 1, wxEXPAND | wxALL, 8);
        row->Add(buttons, 0, wxALL, 8);
        sizer->Add(row, 1, wxEXPAND);
        Show();
    }
    // A point inside an entry of the list, in client coordinates.
    wxPoint PointOf(wxListBox* list, int index) {
        // Probes downwards at x = 10 until HitTest names the entry, then goes two pixels further
        // so that the point is not on the entry's upper edge. An entry that is not found gives a
        // point two pixels above the bottom of the list.
        for (int y = 1; y < list->GetClientSize().y; ++y)
            if (list->HitTest(wxPoint(10, y)) == index)
                return wxPoint(10, y + 2);
        return wxPoint(10, list->GetClientSize().y - 2);
    }
    // Sends the press and the release straight to the list's handler, with no motion between them
    // and without moving the real pointer. The start is an entry index, but the end is a client
    // point, which callers work out from the order before the move.
    void DragInShown(int from, wxPoint to) {
        wxMouseEvent downEvent(wxEVT_LEFT_DOWN);
        downEvent.SetPosition(PointOf(shown, from));
        shown->GetEventHandler()->ProcessEvent(downEvent);
        wxMouseEvent upEvent(wxEVT_LEFT_UP);
        upEvent.SetPosition(to);
        shown->GetEventHandler()->ProcessEvent(upEvent);
    }
    CTextList* fields;
    CBrindleDragListBox* shown;
    wxButton* up;
    wxButton* down;
};

} // namespace

TEST(FieldLists, DraggedColumnsMoveAndTheButtonsFollow) {
    ListFrame f;
    SaveScreenshot(*f.frame, "field-lists.png");
    // Description leaves row 0, the other three move up, and it is inserted before Purchase Price.
    // It therefore lands in row 2, not 3, and stays selected there.
    f.DragInShown(0, f.PointOf(f.shown, 3)); // onto the last entry
    EXPECT_EQ(Entries(f.shown),
              (std::vector<wxString>{"Asset Number", "Location", "Description", "Purchase Price"}));
    EXPECT_EQ(f.shown->GetSelection(), 2);
    EXPECT_TRUE(f.up->IsEnabled());
    EXPECT_FALSE(f.down->IsEnabled());

    // Purchase Price, still in row 3, goes to the top, where there is nothing above it to move
    // past.
    f.DragInShown(3, f.PointOf(f.shown, 0)); // onto the first entry
    EXPECT_EQ(f.shown->GetString(0), "Purchase Price");
    EXPECT_FALSE(f.up->IsEnabled());
    EXPECT_TRUE(f.down->IsEnabled());

    const std::vector<wxString> before = Entries(f.shown);
    // Dropped takes a screen point, unlike DragInShown, hence the conversion. The order and both
    // buttons must stay as the previous drag left them.
    f.shown->Dropped(1,
                     f.shown->ClientToScreen(wxPoint(10, f.shown->GetClientSize().y - 2))); // below the last
    EXPECT_EQ(Entries(f.shown), before);
    EXPECT_FALSE(f.up->IsEnabled());
    EXPECT_TRUE(f.down->IsEnabled());
}

TEST(FieldLists, FieldListsOfferTheirIdentityAndAnswerCopyOrMove) {
    ListFrame f;
    // The payload is the address of the list itself, written as a decimal number.
    EXPECT_EQ(
        f.fields->MakeDragPayload(),
        wxString::Format("%llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(f.fields))));
    EXPECT_NE(f.fields->GetDropTarget(), nullptr);
    struct EffectCase {
        bool text;
        bool control;
        wxDragResult effect;
    };
    // Without text the effect is none, whatever the control flag says; with text the flag turns a
    // move into a copy.
    for (const EffectCase& c : {EffectCase{false, false, wxDragNone}, EffectCase{false, true, wxDragNone},
                                EffectCase{true, false, wxDragMove}, EffectCase{true, true, wxDragCopy}})
        EXPECT_EQ(TextDropEffect(c.text, c.control), c.effect) << c.text << c.control;
}

TEST(FieldLists, TheTreesDropTargetRefusesAWindowThatIsNoDropSite) {
    ListFrame f;
    // The drop target takes ownership of the data object. Both calls suggest a move, so the answer
    // of none has to come from the target.
    CCoinDropTarget target(f.fields, new wxTextDataObject);
    EXPECT_EQ(target.OnEnter(1, 1, wxDragMove), wxDragNone);
    EXPECT_EQ(target.OnDragOver(1, 1, wxDragMove), wxDragNone);
}
