/*
 * Drives CDaoDatabase, its query definitions, transactions, held reads and bulk page cache against
 * files on disk, and checks failures by their DAO error numbers. Most tests change the fixture's
 * database db through DAO calls and then look at the outcome with the Raw helpers, which take the
 * file's path instead of db. Scopes carry meaning here: a read transaction or cache object acts
 * until its block ends, so the checks inside and after a block test different states. The password
 * test builds a file of its own, because the password is given when the file is created.
 */
#include "platform/dao/DaoBulkPageCache.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/dao/DaoReadTransaction.h"
#include "tests/platform/dao/DaoTestFixture.h"
#include "tests/support/dao/DaoErrors.h"

#include <functional>
#include <sqlite3.h>
#include <thread>
#include <wx/file.h>

namespace dao_test {
namespace {

using testing_support::DaoErrorOf;

using DatabaseTest = DaoFileTest;

TEST_F(DatabaseTest, OpensAndCloses) {
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetName(), path);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    // A second Close on a closed database is accepted and must not throw.
    db.Close();
    EXPECT_THROW(db.Execute("DELETE FROM Items"), CDaoException);
    db.Open(path, false, true);
    EXPECT_FALSE(db.CanUpdate());
    // The third argument of Open asks for read-only access. The DELETE has to fail even without
    // dbFailOnError, so the restriction holds for statements as well as for the answer of
    // CanUpdate.
    EXPECT_NE(DaoErrorOf([&] { db.Execute("DELETE FROM Items"); }), 0);
}

TEST_F(DatabaseTest, FilesThatAreNotDataFiles) {
    const wxString text = dir.File("notes.mdb");
    wxFile file(text, wxFile::write);
    file.Write(wxString('z', 5000));
    file.Close();
    CDaoDatabase other;
    // Two failures that must stay apart: a file that exists but holds something else, here 5000
    // letters, gives 3049, while a path with nothing behind it gives 3024 further down. After the
    // failed open the object must still count as closed.
    EXPECT_EQ(DaoErrorOf([&] { other.Open(text); }), 3049);
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(DaoErrorOf([&] { other.Open(dir.File("missing.mdb")); }), 3024);
}

TEST_F(DatabaseTest, FailingSqlGivesAnExceptionWithNumberAndText) {
    // Three kinds of failure: a table that does not exist, a valid INSERT followed by leftover
    // text, and text that is no statement at all. The second one shows that what follows the first
    // semicolon is looked at too.
    const char* statements[] = {"UPDATE NoSuchTable SET x = 1", "INSERT INTO Items (ID) VALUES (1); garbage",
                                "this is not sql"};
    for (const char* sql : statements) {
        try {
            db.Execute(sql, dbFailOnError);
            // Reached when Execute did not throw; the message names the statement, since the loop
            // itself does not say which one ran.
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const CDaoException& e) {
            // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
            ASSERT_NE(e.m_pErrorInfo, nullptr);
            EXPECT_GT(e.m_pErrorInfo->m_lErrorCode, 0);
            EXPECT_FALSE(e.m_pErrorInfo->m_strDescription.empty());
            EXPECT_EQ(e.GetErrorCount(), 1);
        }
    }
}

TEST_F(DatabaseTest, ExceptionsCarryWalkableErrorRecordsAcrossCopies) {
    // The constructor's number and text become record 0 and AddError appends, so 3000 ends up as
    // record 1.
    CDaoException e(3061, "Too few parameters.");
    e.AddError(3000, "Second.");
    const CDaoException copy = e;
    CDaoException walk = copy;
    ASSERT_EQ(walk.GetErrorCount(), 2);
    // GetErrorInfo returns its result by pointing m_pErrorInfo at the chosen record, so the walk
    // is done on a separate object and copy keeps showing its first record.
    walk.GetErrorInfo(1);
    EXPECT_EQ(walk.m_pErrorInfo->m_lErrorCode, 3000);
    walk.GetErrorInfo(0);
    EXPECT_EQ(walk.m_pErrorInfo->m_strDescription, "Too few parameters.");
    EXPECT_EQ(copy.m_pErrorInfo->m_lErrorCode, 3061);
    // An exception without records has a null m_pErrorInfo, so code that catches one must test the
    // pointer before using it.
    EXPECT_EQ(CDaoException().m_pErrorInfo, nullptr);
}

TEST_F(DatabaseTest, TemporaryQueryDefinitionsRunWithTheirOptions) {
    AddItems(3);
    CDaoQueryDef query(&db);
    // A definition created without a name is temporary: it runs straight from the object, with no
    // Append.
    query.Create(wxString(), "UPDATE Items SET Quantity = 0 WHERE ID > 1");
    query.Execute(dbFailOnError | dbSeeChanges);
    // Of the IDs 1 to 3, the condition ID > 1 matches 2 and 3, hence two affected rows. The DELETE
    // below then removes these same two, because their Quantity is now 0, and one row remains.
    EXPECT_EQ(query.GetRecordsAffected(), 2);
    query.Close();
    // The same object serves a second statement.
    query.Create(wxString(), "DELETE FROM Items WHERE Quantity = 0");
    query.Execute(dbSeeChanges);
    query.Close();
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items"), 1);
    EXPECT_EQ(db.GetQueryDefCount(), 0) << "temporary queries are never stored";
    CDaoQueryDef failing(&db);
    failing.Create(wxString(), "UPDATE Items SET NoSuchColumn = 1");
    EXPECT_NE(DaoErrorOf([&] { failing.Execute(dbFailOnError | dbSeeChanges); }), 0);
}

TEST_F(DatabaseTest, NamedQueryDefinitionsAreStoredInTheFile) {
    AddItems(2);
    {
        CDaoQueryDef query(&db);
        query.Create("Kitchen items", "SELECT * FROM Items WHERE RoomID = 1");
        query.Append();
        CDaoQueryDef second(&db);
        second.Create("all items", "SELECT * FROM Items");
        second.Append();
        CDaoQueryDef clash(&db);
        clash.Create("KITCHEN ITEMS", "SELECT 1");
        // Names are compared without regard to letter case. Create accepts the duplicate, and the
        // clash shows when Append tries to store it.
        EXPECT_EQ(DaoErrorOf([&] { clash.Append(); }), 3012);
    }
    // Closing and opening again makes sure the definitions come from the file and not from memory.
    // The block above has already ended the query objects that used this connection.
    db.Close();
    db.Open(path);
    ASSERT_EQ(db.GetQueryDefCount(), 2);
    CDaoQueryDefInfo info;
    db.GetQueryDefInfo(0, info, AFX_DAO_ALL_INFO);
    // The definition appended second comes first, so the list is not in order of insertion. It is
    // not in byte order either, where 'K' (75) would come before 'a' (97).
    EXPECT_EQ(info.m_strName, "all items");
    db.GetQueryDefInfo(1, info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_strName, "Kitchen items");
    EXPECT_EQ(info.m_strSQL, "SELECT * FROM Items WHERE RoomID = 1");
    // With two definitions the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(DaoErrorOf([&] { db.GetQueryDefInfo(2, info); }), 3265);

    CDaoQueryDef stored(&db);
    stored.Open("kitchen items");
    CDaoRecordset set(&db);
    set.Open(&stored);
    // DAO counts the rows reached so far, so the set goes to its end before the count is read.
    set.MoveLast();
    EXPECT_EQ(set.GetRecordCount(), 1);
    set.Close();
    // On a stored definition the new name and SQL take effect without another Append: the lookup
    // below finds both under the new name.
    stored.SetName("Kitchen");
    stored.SetSQL("SELECT * FROM Items WHERE RoomID = 2");
    stored.Close();
    db.GetQueryDefInfo("kitchen", info, AFX_DAO_ALL_INFO);
    EXPECT_EQ(info.m_strSQL, "SELECT * FROM Items WHERE RoomID = 2");
    db.DeleteQueryDef("Kitchen");
    EXPECT_EQ(db.GetQueryDefCount(), 1);
    EXPECT_EQ(DaoErrorOf([&] { db.DeleteQueryDef("Kitchen"); }), 3265);
    EXPECT_EQ(DaoErrorOf([&] { stored.Open("Kitchen"); }), 3265);
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack) {
    AddItems(1);
    db.BeginTrans();
    db.Execute("UPDATE Items SET Quantity = 5");
    // The inner transaction is undone alone. Quantity goes to 5, then to 6, back to 5 at the
    // Rollback, and the outer CommitTrans stores 5.
    db.BeginTrans();
    db.Execute("UPDATE Items SET Quantity = 6");
    db.Rollback();
    db.CommitTrans();
    EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items"), 5);
    db.BeginTrans();
    db.Execute("DELETE FROM Items");
    db.Rollback();
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items"), 1);
    // Each BeginTrans above has been matched by now, so a further CommitTrans has nothing to end
    // and gives 3034.
    EXPECT_EQ(DaoErrorOf([&] { db.CommitTrans(); }), 3034);
}

TEST_F(DatabaseTest, TwoConnectionsShareTheFile) {
    AddItems(3);
    // In write-ahead logging mode a reader does not block a writer, which the rest of this test
    // relies on.
    EXPECT_EQ(RawText(path, "PRAGMA journal_mode"), "wal");
    CDaoDatabase second;
    second.Open(path);
    CTestItemSet reader(&second);
    reader.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    // The first connection writes while the second holds an open dynaset.
    CTestItemSet writer(&db);
    writer.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
    writer.Edit();
    writer.m_Description = "Written by the first";
    writer.Update();
    // Stepping away and back makes the reader arrive at the first row again, which fetches its
    // present values; the set was opened before the change was written.
    reader.MoveNext();
    reader.MovePrev();
    EXPECT_EQ(reader.m_Description, "Written by the first");

    // A thread reads through its own connection while this one writes.
    long counted = 0;
    std::thread report([&] {
        CDaoDatabase own;
        own.Open(path);
        for (int i = 0; i < 20; ++i) {
            CDaoRecordset rs(&own);
            rs.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM Items");
            // The thread writes this variable without a lock, which works because the test reads
            // it only after join.
            counted = rs.GetFieldValue(0).lVal;
        }
    });
    for (int i = 0; i < 20; ++i) {
        writer.AddNew();
        writer.m_Description = "More";
        writer.Update();
    }
    report.join();
    // The count may fall before, between or after the additions, so just the lower bound of 3 is
    // certain; the final total is 3 + 20 = 23.
    EXPECT_GE(counted, 3);
    EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items"), 23);
}

// A held read sees one state of the file until it ends; what the connection changes meanwhile,
// by a transaction, a statement or a record set, is in the file at once (another connection sees
// it), and the read goes on afterwards.
TEST_F(DatabaseTest, AHeldReadSeesOneStateAndLetsTheConnectionWrite) {
    AddItems(2);
    // Counts through db, the connection that holds the read, whereas the Raw helpers go by the
    // path and show what others see.
    const auto countHere = [&] {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM Items");
        return rs.GetFieldValue(0).lVal;
    };
    {
        const CDaoReadTransaction read(&db);
        EXPECT_EQ(countHere(), 2);
        RawExec(path, "INSERT INTO Items (Description) VALUES ('Elsewhere')");
        EXPECT_EQ(countHere(), 2) << "another connection's row is not seen while the read is held";
        {
            const CDaoReadTransaction nested(&db);
            EXPECT_EQ(countHere(), 2);
        }
        EXPECT_EQ(countHere(), 2) << "an inner scope's end keeps the outer read";

        db.BeginTrans();
        db.Execute("UPDATE Items SET Quantity = 7 WHERE ID = 1");
        db.CommitTrans();
        EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 1"), 7);
        db.Execute("UPDATE Items SET Quantity = 8 WHERE ID = 2");
        EXPECT_EQ(RawScalar(path, "SELECT Quantity FROM Items WHERE ID = 2"), 8);
        CTestItemSet writer(&db);
        writer.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID");
        writer.AddNew();
        writer.m_Description = "Added while reading";
        writer.Update();
        EXPECT_EQ(RawScalar(path, "SELECT count(*) FROM Items WHERE Description = 'Added while reading'"), 1);
        writer.Close();
        // Two rows from the start, one from elsewhere and one added by the writer make 4. The row
        // 'Later' then comes after the read was begun again, so the count stays at 4 until the
        // scope ends.
        EXPECT_EQ(countHere(), 4) << "the read begun again after the changes sees them";
        RawExec(path, "INSERT INTO Items (Description) VALUES ('Later')");
        EXPECT_EQ(countHere(), 4);
    }
    EXPECT_EQ(countHere(), 5) << "after the scope every statement reads the file as it is";
    db.BeginTrans();
    db.Execute("DELETE FROM Items WHERE Description = 'Later'");
    db.Rollback();
    EXPECT_EQ(countHere(), 5);
}

// A scope that adds many rows holds a page cache of at least the bulk size; a connection with a
// larger one keeps it, and the connection's own setting, in pages or in KiB, comes back after.
TEST_F(DatabaseTest, ABulkScopeRaisesThePageCacheAndGivesTheSettingBack) {
    // The cache size belongs to one connection, so it has to be asked on db's own handle. The page
    // size belongs to the file and can be read by path.
    sqlite3* handle = db.GetHandle();
    const auto cacheSize = [handle] {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "PRAGMA cache_size", -1, &statement, nullptr);
        const long long size = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        return size;
    };
    const long long pageSize = RawScalar(path, "PRAGMA page_size");
    struct Case {
        long long setting; // as the connection has it before the scope
        long long during;
    };
    // SQLite reads a negative cache size as KiB and a positive one as pages, and both forms are
    // tested below and above the bulk size. The last case turns twice the bulk size into pages:
    // with pages of 4096 bytes, kKiB * 2 * 1024 / 4096 gives kKiB / 2 pages.
    const Case cases[] = {
        {-2000, -CDaoBulkPageCache::kKiB},
        {100, -CDaoBulkPageCache::kKiB},
        {-CDaoBulkPageCache::kKiB * 2, -CDaoBulkPageCache::kKiB * 2},
        {CDaoBulkPageCache::kKiB * 2 * 1024 / pageSize, CDaoBulkPageCache::kKiB * 2 * 1024 / pageSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ASSERT_EQ(sqlite3_exec(handle, ("PRAGMA cache_size = " + std::to_string(c.setting)).c_str(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        {
            const CDaoBulkPageCache bulk(&db);
            EXPECT_EQ(cacheSize(), c.during);
        }
        EXPECT_EQ(cacheSize(), c.setting);
    }
    // A scope over a database that closes before it ends leaves nothing to give back.
    {
        const CDaoBulkPageCache bulk(&db);
        db.Close();
    }
    EXPECT_FALSE(db.IsOpen());
}

} // namespace
} // namespace dao_test

namespace dao_test {
namespace {

TEST(DatabaseCreateTest, APasswordProtectedFileOpensOnlyWithItsPassword) {
    testing_support::TempDir dir;
    const wxString path = dir.File("Protected.mdb");
    {
        CDaoDatabase created;
        created.Create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=s3cret");
        created.Execute("CREATE TABLE Notes (ID AUTOINCREMENT, Body TEXT(50))");
        created.Execute("INSERT INTO Notes (Body) VALUES ('hidden')");
    }
    CDaoDatabase db;
    // A missing password and a wrong one give the same error, and db can still be opened
    // afterwards with the right one.
    EXPECT_EQ(DaoErrorOf([&] { db.Open(path); }), 3031);
    EXPECT_EQ(DaoErrorOf([&] { db.Open(path, false, false, ";PWD=wrong"); }), 3031);
    db.Open(path, false, false, ";PWD=s3cret");
    CDaoRecordset set(&db);
    set.Open(dbOpenSnapshot, "SELECT Body FROM Notes");
    EXPECT_EQ(set.GetFieldValue(0).bstrVal, "hidden");
    CDaoDatabase again;
    // Create refuses a path where a file already exists instead of replacing it.
    EXPECT_EQ(DaoErrorOf([&] { again.Create(path); }), 3204);
}

} // namespace
} // namespace dao_test
