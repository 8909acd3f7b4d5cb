// The selection table: statements over thousands of keys through it, text keys compared as the
// data file compares texts, and the tables of nested and rolled-back selections.
#include "platform/dao/DaoSelectionTable.h"
#include "tests/platform/dao/DaoTestFixture.h"

#include <sqlite3.h>
#include <vector>

namespace dao_test {
namespace {

class SelectionTableTest : public DaoFileTest {
protected:
    long Count(const wxString& sql) {
        CDaoRecordset set(&db);
        set.Open(dbOpenSnapshot, sql, dbForwardOnly);
        const long count = set.GetFieldValue(0).AsLong();
        set.Close();
        return count;
    }
    // The temporary tables of the connection, as SQLite lists them.
    long TemporaryTables() {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db.GetHandle(), "SELECT count(*) FROM sqlite_temp_master WHERE type = 'table'", -1,
                           &stmt, nullptr);
        const long count =
            sqlite3_step(stmt) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(stmt, 0)) : -1;
        sqlite3_finalize(stmt);
        return count;
    }
};

TEST_F(SelectionTableTest, AStatementOverThousandsOfKeysMeetsEachOfThem) {
    RawExec(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                  "INSERT INTO Items (ID, Description, Quantity) SELECT i, 'Item ' || i, 1 FROM n");
    std::vector<long> keys;
    for (long id = 1; id <= 5000; ++id)
        keys.push_back(id);
    keys.push_back(17); // a key listed twice counts once
    const CDaoSelectionTable selected(&db, keys);
    db.Execute("UPDATE [Items] SET Quantity = 0 WHERE [Items].[ID] In " + selected.Subquery() + ";",
               dbFailOnError);
    EXPECT_EQ(db.GetRecordsAffected(), 5000);
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE Quantity = 0"), 5000);
    EXPECT_EQ(RawScalar(path, "SELECT min(ID) FROM Items WHERE Quantity <> 0"), 5001);

    // The item lists' own kind of key.
    const CDaoSelectionTable listed(&db, std::vector<std::uint32_t>{5001, 5002, 9999});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Items WHERE ID In " + listed.Subquery()), 2);
}

TEST_F(SelectionTableTest, TextKeysMeetTheirRowsWithoutRegardToCase) {
    AddItems(3);
    RawExec(path, "INSERT INTO Items (Description) VALUES ('Äpfel'), ('O''Brien''s'), ('');");
    struct Case {
        wxArrayString keys;
        long matched;
    };
    const auto keys = [](std::initializer_list<const char*> texts) {
        wxArrayString list;
        for (const char* text : texts)
            list.push_back(wxString::FromUTF8(text));
        return list;
    };
    const Case cases[] = {
        {keys({"item 01", "ITEM 03"}), 2},
        {keys({"äPFEL"}), 1},     // beyond ASCII too, as the data file's collation has it
        {keys({"o'brien's"}), 1}, // an apostrophe is a value, not SQL
        {keys({"Item 02", "item 02"}), 1},
        {keys({"nothing", "Item"}), 0},
        {keys({""}), 1},
        {wxArrayString(), 0},
    };
    for (const Case& c : cases) {
        const CDaoSelectionTable selected(&db, c.keys);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM [Items] WHERE [Description] In " + selected.Subquery()),
                  c.matched)
            << wxJoin(c.keys, '|');
    }
}

TEST_F(SelectionTableTest, EachLiveSelectionHasItsOwnTableAndNoneOutlivesItsObject) {
    AddItems(10);
    const short tables = db.GetTableDefCount();
    {
        const CDaoSelectionTable outer(&db, std::vector<long>{1, 2, 3});
        {
            const CDaoSelectionTable inner(&db, std::vector<long>{3, 4});
            EXPECT_NE(outer.Subquery(), inner.Subquery());
            EXPECT_EQ(Count("SELECT COUNT(*) FROM Items WHERE ID In " + outer.Subquery() + " AND ID In " +
                            inner.Subquery()),
                      1);
            EXPECT_EQ(TemporaryTables(), 2);
            EXPECT_EQ(db.GetTableDefCount(), tables) << "no table of the data file";
        }
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Items WHERE ID In " + outer.Subquery()), 3);
    }
    EXPECT_EQ(TemporaryTables(), 0);
}

TEST_F(SelectionTableTest, ARollbackLeavesNoKeysForTheNextSelection) {
    AddItems(10);
    // Made in a transaction that is rolled back: the table goes with it.
    db.BeginTrans();
    {
        const CDaoSelectionTable selected(&db, std::vector<long>{1, 2});
        db.Execute("UPDATE Items SET Quantity = 0 WHERE ID In " + selected.Subquery());
    }
    db.Rollback();
    EXPECT_EQ(TemporaryTables(), 0);
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE Quantity = 0"), 0);

    // Made before a transaction and dropped inside it: the rollback brings the table and its keys
    // back, and the next selection must not count them.
    {
        db.BeginTrans();
        { const CDaoSelectionTable stale(&db, std::vector<long>{5, 6, 7}); }
        db.Rollback();
    }
    const CDaoSelectionTable fresh(&db, std::vector<long>{8});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Items WHERE ID In " + fresh.Subquery()), 1);
}

// The temporary tables of a protected file's connection are kept in memory, never in a file.
TEST(SelectionTableProtectedFileTest, SelectionsWorkOnAProtectedFile) {
    testing_support::TempDir dir;
    const wxString path = dir.File("Protected.mdb");
    CDaoDatabase db;
    db.Create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=s3cret");
    db.Execute("CREATE TABLE Notes (ID AUTOINCREMENT, Body TEXT(50))");
    db.BeginTrans();
    for (int i = 0; i < 3000; ++i)
        db.Execute(wxString::Format("INSERT INTO Notes (Body) VALUES ('note %d')", i));
    db.CommitTrans();
    std::vector<long> keys;
    for (long id = 1; id <= 2500; ++id)
        keys.push_back(id);
    const CDaoSelectionTable selected(&db, keys);
    db.Execute("DELETE * FROM Notes WHERE ID In " + selected.Subquery());
    EXPECT_EQ(db.GetRecordsAffected(), 2500);
}

} // namespace
} // namespace dao_test
