// The item record: its column list, the values of a new record, the item SELECT with its lookup
// joins, the field exchange with a real data file and the opens by ID, ID list and asset number.
#include "records/items/ItemsSet.h"

#include "data/datafile/AssetsColumns.h"
#include "platform/dao/DaoDatabase.h"
#include "tests/support/datafile/DataFileTemplate.h"
#include "tests/support/datafile/ProgramDataFileTest.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using testing_support::RecordingPrompts;
using testing_support::TempDir;

// Each test works on a current data file made by the program's own create-and-upgrade code.
class ItemsSetFileTest : public testing_support::AssembledDataFileTest {
protected:
    // The copy has to be in place before Open can find it. Messages are cleared last, so a test
    // that checks them sees just what it caused itself.
    void SetUp() override {
        testing_support::CopyCurrentDataFile(dir.File("ASSETS.MDB"));
        database.Open(dir.File("ASSETS.MDB"));
        prompts.messages.clear();
    }
    // TearDown runs after the test body has ended, so the record sets declared in it are already
    // destroyed when the database they point to is closed.
    void TearDown() override { database.Close(); }

    // Reads the first column of the first row and ignores further rows. The query must give at
    // least one row, which COUNT(*) does even when nothing matches.
    long ScalarLong(const wxString& sql) {
        CDaoRecordset rs(&database);
        rs.Open(dbOpenSnapshot, sql);
        return rs.GetFieldValue(0).AsLong();
    }

    // Adds an item through the record set and answers its new ID.
    long AddItem(const std::function<void(CItemsSet&)>& fill) {
        CItemsSet set(&database);
        // The condition ID = 0 is meant to match no row: the set is opened just to be added to,
        // with the same column list and joins the program reads with.
        set.Open(dbOpenDynaset, set.GetSelectSQL() + " WHERE [ID] = 0", dbSeeChanges);
        set.AddNew();
        fill(set);
        set.Update();
        // After Update, DAO goes back to the record that was current before AddNew. Moving to the
        // last modified bookmark fetches the new row, and that loads m_ID with the number the
        // database gave it.
        set.SetBookmark(set.GetLastModifiedBookmark());
        const long id = set.m_ID;
        set.Close();
        return id;
    }

    // Shared by the record sets, which hold a pointer to it, and by ScalarLong and the direct SQL
    // of the tests. SQL run here therefore acts on the same file that the sets read.
    CDaoDatabase database;
};

// Walks the column list once, collecting names and file positions in sets, and then checks the
// positions against the full range of the file. A column left out, bound twice or listed among the
// joined names fails here.
TEST(ItemsSetColumnsTest, ListHoldsTheJoinedNamesThenEveryAssetsColumnOnce) {
    std::set<int> positions;
    std::set<std::string> names;
    for (int i = 0; i < kItemsSetFieldCount; ++i) {
        const AssetsColumnInfo& column = kItemsSetColumns[i];
        // The joined names must come first without a gap. With eight of them, indexes 0 to 7 are
        // joined and index 8 is the first column of Assets itself, which the check for ID below
        // relies on.
        EXPECT_EQ(column.IsJoined(), i < kAssetsJoinedNameCount) << column.name;
        // insert().second is false when the name is already in the set, so a repeated name fails
        // at its second appearance.
        EXPECT_TRUE(names.insert(column.name).second) << column.name;
        if (!column.IsJoined()) {
            // File positions are collected for the table's own columns alone, since a joined name
            // comes from another table and has no place in Assets.
            EXPECT_TRUE(positions.insert(column.filePosition).second) << column.name;
            EXPECT_STRNE(column.sqlType, "") << column.name;
        }
    }
    // Every position of the file is taken, except the three columns nothing binds.
    for (int position = 1; position <= kAssetsFileColumnCount; ++position) {
        // A count of 0 is demanded for these three, not just tolerated: binding one of them later
        // fails the test until this line is changed too.
        const bool unbound = position == 34 || position == 41 || position == 42;
        EXPECT_EQ(positions.count(position), unbound ? 0u : 1u) << position;
    }
    EXPECT_STREQ(AssetsColumnsInFileOrder().front()->name, "ID");
    // Index 39 is the fortieth entry. With positions 34, 41 and 42 left out of the list, the
    // fortieth entry is the column at file position 43: 43 - 3 - 1 = 39.
    EXPECT_STREQ(AssetsColumnsInFileOrder()[42 - 3]->name, "SetId");
    EXPECT_STREQ(AssetsColumnsInFileOrder().back()->name, "UDDate3");
    EXPECT_STREQ(kItemsSetColumns[8].name, "ID");
    // The last index of the list, as the record has 228 fields counted from 0.
    EXPECT_STREQ(kItemsSetColumns[227].name, "Author");
    ASSERT_NE(FindItemsSetColumn("Serial Number"), nullptr);
    EXPECT_STREQ(FindItemsSetColumn("Serial Number")->sqlType, "TEXT(255)");
    // The lookup by name is case-sensitive and answers null for an unknown name, so a caller has
    // to use the spelling of the list and check the result.
    EXPECT_EQ(FindItemsSetColumn("serial number"), nullptr);
}

// The record has no database and is not opened, so what is checked here comes from the constructor
// alone. Most members start at zero or empty, but quantity starts at 1 and business use at 100.
TEST(ItemsSetTest, NewRecordStartsWithTheInitialValues) {
    CItemsSet item(nullptr);
    EXPECT_FALSE(item.IsOpen());
    EXPECT_EQ(item.m_nFields, 228);
    EXPECT_EQ(item.m_nDefaultType, dbOpenDynaset);
    EXPECT_EQ(item.GetListKind(), 0);
    EXPECT_EQ(item.m_Quantity, 1);
    EXPECT_EQ(item.m_BusinessUsePct, 100);
    EXPECT_EQ(item.m_InvoiceNum, 0);
    EXPECT_EQ(item.m_CategoryID, 0);
    EXPECT_EQ(item.m_Want, 0);
    EXPECT_DOUBLE_EQ(item.m_NewDepPercent, 0.0);
    EXPECT_TRUE(item.m_LocationName.empty());
    EXPECT_TRUE(item.m_Comments.empty());
    EXPECT_TRUE(item.m_UD100.empty());
    // Dates are valid 0.0 (30 December 1899), money a valid 0.
    for (const COleDateTime* date : {&item.m_DatePurchased, &item.m_PlacedOutService, &item.m_UDDate3}) {
        EXPECT_EQ(date->GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(double(*date), 0.0);
    }
    EXPECT_EQ(item.m_DatePurchased.GetYear(), 1899);
    for (const COleCurrency* money : {&item.m_AmountPaid, &item.m_AskingPrice, &item.m_UDCurr2}) {
        EXPECT_EQ(money->GetStatus(), COleCurrency::valid);
        EXPECT_EQ(money->m_cur, 0);
    }
    for (bool changed : item.m_bImageChanged)
        EXPECT_FALSE(changed);
    EXPECT_TRUE(item.m_IDList.empty());
}

// A record without a database can serve as a plain holder of values. Its members, the caption
// access by number and the title work without a row behind them.
TEST(ItemsSetTest, UnopenedRecordHoldsValuesAsACopy) {
    auto copy = std::make_unique<CItemsSet>(nullptr);
    copy->m_ID = 17;
    copy->m_DescriptiveName = "Desk";
    copy->m_CompanyName = "Acme";
    copy->SetImageCaption(7, "Front");
    EXPECT_EQ(copy->GetID(), 17);
    EXPECT_EQ(copy->GetImageCaption(7), "Front");
    EXPECT_EQ(copy->m_Image7Caption, "Front");
    // The description brings two spaces after it and the manufacturer brings " - " before it,
    // which makes three spaces ahead of the dash.
    EXPECT_EQ(copy->GetDisplayTitle(), "Desk   - Acme  ");
    // Destroys the record inside the test, so the destructor also runs on a set that had no
    // database and was not opened.
    copy.reset();
}

// Setting by number and reading the named member, and the reverse, shows that both reach the same
// column. Checking 1, 9 and 16 covers the ends and the middle of the range.
TEST(ItemsSetTest, ImageCaptionsMapToTheirColumns) {
    CItemsSet item(nullptr);
    for (int n = 1; n <= 16; ++n)
        item.SetImageCaption(n, wxString::Format("caption %d", n));
    EXPECT_EQ(item.m_Image1Caption, "caption 1");
    EXPECT_EQ(item.m_Image16Caption, "caption 16");
    EXPECT_EQ(item.GetImageCaption(9), "caption 9");
    // Captions are numbered 1 to 16. For the numbers just outside, the setter has to return
    // quietly and the getter has to answer an empty text.
    item.SetImageCaption(0, "none");
    item.SetImageCaption(17, "none");
    EXPECT_EQ(item.GetImageCaption(0), "");
    EXPECT_EQ(item.GetImageCaption(17), "");
}

TEST(ItemsSetTest, DisplayTitleJoinsTheFilledParts) {
    struct Case {
        const char* description;
        const char* manufacturer;
        const char* brand;
        const char* model;
        const char* title;
    };
    // Description, manufacturer and brand are each followed by two spaces, the model by none. The
    // dash stands between description and manufacturer when both are filled: "Desk  " + " - " +
    // "Acme  " + "Oak  " + "D-1" gives the fourth title.
    const Case cases[] = {
        {"", "", "", "", ""},
        {"", "Acme", "", "", "Acme  "},
        {"Desk", "", "", "", "Desk  "},
        {"Desk", "Acme", "Oak", "D-1", "Desk   - Acme  Oak  D-1"},
        {"", "", "Oak", "D-1", "Oak  D-1"},
    };
    for (const Case& c : cases) {
        CItemsSet item(nullptr);
        item.m_DescriptiveName = c.description;
        item.m_CompanyName = c.manufacturer;
        item.m_BrandName = c.brand;
        item.m_ModelNum = c.model;
        EXPECT_EQ(item.GetDisplayTitle(), c.title) << c.description << "/" << c.manufacturer;
    }
}

// The whole statement is compared, so any change of wording, spacing or join order shows up. LEFT
// JOIN keeps an item whose lookup key is Null or has no row, and the nested parentheses are what
// Access SQL requires for several joins. The disposal method is the one join whose two key columns
// have different names.
TEST(ItemsSetTest, SelectTextIsTheItemSelectWithItsEightJoins) {
    CItemsSet item(nullptr);
    const wxString expected =
        "SELECT [Assets].*, BrindleLocations.LocationName, Dealers.DealerName, Customers.CustomerName, "
        "Manufacturers.CompanyName, Insurers.InsurerName, Rooms.DeptName, "
        "DisposalMethods.DisposalMethodName, "
        "Categories.CategoryName FROM (((((((([Assets] LEFT JOIN Rooms ON [Assets].RoomID = Rooms.RoomID) "
        "LEFT JOIN Categories ON [Assets].[CategoryID] = [Categories].[CategoryID]) "
        "LEFT JOIN BrindleLocations ON [Assets].[LocationID] = [BrindleLocations].[LocationID]) "
        "LEFT JOIN Dealers ON [Assets].[DealerId] = [Dealers].[DealerId]) "
        "LEFT JOIN Customers ON [Assets].[CustomerID] = [Customers].[CustomerID]) "
        "LEFT JOIN Manufacturers ON [Assets].[CompanyID] = [Manufacturers].[CompanyID]) "
        "LEFT JOIN Insurers ON [Assets].[InsurerID] = [Insurers].[InsurerID]) "
        "LEFT JOIN DisposalMethods ON [Assets].[DisposalMethod] = [DisposalMethods].[DisposalMethodID])";
    EXPECT_EQ(item.GetSelectSQL(false), expected);
    // The flag makes no difference to the text for items.
    EXPECT_EQ(item.GetSelectSQL(true), expected);
    EXPECT_EQ(item.GetDefaultSQL(), "[Assets],[Rooms],[Categories],[BrindleLocations]");
}

// Each filter starts with a space so that it can follow other SQL text. Three relations select the
// item itself by ID, two share the assigned employee, and the rest compare a key column. A
// relation without a filter answers an empty text, which a caller must not take for a condition
// that matches nothing.
TEST(ItemsSetTest, ParentFilterByRelationName) {
    struct Case {
        const char* relation;
        const char* filter;
    };
    const Case cases[] = {
        {"Depreciation", " [ID] = 12"},
        {"NotebookItem", " [ID] = 12"},
        {"Attachment", " [ID] = 12"},
        {"Employee", " [AssignedToEmployee] = 12"},
        {"Beneficiary", " [AssignedToEmployee] = 12"},
        {"Customer", " [Assets].[CustomerID] = 12"},
        {"Dealer", " [Assets].[DealerId] = 12"},
        {"Manufacturer", " [Assets].[CompanyID] = 12"},
        {"Insurer", " [Assets].[InsurerID] = 12"},
        {"Vehicle", " [Assets].[AssignedToVehicle] = 12"},
        {"Location", ""},
        {"employee", ""},
        {"", ""},
    };
    // One record serves for all the cases, as the filter depends on the arguments and not on a
    // fetched row.
    CItemsSet item(nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(item.GetParentFilter(12, c.relation, "Asset"), c.filter) << c.relation;
    // A negative ID is written with its sign as it stands, and an empty last argument gives the
    // same form of filter as "Asset".
    EXPECT_EQ(item.GetParentFilter(-4, "Dealer", ""), " [Assets].[DealerId] = -4");
}

TEST(ItemsSetTest, HasParentItemIgnoresZeroAndThePseudoNull) {
    CItemsSet item(nullptr);
    // The pseudo-null is the number MFC's DAO classes put into a long member for a Null column. It
    // must be ruled out by name, as a plain test for non-zero would take it for a parent. Since -2
    // counts as a parent, a test for greater than zero would be wrong too.
    const std::pair<long, bool> cases[] = {
        {0, false}, {AFX_DAO_LONG_PSEUDO_NULL, false}, {5, true}, {-2, true}};
    for (const auto& [parent, expected] : cases) {
        item.m_ParentItem = parent;
        EXPECT_EQ(item.HasParentItem(), expected) << parent;
    }
}

TEST(ItemsSetTest, DepreciationDataNeedsEveryInput) {
    struct Case {
        const char* what;
        std::function<void(CItemsSet&)> change;
        bool expected;
    };
    // Apart from the complete case and the lower limit of business use, every case spoils one
    // input and expects false. Business use has to lie in 1 to 100, so 0 and 101 fail while 1
    // passes. With salvage equal to the cost of 1000, nothing is left to depreciate.
    const Case cases[] = {
        {"complete", [](CItemsSet&) {}, true},
        {"business use 0", [](CItemsSet& i) { i.m_BusinessUsePct = 0; }, false},
        {"business use 101", [](CItemsSet& i) { i.m_BusinessUsePct = 101; }, false},
        {"business use 1", [](CItemsSet& i) { i.m_BusinessUsePct = 1; }, true},
        {"no life", [](CItemsSet& i) { i.m_LifeInYears = 0; }, false},
        {"cost equals salvage", [](CItemsSet& i) { i.m_SalvageValue = i.m_AmountPaid; }, false},
        {"null in-service date", [](CItemsSet& i) { i.m_PlacedIntoService = COleDateTime::Null(); }, false},
        {"null cost", [](CItemsSet& i) { i.m_AmountPaid = COleCurrency::Null(); }, false},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one change from leaking into the next. Business use
        // is not set here, because the constructor's 100 is already within range.
        CItemsSet item(nullptr);
        item.m_AmountPaid = COleCurrency::FromDouble(1000);
        item.m_SalvageValue = COleCurrency::FromDouble(100);
        item.m_PlacedIntoService = COleDateTime(2020, 3, 1, 0, 0, 0);
        item.m_LifeInYears = 5;
        // Has to come after the values above, or they would overwrite what the case changes.
        c.change(item);
        EXPECT_EQ(item.HasDepreciationData(), c.expected) << c.what;
    }
}

TEST_F(ItemsSetFileTest, AddedItemReadsBackWithItsLookupNames) {
    database.Execute("INSERT INTO BrindleLocations (LocationName) VALUES ('Attic')");
    database.Execute("INSERT INTO Rooms (DeptName) VALUES ('North room')");
    database.Execute("INSERT INTO Categories (CategoryName) VALUES ('Furniture')");
    database.Execute("INSERT INTO Dealers (DealerName) VALUES ('Shop')");
    database.Execute("INSERT INTO Customers (CustomerName) VALUES ('Buyer')");
    database.Execute("INSERT INTO Manufacturers (CompanyName) VALUES ('Acme')");
    database.Execute("INSERT INTO Insurers (InsurerName) VALUES ('Safe')");
    database.Execute("INSERT INTO DisposalMethods (DisposalMethodName) VALUES ('Sold')");
    auto key = [&](const char* sql) { return ScalarLong(sql); };
    // These queries have no WHERE, so they rely on the row just inserted being the first one read
    // from its table.
    const long location = key("SELECT LocationID FROM BrindleLocations");
    const long room = key("SELECT RoomID FROM Rooms");
    const long category = key("SELECT CategoryID FROM Categories");
    const long dealer = key("SELECT DealerId FROM Dealers");
    const long customer = key("SELECT CustomerID FROM Customers");
    const long manufacturer = key("SELECT CompanyID FROM Manufacturers");
    const long insurer = key("SELECT InsurerID FROM Insurers");
    const long method = key("SELECT DisposalMethodID FROM DisposalMethods");

    const long id = AddItem([&](CItemsSet& item) {
        item.m_DescriptiveName = "Oak desk";
        item.m_AssetNum = "A-1";
        item.m_Quantity = 2;
        item.m_LocationID = location;
        item.m_RoomID = room;
        item.m_CategoryID = category;
        item.m_DealerId = dealer;
        item.m_CustomerID = customer;
        item.m_CompanyID = manufacturer;
        item.m_InsurerID = insurer;
        item.m_DisposalMethod = method;
        item.m_Want = 1;
        item.m_DatePurchased = COleDateTime(2021, 5, 14, 0, 0, 0);
        // The second argument counts ten-thousandths, so this is 250.50 and checks that the
        // fraction survives the round trip.
        item.m_AmountPaid = COleCurrency(250, 5000);
        item.m_NewDepPercent = 12.5;
        item.m_LifeInYears = 7;
        item.m_UD83 = "eighty-three";
        item.SetImageCaption(7, "Seventh");
    });
    ASSERT_GT(id, 0);

    // A second record set reads the item back, so the values checked come from the file and not
    // from the members that were filled before saving.
    CItemsSet item(&database);
    ASSERT_TRUE(item.OpenByID(id));
    EXPECT_EQ(item.m_ID, id);
    EXPECT_EQ(item.m_DescriptiveName, "Oak desk");
    EXPECT_EQ(item.m_Quantity, 2);
    EXPECT_EQ(item.m_Want, 1);
    EXPECT_EQ(item.m_DatePurchased, COleDateTime(2021, 5, 14, 0, 0, 0));
    EXPECT_EQ(item.m_AmountPaid, COleCurrency(250, 5000));
    EXPECT_DOUBLE_EQ(item.m_NewDepPercent, 12.5);
    EXPECT_EQ(item.m_UD83, "eighty-three");
    // Not filled when the item was added; a text column without a value reads as an empty text.
    EXPECT_EQ(item.m_UD8, "");
    EXPECT_EQ(item.m_Image7Caption, "Seventh");
    EXPECT_EQ(item.GetImageCaption(7), "Seventh");
    // The item was saved with just the keys, and these names arrive through the joins. Since each
    // table has a different name in it, two joins or bindings swapped by mistake would show.
    EXPECT_EQ(item.m_LocationName, "Attic");
    EXPECT_EQ(item.m_DeptName, "North room");
    EXPECT_EQ(item.m_CategoryName, "Furniture");
    EXPECT_EQ(item.m_DealerName, "Shop");
    EXPECT_EQ(item.m_CustomerName, "Buyer");
    EXPECT_EQ(item.m_CompanyName, "Acme");
    EXPECT_EQ(item.m_InsurerName, "Safe");
    EXPECT_EQ(item.m_DisposalMethodName, "Sold");
    // The calculator took its inputs from the fetched row.
    EXPECT_EQ(item.m_DepreciationCalc.m_ID, id);
    EXPECT_EQ(item.m_DepreciationCalc.m_LifeInYears, 7);
    EXPECT_EQ(item.m_DepreciationCalc.m_AmountPaid, COleCurrency(250, 5000));
    EXPECT_TRUE(prompts.messages.empty());
}

// An item added with a few members set stores what the start-up repairs would give it, and the
// other columns stay Null (the Yes/No flags false), as before.
TEST_F(ItemsSetFileTest, SparseAddNewStoresWhatTheRepairsWouldAndNullElsewhere) {
    const long id = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "Sparse"; });
    ASSERT_GT(id, 0);
    // Shared tail of the two counts below. Each of them is 1 only if every condition added to it
    // holds for the new row.
    const wxString row = wxString::Format(" FROM Assets WHERE ID = %ld", id);
    EXPECT_EQ(
        ScalarLong("SELECT COUNT(*)" + row +
                   " AND LifeInYears = 0 AND AssignedToCustomer = 0 AND ParentItem = 0 AND LifeInMonths = 0"),
        1);
    // The Want flag is tested for 0 and not for Null because an Access Yes/No column cannot hold
    // Null.
    EXPECT_EQ(ScalarLong("SELECT COUNT(*)" + row +
                         " AND AssetNum IS NULL AND RoomID IS NULL AND [Date Sold] IS NULL AND UD8 IS NULL "
                         "AND [Current Value] IS NULL AND DisposalMethod IS NULL AND Want = 0"),
              1);
    // A value given to a member is stored over what the item starts with.
    const long given = AddItem([](CItemsSet& item) {
        // Both columns belong to those stored as 0 when left alone, so this shows that the
        // starting value does not win over the one given.
        item.m_LifeInYears = 4;
        item.m_AssignedToCustomer = 9;
    });
    // Packs two columns into one number: 4 * 100 + 9 = 409.
    EXPECT_EQ(ScalarLong(wxString::Format(
                  "SELECT LifeInYears * 100 + AssignedToCustomer FROM Assets WHERE ID = %ld", given)),
              409);
}

TEST_F(ItemsSetFileTest, NullColumnsReadAsTheExchangeGivesThem) {
    // Plain SQL goes round the record set and its starting values, so the columns not named here
    // stay as the database leaves them.
    database.Execute("INSERT INTO Assets (DescriptiveName, LifeInMonths, UD83) VALUES ('Bare', 24, 'x')");
    const long id = ScalarLong("SELECT ID FROM Assets");

    CItemsSet item(&database);
    ASSERT_TRUE(item.OpenByID(id));
    // LifeInYears and ParentItem read 0; every other long keeps the pseudo-null.
    EXPECT_EQ(item.m_LifeInYears, 0);
    // A missing parent reads as 0 here, while other Null longs come in as the pseudo-null. Code
    // that tests a key member for "no value" has to know which of the two it gets.
    EXPECT_EQ(item.m_ParentItem, 0);
    EXPECT_FALSE(item.HasParentItem());
    EXPECT_EQ(item.m_CategoryID, AFX_DAO_LONG_PSEUDO_NULL);
    EXPECT_EQ(item.m_AssignedToEmployee, AFX_DAO_LONG_PSEUDO_NULL);
    // The row stores 24 months, yet the member is 0 after the fetch, so the stored figure does not
    // reach the record.
    EXPECT_EQ(item.m_LifeInMonths, 0);
    EXPECT_EQ(item.m_UD83, "x");
    EXPECT_EQ(item.m_UD8, "");
    EXPECT_EQ(item.m_DatePurchased.GetStatus(), COleDateTime::null);
    EXPECT_EQ(item.m_AmountPaid.GetStatus(), COleCurrency::null);
    // No lookup row: every joined name is empty.
    EXPECT_EQ(item.m_LocationName, "");
    EXPECT_EQ(item.m_DisposalMethodName, "");
    EXPECT_EQ(item.GetPrintPageCount(), 1);

    // A pseudo-null long is written back as Null when the row is saved.
    item.Edit();
    item.m_Comments = "edited";
    item.Update();
    // The count is 1 only if the edit was saved and CategoryID is still Null. Had the pseudo-null
    // been written as a number, the first condition would fail.
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM Assets WHERE CategoryID IS NULL AND Comments = 'edited'"), 1);
}

TEST_F(ItemsSetFileTest, OpenByIdAnswersWhetherTheItemExists) {
    const long first = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "First"; });
    const long second = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "Second"; });

    CItemsSet missing(&database);
    // Goes well past the highest ID given so far. A missing item answers false and leaves the set
    // closed, and the check of the messages at the end shows that this is not reported as an
    // error.
    EXPECT_FALSE(missing.OpenByID(second + 100));
    EXPECT_FALSE(missing.IsOpen());

    // An open set is not reopened: it keeps its row.
    CItemsSet open(&database);
    ASSERT_TRUE(open.OpenByID(first));
    // True here tells that the set is open, not that it stands on the ID asked for. To move to
    // another item, a caller has to close the set first or use a new one.
    EXPECT_TRUE(open.OpenByID(second));
    EXPECT_EQ(open.m_ID, first);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ItemsSetFileTest, OpenByIdListWritesTheListAndFindsItsItems) {
    const long a = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "A"; });
    AddItem([](CItemsSet& item) { item.m_DescriptiveName = "B"; });
    const long c = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "C"; });

    CItemsSet one(&database);
    ASSERT_TRUE(one.OpenByIDList({static_cast<std::uint32_t>(a)}));
    // The list goes into the statement as text, so its exact form is checked, with the space
    // before the closing parenthesis.
    EXPECT_TRUE(one.GetSQL().EndsWith(wxString::Format(" WHERE [ID] IN (%ld );", a)));

    CItemsSet several(&database);
    // The list holds unsigned 32-bit numbers, in which -3 becomes 4294967293. It has to appear in
    // the SQL as -3 again, because the ID column is a signed long.
    ItemIdList ids = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(c),
                      static_cast<std::uint32_t>(-3)};
    ASSERT_TRUE(several.OpenByIDList(ids));
    EXPECT_TRUE(several.GetSQL().EndsWith(wxString::Format(" WHERE [ID] IN (%ld, %ld, -3 );", a, c)));
    // The statement has no ORDER BY, so the rows may come in any order; a set compares them
    // without regard to it. The ID -3 adds no row, and item B must not appear.
    std::set<long> found;
    for (; !several.IsEOF(); several.MoveNext())
        found.insert(several.m_ID);
    EXPECT_EQ(found, (std::set<long>{a, c}));

    CItemsSet none(&database);
    EXPECT_FALSE(none.OpenByIDList({}));
    EXPECT_FALSE(none.IsOpen());
    // An empty list selects no item; it is not an error.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ItemsSetFileTest, ReloadCurrentShowsChangesMadeByOthers) {
    const long id = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "Before"; });
    CItemsSet item(&database);
    ASSERT_TRUE(item.OpenByID(id));
    // Changes the row behind the open set, whose members still hold "Before" until it fetches the
    // row again.
    database.Execute(wxString::Format("UPDATE Assets SET DescriptiveName = 'After' WHERE ID = %ld", id));
    ASSERT_TRUE(item.ReloadCurrent());
    EXPECT_EQ(item.m_ID, id);
    EXPECT_EQ(item.m_DescriptiveName, "After");
}

TEST_F(ItemsSetFileTest, OpenByAssetNumQuotesTheNumber) {
    // The apostrophe would end the SQL text early if it were not escaped. The second item,
    // numbered "O", is what a search cut off at that point could find instead.
    const long obrien = AddItem([](CItemsSet& item) { item.m_AssetNum = "O'Brien-7"; });
    AddItem([](CItemsSet& item) { item.m_AssetNum = "O"; });

    CItemsSet item(&database);
    ASSERT_TRUE(item.OpenByAssetNum("O'Brien-7"));
    EXPECT_EQ(item.m_ID, obrien);
    EXPECT_EQ(item.m_AssetNum, "O'Brien-7");
    // Moving past the first row has to reach the end, which proves that exactly one item matched.
    item.MoveNext();
    EXPECT_TRUE(item.IsEOF());

    // A number that would change the statement if pasted in unquoted finds nothing.
    for (const char* hostile : {"x' OR '1'='1", "O'", "'; DELETE FROM Assets; --"}) {
        // A new set for each number, because an open set could carry over its state to the next
        // one.
        CItemsSet other(&database);
        EXPECT_FALSE(other.OpenByAssetNum(hostile)) << hostile;
        EXPECT_FALSE(other.IsOpen());
    }
    // Both items are still there, so the DELETE inside the third text was compared as data and did
    // not run.
    EXPECT_EQ(ScalarLong("SELECT COUNT(*) FROM Assets"), 2);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ItemsSetFileTest, PrintPageCountCountsNotebookEntriesAndDepreciation) {
    const long plain = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "Plain"; });
    const long noted = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "Noted"; });
    database.Execute(
        wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType) VALUES (%ld, 0)", noted));
    // An entry of a location with the same number is not the item's.
    database.Execute(
        wxString::Format("INSERT INTO NotebookItems (ParentItemID, ParentItemType) VALUES (%ld, 1)", plain));

    CItemsSet item(&database);
    ASSERT_TRUE(item.OpenByID(plain));
    // The entry stored for this ID has type 1, so the count must filter by type as well as by
    // number.
    EXPECT_EQ(item.CountNotebookEntries(), 0);
    EXPECT_EQ(item.GetPrintPageCount(), 1);
    // Set in memory without Edit or Update: the page count works from the current members, so a
    // change counts before it is saved.
    item.m_AmountPaid = COleCurrency::FromDouble(500);
    item.m_SalvageValue = COleCurrency::FromDouble(0);
    item.m_PlacedIntoService = COleDateTime(2020, 1, 1, 0, 0, 0);
    item.m_LifeInYears = 3;
    // AddNew left the business use Null; a schedule needs it.
    EXPECT_EQ(item.GetPrintPageCount(), 1);
    // With business use in range the inputs are complete, and a schedule adds one page to the
    // item's own: 1 + 1 = 2.
    item.m_BusinessUsePct = 100;
    EXPECT_EQ(item.GetPrintPageCount(), 2);

    CItemsSet other(&database);
    ASSERT_TRUE(other.OpenByID(noted));
    EXPECT_EQ(other.CountNotebookEntries(), 1);
    // One page for the item and one for its notebook entry; this item has no depreciation data.
    EXPECT_EQ(other.GetPrintPageCount(), 2);
}

TEST_F(ItemsSetFileTest, DatabaseErrorIsReportedAndTheSetStaysClosed) {
    const long id = AddItem([](CItemsSet& item) { item.m_DescriptiveName = "x"; });
    // The item itself is still there, but the SELECT joins the dropped table, so opening it fails
    // in the database and not for want of a row.
    database.Execute("DROP TABLE DisposalMethods");

    CItemsSet item(&database);
    EXPECT_FALSE(item.OpenByID(id));
    EXPECT_FALSE(item.IsOpen());
    // A database error shows exactly one message, which sets it apart from an ID that does not
    // exist: that also answers false, but silently.
    EXPECT_EQ(prompts.messages.size(), 1u);
}

} // namespace
