/*
 * Loads the Categories table into a fake tree and checks the nodes and the map made beside them.
 * The map's second values are the node positions, counted from 0.
 */
#include "tests/records/lookups/LookupTestDoubles.h"
#include "tests/records/lookups/LookupsDataFile.h"

using namespace testing_support;

namespace {

class CategoryTreeLoaderTest : public LookupsDataFileTest {};

TEST_F(CategoryTreeLoaderTest, OneMappedNodePerRow) {
    FakeCategoryTree empty;
    EXPECT_TRUE(lookups.LoadCategoryTree(empty));
    EXPECT_TRUE(empty.names.empty());

    Run("INSERT INTO Categories (CategoryName) VALUES ('Books')");
    // The same name again on purpose: nodes are made per row, not per distinct name, and the map's
    // first values must tell the two apart.
    Run("INSERT INTO Categories (CategoryName) VALUES ('Books')");
    FakeCategoryTree tree;
    EXPECT_TRUE(lookups.LoadCategoryTree(tree)) << Messages();
    ASSERT_EQ(tree.names, (std::vector<wxString>{"Books", "Books"}));
    ASSERT_EQ(tree.map.size(), 2u);
    EXPECT_NE(tree.map[0].first, tree.map[1].first);
    EXPECT_EQ(tree.map[0].second, 0);
    EXPECT_EQ(tree.map[1].second, 1);
}

TEST_F(CategoryTreeLoaderTest, AnUnreadableTableIsReportedAndLeavesTheTreeEmpty) {
    Run("DROP TABLE Categories");
    FakeCategoryTree tree;
    EXPECT_FALSE(lookups.LoadCategoryTree(tree));
    EXPECT_TRUE(tree.names.empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

} // namespace
