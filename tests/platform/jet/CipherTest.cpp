// Password-protected data files: the password errors, what the bytes on disk hold (also in the
// log and after a crash), and ordinary work on such a file.
#include "FileTestHelpers.h"
#include "platform/jet/PageCipher.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <thread>

using namespace filetest;
using testing_support::TempDir;

namespace {

// A marker that is unlikely to arise by chance in encrypted bytes. The tests store it in rows and
// then search the raw files for it.
const char* const kSecretText = "Zanzibar-Quokka-Ledger-7731";
const char* const kPassword = "correct horse";

// Adds `rows` rows whose names are the marker and a running number. The tag tells one batch from
// another in later counts. It is pasted into the SQL text, so it must not contain a single quote.
void AddSecretRows(jet::Connection& c, int rows, const char* tag) {
    Exec(c, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(rows) + ") INSERT INTO T (Name, Tag) SELECT '" + kSecretText + " ' || i, '" +
                tag + "' FROM n");
}

// Builds a protected file and closes it by letting the connection go out of scope. The index on
// Name puts the marker into index pages as well as table pages, so a search covers both kinds.
wxString MakeProtectedFile(const TempDir& dir, int rows = 500) {
    const wxString path = dir.File("Assets.MDB");
    auto c = jet::Connection::Open(path, Creating(kPassword));
    Exec(*c, "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, Tag TEXT)");
    Exec(*c, "CREATE INDEX TName ON T (Name)");
    AddSecretRows(*c, rows, "first");
    return path;
}

// Every byte that lies in the file or any of its companions.
std::string BytesOnDisk(const wxString& path) {
    std::string all;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        all += ReadAll(path + suffix);
    return all;
}

// Searches by length and not by terminator, so the zero bytes of a binary file do not end the
// search early.
bool Holds(const std::string& bytes, const std::string& text) {
    return bytes.find(text) != std::string::npos;
}

} // namespace

// A key that does not fit gives kErrBadPassword, while the right password on broken contents gives
// kErrDamaged. The caller can then decide between asking again and offering a repair.
TEST(CipherTest, PasswordErrorsAndDamageAreToldApart) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir, 300);
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(OpenError(path), jet::kErrBadPassword);
    EXPECT_EQ(OpenError(path, WithPassword("Correct horse")), jet::kErrBadPassword);
    EXPECT_EQ(OpenError(path, WithPassword(kPassword)), 0);
    try {
        jet::Connection::Open(path, WithPassword("wrong"));
    } catch (const jet::Error& e) {
        EXPECT_EQ(e.Description(), "Not a valid password.");
    }

    // Three kinds of damage, each tried with the right password: 100 bytes end inside the header,
    // half the length loses pages, and the last case swaps bytes 16 to 19 while the length stays
    // the same.
    struct Case {
        const char* name;
        std::string content;
    } damaged[] = {
        {"header cut", bytes.substr(0, 100)},
        {"pages cut", bytes.substr(0, bytes.size() / 2)},
        {"header version changed", bytes.substr(0, 16) + std::string(4, '\x7f') + bytes.substr(20)},
    };
    for (const Case& c : damaged) {
        const wxString copy = dir.File(wxString("case-") + c.name);
        WriteAll(copy, c.content);
        EXPECT_EQ(OpenError(copy, WithPassword(kPassword)), jet::kErrDamaged) << c.name;
    }
    // Without the password the truncated file still asks for one: only the header is read.
    EXPECT_EQ(OpenError(dir.File("case-pages cut")), jet::kErrBadPassword);
}

TEST(CipherTest, TheFileHoldsNoPlainTextNorThePassword) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir);
    // The file is read after its connection has closed, so these bytes are what an idle file looks
    // like on disk.
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes.substr(0, 16), "STOWLY PROTECTED");
    EXPECT_FALSE(Holds(bytes, kSecretText));
    EXPECT_FALSE(Holds(bytes, "CREATE TABLE"));
    EXPECT_FALSE(Holds(bytes, "SQLite format 3"));
    EXPECT_FALSE(Holds(bytes, kPassword));
    // A clean close folds the log into the file and removes the companions, so nothing is left
    // outside the bytes searched above.
    EXPECT_FALSE(Exists(path + "-wal"));
    EXPECT_FALSE(Exists(path + "-shm"));

    // SQLite alone cannot read it.
    sqlite3* raw = nullptr;
    // SQLite does not read the file when it opens it, so the open succeeds; the first statement
    // that needs the schema is where the read fails.
    ASSERT_EQ(sqlite3_open_v2(path.utf8_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    auto c = jet::Connection::Open(path, WithPassword(kPassword));
    EXPECT_TRUE(c->IsProtected());
    // LIKE ignores the case of ASCII letters, so the lower-case pattern finds all 500 marker rows.
    EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE Name LIKE 'zanzibar%'"), 500);
    EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(QueryText(c->Handle(), "PRAGMA journal_mode"), "wal");
}

TEST(CipherTest, WritesAndTheLogStayEncrypted) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir);
    auto c = jet::Connection::Open(path, WithPassword(kPassword));
    AddSecretRows(*c, 2000, "second");
    // The update copies the marker into Tag too, so changed pages carry it in a second column when
    // they pass through the log.
    Exec(*c, "UPDATE T SET Tag = 'changed-" + std::string(kSecretText) + "' WHERE ID % 3 = 0");
    Exec(*c, "DELETE FROM T WHERE ID % 7 = 0");
    // Without a log on disk the search below would say nothing about the log.
    ASSERT_TRUE(Exists(path + "-wal"));
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText)) << "while open";
    // Large sorts and index builds stay in memory instead of plain temporary files.
    EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM (SELECT Name FROM T ORDER BY Tag, Name DESC)"),
              QueryNumber(*c, "SELECT count(*) FROM T"));
    // The new index covers both text columns, so building it sorts the marker text and writes it
    // to fresh pages.
    Exec(*c, "CREATE INDEX TTag ON T (Tag, Name)");
    // The checkpoint moves pages from the log into the main file while the connection stays open,
    // and the next search then sees pages that came by that route.
    Exec(*c, "PRAGMA wal_checkpoint(PASSIVE)");
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText)) << "after a checkpoint";
    // Of the 2500 rows, the 357 with keys divisible by 7 were deleted, which leaves 2143. The
    // count is kept to compare with the reopened file.
    const long long rows = QueryNumber(*c, "SELECT count(*) FROM T");
    // Closing the last connection writes the log back and deletes it, so the file alone must now
    // hold all the rows.
    c->Close();
    EXPECT_FALSE(Exists(path + "-wal"));
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText)) << "after closing";

    auto again = jet::Connection::Open(path, WithPassword(kPassword));
    EXPECT_EQ(QueryNumber(*again, "SELECT count(*) FROM T"), rows);
    EXPECT_EQ(QueryText(again->Handle(), "PRAGMA integrity_check"), "ok");
}

// A sort larger than the page cache runs in runs that SQLite writes to temporary files and
// merges; a protected file keeps those files in memory, and the merged order is whole.
TEST(CipherTest, ASortLargerThanTheCacheMergesItsRunsInMemory) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir, 10);
    auto c = jet::Connection::Open(path, WithPassword(kPassword));
    // A negative cache size counts KiB, so this allows 256 KiB. The 40000 names below take 33
    // characters each, about 1.3 million bytes, and cannot be sorted within that.
    Exec(*c, "PRAGMA cache_size = -256");
    // 7919 shares no factor with 40000, so i * 7919 % 40000 takes each value from 0 to 39999 once,
    // in scrambled order. The first row gets 07919 and the last gets 00000, which gives the sort
    // real work and a known result.
    Exec(*c, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) INSERT INTO T "
             "(Name, Tag) SELECT printf('%05d ', (i * 7919) % 40000) || '" +
                 std::string(kSecretText) + "', 'sorted' FROM n");
    // No index matches the expression Tag || Name, so SQLite has to sort. The three lowest numbers
    // come out first if the runs were merged properly; the Tag condition leaves out the ten rows
    // made with the file.
    EXPECT_EQ(QueryText(c->Handle(), "SELECT group_concat(substr(Name, 1, 5)) FROM (SELECT Name FROM T "
                                     "WHERE Tag = 'sorted' ORDER BY Tag || Name LIMIT 3)"),
              "00000,00001,00002");
    EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM (SELECT Tag || Name AS k FROM T WHERE Tag = 'sorted' "
                              "ORDER BY k DESC)"),
              40000);
    // An index build sorts the same rows by another path, and the integrity check then compares
    // the index entries with the table.
    Exec(*c, "CREATE INDEX TTagName ON T (Tag, Name)");
    EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
    c->Close();
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText));
}

TEST(CipherTest, ACrashInTheMiddleOfATransactionLeavesNoPlainTextAndRecovers) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir, 100);
    // The lambda does its work and ends without closing the connection. Its exit code tells a
    // setup that failed, 4, from a run that reached the end, 0.
    const int exitCode = RunAndCrash([&] {
        auto c = jet::Connection::Open(path, WithPassword(kPassword));
        sqlite3* db = c->Handle();
        sqlite3_exec(db, "PRAGMA cache_size = 10", nullptr, nullptr, nullptr); // spill to the log early
        // This insert runs before BEGIN and so commits by itself. It is the row that must survive,
        // unlike the 5000 that follow.
        sqlite3_exec(db, "INSERT INTO T (Name, Tag) VALUES ('committed row', 'kept')", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const std::string sql =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO T (Name, Tag) SELECT '" +
            std::string(kSecretText) + " ' || i, 'unfinished' FROM n";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(4);
        (void)c.release(); // ends with the transaction open
    });
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(Exists(path + "-wal"));
    // A transaction that stayed in memory would leave nothing to search, so the size of the log is
    // checked before its contents.
    ASSERT_GT(FileSize(path + "-wal"), 100000) << "the unfinished transaction should have reached the log";
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText));

    {
        // Opening the file recovers the log: frames without a commit behind them are ignored. What
        // remains is 100 first rows and the one committed row, 101 in all.
        auto c = jet::Connection::Open(path, WithPassword(kPassword));
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE Tag = 'kept'"), 1);
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE Tag = 'unfinished'"), 0);
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T"), 101);
        EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
    }
    // The recovering connection closed normally at the end of the block, so the log is gone as
    // after ordinary work.
    EXPECT_FALSE(Exists(path + "-wal"));
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText));
}

TEST(CipherTest, SeveralConnectionsShareAProtectedFile) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir, 10);
    auto writer = jet::Connection::Open(path, WithPassword(kPassword));
    auto reader = jet::Connection::Open(path, WithPassword(kPassword));
    Exec(*writer, "INSERT INTO T (Name, Tag) VALUES ('from the writer', 'w')");
    // The reader was opened before the insert but starts a new read with this query, so it sees
    // the commit.
    EXPECT_EQ(QueryNumber(*reader, "SELECT count(*) FROM T WHERE Tag = 'w'"), 1);

    // The thread opens a connection of its own and does not borrow one of the two above.
    std::thread other([&] {
        auto c = jet::Connection::Open(path, WithPassword(kPassword));
        sqlite3_exec(c->Handle(), "INSERT INTO T (Name, Tag) VALUES ('from a thread', 't')", nullptr, nullptr,
                     nullptr);
    });
    // The thread must have finished before the count, or the test would race with its insert.
    other.join();
    EXPECT_EQ(QueryNumber(*writer, "SELECT count(*) FROM T WHERE Tag = 't'"), 1);
    // The log and the shared-memory file go away when the last connection closes, so both have to
    // be closed before the checks.
    writer->Close();
    reader->Close();
    EXPECT_FALSE(Exists(path + "-wal"));
    EXPECT_FALSE(Exists(path + "-shm"));
}

TEST(CipherTest, EachProtectedFileHasItsOwnSalt) {
    TempDir dir;
    // The connection is not stored, so it is closed at the end of the statement and the file is
    // complete before it is read below.
    jet::Connection::Open(dir.File("a.mdb"), Creating(kPassword));
    jet::Connection::Open(dir.File("b.mdb"), Creating(kPassword));
    jet::cipher::ProtectedHeader a, b;
    const std::string bytesA = ReadAll(dir.File("a.mdb")), bytesB = ReadAll(dir.File("b.mdb"));
    // ASSERT stops the test if a header cannot be parsed, since the comparisons below would then
    // use unset fields.
    ASSERT_TRUE(jet::cipher::ProtectedHeader::Parse(reinterpret_cast<const unsigned char*>(bytesA.data()),
                                                    bytesA.size(), a));
    ASSERT_TRUE(jet::cipher::ProtectedHeader::Parse(reinterpret_cast<const unsigned char*>(bytesB.data()),
                                                    bytesB.size(), b));
    // Both files have the same password, yet the salts differ, and with them the derived check
    // value. Equal passwords therefore cannot be seen by comparing two files.
    EXPECT_NE(a.salt, b.salt);
    EXPECT_NE(a.keyCheck, b.keyCheck);
    // A floor for the cost of deriving the key. Lowering the default count below 600000 fails
    // here.
    EXPECT_GE(a.iterations, 600000u);
    EXPECT_EQ(a.pageSize, 4096u);
}

TEST(CipherTest, ARollbackJournalHoldsNoPlainTextAndRollsBackAfterACrash) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir, 3000);
    const int exitCode = RunAndCrash([&] {
        auto c = jet::Connection::Open(path, WithPassword(kPassword));
        sqlite3* db = c->Handle();
        // In DELETE mode SQLite copies the old content of a page to the journal before overwriting
        // it. That puts the marker rows, and not the new text, into the companion file.
        if (sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(4);
        sqlite3_exec(db, "PRAGMA cache_size = 10", nullptr, nullptr,
                     nullptr); // write pages before the commit
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Each of the 3000 rows is rewritten, so their old pages all pass through the journal.
        // Code 5 marks a failed update, 4 a failed change of mode.
        if (sqlite3_exec(db, "UPDATE T SET Name = 'overwritten', Tag = 'unfinished'", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            ::_exit(5);
        (void)c.release();
    });
    ASSERT_EQ(exitCode, 0);
    // A journal of this size shows that pages reached the disk before the commit, which is the
    // state the rollback has to undo.
    ASSERT_GT(FileSize(path + "-journal"), 100000) << "the old pages should be in the journal";
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText));

    {
        // The open finds the journal of the dead process and plays the old pages back, so the tag
        // 'first' and the marker names return in all 3000 rows.
        auto c = jet::Connection::Open(path, WithPassword(kPassword));
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE Tag = 'first'"), 3000);
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE Name LIKE 'Zanzibar%'"), 3000);
        EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
        // The file was left in rollback mode, and opening it through the library has put it back
        // to the log.
        EXPECT_EQ(QueryText(c->Handle(), "PRAGMA journal_mode"), "wal");
    }
    EXPECT_FALSE(Exists(path + "-journal"));
    EXPECT_FALSE(Holds(BytesOnDisk(path), kSecretText));
}

TEST(CipherTest, DamagedHeadersAreRefusedAtOnceAndNothingIsWritten) {
    TempDir dir;
    const wxString path = MakeProtectedFile(dir, 300);
    const std::string bytes = ReadAll(path);
    // The page size is stored from byte 32 on, lowest byte first: 00 10 00 reads as 0x1000, which
    // is 4096. The casts to unsigned char keep a byte of 0x80 or more from turning negative before
    // the shift.
    const std::uint32_t pageSize = static_cast<unsigned char>(bytes[32]) |
                                   (static_cast<unsigned char>(bytes[33]) << 8) |
                                   (static_cast<unsigned char>(bytes[34]) << 16);
    ASSERT_EQ(pageSize, 4096u);
    // Returns a copy of the file with another iteration count in bytes 28 to 31, lowest byte
    // first: a count of 1 is written as 01 00 00 00. All other bytes stay the same, so a refusal
    // can be blamed on the count.
    auto withIterations = [&](std::uint32_t count) {
        std::string changed = bytes;
        for (int i = 0; i < 4; ++i)
            changed[28 + i] = static_cast<char>(count >> (8 * i));
        return changed;
    };
    // The counts lie outside the accepted range at both ends, and the two cut files have a whole
    // header but no complete page behind it. All of them must be refused as damage and not as a
    // wrong password.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"iteration count 0", withIterations(0)},
        {"iteration count 1", withIterations(1)},
        {"iteration count with a high byte flipped",
         withIterations(jet::cipher::kDefaultIterations | 0x80000000u)},
        {"iteration count beyond what a signed number holds", withIterations(0xFFFFFFF0u)},
        {"iteration count just above the range", withIterations(jet::cipher::kMaxIterations + 1)},
        {"cut to its header", bytes.substr(0, jet::cipher::kHeaderSize)},
        {"cut inside its first page", bytes.substr(0, jet::cipher::kHeaderSize + pageSize / 2)},
    };
    for (const Case& c : cases) {
        const wxString copy = dir.File(wxString("case-") + c.name);
        WriteAll(copy, c.content);
        // A count such as 0xFFFFFFF0 would mean over four billion rounds if it were believed. The
        // clock shows that it is refused before any derivation starts.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(OpenError(copy, WithPassword(kPassword)), jet::kErrDamaged) << c.name;
        // No derivation ran for minutes (a generous bound: a refusal takes microseconds).
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << c.name;
        // A refused file must stay byte for byte as it was, so that a repair still finds what
        // there is to save.
        EXPECT_EQ(ReadAll(copy), c.content) << c.name << ": the file was written";
        EXPECT_FALSE(Exists(copy + "-wal")) << c.name;
        EXPECT_FALSE(Exists(copy + "-journal")) << c.name;
    }
    // A count inside the range that is not the file's own derives another key: a wrong password.
    const wxString otherCount = dir.File("other count");
    // The smallest accepted count passes the range check, so the derivation runs, but its key does
    // not match the check value in the header. That cannot be told from a mistyped password.
    WriteAll(otherCount, withIterations(jet::cipher::kMinIterations));
    EXPECT_EQ(OpenError(otherCount, WithPassword(kPassword)), jet::kErrBadPassword);
}

TEST(CipherTest, TheDerivationRefusesCountsOutsideItsRange) {
    jet::cipher::ProtectedHeader header;
    ASSERT_TRUE(jet::cipher::ProtectedHeader::NewRandom(header));
    jet::cipher::KeyMaterial key;
    // The header works with its original count, so the refusals below can come from the changed
    // count alone.
    EXPECT_TRUE(jet::cipher::KeyMaterial::Derive("pw", header, key));
    // The two values just outside the range test the limits themselves; 0 and 0xFFFFFFFF stand for
    // an empty and an overflowing field.
    for (const std::uint32_t count :
         {0u, jet::cipher::kMinIterations - 1, jet::cipher::kMaxIterations + 1, 0xFFFFFFFFu}) {
        header.iterations = count;
        EXPECT_FALSE(jet::cipher::KeyMaterial::Derive("pw", header, key)) << count;
    }
}
