// Data files in a network folder: the rollback journal there and WAL on a local disk, for plain
// and protected files, a file an earlier local open left in WAL mode, and a second program that
// writes once the first has committed.
#include "FileTestHelpers.h"
#include "platform/jet/JetMaintenance.h"
#include "platform/jet/NetworkFolders.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <thread>

using namespace filetest;
using testing_support::RunThenKill;
using testing_support::TempDir;

namespace {

// Says "network folder" for every path under `folder`.
jet::NetworkFolderQuestion NetworkFolder(const wxString& folder) {
    return [prefix = folder](const wxString& path) { return path.StartsWith(prefix); };
}

// The options of an open (WithPassword, Creating) for a file under a network folder.
jet::OpenOptions InNetworkFolder(jet::OpenOptions options, const wxString& folder) {
    options.inNetworkFolder = NetworkFolder(folder);
    return options;
}

std::string JournalMode(jet::Connection& c) {
    return QueryText(c.Handle(), "PRAGMA journal_mode");
}

// The file format bytes of a plain file's header: 1 and 1 for the rollback journal, 2 and 2 for
// WAL.
std::string FormatBytes(const wxString& path) {
    const std::string bytes = ReadAll(path);
    return bytes.size() < 20 ? std::string() : std::to_string(bytes[18]) + std::to_string(bytes[19]);
}

// Runs, in a child process, an insert into T that starts once `go` is written to; answers the
// child's process ID. The child ends with 0 when its insert committed.
pid_t StartWriterProcess(const wxString& path, const jet::OpenOptions& options, int goPipe) {
    const pid_t child = ::fork();
    if (child == 0) {
        char go = 0;
        if (::read(goPipe, &go, 1) != 1)
            ::_exit(4);
        try {
            auto c = jet::Connection::Open(path, options);
            c->Execute("INSERT INTO T (Name) VALUES ('from the second program')");
            c->Close();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    return child;
}

} // namespace

TEST(NetworkFolderTest, NetworkFoldersUseTheJournalAndASecondProgramWritesAfterTheFirstCommits) {
    struct Case {
        const char* name;
        bool network;
        const char* password;
        const char* mode;
    } cases[] = {
        {"local plain", false, "", "wal"},
        {"network plain", true, "", "delete"},
        {"local protected", false, "pw", "wal"},
        {"network protected", true, "pw", "delete"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        // Each program opens the file with the same answer about its folder.
        auto options = [&](jet::OpenOptions given) {
            return k.network ? InNetworkFolder(given, dir.Path()) : given;
        };
        const wxString path = dir.File("Assets.MDB");
        {
            auto c = jet::Connection::Open(path, options(Creating(k.password)));
            EXPECT_EQ(c->InNetworkFolder(), k.network);
            EXPECT_EQ(JournalMode(*c), k.mode);
            Exec(*c, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)");
        }
        if (!*k.password) {
            EXPECT_EQ(FormatBytes(path), k.network ? "11" : "22");
        }

        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        const pid_t writer = StartWriterProcess(path, options(WithPassword(k.password)), go[0]);
        auto first = jet::Connection::Open(path, options(WithPassword(k.password)));
        EXPECT_EQ(JournalMode(*first), k.mode);
        Exec(*first, "BEGIN IMMEDIATE");
        Exec(*first, "INSERT INTO T (Name) VALUES ('from the first program')");
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        // The second program meets the first one's lock and waits for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Exec(*first, "COMMIT");
        int status = -1;
        ::waitpid(writer, &status, 0);
        ::close(go[0]);
        ::close(go[1]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second program's write failed";
        EXPECT_EQ(QueryText(first->Handle(),
                            "SELECT group_concat(Name, '|') FROM (SELECT Name FROM T ORDER BY ID)"),
                  "from the first program|from the second program");
        first->Close();
        EXPECT_FALSE(Exists(path + "-wal"));
        EXPECT_FALSE(Exists(path + "-journal"));
    }
}

TEST(NetworkFolderTest, AFileLeftInWalModeByALocalOpenGoesBackToTheJournal) {
    for (const char* password : {"", "pw"}) {
        SCOPED_TRACE(*password ? "protected" : "plain");
        TempDir dir;
        const wxString path = dir.File("Assets.MDB");
        {
            auto c = jet::Connection::Open(path, Creating(password));
            Exec(*c, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT)");
            Exec(*c, "INSERT INTO T (Name) VALUES ('written on the local disk')");
            ASSERT_EQ(JournalMode(*c), "wal");
        }
        for (int open = 0; open < 2; ++open) {
            auto c = jet::Connection::Open(path, InNetworkFolder(WithPassword(password), dir.Path()));
            EXPECT_EQ(JournalMode(*c), "delete");
            EXPECT_EQ(QueryText(c->Handle(), "SELECT Name FROM T"), "written on the local disk");
        }
        if (!*password) {
            EXPECT_EQ(FormatBytes(path), "11");
        }

        // Compaction and repair write their files with the journal too.
        const wxString copy = dir.File("copy.mdb");
        jet::CompactFile(path, copy, password, password, NetworkFolder(dir.Path()));
        EXPECT_EQ(
            JournalMode(*jet::Connection::Open(copy, InNetworkFolder(WithPassword(password), dir.Path()))),
            "delete");
        if (!*password) {
            EXPECT_EQ(FormatBytes(copy), "11");
        }
    }
}

TEST(NetworkFolderTest, TheFileSystemDecidesUnlessTheOpenerAnswers) {
    // The temporary folder of the tests is on a local disk (or in memory).
    TempDir dir;
    EXPECT_FALSE(jet::IsInNetworkFolder(dir.Path()));
    EXPECT_FALSE(jet::IsInNetworkFolder(dir.File("not there yet.mdb")));
    const wxString path = dir.File("Assets.MDB");
    EXPECT_FALSE(jet::Connection::Open(path, Creating())->InNetworkFolder());
    EXPECT_TRUE(
        jet::Connection::Open(path, InNetworkFolder(jet::OpenOptions(), dir.Path()))->InNetworkFolder());
    EXPECT_FALSE(jet::Connection::Open(path)->InNetworkFolder());
}

// A program killed in the middle of a write in a network folder leaves a hot journal and a file
// whose pages are half changed. The next open rolls the journal back first, also when it opens
// the file only to read it (as the program's first look at a data file does), also for a
// protected file and for a file copied with its journal to a local disk; the rows are the
// committed ones.
TEST(NetworkFolderTest, AHotJournalOfAKilledWriterIsRolledBackAtTheNextOpen) {
    struct Case {
        const char* name;
        const char* password;
        bool copiedToLocalDisk;
    } cases[] = {
        {"plain", "", false},
        {"protected", "pw", false},
        {"plain, copied with its journal", "", true},
        {"protected, copied with its journal", "pw", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir share, local;
        wxString path = share.File("Assets.MDB");
        // Every program opens the file as one in a network folder, until it is copied away.
        jet::NetworkFolderQuestion inNetworkFolder = NetworkFolder(share.Path());
        auto options = [&](jet::OpenOptions given) {
            given.inNetworkFolder = inNetworkFolder;
            return given;
        };
        {
            auto c = jet::Connection::Open(path, options(Creating(k.password)));
            ASSERT_EQ(JournalMode(*c), "delete");
            Exec(*c, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT, Note TEXT)");
            Exec(*c, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO T (Name, Note) SELECT 'committed', printf('%.300c', 'x') FROM n");
        }
        const std::string committed = ReadAll(path);

        ASSERT_TRUE(RunThenKill([&] {
            auto c = jet::Connection::Open(path, options(WithPassword(k.password)));
            // A small cache makes the write spill its pages into the file before it commits.
            Exec(*c, "PRAGMA cache_size = 10");
            Exec(*c, "BEGIN");
            Exec(*c, "UPDATE T SET Name = 'never committed', Note = printf('%.300c', 'y')");
            (void)c.release();
        }));
        ASSERT_GT(FileSize(path + "-journal"), 0);
        ASSERT_NE(ReadAll(path), committed) << "the killed write changed pages of the file";

        if (k.copiedToLocalDisk) {
            WriteAll(local.File("Assets.MDB"), ReadAll(path));
            WriteAll(local.File("Assets.MDB-journal"), ReadAll(path + "-journal"));
            path = local.File("Assets.MDB");
            inNetworkFolder = jet::IsInNetworkFolder;
        }
        jet::OpenOptions readOnly = options(WithPassword(k.password));
        readOnly.readOnly = true;
        EXPECT_EQ(OpenError(path, readOnly), 0) << "the look before the open";
        EXPECT_FALSE(Exists(path + "-journal"));
        auto c = jet::Connection::Open(path, options(WithPassword(k.password)));
        EXPECT_EQ(QueryText(c->Handle(), "SELECT group_concat(DISTINCT Name) FROM T"), "committed");
        EXPECT_EQ(QueryNumber(*c, "SELECT count(*) FROM T"), 2000);
        EXPECT_EQ(QueryText(c->Handle(), "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(JournalMode(*c), k.copiedToLocalDisk ? "wal" : "delete");
    }
}
