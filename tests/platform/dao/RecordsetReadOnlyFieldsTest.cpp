// A record set that reads only some of its bound members: the listed members follow the rows in
// every kind of set, the others hold Null, and whatever needs the whole row (a change, a value by
// name, the end of the limit) finds it whole, so that nothing is written from a member the set
// never read.
#include "platform/dao/DaoSqlParts.h"
#include "tests/platform/dao/DaoTestFixture.h"

#include <string>
#include <vector>

namespace dao_test {
namespace {

class RecordsetReadOnlyFieldsTest : public DaoFileTest {
protected:
    void SetUp() override {
        AddItems(4);
        RawExec(path, "UPDATE Items SET Notes = 'note ' || ID, [Percent] = ID / 8.0");
    }
    // The description, room name and quantity of the set's current row, or "Null" for a
    // member that holds Null.
    static std::string Shown(const CTestItemSet& set) {
        const auto quantity =
            set.m_Quantity == AFX_DAO_LONG_PSEUDO_NULL ? std::string("Null") : std::to_string(set.m_Quantity);
        const auto text = [](const wxString& t) { return t.empty() ? std::string("Null") : t.utf8_string(); };
        return text(set.m_Description) + "/" + text(set.m_RoomName) + "/" + quantity;
    }
};

TEST_F(RecordsetReadOnlyFieldsTest, TheListedMembersFollowTheRowsInEveryKindOfSet) {
    struct Kind {
        const char* what;
        int type;
    } const kinds[] = {
        {"dynaset", dbOpenDynaset}, {"snapshot", dbOpenSnapshot}, {"forward-only", dbOpenForwardOnly}};
    for (const Kind& kind : kinds) {
        CTestItemSet set(&db);
        set.Open(kind.type, wxString(kItemSelect) + " ORDER BY [Items].ID");
        ASSERT_EQ(Shown(set), "Item 01/Garage/1") << kind.what;
        set.ReadOnlyFields({&set.m_Description, &set.m_RoomName});
        EXPECT_TRUE(set.ReadsOnlySomeFields());
        EXPECT_EQ(Shown(set), "Item 01/Garage/Null") << kind.what << ": the others are Null at once";
        EXPECT_TRUE(set.IsFieldNull(&set.m_Quantity)) << kind.what;
        std::vector<std::string> rows;
        const int fixups = set.exchanges[CDaoFieldExchange::Fixup];
        for (set.MoveNext(); !set.IsEOF(); set.MoveNext()) {
            EXPECT_EQ(set.exchanges[CDaoFieldExchange::Fixup] - fixups, int(rows.size()) + 1)
                << kind.what << ": the record's own exchange code runs for every row read";
            rows.push_back(Shown(set));
            EXPECT_FALSE(set.m_DatePurchased.GetStatus() == COleDateTime::valid) << kind.what;
            EXPECT_EQ(set.m_AmountPaid.GetStatus(), COleCurrency::null) << kind.what;
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"Item 02/Kitchen/Null", "Item 03/Garage/Null",
                                                  "Item 04/Kitchen/Null"}))
            << kind.what;
    }
}

TEST_F(RecordsetReadOnlyFieldsTest, TheKeyIsAlwaysReadAndALimitCanWidenOrEnd) {
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID", dbSeeChanges);
    set.ReadOnlyFields({});
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 2) << "the key's member is read whatever the list";
    EXPECT_EQ(Shown(set), "Null/Null/Null");
    // A wider limit gives the current row's values of the members it adds at once.
    set.ReadOnlyFields({&set.m_Quantity});
    EXPECT_EQ(Shown(set), "Null/Null/2");
    set.MoveNext();
    EXPECT_EQ(Shown(set), "Null/Null/3");
    set.ReadAllFields();
    EXPECT_FALSE(set.ReadsOnlySomeFields());
    EXPECT_EQ(Shown(set), "Item 03/Garage/3") << "the current row is read again in full";
    EXPECT_EQ(set.m_AmountPaid.m_cur, 32500);
    set.MoveNext();
    EXPECT_EQ(Shown(set), "Item 04/Kitchen/4");
}

TEST_F(RecordsetReadOnlyFieldsTest, AChangeOfALimitedRowWritesOnlyWhatTheCallerChanged) {
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID", dbSeeChanges);
    set.ReadOnlyFields({&set.m_Description});
    set.MoveNext();
    // Edit reads the row in full before the caller changes it: the members the limit left Null
    // hold the row's values again, so that Update writes none of them as Null.
    set.Edit();
    EXPECT_FALSE(set.ReadsOnlySomeFields());
    EXPECT_EQ(set.m_Quantity, 2);
    set.m_Description = "Renamed";
    set.Update();
    EXPECT_EQ(RawText(path, "SELECT Description || '/' || Quantity || '/' || [Amount Paid] || '/' || RoomID "
                            "FROM Items WHERE ID = 2"),
              "Renamed/2/2.25/1");
    // A new row after a limit starts from Null members and stores only what it was given.
    set.ReadOnlyFields({&set.m_Description});
    set.AddNew();
    set.m_Description = "New";
    set.m_Quantity = 9;
    set.Update();
    EXPECT_EQ(RawText(path,
                      "SELECT Description || '/' || Quantity || '/' || coalesce(RoomID, 'none') FROM Items "
                      "WHERE ID = (SELECT max(ID) FROM Items)"),
              "New/9/none");
    EXPECT_EQ(RawScalar(path, "SELECT COUNT(*) FROM Items WHERE Quantity IS NULL OR Description IS NULL"), 0)
        << "no row lost a value";
}

TEST_F(RecordsetReadOnlyFieldsTest, ValuesByNameAndRowsChangedElsewhereReadAsTheFileHoldsThem) {
    CTestItemSet set(&db);
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID", dbSeeChanges);
    set.ReadOnlyFields({&set.m_Description, &set.m_RoomName});
    set.MoveNext();
    EXPECT_EQ(set.GetFieldValue("[Notes]").bstrVal, "note 2") << "a column the limit leaves out";
    EXPECT_EQ(set.GetFieldValue("[Quantity]").lVal, 2);
    EXPECT_FALSE(set.ReadsOnlySomeFields()) << "a value by name needs the whole row";
    set.ReadOnlyFields({&set.m_Description, &set.m_RoomName});
    RawExec(path, "UPDATE Items SET Description = 'Moved', RoomID = 1 WHERE ID = 3");
    set.MoveNext();
    EXPECT_EQ(Shown(set), "Moved/Kitchen/Null") << "a dynaset fetches the row as it is now";
    RawExec(path, "DELETE FROM Items WHERE ID = 4");
    EXPECT_THROW(set.MoveNext(), CDaoException) << "a row deleted elsewhere";
    set.Requery();
    EXPECT_FALSE(set.ReadsOnlySomeFields());
    set.MoveLast();
    EXPECT_EQ(Shown(set), "Moved/Kitchen/3");
}

TEST_F(RecordsetReadOnlyFieldsTest, StatementsWithAliasesAndExpressionsReadTheirOwnColumns) {
    RawExec(path, "UPDATE Items SET RoomID = 1 WHERE ID = 1; UPDATE Items SET RoomID = ID - 1 WHERE ID > 1");
    // The same table twice (once under its own name), an expression and a star item of an alias:
    // each column is read from where the statement takes it.
    struct Case {
        const char* what;
        const char* sql;
    } const cases[] = {
        {"an alias of the same table",
         "SELECT [Items].*, P.Description AS RoomName FROM [Items] LEFT JOIN [Items] AS P ON P.ID = "
         "[Items].RoomID ORDER BY [Items].ID"},
        {"an expression", "SELECT [Items].*, [Items].Description & ' in ' & Rooms.RoomName AS RoomName FROM "
                          "([Items] LEFT JOIN "
                          "Rooms ON [Items].RoomID = Rooms.RoomID) ORDER BY [Items].ID"},
        {"a star item of an alias", "SELECT I.*, R.RoomName FROM ([Items] AS I LEFT JOIN Rooms AS R ON "
                                    "I.RoomID = R.RoomID) ORDER BY I.ID"},
        {"a bare star",
         "SELECT * FROM ([Items] LEFT JOIN Rooms ON [Items].RoomID = Rooms.RoomID) ORDER BY [Items].ID"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> full, limited;
        {
            CTestItemSet set(&db);
            set.Open(dbOpenDynaset, c.sql);
            for (set.MoveNext(); !set.IsEOF(); set.MoveNext())
                full.push_back(Shown(set));
        }
        CTestItemSet set(&db);
        set.Open(dbOpenDynaset, c.sql);
        set.ReadOnlyFields({&set.m_Description, &set.m_RoomName, &set.m_Quantity});
        for (set.MoveNext(); !set.IsEOF(); set.MoveNext())
            limited.push_back(Shown(set));
        EXPECT_EQ(limited, full) << c.what;
        EXPECT_EQ(full.size(), 3u) << c.what;
    }
}

TEST(SelectListItemsTest, ItemsSplitAtTopLevelCommasAndStarsAreKnown) {
    EXPECT_EQ(dao::SplitSelectList("\"A\".*, f(a, b) AS \"x,y\", [c, d], 'e,f'"),
              (std::vector<std::string>{"\"A\".*", "f(a, b) AS \"x,y\"", "[c, d]", "'e,f'"}));
    std::string qualifier;
    EXPECT_TRUE(dao::IsStarItem("\"Assets\".*", qualifier));
    EXPECT_EQ(qualifier, "\"Assets\"");
    EXPECT_TRUE(dao::IsStarItem("*", qualifier));
    EXPECT_EQ(qualifier, "");
    EXPECT_FALSE(dao::IsStarItem("a * b.*", qualifier));
    EXPECT_FALSE(dao::IsStarItem("count(*)", qualifier));
}

} // namespace
} // namespace dao_test
