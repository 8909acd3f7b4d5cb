// The readers of field captions take the names the user gave the fields from the application
// once its captions are loaded: the item report sort map and the user-fields text of a page.
#include "records/items/ItemsSet.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>

using testing_support::ProgramDataFileTest;

using FieldCaptionReadersTest = ProgramDataFileTest;

TEST_F(FieldCaptionReadersTest, TheSortMapKnowsRenamedFieldsByTheirNewNames) {
    CItemsSet items(Db());
    EXPECT_EQ(items.BuildOrderBy("Asset.UserField1"), "[UD1]");
    Run("UPDATE FieldNames SET NewFieldName = 'Serial Code' WHERE ID = 729");
    Run("UPDATE FieldNames SET NewFieldName = 'Shelf' WHERE ID = 700");
    ASSERT_TRUE(app.LoadFieldCaptions()) << Messages();
    EXPECT_EQ(items.BuildOrderBy("Asset.Serial Code"), "[UD1]");
    EXPECT_EQ(items.BuildOrderBy("Asset.UserField1"), "");
    EXPECT_EQ(items.BuildOrderBy("Asset.Shelf\tAsset.Serial Code"),
              "[BrindleLocations].[LocationName], [UD1]");
}

TEST_F(FieldCaptionReadersTest, TheUserFieldsTextShowsEveryRenamedFieldWithItsValue) {
    // User fields 15 and 27 are among those whose rows a new file now holds under the IDs the
    // captions map from.
    Run("UPDATE FieldNames SET NewFieldName = 'Shelf code' WHERE OriginalFieldName = 'User Field 15'");
    Run("UPDATE FieldNames SET NewFieldName = 'Colour code' WHERE OriginalFieldName = 'User Field 27'");
    Run("UPDATE FieldNames SET NewFieldName = 'Unused' WHERE OriginalFieldName = 'User Field 40'");
    ASSERT_TRUE(app.LoadFieldCaptions()) << Messages();
    CItemsSet item(Db());
    item.m_UD15 = "B-12";
    item.m_UD27 = "RAL 5010";
    EXPECT_EQ(item.GetUserFieldsText(), "Shelf code: B-12\r\nColour code: RAL 5010");
}
