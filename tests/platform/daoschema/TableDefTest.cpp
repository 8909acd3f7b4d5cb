// Table definitions through the DAO-shaped classes: field information for each type, new
// fields, renaming, and the table list of the database.
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoTableDef.h"
#include "tests/support/TempDir.h"
#include "tests/support/dao/DaoErrors.h"

#include <functional>
#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

using testing_support::DaoErrorOf;

// Every test gets its own new database file with the same two tables and two rows, so a test may
// rename, add or refuse things without affecting another.
class TableDefTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.Create(dir.File("Assets.MDB"));
        // One column for each field type under test. Their order and their number, 13, matter: the
        // expected list is matched by index, and columns added later take positions 13, 14 and 15.
        database.Execute(
            "CREATE TABLE [Assets] (ID AUTOINCREMENT NOT NULL, Description TEXT(50), "
            "Image1Caption TEXT(255), Comments MEMO, Sold YESNO, Purchased DATETIME, Price CURRENCY, "
            "Weight DOUBLE, Ratio SINGLE, Small SHORT, Tiny BYTE, Picture LONGBINARY, "
            "Qty INTEGER4 NOT NULL DEFAULT 1)");
        database.Execute("CREATE INDEX PrimaryKey ON [Assets] (ID) WITH PRIMARY");
        database.Execute("CREATE TABLE [Brindle~Kestrow] (ID AUTOINCREMENT, Name TEXT(50))");
        database.Execute("INSERT INTO [Assets] (Description, Qty) VALUES ('lamp', 2)");
        database.Execute("INSERT INTO [Assets] (Description, Qty) VALUES ('desk', 1)");
    }

    // Names come back in the collection's own order, so comparing the result with a vector checks
    // the order of the tables as well as their presence.
    std::vector<wxString> TableList() {
        std::vector<wxString> names;
        const short count = database.GetTableDefCount();
        for (short i = 0; i < count; ++i) {
            CDaoTableDefInfo info;
            database.GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
            names.push_back(info.m_strName);
        }
        return names;
    }

    // Members are destroyed in reverse order, so the database object goes before the directory
    // that holds its file. Keep the directory declared first.
    TempDir dir;
    CDaoDatabase database;
};

} // namespace

TEST_F(TableDefTest, FieldInformationForEachType) {
    // Rows stand in column order, because the loop uses one index for the field, its ordinal
    // position and its row here. Memo and long binary fields report size 0, having no fixed limit.
    struct Expected {
        const char* name;
        short type;
        long size;
        long attributes;
        bool required;
    } expected[] = {
        {"ID", dbLong, 4, dbFixedField | dbAutoIncrField | dbUpdatableField, true},
        {"Description", dbText, 50, dbVariableField | dbUpdatableField, false},
        {"Image1Caption", dbText, 255, dbVariableField | dbUpdatableField, false},
        {"Comments", dbMemo, 0, dbVariableField | dbUpdatableField, false},
        {"Sold", dbBoolean, 1, dbFixedField | dbUpdatableField, false},
        {"Purchased", dbDate, 8, dbFixedField | dbUpdatableField, false},
        {"Price", dbCurrency, 8, dbFixedField | dbUpdatableField, false},
        {"Weight", dbDouble, 8, dbFixedField | dbUpdatableField, false},
        {"Ratio", dbSingle, 4, dbFixedField | dbUpdatableField, false},
        {"Small", dbInteger, 2, dbFixedField | dbUpdatableField, false},
        {"Tiny", dbByte, 1, dbFixedField | dbUpdatableField, false},
        {"Picture", dbLongBinary, 0, dbVariableField | dbUpdatableField, false},
        {"Qty", dbLong, 4, dbFixedField | dbUpdatableField, true},
    };
    CDaoTableDef table(&database);
    table.Open("[Assets]");
    EXPECT_EQ(table.GetName(), "Assets");
    // This has to stop the test on a mismatch: the loop runs to the table's own field count and
    // would read past the end of the expected list if the table had more fields.
    ASSERT_EQ(table.GetFieldCount(), static_cast<short>(std::size(expected)));
    for (short i = 0; i < table.GetFieldCount(); ++i) {
        const Expected& e = expected[i];
        CDaoFieldInfo byIndex, byName;
        table.GetFieldInfo(i, byIndex, AFX_DAO_ALL_INFO);
        // The lowercase name must find the field, while the information returned still carries the
        // name as the table was created with it.
        table.GetFieldInfo(wxString(e.name).Lower(), byName, AFX_DAO_ALL_INFO);
        for (const CDaoFieldInfo* info : {&byIndex, &byName}) {
            SCOPED_TRACE(e.name);
            EXPECT_EQ(info->m_strName, e.name);
            EXPECT_EQ(info->m_nType, e.type);
            EXPECT_EQ(info->m_lSize, e.size);
            EXPECT_EQ(info->m_lAttributes, e.attributes);
            EXPECT_EQ(info->m_nOrdinalPosition, i);
            EXPECT_EQ(info->m_bRequired, e.required);
            EXPECT_EQ(info->m_bAllowZeroLength, e.type == dbText || e.type == dbMemo);
            EXPECT_EQ(info->m_lCollatingOrder, dbSortGeneral);
        }
    }
    CDaoFieldInfo qty;
    table.GetFieldInfo("Qty", qty, AFX_DAO_ALL_INFO);
    EXPECT_EQ(qty.m_strDefaultValue, "1");
    EXPECT_EQ(table.GetRecordCount(), 2);
    table.Close();
    EXPECT_FALSE(table.IsOpen());
}

TEST_F(TableDefTest, MissingTablesAndFieldsAreNotInTheCollection) {
    CDaoTableDef table(&database);
    EXPECT_EQ(DaoErrorOf([&] { table.Open("[NoSuchTable]"); }), 3265);
    EXPECT_EQ(DaoErrorOf([&] { table.Open("_stowly_primary_keys"); }), 3265);
    // The same object opens normally after two failed attempts, and the name it reports has the
    // table's own capitals, not those of the argument.
    table.Open("assets");
    EXPECT_EQ(table.GetName(), "Assets");
    CDaoFieldInfo info;
    EXPECT_EQ(DaoErrorOf([&] { table.GetFieldInfo("NumLabelsToPrint", info); }), 3265);
    // An index past the last field, here 99 with 13 fields, gives the same error as an unknown
    // name.
    EXPECT_EQ(DaoErrorOf([&] { table.GetFieldInfo(99, info); }), 3265);
    // A definition that was never opened must fail; which error it gives is left open.
    CDaoTableDef closed(&database);
    EXPECT_NE(DaoErrorOf([&] { closed.GetFieldCount(); }), 0);
}

TEST_F(TableDefTest, CreateFieldAppendsAColumn) {
    CDaoTableDef table(&database);
    table.Open("Assets");
    CDaoFieldInfo labels;
    labels.m_strName = "NumLabelsToPrint";
    labels.m_nType = dbLong;
    labels.m_lSize = 4;
    labels.m_lAttributes = dbFixedField | dbUpdatableField;
    labels.m_nOrdinalPosition = 0;
    labels.m_bRequired = false;
    labels.m_bAllowZeroLength = false;
    labels.m_lCollatingOrder = 1033;
    labels.m_strDefaultValue = "1";
    table.CreateField(labels);
    // The second attempt with the same name is refused and adds nothing, which the count of 16
    // below confirms: 13 original columns and three new ones.
    EXPECT_EQ(DaoErrorOf([&] { table.CreateField(labels); }), 3380);

    CDaoFieldInfo status;
    status.m_strName = "StatusStrings";
    status.m_nType = dbMemo;
    table.CreateField(status);
    table.CreateField("Serial", dbText, 100);

    ASSERT_EQ(table.GetFieldCount(), 16);
    CDaoFieldInfo info;
    table.GetFieldInfo("NumLabelsToPrint", info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_nType, dbLong);
    EXPECT_EQ(info.m_lSize, 4);
    // 33 is dbFixedField, 1, plus dbUpdatableField, 32, the attributes the field was created with.
    EXPECT_EQ(info.m_lAttributes, 33);
    // The position asked for was 0, but the column is appended after positions 0 to 12 and so
    // reports 13.
    EXPECT_EQ(info.m_nOrdinalPosition, 13);
    EXPECT_EQ(info.m_strDefaultValue, "1");
    table.GetFieldInfo(14, info);
    EXPECT_EQ(info.m_strName, "StatusStrings");
    EXPECT_EQ(info.m_nType, dbMemo);
    table.GetFieldInfo(15, info);
    EXPECT_EQ(info.m_nType, dbText);
    EXPECT_EQ(info.m_lSize, 100);

    // New rows take the default.
    database.Execute("INSERT INTO [Assets] (Description) VALUES ('chair')");
    CDaoRecordset rows(&database);
    rows.Open(dbOpenSnapshot, "SELECT NumLabelsToPrint FROM [Assets] WHERE Description = 'chair'");
    EXPECT_EQ(rows.GetFieldValue(0).lVal, 1);
}

TEST_F(TableDefTest, DefaultValuesThatAreNotConstantsAreRefused) {
    CDaoTableDef table(&database);
    table.Open("Assets");
    CDaoFieldInfo field;
    field.m_strName = "Odd";
    field.m_nType = dbText;
    field.m_lSize = 20;
    field.m_strDefaultValue = "1); DROP TABLE [Assets]; --";
    EXPECT_NE(DaoErrorOf([&] { table.CreateField(field); }), 0);
    field.m_strDefaultValue = "\"it's\"";
    // The same name is accepted now, so the refused call left no column called Odd behind.
    table.CreateField(field);
    CDaoFieldInfo info;
    table.GetFieldInfo("Odd", info, AFX_DAO_ALL_INFO);
    // The default reads back as a single-quoted constant, with the apostrophe inside it doubled.
    EXPECT_EQ(info.m_strDefaultValue, "'it''s'");
    // Both rows are still there, so the DROP TABLE in the refused default never ran.
    EXPECT_EQ(table.GetRecordCount(), 2);
}

TEST_F(TableDefTest, SetNameRenamesTheTable) {
    EXPECT_EQ(TableList(), (std::vector<wxString>{"Assets", "Brindle~Kestrow"}));
    {
        CDaoTableDef table(&database);
        table.Open("[Brindle~Kestrow]");
        // A name already taken by another table is refused, and the definition keeps its old name.
        EXPECT_EQ(DaoErrorOf([&] { table.SetName("Assets"); }), 3010);
        EXPECT_EQ(table.GetName(), "Brindle~Kestrow");
        table.SetName("Legacy Items");
        EXPECT_EQ(table.GetName(), "Legacy Items");
        table.Close();
    }
    EXPECT_EQ(TableList(), (std::vector<wxString>{"Assets", "Legacy Items"}));
    CDaoTableDefInfo info;
    // Index 0 is Assets, as the list just showed. The record count belongs to the fullest level of
    // information, hence AFX_DAO_ALL_INFO.
    database.GetTableDefInfo(0, info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_lRecordCount, 2);
    // Two tables occupy indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(DaoErrorOf([&] { database.GetTableDefInfo(2, info); }), 3265);
}

TEST_F(TableDefTest, TheTableListHoldsUserTablesOnly) {
    CDaoQueryDef query(&database);
    query.Create("Saved Query", "SELECT * FROM [Assets]");
    // Append stores the query in the database, so the list below has a saved query to leave out.
    query.Append();
    query.Close();
    database.Execute("CREATE TABLE Other (A TEXT(10))");
    EXPECT_EQ(TableList(), (std::vector<wxString>{"Assets", "Brindle~Kestrow", "Other"}));
}
