// Lookups by asset and serial number, the existence test, the split and natural order of codes,
// and the free asset number of a new item.
#include "tests/records/items/ItemOperationsFixture.h"

#include "platform/dao/DaoDatabase.h"
#include "records/items/ItemsSet.h"

namespace item_ops_testing {
namespace {

// A code is split into leading letters, the digits after them and the letters after those, and the
// split ends at the first character that fits none of these. "-12" therefore gives nothing at all,
// "PC-57" gives only "PC" because the hyphen ends it before the digits, and "ab12cd34" loses its
// "34". A number too large for a 32-bit long is held at 2147483647 instead of wrapping.
TEST(AssetNumberOrderTest, SplitTakesLettersDigitsLetters) {
    struct Case {
        const char* text;
        const char* prefix;
        long number;
        const char* suffix;
    };
    for (const Case& c : {Case{"-12", "", 0, ""}, Case{"12AB", "", 12, "AB"}, Case{"AB", "AB", 0, ""},
                          Case{"A99999999999", "A", 2147483647, ""}, Case{"PC-57", "PC", 0, ""},
                          Case{"ab12cd34", "ab", 12, "cd"}}) {
        // The outputs start with values that no case expects, so an output the split forgets to
        // write fails the test instead of passing by chance.
        wxString prefix = "x", suffix = "y";
        long number = -1;
        CItemApp::SplitAssetNumber(c.text, prefix, number, suffix);
        EXPECT_EQ(prefix, c.prefix) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(suffix, c.suffix) << c.text;
    }
}

// The order follows the split: prefix first, then the number by value, then the suffix. "A2" comes
// before "A10" because 2 < 10, "a99" before "B1" because the prefix decides first, and "12" before
// "A2" because an empty prefix sorts lowest. "AB12CD34" and "ab12cd99" compare equal, as the
// digits after the suffix take no part.
TEST(AssetNumberOrderTest, CompareIsNaturalAndCaseBlind) {
    struct Case {
        const char* a;
        const char* b;
        int sign; // ascending
    };
    for (const Case& c :
         {Case{"12", "A2", -1}, Case{"A2", "A10", -1}, Case{"A10", "A10B", -1}, Case{"a99", "B1", -1},
          Case{"A10", "A9", 1}, Case{"a5", "A5", 0}, Case{"AB12CD34", "ab12cd99", 0}}) {
        // The last argument is the direction: 1 sorts ascending and 0 descending, which must turn
        // the sign round and leave equal codes at 0.
        const int up = CItemApp::CompareAssetNumbers(c.a, c.b, 1);
        const int down = CItemApp::CompareAssetNumbers(c.a, c.b, 0);
        // The result is reduced to -1, 0 or 1, since only its sign carries the order and its size
        // is not fixed.
        EXPECT_EQ((up > 0) - (up < 0), c.sign) << c.a << " " << c.b;
        EXPECT_EQ((down > 0) - (down < 0), -c.sign) << c.a << " " << c.b;
    }
}

using AssetNumbersTest = ItemOperationsTest;

// The lookups pass over items in the deleted and disposed locations, but the existence test counts
// them, so a number held by such an item is still taken.
TEST_F(AssetNumbersTest, LookupsSkipTheDeletedAndDisposedLocations) {
    AddItem("AssetNum, [Serial Number], LocationID", wxString::Format("'X1', 'S1', %ld", deletedLocation));
    AddItem("AssetNum, [Serial Number], LocationID", wxString::Format("'X2', 'S2', %ld", disposedLocation));
    // The doubled quotes store O'K and S'3. The lookups below get the plain text, so they find the
    // item only if they escape the quote themselves.
    const long live = AddItem("AssetNum, [Serial Number], LocationID, RoomID, CategoryID",
                              wxString::Format("'O''K', 'S''3', %ld, 4, 5", ordinaryLocation));
    long id = -1, location = -1, room = -1, category = -1;
    for (const char* hidden : {"X1", "X2"}) {
        EXPECT_FALSE(items.FindItemByAssetNumber(hidden, id, location, room, category)) << hidden;
        EXPECT_FALSE(items.FindImportItemByAssetNumber(hidden));
        EXPECT_TRUE(items.AssetNumberExists(hidden));
    }
    EXPECT_EQ(id, -1); // untouched
    EXPECT_FALSE(items.FindItemBySerialNumber("S1", id, location, room, category));
    ASSERT_TRUE(items.FindItemByAssetNumber("O'K", id, location, room, category));
    EXPECT_EQ(id, live);
    EXPECT_EQ(location, ordinaryLocation);
    EXPECT_EQ(room, 4);
    EXPECT_EQ(category, 5);
    // Reset so that the serial number lookup has to write the ID itself; the value left by the
    // lookup before it would pass unnoticed.
    id = -1;
    ASSERT_TRUE(items.FindItemBySerialNumber("S'3", id, location, room, category));
    EXPECT_EQ(id, live);
    long onlyId = 0;
    EXPECT_TRUE(items.FindItemIdByAssetNumber("o'k", onlyId)); // compared without case, as the engine does
    EXPECT_EQ(onlyId, live);
    EXPECT_FALSE(items.AssetNumberExists("nothing"));

    // Deleting by number does reach an item in the deleted-items location, unlike the lookups. X1
    // and O'K go, and X2 is the one row left.
    EXPECT_TRUE(items.DeleteItemByAssetNumber("X1"));
    EXPECT_TRUE(items.DeleteItemByAssetNumber("O'K"));
    EXPECT_EQ(CountRows("Assets"), 1);
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// The new item's number is the prefix plus its ID, raised until it is free. With a highest ID of
// 10, the rows below get 11 and 12 and the new item 13; row 11 already holds "pc-13", so the new
// item gets "PC-14".
TEST_F(AssetNumbersTest, NewItemGetsTheFirstFreeNumberFromItsId) {
    struct Case {
        const char* prefix;
    };
    for (const Case& c : {Case{"PC-"}, Case{""}}) {
        items.SetAssetPrefix(c.prefix);
        const long nextId = Scalar("SELECT MAX(ID) FROM Assets") + 3; // the new row, after the two below
        // The ID's own number is taken (in other letter case, which the comparison ignores).
        AddItem("AssetNum", wxString::Format("'%s%ld'", wxString(c.prefix).Lower(), nextId));
        const long blank = AddItem("AssetNum", "''"); // an older item without a number
        CItemsSet set(Db());
        // No item has ID 0, so the set opens without rows and serves only to add one.
        set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [Assets].[ID] = 0", dbSeeChanges);
        set.AddNew();
        set.m_DescriptiveName = "new";
        set.Update();
        // After Update a DAO recordset does not stand on the row it added. The move to the last
        // modified bookmark is needed before the new ID can be read and before the number is
        // assigned to that row.
        set.SetBookmark(set.GetLastModifiedBookmark());
        const long id = set.m_ID;
        ASSERT_TRUE(items.AssignFreeAssetNumber(set)) << Messages();
        set.Close();
        EXPECT_EQ(ItemText(id, "AssetNum"), wxString::Format("%s%ld", c.prefix, id + 1)) << c.prefix;
        // The same call also fills in the older blank item, with its plain ID and no prefix. The
        // comparison trims the text, so spaces around the number do not matter.
        EXPECT_NE(ItemText(blank, "AssetNum"), "");
        EXPECT_EQ(ItemText(blank, "Trim(AssetNum)"), wxString::Format("%ld", blank));
    }
}

} // namespace
} // namespace item_ops_testing

namespace item_ops_testing {
namespace {

TEST_F(AssetNumbersTest, ScannedCodeMakesANamedItemAndShowsIt) {
    // Used when the call below passes location 0; a location other than 0 is taken as given, even
    // the disposed one.
    services.defaultLocation = ordinaryLocation;
    const std::optional<PlacedItem> placed = items.AddItemForScannedCode(0, "", "SN'9", "");
    ASSERT_TRUE(placed) << Messages();
    const long first = Scalar("SELECT MAX(ID) FROM Assets");
    EXPECT_EQ(ItemText(first, "DescriptiveName"), "Asset with Serial #: SN'9");
    EXPECT_EQ(ItemLong(first, "LocationID"), ordinaryLocation);
    EXPECT_EQ(ItemLong(first, "Quantity"), 1);
    EXPECT_EQ(ItemLong(first, "BusinessUsePct"), 100);
    EXPECT_EQ(ItemText(first, "CreatedBy"), app.GetWindowsUserName());
    EXPECT_EQ(ItemText(first, "AssetNum"), wxString::Format("%ld", first)); // a free number from its ID
    // Where it went, for the caller to show it.
    EXPECT_EQ(placed->locationId, ordinaryLocation);
    EXPECT_EQ(placed->id, first);

    ASSERT_TRUE(items.AddItemForScannedCode(disposedLocation, "", "", ""));
    const long second = Scalar("SELECT MAX(ID) FROM Assets");
    // With neither an asset nor a serial number there is nothing to build a name from, so the name
    // stays empty; Nz lets Null and "" both pass.
    EXPECT_EQ(ItemText(second, "Nz(DescriptiveName, '')"), "");
    EXPECT_EQ(ItemLong(second, "LocationID"), disposedLocation);
    // When both numbers are given, the name is built from the asset number and not from the serial
    // number.
    ASSERT_TRUE(items.AddItemForScannedCode(ordinaryLocation, "X-5", "S", "B"));
    EXPECT_EQ(Text("SELECT DescriptiveName FROM Assets WHERE AssetNum = 'X-5'"), "Asset with Asset #: X-5");
    EXPECT_TRUE(prompts.messages.empty()) << Messages();
}

// An item that cannot get its number must leave no row behind, and the user must be told. The
// second half shows that a later scan works again once the prefix fits.
TEST_F(AssetNumbersTest, AScannedCodeWhoseNumberCannotBeGivenAddsNoItem) {
    services.defaultLocation = ordinaryLocation;
    const long before = CountRows("Assets");
    const long lastId = Scalar("SELECT MAX(ID) FROM Assets");
    items.SetAssetPrefix(wxString('P', 300)); // longer than the asset number column
    const std::optional<PlacedItem> placed = items.AddItemForScannedCode(0, "", "SN-1", "");
    EXPECT_FALSE(placed);
    EXPECT_FALSE(prompts.messages.empty());
    EXPECT_EQ(CountRows("Assets"), before) << "no item without a number stays";
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Assets WHERE [Serial Number] = 'SN-1'"), 0);
    EXPECT_FALSE(placed) << "nothing to show";

    // Emptied so that a failure of the second scan prints only its own messages.
    prompts.messages.clear();
    items.SetAssetPrefix("PC-");
    ASSERT_TRUE(items.AddItemForScannedCode(0, "", "SN-2", "")) << Messages();
    const long id = Scalar("SELECT MAX(ID) FROM Assets");
    // A higher ID than before proves that the row checked next is a new one and not the last row
    // of the earlier items.
    EXPECT_GT(id, lastId);
    EXPECT_TRUE(ItemText(id, "AssetNum").StartsWith("PC-")) << ItemText(id, "AssetNum");
}

} // namespace
} // namespace item_ops_testing
