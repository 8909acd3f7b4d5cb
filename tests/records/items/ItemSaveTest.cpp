// The full save of an existing item from the editor's working copy.
#include "tests/records/items/ItemOperationsFixture.h"

#include "platform/dao/DaoDatabase.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemsSet.h"
#include "tests/support/LocaleScope.h"

namespace item_ops_testing {
namespace {

// Each test adds a row, takes it into copy with Load, edits members there and passes the copy to
// SaveItem. The row is then read back by SQL, so that what was stored and what the copy holds
// afterwards are checked apart.
class ItemSaveTest : public ItemOperationsTest {
protected:
    // The working copy of an item as the editor holds it: its values as read from the row.
    void Load(long id) {
        CItemsSet row(Db());
        ASSERT_TRUE(row.OpenByID(id));
        // The copy goes through the item member table, so a member without an entry there would
        // keep what copy held before. That matters where one test loads several items in turn.
        for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m)
            m->Copy(copy, row);
    }
    // Built without a database: it holds values, and the save has to reach the file through items.
    CItemsSet copy{nullptr};
};

TEST_F(ItemSaveTest, WritesEveryEditedColumnByTheValueRules) {
    // CreatedBy, Profit, UD13 and UDDate3 get values here so that the checks at the end can tell
    // an untouched column from a blank one.
    const long id = AddItem("DescriptiveName, CreatedBy, Profit, UD13, UDDate3, InsurerID",
                            "'old', 'creator', 7, 'kept', '2020-01-02', NULL");
    Load(id);
    // A Null long is read as the pseudo-null number. Without this start the later check of
    // InsurerID would prove nothing.
    ASSERT_EQ(copy.m_InsurerID, AFX_DAO_LONG_PSEUDO_NULL);
    copy.m_AssetNum = "  A-1 ";
    copy.m_DescriptiveName = "O'Brien's desk";
    copy.m_SerialNumber = "S'1";
    // BrandName and ModelNum get the same empty text but are stored differently, the first as Null
    // and the second as an empty string.
    copy.m_BrandName = "";
    copy.m_ModelNum = "";
    copy.m_Color = "Red";
    copy.m_Quantity = 3;
    copy.m_LocationID = ordinaryLocation;
    // Yes/no columns hold -1 for true, so this 1 is read back as -1 and the 5 in Sell as 0.
    copy.m_Want = 1;
    copy.m_Sell = 5; // only 1 counts as set
    // Units and ten-thousandths: 1234 + 5000/10000 is 1234.5000.
    copy.m_AmountPaid = COleCurrency(1234, 5000);
    copy.m_CurrentValue.SetStatus(COleCurrency::null);
    copy.m_SoldFor.SetStatus(COleCurrency::invalid);
    copy.m_DatePurchased = COleDateTime(2024, 3, 15, 0, 0, 0);
    copy.m_UDDate2.SetStatus(COleDateTime::null);
    copy.m_DateSold = COleDateTime(0.0); // a valid day 0: "no date" to the queries that test > 0
    // The save below is told that the user fields page was not opened, so this edit has to stay
    // out of the row.
    copy.m_UD13 = "changed";
    copy.m_LastModifiedBy = "editor";

    ASSERT_TRUE(items.SaveItem(copy, false)) << Messages();
    EXPECT_TRUE(prompts.messages.empty()) << Messages();

    // Trimming changes the working copy as well as the row.
    EXPECT_EQ(copy.m_AssetNum, "A-1");
    EXPECT_EQ(ItemText(id, "AssetNum"), "A-1");
    EXPECT_EQ(ItemText(id, "DescriptiveName"), "O'Brien's desk");
    EXPECT_EQ(copy.m_DescriptiveName, "O'Brien's desk");
    EXPECT_EQ(ItemText(id, "[Serial Number]"), "S'1");
    EXPECT_EQ(ItemText(id, "BrandName"), "<null>");
    EXPECT_EQ(ItemText(id, "ModelNum"), "");
    EXPECT_EQ(ItemText(id, "Color"), "Red");
    EXPECT_EQ(ItemLong(id, "Quantity"), 3);
    EXPECT_EQ(ItemLong(id, "LocationID"), ordinaryLocation);
    EXPECT_EQ(ItemLong(id, "Want"), -1);
    EXPECT_EQ(ItemLong(id, "Sell"), 0);
    EXPECT_EQ(ItemText(id, "[Amount Paid]"), "1234.5000");
    EXPECT_EQ(ItemText(id, "[Current Value]"), "<null>");
    EXPECT_EQ(ItemText(id, "[Sold For]"), "<null>");
    // Reading the date in parts keeps the check free of the way a whole date is turned into text.
    EXPECT_EQ(
        ItemText(id, "Year([Date Purchased]) & '-' & Month([Date Purchased]) & '-' & Day([Date Purchased])"),
        "2024-3-15");
    EXPECT_EQ(ItemText(id, "UDDate2"), "<null>");
    // A comparison with Null is not true in SQL, so a count of 1 proves a stored zero date.
    EXPECT_EQ(CountRows("Assets", wxString::Format("ID = %ld AND [Date Sold] = 0", id)), 1);
    EXPECT_EQ(ItemText(id, "LastModifiedBy"), "editor");
    // A Null long of the working copy stays Null rather than becoming the pseudo-null number.
    EXPECT_EQ(ItemText(id, "InsurerID"), "<null>");
    // LastModified is now, and the copy holds the same value.
    EXPECT_EQ(copy.m_LastModified.GetStatus(), COleDateTime::valid);
    // Dates count in days, so 1.0 / 24 / 60 allows one minute between the save and this check.
    EXPECT_NEAR(double(copy.m_LastModified), double(COleDateTime::GetCurrentTime()), 1.0 / 24 / 60);
    EXPECT_EQ(ItemText(id, "LastModified"), copy.m_LastModified.Format(wxString("%Y-%m-%d %H:%M:%S")));
    // Columns the save does not touch, and the user fields of the unopened page.
    EXPECT_EQ(ItemText(id, "CreatedBy"), "creator");
    EXPECT_EQ(ItemText(id, "Profit"), "7.0000");
    EXPECT_EQ(ItemText(id, "UD13"), "kept");
    EXPECT_NE(ItemText(id, "UDDate3"), "<null>");
}

TEST_F(ItemSaveTest, EmptyAssetNumberIsStoredAsTheItemId) {
    struct Case {
        const char* typed;
        wxString stored;
        const char* kept;
    };
    // Emptiness is judged before trimming: "" is stored as the ID, while three blanks are trimmed
    // to an empty text and stored so. In both cases the copy stays empty and does not take over
    // the ID.
    for (const Case& c : {Case{"", "<id>", ""}, Case{"   ", "", ""}, Case{" B7", "B7", "B7"}}) {
        const long id = AddItem();
        Load(id);
        copy.m_AssetNum = c.typed;
        ASSERT_TRUE(items.SaveItem(copy, false)) << Messages();
        EXPECT_EQ(ItemText(id, "AssetNum"), c.stored == "<id>" ? wxString::Format("%ld", id) : c.stored)
            << "'" << c.typed << "'";
        EXPECT_EQ(copy.m_AssetNum, c.kept);
    }
}

TEST_F(ItemSaveTest, MoneyHasADecimalPointAndPercentagesOutsideTheRangeGoAsNull) {
    // German writes a decimal comma, so an amount formatted by the locale would show up here.
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    struct Case {
        double percent;
        const char* stored;
    };
    // Both ends of the range 0 to 100 are valid. The row starts at 55, so Null shows that the
    // column was written and not skipped.
    for (const Case& c :
         {Case{0.0, "0"}, Case{100.0, "100"}, Case{-0.01, "<null>"}, Case{100.01, "<null>"}}) {
        const long id = AddItem("NewDepPercent", "55");
        Load(id);
        copy.m_NewDepPercent = c.percent;
        copy.m_Tax1 = COleCurrency(1234, 5000);
        ASSERT_TRUE(items.SaveItem(copy, false)) << Messages();
        EXPECT_EQ(ItemText(id, "NewDepPercent"), c.stored) << c.percent;
        EXPECT_EQ(ItemText(id, "Tax1"), "1234.5000");
    }
}

TEST_F(ItemSaveTest, OpenedUserFieldsPageWritesTheUserFieldsToo) {
    const long id = AddItem("UD13, UD100, UDDate2, UDDate3", "'old', 'old', '2020-01-02', '2020-01-02'");
    Load(id);
    copy.m_UD13 = "It's new";
    copy.m_UD100 = "";
    copy.m_UDDate2.SetStatus(COleDateTime::null);
    copy.m_UDDate3 = COleDateTime(2025, 12, 24, 0, 0, 0);
    // The user flag takes 7 as true and stores -1, unlike Sell, where 5 is stored as 0.
    copy.m_UDBool2 = 7;
    ASSERT_TRUE(items.SaveItem(copy, true)) << Messages();
    EXPECT_EQ(ItemText(id, "UD13"), "It's new");
    EXPECT_EQ(ItemText(id, "UD100"), "");
    EXPECT_EQ(ItemText(id, "UDDate2"), "<null>");
    EXPECT_EQ(ItemText(id, "Year(UDDate3) & '-' & Month(UDDate3) & '-' & Day(UDDate3)"), "2025-12-24");
    EXPECT_EQ(ItemLong(id, "UDBool2"), -1);
}

TEST_F(ItemSaveTest, FailingSaveShowsOneMessageAndLeavesTheRowAsItWas) {
    const long id = AddItem("DescriptiveName, UD13", "'before', 'before'");
    Load(id);
    copy.m_DescriptiveName = "after";
    copy.m_PresentLocation = wxString('x', 60); // wider than the column
    EXPECT_FALSE(items.SaveItem(copy, false));
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_EQ(ItemText(id, "DescriptiveName"), "before");

    // A failure of the user-field statement undoes the main statement as well.
    prompts.messages.clear();
    // With the main statement valid again, the failure has to come from the overlong UD13. The
    // copy still says "after", so "before" in the row shows the rollback.
    copy.m_PresentLocation = "";
    copy.m_UD13 = wxString('y', 60);
    EXPECT_FALSE(items.SaveItem(copy, true));
    EXPECT_EQ(prompts.messages.size(), 1u) << Messages();
    EXPECT_EQ(ItemText(id, "DescriptiveName"), "before");
    EXPECT_EQ(ItemText(id, "UD13"), "before");
}

} // namespace
} // namespace item_ops_testing
