// The workspace calls through the DAO-shaped classes: compaction with the callers' connect texts
// and the repair of a damaged file.
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoWorkspace.h"
#include "tests/support/TempDir.h"
#include "tests/support/dao/DaoErrors.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <wx/filefn.h>

using testing_support::TempDir;

namespace {

using testing_support::DaoErrorOf;

// A data file with `rows` items, protected when a password is given.
void MakeFile(const wxString& path, int rows, const wxString& password = wxString()) {
    // The rows go in through plain DAO calls and the file is closed again before a password comes
    // into play. An empty password stops there and leaves an ordinary unprotected file.
    CDaoDatabase database;
    database.Create(path);
    database.Execute("CREATE TABLE [Assets] (ID AUTOINCREMENT NOT NULL, Description TEXT(255))");
    database.Execute("CREATE INDEX PrimaryKey ON [Assets] (ID) WITH PRIMARY");
    database.BeginTrans();
    // The number is padded to 200 digits, so item 1 takes 207 characters and 400 items take more
    // than 80,000. The repair test needs that bulk: the two pages it overwrites must lie inside
    // the table.
    for (int i = 1; i <= rows; ++i)
        database.Execute(
            wxString::Format("INSERT INTO [Assets] (Description) VALUES ('item %d %0200d')", i, i));
    database.CommitTrans();
    database.Close();
    if (!password.empty()) {
        // Protect it the way the program does: a compacted copy with a password.
        const wxString plain = path + ".plain";
        // The plain file has to leave its name first, because compaction refuses a target that
        // exists.
        wxRenameFile(path, plain);
        // The PWD part of the locale text becomes the password of the new file. The last argument
        // is the connect text of the source, and a bare ";" says that the source has none.
        CDaoWorkspace::CompactDatabase(plain, path, wxString(dbLangGeneral) + ";PWD=" + password, 0, ";");
        wxRemoveFile(plain);
    }
}

// Returns the number of rows in Assets. A failed open leaves as an exception, so a caller that
// expects a number also checks that the connect text opens the file.
long CountItems(const wxString& path, const wxString& connect = wxString()) {
    CDaoDatabase database;
    database.Open(path, false, false, connect);
    CDaoRecordset rows(&database);
    rows.Open(dbOpenSnapshot, "SELECT count(*) FROM [Assets]");
    // A count without GROUP BY yields one row even for an empty table, so field 0 can be read
    // without an end-of-rows test.
    return rows.GetFieldValue(0).lVal;
}

// The database lives inside the lambda, so it is gone before the code is returned and does not
// hold the file for the test's next step.
long OpenCode(const wxString& path, const wxString& connect) {
    return DaoErrorOf([&] {
        CDaoDatabase database;
        database.Open(path, false, false, connect);
    });
}

} // namespace

// The password is whatever follows "PWD=" to the end of the text, semicolons included: ";pwd=a;b"
// gives "a;b". The key matches in either case, but it must stand at the start or right after a
// semicolon, so ";XPWD=y" has no password.
TEST(WorkspaceTest, PasswordOfConnectTakesTheRestOfTheText) {
    struct Case {
        const char* connect;
        const char* password;
        bool present;
    } cases[] = {
        {";PWD=secret", "secret", true},
        {";pwd=a;b", "a;b", true},
        {"PWD=x", "x", true},
        {";PWD=", "", true},
        {";", "", false},
        {"", "", false},
        {dbLangGeneral, "", false},
        {";LANGID=0x0409;PWD=new", "new", true},
        {";XPWD=y", "", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag unset
        // fails the check.
        bool present = !c.present;
        EXPECT_EQ(CDaoWorkspace::PasswordOfConnect(c.connect, &present), c.password) << c.connect;
        EXPECT_EQ(present, c.present) << c.connect;
    }
}

TEST(WorkspaceTest, CompactionIntoABackupFolderKeepsRowsAndPassword) {
    TempDir data, backup;
    const wxString source = data.File("ASSETS.MDB");
    MakeFile(source, 40, "pw");
    EXPECT_EQ(OpenCode(source, ";"), 3031);

    const wxString target = backup.File("ASSETS.MDB");
    // The locale text names no password here, so the copy keeps the one that opened the source.
    // The three checks below prove that.
    CDaoWorkspace::CompactDatabase(source, target, dbLangGeneral, 0, ";PWD=pw");
    EXPECT_EQ(CountItems(target, ";PWD=pw"), 40);
    EXPECT_EQ(OpenCode(target, ""), 3031);
    EXPECT_EQ(OpenCode(target, ";PWD=wrong"), 3031);

    // A target that exists is refused; the caller renames it first.
    EXPECT_EQ(
        DaoErrorOf([&] { CDaoWorkspace::CompactDatabase(source, target, dbLangGeneral, 0, ";PWD=pw"); }),
        3204);
    EXPECT_EQ(DaoErrorOf([&] {
                  CDaoWorkspace::CompactDatabase(source, backup.File("x.mdb"), dbLangGeneral, 0, ";");
              }),
              3031);
    // The refused compaction must not leave an empty or half-written target behind.
    EXPECT_FALSE(wxFileExists(backup.File("x.mdb")));

    // Removing the password with an empty one in the locale text.
    const wxString plain = backup.File("plain.mdb");
    // An empty password that is present differs from no PWD part at all: ";PWD=" makes the copy
    // plain, while the bare locale text above kept "pw".
    CDaoWorkspace::CompactDatabase(source, plain, wxString(dbLangGeneral) + ";PWD=", 0, ";PWD=pw");
    EXPECT_EQ(CountItems(plain), 40);
}

TEST(WorkspaceTest, RepairRebuildsADamagedFileThatThenOpens) {
    for (const wxString& connect : {wxString(), wxString(";PWD=pw")}) {
        SCOPED_TRACE(connect.utf8_string());
        TempDir data;
        const wxString path = data.File("Assets.MDB");
        // The connect text is turned into the bare password that MakeFile takes. The empty text
        // gives an empty password and so a plain file.
        MakeFile(path, 400, CDaoWorkspace::PasswordOfConnect(connect));
        {
            // Damage two pages in the middle of the item table.
            std::fstream file(path.utf8_string(), std::ios::in | std::ios::out | std::ios::binary);
            // A protected file has 4096 bytes of header before its first page. Pages 11 and 12
            // therefore start at 40960 in the plain file and at 45056 in the protected one, and
            // both rounds damage the same pages.
            const long offset = (connect.empty() ? 0 : 4096) + 10 * 4096;
            file.seekp(offset);
            const std::string garbage(2 * 4096, '\x5a');
            file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        }
        // The stream was closed at the end of the block above, so the garbage is in the file
        // before the repair reads it.
        const CDaoRepairReport report = CDaoWorkspace::RepairDatabase(path, connect);
        EXPECT_TRUE(report.damaged);
        EXPECT_FALSE(report.losses.empty());
        EXPECT_TRUE(wxFileExists(report.damagedCopy));

        const long kept = CountItems(path, connect);
        // Two pages hold a few dozen of these rows, so the loss must be real but well below 100
        // rows.
        EXPECT_GT(kept, 300);
        EXPECT_LT(kept, 400);
        // A second repair finds nothing wrong.
        EXPECT_FALSE(CDaoWorkspace::RepairDatabase(path, connect).damaged);
    }
}

TEST(WorkspaceTest, RepairOfAProtectedFileNeedsItsPassword) {
    TempDir data;
    const wxString path = data.File("Assets.MDB");
    MakeFile(path, 5, "pw");
    // A missing password and a missing file keep separate error numbers, 3031 and 3024, so a
    // caller can ask for the password in the first case.
    EXPECT_EQ(DaoErrorOf([&] { CDaoWorkspace::RepairDatabase(path); }), 3031);
    EXPECT_EQ(DaoErrorOf([&] { CDaoWorkspace::RepairDatabase(data.File("missing.mdb")); }), 3024);
    EXPECT_FALSE(CDaoWorkspace::RepairDatabase(path, ";PWD=pw").damaged);
}
