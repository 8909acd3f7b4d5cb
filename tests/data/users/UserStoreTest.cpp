// The user store: rows numbered without gaps, names unique as typed, texts stored unchanged,
// and a file on disk that shows nothing of what it holds, beside a data file that stays plain.
#include "data/users/UserStore.h"
#include "platform/jet/PageCipher.h"
#include "platform/secrets/Secrets.h"
#include "tests/support/EnvScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/datafile/DataFileFixture.h"
#include "data/users/SectorCipher.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace testing_support;

namespace {

// The hash is a filler of the right length, not a hash of any password: the store only has to give
// the bytes back unchanged. The alternating letters make a lost or shifted letter visible, which a
// uniform text would hide.
CUserRecord User(const wxString& name, const std::string& letters = "YNYNYNYNYNY", bool root = false) {
    CUserRecord record;
    record.name = name;
    record.hash = PasswordHashBytes(kPasswordHashSize, 0x5a);
    record.rightsText = letters;
    record.root = root;
    return record;
}

// Walks the ids from 0 to GetCount() - 1, so it relies on the numbering having no gaps. A missing
// id fails the expectation and also adds an empty name, so the caller's comparison fails too.
std::vector<wxString> Names(CUserStore& store) {
    std::vector<wxString> names;
    for (std::int64_t id = 0; id < store.GetCount(); ++id) {
        CUserRecord record;
        EXPECT_TRUE(store.GetUserByIndex(id, record)) << id;
        names.push_back(record.name);
    }
    return names;
}

class UserStoreTest : public ::testing::Test {
protected:
    // The variables are set here because the test bodies create their stores later. The secrets
    // file lies in the test's own folder, so a store is read with the key kept there.
    UserStoreTest() {
        env.Set("STOWLY_SECRETS_FILE", dir.File("secrets"));
        env.Set("STOWLY_USER_HIVE", dir.File("registry.user"));
    }
    wxString StoreFile() const { return dir.File("users.store"); }

    // Declared before env, so the folder exists first and is destroyed last, after the variables
    // pointing into it are gone.
    TempDir dir;
    EnvScope env;
};

TEST_F(UserStoreTest, RowsAreAddedFoundUpdatedAndDeletedWithTheIdsRenumbered) {
    CUserStore store(StoreFile());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetCount(), 0);
    ASSERT_TRUE(store.AddUser(User("Ann", "YYYYYYYYYYY", true)));
    ASSERT_TRUE(store.AddUser(User("Bob")));
    ASSERT_TRUE(store.AddUser(User("Cy")));
    EXPECT_EQ(Names(store), (std::vector<wxString>{"Ann", "Bob", "Cy"}));

    PasswordHashBytes hash;
    std::string letters;
    bool root = false;
    // A value no row can have, so the 2 expected below must have been written by the lookup.
    std::int64_t id = -1;
    // Ids count from zero: Ann is 0, Bob 1 and Cy 2.
    ASSERT_TRUE(store.FindUserByNameWithRights("Cy", &hash, &letters, &root, &id));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(letters, "YNYNYNYNYNY");
    EXPECT_FALSE(root);
    EXPECT_EQ(hash, PasswordHashBytes(kPasswordHashSize, 0x5a));
    // Outputs that are not wanted may be null. Cy's lookup left root false, so true here can only
    // come from Ann's row.
    ASSERT_TRUE(store.FindUserByName("Ann", nullptr, &root));
    EXPECT_TRUE(root);
    EXPECT_FALSE(store.FindUserByName("ann", nullptr, nullptr)) << "names compare as typed";

    // An update writes every field of its row and no other.
    CUserRecord bob = User("Robert", "", true);
    ASSERT_TRUE(store.UpdateUser(1, bob));
    // Filled with values that differ from Bob's new ones in name, letters and root flag. A field
    // the read skipped would keep its old value and fail its check, including the empty rights
    // text.
    CUserRecord read = User("untouched");
    ASSERT_TRUE(store.GetUserByIndex(1, read));
    EXPECT_EQ(read.name, "Robert");
    EXPECT_EQ(read.rightsText, "");
    EXPECT_TRUE(read.root);

    // Deleting the second row moves the third up into its place.
    ASSERT_TRUE(store.DeleteUserByIndex(1));
    EXPECT_EQ(Names(store), (std::vector<wxString>{"Ann", "Cy"}));
    // Cy had id 2 before the deletion; an id kept from before a deletion may therefore name
    // another row or none.
    ASSERT_TRUE(store.FindUserByNameWithRights("Cy", nullptr, nullptr, nullptr, &id));
    EXPECT_EQ(id, 1);
    EXPECT_FALSE(store.DeleteUserByIndex(5)) << "no row has that id";
    EXPECT_EQ(store.GetCount(), 2);
    // The next user takes the id after the last row.
    ASSERT_TRUE(store.AddUser(User("Dee")));
    EXPECT_EQ(Names(store), (std::vector<wxString>{"Ann", "Cy", "Dee"}));

    // Reading a row that does not exist leaves the record as it was.
    CUserRecord kept = User("kept");
    EXPECT_FALSE(store.GetUserByIndex(5, kept));
    EXPECT_EQ(kept.name, "kept");
}

TEST_F(UserStoreTest, ADuplicateNameIsRefusedAndNamesWithQuotesOrPercentSignsRoundTrip) {
    CUserStore store(StoreFile());
    ASSERT_TRUE(store.AddUser(User("O'Brien")));
    // The duplicate carries other letters and another root flag, so an insert that overwrote the
    // first row would be seen in the check of root below.
    EXPECT_FALSE(store.AddUser(User("O'Brien", "NNNNNNNNNNN", true)));
    EXPECT_EQ(store.GetCount(), 1);
    EXPECT_TRUE(store.AddUser(User("o'brien"))) << "a name that differs in letter case is another name";
    // Quotes, a percent sign, a semicolon and a comment mark would each upset a statement built by
    // pasting or formatting the name into SQL text.
    ASSERT_TRUE(store.AddUser(User("100% \"Sam\"; DROP TABLE login; --")));
    EXPECT_EQ(Names(store),
              (std::vector<wxString>{"O'Brien", "o'brien", "100% \"Sam\"; DROP TABLE login; --"}));
    // Starts as true so that the expected false has to be written by the lookup.
    bool root = true;
    ASSERT_TRUE(store.FindUserByName("O'Brien", nullptr, &root));
    EXPECT_FALSE(root) << "the refused duplicate changed nothing";
    // The name is not in the store yet, so the lookup fails and the right side of the || adds it.
    // The lookup after it then has to find the non-ASCII name.
    ASSERT_TRUE(store.FindUserByName(wxString::FromUTF8("J\xc3\xbcrgen \xe6\x9d\x8e"), nullptr, nullptr) ||
                store.AddUser(User(wxString::FromUTF8("J\xc3\xbcrgen \xe6\x9d\x8e"))));
    EXPECT_TRUE(store.FindUserByName(wxString::FromUTF8("J\xc3\xbcrgen \xe6\x9d\x8e"), nullptr, nullptr));
}

TEST_F(UserStoreTest, TheStoreFileShowsNeitherTheFormatNorANameAndReadsBackAfterAReopen) {
    {
        CUserStore store(StoreFile());
        ASSERT_TRUE(store.AddUser(User("Margaret", "YYYYYYYYYYY", true)));
        ASSERT_TRUE(store.AddUser(User("Theodore")));
        // While the store is open, and after it was closed.
        const std::string open = ReadFileBytes(StoreFile());
        EXPECT_EQ(open.find("SQLite format 3"), std::string::npos);
        EXPECT_EQ(open.find("Margaret"), std::string::npos);
    }
    const std::string bytes = ReadFileBytes(StoreFile());
    ASSERT_FALSE(bytes.empty());
    // The sector cipher leaves a remainder shorter than a sector as it is, so a file of any other
    // length would end in readable bytes.
    EXPECT_EQ(bytes.size() % kSectorSize, 0u);
    // One sample for each kind of content: the file header, both names, the schema text and the
    // rights letters.
    for (const char* plain : {"SQLite format 3", "Margaret", "Theodore", "CREATE TABLE", "YYYYYYYYYYY"})
        EXPECT_EQ(bytes.find(plain), std::string::npos) << plain;
    EXPECT_FALSE(wxFileExists(StoreFile() + "-journal")) << "no journal stays behind";

    CUserStore again(StoreFile());
    EXPECT_EQ(Names(again), (std::vector<wxString>{"Margaret", "Theodore"}));

    // SQLite's own file layer cannot read it.
    sqlite3* plain = nullptr;
    // Opening succeeds even on a file that is no database, because SQLite reads the header only
    // when a statement needs it. The refusal therefore shows at the query. The null last argument
    // selects the default file layer.
    ASSERT_EQ(sqlite3_open_v2(StoreFile().utf8_str(), &plain, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(plain, "SELECT COUNT(*) FROM login;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(plain);
}

TEST_F(UserStoreTest, AnotherInstallationsKeyReadsNothingOfTheStore) {
    {
        CUserStore store(StoreFile());
        ASSERT_TRUE(store.AddUser(User("Margaret")));
    }
    {
        // Points to a different secrets file for this block only. It is declared before the second
        // store and so outlives it; the check after the block needs the first setting back.
        EnvScope otherInstallation("STOWLY_SECRETS_FILE", dir.File("other-secrets"));
        CUserStore other(StoreFile());
        // A store that cannot be read reports 0 users, so a count of 0 alone does not prove that
        // the store is empty.
        EXPECT_EQ(other.GetCount(), 0);
        EXPECT_FALSE(other.FindUserByName("Margaret", nullptr, nullptr));
        EXPECT_FALSE(other.AddUser(User("Intruder")));
    }
    // The attempt changed nothing: the installation's own key still reads its users.
    CUserStore own(StoreFile());
    EXPECT_EQ(Names(own), (std::vector<wxString>{"Margaret"}));
}

TEST_F(UserStoreTest, ATemporaryStoreStartsEmptyEveryTime) {
    for (int run = 0; run < 2; ++run) {
        // The braces matter: with parentheses around wxString() this line would declare a function
        // instead of a store. The user added in the first pass must be gone in the second.
        CUserStore store{wxString()};
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetCount(), 0) << run;
        EXPECT_TRUE(store.AddUser(User("Ann")));
        EXPECT_EQ(store.GetCount(), 1);
    }
}

TEST_F(UserStoreTest, EqualSectorsAreStoredDifferentlyAtDifferentPlaces) {
    jet::cipher::KeyMaterial material;
    ASSERT_TRUE(jet::cipher::RandomBytes(material.xtsKey.data(), material.xtsKey.size()));
    jet::cipher::PageKey key(material);
    // Three identical sectors, so any difference between their encrypted forms can only come from
    // their position.
    std::vector<unsigned char> sectors(3 * kSectorSize, 'A');
    sectors.resize(3 * kSectorSize + 100, 'B'); // a remainder under one sector stays as it is
    const std::vector<unsigned char> plain = sectors;
    // Encrypts in place, which is why a copy was taken first. The span starts at sector number 7,
    // so its three full sectors are numbers 7, 8 and 9.
    ASSERT_TRUE(EncryptSectors(key, sectors.data(), sectors.size(), 7, 0));
    EXPECT_FALSE(std::equal(sectors.begin(), sectors.begin() + kSectorSize, sectors.begin() + kSectorSize));
    EXPECT_TRUE(std::equal(sectors.end() - 100, sectors.end(), plain.end() - 100));
    std::vector<unsigned char> atOtherPlace = plain;
    ASSERT_TRUE(EncryptSectors(key, atOtherPlace.data(), kSectorSize, 8, 0));
    EXPECT_TRUE(
        std::equal(atOtherPlace.begin(), atOtherPlace.begin() + kSectorSize, sectors.begin() + kSectorSize))
        << "sector 8 alone encrypts as the second sector of a span starting at 7";
    // Decryption needs the same starting number as encryption, since the number enters into each
    // sector's result. The full size is passed again, and the 100-byte remainder must come through
    // unchanged.
    ASSERT_TRUE(DecryptSectors(key, sectors.data(), sectors.size(), 7, 0));
    EXPECT_EQ(sectors, plain);
}

// Through the store's file layer SQLite keeps its guarantees: pages of another size, a journal
// written in pieces that end inside sectors, a rollback and a file that grows and shrinks.
TEST_F(UserStoreTest, TransactionsThroughTheCipherLeaveAnIntactFile) {
    InstallSectorEncryption();
    // A null name would make SQLite fall back to its default file layer, and the test would run
    // without the cipher.
    ASSERT_NE(SectorVfsName(), nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(StoreFile().utf8_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              SectorVfsName()),
              SQLITE_OK);
    // Holds a copy of the handle, so it may be used only until the connection is closed; after the
    // reopen only scalar is called.
    const auto exec = [db](const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    };
    // By reference: the file is opened again below, and the closed connection must not be asked.
    const auto scalar = [&db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return text;
    };
    // The page size takes effect only while the database is still empty, so it is set before the
    // first table is created.
    exec("PRAGMA page_size=1024; PRAGMA journal_mode=DELETE; CREATE TABLE t (n INTEGER, s TEXT);");
    // Each row holds its number padded with zeros to 300 digits, so the table spans many pages and
    // leaves long runs of zeros to search for at the end.
    exec("BEGIN; WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 2000) "
         "INSERT INTO t SELECT n, printf('%0300d', n) FROM c; COMMIT;");
    // Of the numbers 1 to 2000, 666 are multiples of 3, which leaves 1334 rows. The transaction
    // stays open so that the count sees the change before it is undone.
    exec("BEGIN; DELETE FROM t WHERE n % 3 = 0; UPDATE t SET s = 'short' WHERE n % 3 = 1;");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t"), "1334");
    exec("ROLLBACK;");
    // 2000 proves both halves of the rollback: the deleted rows are back and no row still says
    // 'short'.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t WHERE s <> 'short'"), "2000");
    // VACUUM cannot run inside a transaction, so it comes after the rollback. It rebuilds the file
    // without the freed pages, which makes it shrink.
    exec("DELETE FROM t WHERE n > 100; VACUUM;");
    EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
    sqlite3_close(db);
    // A new connection starts with an empty cache, so these answers come from decrypting the file
    // and not from pages kept in memory.
    ASSERT_EQ(sqlite3_open_v2(StoreFile().utf8_str(), &db, SQLITE_OPEN_READONLY, SectorVfsName()), SQLITE_OK);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t"), "100");
    EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
    sqlite3_close(db);
    // The 100 remaining rows each hold at least 297 zeros in a row (n = 100), so a page stored in
    // plain would be found.
    EXPECT_EQ(ReadFileBytes(StoreFile()).find("00000000000000000000"), std::string::npos);
}

// A crash in the middle of a transaction leaves the changed pages in the file and the old ones
// in the (encrypted) journal; the next open rolls the journal back.
TEST_F(UserStoreTest, AHotJournalLeftByACrashIsRolledBackThroughTheCipher) {
    InstallSectorEncryption();
    const wxString crashed = dir.File("crashed.store");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(StoreFile().utf8_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              SectorVfsName()),
              SQLITE_OK);
    const auto exec = [](sqlite3* on, const char* sql) {
        EXPECT_EQ(sqlite3_exec(on, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(on);
    };
    const auto scalar = [](sqlite3* on, const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(on, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return text;
    };
    exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE t (n INTEGER, s TEXT);");
    // Without a BEGIN the insert commits by itself, so the bytes read next are a finished state.
    // Its 3000 texts of 200 characters far exceed the ten cached pages set below.
    exec(db, "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000) "
             "INSERT INTO t SELECT n, printf('%0200d', n) FROM c;");
    const std::string before = ReadFileBytes(StoreFile());
    // A small cache makes the transaction write changed pages into the file before its end.
    exec(db, "PRAGMA cache_size=10; BEGIN; UPDATE t SET s = 'changed';");
    // In DELETE mode the journal exists only while a transaction is open, so this also shows that
    // the update has not ended.
    ASSERT_TRUE(wxFileExists(StoreFile() + "-journal"));
    ASSERT_NE(ReadFileBytes(StoreFile()), before) << "the transaction has written into the file";
    // The files as a crash at this moment leaves them.
    ASSERT_TRUE(wxCopyFile(StoreFile(), crashed));
    // SQLite finds a journal by the database's name plus "-journal", so the copy must follow the
    // renamed file. Both copies are taken before the ROLLBACK, which restores the file and removes
    // the journal.
    ASSERT_TRUE(wxCopyFile(StoreFile() + "-journal", crashed + "-journal"));
    exec(db, "ROLLBACK;");
    sqlite3_close(db);

    // Opened for writing because the recovery writes the old pages back and deletes the journal.
    // Without the create flag, a missing copy fails here instead of becoming a new empty database.
    ASSERT_EQ(sqlite3_open_v2(crashed.utf8_str(), &db, SQLITE_OPEN_READWRITE, SectorVfsName()), SQLITE_OK);
    // The first read triggers the recovery. Zero changed rows and all 3000 present mean that the
    // journal was decrypted correctly.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM t WHERE s = 'changed'"), "0");
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM t"), "3000");
    EXPECT_EQ(scalar(db, "PRAGMA integrity_check"), "ok");
    sqlite3_close(db);
    EXPECT_FALSE(wxFileExists(crashed + "-journal")) << "the journal was rolled back and removed";
}

// The data file, opened by the program in the same run as the store, stays a plain SQLite file.
class StoreBesideDataFileTest : public OpenedDataFileTest {
protected:
    // Runs before SetUp and the test body, so the variable is in place before the test creates its
    // store.
    StoreBesideDataFileTest() { env.Set("STOWLY_SECRETS_FILE", dir.File("secrets")); }
};

TEST_F(StoreBesideDataFileTest, TheDataFileOpenedBesideTheStoreReadsWithTheSqliteShell) {
    InstallSectorEncryption();
    const wxString storeFile = DataFolder() + "users.store";
    {
        CUserStore store(storeFile);
        ASSERT_TRUE(store.AddUser(User("Margaret")));
        Run("INSERT INTO BrindleLocations (LocationName, Type) VALUES ('Attic', 0)");
        // A second write to the store after one to the data file, so both are in use in turn
        // through their own file layers.
        ASSERT_TRUE(store.AddUser(User("Theodore")));
        // Closed before the bytes are read and before another process opens the file.
        app.CloseDatabase(true);
    }
    const std::string bytes = ReadFileBytes(DataFile());
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the file begins with the header.
    EXPECT_EQ(bytes.rfind("SQLite format 3", 0), 0u) << "the data file went through the store's cipher";
    // The shell is a separate process that knows nothing of the cipher layer installed here. Its
    // error output is merged into the pipe, so a failure appears in the line read instead of being
    // lost.
    const std::string command =
        std::string(SQLITE3_SHELL) + " '" + DataFile().utf8_string() +
        "' \"SELECT LocationName FROM BrindleLocations WHERE LocationName = 'Attic';\" 2>&1";
    FILE* shell = ::popen(command.c_str(), "r");
    ASSERT_NE(shell, nullptr);
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, shell) != nullptr;
    // The pipe is closed before the assertions, since a failed ASSERT leaves the test at once and
    // would skip it.
    const int status = ::pclose(shell);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(line), "Attic\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFileBytes(storeFile).find("SQLite format 3"), std::string::npos);
}

} // namespace
