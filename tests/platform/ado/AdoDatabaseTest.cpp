// Opening the report path's connection: the connection text, the errors of files that cannot
// be opened (none of them created or changed), and readers on their own threads while the DAO
// connection writes.
#include "platform/ado/AdoDatabase.h"
#include "platform/ado/AdoConnectionString.h"
#include "platform/ado/AdoRecordset.h"
#include "tests/platform/ado/AdoTestFile.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <wx/ffile.h>
#include <wx/filefn.h>

namespace {

using testing_support::AdoTestFile;
using testing_support::TempDir;

TEST(AdoConnectionStringTest, TakesTheDataSourcePathOnly) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Keywords match in any case, and blanks around the equals sign and the value are dropped
    // while those inside the path stay: "data source = /a b/ASSETS.MDB ;" gives "/a b/ASSETS.MDB".
    // Quotes of either kind are stripped, and a semicolon between them belongs to the path. Text
    // without a data source gives an empty path.
    const Case cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/ASSETS.MDB", "/data/ASSETS.MDB"},
        {"provider=x; data source = /a b/ASSETS.MDB ;Mode=Read", "/a b/ASSETS.MDB"},
        {"Data Source=\"/x;y/ASSETS.MDB\";Provider=p", "/x;y/ASSETS.MDB"},
        {"Data Source='/q/A.MDB'", "/q/A.MDB"},
        {"Provider=Microsoft.Jet.OLEDB.4.0", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ado::DataSourceOf(c.text), wxString(c.path)) << c.text;
}

TEST(AdoDatabaseOpenTest, MissingFileFailsWithoutCreatingOne) {
    TempDir dir;
    const wxString path = dir.File("ASSETS.MDB");
    CADODatabase db;
    EXPECT_FALSE(db.Open(false, "Provider=P;Data Source=" + path));
    EXPECT_EQ(db.GetLastError(), 3024);
    EXPECT_FALSE(db.GetLastErrorString().empty());
    EXPECT_FALSE(db.IsOpen());
    // The first argument picks how a failure is reported: false returns it, true throws it. No
    // text is passed here, so the same 3024 shows that the failed open kept its connection text.
    try {
        db.Open(true);
        FAIL() << "no exception";
    } catch (const CADOException& e) {
        EXPECT_EQ(e.GetError(), 3024);
        EXPECT_EQ(e.GetErrorMessage(), db.GetLastErrorString());
    }
    EXPECT_FALSE(wxFileExists(path));
    // The connection handle exists even though nothing is open, so a recordset given it can report
    // a closed connection itself.
    EXPECT_TRUE(db.GetActiveConnection() != nullptr);
}

TEST(AdoDatabaseOpenTest, TextWithoutDataSourceFails) {
    CADODatabase db;
    EXPECT_FALSE(db.Open(false, "Provider=Microsoft.Jet.OLEDB.4.0"));
    EXPECT_EQ(db.GetLastError(), kAdoErrNoDataSource);
}

TEST(AdoDatabaseOpenTest, DamagedFileFailsWith3049) {
    TempDir dir;
    const wxString path = dir.File("ASSETS.MDB");
    // The temporary closes the file at the end of this statement, so the text is on disk before
    // the open below reads it.
    wxFFile(path, "w").Write("this is not a data file, just some text in it");
    CADODatabase db;
    EXPECT_FALSE(db.Open(false, "Data Source=" + path));
    EXPECT_EQ(db.GetLastError(), 3049);
}

TEST_F(AdoTestFile, PasswordProtectedFileFailsCleanly) {
    const wxString locked = dir.File("Locked.MDB");
    {
        CDaoDatabase protectedDb;
        protectedDb.Create(locked, ";LANGID=0x0409;CP=1252;COUNTRY=0;PWD=secret");
        protectedDb.Execute("CREATE TABLE T (ID AUTOINCREMENT, Name TEXT(50))");
        protectedDb.Execute("INSERT INTO T (Name) VALUES ('x')");
        protectedDb.Close();
    }
    // The length is taken after the DAO side has closed the file, so a later difference can only
    // come from the refused open.
    wxFFile before(locked, "rb");
    const wxFileOffset size = before.Length();
    before.Close();

    CADODatabase db;
    try {
        db.Open(true, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + locked, "", "");
        FAIL() << "a protected file opened without its password";
    } catch (const CADOException& e) {
        EXPECT_EQ(e.GetError(), 3031);
        EXPECT_EQ(e.GetErrorMessage(), "Not a valid password.");
    }
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(wxFFile(locked, "rb").Length(), size);

    // The file still opens with its password through the DAO side.
    CDaoDatabase again;
    again.Open(locked, false, false, ";PWD=secret");
    again.Close();
}

TEST_F(AdoTestFile, OpensTheFileUnderAnyCaseOfItsName) {
    // The fixture's own connection has to let go of the file before it is renamed.
    dao.Close();
    ASSERT_TRUE(wxRenameFile(path, dir.File("Assets.mdb")));
    CADODatabase db;
    EXPECT_TRUE(db.Open(false, "Data Source=" + dir.File("ASSETS.MDB"))) << db.GetLastErrorString();
    // On a case-sensitive file system this shows that the open found Assets.mdb and did not create
    // a second file under the requested spelling.
    EXPECT_FALSE(wxFileExists(dir.File("ASSETS.MDB")));
}

TEST_F(AdoTestFile, ReopenReplacesTheConnectionText) {
    CADODatabase db;
    // The kept text names a missing file, so the open without arguments fails. Text passed to Open
    // then takes its place, and the success resets the last error to 0.
    db.SetConnectionString("Data Source=" + dir.File("none.MDB"));
    EXPECT_FALSE(db.Open());
    EXPECT_TRUE(db.Open(false, ConnectionText()));
    EXPECT_EQ(db.GetLastError(), 0);
    EXPECT_TRUE(db.Open()); // the kept text, after closing the open connection
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    CADORecordset rs;
    try {
        rs.Open(db.GetActiveConnection(), "SELECT * FROM Employees");
        FAIL() << "opened on a closed connection";
    } catch (const CADOException& e) {
        EXPECT_EQ(e.GetError(), kAdoErrConnectionClosed);
    }
}

// Two report threads, each with its own connection, read while the DAO connection writes.
TEST_F(AdoTestFile, ThreadsReadWhileTheDaoConnectionWrites) {
    constexpr int kRows = 200;
    std::atomic<bool> writing{true};
    std::atomic<int> failures{0};
    auto reader = [&](std::vector<long>* seen) {
        CADODatabase db;
        if (!db.Open(false, ConnectionText())) {
            ++failures;
            return;
        }
        while (true) {
            // The flag is read before the query, so the last pass starts after the final insert
            // and must count all 200 rows. Read after the query, it could end the loop on a count
            // taken earlier, such as 199.
            const bool last = !writing.load();
            try {
                CADORecordset rs(&db);
                rs.Open(db.GetActiveConnection(),
                        "SELECT COUNT(*) FROM Customers WHERE CustomerName LIKE 'C*'");
                long count = -1;
                rs.GetLongByIndex(0, count);
                seen->push_back(count);
            } catch (const CADOException&) {
                // A failed query is counted but does not end the loop; the reader goes on until
                // the writing is over.
                ++failures;
            }
            if (last)
                break;
        }
    };
    // Each thread fills its own vector, and the test looks at them only after both joins, so they
    // need no lock.
    std::vector<long> first, second;
    std::thread a(reader, &first);
    std::thread b(reader, &second);
    for (int i = 0; i < kRows; ++i)
        Run(wxString::Format("INSERT INTO Customers (CustomerName) VALUES ('C%d')", i));
    writing = false;
    a.join();
    b.join();

    EXPECT_EQ(failures.load(), 0);
    for (const std::vector<long>* seen : {&first, &second}) {
        // A reader that could not open its connection leaves its vector empty, and back() below
        // needs at least one element.
        ASSERT_FALSE(seen->empty());
        // Equal neighbours count as sorted, so several reads between two inserts pass; only a
        // falling count fails.
        EXPECT_TRUE(std::is_sorted(seen->begin(), seen->end())) << "a reader saw rows disappear";
        EXPECT_EQ(seen->back(), kRows);
    }
}

} // namespace
