// The item field codes: which codes have a field, the text of each form, and the list
// comparison, which must stay a strict weak order for every code.
#include "document/app/CollectApp.h"
#include "data/datafile/views/AppDocument.h"
#include "records/items/ItemFieldCodes.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"
#include "tests/support/LocaleScope.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

// The codes that name an item field; every other code has none.
std::set<int> CodesWithAField() {
    std::set<int> codes = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  15,  16,
                           17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,
                           32,  33,  37,  38,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,
                           64,  65,  66,  67,  68,  69,  70,  71,  76,  94,  95,  96,  107, 108, 109,
                           110, 111, 112, 114, 115, 116, 117, 118, 119, 120, 128, 129, 130, 131, 132,
                           221, 222, 224, 225, 226, 227, 228, 229, 230, 231, 232, 247, 248, 249};
    for (int code = 97; code <= 106; ++code)
        codes.insert(code);
    for (int code = 133; code <= 220; ++code)
        codes.insert(code);
    return codes;
}

TEST(ItemFieldCodesTest, EveryCodeFromMinusOneTo250HasAFieldExactlyWhenListed) {
    const std::set<int> listed = CodesWithAField();
    for (int code = -1; code <= 250; ++code) {
        const ItemFieldCodeInfo* info = FindItemFieldCode(code);
        ASSERT_EQ(info != nullptr, listed.count(code) == 1) << code;
        if (!info)
            continue;
        EXPECT_EQ(info->code, code);
        // Every field the table names is a member of the record, of the kind its forms need.
        const ItemMember* field = FindItemMember(info->field);
        ASSERT_NE(field, nullptr) << code << " " << info->field;
        if (info->sortField) {
            EXPECT_NE(FindItemMember(info->sortField), nullptr) << code;
        }
        if (info->importField) {
            EXPECT_NE(FindItemMember(info->importField), nullptr) << code;
        }
        switch (info->text) {
        case ItemFieldText::Text:
            EXPECT_EQ(field->kind, AssetsColumnKind::Text) << code;
            break;
        case ItemFieldText::Date:
        case ItemFieldText::DateIfPositive:
        case ItemFieldText::DateTimeIfPositive:
            EXPECT_EQ(field->kind, AssetsColumnKind::DateTime) << code;
            break;
        case ItemFieldText::Money:
        case ItemFieldText::MoneyIfValid:
        case ItemFieldText::MoneyIfPositive:
            EXPECT_EQ(field->kind, AssetsColumnKind::Currency) << code;
            break;
        case ItemFieldText::YesOrEmpty:
        case ItemFieldText::YesOrNo:
            EXPECT_EQ(field->kind, AssetsColumnKind::Bool) << code;
            break;
        case ItemFieldText::RealG:
            EXPECT_EQ(field->kind, AssetsColumnKind::Double) << code;
            break;
        default:
            break;
        }
    }
}

TEST(ItemFieldCodesTest, UserFieldBlocksAndDefaultCaptions) {
    struct Case {
        int code;
        const char* field;
        const char* caption;
    };
    const Case cases[] = {
        {30, "UD1", "User Field 1"},
        {31, "UD2", "User Field 2"},
        {97, "UD3", "User Field 3"},
        {106, "UD12", "User Field 12"},
        {133, "UD13", "User Field 13"},
        {220, "UD100", "User Field 100"},
        {12, "Amount Paid", "Total Cost"},
        {65, "Want", "Insured"},
        {64, "Sell", "Taxable"},
        {19, "PresentLocation", "Assigned To"},
        {249, "UDDate3", "User Date Field 3"},
        {51, "SetId", ""},
        {66, "NewDepPercent", ""},
        {222, "AssignedToEmployee", ""},
    };
    for (const Case& c : cases) {
        const ItemFieldCodeInfo* info = FindItemFieldCode(c.code);
        ASSERT_NE(info, nullptr) << c.code;
        EXPECT_STREQ(info->field, c.field) << c.code;
        EXPECT_STREQ(GetItemFieldDefaultCaption(c.code), c.caption) << c.code;
    }
    EXPECT_STREQ(GetItemFieldDefaultCaption(14), "");
    EXPECT_STREQ(GetItemFieldDefaultCaption(500), "");
}

// A detached record (never opened, no data file) with values for the text cases.
class ItemFieldTextTest : public ::testing::Test {
protected:
    CItemsSet item{nullptr};
};

TEST_F(ItemFieldTextTest, TextOfEachFormInAnEnglishLocale) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    item.m_BrandName = "Acme";
    item.m_LocationName = "Attic";
    item.m_LifeInYears = 0;
    item.m_BusinessUsePct = 0;
    item.m_Quantity = 3;
    item.m_ParentItem = 0;
    item.m_LifeInMonths = 24;
    item.m_UDDate1 = COleDateTime(0.0);
    item.m_WarrantyExpire = COleDateTime(0.0);
    item.m_UDDate2 = COleDateTime(2024, 3, 5, 0, 0, 0);
    item.m_DatePurchased = COleDateTime::Null();
    item.m_UDCurr1 = COleCurrency::FromDouble(-5);
    item.m_UDCurr2 = COleCurrency::FromDouble(12.5);
    item.m_CurrentValue = COleCurrency::FromDouble(-5);
    item.m_AmountPaid = COleCurrency::Null();
    item.m_SalvageValue = COleCurrency::FromDouble(0);
    item.m_NewDepPercent = 12.5;
    item.m_Sell = 1;
    item.m_Want = 0;
    item.m_UDBool1 = 0;
    item.m_UDBool2 = 1;
    item.m_DepMethod = 4;
    item.m_PresentLocation = "Front desk";
    item.m_AssignedToEmployee = 0;
    item.m_AssignedToCustomer = AFX_DAO_LONG_PSEUDO_NULL;
    item.m_LastAuditedByEmployee = 0;
    item.m_Created = COleDateTime(2024, 3, 5, 14, 30, 0);
    item.m_LastModified = COleDateTime(0.0);
    item.m_DisposalBV = COleCurrency::FromDouble(10);

    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {4, "Acme"},
        {1, "Attic"},
        {59, ""},  // a life of 0 years shows nothing
        {60, "0"}, // a business use of 0 is a number
        {20, "3"},
        {221, ""}, // no parent
        {115, ""},
        {107, ""},         // a valid 0.0 user date is no date
        {7, "12/30/1899"}, // a valid 0.0 warranty date is day 0
        {108, "03/05/2024"},
        {11, ""},  // null date
        {109, ""}, // a negative user amount is no amount
        {110, "12.50"},
        {10, "-5.00"},
        {12, ""}, // null money
        {58, "0.00"},
        {66, "12.5"},
        {64, "Yes"},
        {65, ""},
        {111, "No"},
        {112, "Yes"},
        {55, "Percentage"},
        {19, "Front desk"}, // no employee, no customer: the free text
        {229, ""},
        {128, "03/05/2024 02:30:00 PM"},
        {130, ""},
        {119, ""}, // disposal values have no text
        {14, ""},  // no field
        {0, ""},
        {250, ""},
    };
    item.m_LifeInMonths = 0;
    for (const Case& c : cases)
        EXPECT_EQ(item.GetFieldText(c.code), wxString::FromUTF8(c.text)) << c.code;
    item.m_LifeInMonths = 24;
    EXPECT_EQ(item.GetFieldText(115), "24");
}

TEST_F(ItemFieldTextTest, MoneyAndDatesFollowTheDisplayLocale) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    item.m_CurrentValue = COleCurrency::FromDouble(1234.5);
    item.m_DatePurchased = COleDateTime(2024, 3, 5, 0, 0, 0);
    item.m_NewDepPercent = 2.5;
    EXPECT_EQ(item.GetFieldText(10), "1234,50");
    EXPECT_EQ(item.GetFieldText(11), "05.03.2024");
    EXPECT_EQ(item.GetFieldText(66), "2,5");
}

TEST_F(ItemFieldTextTest, EveryCodeOfAFreshRecordGivesATextWithoutAnyLookup) {
    // A new record holds no IDs of lookup rows, so no code needs the data file.
    for (int code = -5; code <= 260; ++code)
        (void)item.GetFieldText(code);
    EXPECT_EQ(item.GetFieldText(20), "1");
    EXPECT_EQ(item.GetFieldText(60), "100");
}

TEST(ItemColumnNamesTest, SqlColumnsAndColumnNamesOfTheCodes) {
    CItemsSet item(nullptr);
    EXPECT_EQ(item.GetQualifiedColumnName(-1), "ID");
    EXPECT_EQ(item.GetQualifiedColumnName(23), "DescriptiveName");
    EXPECT_EQ(item.GetQualifiedColumnName(30), "[Assets].[UD1]");
    EXPECT_EQ(item.GetQualifiedColumnName(31), "[Assets].[UD2]");
    EXPECT_EQ(item.GetQualifiedColumnName(97), "[Assets].[UD3]");
    EXPECT_EQ(item.GetQualifiedColumnName(106), "[Assets].[UD12]");
    EXPECT_EQ(item.GetQualifiedColumnName(133), "[Assets].[UD13]");
    EXPECT_EQ(item.GetQualifiedColumnName(145), "[Assets].[UD25]");
    EXPECT_EQ(item.GetQualifiedColumnName(146), "");
    EXPECT_EQ(item.GetQualifiedColumnName(4), "");
    EXPECT_EQ(item.GetColumnName(-1), "ID");
    EXPECT_EQ(item.GetColumnName(23), "DescriptiveName");
    EXPECT_EQ(item.GetColumnName(30), "");
}

// ---- Comparison ----

int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(ItemCompareTest, RulesOfTheCodes) {
    CItemsSet a(nullptr), b(nullptr);
    // Null purchase date before a valid one.
    a.m_DatePurchased = COleDateTime::Null();
    b.m_DatePurchased = COleDateTime(2020, 1, 1, 0, 0, 0);
    EXPECT_LT(a.CompareField(b, 11, 1), 0);
    EXPECT_GT(a.CompareField(b, 11, 2), 0);
    // Code 66 sorts by DepPercent, not by NewDepPercent.
    a.m_DepPercent = 10;
    b.m_DepPercent = 20;
    a.m_NewDepPercent = 90;
    b.m_NewDepPercent = 1;
    EXPECT_LT(a.CompareField(b, 66, 1), 0);
    // Code 19 sorts by the free text.
    a.m_PresentLocation = "zebra";
    b.m_PresentLocation = "Apple";
    EXPECT_GT(a.CompareField(b, 19, 1), 0);
    // Code 76: natural order of bar codes; descending puts the greater one first.
    a.m_BarCode = "A10";
    b.m_BarCode = "a9";
    EXPECT_GT(a.CompareField(b, 76, 1), 0);
    EXPECT_LT(a.CompareField(b, 76, 2), 0);
    // Status does not sort: every pair is equal, so a sort keeps the rows as they were.
    a.m_Status = "x";
    b.m_Status = "y";
    EXPECT_EQ(a.CompareField(b, 54, 1), 0);
    EXPECT_EQ(a.CompareField(b, 14, 1), 0);
    // Numbers far apart do not overflow.
    a.m_Quantity = AFX_DAO_LONG_PSEUDO_NULL;
    b.m_Quantity = -2000000000;
    EXPECT_GT(a.CompareField(b, 20, 1), 0);
    // Invalid amounts form one group before the valid ones.
    a.m_CurrentValue = COleCurrency::Null();
    b.m_CurrentValue = COleCurrency::FromDouble(-100);
    EXPECT_LT(a.CompareField(b, 10, 1), 0);
    b.m_CurrentValue = COleCurrency::Null();
    EXPECT_EQ(a.CompareField(b, 10, 1), 0);
    // Flags.
    a.m_Sell = 1;
    b.m_Sell = 0;
    EXPECT_GT(a.CompareField(b, 64, 1), 0);
}

// A document whose shown list is sorted descending.
class DescendingListDocument : public IAppDocument {
public:
    int GetSelectedListSortOrder() override { return 2; }
};

TEST(ItemCompareTest, TheCallerPassesTheShownListsSortOrder) {
    CItemsSet a(nullptr), b(nullptr);
    a.m_BrandName = "a";
    b.m_BrandName = "b";
    EXPECT_LT(a.CompareField(b, 4, 0), 0);
    CCollectApp app;
    EXPECT_LT(a.CompareField(b, 4, AppDocument().GetSelectedListSortOrder()), 0); // no document: ascending
    DescendingListDocument descending;
    app.SetDocument(nullptr, &descending);
    EXPECT_GT(a.CompareField(b, 4, AppDocument().GetSelectedListSortOrder()), 0);
    app.SetDocument(nullptr, nullptr);
}

// Items with values drawn from small pools, so that ties, nulls, invalid values and the
// pseudo-null occur often.
std::vector<std::unique_ptr<CItemsSet>> MakeMixedItems(int count) {
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* texts[] = {"", "a", "B", "b", "A10", "a9", "A10B", "12", "z"};
    const long longs[] = {0, 1, -1, 5, AFX_DAO_LONG_PSEUDO_NULL, -2147483647L - 1, 2147483647L};
    std::vector<std::unique_ptr<CItemsSet>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<CItemsSet>(nullptr);
        for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m) {
            switch (m->kind) {
            case AssetsColumnKind::Text:
                item.get()->*m->text = texts[pick(9)];
                break;
            case AssetsColumnKind::Long:
                item.get()->*m->number = longs[pick(7)];
                break;
            case AssetsColumnKind::Bool:
                item.get()->*m->flag = pick(2);
                break;
            case AssetsColumnKind::Double:
                item.get()->*m->real = pick(3) * 0.5;
                break;
            case AssetsColumnKind::DateTime: {
                const int k = pick(4);
                item.get()->*m->date =
                    k == 0 ? COleDateTime::Null() : COleDateTime(static_cast<double>(k * 1000));
                if (k == 3)
                    (item.get()->*m->date).SetStatus(COleDateTime::invalid);
                break;
            }
            case AssetsColumnKind::Currency: {
                const int k = pick(4);
                item.get()->*m->money = k == 0 ? COleCurrency::Null() : COleCurrency::FromDouble(k - 2);
                if (k == 3)
                    (item.get()->*m->money).SetStatus(COleCurrency::invalid);
                break;
            }
            }
        }
        // No lookup IDs, so the comparison needs no data file.
        item->m_AssignedToEmployee = 0;
        item->m_AssignedToCustomer = 0;
        items.push_back(std::move(item));
    }
    return items;
}

TEST(ItemCompareTest, EveryCodeAndDirectionIsAStrictWeakOrder) {
    auto items = MakeMixedItems(24);
    for (int code = 0; code <= 250; ++code) {
        for (int direction : {1, 2}) {
            const std::size_t n = items.size();
            for (std::size_t i = 0; i < n; ++i) {
                ASSERT_EQ(items[i]->CompareField(*items[i], code, direction), 0) << code;
                for (std::size_t j = 0; j < n; ++j) {
                    const int ij = Sign(items[i]->CompareField(*items[j], code, direction));
                    const int ji = Sign(items[j]->CompareField(*items[i], code, direction));
                    ASSERT_EQ(ij, -ji) << "code " << code << " rows " << i << "," << j;
                    if (ij > 0)
                        continue;
                    // i <= j and j <= k give i <= k; i < j and j <= k give i < k.
                    for (std::size_t k = 0; k < n; ++k) {
                        const int jk = Sign(items[j]->CompareField(*items[k], code, direction));
                        if (jk > 0)
                            continue;
                        const int ik = Sign(items[i]->CompareField(*items[k], code, direction));
                        ASSERT_LE(ik, 0) << "code " << code;
                        if (ij < 0 || jk < 0) {
                            ASSERT_LT(ik, 0) << "code " << code;
                        }
                    }
                }
            }
            // A sort over the comparison ends in order.
            std::vector<CItemsSet*> rows;
            for (auto& item : items)
                rows.push_back(item.get());
            std::sort(rows.begin(), rows.end(),
                      [&](CItemsSet* x, CItemsSet* y) { return x->CompareField(*y, code, direction) < 0; });
            for (std::size_t r = 1; r < rows.size(); ++r)
                ASSERT_LE(rows[r - 1]->CompareField(*rows[r], code, direction), 0) << code;
        }
    }
}

} // namespace
