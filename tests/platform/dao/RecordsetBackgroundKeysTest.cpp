// A dynaset whose key list beyond the first rows is read on a connection of its own: the first
// keys are there at once, every row past them waits for the rest, and the whole list is the one
// a plain open reads, in the same order.
#include "platform/dao/DaoKeyListRead.h"
#include "platform/dao/DaoReadConnectionKeeper.h"
#include "platform/jet/JetEngine.h"
#include "tests/platform/dao/DaoTestFixture.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace dao_test {
namespace {

// Tells when the read in the background called its end.
class ReadEnd {
public:
    std::function<void()> Callback() {
        return [this] {
            std::lock_guard<std::mutex> lock(mutex_);
            ++calls_;
            ended_.notify_all();
        };
    }
    bool Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        return ended_.wait_for(lock, std::chrono::minutes(2), [this] { return calls_ > 0; });
    }
    int Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int calls_ = 0;
};

class RecordsetBackgroundKeysTest : public DaoFileTest {
protected:
    // Rows whose descriptions sort case-insensitively, with ties that the ID breaks, and
    // letters outside ASCII: the order is the connection's own collation, not a byte order.
    void AddMixedRows(int count) {
        static const char* const kWords[] = {"apple", "Banana", "äpfel", "cherry",
                                             "Apple", "ÄPFEL",  "banana"};
        std::string sql = "BEGIN;";
        for (int i = 0; i < count; ++i)
            sql += "INSERT INTO Items (Description, RoomID, Quantity) VALUES ('" +
                   std::string(kWords[i % 7]) + " " + std::to_string(i % 13) + "', " +
                   std::to_string(i % 2 + 1) + ", " + std::to_string((i * 7919) % 101) + ");";
        RawExec(path, sql + "COMMIT;");
    }

    static std::vector<long> IdsOf(CTestItemSet& set) {
        std::vector<long> ids;
        for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
            ids.push_back(set.m_ID);
        return ids;
    }
};

TEST_F(RecordsetBackgroundKeysTest, TheWholeListIsThePlainOpensListInTheSameOrder) {
    AddMixedRows(700);
    for (const char* order :
         {" ORDER BY [Items].Description, [Items].ID", " ORDER BY [Items].Quantity DESC, [Items].ID",
          " ORDER BY Rooms.RoomName, [Items].Description DESC, [Items].ID",
          " WHERE [Items].RoomID = 2 ORDER BY [Items].Description"}) {
        SCOPED_TRACE(order);
        const wxString sql = wxString(kItemSelect) + order;
        CTestItemSet plain(&db);
        plain.Open(dbOpenDynaset, sql, dbSeeChanges);
        const std::vector<long> expected = IdsOf(plain);

        CTestItemSet set(&db);
        ReadEnd end;
        set.ReadKeysInBackground(40, end.Callback());
        set.Open(dbOpenDynaset, sql, dbSeeChanges);
        EXPECT_EQ(set.GetKeyCount(), 40) << "the first keys alone are read at the open";
        EXPECT_EQ(set.m_ID, expected.front());
        ASSERT_TRUE(end.Wait());
        EXPECT_TRUE(set.IsReadingKeys()) << "the keys wait until they are taken";
        EXPECT_FALSE(set.FinishReadingKeys()) << "nothing changed between the two reads";
        EXPECT_FALSE(set.IsReadingKeys());
        EXPECT_EQ(set.GetKeyCount(), static_cast<long>(expected.size()));
        EXPECT_EQ(set.GetAbsolutePosition(), 0) << "the first row stays current";
        EXPECT_EQ(IdsOf(set), expected);
        EXPECT_EQ(end.Calls(), 1);
    }
}

TEST_F(RecordsetBackgroundKeysTest, EveryMovePastTheFirstKeysWaitsForTheRest) {
    AddMixedRows(500);
    const wxString sql = wxString(kItemSelect) + " ORDER BY [Items].Description DESC, [Items].ID";
    CTestItemSet plain(&db);
    plain.Open(dbOpenDynaset, sql, dbSeeChanges);
    const std::vector<long> expected = IdsOf(plain);
    plain.SetAbsolutePosition(321);
    const COleVariant bookmark = plain.GetBookmark();

    // Each way past the first keys, on a set opened afresh, lands on the plain set's row.
    struct Case {
        const char* name;
        std::function<void(CTestItemSet&)> move;
        long row;
    };
    const std::vector<Case> cases = {
        {"SetAbsolutePosition", [](CTestItemSet& s) { s.SetAbsolutePosition(450); }, 450},
        {"MoveLast", [](CTestItemSet& s) { s.MoveLast(); }, 499},
        {"Move", [](CTestItemSet& s) { s.Move(100); }, 100},
        {"MoveNext at the last first key",
         [](CTestItemSet& s) {
             s.SetAbsolutePosition(39);
             s.MoveNext();
         },
         40},
        {"FindFirst",
         [&](CTestItemSet& s) { s.FindFirst(wxString::Format("[Items].[ID] = %ld", expected[480])); }, 480},
        {"SetBookmark", [&](CTestItemSet& s) { s.SetBookmark(bookmark); }, 321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestItemSet set(&db);
        ReadEnd end;
        set.ReadKeysInBackground(40, end.Callback());
        set.Open(dbOpenDynaset, sql, dbSeeChanges);
        c.move(set);
        EXPECT_FALSE(set.IsReadingKeys());
        EXPECT_EQ(set.GetAbsolutePosition(), c.row);
        EXPECT_EQ(set.m_ID, expected[c.row]);
        EXPECT_EQ(set.GetKeyCount(), 500);
    }
}

TEST_F(RecordsetBackgroundKeysTest, AListThatFitsTheFirstKeysIsWholeAtTheOpen) {
    AddItems(12);
    CTestItemSet set(&db);
    ReadEnd end;
    set.ReadKeysInBackground(40, end.Callback());
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].Description", dbSeeChanges);
    EXPECT_FALSE(set.IsReadingKeys()) << "the read beside it is stopped";
    EXPECT_EQ(set.GetKeyCount(), 12);
    EXPECT_FALSE(set.FinishReadingKeys());
    // The request holds for one open: the next reads every key at once.
    set.Requery();
    EXPECT_EQ(set.GetKeyCount(), 12);
}

TEST_F(RecordsetBackgroundKeysTest, InsideATransactionEveryKeyIsReadAtTheOpen) {
    AddMixedRows(100);
    db.BeginTrans();
    db.Execute("DELETE FROM [Items] WHERE [ID] <= 10");
    CTestItemSet set(&db);
    set.ReadKeysInBackground(40, ReadEnd().Callback());
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].Description", dbSeeChanges);
    EXPECT_FALSE(set.IsReadingKeys()) << "another connection would not see the deleted rows gone";
    EXPECT_EQ(set.GetKeyCount(), 90);
    set.Close();
    db.Rollback();
}

TEST_F(RecordsetBackgroundKeysTest, AnExclusiveOpenReadsEveryKeyAtTheOpen) {
    AddMixedRows(100);
    db.Close();
    db.Open(path, true);
    CTestItemSet set(&db);
    set.ReadKeysInBackground(40, ReadEnd().Callback());
    set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].Description", dbSeeChanges);
    EXPECT_FALSE(set.IsReadingKeys()) << "no other connection may open the file";
    EXPECT_EQ(set.GetKeyCount(), 100);
}

TEST_F(RecordsetBackgroundKeysTest, WhenTheReadFailsTheKeysAreReadHereAndStayRight) {
    AddMixedRows(300);
    // A temporary table is this connection's alone: the read in the background cannot see it.
    db.Execute("CREATE TEMP TABLE Picked (ID INTEGER)");
    db.Execute("INSERT INTO Picked SELECT ID FROM Items WHERE ID % 3 <> 0");
    const wxString sql =
        wxString(kItemSelect) +
        " WHERE [Items].ID IN (SELECT ID FROM Picked) ORDER BY [Items].Description, [Items].ID";
    CTestItemSet plain(&db);
    plain.Open(dbOpenDynaset, sql, dbSeeChanges);
    std::vector<long> expected = IdsOf(plain);
    plain.Close();

    CTestItemSet set(&db);
    ReadEnd end;
    set.ReadKeysInBackground(40, end.Callback());
    set.Open(dbOpenDynaset, sql, dbSeeChanges);
    set.SetAbsolutePosition(5);
    const long current = set.m_ID;
    ASSERT_TRUE(end.Wait());
    // A row of the first screen goes before the keys are taken: the whole list, read here,
    // leaves it out, tells that the first rows moved, and the current row stays current.
    db.Execute(wxString::Format("DELETE FROM [Items] WHERE [ID] = %ld", expected[2]));
    expected.erase(expected.begin() + 2);
    EXPECT_TRUE(set.FinishReadingKeys());
    EXPECT_FALSE(set.FinishReadingKeys()) << "told once";
    EXPECT_EQ(set.m_ID, current);
    EXPECT_EQ(set.GetAbsolutePosition(), 4);
    EXPECT_EQ(IdsOf(set), expected);
}

TEST_F(RecordsetBackgroundKeysTest, ClosingOrOpeningAgainDuringTheReadStopsIt) {
    AddMixedRows(3000);
    const wxString sql = wxString(kItemSelect) + " ORDER BY [Items].Quantity, [Items].Description";
    ReadEnd first;
    {
        CTestItemSet set(&db);
        set.ReadKeysInBackground(40, first.Callback());
        set.Open(dbOpenDynaset, sql, dbSeeChanges);
        // Another order on the same set drops the first read; its keys never reach the new list.
        ReadEnd second;
        set.ReadKeysInBackground(40, second.Callback());
        set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].ID DESC", dbSeeChanges);
        EXPECT_FALSE(set.FinishReadingKeys());
        EXPECT_EQ(set.GetKeyCount(), 3000);
        set.MoveFirst();
        EXPECT_EQ(set.m_ID, 3000);
        // Closing the file during a read ends it as well.
        set.ReadKeysInBackground(40, ReadEnd().Callback());
        set.Requery();
        db.Close();
        EXPECT_FALSE(set.IsOpen());
    }
    db.Open(path);
    CTestItemSet after(&db);
    after.Open(dbOpenDynaset, sql, dbSeeChanges);
    EXPECT_EQ(IdsOf(after).size(), 3000u);
}

TEST_F(RecordsetBackgroundKeysTest, FirstScreensOfEverySizeOnOneConnectionReadThatManyKeys) {
    AddMixedRows(300);
    const wxString sql =
        wxString(kItemSelect) + " WHERE [Items].RoomID = 1 ORDER BY [Items].Description, [Items].ID";
    CTestItemSet plain(&db);
    plain.Open(dbOpenDynaset, sql, dbSeeChanges);
    const std::vector<long> expected = IdsOf(plain);
    ASSERT_EQ(expected.size(), 150u);
    // Sizes up and down, the same statement each time: a size kept from the last open would
    // show here as a wrong count of first keys.
    for (long firstKeys : {40L, 57L, 41L, 149L, 40L}) {
        SCOPED_TRACE(firstKeys);
        CTestItemSet set(&db);
        set.ReadKeysInBackground(firstKeys, ReadEnd().Callback());
        set.Open(dbOpenDynaset, sql, dbSeeChanges);
        EXPECT_EQ(set.GetKeyCount(), firstKeys);
        EXPECT_EQ(set.FindHeldKey(expected[firstKeys - 1]), firstKeys - 1);
        EXPECT_EQ(set.FindHeldKey(expected[firstKeys]), -1);
        set.FinishReadingKeys();
        EXPECT_EQ(IdsOf(set), expected);
    }
}

TEST_F(RecordsetBackgroundKeysTest, TheKeptReaderSeesEveryChangeMadeBetweenReads) {
    AddMixedRows(400);
    const wxString sql = wxString(kItemSelect) + " ORDER BY [Items].Description, [Items].ID";
    // Each change is made on the file's own connection between two reads through the kept
    // reader; each whole list must be the plain open's list of that moment.
    const std::vector<std::pair<const char*, const char*>> changes = {
        {"nothing", nullptr},
        {"rows added", "INSERT INTO [Items] (Description, RoomID, Quantity) SELECT 'aaa ' & ID, 1, 3 FROM "
                       "[Items] WHERE ID <= 50"},
        {"rows deleted", "DELETE FROM [Items] WHERE [ID] % 5 = 0"},
        {"descriptions changed", "UPDATE [Items] SET Description = 'zz' & Description WHERE [ID] % 3 = 0"},
        {"an index made", "CREATE INDEX ItemsByDescription ON [Items] (Description)"},
        {"a column added", "ALTER TABLE [Items] ADD COLUMN Extra TEXT(10)"},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        if (change)
            db.Execute(change);
        CTestItemSet plain(&db);
        plain.Open(dbOpenDynaset, sql, dbSeeChanges);
        const std::vector<long> expected = IdsOf(plain);
        plain.Close();
        CTestItemSet set(&db);
        ReadEnd end;
        set.ReadKeysInBackground(40, end.Callback());
        set.Open(dbOpenDynaset, sql, dbSeeChanges);
        ASSERT_TRUE(end.Wait());
        EXPECT_FALSE(set.FinishReadingKeys());
        EXPECT_EQ(IdsOf(set), expected);
    }
}

TEST_F(RecordsetBackgroundKeysTest, TheKeptReaderClosesWithTheFile) {
    AddMixedRows(300);
    {
        CTestItemSet set(&db);
        ReadEnd end;
        set.ReadKeysInBackground(40, end.Callback());
        set.Open(dbOpenDynaset, wxString(kItemSelect) + " ORDER BY [Items].Description", dbSeeChanges);
        ASSERT_TRUE(end.Wait());
        set.FinishReadingKeys();
    }
    db.Close();
    // No connection of the closed file is left: an exclusive open, which waits for other
    // connections and then gives up, gets the file and reads it.
    jet::OpenOptions exclusive;
    exclusive.exclusive = true;
    exclusive.busyTimeoutMs = 200;
    const std::unique_ptr<jet::Connection> alone = jet::Connection::Open(path, exclusive);
    EXPECT_TRUE(alone->IsExclusive());
    alone->Close();
}

TEST(ReadConnectionKeeperTest, AGivenBackConnectionServesTheNextReadUntilTheFileCloses) {
    testing_support::TempDir dir;
    const wxString path = dir.File("KEPT.MDB");
    {
        CDaoDatabase created;
        created.Create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0");
        created.Execute("CREATE TABLE Things (ID AUTOINCREMENT, Name TEXT(20))");
    }
    dao::ReadConnectionKeeper keeper(path, wxString());
    std::unique_ptr<jet::Connection> first = keeper.Take();
    const jet::Connection* kept = first.get();
    // A second read while the first holds the connection gets one of its own.
    std::unique_ptr<jet::Connection> second = keeper.Take();
    EXPECT_NE(second.get(), kept);
    keeper.GiveBack(std::move(first));
    keeper.GiveBack(std::move(second)); // one is kept; this one closes
    std::unique_ptr<jet::Connection> again = keeper.Take();
    EXPECT_EQ(again.get(), kept);
    keeper.GiveBack(std::move(again));
    keeper.Close();
    std::unique_ptr<jet::Connection> afterClose = keeper.Take();
    EXPECT_NE(afterClose, nullptr) << "a read after the close still opens one of its own";
    keeper.GiveBack(std::move(afterClose));
}

TEST(BackgroundKeyReadTest, AProtectedFileIsReadWithItsPasswordAndOnlyWithIt) {
    testing_support::TempDir dir;
    const wxString path = dir.File("PROTECTED.MDB");
    {
        CDaoDatabase created;
        created.Create(path, ";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=s3cret");
        created.Execute("CREATE TABLE Things (ID AUTOINCREMENT, Name TEXT(20))");
        created.BeginTrans();
        for (int i = 0; i < 200; ++i)
            created.Execute(wxString::Format("INSERT INTO Things (Name) VALUES ('n%03d')", 199 - i));
        created.CommitTrans();
    }
    struct Case {
        const char* password;
        bool read;
    };
    for (const Case& c : {Case{"s3cret", true}, Case{"wrong", false}, Case{"", false}}) {
        SCOPED_TRACE(c.password);
        ReadEnd end;
        dao::BackgroundKeyRead read(std::make_shared<dao::ReadConnectionKeeper>(path, c.password),
                                    "SELECT rowid FROM Things WHERE ID > ?1 ORDER BY Name", {150},
                                    end.Callback());
        std::vector<int64_t> keys;
        EXPECT_EQ(read.Wait(keys), c.read);
        EXPECT_TRUE(read.HasEnded());
        ASSERT_EQ(keys.size(), c.read ? 50u : 0u);
        if (c.read) {
            EXPECT_EQ(keys.front(), 200) << "'n000' sorts first";
            EXPECT_EQ(keys.back(), 151);
        }
    }
}

} // namespace
} // namespace dao_test
