// The import of texts into item fields by field code, and the find-or-create of the lookup rows
// that names stand for.
#include "records/items/ItemFieldCodes.h"
#include "records/items/ItemMembers.h"
#include "tests/records/items/ItemRecordFixture.h"
#include "tests/support/LocaleScope.h"

namespace {

// True when every member of the two records holds the same value (and status).
bool SameMembers(const CItemsSet& a, const CItemsSet& b) {
    // The kind has to be tested before a value is read, because it says which of the entry's
    // member pointers applies to that field.
    for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m) {
        switch (m->kind) {
        case AssetsColumnKind::Text:
            if (a.*m->text != b.*m->text)
                return false;
            break;
        case AssetsColumnKind::Long:
            if (a.*m->number != b.*m->number)
                return false;
            break;
        case AssetsColumnKind::Bool:
            if (a.*m->flag != b.*m->flag)
                return false;
            break;
        case AssetsColumnKind::Double:
            if (a.*m->real != b.*m->real)
                return false;
            break;
        case AssetsColumnKind::DateTime:
            if (a.*m->date != b.*m->date)
                return false;
            break;
        case AssetsColumnKind::Currency:
            if (a.*m->money != b.*m->money)
                return false;
            break;
        }
    }
    return true;
}

TEST(ItemFieldImportTest, FlagSpellings) {
    const struct {
        const char* text;
        // A number counts as yes only above zero, so "3" gives 1 while "0" and "-1" give 0. A word
        // that is no known spelling, such as "x", also gives 0.
        int flag;
    } cases[] = {{"yes", 1}, {"True", 1}, {"3", 1}, {"1", 1}, {"no", 0}, {"0", 0}, {"-1", 0}, {"x", 0}};
    for (const auto& c : cases) {
        CItemsSet item(nullptr);
        // 7 is neither expected result, so the cases that end in 0 prove that the flag was written
        // and not just left alone.
        item.m_UDBool1 = 7;
        item.SetFieldFromText(111, c.text, 255);
        EXPECT_EQ(item.m_UDBool1, c.flag) << c.text;
    }
}

TEST(ItemFieldImportTest, NumbersTextsAndCuts) {
    CItemsSet item(nullptr);
    item.SetFieldFromText(20, "12 boxes", 255);
    EXPECT_EQ(item.m_Quantity, 12);
    // A text without leading digits stores 0; it does not keep the 12 from the step before.
    item.SetFieldFromText(20, "boxes", 255);
    EXPECT_EQ(item.m_Quantity, 0);
    item.SetFieldFromText(59, "  7", 255);
    EXPECT_EQ(item.m_LifeInYears, 7);
    // A number too large for the field stops at 2147483647, the largest 32-bit value, and does not
    // wrap.
    item.SetFieldFromText(221, "99999999999", 255);
    EXPECT_EQ(item.m_ParentItem, 2147483647L);

    // The last argument is the longest text to keep: 300 characters go in and the first 255 stay.
    item.SetFieldFromText(21, wxString('s', 300), 255);
    EXPECT_EQ(item.m_SerialNumber, wxString('s', 255));
    item.SetFieldFromText(19, "Front desk", 255);
    EXPECT_EQ(item.m_PresentLocation, "Front desk");
    // Code 133 is UD13 and the block runs on from there, so 150 is UD30 (150 - 133 + 13). The
    // limit of 5 leaves "user " with its space, so the cut text is not trimmed.
    item.SetFieldFromText(150, "user thirty", 5);
    EXPECT_EQ(item.m_UD30, "user ");
    item.SetFieldFromText(66, "17.5% rate", 255);
    EXPECT_DOUBLE_EQ(item.m_NewDepPercent, 17.5);
}

TEST(ItemFieldImportTest, EmptyTextsAndCodesWithoutImportChangeNothing) {
    CItemsSet before(nullptr), item(nullptr);
    // The record has no database, so a code that stands for a name, such as 18, must also stop at
    // the empty text before it looks for a row.
    for (int code = -1; code <= 250; ++code)
        item.SetFieldFromText(code, "", 255);
    EXPECT_TRUE(SameMembers(item, before));
    // Most of these codes do have a field, but importing leaves it alone; 14 and 0 have none. The
    // text reads as a date and starts with the number 2024, so an import into a date, number or
    // flag field would show up as a difference.
    for (int code : {14, 64, 65, 67, 128, 129, 130, 131, 132, 229, 249, 0, 251})
        item.SetFieldFromText(code, "2024-01-02", 255);
    EXPECT_TRUE(SameMembers(item, before));
}

TEST(ItemFieldImportTest, DatesAndMoneyInTheUsersLocale) {
    PIN_LOCALE_OR_SKIP(locale, "en_US.UTF-8");
    CItemsSet item(nullptr);
    item.m_DatePurchased = COleDateTime(2001, 2, 3, 0, 0, 0);
    // A text that is no date keeps the earlier value, unlike the whole numbers, where such a text
    // stores 0.
    item.SetFieldFromText(11, "not a date", 255);
    EXPECT_EQ(item.m_DatePurchased, COleDateTime(2001, 2, 3, 0, 0, 0));
    // The English locale puts the month first, so this is March 5 and not May 3.
    item.SetFieldFromText(11, "03/05/2024", 255);
    EXPECT_EQ(item.m_DatePurchased, COleDateTime(2024, 3, 5, 0, 0, 0));

    item.SetFieldFromText(12, "1,234.56", 255);
    EXPECT_EQ(item.m_AmountPaid, COleCurrency::FromDouble(1234.56));
    // Money follows the same rule as dates: the 1234.56 stays when the text is no amount.
    item.SetFieldFromText(12, "lots", 255);
    EXPECT_EQ(item.m_AmountPaid, COleCurrency::FromDouble(1234.56));
    item.SetFieldFromText(118, "10", 255);
    EXPECT_EQ(item.m_DisposalAccumDepr, COleCurrency::FromDouble(10));

    // The prior depreciation counts once both its amount and its period are there.
    EXPECT_EQ(item.m_UsePrior, 0);
    item.SetFieldFromText(116, "250", 255);
    EXPECT_EQ(item.m_UsePrior, 0);
    item.SetFieldFromText(117, "12/31/2023", 255);
    EXPECT_EQ(item.m_PriorEndingPeriod, "12/31/2023");
    EXPECT_EQ(item.m_UsePrior, 1);
}

TEST(ItemFieldImportTest, MoneyInAGermanLocale) {
    PIN_LOCALE_OR_SKIP(locale, "de_DE.UTF-8");
    CItemsSet item(nullptr);
    // Here the point groups the thousands and the comma starts the decimals, the reverse of the
    // English case.
    item.SetFieldFromText(10, "1.234,56", 255);
    EXPECT_EQ(item.m_CurrentValue, COleCurrency::FromDouble(1234.56));
}

// These cases need an open data file, because importing a name finds or adds a row in a lookup
// table and keeps only that row's ID in the record.
class ItemNameImportTest : public ItemRecordFileTest {};

TEST_F(ItemNameImportTest, NamesBecomeIDsAndNewNamesAddOneRow) {
    CItemsSet item(&database);
    // The apostrophes matter: the name ends up in a database lookup, and an unescaped one would
    // end an SQL text after the O.
    item.SetFieldFromText(18, "O'Brien's Hardware", 255);
    const long dealer = item.m_DealerId;
    ASSERT_GT(dealer, 0);
    EXPECT_EQ(ScalarText(wxString::Format("SELECT DealerName FROM Dealers WHERE DealerId = %ld", dealer)),
              "O'Brien's Hardware");
    CItemsSet second(&database);
    second.SetFieldFromText(18, "o'brien's hardware", 255); // names compare without case
    EXPECT_EQ(second.m_DealerId, dealer);
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM Dealers"), 1);

    item.SetFieldFromText(3, "Tools", 255);
    item.SetFieldFromText(24, "Acme", 255);
    item.SetFieldFromText(37, "Safe Ins", 255);
    // Codes 16 and 224 fill different members from the same customers, so the second import of the
    // name must find the row that the first one added.
    item.SetFieldFromText(16, "Jane Buyer", 255);
    item.SetFieldFromText(224, "Jane Buyer", 255);
    item.SetFieldFromText(52, "Winter", 255);
    // The comma splits the name into last and first name for the employee row, and
    // GetAssignedToText joins them again in the same order.
    item.SetFieldFromText(222, "Smith, Anna", 255);
    EXPECT_GT(item.m_CategoryID, 0);
    EXPECT_GT(item.m_CompanyID, 0);
    EXPECT_GT(item.m_InsurerID, 0);
    EXPECT_EQ(item.m_CustomerID, item.m_AssignedToCustomer);
    EXPECT_GT(item.m_SetId2, 0);
    EXPECT_EQ(item.GetFieldText(52), "Winter");
    EXPECT_EQ(ScalarText(wxString::Format("SELECT FirstName FROM Employees WHERE EmployeeID = %ld",
                                          item.m_AssignedToEmployee)),
              "Anna");
    EXPECT_EQ(item.GetAssignedToText(), "Smith, Anna");
    // New names are added without asking the user anything.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ItemNameImportTest, ARoomGoesIntoTheLocationImportedBeforeIt) {
    CItemsSet roomFirst(&database);
    // The pseudo-null means that no location is set. The new room must then be stored with
    // location 0, not with the pseudo-null value itself.
    roomFirst.m_LocationID = AFX_DAO_LONG_PSEUDO_NULL;
    roomFirst.SetFieldFromText(2, "Kitchen", 255);
    ASSERT_GT(roomFirst.m_RoomID, 0);
    EXPECT_EQ(
        ScalarLong(wxString::Format("SELECT LocationID FROM Rooms WHERE RoomID = %ld", roomFirst.m_RoomID)),
        0);

    CItemsSet locationFirst(&database);
    // The location has to come first, since a new room takes the location ID that the record holds
    // at that moment.
    locationFirst.SetFieldFromText(1, "Lake House", 255);
    ASSERT_GT(locationFirst.m_LocationID, 0);
    locationFirst.SetFieldFromText(2, "Pantry", 255);
    EXPECT_EQ(ScalarLong(wxString::Format("SELECT LocationID FROM Rooms WHERE RoomID = %ld",
                                          locationFirst.m_RoomID)),
              locationFirst.m_LocationID);
    // A room of that name in no location serves any location.
    locationFirst.SetFieldFromText(2, "Kitchen", 255);
    EXPECT_EQ(locationFirst.m_RoomID, roomFirst.m_RoomID);
    // The two rows are Kitchen and Pantry; the last import reused Kitchen although the record has
    // a location.
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM Rooms"), 2);
}

} // namespace
