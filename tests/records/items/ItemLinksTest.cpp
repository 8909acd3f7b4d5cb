// Parent and child links written from the Linked Assets page and the main item list.
#include "tests/records/items/ItemOperationsFixture.h"

#include "records/items/ItemLinkLists.h"
#include "records/items/ItemsSet.h"

#include <set>

namespace item_ops_testing {
namespace {

// A page list: rows hold the item copy's ID, or 0 for the "No Items Found" row.
class FakeLinkList : public IItemLinkList {
public:
    void DeleteAllItems() override { rows.clear(); }
    void AppendItem(std::unique_ptr<CItemsSet> item) override { rows.push_back(item ? item->m_ID : 0); }
    wxString GetSelectedIdList() override {
        // A selected "No Items Found" row holds 0 and is left out, so selecting it alone gives an
        // empty text.
        wxString text;
        for (size_t i = 0; i < rows.size(); ++i)
            if (selected.count(i) && rows[i] != 0)
                text += (text.empty() ? "" : ", ") + wxString::Format("%ld", rows[i]);
        return text;
    }
    int GetFirstSelectedRow() override { return selected.empty() ? -1 : static_cast<int>(*selected.begin()); }
    // The rows below the deleted one move up, and the selection has to move with them. With rows 0
    // and 2 selected, deleting row 0 drops the 0 and turns the 2 into 1, which is still the same
    // item.
    void DeleteRow(int row) override {
        rows.erase(rows.begin() + row);
        std::set<size_t> moved;
        for (size_t s : selected)
            if (s != static_cast<size_t>(row))
                moved.insert(s > static_cast<size_t>(row) ? s - 1 : s);
        selected = moved;
    }
    std::vector<long> rows;
    std::set<size_t> selected;
};

// Stands for the rows selected in the main item list. The excluded ID lets an operation keep the
// item it works on out of its own links: {first, second, parent} without parent gives first and
// second.
class FakeSelection : public IItemSelection {
public:
    wxString GetSelectedIdText(long excludedId) override {
        wxString text;
        for (long id : ids)
            if (id != excludedId)
                text += (text.empty() ? "" : ", ") + wxString::Format("%ld", id);
        return text;
    }
    void GetSelectedIds(long excludedId, ItemIdList& out) override {
        for (long id : ids)
            if (id != excludedId)
                out.push_back(static_cast<std::uint32_t>(id));
    }
    std::vector<long> ids;
};

class ItemLinksTest : public ItemOperationsTest {
protected:
    // Reads the item anew on each call, so a test sees what an operation has just written to the
    // data file. The check is an EXPECT because a fatal assertion cannot be used in a function
    // that returns a value.
    std::unique_ptr<CItemsSet> Record(long id) {
        auto set = std::make_unique<CItemsSet>(Db());
        EXPECT_TRUE(set->OpenByID(id));
        return set;
    }
};

TEST_F(ItemLinksTest, LinkedChildrenAndTheParentShowInThePageLists) {
    const long parent = AddItemIn(ordinaryLocation, "computer");
    const long first = AddItemIn(ordinaryLocation, "monitor");
    const long second = AddItemIn(ordinaryLocation, "keyboard");
    FakeSelection selection;
    // The parent is in the selection on purpose: linking must skip it as a child.
    selection.ids = {first, second, parent};
    auto record = Record(parent);
    items.LinkChildItems(selection, record.get());
    EXPECT_EQ(ItemLong(first, "ParentItem"), parent);
    EXPECT_EQ(ItemLong(second, "ParentItem"), parent);
    // An item that has children is marked by holding its own ID as ParentItem.
    EXPECT_EQ(ItemLong(parent, "ParentItem"), parent);

    FakeLinkList children, parents;
    record = Record(parent);
    items.FillChildItemList(record.get(), children);
    // The parent's own row also carries this ParentItem value, yet it must not be listed among its
    // children.
    EXPECT_EQ(children.rows, (std::vector<long>{first, second}));
    items.FillParentItemList(record.get(), parents);
    // For the same reason the mark must not make an item appear as its own parent.
    EXPECT_TRUE(parents.rows.empty());
    auto child = Record(first);
    items.FillParentItemList(child.get(), parents);
    EXPECT_EQ(parents.rows, (std::vector<long>{parent}));

    // Unlinking every child keeps the parent's own mark.
    children.selected = {0, 1};
    items.UnlinkSelectedChildren(children);
    EXPECT_TRUE(children.rows.empty());
    EXPECT_EQ(ItemLong(first, "ParentItem"), 0);
    EXPECT_EQ(ItemLong(parent, "ParentItem"), parent);

    // A parent in the deleted-items location reads "No Items Found".
    Run(wxString::Format("UPDATE Assets SET ParentItem = %ld WHERE ID = %ld", parent, first));
    Run(wxString::Format("UPDATE Assets SET LocationID = %ld WHERE ID = %ld", deletedLocation, parent));
    child = Record(first);
    items.FillParentItemList(child.get(), parents);
    // The list still held the parent's row from the earlier fill, so a single 0 row also shows
    // that filling starts by clearing.
    EXPECT_EQ(parents.rows, (std::vector<long>{0}));
    parents.selected = {0};
    // The selected row gives no ID here, so the link can only be found through the child record.
    // It must be removable even though the parent is not shown.
    items.UnlinkFromParent(child.get(), parents);
    EXPECT_EQ(ItemLong(first, "ParentItem"), 0);
    EXPECT_TRUE(parents.rows.empty());
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

TEST_F(ItemLinksTest, ChildrenOfAnItemBeingCreatedWaitForItsSave) {
    const long first = AddItemIn(ordinaryLocation, "A");
    const long second = AddItem("DescriptiveName, AssetNum, LocationID",
                                wxString::Format("'B', 'B-1', %ld", ordinaryLocation));
    CItemsSet newItem(nullptr);
    // The pseudo-null ID marks an item that is not saved yet. There is no ID to write into the
    // children, so both ways of linking collect them in m_IDList.
    newItem.m_ID = AFX_DAO_LONG_PSEUDO_NULL;
    FakeSelection selection;
    selection.ids = {first};
    items.LinkChildItems(selection, &newItem);
    items.AddChildByAssetNumber("B-1", &newItem);
    EXPECT_EQ(CountRows("Assets", "ParentItem <> 0"), 0);
    EXPECT_EQ(newItem.m_IDList.size(), 2u);

    // Once the item has a real ID, SaveChildLinks writes it into the waiting children. Calling it
    // earlier would have no valid parent ID to store.
    newItem.m_ID = AddItemIn(ordinaryLocation, "new");
    EXPECT_TRUE(items.SaveChildLinks(newItem));
    EXPECT_EQ(ItemLong(first, "ParentItem"), newItem.m_ID);
    EXPECT_EQ(ItemLong(second, "ParentItem"), newItem.m_ID);
}

TEST_F(ItemLinksTest, RefusalsAndUnknownNumbersChangeNothing) {
    const long item = AddItem("DescriptiveName, AssetNum, LocationID",
                              wxString::Format("'A', 'A-1', %ld", ordinaryLocation));
    const long other = AddItem("DescriptiveName, AssetNum, LocationID",
                               wxString::Format("'P', 'P-1', %ld", ordinaryLocation));
    auto record = Record(item);
    FakeSelection onlyItself;
    // With the item itself excluded nothing is left to link, and the user gets a message in place
    // of a silent no-op.
    onlyItself.ids = {item};
    items.LinkChildItems(onlyItself, record.get());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Cannot link an asset as a child of itself.");

    items.LinkToParentByAssetNumber("nope", record.get());
    items.AddChildByAssetNumber("nope", record.get());
    // The messages add up over the test: one refusal and two unknown numbers make three.
    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[1].text, "Asset Number: nope Not Found");
    EXPECT_EQ(CountRows("Assets", "ParentItem <> 0"), 0);

    // By asset number: the record takes the parent (written by the item's save), the parent its mark.
    items.LinkToParentByAssetNumber("P-1", record.get());
    EXPECT_EQ(record->m_ParentItem, other);
    EXPECT_EQ(ItemLong(other, "ParentItem"), other);
    FakeSelection pick;
    // The item itself comes first in the selection, so the result shows that it is passed over and
    // the next ID is taken.
    pick.ids = {item, other};
    EXPECT_EQ(items.PickParentItem(pick, record.get()), wxString::Format("%ld", other));
}

} // namespace
} // namespace item_ops_testing
