// The drawn list, tree and page as a screen reader sees them through the toolkit's accessible
// objects: their names and roles, the list's rows and cells (of a million rows, made only as
// they are asked for), the tree's nodes with their expanded state and the page's text; and that
// keys moving the selection move what the reader is told.
#include "platform/ui/wx/ScreenReaders.h"

#include "tests/support/Screenshot.h"
#include "tests/support/gui/UiInput.h"

#include <atk/atk.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

using namespace testing_support;

namespace {

constexpr long kRows = 1000000;

class MillionRows : public wxListView {
public:
    explicit MillionRows(wxWindow* parent)
        : wxListView(parent, wxID_ANY, wxDefaultPosition, wxSize(420, 200), wxLC_REPORT | wxLC_VIRTUAL) {
        AppendColumn("Asset #", wxLIST_FORMAT_LEFT, 120);
        AppendColumn("Description", wxLIST_FORMAT_LEFT, 200);
        SetItemCount(kRows);
    }
    // How many cell texts the list was asked for.
    mutable long asked = 0;

protected:
    wxString OnGetItemText(long item, long column) const override {
        ++asked;
        return column == 0 ? wxString::Format("A-%ld", item) : wxString::Format("Chair %ld", item);
    }
};

class ReaderFrame : public wxFrame {
public:
    ReaderFrame() : wxFrame(nullptr, wxID_ANY, "Readers", wxDefaultPosition, wxSize(900, 420)) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        tree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(220, 300),
                              wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
        const wxTreeItemId root = tree->AddRoot("root");
        house = tree->AppendItem(root, "House");
        kitchen = tree->AppendItem(house, "Kitchen");
        tree->AppendItem(house, "Garage");
        office = tree->AppendItem(root, "Office");
        list = new MillionRows(this);
        page = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(200, 300));
        sizer->Add(tree, 0, wxEXPAND | wxALL, 4);
        sizer->Add(list, 1, wxEXPAND | wxALL, 4);
        sizer->Add(page, 0, wxEXPAND | wxALL, 4);
        SetSizer(sizer);
        ui::ExposeTreeToReaders(*tree);
        ui::SetReaderName(*tree, "Locations");
        ui::ExposeListToReaders(*list);
        ui::SetReaderName(*list, "All Locations");
        ui::ExposeTextToReaders(*page, [this] { return ui::ReaderPage{pageName, pageText}; });
    }

    wxTreeCtrl* tree;
    wxTreeItemId house, kitchen, office;
    MillionRows* list;
    wxWindow* page;
    wxString pageName = "Chair 3";
    wxString pageText = "Chair 3\nAsset #: A-3\nLocation: House";
};

wxString NameOf(AtkObject* object) {
    const char* name = object ? atk_object_get_name(object) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}

bool HasState(AtkObject* object, AtkStateType state) {
    AtkStateSet* states = atk_object_ref_state_set(object);
    const bool has = atk_state_set_contains_state(states, state);
    g_object_unref(states);
    return has;
}

// The name of a child, and the child let go.
wxString ChildName(AtkObject* parent, int index) {
    AtkObject* child = atk_object_ref_accessible_child(parent, index);
    const wxString name = NameOf(child);
    if (child)
        g_object_unref(child);
    return name;
}

// The name of the n-th selected child.
wxString SelectedName(AtkObject* object, int n = 0) {
    AtkObject* selected = atk_selection_ref_selection(ATK_SELECTION(object), n);
    const wxString name = NameOf(selected);
    if (selected)
        g_object_unref(selected);
    return name;
}

// The object the last "active-descendant-changed" named.
struct ActiveDescendant {
    explicit ActiveDescendant(AtkObject* object) {
        g_signal_connect(object, "active-descendant-changed", G_CALLBACK(&ActiveDescendant::OnChanged), this);
        m_object = object;
    }
    ~ActiveDescendant() { g_signal_handlers_disconnect_by_data(m_object, this); }
    static void OnChanged(AtkObject*, gpointer child, gpointer self) {
        static_cast<ActiveDescendant*>(self)->name = NameOf(ATK_OBJECT(child));
    }
    wxString name;

private:
    AtkObject* m_object;
};

} // namespace

TEST(ScreenReadersInput, TheListIsATableOfRowsAndCellsWhoseFocusFollowsTheKeys) {
    ReaderFrame frame;
    ASSERT_TRUE(ShowAndActivate(frame));
    frame.list->asked = 0;
    AtkObject* table = ui::ReaderObjectOf(*frame.list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(NameOf(table), "All Locations");
    EXPECT_EQ(atk_object_get_role(table), ATK_ROLE_TABLE);
    ASSERT_TRUE(ATK_IS_TABLE(table));
    ASSERT_TRUE(ATK_IS_SELECTION(table));
    EXPECT_EQ(atk_object_get_n_accessible_children(table), kRows);
    EXPECT_EQ(atk_table_get_n_rows(ATK_TABLE(table)), kRows);
    EXPECT_EQ(atk_table_get_n_columns(ATK_TABLE(table)), 2);
    EXPECT_STREQ(atk_table_get_column_description(ATK_TABLE(table), 1), "Description");
    // The bridge must not walk a million rows for its cache.
    EXPECT_TRUE(HasState(table, ATK_STATE_MANAGES_DESCENDANTS));
    // A row far down, its cells, and their place in the table.
    AtkObject* row = atk_object_ref_accessible_child(table, 765432);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(atk_object_get_role(row), ATK_ROLE_TABLE_ROW);
    EXPECT_EQ(NameOf(row), "A-765432, Chair 765432");
    EXPECT_EQ(atk_object_get_index_in_parent(row), 765432);
    EXPECT_EQ(atk_object_get_parent(row), table);
    EXPECT_FALSE(HasState(row, ATK_STATE_SHOWING)); // scrolled away
    AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), 765432, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(atk_object_get_role(cell), ATK_ROLE_TABLE_CELL);
    EXPECT_EQ(NameOf(cell), "Chair 765432");
    EXPECT_EQ(atk_object_get_parent(cell), row);
    gint cellRow = -1, cellColumn = -1;
    ASSERT_TRUE(atk_table_cell_get_position(ATK_TABLE_CELL(cell), &cellRow, &cellColumn));
    EXPECT_EQ(std::make_pair(cellRow, cellColumn), std::make_pair(765432, 1));
    g_object_unref(cell);
    // Only what was asked for was read: no walk over the rows.
    EXPECT_LT(frame.list->asked, 100);

    // A click on the third row, then Down: the reader is told of the fourth, focused and selected.
    ActiveDescendant active(table);
    ClickAt(*frame.list, ScreenRectOfListRow(*frame.list, 2).GetPosition() + wxPoint(30, 4));
    ASSERT_TRUE(WaitUntil([&] { return frame.list->IsSelected(2); }));
    EXPECT_EQ(SelectedName(table), "A-2, Chair 2");
    PressKey(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return frame.list->IsSelected(3); }));
    EXPECT_EQ(SelectedName(table), "A-3, Chair 3");
    EXPECT_EQ(atk_selection_get_selection_count(ATK_SELECTION(table)), 1);
    EXPECT_EQ(active.name, "A-3, Chair 3");
    AtkObject* fourth = atk_object_ref_accessible_child(table, 3);
    EXPECT_TRUE(HasState(fourth, ATK_STATE_FOCUSED));
    EXPECT_TRUE(HasState(fourth, ATK_STATE_SELECTED));
    EXPECT_TRUE(HasState(fourth, ATK_STATE_SHOWING));
    AtkObject* third = atk_object_ref_accessible_child(table, 2);
    EXPECT_FALSE(HasState(third, ATK_STATE_FOCUSED));
    EXPECT_FALSE(HasState(third, ATK_STATE_SELECTED));
    g_object_unref(third);
    // End goes to the last row.
    PressKey(WXK_END);
    ASSERT_TRUE(WaitUntil([&] { return frame.list->IsSelected(kRows - 1); }));
    EXPECT_EQ(active.name, "A-999999, Chair 999999");
    EXPECT_EQ(SelectedName(table), "A-999999, Chair 999999");
    SaveScreenshot(frame, "screen-readers-list.png");

    // A reader selects a row: the list shows it selected.
    ASSERT_TRUE(atk_selection_add_selection(ATK_SELECTION(table), 10));
    EXPECT_TRUE(frame.list->IsSelected(10));
    EXPECT_TRUE(atk_table_is_row_selected(ATK_TABLE(table), 10));

    // The rows read again: the objects a reader held are gone, the new ones answer.
    ui::ReaderRowsChanged(*frame.list);
    EXPECT_TRUE(HasState(row, ATK_STATE_DEFUNCT));
    EXPECT_TRUE(HasState(fourth, ATK_STATE_DEFUNCT));
    EXPECT_EQ(ChildName(table, 3), "A-3, Chair 3");
    g_object_unref(fourth);
    g_object_unref(row);
    frame.Hide();
}

TEST(ScreenReadersInput, TheTreeShowsItsNodesWithTheirExpandedStateAndFollowsTheKeys) {
    ReaderFrame frame;
    ASSERT_TRUE(ShowAndActivate(frame));
    AtkObject* tree = ui::ReaderObjectOf(*frame.tree);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(NameOf(tree), "Locations");
    EXPECT_EQ(atk_object_get_role(tree), ATK_ROLE_TREE);
    // The hidden root is not a node: the top nodes are the tree's children.
    ASSERT_EQ(atk_object_get_n_accessible_children(tree), 2);
    AtkObject* house = atk_object_ref_accessible_child(tree, 0);
    EXPECT_EQ(NameOf(house), "House");
    EXPECT_EQ(atk_object_get_role(house), ATK_ROLE_TREE_ITEM);
    EXPECT_EQ(atk_object_get_parent(house), tree);
    EXPECT_EQ(ChildName(tree, 1), "Office");
    EXPECT_TRUE(HasState(house, ATK_STATE_EXPANDABLE));
    EXPECT_TRUE(HasState(house, ATK_STATE_COLLAPSED));
    EXPECT_EQ(atk_object_get_n_accessible_children(house), 0);

    // A click on House, then Right opens it: the reader sees it expanded with its rooms.
    ActiveDescendant active(tree);
    ClickAt(*frame.tree, ScreenRectOfTreeItem(*frame.tree, frame.house).GetPosition() + wxPoint(20, 4));
    ASSERT_TRUE(WaitUntil([&] { return frame.tree->IsSelected(frame.house); }));
    EXPECT_EQ(SelectedName(tree), "House");
    EXPECT_TRUE(HasState(house, ATK_STATE_FOCUSED));
    PressKey(WXK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return frame.tree->IsExpanded(frame.house); }));
    EXPECT_TRUE(HasState(house, ATK_STATE_EXPANDED));
    EXPECT_FALSE(HasState(house, ATK_STATE_COLLAPSED));
    ASSERT_EQ(atk_object_get_n_accessible_children(house), 2);
    AtkObject* kitchen = atk_object_ref_accessible_child(house, 0);
    EXPECT_EQ(NameOf(kitchen), "Kitchen");
    EXPECT_EQ(atk_object_get_parent(kitchen), house);
    EXPECT_EQ(ChildName(house, 1), "Garage");
    EXPECT_FALSE(HasState(kitchen, ATK_STATE_EXPANDABLE));
    // Down moves to the kitchen: it is selected and focused, House no longer.
    PressKey(WXK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return frame.tree->IsSelected(frame.kitchen); }));
    EXPECT_EQ(active.name, "Kitchen");
    EXPECT_EQ(SelectedName(tree), "Kitchen");
    EXPECT_TRUE(HasState(kitchen, ATK_STATE_FOCUSED));
    EXPECT_FALSE(HasState(house, ATK_STATE_FOCUSED));
    EXPECT_FALSE(HasState(house, ATK_STATE_SELECTED));
    SaveScreenshot(frame, "screen-readers-tree.png");
    // Left twice: up to House, then closed.
    PressKey(WXK_LEFT);
    ASSERT_TRUE(WaitUntil([&] { return frame.tree->IsSelected(frame.house); }));
    PressKey(WXK_LEFT);
    ASSERT_TRUE(WaitUntil([&] { return !frame.tree->IsExpanded(frame.house); }));
    EXPECT_TRUE(HasState(house, ATK_STATE_COLLAPSED));
    EXPECT_EQ(atk_object_get_n_accessible_children(house), 0);
    // A deleted node is gone for the reader too.
    frame.tree->Delete(frame.kitchen);
    EXPECT_TRUE(HasState(kitchen, ATK_STATE_DEFUNCT));
    g_object_unref(kitchen);
    g_object_unref(house);
    frame.Hide();
}

TEST(ScreenReadersInput, ThePageIsAReadOnlyTextReadByLinesAndWords) {
    ReaderFrame frame;
    ASSERT_TRUE(ShowAndActivate(frame));
    AtkObject* page = ui::ReaderObjectOf(*frame.page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(NameOf(page), "Chair 3");
    EXPECT_EQ(atk_object_get_role(page), ATK_ROLE_TEXT);
    EXPECT_TRUE(HasState(page, ATK_STATE_READ_ONLY));
    ASSERT_TRUE(ATK_IS_TEXT(page));
    AtkText* text = ATK_TEXT(page);
    const wxString whole = frame.pageText;
    EXPECT_EQ(atk_text_get_character_count(text), static_cast<int>(whole.length()));
    auto owned = [](gchar* chars) {
        const wxString result = wxString::FromUTF8(chars ? chars : "");
        g_free(chars);
        return result;
    };
    EXPECT_EQ(owned(atk_text_get_text(text, 0, -1)), whole);
    const struct {
        int offset;
        AtkTextGranularity granularity;
        const char* unit;
    } cases[] = {{0, ATK_TEXT_GRANULARITY_LINE, "Chair 3\n"},
                 {10, ATK_TEXT_GRANULARITY_LINE, "Asset #: A-3\n"},
                 {static_cast<int>(whole.length()) - 1, ATK_TEXT_GRANULARITY_LINE, "Location: House"},
                 {2, ATK_TEXT_GRANULARITY_WORD, "Chair "},
                 {20, ATK_TEXT_GRANULARITY_WORD, "A-3\n"},
                 {1, ATK_TEXT_GRANULARITY_CHAR, "h"}};
    for (const auto& c : cases) {
        gint start = -1, end = -1;
        EXPECT_EQ(owned(atk_text_get_string_at_offset(text, c.offset, c.granularity, &start, &end)), c.unit)
            << c.offset;
        EXPECT_EQ(whole.Mid(start, end - start), c.unit) << c.offset;
    }
    // Another record shown: the reader is told and reads the new page.
    int inserted = -1;
    g_signal_connect(
        page, "text-changed::insert",
        G_CALLBACK(+[](AtkObject*, gint, gint length, gpointer out) { *static_cast<int*>(out) = length; }),
        &inserted);
    frame.pageName = "Lamp";
    frame.pageText = "Lamp\nAsset #: B-1";
    ui::ReaderTextChanged(*frame.page);
    EXPECT_EQ(inserted, static_cast<int>(frame.pageText.length()));
    EXPECT_EQ(NameOf(page), "Lamp");
    EXPECT_EQ(owned(atk_text_get_text(text, 5, -1)), "Asset #: B-1");
    g_signal_handlers_disconnect_by_data(page, &inserted);
    frame.Hide();
}

TEST(ScreenReadersInput, AWindowGoneLeavesItsObjectsDefunct) {
    auto* frame = new ReaderFrame;
    ASSERT_TRUE(ShowAndActivate(*frame));
    AtkObject* table = ATK_OBJECT(g_object_ref(ui::ReaderObjectOf(*frame->list)));
    AtkObject* row = atk_object_ref_accessible_child(table, 5);
    AtkObject* tree = ATK_OBJECT(g_object_ref(ui::ReaderObjectOf(*frame->tree)));
    AtkObject* node = atk_object_ref_accessible_child(tree, 1);
    frame->Destroy();
    WaitForIdle();
    // A reader that still holds them gets no answer from a window that is gone.
    EXPECT_TRUE(HasState(row, ATK_STATE_DEFUNCT));
    EXPECT_TRUE(HasState(node, ATK_STATE_DEFUNCT));
    EXPECT_TRUE(HasState(table, ATK_STATE_DEFUNCT));
    EXPECT_EQ(atk_object_get_n_accessible_children(table), 0);
    EXPECT_EQ(NameOf(row), "");
    for (AtkObject* object : {node, tree, row, table})
        g_object_unref(object);
}
