// The category node: its texts, its place in a tree, its filter on the data file, and the move
// or copy of selected items into it.
#include "domain/navigation/CategoryNode.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/LookupCaches.h"
#include "tests/domain/navigation/FakeNavigationTree.h"
#include "tests/domain/navigation/NavigationFixture.h"
#include "tests/domain/navigation/NavigationRunDoubles.h"

namespace testing_support {
namespace {

// Builds a node from a lookup row in memory, so the text tests need no data file. The depreciation
// method 2 and life of 7 years differ from the 3 and 9 given to SetProperties below, so a setter
// that changed nothing would be noticed.
CCategory Category(long id, const wxString& name, const wxString& code) {
    CachedCategory row;
    row.id = id;
    row.name = name;
    row.numberOrCode = code;
    row.depMethod = 2;
    row.lifeInYears = 7;
    return CCategory(row);
}

// The title puts the code in braces, while SetProperties writes another form to the tree item,
// with parentheses and a space before the closing one. An empty code leaves the bare name in both.
TEST(CategoryNodeTexts, TitleTreeTextAndFilter) {
    struct Case {
        const char* name;
        const char* code;
        const char* title;
        const char* treeText;
    };
    for (const Case& c : {Case{"Furniture", "F1", "Furniture {F1}", "Furniture (F1 )"},
                          Case{"Tools", "", "Tools", "Tools"}}) {
        SCOPED_TRACE(c.name);
        FakeNavigationTree tree;
        CCategory node = Category(12, c.name, c.code);
        EXPECT_EQ(node.GetTitle(), c.title);
        EXPECT_EQ(node.GetTableName(), c.title);
        // The node has to be in the tree before SetProperties is called, because the check after
        // it reads the text of this very item.
        EXPECT_EQ(node.InsertIntoTree(tree), 1);
        const auto& item = tree.At(node.GetTreeItem().GetItem());
        EXPECT_EQ(item.text, c.title);
        EXPECT_EQ(item.image, 4);
        EXPECT_EQ(item.selectedImage, 5);
        // The item points at the node on the stack. Such a node must not be passed to
        // AdoptItemNode, because the tree would later delete an object that was not allocated for
        // it.
        EXPECT_EQ(item.data, &node);
        node.SetProperties(c.name, "desc", c.code, 3, 9);
        EXPECT_EQ(tree.At(node.GetTreeItem().GetItem()).text, c.treeText);
        EXPECT_EQ(node.GetTitle(), c.title);
        EXPECT_EQ(node.GetDepMethod(), 3);
        EXPECT_EQ(node.GetLifeInYears(), 9);
    }
    CCategory node = Category(12, "Tools", "");
    EXPECT_EQ(node.GetID(), 12);
    EXPECT_EQ(node.GetKind(), 3);
    EXPECT_EQ(node.GetWhereClause(0), " WHERE [Categories].[CategoryID] = 12");
    EXPECT_EQ(node.GetWhereClause(1), node.GetWhereClause(0));
    EXPECT_EQ(node.GetOwner(), &node);
    EXPECT_FALSE(node.IsOwnedBy(&node));
    // The record set is made with a null argument and not opened here. Only its category field is
    // filled, and that is enough for the match.
    CItemsSet item(nullptr);
    item.m_CategoryID = 0;
    EXPECT_FALSE(node.MatchesRecord(item));
    item.m_CategoryID = 12;
    EXPECT_TRUE(node.MatchesRecord(item));
}

TEST(CategoryNodeTexts, TreesWithCheckMarksAndAnIdToSelect) {
    // Names 12 as the ID to select and keeps the tree item a node hands back. The node with ID 13
    // goes in second, so a node that reported itself without comparing IDs would overwrite the
    // right answer.
    class SelectingTree : public FakeNavigationTree {
    public:
        long GetIdToSelect() const override { return 12; }
        void SetItemToSelect(CTreeItemRef* item) override { toSelect = item; }
        CTreeItemRef* toSelect = nullptr;
    };
    SelectingTree tree;
    // Set before the insertions, because the check mark is expected in the state the item has once
    // it is inserted.
    tree.stateImages = true;
    CCategory chosen = Category(12, "Tools", ""), other = Category(13, "Books", "");
    chosen.InsertIntoTree(tree);
    other.InsertIntoTree(tree);
    EXPECT_EQ(tree.toSelect, &chosen.GetTreeItem());
    // Bits 12 to 15 of a tree item's state hold the number of its state image. Image 1 is 1 << 12
    // = 0x1000, the unchecked box in the usual tree view numbering.
    EXPECT_EQ(tree.At(chosen.GetTreeItem().GetItem()).state & 0xF000, 0x1000u);
}

// Adds a second category, Books, as the target of moves and copies, and looks up the IDs of two
// items that the base fixture provides.
class CategoryNodeTest : public NavigationDataFileTest {
protected:
    void SetUp() override {
        NavigationDataFileTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the statements below would run on a data file that is not ready.
        if (HasFatalFailure())
            return;
        Run("INSERT INTO Categories (CategoryName, NumberOrCode) VALUES ('Books', 'B')");
        books = Id("Categories", "CategoryID", "CategoryName = 'Books'");
        pot = Id("Assets", "ID", "DescriptiveName = 'pot'");
        plain = Id("Assets", "ID", "DescriptiveName = 'plain'");
    }
    RecordingRunInterface ui;
    long books = 0, pot = 0, plain = 0;
};

TEST_F(CategoryNodeTest, TheFromClauseSelectsTheCategorysItemsOutsideTheSpecialLocations) {
    // The pot is not in this list but is expected below, so it must already belong to the
    // category. The trashed and disposed items get the same category and may be left out only for
    // their location.
    Run(wxString::Format("UPDATE Assets SET CategoryID = %ld WHERE DescriptiveName IN ('plain', 'trashed', "
                         "'disposed')",
                         category));
    const CCategory node = Category(category, "Tools", "");
    // No WHERE clause is added, so the FROM clause alone has to limit the rows to the category.
    EXPECT_EQ(Names("SELECT [Assets].DescriptiveName FROM " + node.GetFromClause()),
              (std::set<std::string>{"plain", "pot"}));
}

TEST_F(CategoryNodeTest, MoveChangesTheCategoryOfTheSelectedItemsOnly) {
    CCategory node = Category(books, "Books", "B");
    FakeItemList list({pot, plain});
    ASSERT_TRUE(node.AssignSelectedItems(navigation, list, false)) << Messages();
    EXPECT_EQ(Names(wxString::Format("SELECT DescriptiveName FROM Assets WHERE CategoryID = %ld", books)),
              (std::set<std::string>{"plain", "pot"}));
    // A change of category leaves the item where it is.
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Assets WHERE ID = %ld", pot)),
              ordinaryLocation);
    // Two items were moved but the list is requeried once, for the run as a whole.
    EXPECT_EQ(list.requeries, 1);
}

TEST_F(CategoryNodeTest, CopyAddsANewItemOfTheCategoryPerSelectedItem) {
    Run(wxString::Format("INSERT INTO NotebookItems (Description, ParentItemID, Type) VALUES ('oiled', %ld, "
                         "'Repair')",
                         pot));
    Run(wxString::Format("UPDATE Assets SET Want = -1, Sell = -1 WHERE ID = %ld", pot));
    // The highest ID before the run separates copies from sources, which have the same names: a
    // pot with a larger ID is the copy.
    const long before = Scalar("SELECT MAX(ID) FROM Assets");
    CCategory node = Category(books, "Books", "B");
    FakeItemList list({pot, plain});
    ASSERT_TRUE(node.AssignSelectedItems(navigation, list, true)) << Messages();
    EXPECT_EQ(Names(wxString::Format("SELECT DescriptiveName FROM Assets WHERE CategoryID = %ld", books)),
              (std::set<std::string>{"plain", "pot"}));
    EXPECT_EQ(Scalar(wxString::Format("SELECT CategoryID FROM Assets WHERE ID = %ld", pot)), category);
    const long potCopy =
        Scalar(wxString::Format("SELECT ID FROM Assets WHERE ID > %ld AND DescriptiveName = 'pot'", before));
    // The source has -1 in both flags, a sum of -2. With flags of 0 or -1 the sum is 0 only when
    // both were cleared, as neither can cancel the other.
    EXPECT_EQ(Scalar(wxString::Format("SELECT Want + Sell FROM Assets WHERE ID = %ld", potCopy)), 0);
    EXPECT_EQ(
        Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld", potCopy)),
        Scalar(wxString::Format("SELECT COUNT(*) FROM NotebookItems WHERE ParentItemID = %ld", pot)));
    // Each copy has an asset number of its own.
    EXPECT_EQ(
        Scalar("SELECT COUNT(*) FROM (SELECT AssetNum FROM Assets WHERE AssetNum <> '' GROUP BY AssetNum "
               "HAVING COUNT(*) > 1)"),
        0);
    EXPECT_EQ(list.requeries, 1);
}

// Deleting a category removes its row but keeps its items: they go to the deleted location and
// their CategoryID becomes 0, so none refers to a category that is gone.
TEST_F(CategoryNodeTest, DeleteEntrySendsTheItemsToTheDeletedItems) {
    CCategory node = Category(category, "Tools", "");
    ASSERT_TRUE(node.DeleteEntry()) << Messages();
    EXPECT_EQ(Scalar(wxString::Format("SELECT LocationID FROM Assets WHERE ID = %ld", pot)), deletedLocation);
    EXPECT_EQ(Scalar(wxString::Format("SELECT CategoryID FROM Assets WHERE ID = %ld", pot)), 0);
    EXPECT_EQ(Scalar(wxString::Format("SELECT COUNT(*) FROM Categories WHERE CategoryID = %ld", category)),
              0);
}

} // namespace
} // namespace testing_support
