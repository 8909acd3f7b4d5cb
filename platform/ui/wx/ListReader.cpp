// A report list as a reader sees it: a table whose children are its rows, each row holding a cell
// per column. Row objects are made for the rows a reader asks about and the focused row; a few
// hundred at most are kept, so walking a long list does not pile them up.
#include "platform/ui/wx/ReaderObjects.h"
#include "platform/ui/wx/ScreenReaders.h"

#include <climits>
#include <map>
#include <vector>
#include <wx/listctrl.h>

namespace ui {

namespace {

using namespace readers;

// A threshold for sweeping rather than a hard limit: RowObject lets go of rows only once the map
// holds this many, and the rows on screen and the focused one stay even then.
constexpr std::size_t kMadeRowsKept = 256;

GType ListType();
// Declared ahead because RowReader::RefChild makes cells before the cell interface is set up
// further down.
GType CellType();

class RowReader;

class ListReader : public WidgetReader {
public:
    // The focused row is read from the list itself, so a reader made after the user has moved
    // about starts from the true row; it is -1 when no row has the focus.
    explicit ListReader(wxListCtrl& list)
        : WidgetReader(list), m_focusedRow(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED)) {}

    wxListCtrl* List() const { return static_cast<wxListCtrl*>(Window()); }
    AtkRole Role() const override { return ATK_ROLE_TABLE; }
    long RowCount() const { return List() ? List()->GetItemCount() : 0; }
    int ColumnCount() const { return List() ? List()->GetColumnCount() : 0; }

    // ATK counts children in int while the list counts in long, so the count is capped at INT_MAX
    // instead of wrapping to a negative number.
    int ChildCount() override { return static_cast<int>(std::min<long>(RowCount(), INT_MAX)); }
    AtkObject* RefChild(int index) override {
        AtkObject* row = RowObject(index);
        // The caller gets a reference of its own; RowObject only lends the one kept in m_rows.
        return row ? ATK_OBJECT(g_object_ref(row)) : nullptr;
    }
    void AddStates(AtkStateSet* states) override {
        // The bridge is not to walk every row of the table for its cache.
        atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
        if (!List()->HasFlag(wxLC_SINGLE_SEL))
            atk_state_set_add_state(states, ATK_STATE_MULTISELECTABLE);
    }
    // Rows hold a plain pointer to this reader, so they are dropped before the reader itself is
    // detached.
    void Detach() override {
        DropRows();
        WidgetReader::Detach();
    }

    // The object of a row, made when there is none; null past the end. Borrowed.
    AtkObject* RowObject(long row);
    // The row object when one is made; null otherwise. Borrowed.
    AtkObject* MadeRowObject(long row) const {
        auto found = m_rows.find(row);
        return found != m_rows.end() ? found->second : nullptr;
    }
    // Unlike RowObject, this hands out a new reference, which the caller must release; null for a
    // row out of range.
    AtkObject* RefCell(long row, int column);
    const char* ColumnTitle(int column);

    bool IsRowSelected(long row) const {
        return List() && List()->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
    }
    bool IsRowFocused(long row) const;
    // The n-th selected row; -1 for none.
    long NthSelectedRow(int n) const {
        // Starting at -1 makes the search begin at the first row, and each row found is the start
        // of the next step. With rows 2, 5 and 9 selected, n = 1 finds 2 and then 5, and n = 3
        // runs out and gives -1. A negative n never enters the loop and gives -1 too.
        long row = -1;
        for (int i = 0; i <= n; ++i)
            if ((row = List()->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) < 0)
                return -1;
        return row;
    }
    bool SetRowSelected(long row, bool selected) {
        if (!List() || row < 0 || row >= RowCount())
            return false;
        // The last argument is the mask: only the selected bit is touched, so the row keeps its
        // focus state.
        List()->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        return true;
    }

    // Row objects are known by index alone, and after a change the same index may stand for
    // another item. They are dropped before the signals go out, so that a reader asking in answer
    // to them gets fresh objects.
    void RowsChanged() {
        DropRows();
        g_signal_emit_by_name(Self(), "model-changed");
        g_signal_emit_by_name(Self(), "visible-data-changed");
    }
    void FocusMoved(long row);
    void SelectionChanged();
    // The list took the focus: its focused row is announced with it.
    void FocusEntered() {
        if (m_focusedRow >= 0)
            if (AtkObject* row = RowObject(m_focusedRow))
                atk_object_notify_state_change(row, ATK_STATE_FOCUSED, TRUE);
    }

private:
    // Pointers lent out by RowObject or MadeRowObject must not be used after this.
    void DropRows() {
        for (auto& [index, row] : m_rows)
            DropChild(row);
        m_rows.clear();
    }

    // Made row objects by row index. Pointers handed out from here are good only until DropRows or
    // the sweep in RowObject lets the row go.
    std::map<long, AtkObject*> m_rows;
    // Keeps the text behind the pointer that ColumnTitle returns; the pointer lasts until the same
    // column is asked for again.
    std::map<int, std::string> m_titles;
    // The row last known to be focused, -1 for none. FocusMoved compares against it, and the sweep
    // in RowObject spares it.
    long m_focusedRow;
};

// One row, tied to its index for life. It points back to its ListReader and its cells point back
// to it, all without owning, so the objects have to be taken apart from the cells upwards.
class RowReader : public ChildReader {
public:
    // The selection is noted at the start, so that TellSelection reports only changes that come
    // after the object was made.
    RowReader(ListReader& list, long row)
        : m_list(&list), m_row(row), m_wasSelected(list.IsRowSelected(row)) {}

    AtkRole Role() const override { return ATK_ROLE_TABLE_ROW; }
    // Joins the texts of the cells that are not empty: "Box", "" and "3" read as "Box, 3". The
    // separator depends on the name so far, so an empty first column leaves no leading comma.
    wxString Name() override {
        wxString name;
        for (int column = 0; column < m_list->ColumnCount(); ++column) {
            const wxString text = m_list->List()->GetItemText(m_row, column);
            if (!text.empty())
                name << (name.empty() ? "" : ", ") << text;
        }
        return name;
    }
    AtkObject* Parent() override { return m_list->Self(); }
    int IndexInParent() override { return static_cast<int>(std::min<long>(m_row, INT_MAX)); }
    int ChildCount() override { return m_list->ColumnCount(); }
    AtkObject* RefChild(int index) override;
    void AddStates(AtkStateSet* states) override {
        AddShownStates(states, !ClientRect().IsEmpty());
        atk_state_set_add_state(states, ATK_STATE_TRANSIENT);
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        if (m_list->IsRowSelected(m_row))
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
        if (m_list->IsRowFocused(m_row))
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    wxRect ClientRect() override {
        wxRect rect;
        if (!m_list->List()->GetItemRect(m_row, rect, wxLIST_RECT_BOUNDS))
            return wxRect();
        return ShownPart(rect);
    }
    wxWindow* Window() override { return m_list->List(); }
    void Detach() override {
        // The vector has null gaps for columns nobody asked about. Cells go before the row does,
        // since they reach the list through it.
        for (AtkObject* cell : m_cells)
            if (cell)
                DropChild(cell);
        m_cells.clear();
        ChildReader::Detach();
    }

    ListReader& List() const { return *m_list; }
    long Row() const { return m_row; }
    // The part of a rectangle of the row that the list shows; empty when it is scrolled away.
    wxRect ShownPart(wxRect rect) const {
        // The range takes in one row more than fit on a page, so that a last row only partly in
        // view still counts: with top row 10 and 20 rows to a page, rows 10 to 30 pass and 31
        // gives an empty rectangle. The intersection then cuts off what lies outside the client
        // area.
        const long top = m_list->List()->GetTopItem();
        if (m_row < top || m_row > top + m_list->List()->GetCountPerPage())
            return wxRect();
        return rect.Intersect(wxRect(m_list->List()->GetClientSize()));
    }
    // Tells the reader when the row's selection changed since it last did.
    void TellSelection() {
        // SelectionChanged calls this on every made row whichever row the event was about, so the
        // comparison is what keeps unchanged rows silent.
        const bool selected = m_list->IsRowSelected(m_row);
        if (selected != m_wasSelected)
            atk_object_notify_state_change(Self(), ATK_STATE_SELECTED, selected);
        m_wasSelected = selected;
    }

private:
    ListReader* m_list;
    long m_row;
    bool m_wasSelected;
    // Cell objects by column, null until RefChild is asked for them.
    std::vector<AtkObject*> m_cells;
};

class CellReader : public ChildReader {
public:
    CellReader(RowReader& row, int column) : m_row(&row), m_column(column) {}

    AtkRole Role() const override { return ATK_ROLE_TABLE_CELL; }
    wxString Name() override { return m_row->List().List()->GetItemText(m_row->Row(), m_column); }
    AtkObject* Parent() override { return m_row->Self(); }
    int IndexInParent() override { return m_column; }
    void AddStates(AtkStateSet* states) override {
        AddShownStates(states, !ClientRect().IsEmpty());
        atk_state_set_add_state(states, ATK_STATE_TRANSIENT);
        if (m_row->List().IsRowSelected(m_row->Row()))
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
    }
    wxRect ClientRect() override {
        wxRect rect;
        if (!m_row->List().List()->GetSubItemRect(m_row->Row(), m_column, rect))
            return wxRect();
        return m_row->ShownPart(rect);
    }
    wxWindow* Window() override { return m_row->List().List(); }

    AtkObject* Table() const { return m_row->List().Self(); }
    long Row() const { return m_row->Row(); }
    int Column() const { return m_column; }

private:
    RowReader* m_row;
    int m_column;
};

AtkObject* RowReader::RefChild(int index) {
    if (index >= ChildCount())
        return nullptr;
    // The vector grows only as far as the column asked for: index 3 on an empty vector makes it 4
    // long, with 0 to 2 still null.
    if (m_cells.size() <= static_cast<std::size_t>(index))
        m_cells.resize(index + 1, nullptr);
    if (!m_cells[index])
        m_cells[index] = NewChild(CellType(), new CellReader(*this, index));
    // The vector keeps its own hold on the cell for later calls; the caller gets a further
    // reference.
    return ATK_OBJECT(g_object_ref(m_cells[index]));
}

AtkObject* ListReader::RowObject(long row) {
    if (row < 0 || row >= RowCount())
        return nullptr;
    if (AtkObject* made = MadeRowObject(row))
        return made;
    // Past the bound, the rows neither shown nor focused go; a reader asks for them again.
    if (m_rows.size() >= kMadeRowsKept) {
        // Both ends count as shown, the same range as in RowReader::ShownPart.
        const long top = List()->GetTopItem();
        const long bottom = top + List()->GetCountPerPage();
        for (auto it = m_rows.begin(); it != m_rows.end();) {
            if (it->first != m_focusedRow && (it->first < top || it->first > bottom)) {
                DropChild(it->second);
                // erase gives the next valid position; stepping on from the erased one would be
                // undefined.
                it = m_rows.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Made only after the sweep, so a row that is off screen is not swept away by the very call
    // that asked for it.
    AtkObject* made = NewChild(reader_child_get_type(), new RowReader(*this, row));
    m_rows.emplace(row, made);
    return made;
}

AtkObject* ListReader::RefCell(long row, int column) {
    AtkObject* rowObject = RowObject(row);
    return rowObject ? atk_object_ref_accessible_child(rowObject, column) : nullptr;
}

const char* ListReader::ColumnTitle(int column) {
    if (column < 0 || column >= ColumnCount())
        return nullptr;
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    List()->GetColumn(column, item);
    // The text is stored in m_titles first because the caller gets a bare pointer; one into a
    // temporary string would dangle on return.
    return (m_titles[column] = item.GetText().utf8_string()).c_str();
}

// A row counts as focused only while the list's widget has the keyboard focus as well; the list
// remembers its focused row when the user is elsewhere.
bool ListReader::IsRowFocused(long row) const {
    GtkWidget* focus = FocusWidgetOf(*List());
    return row == m_focusedRow && focus && gtk_widget_has_focus(focus) &&
           List()->GetItemState(row, wxLIST_STATE_FOCUSED) != 0;
}

void ListReader::FocusMoved(long row) {
    if (row == m_focusedRow)
        return;
    // Only an object that exists already is told; making one just to say it lost the focus would
    // serve nobody.
    if (AtkObject* old = MadeRowObject(m_focusedRow))
        atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
    // Set before RowObject is called, so that a sweep there spares the new row, and IsRowFocused
    // below compares against it.
    m_focusedRow = row;
    AtkObject* focused = RowObject(row);
    if (!focused)
        return;
    // Without the keyboard focus in the list, only the active descendant is reported; FocusEntered
    // announces the row's focus when the list gets it.
    if (IsRowFocused(row))
        atk_object_notify_state_change(focused, ATK_STATE_FOCUSED, TRUE);
    g_signal_emit_by_name(Self(), "active-descendant-changed", focused);
}

void ListReader::SelectionChanged() {
    // Rows without an object are skipped: they take the current selection when they are made.
    for (auto& [index, row] : m_rows)
        if (auto* reader = dynamic_cast<RowReader*>(ChildReaderOf(row)))
            reader->TellSelection();
    g_signal_emit_by_name(Self(), "selection-changed");
}

ListReader* ListReaderOf(gpointer object) {
    return dynamic_cast<ListReader*>(WidgetReaderOf(object));
}

ListReader* MadeReaderOf(wxListCtrl& list) {
    return ListReaderOf(MadeAccessibleOf(list));
}

// ---- AtkTable ----

AtkObject* TableRefAt(AtkTable* table, gint row, gint column) {
    ListReader* reader = ListReaderOf(table);
    return reader && reader->List() ? reader->RefCell(row, column) : nullptr;
}

gint TableGetNRows(AtkTable* table) {
    ListReader* reader = ListReaderOf(table);
    return reader ? reader->ChildCount() : 0;
}

gint TableGetNColumns(AtkTable* table) {
    ListReader* reader = ListReaderOf(table);
    return reader ? reader->ColumnCount() : 0;
}

const gchar* TableGetColumnDescription(AtkTable* table, gint column) {
    ListReader* reader = ListReaderOf(table);
    return reader && reader->List() ? reader->ColumnTitle(column) : nullptr;
}

gboolean TableIsRowSelected(AtkTable* table, gint row) {
    ListReader* reader = ListReaderOf(table);
    return reader && reader->IsRowSelected(row);
}

// The list selects whole rows, so the column makes no difference.
gboolean TableIsSelected(AtkTable* table, gint row, gint) {
    return TableIsRowSelected(table, row);
}

gint TableGetSelectedRows(AtkTable* table, gint** selected) {
    *selected = nullptr;
    ListReader* reader = ListReaderOf(table);
    if (!reader || !reader->List())
        return 0;
    std::vector<gint> rows;
    // Each row found is where the next search starts; -1 begins at the top and a negative result
    // ends the loop.
    for (long row = -1;
         (row = reader->List()->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) >= 0;)
        rows.push_back(static_cast<gint>(row));
    if (rows.empty())
        return 0;
    *selected = g_new(gint, rows.size());
    // The array comes from GLib's allocator, as the caller is to free it with g_free; with nothing
    // selected it stays null and the count is 0.
    std::copy(rows.begin(), rows.end(), *selected);
    return static_cast<gint>(rows.size());
}

gboolean TableAddRowSelection(AtkTable* table, gint row) {
    ListReader* reader = ListReaderOf(table);
    return reader && reader->SetRowSelected(row, true);
}

gboolean TableRemoveRowSelection(AtkTable* table, gint row) {
    ListReader* reader = ListReaderOf(table);
    return reader && reader->SetRowSelected(row, false);
}

void TableInit(gpointer iface, gpointer) {
    auto* table = static_cast<AtkTableIface*>(iface);
    table->ref_at = TableRefAt;
    table->get_n_rows = TableGetNRows;
    table->get_n_columns = TableGetNColumns;
    table->get_column_description = TableGetColumnDescription;
    table->is_row_selected = TableIsRowSelected;
    table->is_selected = TableIsSelected;
    table->get_selected_rows = TableGetSelectedRows;
    table->add_row_selection = TableAddRowSelection;
    table->remove_row_selection = TableRemoveRowSelection;
}

// ---- AtkSelection: the selected rows ----

gboolean SelectionAdd(AtkSelection* selection, gint row) {
    ListReader* reader = ListReaderOf(selection);
    return reader && reader->SetRowSelected(row, true);
}

gboolean SelectionClear(AtkSelection* selection) {
    ListReader* reader = ListReaderOf(selection);
    if (!reader || !reader->List())
        return false;
    // Item -1 stands for all items: state 0 under the selected mask clears the selection and
    // leaves the focus alone.
    reader->List()->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    return true;
}

AtkObject* SelectionRef(AtkSelection* selection, gint n) {
    ListReader* reader = ListReaderOf(selection);
    const long row = reader && reader->List() ? reader->NthSelectedRow(n) : -1;
    AtkObject* rowObject = row >= 0 ? reader->RowObject(row) : nullptr;
    return rowObject ? ATK_OBJECT(g_object_ref(rowObject)) : nullptr;
}

gint SelectionCount(AtkSelection* selection) {
    ListReader* reader = ListReaderOf(selection);
    return reader && reader->List() ? reader->List()->GetSelectedItemCount() : 0;
}

gboolean SelectionIsChildSelected(AtkSelection* selection, gint row) {
    ListReader* reader = ListReaderOf(selection);
    return reader && reader->IsRowSelected(row);
}

gboolean SelectionRemove(AtkSelection* selection, gint n) {
    ListReader* reader = ListReaderOf(selection);
    // With rows 2, 5 and 9 selected, n = 1 takes row 5 out of the selection, and 9 then becomes
    // number 1.
    const long row = reader && reader->List() ? reader->NthSelectedRow(n) : -1;
    return row >= 0 && reader->SetRowSelected(row, false);
}

gboolean SelectionSelectAll(AtkSelection* selection) {
    ListReader* reader = ListReaderOf(selection);
    // A single-selection list cannot have all its rows selected, so the request is refused.
    if (!reader || !reader->List() || reader->List()->HasFlag(wxLC_SINGLE_SEL))
        return false;
    reader->List()->SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    return true;
}

void SelectionInit(gpointer iface, gpointer) {
    auto* selection = static_cast<AtkSelectionIface*>(iface);
    selection->add_selection = SelectionAdd;
    selection->clear_selection = SelectionClear;
    selection->ref_selection = SelectionRef;
    selection->get_selection_count = SelectionCount;
    selection->is_child_selected = SelectionIsChildSelected;
    selection->remove_selection = SelectionRemove;
    selection->select_all_selection = SelectionSelectAll;
}

// ---- AtkTableCell ----

CellReader* CellReaderOf(gpointer object) {
    return dynamic_cast<CellReader*>(ChildReaderOf(object));
}

gboolean CellGetPosition(AtkTableCell* cell, gint* row, gint* column) {
    CellReader* reader = CellReaderOf(cell);
    if (!reader)
        return false;
    *row = static_cast<gint>(reader->Row());
    *column = reader->Column();
    return true;
}

// A report list has no merged cells, so both spans are 1.
gint CellGetSpan(AtkTableCell*) {
    return 1;
}

gboolean CellGetRowColumnSpan(AtkTableCell* cell, gint* row, gint* column, gint* rowSpan, gint* columnSpan) {
    *rowSpan = *columnSpan = 1;
    return CellGetPosition(cell, row, column);
}

AtkObject* CellGetTable(AtkTableCell* cell) {
    CellReader* reader = CellReaderOf(cell);
    return reader ? ATK_OBJECT(g_object_ref(reader->Table())) : nullptr;
}

void CellInit(gpointer iface, gpointer) {
    auto* cell = static_cast<AtkTableCellIface*>(iface);
    cell->get_position = CellGetPosition;
    cell->get_row_span = CellGetSpan;
    cell->get_column_span = CellGetSpan;
    cell->get_row_column_span = CellGetRowColumnSpan;
    cell->get_table = CellGetTable;
}

GType ListType() {
    // A type name can be registered with GLib only once in a process; the static runs the
    // registration on the first call and later calls reuse the result.
    static const GType type =
        RegisterReaderSubtype(reader_widget_accessible_get_type(), "StowlyReaderList",
                              {{ATK_TYPE_TABLE, TableInit}, {ATK_TYPE_SELECTION, SelectionInit}});
    return type;
}

GType CellType() {
    static const GType type = RegisterReaderSubtype(reader_child_get_type(), "StowlyReaderTableCell",
                                                    {{ATK_TYPE_TABLE_CELL, CellInit}});
    return type;
}

// The list took the focus: its focused row is announced with it.
extern "C" gboolean OnListFocusIn(GtkWidget*, GdkEvent*, gpointer list) {
    // The pointer was connected as a wxListCtrl* in ExposeListToReaders and must be cast back to
    // that same type.
    if (ListReader* reader = MadeReaderOf(*static_cast<wxListCtrl*>(list)))
        reader->FocusEntered();
    // FALSE lets the toolkit go on with its own handling of the focus.
    return FALSE;
}

} // namespace

void ExposeListToReaders(wxListCtrl& list) {
    ExposeWindow(list, [&list](GtkWidget* widget) {
        return NewWidgetAccessible(ListType(), widget, new ListReader(list));
    });
    PassToReader<ListReader>(list, wxEVT_LIST_ITEM_FOCUSED, [](ListReader& reader, wxListEvent& event) {
        reader.FocusMoved(event.GetIndex());
    });
    // Selecting and deselecting share one handler, since each row works out for itself whether its
    // state changed.
    for (const auto type : {wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_DESELECTED})
        PassToReader<ListReader>(list, type,
                                 [](ListReader& reader, wxListEvent&) { reader.SelectionChanged(); });
    if (GtkWidget* widget = FocusWidgetOf(list))
        g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnListFocusIn), &list);
}

// To be called once the list holds its new rows, because readers may ask for them again as soon as
// the signals arrive. Nothing happens when the list has no reader.
void ReaderRowsChanged(wxListCtrl& list) {
    if (ListReader* reader = MadeReaderOf(list))
        reader->RowsChanged();
}

} // namespace ui
