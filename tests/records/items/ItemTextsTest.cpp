// The item's summary texts, its information sections and its small record operations.
#include "data/datafile/RecordKinds.h"
#include "platform/ui/Prompt.h"
#include "records/items/ItemPageRows.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"
#include "tests/records/items/ItemRecordFixture.h"
#include "tests/support/LocaleScope.h"

namespace {

// A new record as it comes from a row with nothing filled in.
void MakeEmpty(CItemsSet& item) {
    // Null has to be set as a status here, because zero is a valid amount and day 0 a valid date,
    // and the texts tell these apart. Members not named here keep what the constructor gave them.
    item.m_DatePurchased = COleDateTime::Null();
    item.m_DateSold = COleDateTime::Null();
    item.m_AmountPaid = COleCurrency::Null();
    item.m_SoldFor = COleCurrency::Null();
    item.m_Profit = COleCurrency::Null();
    item.m_SalvageValue = COleCurrency::Null();
    item.m_CurrentValue = COleCurrency::Null();
    item.m_ReplacementCost = COleCurrency::Null();
    item.m_PlacedIntoService = COleDateTime::Null();
    item.m_PlacedOutService = COleDateTime::Null();
    // A long has no status of its own, so Null is held as the pseudo-null number.
    item.m_SetId = AFX_DAO_LONG_PSEUDO_NULL;
    item.m_DisposalMethod = AFX_DAO_LONG_PSEUDO_NULL;
}

TEST(ItemSummaryTest, PurchaseAndSaleSentences) {
    // The expected texts hold month-first dates and a decimal point, which come from the locale.
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CItemsSet item(nullptr);
    MakeEmpty(item);
    EXPECT_EQ(item.BuildPurchaseSentence(), "");
    item.m_DatePurchased = COleDateTime(2024, 3, 5, 0, 0, 0);
    item.m_DealerName = "Hardware";
    EXPECT_EQ(item.BuildPurchaseSentence(), "Bought 03/05/2024 from Hardware");
    item.m_AmountPaid = COleCurrency::FromDouble(100);
    EXPECT_EQ(item.BuildPurchaseSentence(), "Bought 03/05/2024 from Hardware for 100.00");

    EXPECT_EQ(item.BuildSaleSentence(), "");
    item.m_CustomerName = "Jane";
    // The place of the missing date stays in the sentence, hence the two blanks after "Sold".
    EXPECT_EQ(item.BuildSaleSentence(), "Sold  to Jane");
    item.m_SoldFor = COleCurrency::FromDouble(150);
    EXPECT_EQ(item.BuildSaleSentence(), "Sold  to Jane for 150.00"); // no profit without a valid one
    // The percentage relates the profit to the amount paid, set to 100 above: 50 of 100 gives
    // 50.00, padded to ten characters.
    item.m_Profit = COleCurrency::FromDouble(50);
    EXPECT_EQ(item.BuildSaleSentence(),
              "Sold  to Jane for 150.00 Profit: 50.00 Profit Percentage:      50.00 Percent");
}

TEST(ItemSummaryTest, SummaryOfAnEmptyAndOfAFilledItem) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CItemsSet item(nullptr);
    MakeEmpty(item);
    // MakeEmpty does not set the quantity; the 1 is the value a new record starts with.
    EXPECT_EQ(item.BuildSummaryText(), "Quantity: 1...\r\n");

    item.m_LocationName = "Attic";
    item.m_CurrentValue = COleCurrency::FromDouble(20);
    item.m_Color = "Red";
    item.m_UD1 = "u1";
    // Method 4 is shown as "Percentage" followed by the rate in m_NewDepPercent, here
    // "Percentage-20%".
    item.m_DepMethod = 4;
    item.m_NewDepPercent = 20;
    item.m_BusinessUsePct = 100;
    item.m_LifeInYears = 5;
    // A valid zero is printed as 0.00, whereas a Null amount leaves its part out of the summary.
    item.m_SalvageValue = COleCurrency::FromDouble(0);
    // Comments come last, after the line break, and are cut to 255 characters.
    item.m_Comments = wxString('c', 300);
    item.m_DateSold = COleDateTime(2024, 1, 2, 0, 0, 0);
    item.m_SoldFor = COleCurrency::FromDouble(150);
    item.m_AmountPaid = COleCurrency::FromDouble(100);
    item.m_Profit = COleCurrency::FromDouble(50);
    EXPECT_EQ(item.BuildSummaryText(),
              "Bought  for 100.00...Sold 01/02/2024 for 150.00 Profit: 50.00 Profit Pct.: %     50.00..."
              "Location: Attic... Current Value:  20.00...Quantity: 1...UserField1: u1...Color: Red..."
              "Business Use Pct.: 100...Depreciation Method: Percentage-20%...Life (In Years): 5..."
              " Salvage Value:  0.00...\r\n" +
                  wxString('c', 255));
}

TEST(ItemSummaryTest, ProfitOfTheItemRecord) {
    CItemsSet item(nullptr);
    wxString text = "before";
    item.m_Profit = COleCurrency::FromDouble(1);
    // A first amount of zero ends the calculation early: neither the text nor the profit of 1 is
    // touched.
    CItemApp::CalcItemProfit(item, COleCurrency::FromDouble(0), COleCurrency::FromDouble(150), text);
    EXPECT_EQ(text, "before");
    EXPECT_EQ(item.m_Profit, COleCurrency::FromDouble(1));
    // Profit is the second amount less the first, 150 - 200, so a loss is stored as a negative
    // value.
    CItemApp::CalcItemProfit(item, COleCurrency::FromDouble(200), COleCurrency::FromDouble(150), text);
    EXPECT_EQ(item.m_Profit, COleCurrency::FromDouble(-50));
}

TEST(ItemTestsTest, WarrantyLeaseInsuranceDisposalAndSmallTexts) {
    CItemsSet item(nullptr);
    item.m_WarrantyExpire = COleDateTime::Null();
    EXPECT_FALSE(item.HasWarranty());
    // One filled member is enough. The type alone makes a warranty, as the end date alone makes a
    // lease and the insurer's name alone an insurance.
    item.m_WarrantyType = "Extended";
    EXPECT_TRUE(item.HasWarranty());
    item.m_LeaseBegin = COleDateTime::Null();
    item.m_LeaseEnd = COleDateTime::Null();
    EXPECT_FALSE(item.HasLease());
    item.m_LeaseEnd = COleDateTime(2025, 1, 1, 0, 0, 0);
    EXPECT_TRUE(item.HasLease());
    item.m_InsuranceExpire = COleDateTime::Null();
    EXPECT_FALSE(item.HasInsurance());
    item.m_InsurerName = "Safe";
    EXPECT_TRUE(item.HasInsurance());

    item.m_DisposalMethod = 0;
    // Day 0 is a valid date but counts as no date, so with method 0 the item is not disposed.
    item.m_PlacedOutService = COleDateTime(0.0);
    EXPECT_FALSE(item.IsDisposed());
    // Method 6 means disposed even without a real date, while method 7 below needs one.
    item.m_DisposalMethod = 6;
    EXPECT_TRUE(item.IsDisposed());
    item.m_DisposalMethod = 7;
    EXPECT_FALSE(item.IsDisposed());
    item.m_PlacedOutService = COleDateTime(2024, 1, 1, 0, 0, 0);
    EXPECT_TRUE(item.IsDisposed());

    EXPECT_EQ(item.GetIDListText(), "");
    item.m_IDList = {5, 9, 12};
    EXPECT_EQ(item.GetIDListText(), "(5, 9, 12)");
    EXPECT_EQ(item.GetAssetNumberHeader(), "");
    item.m_AssetNum = "PC-7";
    // The header ends with a blank so that more text can follow it directly.
    EXPECT_EQ(item.GetAssetNumberHeader(), "Asset#: PC-7 ");
    EXPECT_FALSE(item.HasUserFields());
}

// The user's field captions as the item record reads them.
class RecordingCaptionServices : public ItemRecordServices {
public:
    std::vector<ItemUserFieldCaption> GetUserFieldList() override {
        // The three captions cover a named text field, a field with an empty caption and a date
        // field.
        return {{729, "Serial Code"}, {730, ""}, {62, "Due"}};
    }
    FieldCode GetItemFieldIndex(long id) override {
        // The codes tie each caption to the member that holds its value; an unknown caption ID
        // gives 0.
        return id == 729 ? 30 : (id == 730 ? 31 : (id == 62 ? 108 : 0));
    }
};

TEST(ItemOperationsTest, TheEditorOfTheItemKindOpensWithTheRequest) {
    RecordEditorRequest seen;
    int runs = 0;
    // The registered editor refers to locals of this test by reference, so it has to be taken out
    // again before the test ends.
    RecordKinds().PutEditor(CItemsSet::kListKind, [&](CDisplayRecord& record, const RecordEditorRequest& request) {
        seen = request;
        ++runs;
        return IDOK;
    });
    CItemsSet item(nullptr);
    item.EditRecord(3, 42);
    // Registering a null editor removes the former one from the shared registry.
    RecordKinds().PutEditor(CItemsSet::kListKind, nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen.caption, "Item Properties");
    EXPECT_EQ(seen.startPage, 3);
    EXPECT_EQ(seen.entryId, 42);
    item.EditRecord(0, 0); // no editor registered: nothing opens
    EXPECT_EQ(runs, 1);
}

TEST(ItemOperationsTest, UserFieldsGoThroughTheServices) {
    RecordingCaptionServices services;
    CItemsSet item(nullptr, services);
    item.m_UD1 = "X-1";
    item.m_UD2 = "unnamed";
    item.m_UDDate2 = COleDateTime(0.0);
    // UD2 is left out because its caption is empty, and the date because day 0 counts as no date.
    EXPECT_EQ(item.GetUserFieldsText(), "Serial Code: X-1");
}

// Google Test does not allow TEST and TEST_F in one suite, so the tests that need a data file get
// a fixture name of their own.
class ItemOperationsFileTest : public ItemRecordFileTest {};

TEST_F(ItemOperationsFileTest, ReduceQuantityWritesTheRow) {
    const long id = AddItem([](CItemsSet& s) { s.m_Quantity = 5; });
    CItemsSet item(&database);
    ASSERT_TRUE(item.OpenByID(id));
    EXPECT_TRUE(item.ReduceQuantity(2));
    EXPECT_EQ(item.m_Quantity, 3);
    // Read through a separate snapshot, the 3 (5 less 2) proves that the row was written and not
    // just the member.
    EXPECT_EQ(ScalarLong(wxString::Format("SELECT Quantity FROM Assets WHERE ID = %ld", id)), 3);
}

TEST_F(ItemOperationsFileTest, AssigneeTextPrefersEmployeeThenCustomer) {
    database.Execute("INSERT INTO Employees (EmployeeID, LastName, FirstName) VALUES (3, 'Smith', '')");
    database.Execute("INSERT INTO Customers (CustomerID, CustomerName) VALUES (4, 'Jane')");
    // The record is not opened on a row. Its members are set by hand, and the database serves to
    // look up the names.
    CItemsSet item(&database);
    item.m_PresentLocation = "Desk";
    // Pseudo-null and 0 both mean that nobody is assigned, so the text falls back to the present
    // location.
    item.m_AssignedToEmployee = AFX_DAO_LONG_PSEUDO_NULL;
    item.m_AssignedToCustomer = 0;
    EXPECT_EQ(item.GetAssignedToText(), "Desk");
    item.m_AssignedToCustomer = 4;
    EXPECT_EQ(item.GetAssignedToText(), "Jane");
    // Customer 4 is still set, so "Smith" shows that the employee comes first. The empty first
    // name adds no separator.
    item.m_AssignedToEmployee = 3;
    EXPECT_EQ(item.GetAssignedToText(), "Smith");
    // Field 19 gives the same text as GetAssignedToText.
    EXPECT_EQ(item.GetFieldText(19), "Smith");
}

// ---- Information sections ----

TEST(ItemSectionsTest, PurchasingSectionAndItsFlag) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CItemsSet item(nullptr);
    MakeEmpty(item);
    // The record's own ID ends up in the insurer link, not the insurer's ID, which is 2.
    item.m_ID = 9;
    item.m_BaseCost = COleCurrency::Null();
    item.m_Tax1 = COleCurrency::Null();
    item.m_Tax2 = COleCurrency::Null();
    item.m_InsurerID = 2;
    item.m_InsurerName = "Safe \"Ins\"";
    // Starting from -1 shows that the call itself writes the 0.
    int found = -1;
    wxString html = item.BuildPurchasingInfoHtml(found);
    EXPECT_EQ(found, 0); // the insurer alone does not make the section appear
    EXPECT_TRUE(html.StartsWith(
        "<TABLE cellpadding=2 cellspacing=0 border=1 bordercolor=\"#999999\" width=\"100%\">\r\n"));
    EXPECT_NE(html.Find("Purchasing Info"), wxNOT_FOUND);
    EXPECT_NE(html.Find("href=\"insurerlink:9\">Safe &quot;Ins&quot;</a>"), wxNOT_FOUND);
    EXPECT_TRUE(html.EndsWith("</TABLE>\r\n"));

    // A negative amount counts as filled, so the tax alone brings the section up.
    item.m_Tax1 = COleCurrency::FromDouble(-3);
    html = item.BuildPurchasingInfoHtml(found);
    EXPECT_EQ(found, 1);
    EXPECT_NE(html.Find("-3.00"), wxNOT_FOUND);
}

TEST(ItemSectionsTest, SellingSectionShowsProfitOnlyWithAValidProfit) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CItemsSet item(nullptr);
    MakeEmpty(item);
    item.m_DateSold = COleDateTime(2024, 1, 2, 0, 0, 0);
    item.m_CustomerName = "Jane";
    item.m_SoldFor = COleCurrency::FromDouble(150);
    item.m_AmountPaid = COleCurrency::FromDouble(100);
    int found = 0;
    wxString html = item.BuildSellingInfoHtml(found);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(html.StartsWith("<a name=\"SellingInfo\"></a>"));
    EXPECT_NE(html.Find("Date Sold"), wxNOT_FOUND);
    EXPECT_NE(html.Find("customerlink:"), wxNOT_FOUND);
    EXPECT_NE(html.Find("150.00"), wxNOT_FOUND);
    // The missing word covers both the amount and the percentage row, although both prices needed
    // for a calculation are there. The stored profit decides.
    EXPECT_EQ(html.Find("Profit"), wxNOT_FOUND);

    item.m_Profit = COleCurrency::FromDouble(50);
    html = item.BuildSellingInfoHtml(found);
    EXPECT_NE(html.Find("Profit %"), wxNOT_FOUND);
    // 50 of the 100 paid, padded to ten characters as in the sale sentence.
    EXPECT_NE(html.Find("     50.00"), wxNOT_FOUND);
}

TEST(ItemSectionsTest, DepreciationSectionRowsAndFlag) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CItemsSet item(nullptr);
    MakeEmpty(item);
    // These members are not covered by MakeEmpty, except for the disposal method, which changes
    // from pseudo-null to 0.
    item.m_DepMethod = 0;
    item.m_LifeInYears = 0;
    item.m_LifeInMonths = 0;
    item.m_DisposalMethod = 0;
    int found = -1;
    item.BuildDepreciationInfoHtml(found);
    EXPECT_EQ(found, 0);

    // A disposal gain alone does not set the flag.
    item.m_DisposalMethodName = "Sale";
    item.m_DisposalGainLoss = COleCurrency::FromDouble(12);
    wxString html = item.BuildDepreciationInfoHtml(found);
    EXPECT_EQ(found, 0);
    // The row is written even though the flag stays 0, so a caller must go by the flag and not by
    // whether the HTML has content.
    EXPECT_NE(html.Find("Disposal Gain/Loss:"), wxNOT_FOUND);

    // A valid salvage value of zero shows 0.00 and sets the flag by itself.
    item.m_SalvageValue = COleCurrency::FromDouble(0);
    html = item.BuildDepreciationInfoHtml(found);
    EXPECT_EQ(found, 1);
    EXPECT_NE(html.Find("0.00"), wxNOT_FOUND);

    item.m_DepMethod = 4;
    item.m_NewDepPercent = 20;
    html = item.BuildDepreciationInfoHtml(found);
    // The blanks after the percent sign are part of the section's text; the summary has none
    // there.
    EXPECT_NE(html.Find("Percentage-20%   "), wxNOT_FOUND);
    EXPECT_TRUE(html.StartsWith("<a name=\"DepreciationInfo\"></a>"));
}

TEST(ItemSectionsTest, StyledTextNestsItsTagsAndRowsEscapeTheirLabels) {
    PageFont font;
    font.lfFaceName = "Arial";
    // Height 120 becomes font size 3, and 300 further down becomes 7, the largest size HTML knows.
    font.lfHeight = 120;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    // The colour is written as red, green and blue in two hex digits each: 255, 0 and 16 give
    // FF0010.
    EXPECT_EQ(item_page::StyledHtml("x", font, MakePageColour(255, 0, 16)),
              "<strong><em><u><font face=\"Arial\" size=\"3\" color=\"#FF0010\">x</u></em></strong></font>");
    // Weight 400 is normal, so the strong tag goes, and without italic and underline just the font
    // tag remains.
    font.lfWeight = 400;
    font.lfItalic = 0;
    font.lfUnderline = 0;
    font.lfHeight = 300;
    EXPECT_EQ(item_page::StyledHtml("y", font, 0),
              "<font face=\"Arial\" size=\"7\" color=\"#000000\">y</font>");

    CItemsSet item(nullptr);
    wxString row;
    // A label that looks like a tag shows the escaping. The label takes 25% of the width and the
    // value the other 75%.
    item_page::AppendWideFieldRow(item, row, "<b>", "v");
    EXPECT_TRUE(row.StartsWith("<tr>\r\n<td align=\"left\" bgcolor=\"#A0A0A0\" width=\"25%\">"));
    EXPECT_NE(row.Find("&lt;b&gt;"), wxNOT_FOUND);
    EXPECT_NE(row.Find("<td width=\"75%\" BGCOLOR=\"#E3F0FF\">"), wxNOT_FOUND);
    EXPECT_TRUE(row.EndsWith("</td>\r\n</tr>\r\n"));
}

} // namespace
