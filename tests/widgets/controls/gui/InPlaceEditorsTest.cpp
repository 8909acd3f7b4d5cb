// The in-place cell editors over a report list: what they report to the list's parent when
// they end, cancelling, the combo without a selection, growing with the text and moving on to
// the cell the list names.
#include "widgets/controls/InPlaceEditors.h"
#include "tests/widgets/controls/gui/GuiTestHelpers.h"

#include <wx/listctrl.h>

using namespace controls_test;

namespace {

// Holds copies of what an end event carried, because the event itself is gone once its handler
// returns.
struct EndOfEdit {
    long row;
    int column;
    wxString text;
    bool cancelled;
};

// Listens on the panel, the list's parent, since that is where the editors send their end events.
// Each report is appended to ends, so its size shows how many edits have reported so far.
struct CellsFrame : TestFrame {
    CellsFrame() : TestFrame("Cell editors", wxSize(360, 180)) {
        list = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(340, 140), wxLC_REPORT);
        list->InsertColumn(0, "Room", wxLIST_FORMAT_LEFT, 120);
        list->InsertColumn(1, "Condition", wxLIST_FORMAT_LEFT, 120);
        for (const char* room : {"Kitchen", "Study", "Garage"})
            list->SetItem(list->InsertItem(list->GetItemCount(), room), 1, "Good");
        Add(list, 1);
        panel->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& e) {
            ends.push_back({e.GetIndex(), e.GetColumn(), e.GetLabel(), e.IsEditCancelled()});
        });
    }
    // The rectangle is in the list's client coordinates, which suits the editors as they are
    // because they are created as children of the list.
    wxRect Cell(long row, int column) {
        wxRect rect;
        list->GetSubItemRect(row, column, rect);
        return rect;
    }
    // Starts with the cell's present text, against which IsChanged compares. The caller gets a
    // plain pointer and should not use it once the edit has ended.
    CInPlaceEdit* EditCell(long row, int column) {
        auto* edit = new CInPlaceEdit(static_cast<int>(row), column, list->GetItemText(row, column));
        edit->Create(list, wxID_ANY, Cell(row, column));
        return edit;
    }
    wxListCtrl* list;
    std::vector<EndOfEdit> ends;
};

} // namespace

TEST(InPlaceEdit, ReportsTheTextOrTheCancel) {
    CellsFrame f;
    f.Show();
    CInPlaceEdit* edit = f.EditCell(1, 0);
    EXPECT_FALSE(edit->IsChanged());
    edit->SetValue("Study and library");
    EXPECT_TRUE(edit->IsChanged());
    SaveScreenshot(*f.frame, "in-place-edit.png");
    EXPECT_TRUE(edit->HandleKey(WXK_RETURN));
    ASSERT_EQ(f.ends.size(), 1u);
    EXPECT_EQ(f.ends[0].row, 1);
    EXPECT_EQ(f.ends[0].column, 0);
    EXPECT_EQ(f.ends[0].text, "Study and library");
    EXPECT_FALSE(f.ends[0].cancelled);
    Pump();

    // Row 2, column 1 holds Good. Escape still sends a report, but flagged as cancelled and
    // without the typed Poor.
    edit = f.EditCell(2, 1);
    edit->SetValue("Poor");
    edit->HandleKey(WXK_ESCAPE);
    ASSERT_EQ(f.ends.size(), 2u);
    EXPECT_TRUE(f.ends[1].cancelled);
    EXPECT_EQ(f.ends[1].text, ""); // the list keeps its old value
    Pump();
}

TEST(InPlaceEdit, GrowsUpToTheListAndMovesWhereTheListSays) {
    CellsFrame f;
    f.Show();
    CInPlaceEdit* next = nullptr;
    // The editor asks the list where to go by sending this event. The handler opens the editor for
    // the next cell and hands it back as the answer; moves other than Down are left unanswered.
    f.list->Bind(EVT_INPLACE_NAVIGATE, [&](CInPlaceNavigateEvent& e) {
        if (e.GetMove() == CInPlaceNavigateEvent::Down) {
            next = f.EditCell(1, 0);
            e.SetAnswer(next);
        }
    });
    CInPlaceEdit* edit = f.EditCell(0, 0);
    const int narrow = edit->GetSize().x;
    // Eighty wide letters need far more room than the 120 pixel column, so the editor has to grow,
    // yet its right edge must stop at the list's client width.
    edit->SetValue(wxString('W', 80));
    EXPECT_GT(edit->GetSize().x, narrow);
    EXPECT_LE(edit->GetRect().GetRight(), f.list->GetClientSize().x);

    edit->HandleKey(WXK_DOWN);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(f.ends.size(), 1u); // the first cell ended as the second began
    EXPECT_EQ(next->GetRow(), 1);
    // The count goes from 1 to 2, so the first editor reported once and not again when the second
    // ended.
    next->EndEdit();
    EXPECT_EQ(f.ends.size(), 2u);
    Pump();
}

TEST(ComboInListView, ReportsOnlyASelectedEntry) {
    CellsFrame f;
    f.Show();
    const wxArrayString entries = [] {
        wxArrayString a;
        a.Add("Good");
        a.Add("Fair");
        a.Add("Poor");
        return a;
    }();
    // Ending without a selection sends nothing, so ends is still empty and the next combo's report
    // is the first one.
    auto* combo = new CComboInListView(0, 1, entries);
    combo->Create(f.list, wxID_ANY, f.Cell(0, 1));
    EXPECT_EQ(combo->GetCount(), 3u);
    combo->EndEdit(); // nothing selected: no report
    EXPECT_TRUE(f.ends.empty());
    Pump();

    combo = new CComboInListView(2, 1, entries);
    combo->Create(f.list, wxID_ANY, f.Cell(2, 1));
    // Entry 1 is Fair, the text expected in the report for row 2.
    combo->SetSelection(1);
    SaveScreenshot(*f.frame, "in-place-combo.png");
    combo->HandleCloseUp(); // closing the drop-down ends the edit at once
    ASSERT_EQ(f.ends.size(), 1u);
    EXPECT_EQ(f.ends[0].text, "Fair");
    EXPECT_EQ(f.ends[0].row, 2);
    Pump();

    combo = new CComboInListView(1, 1, entries);
    combo->Create(f.list, wxID_ANY, f.Cell(1, 1));
    combo->SetSelection(2);
    // Poor is selected here, yet Escape reports a cancel, so a selection does not turn it into a
    // normal end.
    combo->HandleKey(WXK_ESCAPE);
    ASSERT_EQ(f.ends.size(), 2u);
    EXPECT_TRUE(f.ends[1].cancelled);
    Pump();
}
