// The backup copy of a data file through SQLite's online backup: one committed state of the
// source, protected as the source is.
#include "FileTestHelpers.h"
#include "platform/jet/JetBackup.h"
#include "platform/jet/PageCipher.h"
#include "tests/support/TempDir.h"

#include <dirent.h>

using namespace filetest;
using testing_support::TempDir;

namespace {

// Returns the path it was given, so a test can create the file and name it in one statement.
wxString MakeFile(const wxString& path, int rows, const wxString& password = wxString()) {
    auto c = jet::Connection::Open(path, Creating(password));
    Exec(*c, "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Note TEXT)");
    // The recursive query counts from 1 to `rows`, and its first row comes without a test, so
    // `rows` must be at least 1. printf('%.200c', 'q') repeats the letter 200 times, which spreads
    // the rows over many pages.
    Exec(*c, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(rows) +
                 ") INSERT INTO T (Name, Note) SELECT 'secret item ' || i, printf('%.200c', 'q') FROM n");
    return path;
}

long long Rows(const wxString& path, const wxString& password = wxString()) {
    auto c = jet::Connection::Open(path, WithPassword(password));
    return QueryNumber(*c, "SELECT count(*) FROM T");
}

// Turns the outcome into a number the tests can compare: 0 for success, otherwise the number of
// the jet::Error. Other exceptions pass through.
long BackupError(const wxString& source, const wxString& target, const wxString& password = wxString()) {
    try {
        jet::BackupDataFile(source, target, password);
        return 0;
    } catch (const jet::Error& e) {
        return e.Number();
    }
}

// The names in a folder, to see that no work file stays behind.
std::vector<std::string> Names(const wxString& folder) {
    // Entries that begin with a dot are skipped, which drops "." and ".." and also hidden files. A
    // folder that cannot be opened gives the same empty list as an empty one.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.utf8_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    // readdir returns names in no fixed order, so they are sorted before a comparison with an
    // expected list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BackupDataFile, APlainFileGivesAPlainCopyOfEveryRow) {
    TempDir dir;
    const wxString source = MakeFile(dir.File("ASSETS.MDB"), 3000);
    wxMkdir(dir.File("Backup"));
    const wxString target = dir.File("Backup/ASSETS.MDB");
    ASSERT_EQ(BackupError(source, target), 0);
    EXPECT_EQ(Rows(target), 3000);
    EXPECT_EQ(Rows(source), 3000);
    // Comparing the whole list, not just the target's name, also catches a log or a temporary file
    // left beside the copy.
    EXPECT_EQ(Names(dir.File("Backup")), std::vector<std::string>{"ASSETS.MDB"});
    // A copy already there is never overwritten.
    EXPECT_EQ(BackupError(source, target), jet::kErrDatabaseExists);
    EXPECT_EQ(Names(dir.File("Backup")), std::vector<std::string>{"ASSETS.MDB"});
}

TEST(BackupDataFile, AProtectedFileGivesACopyOnlyItsPasswordOpens) {
    TempDir dir;
    const wxString source = MakeFile(dir.File("ASSETS.MDB"), 500, "Kettle7");
    const wxString target = dir.File("copy.mdb");
    ASSERT_EQ(BackupError(source, target, "Kettle7"), 0);
    EXPECT_EQ(Rows(target, "Kettle7"), 500);
    EXPECT_EQ(OpenError(target), jet::kErrBadPassword);
    // Passwords are compared with their case: "kettle7" does not open what "Kettle7" protects.
    EXPECT_EQ(OpenError(target, WithPassword("kettle7")), jet::kErrBadPassword);
    const std::string bytes = ReadAll(target);
    // The start of the file is classified next, which needs more than a bare header to be
    // meaningful.
    ASSERT_GT(bytes.size(), jet::cipher::kHeaderSize);
    EXPECT_EQ(
        jet::cipher::ClassifyFileStart(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
        jet::cipher::FileKind::Protected);
    EXPECT_EQ(bytes.find("secret item"), std::string::npos) << "no row reaches the copy in the clear";
    EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
}

TEST(BackupDataFile, AWriteUnderWayStaysOutOfTheCopy) {
    TempDir dir;
    const wxString source = MakeFile(dir.File("ASSETS.MDB"), 100);
    auto writer = jet::Connection::Open(source);
    // The insert and the delete stay uncommitted while the backup runs. The copy must hold the 100
    // committed rows; after the commit the source has 100 + 1 - 10 = 91.
    Exec(*writer, "BEGIN");
    Exec(*writer, "INSERT INTO T (Name) VALUES ('half written')");
    Exec(*writer, "DELETE FROM T WHERE ID <= 10");
    const wxString target = dir.File("copy.mdb");
    ASSERT_EQ(BackupError(source, target), 0);
    Exec(*writer, "COMMIT");
    EXPECT_EQ(Rows(target), 100) << "the copy is the committed state";
    EXPECT_EQ(Rows(source), 91);
}

TEST(BackupDataFile, FailuresLeaveNoCopy) {
    TempDir dir;
    const wxString protectedFile = MakeFile(dir.File("ASSETS.MDB"), 10, "right");
    wxMkdir(dir.File("out"));
    EXPECT_EQ(BackupError(protectedFile, dir.File("out/a.mdb"), "wrong"), jet::kErrBadPassword);
    EXPECT_EQ(BackupError(dir.File("missing.mdb"), dir.File("out/b.mdb")), jet::kErrFileNotFound);
    // Only a failure is asked for here, not a particular number, since the target's folder does
    // not exist.
    EXPECT_NE(BackupError(protectedFile, dir.File("no such folder/c.mdb"), "right"), 0);
    // The folder was created above, so an empty list means that nothing was written into it and
    // not that it could not be opened.
    EXPECT_TRUE(Names(dir.File("out")).empty());
}

} // namespace
