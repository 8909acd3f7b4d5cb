// The compacted copy and the repair of data files, plain and protected.
#include "FileTestHelpers.h"
#include "platform/jet/JetMaintenance.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <set>
#include <sys/resource.h>
#include <sys/time.h>

using namespace filetest;
using testing_support::TempDir;

namespace {

// The page size of the test files. Page numbers start at 1, so page n begins at (n - 1) * 4096,
// plus 4096 for the header when the file is protected.
constexpr int kPageSize = 4096;

// A data file with two tables: T (`rows` rows of about 300 bytes, AUTOINCREMENT keys) and a
// small lookup table L.
wxString MakeFile(const wxString& path, int rows, const wxString& password = wxString()) {
    auto c = jet::Connection::Open(path, Creating(password));
    Exec(*c, "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, Amount REAL, "
             "Note TEXT)");
    Exec(*c, "CREATE TABLE L (Code TEXT PRIMARY KEY, Label TEXT)");
    // L is filled before T, so its few pages lie near the start of the file. Damage further back
    // and a cut in the middle both leave it whole.
    Exec(*c, "INSERT INTO L VALUES ('a', 'first'), ('b', 'second'), ('c', 'third')");
    // The contents of a row follow from its key: row 8 is 'item 8' with the amount 10.0. Tests can
    // thus check a surviving row without a saved copy. The note of 280 letters lets about 13 rows
    // fit on a page.
    Exec(*c, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(rows) +
                 ") INSERT INTO T (Name, Amount, Note) SELECT 'item ' || i, i * 1.25, printf('%.280c', 'x') "
                 "FROM n");
    // The index is built after the rows, so its pages follow those of T and do not mix with them.
    // Tests that damage pages 60 to 62 count on hitting rows of T.
    Exec(*c, "CREATE INDEX TName ON T (Name)");
    // A mark in the file header that a compacted or repaired file has to carry over.
    Exec(*c, "PRAGMA user_version = 7");
    return path;
}

// All rows of both tables as one text, to compare files.
std::string Dump(const wxString& path, const wxString& password = wxString()) {
    // quote() keeps NULL apart from an empty text and a number apart from its text form, so two
    // dumps are equal just when the values are. The inner ORDER BY makes the result independent of
    // where the rows lie in the file.
    auto c = jet::Connection::Open(path, WithPassword(password));
    return QueryText(c->Handle(),
                     "SELECT group_concat(quote(ID) || quote(Name) || quote(Amount) || quote(Note), '|') "
                     "FROM (SELECT * FROM T ORDER BY ID)") +
           "/" +
           QueryText(c->Handle(),
                     "SELECT group_concat(Code || Label, '|') FROM (SELECT * FROM L ORDER BY Code)");
}

std::vector<std::string> FolderEntries(const wxString& folder) {
    // A folder that cannot be opened gives an empty list, and names with a leading dot are left
    // out.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.utf8_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    // Sorted, because the order of readdir is not fixed; several tests rely on positions in this
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

long CompactError(const wxString& source, const wxString& target, const wxString& sourcePassword = wxString(),
                  const wxString& targetPassword = wxString()) {
    // Gives 0 for success or the number of the jet::Error. Exceptions of another type are not
    // caught and fail the test.
    try {
        jet::CompactFile(source, target, sourcePassword, targetPassword);
        return 0;
    } catch (const jet::Error& e) {
        return e.Number();
    }
}

// Overwrites pages `first` to `last` (numbered from 1) with a pattern.
void DamagePages(const wxString& path, int first, int last, bool protectedFile) {
    // The pages must exist in the file, because the loop writes by index without a length test.
    // The connection that made the file must be closed first, since the whole file is read and
    // written back.
    std::string bytes = ReadAll(path);
    // Page 60 starts at 59 * 4096 = 241664 in a plain file and at 245760 in a protected one.
    const std::size_t base = protectedFile ? 4096 : 0;
    // The pattern starts with 0xA5, 0xA2. The first byte of a table or index page tells its type,
    // and 0xA5 is none of SQLite's types, so a damaged plain page is recognised when it is read.
    for (int page = first; page <= last; ++page)
        for (int i = 0; i < kPageSize; ++i)
            bytes[base + std::size_t(page - 1) * kPageSize + i] = static_cast<char>(0xA5 ^ (i * 7));
    WriteAll(path, bytes);
}

// The pages of one table or index in key order, the leaves or the inner pages.
std::vector<int> PagesOf(const wxString& path, const wxString& password, const std::string& name,
                         const std::string& pageType) {
    auto c = jet::Connection::Open(path, WithPassword(password));
    std::vector<int> pages;
    sqlite3_stmt* stmt = nullptr;
    // dbstat lists the pages of each tree, and its path column sorts as text in tree order. The
    // first and last leaf in the result therefore hold the lowest and highest keys. The walk needs
    // an intact tree, so this must be called before any damage is done.
    const std::string sql = "SELECT pageno FROM dbstat WHERE name = '" + name + "' AND pagetype = '" +
                            pageType + "' ORDER BY path";
    EXPECT_EQ(sqlite3_prepare_v2(c->Handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        pages.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    return pages;
}

// One row of T as text; the same expression serves the reference and the repaired file.
const char* const kRowText = "quote(ID) || quote(Name) || quote(Amount) || quote(Note)";

// The rows of T that SQLite reads by their keys 0 to `maxKey`, one read per key, each on its own:
// through the sqlite3 shell for a plain file, through a connection of the library for a
// protected one (the shell cannot read it).
std::multiset<std::string> ReadableByKey(const wxString& path, const wxString& password, int maxKey) {
    // A multiset keeps repeated rows, so a row that was copied twice shows up in a comparison.
    std::multiset<std::string> rows;
    if (password.empty()) {
        TempDir scratch;
        // With writable_schema on, SQLite opens a file that is shorter than its header says. The
        // cut files need this, or each read would fail at once.
        std::string script = "PRAGMA writable_schema = ON;\n";
        // Key 0 is asked for as well, although AUTOINCREMENT starts at 1: a row read from
        // zero-filled bytes could appear there.
        for (int key = 0; key <= maxKey; ++key)
            script +=
                "SELECT " + std::string(kRowText) + " FROM T WHERE rowid = " + std::to_string(key) + ";\n";
        WriteAll(scratch.File("reads.sql"), script);
        // The shell goes on after a failed statement when it reads its input from a script, so one
        // unreadable key costs only itself. Error messages are dropped, and only rows reach the
        // pipe. The paths stand in single quotes and must not contain one.
        const std::string command = "sqlite3 -readonly '" + path.utf8_string() + "' < '" +
                                    scratch.File("reads.sql").utf8_string() + "' 2>/dev/null";
        FILE* shell = ::popen(command.c_str(), "r");
        EXPECT_NE(shell, nullptr);
        // A row takes a little over 300 characters, so each fits into one call of fgets. A longer
        // one would be split and counted as several rows.
        char line[4096];
        while (shell && std::fgets(line, sizeof line, shell)) {
            std::string text = line;
            // The shell ends each row with a newline, which has to go before the text can equal
            // one that comes from a connection.
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            rows.insert(text);
        }
        if (shell)
            ::pclose(shell);
        return rows;
    }
    // An ordinary open refuses a cut file as damaged, so the reference rows are read through an
    // open meant for recovery.
    jet::OpenOptions options = WithPassword(password);
    options.forRecovery = true;
    auto c = jet::Connection::Open(path, options);
    // Each key gets its own statement, so an error on one damaged page does not end the reading.
    // Finalizing is harmless where the prepare failed and left a null statement.
    for (int key = 0; key <= maxKey; ++key) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql =
            "SELECT " + std::string(kRowText) + " FROM T WHERE rowid = " + std::to_string(key);
        if (sqlite3_prepare_v2(c->Handle(), sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    return rows;
}

std::multiset<std::string> RowsOfT(const wxString& path, const wxString& password) {
    // Reads the rows in one scan, unlike ReadableByKey, and so needs a sound file. Both use
    // kRowText, which makes their results comparable.
    auto c = jet::Connection::Open(path, WithPassword(password));
    std::multiset<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT " + std::string(kRowText) + " FROM T";
    EXPECT_EQ(sqlite3_prepare_v2(c->Handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return rows;
}

} // namespace

TEST(CompactTest, TheCopyHoldsTheSameRowsAndTheSourceStaysAsItWas) {
    TempDir dir;
    const wxString source = MakeFile(dir.File("Assets.MDB"), 800);
    {
        // Give the compaction something to gain.
        auto c = jet::Connection::Open(source);
        // Deleting 400 of 800 rows does not shrink the file; it leaves gaps in the pages. That is
        // why the compacted copy can be expected to be smaller.
        Exec(*c, "DELETE FROM T WHERE ID % 2 = 0");
    }
    const std::string before = ReadAll(source);
    const std::string rows = Dump(source);
    // Dump has opened and closed the source. Checking that this changed no byte makes sure that a
    // later difference would come from the compaction.
    ASSERT_EQ(ReadAll(source), before);

    // The target gets a folder of its own, so the list of its entries shows any work file the
    // compaction leaves.
    TempDir other;
    const wxString target = other.File("ASSETS.MDB");
    jet::CompactFile(source, target, wxString(), wxString());

    EXPECT_EQ(Dump(target), rows);
    EXPECT_LT(FileSize(target), FileSize(source));
    // The header text of an SQLite file has 15 characters and a closing zero byte, which is left
    // out here.
    EXPECT_EQ(ReadAll(target).substr(0, 15), "SQLite format 3");
    EXPECT_EQ(ReadAll(source), before);
    EXPECT_EQ(FolderEntries(other.Path()), std::vector<std::string>{"ASSETS.MDB"});
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Assets.MDB"});
    auto c = jet::Connection::Open(target);
    EXPECT_EQ(QueryNumber(*c, "PRAGMA user_version"), 7);
    EXPECT_EQ(QueryText(c->Handle(), "PRAGMA journal_mode"), "wal");
    Exec(*c, "INSERT INTO T (Name) VALUES ('new')");
    // Key 800 was handed out and then deleted, so the highest row left is 799. The next key is 801
    // only if the AUTOINCREMENT counter was copied along with the rows; without it the new row
    // would get 800.
    EXPECT_EQ(QueryNumber(*c, "SELECT max(ID) FROM T"), 801) << "AUTOINCREMENT keys are not handed out again";
}

TEST(CompactTest, ThePasswordIsKeptChangedSetOrRemoved) {
    // An empty password stands for a plain file on either side, so the four cases cover each mix
    // of plain and protected.
    struct Case {
        const char* name;
        const char* sourcePassword;
        const char* targetPassword;
    } cases[] = {
        {"kept", "old secret", "old secret"},
        {"changed", "old secret", "new secret"},
        {"removed", "old secret", ""},
        {"set", "", "new secret"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const wxString source = MakeFile(dir.File("Assets.MDB"), 300, c.sourcePassword);
        const std::string rows = Dump(source, c.sourcePassword);
        const wxString target = dir.File("copy.mdb");
        jet::CompactFile(source, target, c.sourcePassword, c.targetPassword);
        EXPECT_EQ(Dump(target, c.targetPassword), rows) << c.name;
        const bool protectedTarget = *c.targetPassword != 0;
        // A plain target opens without a password and gives 0, while a protected one asks for it.
        EXPECT_EQ(OpenError(target), protectedTarget ? static_cast<long>(jet::kErrBadPassword) : 0L)
            << c.name;
        if (protectedTarget) {
            EXPECT_EQ(ReadAll(target).find("item 17"), std::string::npos) << c.name;
            // Picks the password that is not the target's. In the "changed" case this is the old
            // one, which shows that it no longer opens the copy.
            const wxString wrong =
                std::string(c.targetPassword) == "old secret" ? "new secret" : "old secret";
            EXPECT_EQ(OpenError(target, WithPassword(wrong)), jet::kErrBadPassword) << c.name;
        }
        // The source keeps its own password whatever the target was given.
        EXPECT_EQ(OpenError(source, WithPassword(c.sourcePassword)), 0) << c.name;
    }
}

TEST(CompactTest, RefusalsLeaveEverythingAsItWas) {
    TempDir dir;
    const wxString source = MakeFile(dir.File("Assets.MDB"), 100, "pw");
    const wxString target = dir.File("target.mdb");
    // The existing target is not even a database. Its mere existence is enough for the refusal,
    // and its contents must survive.
    WriteAll(target, "an older copy");
    const std::string sourceBytes = ReadAll(source);

    EXPECT_EQ(CompactError(source, target, "pw", "pw"), jet::kErrDatabaseExists);
    EXPECT_EQ(ReadAll(target), "an older copy");

    const wxString fresh = dir.File("fresh.mdb");
    EXPECT_EQ(CompactError(source, fresh, "wrong", "pw"), jet::kErrBadPassword);
    EXPECT_EQ(CompactError(dir.File("missing.mdb"), fresh), jet::kErrFileNotFound);
    {
        // The holder has the source open exclusively for the length of this block. It is closed
        // again before the source's bytes are compared below.
        jet::OpenOptions exclusive = WithPassword("pw");
        exclusive.exclusive = true;
        auto holder = jet::Connection::Open(source, exclusive);
        EXPECT_EQ(CompactError(source, fresh, "pw", "pw"), jet::kErrFileInUse);
    }
    EXPECT_FALSE(Exists(fresh));
    EXPECT_EQ(ReadAll(source), sourceBytes);
    // One list covers all four refusals: neither a target nor a work file may be left beside the
    // two files that were there.
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"Assets.MDB", "target.mdb"}));
}

TEST(CompactTest, AFullDiskLeavesNoTargetAndTheSourceIntact) {
    TempDir dir;
    const wxString source = MakeFile(dir.File("Assets.MDB"), 4000);
    const std::string before = ReadAll(source);
    // The copy has to be larger than the limit of 262144 bytes set below, or the compaction would
    // simply succeed.
    ASSERT_GT(before.size(), 1000000u);

    // The file-size limit plays the full disk: writes past it fail.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the compaction can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is held and judged later, after the limit and the signal handler are restored, so
    // that the test framework does not write its own output under the limit.
    const long error = CompactError(source, dir.File("copy.mdb"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, jet::kErrDiskFull);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Assets.MDB"});
    EXPECT_EQ(ReadAll(source), before);
}

TEST(RepairTest, ASoundFileIsLeftAlone) {
    TempDir dir;
    const wxString path = MakeFile(dir.File("Assets.MDB"), 200);
    const std::string before = ReadAll(path);
    const jet::RepairReport report = jet::RepairFile(path, wxString());
    EXPECT_FALSE(report.damaged);
    EXPECT_TRUE(report.losses.empty());
    // The repair of a sound file must not rewrite it, not even with equal rows.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Assets.MDB"});
}

TEST(RepairTest, ADamagedFileKeepsItsReadableRowsAndTheOriginalIsKeptAside) {
    for (const bool protectedFile : {false, true}) {
        SCOPED_TRACE(protectedFile ? "protected" : "plain");
        TempDir dir;
        const wxString password = protectedFile ? "pw" : "";
        const wxString path = MakeFile(dir.File("Assets.MDB"), 3000, password);
        // The header of a protected file is not a page and is taken off before dividing.
        const long long pages = (FileSize(path) - (protectedFile ? 4096 : 0)) / kPageSize;
        // Makes sure that pages 60 to 62 exist and that many rows follow them.
        ASSERT_GT(pages, 200);
        DamagePages(path, 60, 62, protectedFile);
        const std::string damagedBytes = ReadAll(path);
        {
            // The file still opens, since its first page and its length are intact; the damage
            // shows when the pages are checked. The connection has to be closed before the repair
            // starts.
            auto c = jet::Connection::Open(path, WithPassword(password));
            EXPECT_NE(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
        }

        const jet::RepairReport report = jet::RepairFile(path, password);
        EXPECT_TRUE(report.damaged);
        ASSERT_FALSE(report.losses.empty());
        EXPECT_TRUE(report.losses.front().StartsWith("Table 'T': the rows with keys "))
            << report.losses.front();
        EXPECT_TRUE(report.damagedCopy.StartsWith(path + ".damaged-")) << report.damagedCopy;
        // The set-aside copy has the bytes from just before the repair, so another attempt at
        // saving rows could start from it.
        EXPECT_EQ(ReadAll(report.damagedCopy), damagedBytes);

        auto c = jet::Connection::Open(path, WithPassword(password));
        EXPECT_EQ(c->IsProtected(), protectedFile);
        EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
        const long long kept = QueryNumber(*c, "SELECT count(*) FROM T");
        // rowsCopied counts the rows of both tables, and L has 3 of them. The difference is
        // therefore what T holds.
        EXPECT_EQ(kept, report.rowsCopied - 3);
        EXPECT_LT(kept, 3000);
        // Three pages of about 13 rows each lose about 39 rows, so some 2961 should remain.
        EXPECT_GT(kept, 2900) << "only the rows of the damaged pages are lost";
        // Every row kept is the row that was stored, before and after the damage.
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE Name = 'item ' || ID AND Amount = ID * 1.25"),
                  kept);
        // The rows behind the damaged pages have to be read too. A copy that stopped at the first
        // error would miss these ten.
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE ID > 2990"), 10);
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM L"), 3);
        EXPECT_EQ(QueryNumber(*c, "PRAGMA user_version"), 7);
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM sqlite_schema WHERE name = 'TName'"), 1);
        Exec(*c, "INSERT INTO T (Name) VALUES ('after the repair')");
        // The key counter was carried over, so the next row gets 3001.
        EXPECT_EQ(QueryNumber(*c, "SELECT max(ID) FROM T"), 3001);
    }
}

// The rebuilt file is written with the journal of the folder the repair is told about: the
// rollback journal in a network folder (format bytes 1 and 1), the log on a local disk (2 and 2).
TEST(RepairTest, TheRebuiltFileTakesTheJournalOfItsFolder) {
    struct Case {
        const char* name;
        bool network;
        const char* formatBytes;
    } cases[] = {
        {"local disk", false, "22"},
        {"network folder", true, "11"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        const wxString path = MakeFile(dir.File("Assets.MDB"), 3000);
        DamagePages(path, 60, 62, false);
        // The last argument answers whether a folder is on a network, so both cases run on the
        // local temporary folder.
        const jet::RepairReport report = jet::RepairFile(path, wxString(), jet::FileSystemSteps(),
                                                         [&](const wxString&) { return k.network; });
        ASSERT_TRUE(report.damaged);
        const std::string bytes = ReadAll(path);
        ASSERT_GT(bytes.size(), 20u);
        // Bytes 18 and 19 of an SQLite header are its write and read format versions. to_string
        // turns each byte into its number, so 2 and 2 give "22".
        EXPECT_EQ(std::to_string(bytes[18]) + std::to_string(bytes[19]), k.formatBytes);
    }
}

// Whatever the damage, the repaired file holds exactly the rows that SQLite still reads by their
// keys in the damaged file, and never a row made of zero-filled bytes.
TEST(RepairTest, TheKeptRowsAreTheRowsThatReadByTheirKeys) {
    enum class Damage { FirstAndLastLeaves, IndexPages, CutMidPage };
    // losesRows is false for damage to the index, because the table still has all its rows and the
    // index can be built again from them.
    struct Case {
        const char* name;
        Damage damage;
        bool protectedFile;
        bool losesRows;
    } cases[] = {
        {"first and last leaves", Damage::FirstAndLastLeaves, false, true},
        {"first and last leaves, protected", Damage::FirstAndLastLeaves, true, true},
        {"index pages", Damage::IndexPages, false, false},
        {"index pages, protected", Damage::IndexPages, true, false},
        {"cut mid-page", Damage::CutMidPage, false, true},
        {"cut mid-page, protected", Damage::CutMidPage, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        const wxString password = test.protectedFile ? "pw" : "";
        const wxString path = MakeFile(dir.File("Assets.MDB"), 3000, password);
        const std::size_t base = test.protectedFile ? 4096 : 0;
        switch (test.damage) {
        case Damage::FirstAndLastLeaves: {
            // The leaves are looked up before the damage, while the tree can still be walked. The
            // first and last ones are chosen because no readable keys lie beyond them to mark
            // where the gap ends.
            const std::vector<int> leaves = PagesOf(path, password, "T", "leaf");
            ASSERT_GT(leaves.size(), 10u);
            DamagePages(path, leaves.front(), leaves.front(), test.protectedFile);
            DamagePages(path, leaves.back(), leaves.back(), test.protectedFile);
            break;
        }
        case Damage::IndexPages: {
            std::vector<int> pages = PagesOf(path, password, "TName", "leaf");
            ASSERT_GT(pages.size(), 3u);
            // One page near the start, one in the middle and the last one, so a scan through the
            // index would meet damage all along its range.
            for (int page : {pages[1], pages[pages.size() / 2], pages.back()})
                DamagePages(path, page, page, test.protectedFile);
            break;
        }
        case Damage::CutMidPage: {
            // Into the middle of a leaf of T, so that the page's cells at its end read as zeros.
            const std::vector<int> leaves = PagesOf(path, password, "T", "leaf");
            const int page = leaves[leaves.size() / 2];
            // Keeps everything before the page and its first 2048 bytes. SQLite fills a page with
            // cells from its end, so the pointers at the start of this page survive while the
            // cells they point to are gone.
            WriteAll(path, ReadAll(path).substr(0, base + std::size_t(page - 1) * kPageSize + kPageSize / 2));
            break;
        }
        }
        // The reference has to be read now, because the repair puts another file under this name.
        const std::multiset<std::string> readable = ReadableByKey(path, password, 3000);
        // Checks that the damage did what the case says, so the comparison below is not passed by
        // an untouched table.
        if (test.losesRows)
            ASSERT_LT(readable.size(), 3000u);
        else
            ASSERT_EQ(readable.size(), 3000u);

        const jet::RepairReport report = jet::RepairFile(path, password);
        EXPECT_TRUE(report.damaged);
        const std::multiset<std::string> kept = RowsOfT(path, password);
        // The sizes are compared first because a mismatch then prints two numbers, where the
        // comparison of the sets gives just false.
        EXPECT_EQ(kept.size(), readable.size());
        EXPECT_TRUE(kept == readable) << "the kept rows are the rows that read by their keys";
        auto c = jet::Connection::Open(path, WithPassword(password));
        EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE ID = 0 OR Name IS NULL"), 0)
            << "no row of zero-filled bytes";
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM sqlite_schema WHERE name = 'TName'"), 1);
        // INDEXED BY forces the query through TName, and each name that is not NULL is >= ''. The
        // count is therefore the number of index entries, which must equal the number of rows.
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T INDEXED BY TName WHERE Name >= ''"),
                  static_cast<long long>(kept.size()))
            << "the index is rebuilt from the kept rows";
        if (test.losesRows) {
            ASSERT_FALSE(report.losses.empty());
            ASSERT_FALSE(report.lostRows.empty());
            EXPECT_EQ(report.lostRows.front().first, "T");
            // The reported loss may exceed the real one but must not fall below it, so a user is
            // not told too small a number.
            EXPECT_GE(report.lostRows.front().second, static_cast<long long>(3000 - kept.size()));
        } else {
            EXPECT_TRUE(report.lostRows.empty());
        }
    }
}

TEST(RepairTest, AFileWhoseTablesCannotBeListedIsNotTouched) {
    TempDir dir;
    const wxString path = MakeFile(dir.File("Assets.MDB"), 200);
    // Page 1 holds the file header and the root of the schema table. Without it no table can be
    // found, and there is nothing to rebuild from.
    DamagePages(path, 1, 1, false);
    const std::string before = ReadAll(path);
    try {
        jet::RepairFile(path, wxString());
        FAIL() << "repaired a file without a header";
    } catch (const jet::Error& e) {
        EXPECT_EQ(e.Number(), jet::kErrDamaged);
    }
    // The repair gave up before it changed or renamed anything, and the folder has no set-aside
    // copy either.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"Assets.MDB"});
}

TEST(RepairTest, AFileCutShortKeepsTheRowsThatAreStillThere) {
    for (const bool protectedFile : {false, true}) {
        SCOPED_TRACE(protectedFile ? "protected" : "plain");
        TempDir dir;
        const wxString password = protectedFile ? "pw" : "";
        const wxString path = MakeFile(dir.File("Assets.MDB"), 3000, password);
        const std::string whole = ReadAll(path);
        const std::string cut = whole.substr(0, whole.size() / 2);
        WriteAll(path, cut);
        // The half file is too short for an ordinary open, so the repair has to read it in a more
        // tolerant way.
        ASSERT_EQ(OpenError(path, WithPassword(password)), jet::kErrDamaged);

        const jet::RepairReport report = jet::RepairFile(path, password);
        EXPECT_TRUE(report.damaged);
        EXPECT_FALSE(report.losses.empty());
        EXPECT_EQ(ReadAll(report.damagedCopy), cut);
        auto c = jet::Connection::Open(path, WithPassword(password));
        EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
        const long long kept = QueryNumber(*c, "SELECT count(*) FROM T");
        // A low bound on purpose: the first half holds well over 500 of the rows, and the exact
        // number depends on how the pages are laid out.
        EXPECT_GT(kept, 500) << "the rows in the first half of the file are read";
        EXPECT_LT(kept, 3000);
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T WHERE Name = 'item ' || ID AND Amount = ID * 1.25"),
                  kept);
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM L"), 3);
        EXPECT_EQ(QueryNumber(*c, "PRAGMA user_version"), 7);
    }
}

TEST(RepairTest, AKillDuringTheRepairNeverLeavesTheNameWithoutAFile) {
    TempDir dir;
    const wxString path = MakeFile(dir.File("Assets.MDB"), 3000);
    DamagePages(path, 60, 62, false);
    const std::string damaged = ReadAll(path);

    // The repair ends between keeping the damaged copy and putting the new file in place.
    struct EndedBeforeTheRename : jet::ReplacementSteps {
        // Ends the process in place of the last step. _exit runs no destructors, so no cleanup
        // hides what a killed repair leaves. Code 7 proves that the repair came this far.
        bool PutInPlace(const std::string&, const std::string&) override { ::_exit(7); }
    };
    const int exitCode = RunAndCrash([&] {
        EndedBeforeTheRename steps;
        jet::RepairFile(path, wxString(), steps);
    });
    ASSERT_EQ(exitCode, 7);
    EXPECT_EQ(ReadAll(path), damaged) << "the data file is still there, as it was";
    std::vector<std::string> names = FolderEntries(dir.Path());
    // Three files are left: the data file, its set-aside copy and the finished work file. In
    // sorted order the plain name comes first, then ".damaged-", then ".repairing-".
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Assets.MDB");
    // rfind with position 0 tests whether the name starts with this text; what follows it differs
    // from run to run.
    EXPECT_EQ(names[1].rfind("Assets.MDB.damaged-", 0), 0u) << names[1];
    EXPECT_EQ(names[2].rfind("Assets.MDB.repairing-", 0), 0u) << names[2];

    // The next repair sweeps the killed one's work file and completes.
    const jet::RepairReport report = jet::RepairFile(path, wxString());
    EXPECT_TRUE(report.damaged);
    names = FolderEntries(dir.Path());
    // Again three, but not the same three: the old work file is gone and the second repair has
    // added a damaged copy of its own.
    ASSERT_EQ(names.size(), 3u) << "the data file and the two damaged copies";
    for (const std::string& name : names)
        EXPECT_EQ(name.find(".repairing-"), std::string::npos) << name;
    auto c = jet::Connection::Open(path);
    EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
}

TEST(WorkFileTest, OnlyTheWorkFilesOfEndedWritersAreSwept) {
    TempDir dir;
    // A process that has ended.
    const pid_t ended = ::fork();
    // The child leaves at once, and the wait below collects it. Until then its process number
    // would still exist and the writer would not count as ended.
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // The buffer is zeroed and its last byte is withheld from gethostname, so the name is
    // terminated even if it fills the rest.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    // A work file's name carries its writer's process number and machine: process 4711 on a
    // machine called box gives "4711@box-", followed by a unique part.
    const std::string here = std::string("@") + host + "-";
    const std::string endedTag = std::to_string(ended) + here;
    const std::string runningTag = std::to_string(::getppid()) + here; // the test runner runs
    // `old` defaults to false and is set for one file whose age matters.
    struct Case {
        std::string name;
        bool swept;
        bool old = false;
    } cases[] = {
        {"ASSETS.MDB.compacting-" + endedTag + "a1B2c3", true},
        {"ASSETS.MDB.compacting-" + endedTag + "a1B2c3-wal", true},
        {"Assets.MDB.repairing-" + endedTag + "Zz9Yy8", true},
        {"ASSETS.MDB.compacting-" + runningTag + "q1w2e3", false},
        {"ASSETS.MDB.compacting-" + std::to_string(::getpid()) + here + "own123", false},
        {"ASSETS.MDB.compacting-4242@another-machine-r4t5y6", false},
        {"ASSETS.MDB.compacting-4242@another-machine-u7i8o9", true, true},
        // One name rule for every work file: after the machine's name the name may end, or go on
        // with a library's ".suffix" or a unique "-XXXXXX"; a longer machine name is another one.
        {"ASSETS.MDB.compacting-" + std::to_string(ended) + "@" + host, true},
        {"ASSETS.MDB.repairing-" + std::to_string(ended) + "@" + host + ".Xy12Ab", true},
        {"ASSETS.MDB.compacting-" + std::to_string(ended) + "@" + host + "x-r4t5y6", false},
        {"ASSETS.MDB.compactingnotes", false},
        {"ASSETS.MDB", false},
    };
    for (const Case& c : cases) {
        WriteAll(dir.File(c.name), "work");
        if (c.old) {
            // Dates the file back by 172800 seconds. A process on another machine cannot be looked
            // up here, so its file is swept by age: the fresh one from the same machine stays and
            // this one goes.
            const timeval twoDaysAgo[2] = {{::time(nullptr) - 2 * 86400, 0},
                                           {::time(nullptr) - 2 * 86400, 0}};
            ASSERT_EQ(::utimes(dir.File(c.name).utf8_str(), twoDaysAgo), 0);
        }
    }
    // A single sweep runs over all the files together, so a file that must stay is tested among
    // those that go.
    jet::SweepLeftBehindWorkFiles(dir.Path());
    for (const Case& c : cases)
        EXPECT_EQ(Exists(dir.File(c.name)), !c.swept) << c.name;
}

TEST(QuickCheckTest, DamageBehindACrashIsFoundAtTheOpen) {
    TempDir dir;
    const wxString path = MakeFile(dir.File("Assets.MDB"), 3000);
    DamagePages(path, 60, 62, false);
    // These options ask for a check of the file, but only when the last user did not close it
    // properly.
    jet::OpenOptions checking;
    checking.checkAfterUncleanClose = true;
    // Closed cleanly: the open costs no check, and the damage waits for a read that meets it.
    EXPECT_EQ(OpenError(path, checking), 0);

    // The crash writes to L and does not touch the damaged pages of T, so the damage itself is the
    // same as before. What changes is that the log stays behind.
    ASSERT_EQ(RunAndCrash([&] {
                  auto c = jet::Connection::Open(path);
                  Exec(*c, "INSERT INTO L VALUES ('d', 'written before the crash')");
                  (void)c.release(); // never closed
              }),
              0);
    // The log left on disk is the sign of an unclean close that the next open can see.
    ASSERT_GT(FileSize(path + "-wal"), 0);
    // The same file with the same options opened above. Now the left-over log triggers the check,
    // and the damage is reported before any data is used.
    EXPECT_EQ(OpenError(path, checking), jet::kErrDamaged);
    EXPECT_EQ(OpenError(path), 0) << "without the check the first read does not meet the damage";
    auto c = jet::Connection::Open(path);
    // Called directly, the check finds the damage on an open connection, however the file was
    // closed before.
    EXPECT_FALSE(jet::PassesQuickCheck(*c));
}
