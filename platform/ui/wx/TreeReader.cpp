// A tree as a reader sees it: its top nodes are its children, and an expanded node's children are
// its child nodes. A node object is made when a reader asks for it (or when it is focused) and
// lives until its item is deleted or the tree goes.
#include "platform/ui/wx/ReaderObjects.h"
#include "platform/ui/wx/ScreenReaders.h"

#include <map>
#include <wx/treectrl.h>

namespace ui {

namespace {

using namespace readers;

// Presents a tree control as accessible objects. TreeReader answers for the control and keeps a
// map from item to node object; a NodeReader answers for one item by passing its questions back to
// the TreeReader or the control. Nodes enter the map through NodeObject and leave through
// ItemGoing or Detach. In the child functions an invalid item stands for the tree itself. The
// events bound in ExposeTreeToReaders turn changes of selection, expansion and focus into
// accessibility signals.
GType TreeType();

class TreeReader : public WidgetReader {
public:
    explicit TreeReader(wxTreeCtrl& tree) : WidgetReader(tree) {}

    // Null once the window has gone. The Selection functions test for this, while the other
    // members here use the result directly and need the window to exist.
    wxTreeCtrl* Tree() const { return static_cast<wxTreeCtrl*>(Window()); }
    AtkRole Role() const override { return ATK_ROLE_TREE; }
    int ChildCount() override { return ChildCountOf(wxTreeItemId()); }
    AtkObject* RefChild(int index) override { return RefNthChild(wxTreeItemId(), index); }
    void AddStates(AtkStateSet* states) override {
        atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
        if (Tree()->HasFlag(wxTR_MULTIPLE))
            atk_state_set_add_state(states, ATK_STATE_MULTISELECTABLE);
    }
    void Detach() override {
        // The nodes are dropped while the window pointer is still set, because their answers go
        // through Tree().
        for (auto& [id, node] : m_nodes)
            DropChild(node);
        m_nodes.clear();
        WidgetReader::Detach();
    }

    // The children of an item as the reader sees them; an invalid item stands for the tree,
    // whose children are the top nodes (the root's children when the root is hidden).
    int ChildCountOf(const wxTreeItemId& item) const {
        const wxTreeItemId root = Tree()->GetRootItem();
        // With a hidden root over A (expanded, holding A1 and A2) and B (collapsed), the tree has
        // 2 children, A has 2 and B has 0. With the root shown, the tree has 1 child, the root
        // itself. A tree without items has none.
        if (!item.IsOk() && !root.IsOk())
            return 0;
        if (!item.IsOk() && !IsRootHidden())
            return 1;
        const wxTreeItemId parent = item.IsOk() ? item : root;
        // A collapsed item answers 0 even when it has children. The hidden root is not put to this
        // test, as it arrives here as an invalid item.
        if (item.IsOk() && !Tree()->IsExpanded(item))
            return 0;
        // False leaves out the deeper descendants, so the count matches what NthChild can reach.
        return static_cast<int>(Tree()->GetChildrenCount(parent, false));
    }
    wxTreeItemId NthChild(const wxTreeItemId& item, int index) const {
        // Checking against ChildCountOf also refuses the children of a collapsed item.
        if (index < 0 || index >= ChildCountOf(item))
            return wxTreeItemId();
        if (!item.IsOk() && !IsRootHidden())
            return Tree()->GetRootItem();
        // The cookie holds the place in the enumeration, so the same one goes through the whole
        // walk. The cost grows with the index: child 3 takes GetFirstChild and three calls of
        // GetNextChild.
        wxTreeItemIdValue cookie;
        wxTreeItemId child = Tree()->GetFirstChild(item.IsOk() ? item : Tree()->GetRootItem(), cookie);
        for (int i = 0; i < index && child.IsOk(); ++i)
            child = Tree()->GetNextChild(item.IsOk() ? item : Tree()->GetRootItem(), cookie);
        return child;
    }
    AtkObject* RefNthChild(const wxTreeItemId& item, int index) {
        // NodeObject lends its pointer and answers null for an invalid item; the caller is owed a
        // reference of its own, which is added here.
        AtkObject* node = NodeObject(NthChild(item, index));
        return node ? ATK_OBJECT(g_object_ref(node)) : nullptr;
    }
    // The reader's parent of an item: the tree for a top node.
    AtkObject* ParentObjectOf(const wxTreeItemId& item) {
        const wxTreeItemId parent = Tree()->GetItemParent(item);
        // A shown root has no parent and a top node under a hidden root has one without an object;
        // for both the parent is the tree's accessible.
        if (!parent.IsOk() || (parent == Tree()->GetRootItem() && IsRootHidden()))
            return Self();
        return NodeObject(parent);
    }
    int IndexOf(const wxTreeItemId& item) const {
        const wxTreeItemId parent = Tree()->GetItemParent(item);
        // The root is the tree's only child, so its index is 0.
        if (!parent.IsOk())
            return 0;
        int index = 0;
        // The index is the number of siblings before the item: the third child has two, so it
        // answers 2.
        for (wxTreeItemId sibling = Tree()->GetPrevSibling(item); sibling.IsOk();
             sibling = Tree()->GetPrevSibling(sibling))
            ++index;
        return index;
    }
    bool IsRootHidden() const { return Tree()->HasFlag(wxTR_HIDE_ROOT); }

    // The object of an item, made when there is none; null for no item. Borrowed.
    AtkObject* NodeObject(const wxTreeItemId& item);
    // Looks a node up without making one, so that a change to an item no reader has met creates
    // nothing. An invalid item finds nothing, since NodeObject never stores one.
    AtkObject* MadeNodeObject(const wxTreeItemId& item) const {
        auto found = m_nodes.find(item.GetID());
        return found != m_nodes.end() ? found->second : nullptr;
    }
    bool IsFocused(const wxTreeItemId& item) const {
        GtkWidget* focus = FocusWidgetOf(*Tree());
        // The control keeps a current item while the keyboard is elsewhere, so the widget's own
        // focus is tested as well.
        return focus && gtk_widget_has_focus(focus) && Tree()->GetFocusedItem() == item;
    }

    void ItemGoing(const wxTreeItemId& item) {
        auto found = m_nodes.find(item.GetID());
        if (found == m_nodes.end())
            return;
        AtkObject* node = found->second;
        // The entry goes before the object is dropped, so that a lookup during the drop's state
        // change no longer finds it.
        m_nodes.erase(found);
        DropChild(node);
    }
    void SelectionChanged(const wxTreeItemId& old, const wxTreeItemId& now) {
        if (AtkObject* node = MadeNodeObject(old)) {
            // The state is read from the control rather than taken as false, because in a multiple
            // selection the old item may still be selected.
            atk_object_notify_state_change(node, ATK_STATE_SELECTED, Tree()->IsSelected(old));
            atk_object_notify_state_change(node, ATK_STATE_FOCUSED, FALSE);
        }
        g_signal_emit_by_name(Self(), "selection-changed");
        // Unlike the old item's node, this one is made when missing, because the last signal has
        // to carry it. No item, or a hidden root, ends here with only selection-changed sent.
        AtkObject* node = NodeObject(now);
        if (!node)
            return;
        atk_object_notify_state_change(node, ATK_STATE_SELECTED, Tree()->IsSelected(now));
        if (IsFocused(now))
            atk_object_notify_state_change(node, ATK_STATE_FOCUSED, TRUE);
        g_signal_emit_by_name(Self(), "active-descendant-changed", node);
    }
    void ExpandedChanged(const wxTreeItemId& item) {
        AtkObject* node = MadeNodeObject(item);
        if (!node)
            return;
        const bool expanded = Tree()->IsExpanded(item);
        // Expanded and collapsed are two separate states that exclude each other, so both changes
        // are told.
        atk_object_notify_state_change(node, ATK_STATE_EXPANDED, expanded);
        atk_object_notify_state_change(node, ATK_STATE_COLLAPSED, !expanded);
        g_signal_emit_by_name(Self(), "visible-data-changed");
    }
    void FocusEntered() {
        const wxTreeItemId focused = Tree()->GetFocusedItem();
        // The focused item's node is made if needed, so a reader learns of the item and not just
        // of the tree.
        if (AtkObject* node = focused.IsOk() ? NodeObject(focused) : nullptr)
            atk_object_notify_state_change(node, ATK_STATE_FOCUSED, TRUE);
    }

private:
    // Holds one reference for each object, given up through DropChild. The keys are the items'
    // ids, so an entry must not outlast its item.
    std::map<void*, AtkObject*> m_nodes;
};

// Answers for one item through a plain pointer to the TreeReader, which it does not own. The
// answers use the tree and the item without checking them, so they hold only until ItemGoing or
// Detach drops the node.
class NodeReader : public ChildReader {
public:
    NodeReader(TreeReader& tree, const wxTreeItemId& item) : m_tree(&tree), m_item(item) {}

    AtkRole Role() const override { return ATK_ROLE_TREE_ITEM; }
    wxString Name() override { return Tree().GetItemText(m_item); }
    AtkObject* Parent() override { return m_tree->ParentObjectOf(m_item); }
    int IndexInParent() override { return m_tree->IndexOf(m_item); }
    int ChildCount() override { return m_tree->ChildCountOf(m_item); }
    AtkObject* RefChild(int index) override { return m_tree->RefNthChild(m_item, index); }
    void AddStates(AtkStateSet* states) override {
        AddShownStates(states, Tree().IsVisible(m_item));
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
        atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
        if (Tree().IsSelected(m_item))
            atk_state_set_add_state(states, ATK_STATE_SELECTED);
        if (m_tree->IsFocused(m_item))
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
        // ItemHasChildren is asked instead of ChildCountOf, which answers 0 for a collapsed item
        // and would hide that it can be expanded.
        if (Tree().ItemHasChildren(m_item)) {
            atk_state_set_add_state(states, ATK_STATE_EXPANDABLE);
            atk_state_set_add_state(states,
                                    Tree().IsExpanded(m_item) ? ATK_STATE_EXPANDED : ATK_STATE_COLLAPSED);
        }
    }
    wxRect ClientRect() override {
        wxRect rect;
        // True asks for the rectangle of the label alone, not the whole row.
        if (!Tree().IsVisible(m_item) || !Tree().GetBoundingRect(m_item, rect, true))
            return wxRect();
        // Cuts off what lies outside the window: a label at x 180, 80 wide, in a client area 200
        // wide is reported as 20 wide.
        return rect.Intersect(wxRect(Tree().GetClientSize()));
    }
    wxWindow* Window() override { return m_tree->Tree(); }

    const wxTreeItemId& Item() const { return m_item; }

private:
    wxTreeCtrl& Tree() const { return *m_tree->Tree(); }

    TreeReader* m_tree;
    wxTreeItemId m_item;
};

AtkObject* TreeReader::NodeObject(const wxTreeItemId& item) {
    // A hidden root gets no object because the tree's accessible stands in its place.
    if (!item.IsOk() || (item == Tree()->GetRootItem() && IsRootHidden()))
        return nullptr;
    // An item keeps one object for as long as it is in the map, so signals and child requests name
    // the same one.
    if (AtkObject* made = MadeNodeObject(item))
        return made;
    AtkObject* made = NewChild(reader_child_get_type(), new NodeReader(*this, item));
    // The map keeps the reference that NewChild returned; callers of NodeObject only borrow it.
    m_nodes.emplace(item.GetID(), made);
    return made;
}

TreeReader* TreeReaderOf(gpointer object) {
    return dynamic_cast<TreeReader*>(WidgetReaderOf(object));
}

wxArrayTreeItemIds SelectedItems(wxTreeCtrl& tree) {
    wxArrayTreeItemIds items;
    // GetSelection is meant for trees with a single selection, so the two modes need different
    // calls.
    if (tree.HasFlag(wxTR_MULTIPLE))
        tree.GetSelections(items);
    else if (const wxTreeItemId selected = tree.GetSelection(); selected.IsOk())
        items.push_back(selected);
    return items;
}

// ---- AtkSelection: the selected nodes, wherever they are ----

gboolean SelectionAdd(AtkSelection* selection, gint index) {
    TreeReader* reader = TreeReaderOf(selection);
    const wxTreeItemId item =
        reader && reader->Tree() ? reader->NthChild(wxTreeItemId(), index) : wxTreeItemId();
    // The item can be valid only if both the reader and the tree were there, so this one test
    // covers the use of both below.
    if (!item.IsOk())
        return false;
    reader->Tree()->SelectItem(item);
    return true;
}

gboolean SelectionClear(AtkSelection* selection) {
    TreeReader* reader = TreeReaderOf(selection);
    if (!reader || !reader->Tree())
        return false;
    reader->Tree()->UnselectAll();
    return true;
}

// Here n counts within the selected items, at whatever depth they lie, while SelectionAdd and
// SelectionIsChildSelected take an index among the tree's top nodes.
AtkObject* SelectionRef(AtkSelection* selection, gint n) {
    TreeReader* reader = TreeReaderOf(selection);
    if (!reader || !reader->Tree())
        return nullptr;
    const wxArrayTreeItemIds items = SelectedItems(*reader->Tree());
    AtkObject* node =
        n >= 0 && static_cast<std::size_t>(n) < items.size() ? reader->NodeObject(items[n]) : nullptr;
    return node ? ATK_OBJECT(g_object_ref(node)) : nullptr;
}

gint SelectionCount(AtkSelection* selection) {
    TreeReader* reader = TreeReaderOf(selection);
    return reader && reader->Tree() ? static_cast<gint>(SelectedItems(*reader->Tree()).size()) : 0;
}

gboolean SelectionIsChildSelected(AtkSelection* selection, gint index) {
    TreeReader* reader = TreeReaderOf(selection);
    const wxTreeItemId item =
        reader && reader->Tree() ? reader->NthChild(wxTreeItemId(), index) : wxTreeItemId();
    return item.IsOk() && reader->Tree()->IsSelected(item);
}

gboolean SelectionRemove(AtkSelection* selection, gint n) {
    TreeReader* reader = TreeReaderOf(selection);
    if (!reader || !reader->Tree())
        return false;
    const wxArrayTreeItemIds items = SelectedItems(*reader->Tree());
    // The position refers to the list just read, so it has to be checked against that list's size.
    if (n < 0 || static_cast<std::size_t>(n) >= items.size())
        return false;
    reader->Tree()->UnselectItem(items[n]);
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
}

GType TreeType() {
    // Registered on the first call and kept, because GObject refuses a second type of the same
    // name.
    static const GType type = RegisterReaderSubtype(reader_widget_accessible_get_type(), "StowlyReaderTree",
                                                    {{ATK_TYPE_SELECTION, SelectionInit}});
    return type;
}

} // namespace

void ExposeTreeToReaders(wxTreeCtrl& tree) {
    // Runs when a reader first asks for the tree's accessible; the new TreeReader passes to that
    // accessible.
    ExposeWindow(tree, [&tree](GtkWidget* widget) {
        return NewWidgetAccessible(TreeType(), widget, new TreeReader(tree));
    });
    PassToReader<TreeReader>(tree, wxEVT_TREE_SEL_CHANGED, [](TreeReader& reader, wxTreeEvent& event) {
        reader.SelectionChanged(event.GetOldItem(), event.GetItem());
    });
    // One handler serves both events, because ExpandedChanged reads the present state from the
    // control instead of relying on the event's type.
    for (const auto type : {wxEVT_TREE_ITEM_EXPANDED, wxEVT_TREE_ITEM_COLLAPSED})
        PassToReader<TreeReader>(tree, type, [](TreeReader& reader, wxTreeEvent& event) {
            reader.ExpandedChanged(event.GetItem());
        });
    // The node has to go with its item: an id left in the map could later match a new item and
    // answer with the old object.
    PassToReader<TreeReader>(tree, wxEVT_TREE_DELETE_ITEM, [](TreeReader& reader, wxTreeEvent& event) {
        reader.ItemGoing(event.GetItem());
    });
    PassToReader<TreeReader>(tree, wxEVT_SET_FOCUS,
                             [](TreeReader& reader, wxFocusEvent&) { reader.FocusEntered(); });
}

} // namespace ui
